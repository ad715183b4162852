/*
 * Entry point of orvik-till. It parses the command line, with the embedded SQLite file as the
 * default connection, and answers help and version without opening a database. Otherwise it
 * connects a TTillSimulator and runs the chosen command. A usage error prints its message and the
 * usage and exits with 2; any other exception prints one line and exits with 1. For enrol, SIGINT
 * and SIGTERM become a byte on a pipe, which a socket notifier reads in the event loop to abort
 * the scan.
 */
#include "TillCommandLine.h"
#include "TillSimulator.h"

#include "base/clsEVxException.h"
#include "data/datamodOrvik.h"
#include "fingerprint/LibfprintReaders.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <csignal>
#include <unistd.h>

namespace {

int Fail(const QString &message)
{
    QString line = message.simplified();  // engine messages may span lines
    QTextStream(stderr) << "orvik-till: " << line << Qt::endl;
    return 1;
}

// A command line that was not understood: what was wrong, then the usage.
constexpr int UsageExitCode = 2;

// Read end [0] and write end [1] of the pipe the signal handler writes to; both are -1 until Enrol
// opens it.
int interruptPipe[2] = {-1, -1};

void Interrupted(int)
{
    // A signal handler may only make async-signal-safe calls, and write() is one. So the handler
    // only writes a byte and leaves the abort to the notifier; the result is deliberately ignored.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(interruptPipe[1], &byte, 1);
}

// Enrols with Ctrl+C (or a termination request) cancelling the scan instead of killing the
// program, so that it can say that nothing was stored.
void Enrol(TTillSimulator &till, const QString &empNum)
{
    const std::unique_ptr<TFingerprintEnroller> reader = LibfprintReaders::NewEnroller();
    // The pipe is opened before the handlers are installed, so a signal always finds a write end.
    if (pipe(interruptPipe) != 0)
        throw EVxException(QStringLiteral("cannot watch for Ctrl+C"), QStringLiteral("orvik-till"));
    QSocketNotifier interrupt(interruptPipe[0], QSocketNotifier::Read);
    // This runs from the event loop, not inside the signal handler, so it may call into the
    // reader. Using interrupt as the context ends the connection when the notifier goes out of
    // scope.
    QObject::connect(&interrupt, &QSocketNotifier::activated, &interrupt, [&reader] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(interruptPipe[0], &byte, 1);
        reader->AbortEnrol();
    });
    // The handlers are installed only for enrol; the other commands keep the default action, so
    // Ctrl+C ends them at once.
    std::signal(SIGINT, &Interrupted);
    std::signal(SIGTERM, &Interrupted);
    till.Enrol(empNum, *reader);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvik-till"));
    QTextStream out(stdout);
    QCoreApplication::setApplicationVersion(QStringLiteral(TRELVO_VERSION));
    // The parser's default connection, and the one the usage text shows.
    const QString embedded = QStringLiteral("Provider=SQLite;Data Source=") + TdmOrvik::DefaultDatabaseFile() + u';';
    try {
        const TTillOptions options = ParseTillCommandLine(QCoreApplication::arguments(), embedded);
        // Help and version return before Connect, so they work without any database.
        if (options.command == TTillOptions::TCommand::Help) {
            out << options.helpText;
            return 0;
        }
        if (options.command == TTillOptions::TCommand::Version) {
            out << "orvik-till " << QCoreApplication::applicationVersion() << Qt::endl;
            return 0;
        }
        TTillSimulator till(out);
        till.Connect(options.connectionString);
        switch (options.command) {
        case TTillOptions::TCommand::Seed: till.Seed(); break;
        case TTillOptions::TCommand::Orders: till.Orders(options.everySeconds, options.count, options.giveUpSeconds); break;
        case TTillOptions::TCommand::History: till.History(options.days, options.perDay); break;
        case TTillOptions::TCommand::Enrol: Enrol(till, options.empNum); break;
        // Listed so that the switch names every command; both cases have already returned above.
        case TTillOptions::TCommand::Help:
        case TTillOptions::TCommand::Version: break;
        }
    } catch (const TUsageError &e) {
        QTextStream(stderr) << "orvik-till: " << QString::fromUtf8(e.what()) << "\n\n" << TillUsage(embedded);
        return UsageExitCode;
    } catch (const std::exception &e) {
        // Everything that is not a usage error ends up here, including a database error Persist
        // gave up on, as one line on stderr.
        return Fail(ExceptionMessage(e));
    }
    return 0;
}
