// "Add network port...": the dialog, the new entry in the port list, and
// the network ports the console keeps for its next start.

#include "console/network_port_dialog.h"
#include "console/network_port_entries.h"
#include "console/remembered_ports.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace orvix;

namespace {

using Strings = std::vector<std::string>;

// Finds the action by its object name among the list's children; findChild gives null when
// offerNetworkPorts attached none, which the caller checks before using it.
QAction* addAction(QComboBox& list)
{
    return list.findChild<QAction*>(QStringLiteral("addNetworkPort"));
}

// Item texts in list order, so one comparison catches a wrong position, a missing entry and an
// entry listed twice.
QStringList entries(const QComboBox& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.itemText(i);
    return texts;
}

} // namespace

class NetworkPortEntriesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void dialogMakesThePortName_data();
    void dialogMakesThePortName();
    void addedEntryIsSelected();
    void networkPortsAreRememberedNewestFirst();

private:
    // Lives as long as the test object, so the path given to XDG_CONFIG_HOME stays valid for every
    // test function.
    QTemporaryDir config_;
};

// Runs once before the first test function, so the remembered ports written later go to the
// temporary folder wherever XDG_CONFIG_HOME is honoured.
void NetworkPortEntriesTest::initTestCase()
{
    // The user's own settings stay untouched.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
}

void NetworkPortEntriesTest::dialogMakesThePortName_data()
{
    QTest::addColumn<int>("protocol");  // the list's row
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("name");  // empty: OK stays off
    QTest::newRow("RFC 2217 by name") << 0 << "gate-3.shop.example" << 2217 << "rfc2217://gate-3.shop.example:2217";
    QTest::newRow("raw TCP by address") << 1 << " 192.0.2.7 " << 4001 << "tcp://192.0.2.7:4001";
    QTest::newRow("IPv6 as typed") << 0 << "fe80::1" << 7000 << "rfc2217://[fe80::1]:7000";
    QTest::newRow("IPv6 in brackets") << 1 << "[::1]" << 2000 << "tcp://[::1]:2000";
    QTest::newRow("no host") << 0 << "" << 2217 << "";
    QTest::newRow("not a host name") << 0 << "gate 3" << 2217 << "";
}

void NetworkPortEntriesTest::dialogMakesThePortName()
{
    QFETCH(int, protocol);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, name);
    console::NetworkPortDialog dialog;
    QCOMPARE(dialog.windowTitle(), "Add network port");
    dialog.findChild<QComboBox*>("networkProtocol")->setCurrentIndex(protocol);
    dialog.findChild<QSpinBox*>("networkPort")->setValue(port);
    dialog.findChild<QLineEdit*>("networkHost")->setText(host);
    const QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    // The OK button and portName() must agree: OK is on exactly when a name can be made.
    QCOMPARE(ok->isEnabled(), !name.isEmpty());
    QCOMPARE(dialog.portName(), name.isEmpty() ? std::nullopt : std::optional(name.toStdString()));
}

// The lambda takes the dialog's place, counting each time it is asked and answering with whatever
// `answer` holds.
void NetworkPortEntriesTest::addedEntryIsSelected()
{
    QComboBox list;
    list.addItems({"ttyS0", "ttyUSB0"});
    std::optional<std::string> answer = "rfc2217://gate-3:2217";
    int asked = 0;
    console::offerNetworkPorts(list, [&](QWidget*) {
        ++asked;
        return answer;
    });
    QAction* add = addAction(list);
    QVERIFY(add);
    QCOMPARE(add->text(), "Add network port...");
    QVERIFY(list.actions().contains(add));
    // With this policy a right click on the list shows its actions, which is how a person reaches
    // "Add network port...".
    QCOMPARE(list.contextMenuPolicy(), Qt::ActionsContextMenu);

    add->trigger();
    // The new name is appended after the existing ports and becomes the selection.
    QCOMPARE(entries(list), QStringList({"ttyS0", "ttyUSB0", "rfc2217://gate-3:2217"}));
    QCOMPARE(list.currentText(), "rfc2217://gate-3:2217");

    // One already listed is selected, not listed twice; a cancel changes nothing.
    list.setCurrentIndex(0);
    add->trigger();
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.currentText(), "rfc2217://gate-3:2217");
    // An empty answer stands for a cancel: the count stays 3 and index 1 stays selected.
    answer.reset();
    list.setCurrentIndex(1);
    add->trigger();
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.currentText(), "ttyUSB0");
    // The callback is asked on all three triggers, including the one whose answer was already
    // listed.
    QCOMPARE(asked, 3);
}

void NetworkPortEntriesTest::networkPortsAreRememberedNewestFirst()
{
    // Whatever an earlier run left (on Windows the settings are the registry, which
    // XDG_CONFIG_HOME does not move), six network ports opened leave only theirs.
    console::NetworkPortMemory memory;
    for (const char* name : {"tcp://rack-1:4001", "/dev/ttyUSB0", "rfc2217://gate-1:2217", "rfc2217://gate-2:2217",
                             "tcp://rack-1:4001", "rfc2217://gate-3:2217", "rfc2217://gate-4:2217",
                             "rfc2217://gate-5:2217"})
        memory.opened(name);
    const Strings kept = {"rfc2217://gate-5:2217", "rfc2217://gate-4:2217", "rfc2217://gate-3:2217",
                          "tcp://rack-1:4001", "rfc2217://gate-2:2217"};
    QCOMPARE(console::rememberedNetworkPorts(), kept);

    // On the next start they follow the listed ports, each once.
    QCOMPARE(console::withRemembered({"ttyS0", "rfc2217://gate-4:2217"}, kept),
             (Strings{"ttyS0", "rfc2217://gate-4:2217", "rfc2217://gate-5:2217", "rfc2217://gate-3:2217",
                      "tcp://rack-1:4001", "rfc2217://gate-2:2217"}));
}

QTEST_MAIN(NetworkPortEntriesTest)
#include "tst_network_port_entries.moc"
