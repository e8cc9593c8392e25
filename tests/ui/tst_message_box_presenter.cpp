// The message boxes as a keyboard user meets them: which button Enter takes.
#include "ui/message_box_presenter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace orvix;

// Each row calls confirm or confirmDestructive, which does not return until the box is answered. A
// zero-delay timer therefore inspects the modal box from inside its own event loop, notes its text
// and the button Return would take, and then presses Return.
class MessageBoxPresenterTest : public QObject {
    Q_OBJECT

private slots:
    // The destructive question is the one whose default is Cancel, so an unthinking Enter answers
    // false; the plain question defaults to OK and answers true.
    void enterTakesTheDefaultButton_data()
    {
        QTest::addColumn<bool>("destructive");
        QTest::addColumn<QString>("defaultButton");
        QTest::addColumn<bool>("answer");
        QTest::newRow("question") << false << "OK" << true;
        QTest::newRow("destructive question") << true << "Cancel" << false;
    }
    void enterTakesTheDefaultButton()
    {
        QFETCH(bool, destructive);
        QFETCH(QString, defaultButton);
        QFETCH(bool, answer);

        ui::MessageBoxPresenter presenter(QStringLiteral("Orvix debugger V1.0"));
        QString shownDefault;
        QString shownText;
        // The timer fires once the box's loop is running. QTRY_VERIFY keeps turning events until
        // the box is the active modal widget, because it may not be shown on the first pass.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            shownText = box->text();
            // The button Enter takes: the one made default, else the focused one.
            for (const bool byFocus : {false, true}) {
                for (QAbstractButton* button : box->buttons()) {
                    auto* push = qobject_cast<QPushButton*>(button);
                    // Labels may carry a '&' mnemonic marker, which is dropped before comparing
                    // with the plain "OK" or "Cancel".
                    if (shownDefault.isEmpty() && push && (byFocus ? push->hasFocus() : push->isDefault()))
                        shownDefault = push->text().remove(QLatin1Char('&'));
                }
            }
            // Answering the box ends confirm's wait, so said below holds the presenter's reading
            // of the chosen button.
            QTest::keyClick(box, Qt::Key_Return);
        });
        const std::string question = "Reset to factory settings?";
        const bool said = destructive ? presenter.confirmDestructive(question) : presenter.confirm(question);

        QCOMPARE(shownText, QString::fromStdString(question));
        QCOMPARE(shownDefault, defaultButton);
        QCOMPARE(said, answer);
    }
};

QTEST_MAIN(MessageBoxPresenterTest)
#include "tst_message_box_presenter.moc"
