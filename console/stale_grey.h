#pragma once

#include <QColor>

namespace orvix::console {

// Old data: the bars' fill and the lamps' ring once the unit has gone quiet.
// Mid grey reads as faded beside the pure blue and red and the lamps' pale fills.
inline const QColor kStaleGrey(150, 150, 150);

} // namespace orvix::console
