// The connect button's caption in two lines, as an offscreen grab shows it:
// every line inside the button's border at the button's given size.

#include "tests/console/window_rig.h"

#include "ui/twips.h"

#include <QImage>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>

#include <cstdlib>

using namespace orvix;
using namespace orvix::testing;

namespace {

// The pixel rows of the button that the caption draws on: a grab with the
// caption against one without it.
std::vector<bool> captionRows(QPushButton& button, QRect& inkBounds)
{
    const QString caption = button.text();
    const QImage with = button.grab().toImage();
    button.setText(QString());
    const QImage without = button.grab().toImage();
    button.setText(caption);

    std::vector<bool> rows(static_cast<std::size_t>(with.height()), false);
    inkBounds = QRect();
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y)) {
                rows[static_cast<std::size_t>(y)] = true;
                inkBounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return rows;
}

// Runs of rows with ink, counted from the top.
int bands(const std::vector<bool>& rows)
{
    int count = 0;
    for (std::size_t y = 0; y < rows.size(); ++y)
        count += rows[y] && (y == 0 || !rows[y - 1]) ? 1 : 0;
    return count;
}

QRect contentsOf(QPushButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.rect = button.rect();
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
}

} // namespace

class TestWrappingButton : public QObject {
    Q_OBJECT
private slots:
    void captionStaysInsideTheButton_data();
    void captionStaysInsideTheButton();
};

void TestWrappingButton::captionStaysInsideTheButton_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("lines");

    QTest::newRow("Connect") << false << 1;
    QTest::newRow("Close connection") << true << 2;
}

void TestWrappingButton::captionStaysInsideTheButton()
{
    QFETCH(bool, connected);
    QFETCH(int, lines);

    WindowRig rig;
    if (connected)
        rig.connectToUnit();
    rig.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
    auto& button = rig.child<QPushButton>("CommandOpenCom");
    QCOMPARE(button.text(), connected ? QString("Close connection") : QString("Connect"));
    QCOMPARE(button.size(), QSize(ui::px(975), ui::px(375)));

    QRect ink;
    const std::vector<bool> rows = captionRows(button, ink);
    QCOMPARE(bands(rows), lines);
    // Clear of the frame and its shading by at least one row of the face,
    // and as far from the top as from the bottom.
    const QRect face = contentsOf(button).adjusted(1, 1, -1, -1);
    QVERIFY2(face.contains(ink),
             qPrintable(QStringLiteral("caption ink %1,%2 %3x%4 outside the face %5,%6 %7x%8")
                            .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())
                            .arg(face.x()).arg(face.y()).arg(face.width()).arg(face.height())));
    QVERIFY(std::abs((ink.top() - face.top()) - (face.bottom() - ink.bottom())) <= 1);
}

QTEST_MAIN(TestWrappingButton)
#include "tst_wrapping_button.moc"
