// The system's ports on the real paths: a file, a network printer on 127.0.0.1, and a raw
// queue of the test command's own CUPS scheduler (TRELVO_TEST_CUPS: its socket).
#include "SlipFixture.h"
#include "records/modTimingLog.h"
#include "printing/PrinterPort.h"
#include "support/ByteListener.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#if __has_include(<cups/cups.h>)
#include <cups/cups.h>
#define TRELVO_TEST_HAS_CUPS 1
#endif

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

QString CupsServer()
{
    // Empty when the test command started no scheduler; REQUIRE_CUPS then skips, or fails when CI
    // is set.
    return qEnvironmentVariable("TRELVO_TEST_CUPS");
}

// The scheduler of the test command, or a skip; under CI a missing one fails.
#define REQUIRE_CUPS()                                                                                                                     \
    do {                                                                                                                                   \
        if (CupsServer().isEmpty()) {                                                                                                      \
            if (!qEnvironmentVariableIsEmpty("CI"))                                                                                        \
                FAIL() << "TRELVO_TEST_CUPS is not set: the test command starts a CUPS scheduler";                                         \
            GTEST_SKIP() << "no CUPS scheduler (TRELVO_TEST_CUPS)";                                                                        \
        }                                                                                                                                  \
    } while (false)

// A raw queue on the test scheduler whose device is a network printer, gone afterwards.
class TRawQueue {
public:
    // cupsSetServer points this process's CUPS calls at the test scheduler; lpadmin then creates
    // an enabled queue named name whose device is a socket to the listener on 127.0.0.1.
    TRawQueue(const QString &name, quint16 port) : m_name(name)
    {
#ifdef TRELVO_TEST_HAS_CUPS
        cupsSetServer(CupsServer().toUtf8().constData());
#endif
        Run({S("-p"), name, S("-E"), S("-v"), S("socket://127.0.0.1:%1").arg(port)});
    }
    ~TRawQueue()
    {
        // Deletes the queue when the object leaves scope, even after failed expectations.
        Run({S("-x"), m_name});
    }

private:
    static void Run(const QStringList &arguments)
    {
        QProcess lpadmin;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // CUPS_SERVER makes the lpadmin child talk to the same scheduler as this process.
        env.insert(S("CUPS_SERVER"), CupsServer());
        lpadmin.setProcessEnvironment(env);
        lpadmin.start(S("lpadmin"), arguments);
        // Waits at most 10000 ms; a non-zero exit is recorded with lpadmin's stderr through
        // ADD_FAILURE, which does not stop the test, so the constructor and destructor can both
        // call it.
        lpadmin.waitForFinished(10000);
        if (lpadmin.exitCode() != 0)
            ADD_FAILURE() << "lpadmin " << arguments.join(u' ').toStdString() << ": " << lpadmin.readAllStandardError().toStdString();
    }
    QString m_name;
};

// Every byte value, and more than a network packet holds.
QByteArray AllByteValues()
{
    QByteArray bytes;
    // 40 rounds of 256 values give 10240 bytes.
    for (int round = 0; round < 40; ++round)
        for (int b = 0; b < 256; ++b)
            bytes.append(static_cast<char>(b));
    return bytes;
}

void Send(const QString &device, const QByteArray &bytes)
{
    std::unique_ptr<TPrinterPort> port = PrinterPorts().Open(device);
    // Writes in slices of 700 bytes, so 10240 bytes take 15 writes (14 of 700 and one of 440) and
    // the port must join them unchanged; Close ends the job.
    for (qsizetype at = 0; at < bytes.size(); at += 700)
        port->Write(bytes.mid(at, 700));
    port->Close();
}

// One slip printed through the system's ports; the error text, or empty.
QString PrintSlipTo(const QString &device)
{
    const TFixedLocale locale;
    TSlipFixture f;
    f.link.SetDevice(device);
    TPrintInvoice doc(f.settings);
    f.Fill(doc);
    // Print's return value is ignored; only a thrown error counts, and it comes back as its
    // message.
    try {
        doc.Print(f.link);
        return {};
    } catch (const std::exception &e) {
        return ExceptionMessage(e);
    }
}

}  // namespace

