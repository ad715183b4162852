/*
 * Turns the orvik-till argument list into TTillOptions: one command (seed, orders, history DAYS or
 * enrol EMPNUM), the connection string, and per-command numeric options. Every error, whether from
 * Qt's parser, a missing or extra argument, an option given to the wrong command, or a bad number,
 * is thrown as TUsageError through Refuse. Help and version return early, and the help text is
 * filled in for any successful parse. TillUsage obtains the help text by parsing a made-up
 * "--help" command line.
 */
#include "TillCommandLine.h"

#include <QCommandLineParser>

namespace {

// Marked noreturn, so the callers below can continue as if every check passed.
[[noreturn]] void Refuse(const QString &message)
{
    throw TUsageError(message.toStdString());
}

// Rejects text that does not parse as a double, as well as 0 and negatives: "0.5" passes, while
// "0" and "abc" are refused.
double PositiveNumber(const QString &option, const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || value <= 0)
        Refuse(QStringLiteral("%1 needs a number above 0, not \"%2\"").arg(option, text));
    return value;
}

// toInt fails on fractions as well as words, so "2.5" is refused, as are "0" and "-3".
int PositiveInteger(const QString &what, const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 1)
        Refuse(QStringLiteral("%1 needs a whole number above 0, not \"%2\"").arg(what, text));
    return value;
}

}  // namespace

TTillOptions ParseTillCommandLine(const QStringList &arguments, const QString &defaultConnection)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes a demo delivery shop and its orders into an Orvik database, as the suite's tills do.\n\n"
                       "Commands:\n"
                       "  seed          create the demo shop (and the tables, in a new or empty database)\n"
                       "  orders        write a delivery order every few seconds, due 20 to 50 minutes ahead\n"
                       "  history DAYS  write closed deliveries for that many past trading days\n"
                       "  enrol EMPNUM  take an employee's finger on the fingerprint reader (libfprint) and\n"
                       "                store it, so that the till can identify him"));
    // Declared as plain options, so parse only records them and the checks below decide what they
    // do, without ending the process.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Show the version."));
    // Carries defaultConnection as its default, so value(connect) returns it when --connect is
    // absent.
    const QCommandLineOption connect(QStringLiteral("connect"),
                                     QStringLiteral("The database's connection string (default: the embedded database)."),
                                     QStringLiteral("CONNECTION STRING"), defaultConnection);
    const QCommandLineOption every(QStringLiteral("every"), QStringLiteral("orders: seconds between orders (default 5)."),
                                   QStringLiteral("SECONDS"));
    const QCommandLineOption count(QStringLiteral("count"), QStringLiteral("orders: stop after N orders (default: never)."),
                                   QStringLiteral("N"));
    const QCommandLineOption giveUp(QStringLiteral("give-up"),
                                    QStringLiteral("orders: seconds to keep trying an order's write (locked database, server away) "
                                                   "before ending with a failure (default 60)."),
                                    QStringLiteral("SECONDS"));
    const QCommandLineOption perDay(QStringLiteral("per-day"), QStringLiteral("history: invoices a trading day (default 120)."),
                                    QStringLiteral("N"));
    parser.addOptions({help, version, connect, every, count, giveUp, perDay});
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("seed, orders, history or enrol"),
                                 QStringLiteral("seed|orders|history DAYS|enrol EMPNUM"));
    // Fails on an unknown option or an option missing its value, and Qt's error text becomes the
    // message.
    if (!parser.parse(arguments))
        Refuse(parser.errorText());

    TTillOptions options;
    options.helpText = parser.helpText();
    // Help is checked before version, so "--help --version" returns the help result.
    if (parser.isSet(help))
        return options;
    if (parser.isSet(version)) {
        options.command = TTillOptions::TCommand::Version;
        return options;
    }
    options.connectionString = parser.value(connect);
    const QStringList args = parser.positionalArguments();
    if (args.isEmpty())
        Refuse(QStringLiteral("no command given: seed, orders, history or enrol"));
    const QString command = args.first();
    if (command == QLatin1String("seed"))
        options.command = TTillOptions::TCommand::Seed;
    else if (command == QLatin1String("orders"))
        options.command = TTillOptions::TCommand::Orders;
    else if (command == QLatin1String("history"))
        options.command = TTillOptions::TCommand::History;
    else if (command == QLatin1String("enrol"))
        options.command = TTillOptions::TCommand::Enrol;
    else
        Refuse(QStringLiteral("unknown command \"%1\": seed, orders, history or enrol").arg(command));

    const bool history = options.command == TTillOptions::TCommand::History;
    const bool enrol = options.command == TTillOptions::TCommand::Enrol;
    // Counts include the command itself: "history 7" is 2 arguments, bare "history" is refused,
    // and "seed x" is refused with unexpected argument "x".
    const int expected = history || enrol ? 2 : 1;
    if (args.size() < expected)
        Refuse(history ? QStringLiteral("history needs the number of days") : QStringLiteral("enrol needs the employee's number"));
    if (args.size() > expected)
        Refuse(QStringLiteral("unexpected argument \"%1\"").arg(args.at(expected)));
    if (history)
        options.days = PositiveInteger(QStringLiteral("history"), args.at(1));
    if (enrol)
        options.empNum = args.at(1);

    const bool ordering = options.command == TTillOptions::TCommand::Orders;
    // The options for orders are refused for other commands before any value is parsed, so the
    // error names the rule rather than a bad number.
    if (!ordering && (parser.isSet(every) || parser.isSet(count) || parser.isSet(giveUp)))
        Refuse(QStringLiteral("--every, --count and --give-up belong to the orders command"));
    if (parser.isSet(every))
        options.everySeconds = PositiveNumber(QStringLiteral("--every"), parser.value(every));
    if (parser.isSet(count))
        options.count = PositiveInteger(QStringLiteral("--count"), parser.value(count));
    if (parser.isSet(giveUp))
        options.giveUpSeconds = PositiveInteger(QStringLiteral("--give-up"), parser.value(giveUp));
    if (parser.isSet(perDay)) {
        // --per-day is accepted only with history and refused with any other command.
        if (!history)
            Refuse(QStringLiteral("--per-day belongs to the history command"));
        options.perDay = PositiveInteger(QStringLiteral("--per-day"), parser.value(perDay));
    }
    return options;
}

QString TillUsage(const QString &defaultConnection)
{
    // The first item stands for the program name, which the parser skips. --help then returns
    // before any command is required, so only helpText is used.
    return ParseTillCommandLine({QStringLiteral("orvik-till"), QStringLiteral("--help")}, defaultConnection).helpText;
}
