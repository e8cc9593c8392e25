#include "autophase/phase_file_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace orvix::autophase;

namespace {

// Runs `act` on the file dialog as soon as it is open.
void whenDialogOpens(const std::function<void(QFileDialog&)>& act)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(*dialog);
        }
    });
    poll->start(10);
}

// What the technician sees in the dialog's file type list.
QStringList shownTypes(const QFileDialog& dialog)
{
    QStringList types;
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
        whenDialogOpens([&](QFileDialog& dialog) {
            types = shownTypes(dialog);
            selected = dialog.selectedNameFilter();
            dialog.reject();
        });
        QVERIFY(!dialogs.chooseSaveFile(nullptr));
        QCOMPARE(types, QStringList({"*.txt", "CSV (*.csv)"}));
        QCOMPARE(selected, "*.txt");
    }

    void saveTellsWhichTypeWasChosen_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<SaveFormat>("format");
        QTest::newRow("phase data file") << "*.txt" << SaveFormat::PhaseData;
        QTest::newRow("CSV") << "CSV (*.csv)" << SaveFormat::Csv;
    }
    void saveTellsWhichTypeWasChosen()
    {
        QFETCH(QString, type);
        QFETCH(SaveFormat, format);
        QTemporaryDir dir;
        const QString path = dir.filePath("scan");
        QtPhaseFileDialogs dialogs;
        whenDialogOpens([&](QFileDialog& dialog) {
            dialog.selectNameFilter(type);
            dialog.selectFile(path);
            static_cast<QDialog&>(dialog).accept();  // as the Save button does
        });
        const std::optional<SaveTarget> target = dialogs.chooseSaveFile(nullptr);
        QVERIFY(target);
        QCOMPARE(target->path, path);  // no extension added
        QCOMPARE(target->format, format);
    }

    void openShowsOnlyThePhaseDataFile()
    {
        QtPhaseFileDialogs dialogs;
        QStringList types;
        whenDialogOpens([&](QFileDialog& dialog) {
            types = shownTypes(dialog);
            dialog.reject();
        });
        QVERIFY(!dialogs.chooseOpenFile(nullptr));
        QCOMPARE(types, QStringList({"*.txt"}));
    }
};

QTEST_MAIN(TestPhaseFileDialogs)
#include "tst_phase_file_dialogs.moc"
