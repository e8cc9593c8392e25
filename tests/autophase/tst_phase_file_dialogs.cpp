/*
 * Checks which file types the save and open dialogs offer, by inspecting each real Qt file dialog
 * while its modal loop runs and then rejecting it. Each test builds the dialogs, arms a DialogHand
 * that records the type list and the selected filter, and then makes the blocking call. The call
 * returns only once the hand has closed the dialog, so the hand must exist before the call.
 */
#include "autophase/phase_file_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace orvix::autophase;

namespace {

// Acts on the file dialog while it is open, until it has gone.
class DialogHand {
public:
    explicit DialogHand(std::function<void(QFileDialog&)> act) : act_(std::move(act))
    {
        // The timer ticks inside the dialog's own event loop. A tick does nothing unless the
        // active modal widget is a QFileDialog, so ticks before the dialog opens or after it
        // closes are harmless.
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
                act_(*dialog);
        });
        poll_.start(10);
    }

private:
    std::function<void(QFileDialog&)> act_;
    QTimer poll_;
};

// What the technician sees in the dialog's file type list.
QStringList shownTypes(const QFileDialog& dialog)
{
    QStringList types;
    // If no child has this name, list is null, the loop never runs and the empty result fails the
    // comparisons.
    const auto* list = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    for (int i = 0; list && i < list->count(); ++i)
        types << list->itemText(i);
    return types;
}

} // namespace

class TestPhaseFileDialogs : public QObject {
    Q_OBJECT
private slots:
    void saveOffersThePhaseDataFileFirstThenCsv()
    {
        QtPhaseFileDialogs dialogs;
        QStringList types;
        QString selected;
        // Rejecting inside the hand is what lets the blocking chooser below return a result that
        // tests false.
        const DialogHand hand([&](QFileDialog& dialog) {
            types = shownTypes(dialog);
            selected = dialog.selectedNameFilter();
            dialog.reject();
        });
        QVERIFY(!dialogs.chooseSaveFile(nullptr));
        QCOMPARE(types, QStringList({"*.txt", "CSV (*.csv)"}));
        QCOMPARE(selected, "*.txt");
    }

    void openShowsOnlyThePhaseDataFile()
    {
        QtPhaseFileDialogs dialogs;
        QStringList types;
        const DialogHand hand([&](QFileDialog& dialog) {
            types = shownTypes(dialog);
            dialog.reject();
        });
        QVERIFY(!dialogs.chooseOpenFile(nullptr));
        QCOMPARE(types, QStringList({"*.txt"}));
    }
};

QTEST_MAIN(TestPhaseFileDialogs)
#include "tst_phase_file_dialogs.moc"
