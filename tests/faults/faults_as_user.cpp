// One step of the console run as whatever user starts it, for the checks that
// mean nothing as root (which ignores exclusive locks and permissions).
// Prints what the console showed, one item a line, line ends inside a
// message written as \n:
//   faults_as_user ports NAME...   "entry E" for each port list entry, then
//                                   for each entry, after a click on
//                                   "Connect": "message M"..., "texts B|S"
//   faults_as_user save PATH       "Save data" of the auto-phase window into
//                                   PATH: "message M"...

#include "tests/support/pty_console.h"

#include <QApplication>

#include <cstdio>

using namespace orvix::testing;

namespace {

void print(const char* kind, QString text)
{
    std::printf("%s %s\n", kind, qPrintable(text.replace(u'\n', QLatin1String("\\n"))));
}

void printNewMessages(const PtyConsole& console, qsizetype& shown)
{
    const QStringList messages = console.messages();
    for (; shown < messages.size(); ++shown)
        print("message", messages[shown]);
}

int ports(const QStringList& names)
{
    std::vector<std::string> candidates;
    for (const QString& name : names)
        candidates.push_back(name.toStdString());
    PtyConsole console(candidates);
    qsizetype shown = 0;
    const std::vector<std::string> entries = console.portEntries();
    for (const std::string& entry : entries)
        print("entry", QString::fromStdString(entry));
    for (const std::string& entry : entries) {
        console.selectPort(entry);
        console.click("CommandOpenCom");
        printNewMessages(console, shown);
        print("texts", console.buttonText() + u'|' + console.statusText());
    }
    return 0;
}

int save(const QString& path)
{
    PtyConsole console({});
    console.click("Command6");
    console.dialogs.savePath = path;
    console.autoPhase.window()->findChild<QAbstractButton*>(QStringLiteral("Command3"))->click();
    qsizetype shown = 0;
    printNewMessages(console, shown);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.value(0) == QLatin1String("ports"))
        return ports(args.mid(1));
    if (args.value(0) == QLatin1String("save") && args.size() == 2)
        return save(args[1]);
    std::fprintf(stderr, "usage: faults_as_user ports NAME... | save PATH\n");
    return 2;
}
