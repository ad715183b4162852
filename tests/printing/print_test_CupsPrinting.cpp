// Drawn printing on real CUPS destinations: the PDF printers of the test command's own
// scheduler (TRELVO_TEST_CUPS, see scripts/cups-test-server.sh), read back from the PDF
// that cups-pdf writes.
#include "DrawnFixture.h"
#include "SlipFixture.h"
#include "printing/PrintLibrary.h"
#include "printing/WindowsDriverSlip.h"
#include "printing/clsPrintLabels.h"

#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#if __has_include(<cups/cups.h>)
#include <cups/cups.h>
#define TRELVO_TEST_HAS_CUPS 1
#endif

namespace {

// Queue names on the test scheduler; REQUIRE_CUPS_PDF looks only for Roll, so Label is expected to
// exist alongside it.
const QString Roll = QStringLiteral("Trelvo-PDF-Roll80");
const QString Label = QStringLiteral("Trelvo-PDF-Label62");

QString CupsSocket()
{
    // Empty when the variable is unset, and each test here uses that to decide whether to skip or
    // fail.
    return qEnvironmentVariable("TRELVO_TEST_CUPS");
}

// Where cups-pdf keeps the jobs of the test scheduler.
QString PdfFolder()
{
    // The directory that holds the socket, not the socket itself: a socket at <dir>/cups.sock
    // gives <dir>/pdf.
    return QFileInfo(CupsSocket()).absolutePath() + QStringLiteral("/pdf");
}

// Points CUPS_SERVER at the test socket in the child's environment only. Returns true only when
// lpadmin finishes within 10 seconds and exits with 0, so a hang and a refusal both come back as
// false.
bool Lpadmin(const QStringList &arguments)
{
    QProcess lpadmin;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(S("CUPS_SERVER"), CupsSocket());
    lpadmin.setProcessEnvironment(env);
    lpadmin.start(S("lpadmin"), arguments);
    return lpadmin.waitForFinished(10000) && lpadmin.exitCode() == 0;
}

// A number no other run of these tests uses, for titles that name the PDF files.
QString Unique()
{
    // bounded(900000) yields 0 to 899999, so the result always has six digits, 100000 to 999999;
    // two runs drawing the same number is unlikely but not ruled out.
    return QString::number(100000 + QRandomGenerator::global()->bounded(900000));
}

// The scheduler and its PDF printers, or a skip; under CI their absence fails.
#define REQUIRE_CUPS_PDF()                                                                                                                 \
    do {                                                                                                                                   \
        const QString missing = CupsSocket().isEmpty() ? S("TRELVO_TEST_CUPS is not set: the test command starts a CUPS scheduler")        \
                                : SystemPrinters().Find(Roll).isEmpty() ? S("the CUPS scheduler has no PDF printers (cups-pdf)")           \
                                                                        : QString();                                                       \
        if (!missing.isEmpty()) {                                                                                                          \
            if (!qEnvironmentVariableIsEmpty("CI"))                                                                                        \
                FAIL() << missing.toStdString();                                                                                           \
            GTEST_SKIP() << missing.toStdString();                                                                                         \
        }                                                                                                                                  \
    } while (false)

// Points the process, and libcups when its header is there, at the test scheduler, and installs
// the drawn printing for each test.
class TCupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!CupsSocket().isEmpty()) {
            // Only when the variable is set; otherwise the system's own scheduler is left alone
            // and REQUIRE_CUPS_PDF skips the test.
            qputenv("CUPS_SERVER", CupsSocket().toUtf8());
#ifdef TRELVO_TEST_HAS_CUPS
            // Sets the server for libcups calls in this process directly, besides the environment
            // variable that child processes inherit.
            cupsSetServer(CupsSocket().toUtf8().constData());
#endif
        }
        SetDrawnPrinting(&drawing);
    }
    void TearDown() override
    {
        // Clears the pointer to drawing before that fixture member is destroyed.
        SetDrawnPrinting(nullptr);
    }

    TFixedLocale locale;
    // No picture folders, unlike the slip fixture, which passes one.
    TSystemDrawing drawing{QStringList()};
};

}  // namespace

TEST_F(TCupsTest, TheDestinationsAreTheSystemsPrinters)
{
    REQUIRE_CUPS_PDF();
    EXPECT_TRUE(SystemPrinters().Names().contains(Roll));
    EXPECT_TRUE(SystemPrinters().Names().contains(Label));
    // The lookup ignores case and returns the installed spelling.
    EXPECT_EQ(SystemPrinters().Find(S("trelvo-pdf-roll80")), Roll);
}

