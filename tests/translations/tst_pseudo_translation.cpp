#include "pseudo_translator.h"
#include "visible_texts.h"

#include "tests/autophase/auto_phase_rig.h"
#include "tests/console/window_rig.h"

#include "autophase/phase_plot_window.h"
#include "console/network_port_dialog.h"
#include "ui/translated_text.h"
#include "unit/settings_record.h"

#include <QApplication>
#include <QRegularExpression>
#include <QtTest>

using namespace orvix;
using testing::PseudoTranslator;

namespace {

// The texts deliberately left as they are in every language: numbers and
// values, the channels' names and the bars' S and N, the unit's own list
// entries (it speaks them), the port names, and the link's counts, which
// "Copy" takes elsewhere as orvixctl and the traffic log write them.
bool leftAsItIs(const testing::VisibleText& shown)
{
    static const QRegularExpression number(QStringLiteral("^[-+0-9 .,:/%x]*$"));
    static const QStringList names = {QStringLiteral("CH1"), QStringLiteral("CH2"), QStringLiteral("CH3"),
                                      QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("ttyUSB0")};
    if (number.match(shown.text).hasMatch() || names.contains(shown.text) || shown.where.startsWith(u"lineCounts "))
        return true;
    for (const unit::Field field : {unit::Field::AntennaMode, unit::Field::SyncMode, unit::Field::TagBandwidth})
        for (const std::string_view entry : unit::listEntries(field))
            if (shown.text == QString::fromLatin1(entry.data(), static_cast<qsizetype>(entry.size())))
                return true;
    return false;
}

// The texts of every window now shown that are neither translated nor left
// as they are on purpose, one a line.
QString untranslatedTexts()
{
    QString found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        for (const testing::VisibleText& shown : testing::visibleTexts(*window))
            if (!shown.text.contains(PseudoTranslator::kMark) && !leftAsItIs(shown))
                found += QStringLiteral("%1: \"%2\"\n").arg(shown.where, shown.text);
    }
    return found;
}

QString untranslatedMessages(const testing::RecordingPresenter& presenter)
{
    QString found;
    for (const std::vector<std::string>* texts : {&presenter.informed, &presenter.confirmed})
        for (const std::string& text : *texts)
            if (!ui::translated(text).contains(PseudoTranslator::kMark))
                found += QString::fromStdString(text) + u'\n';
    return found;
}

} // namespace

class PseudoTranslationTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void mainWindowAndItsWindows();
    void messagesOfTheMainWindow();
    void autoPhaseWindowAndPhasePlot();
    void networkPortDialog();

private:
    std::unique_ptr<PseudoTranslator> translator_;
};

void PseudoTranslationTest::initTestCase()
{
    translator_ = std::make_unique<PseudoTranslator>(testing::sourceTexts(QStringLiteral(ORVIX_TS_FILE)));
    QVERIFY(QCoreApplication::installTranslator(translator_.get()));
    // The mark itself reaches a caption, so the check below can fail.
    QCOMPARE(ui::translated("Read settings"), PseudoTranslator::kMark + QStringLiteral("Read settings"));
}

void PseudoTranslationTest::cleanup()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
}

void PseudoTranslationTest::mainWindowAndItsWindows()
{
    testing::WindowRig rig;
    rig.window.show();
    QVERIFY2(untranslatedTexts().isEmpty(), qPrintable(untranslatedTexts()));
    rig.connectToUnit();  // the connection's own texts
    rig.window.openLineWindow();
    rig.window.openTrendWindow();
    QVERIFY2(untranslatedTexts().isEmpty(), qPrintable(untranslatedTexts()));
}

void PseudoTranslationTest::messagesOfTheMainWindow()
{
    testing::WindowRig rig;
    rig.window.show();
    rig.click("cmd_load");  // not connected
    rig.connectToUnit();
    rig.presenter.answer = false;
    rig.click("cmd_reset");  // the question
    rig.unit.replies.clear();
    rig.click("cmd_save");  // no reply
    QVERIFY(rig.presenter.informed.size() >= 2);
    QVERIFY(!rig.presenter.confirmed.empty());
    QVERIFY2(untranslatedMessages(rig.presenter).isEmpty(), qPrintable(untranslatedMessages(rig.presenter)));
}

void PseudoTranslationTest::autoPhaseWindowAndPhasePlot()
{
    testing::AutoPhaseRig rig;
    rig.controller.openAutoPhase();
    QVERIFY2(untranslatedTexts().isEmpty(), qPrintable(untranslatedTexts()));
    rig.button("CommandPhasePlot").click();
    QVERIFY(rig.window().plot() && rig.window().plot()->isVisible());
    QVERIFY2(untranslatedTexts().isEmpty(), qPrintable(untranslatedTexts()));
}

void PseudoTranslationTest::networkPortDialog()
{
    console::NetworkPortDialog dialog;
    dialog.show();
    QVERIFY2(untranslatedTexts().isEmpty(), qPrintable(untranslatedTexts()));
}

QTEST_MAIN(PseudoTranslationTest)
#include "tst_pseudo_translation.moc"
