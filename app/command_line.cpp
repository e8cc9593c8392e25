#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace orvix::app {

namespace {

struct Parser {
    Parser()
    {
        parser.setApplicationDescription(QStringLiteral("Service console for the Orvix tag-detection unit."));
        parser.addOption(port);
        parser.addOption(simulate);
    }

    QCommandLineParser parser;
    const QCommandLineOption help{parser.addHelpOption()};
    const QCommandLineOption version{parser.addVersionOption()};
    const QCommandLineOption port{
        QStringLiteral("port"),
        QStringLiteral("Also offer the serial port PATH (for example a pseudo-terminal), ahead of the ports the "
                       "system lists. May be given more than once."),
        QStringLiteral("PATH")};
    const QCommandLineOption simulate{
        QStringLiteral("simulate"),
        QStringLiteral("Offer a simulated unit as the first port, selected, to try the console without hardware.")};
};

} // namespace

void answerHelpAndVersion(int& argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    Parser p;
    // Options meant for Qt itself are unknown here; parse() still reads the rest.
    p.parser.parse(arguments);
    if (!p.parser.isSet(p.help) && !p.parser.isSet(p.version))
        return;
    // A core application, which needs no display, for the program's name.
    const QCoreApplication core(argc, argv);
    if (p.parser.isSet(p.help))
        p.parser.showHelp();
    p.parser.showVersion();
}

Options parseCommandLine(const QCoreApplication& app)
{
    Parser p;
    p.parser.process(app);
    Options options;
    for (const QString& path : p.parser.values(p.port))
        options.ports.push_back(path.toStdString());
    options.simulate = p.parser.isSet(p.simulate);
    return options;
}

} // namespace orvix::app
