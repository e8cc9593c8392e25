/*
 * Checks that every visible caption fits its control in the two fixed-size windows, once with the
 * source texts and once with the Chinese translation. overflowingCaptions walks a window's visible
 * children and sends push buttons, labels and group boxes to their own measure, and each measure
 * hands the size the text needs and the room it has to overflow, which gives one report line per
 * misfit. The translator is installed in speak before the rig builds its window and removed in
 * cleanup after each row, so every row starts from untranslated texts.
 */
#include "tests/autophase/auto_phase_rig.h"
#include "tests/console/window_rig.h"

#include "ui/wrapping_button.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTranslator>
#include <QtTest>

using namespace orvix;

namespace {

// Where a caption that does not fit its control is, and by how much.
QString overflow(const QWidget& control, const QString& text, const QSize& needed, const QSize& room)
{
    // A text fits when it fits in both directions; the checks that pass 0 for height make this a
    // width-only test.
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return {};
    // The control is named by its objectName, or by its class name when it has none, so the report
    // still points somewhere.
    return QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6\n")
        .arg(control.objectName().isEmpty() ? QLatin1String(control.metaObject()->className()) : control.objectName(),
             text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

QString buttonOverflow(const QPushButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    // The contents rectangle is the button's inside after the style's frame and margins, which is
    // where its caption is drawn.
    const QRect inside = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const QFontMetrics metrics = button.fontMetrics();
    // A WrappingButton is checked word by word on width only; its height is passed as 0 against 0,
    // so it can never fail on height.
    if (qobject_cast<const ui::WrappingButton*>(&button)) {
        // It breaks between words: each word must fit the width.
        QString found;
        for (const QString& word : button.text().split(u' ', Qt::SkipEmptyParts))
            found += overflow(button, word, {metrics.horizontalAdvance(word), 0}, {inside.width(), 0});
        return found;
    }
    return overflow(button, button.text(), {metrics.horizontalAdvance(button.text()), metrics.height()}, inside.size());
}

QString labelOverflow(const QLabel& label)
{
    // Empty labels have nothing to measure; rich text would be measured with its markup, so it is
    // skipped too.
    if (label.text().isEmpty() || label.textFormat() == Qt::RichText)
        return {};
    const QRect room = label.contentsRect();
    const QFontMetrics metrics = label.fontMetrics();
    // A wrapping label is measured as the text laid out inside its own rectangle; a plain one as a
    // single line.
    const QRect needed =
        label.wordWrap() ? metrics.boundingRect(room, Qt::TextWordWrap | label.alignment(), label.text())
                         : QRect(0, 0, metrics.horizontalAdvance(label.text()), metrics.height());
    // A word wider than the label sticks out even when wrapped.
    int widest = needed.width();
    for (const QString& word : label.text().split(u' ', Qt::SkipEmptyParts))
        widest = std::max(widest, label.wordWrap() ? metrics.horizontalAdvance(word) : 0);
    return overflow(label, label.text(), {widest, needed.height()}, room.size());
}

QString groupOverflow(const QGroupBox& group)
{
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.text = group.title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label = group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group);
    // The title starts where the style puts it and must end inside the frame.
    const int needed = label.left() + group.fontMetrics().horizontalAdvance(group.title());
    return overflow(group, group.title(), {needed, 0}, {group.width(), 0});
}

// Every visible caption of `window` that does not fit its control.
QString overflowingCaptions(QWidget& window)
{
    QString found;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // Hidden children, such as pages not shown, are skipped.
        if (!widget->isVisibleTo(&window))
            continue;
        // Only these three kinds of control are measured; a QPushButton is tried first, so a
        // WrappingButton reaches buttonOverflow.
        if (const auto* button = qobject_cast<const QPushButton*>(widget))
            found += buttonOverflow(*button);
        else if (const auto* label = qobject_cast<const QLabel*>(widget))
            found += labelOverflow(*label);
        else if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            found += groupOverflow(*group);
    }
    return found;
}

} // namespace

// The two fixed-size windows at their sizes, in each language: every caption
// fits its control, in the font the console draws it in (Chinese glyphs from
// the CJK font). A grab of each is left in the test's folder to look at.
class CaptionFitTest : public QObject {
    Q_OBJECT
private slots:
    void mainWindow_data();
    void mainWindow();
    // The auto-phase window runs over the same two language rows.
    void autoPhaseWindow_data() { mainWindow_data(); }
    void autoPhaseWindow();
    void cleanup();

private:
    void speak(const QString& language);
    // Owned here and installed from speak until cleanup removes it.
    std::unique_ptr<QTranslator> translator_;
};

void CaptionFitTest::mainWindow_data()
{
    QTest::addColumn<QString>("language");
    // An empty language means no translator, so the captions stay in their source texts.
    QTest::newRow("en") << QString();
    QTest::newRow("zh_CN") << QStringLiteral("zh_CN");
}

void CaptionFitTest::speak(const QString& language)
{
    if (language.isEmpty())
        return;
    translator_ = std::make_unique<QTranslator>();
    // A load that fails fails the row, so a Chinese row cannot pass on English captions.
    QVERIFY(translator_->load(QStringLiteral(":/i18n/orvix_%1.qm").arg(language)));
    QVERIFY(QCoreApplication::installTranslator(translator_.get()));
}

void CaptionFitTest::cleanup()
{
    if (translator_)
        QCoreApplication::removeTranslator(translator_.get());
    translator_.reset();
}

void CaptionFitTest::mainWindow()
{
    QFETCH(QString, language);
    speak(language);
    testing::WindowRig rig;
    // The size is taken before the window is shown, so the comparisons after connecting show
    // whether the new captions made the window grow.
    const QSize fixed = rig.window.size();
    rig.window.show();
    QVERIFY2(overflowingCaptions(rig.window).isEmpty(), qPrintable(overflowingCaptions(rig.window)));
    rig.connectToUnit();  // "Close connection", "Connected"
    QCOMPARE(rig.window.size(), fixed);
    // Equal minimum and maximum sizes mean the window is still fixed.
    QCOMPARE(rig.window.minimumSize(), rig.window.maximumSize());
    QVERIFY2(overflowingCaptions(rig.window).isEmpty(), qPrintable(overflowingCaptions(rig.window)));
    // This confirms that the translation really took effect and not just that it loaded.
    if (!language.isEmpty())
        QCOMPARE(rig.child<QPushButton>("cmd_load").text(), QStringLiteral("读取设置"));
    // The grab is saved under the row's tag, relative to the working directory.
    rig.window.grab().save(QStringLiteral("main-window-%1.png").arg(QTest::currentDataTag()));
}

void CaptionFitTest::autoPhaseWindow()
{
    QFETCH(QString, language);
    speak(language);
    testing::AutoPhaseRig rig;
    rig.controller.openAutoPhase();
    QVERIFY2(overflowingCaptions(rig.window()).isEmpty(), qPrintable(overflowingCaptions(rig.window())));
    rig.window().showScanBusy();
    // The busy state shows other captions, so the check runs again.
    QVERIFY2(overflowingCaptions(rig.window()).isEmpty(), qPrintable(overflowingCaptions(rig.window())));
    rig.window().grab().save(QStringLiteral("auto-phase-window-%1.png").arg(QTest::currentDataTag()));
}

QTEST_MAIN(CaptionFitTest)
#include "tst_caption_fit.moc"