TEST_F(TCupsTest, ADrawnSlipOnAnEightyMillimetreRollPrinter)
{
    REQUIRE_CUPS_PDF();
    // WaitForPdf is given the same number to pick this job's file out of the shared folder.
    const QString number = Unique();
    TSlipFixture slip;
    slip.link.SetDevice(Roll);
    // Not to a port: the slip goes through the drawn printing installed in SetUp.
    slip.link.SetDirectToPort(false);
    slip.document = [&](TPrintInvoice &doc) { doc.SetInvoiceNumber(number); };
    TPrintInvoice doc(slip.settings);
    slip.Fill(doc);
    ASSERT_TRUE(doc.Print(slip.link));

    const QString file = WaitForPdf(PdfFolder(), number);
    ASSERT_FALSE(file.isEmpty()) << "no PDF from cups-pdf in " << PdfFolder().toStdString();
    const TPdf pdf(file);
    ASSERT_EQ(pdf.Pages.size(), 1) << pdf.Text().toStdString();
    // 226.77 points is 80 mm (80 × 72 / 25.4), the queue's paper width.
    EXPECT_NEAR(pdf.Pages[0].width, 226.77, 0.5) << "the destination's paper";
    // The printer's PPD says it cannot reach 11.34 points either side.
    const double gutter = 11.34;
    for (const char *label : {"Hilton", "Cashier", "TOTAL"})
        EXPECT_NEAR(pdf.Word(S(label))->xMin, gutter, 1.0) << label;
    // 226.77 − 2 × 11.34 = 204.09 points; the amount must end within 4 points of it.
    const double widthEnd = 226.77 - 2 * gutter;
    EXPECT_NEAR(pdf.Word(S("R185,40"))->xMax, widthEnd, 4.0);
    EXPECT_TRUE(pdf.Text().contains(S("Invoice #: ") + number));
    EXPECT_TRUE(pdf.Text().contains(S("2 Garlic bread with herb butter R50,00")));
    // Removed so the folder does not fill up across runs.
    QFile::remove(file);
}

TEST_F(TCupsTest, LabelsOnALabelPrinter)
{
    REQUIRE_CUPS_PDF();
    // Six digits always fit in an int. The number is both the order and the key WaitForPdf
    // searches for.
    const int order = Unique().toInt();
    TLabelSettings settings;
    settings.Device = Label;
    TProductsEx products = {{S("Margherita"), {S("Olives")}, S("Large")}, {S("Hawaiian"), {}, S("Small")}, {S("Coke"), {}, S("2L")}};
    // No database connection: the products are given directly and the real system printers are
    // used.
    TPrintLabels(nullptr, SystemPrinters(), settings).PrintLabels(order, products, QString());
    const QString file = WaitForPdf(PdfFolder(), QString::number(order));
    ASSERT_FALSE(file.isEmpty());
    const TPdf pdf(file);
    // Three products, one label per page on this queue.
    ASSERT_EQ(pdf.Pages.size(), 3) << "a label each\n" << pdf.Text().toStdString();
    // 175.75 points is 62 mm.
    EXPECT_NEAR(pdf.Pages[0].width, 175.75, 0.5);
    EXPECT_EQ(pdf.Pages[0].Text().split(u'\n'),
              (QStringList{S("Order #: %1").arg(order), S("Margherita"), S("Large"), S("Olives"), S("Item 1 of 3")}));
    EXPECT_EQ(pdf.Pages[2].Text().split(u'\n').last(), S("Item 3 of 3"));
    QFile::remove(file);
}

TEST_F(TCupsTest, APrinterRemovedBeforeTheJobIsHandedOverIsAnError)
{
    REQUIRE_CUPS_PDF();
    // A fresh name on every run, so a queue left by an interrupted run cannot clash.
    const QString gone = S("Trelvo-PDF-Gone-") + Unique();
    const QString ppd = QFileInfo(CupsSocket()).absolutePath() + S("/etc/ppd-src/Roll80.ppd");
    // -E enables the queue, -v sends its output to /dev/null so no PDF appears, and -P gives it
    // the Roll80 PPD from the scheduler's directory.
    ASSERT_TRUE(Lpadmin({S("-p"), gone, S("-E"), S("-v"), S("file:///dev/null"), S("-P"), ppd}));
    // Removed once the job is set up from the printer, before it is handed over.
    class TRemoving : public TSystemPrinters {
    public:
        QStringList Names() const override { return SystemPrinters().Names(); }
        std::unique_ptr<TPrinterJob> Open(const QString &name, const QString &title) override
        {
            // The job is opened on the live queue first and the queue deleted after, so the
            // failure comes at hand-over rather than at lookup.
            auto job = SystemPrinters().Open(name, title);
            EXPECT_TRUE(Lpadmin({S("-x"), name}));
            return job;
        }
    } removing;
    TSlipFixture slip;
    slip.link.SetDevice(gone);
    slip.link.SetDirectToPort(false);
    TPrintInvoice doc(slip.settings);
    slip.Fill(doc);
    // Shows the queue works before the removing list is tried, so the error below comes from the
    // removal alone.
    ASSERT_TRUE(doc.Print(slip.link)) << "printed while it is there";
    try {
        TWindowsDriverSlip(doc, removing, {}).Print();
        FAIL() << "no error";
    } catch (const EVxException &e) {
        // The printer name and the reason are joined by a carriage return.
        EXPECT_EQ(e.Message(), S("An error occurred while printing on [") + gone + S("]\rThe printer is no longer installed"));
    }
    // The queue deleted inside Open is gone from the scheduler, so no queue is left behind.
    EXPECT_FALSE(SystemPrinters().Names().contains(gone));
}
