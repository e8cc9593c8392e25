/*
 * Reads the console's command line with a single QCommandLineParser setup, which each entry point
 * builds afresh through Parser. answerHelpAndVersion runs first, on the raw argc/argv and before
 * any QApplication exists, and ends the process when help or version is asked. parseCommandLine
 * runs later, on the arguments the application has left, and turns them into Options through
 * readOptions. On any error it prints the message and the usage and exits with status 2.
 */
#include "command_line.h"

#include "translations/language_rule.h"

#include <QCommandLineParser>
#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace orvix::app {

namespace {

// Owns the parser and every option it knows. Each function makes its own Parser, so none of them
// depends on an earlier parse.
struct Parser {
    Parser()
    {
        // With this mode -port X is read as --port X, and Qt's -style X as one word, never as the
        // letters s, t, y, l, e.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(QStringLiteral("Service console for the Orvix tag-detection unit."));
        parser.addOption(port);
        parser.addOption(simulate);
        parser.addOption(noiseBurst);
        parser.addOption(log);
        parser.addOption(lang);
        // As most serial tools take it.
        parser.addPositionalArgument(QStringLiteral("PORT"), QStringLiteral("The same as --port PORT, as serial tools take it."),
                                     QStringLiteral("[PORT...]"));
    }

    QCommandLineParser parser;
    // Initialised from parser, so it relies on parser being declared above it. Members are built
    // in declaration order, and moving parser lower would call addHelpOption on an unbuilt object.
    const QCommandLineOption help{parser.addHelpOption()};
    const QCommandLineOption version{parser.addVersionOption()};
    const QCommandLineOption port{
        QStringLiteral("port"),
        QStringLiteral("Also offer the serial port PATH (for example a pseudo-terminal), or the network port "
                       "rfc2217://HOST:PORT or tcp://HOST:PORT, ahead of the ports the system lists, even when it "
                       "cannot be opened: \"Connect\" then says why. May be given more than once."),
        QStringLiteral("PATH")};
    const QCommandLineOption simulate{
        QStringLiteral("simulate"),
        QStringLiteral("Offer a simulated unit as the first port, selected, to try the console without hardware.")};
    const QCommandLineOption noiseBurst{
        QStringLiteral("noise-burst"),
        QStringLiteral("With --simulate: the simulated unit makes a 3 s burst of noise every SECS seconds "
                       "(5..86400), on CH1, CH2 and CH3 in turn."),
        QStringLiteral("SECS")};
    const QCommandLineOption log{
        QStringLiteral("log"),
        QStringLiteral("Write every byte sent to and received from the unit to FILE, one line per write or read, "
                       "with what it was."),
        QStringLiteral("FILE")};
    const QCommandLineOption lang{
        QStringLiteral("lang"),
        QStringLiteral("Speak LANG: zh_CN (Simplified Chinese) or en (English), whatever the system's language."),
        QStringLiteral("LANG")};
};

} // namespace

Answer requestedAnswer(const QStringList& arguments)
{
    // A Parser of its own, so asking this leaves no parse state behind for readOptions.
    Parser p;
    // Options meant for Qt itself are unknown here; parse() still reads the rest.
    p.parser.parse(arguments);
    if (p.parser.isSet(p.help))
        return Answer::Help;
    // Looked up by name, as no member holds a --help-all option. It is checked after --help, so a
    // line holding both answers Help.
    if (p.parser.isSet(QStringLiteral("help-all")))
        return Answer::HelpWithQtOptions;
    if (p.parser.isSet(p.version))
        return Answer::Version;
    return Answer::None;
}

void answerHelpAndVersion(int& argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // A second parser, apart from the one requestedAnswer used. Only this one is used for
    // printing.
    Parser p;
    switch (requestedAnswer(arguments)) {
    case Answer::None:
        return;
    case Answer::Help: {
        // A core application, which needs no display, for the program's name.
        const QCoreApplication core(argc, argv);
        // showHelp prints and ends the process itself, so control never reaches the next case.
        p.parser.showHelp();
    }
    case Answer::HelpWithQtOptions: {
        // Qt lists the options of the application that exists, so this one
        // is a widgets application, on a platform that needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        const QApplication widgets(argc, argv);
        // process() on this two-word list makes Qt print the full help, with its own options, and
        // exit. The real arguments are not passed, so they cannot stop it first with an error.
        p.parser.process(QStringList{arguments.first(), QStringLiteral("--help-all")});
        break;
    }
    case Answer::Version: {
        const QCoreApplication core(argc, argv);
        p.parser.showVersion();
    }
    }
    // Reached only by a case whose Qt call returned. Any answer other than None ends the program
    // here with status 0.
    std::exit(0);
}

std::optional<Options> readOptions(const QStringList& arguments, QString& error)
{
    Parser p;
    if (!p.parser.parse(arguments)) {
        error = p.parser.errorText();
        return std::nullopt;
    }
    Options options;
    for (const QString& path : p.parser.values(p.port) + p.parser.positionalArguments())
        options.ports.push_back(path.toStdString());
    options.simulate = p.parser.isSet(p.simulate);
    if (p.parser.isSet(p.noiseBurst)) {
        // Checked before the value itself is read, so "--noise-burst 2" without --simulate is
        // refused for the pairing, not for the range.
        if (!options.simulate) {
            error = QCoreApplication::translate("orvix", "%1 is for the simulated unit: give %2 too.")
                        .arg(QStringLiteral("--noise-burst"), QStringLiteral("--simulate"));
            return std::nullopt;
        }
        // The simulated unit's own rule for the value.
        const auto unit = sim::parseUnitOptions({"--noise-burst", p.parser.value(p.noiseBurst).toStdString()});
        // The variant holds either the unit's options or a message. The message is passed on
        // untranslated, as parseUnitOptions wrote it.
        if (const auto* complaint = std::get_if<std::string>(&unit)) {
            error = QString::fromStdString(*complaint);
            return std::nullopt;
        }
        options.simulatedUnit = std::get<sim::UnitOptions>(unit);
    }
    // Only the path is kept. Opening the file, and failing on one that cannot be written, happens
    // later.
    if (p.parser.isSet(p.log))
        options.logFile = p.parser.value(p.log).toStdString();
    // Read once more here only to refuse a language the console does not speak.
    if (p.parser.isSet(p.lang) && !translations::languageNamed(p.parser.value(p.lang).toStdString())) {
        error = QCoreApplication::translate("orvix", "%1 takes %2 or %3, not \"%4\".")
                    .arg(QStringLiteral("--lang"), QStringLiteral("zh_CN"), QStringLiteral("en"),
                         p.parser.value(p.lang));
        return std::nullopt;
    }
    return options;
}

Options parseCommandLine(const QCoreApplication& app)
{
    QString error;
    if (std::optional<Options> options = readOptions(app.arguments(), error))
        return *options;
    // The error and the whole help text go to stderr. The help comes from a fresh Parser, because
    // p is local to readOptions.
    std::fprintf(stderr, "%s: %s\n\n%s", qPrintable(QCoreApplication::applicationName()), qPrintable(error),
                 qPrintable(Parser().parser.helpText()));
    std::exit(2);
}

} // namespace orvix::app
