#pragma once

#include "repaint_batch.h"
#include "repaint_pacing.h"

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

namespace orvix::console {

// Repaints the live indications of a window as RepaintPacing says. The owner
// stores new levels and lamp states as they come, then calls changed();
// `changes` adds the parts that changed since the last time to the batch.
class PacedRepaint final : public QObject {
public:
    using Changes = std::function<void(RepaintBatch& batch)>;
    PacedRepaint(QWidget& window, Changes changes);

    void changed();

private:
    void follow(RepaintPacing::Action action);

    Changes changes_;
    RepaintBatch batch_;
    RepaintPacing pacing_;
    QTimer wake_;
};

} // namespace orvix::console