TEST(PrinterPorts, DevicesNameTheirWay)
{
    const struct {
        const char *device;
        TPortAddress::Kind kind;
        const char *target;
        int port;
    } cases[] = {
        {"/dev/usb/lp0", TPortAddress::File, "/dev/usb/lp0", 0},
        {"slips/today.prn", TPortAddress::File, "slips/today.prn", 0},
        {"LPT1", TPortAddress::File, "/dev/lp0", 0},
        {"lpt3", TPortAddress::File, "/dev/lp2", 0},
        {"LPT4", TPortAddress::Cups, "LPT4", 0},
        {"tcp://192.168.1.50", TPortAddress::Tcp, "192.168.1.50", 9100},
        {"TCP://kitchen-printer:9101", TPortAddress::Tcp, "kitchen-printer", 9101},
        {"tcp://[::1]:9100", TPortAddress::Tcp, "::1", 9100},
        {" Kitchen_Epson ", TPortAddress::Cups, "Kitchen_Epson", 0},
    };
    for (const auto &c : cases) {
        const TPortAddress a = TPortAddress::Resolve(S(c.device));
        EXPECT_EQ(a.kind, c.kind) << c.device;
        EXPECT_EQ(a.target, S(c.target)) << c.device;
        EXPECT_EQ(a.port, c.port) << c.device;
    }
    // An empty host, port 0, a port above 65535 and a path after the host each throw EInOutError.
    for (const char *bad : {"tcp://", "tcp://host:0", "tcp://host:70000", "tcp://host/queue"})
        EXPECT_THROW(TPortAddress::Resolve(S(bad)), EInOutError) << bad;
}

TEST(PrinterPorts, AFileAndANetworkPrinterGetTheBytesUnchanged)
{
    const QByteArray bytes = AllByteValues();
    QTemporaryDir dir;
    const QString file = dir.filePath(S("slips.prn"));
    Send(file, bytes);
    // The second job to the same file must be appended, so the file holds the bytes twice.
    Send(file, bytes);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), bytes + bytes) << "each job appended";

    TByteListener printer;
    // The listener records each connection as its own job, so two sends come back as two equal
    // entries in order.
    Send(printer.Device(), bytes);
    Send(printer.Device(), bytes);
    EXPECT_EQ(printer.WaitForJobs(2), (QList<QByteArray>{bytes, bytes}));
}

TEST(PrinterPorts, ACupsRawQueueGetsTheBytesUnchanged)
{
    REQUIRE_CUPS();
    TByteListener printer;
    // Declared after the listener, so the queue is deleted before the listener goes away.
    const TRawQueue queue(S("trelvo-raw"), printer.Port());
    const QByteArray bytes = AllByteValues();
    Send(S("trelvo-raw"), bytes);
    // Waits up to 20000 ms, since the job passes through the scheduler before it reaches the
    // listener.
    EXPECT_EQ(printer.WaitForJobs(1, 20000), QList<QByteArray>{bytes});
}

TEST(PrinterPorts, EachWayFailsWithItsMessage)
{
    // Nothing listens on ClosedPort, so opening fails; each message is "opening" or "writing", the
    // device in brackets, a carriage return, then the system's error text.
    const QString refused = S("tcp://127.0.0.1:%1").arg(TByteListener::ClosedPort());
    EXPECT_EQ(PrintSlipTo(refused), S("An error occurred while opening the printer on [") + refused + S("]\rConnection refused"));

    const TByteListener dropping(10);
    // Only the prefix up to the carriage return is compared.
    EXPECT_TRUE(
        PrintSlipTo(dropping.Device()).startsWith(S("An error occurred while writing to the printer on [") + dropping.Device() + S("]\r")));

    QTemporaryDir dir;
    const QString unwritable = dir.filePath(S("no-such-folder/slip.prn"));
    EXPECT_EQ(PrintSlipTo(unwritable),
              S("An error occurred while opening the printer on [") + unwritable + S("]\rNo such file or directory"));
    // /dev/full opens but fails every write with "No space left on device", so this checks the
    // writing message.
    EXPECT_EQ(PrintSlipTo(S("/dev/full")), S("An error occurred while writing to the printer on [/dev/full]\rNo space left on device"));
    EXPECT_TRUE(
        PrintSlipTo(S("/dev/trelvo-no-printer")).startsWith(S("An error occurred while opening the printer on [/dev/trelvo-no-printer]")));
    // Opening a missing device must fail rather than create a file at that path.
    EXPECT_FALSE(QFile::exists(S("/dev/trelvo-no-printer"))) << "a missing device is never made a file";
}

TEST(PrinterPorts, AnUnknownCupsQueueCannotBeOpened)
{
    REQUIRE_CUPS();
#ifdef TRELVO_TEST_HAS_CUPS
    // The queue name is looked up from this process, so its CUPS client must use the test
    // scheduler as well.
    cupsSetServer(CupsServer().toUtf8().constData());
#endif
    EXPECT_TRUE(
        PrintSlipTo(S("trelvo-no-such-queue")).startsWith(S("An error occurred while opening the printer on [trelvo-no-such-queue]\r")));
}
