/*
 * Tests how PrintTransaction sends an invoice to the till's linked printers. Links set direct to a
 * port write bytes that the fixture's ports capture, and PaperOf turns them into text lines. Other
 * links, report links and kitchen labels go to the drawing installed with SetDrawnPrinting; here
 * that is a TRecordingDrawing, which only records what it was given. Failures come back either as
 * an ETitledError naming the invoice and printer, or as shown messages where printing must go on.
 * Till settings switch on grouping, new items only and the timing log.
 */
#include "DispatchFixture.h"
#include "records/modTimingLog.h"
#include "printing/DrawnPrinting.h"
#include "printing/PrintErrors.h"
#include "printing/modOrvikPrinters.h"
#include "records/clsTransactions.h"
#include "support/StrictPrompts.h"

#include <QFile>
#include <QTemporaryDir>

using namespace modOrvikPrinters;

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// Drawing that keeps what it was asked to draw.
class TRecordingDrawing : public TDrawnPrinting {
public:
    // Installing in the constructor and removing in the destructor limit the drawing to this
    // object's scope.
    TRecordingDrawing() { SetDrawnPrinting(this); }
    ~TRecordingDrawing() override { SetDrawnPrinting(nullptr); }

    bool PrintWithWindowsDriver(TPrintInvoice &slip) override
    {
        // Returning true reports the slip as printed.
        Slips.append(Fields(slip));
        return true;
    }
    bool PrintReports(int invoiceNum, const TOrvikPrintersItemList &links) override
    {
        for (const TOrvikPrintersItem *link : links)
            Reports << QString::number(invoiceNum) + u' ' + link->ReportFileName();
        return true;
    }
    void PrintKitchenLabels(int invoiceNum, int orderNum, const QString &waiter) override
    {
        // A non-empty LabelError makes the label print throw, so a test can see how that failure
        // is handled.
        if (!LabelError.isEmpty())
            throw EVxException(LabelError, QStringLiteral("TPrintLabels"));
        Labels << QStringLiteral("%1 %2 %3").arg(invoiceNum).arg(orderNum).arg(waiter);
    }

    // Returns twenty texts in this order; index 10 is the check code, which the document test
    // reads again at its end.
    static QStringList Fields(const TPrintInvoice &d)
    {
        return {d.OrderNumber(),  d.InvoiceNumber(),      d.CashierName(),    d.DateText(),      d.TimeText(),
                d.DueTimeText(),  d.CustomerName(),       d.CustomerStreet(), d.MapReference(),  d.DeliveryMessage(),
                d.OffCode(),      d.DeliveryChargeText(), d.SubtotalText(),   d.TotalText(),     d.VatText(),
                d.TenderedText(), d.ChangeText(),         d.InvoiceNote(),    d.TransTypeName(), d.WaiterName()};
    }

    QList<QStringList> Slips;
    QStringList Reports, Labels;
    QString LabelError;
};

}  // namespace

TRELVO_ENGINE_TEST_SUITE(TPrintDispatchTest);

TEST_P(TPrintDispatchTest, TheInvoicePrinterGetsTheWholeInvoiceAsARepeat)
{
    // The third argument asks for a repeat, which puts the duplicate-copy line on the slip.
    PrintTransaction(Invoice, psInvoicePrinters, true, false, false);
    ASSERT_EQ(Devices(ports), QStringList{S("/slips/counter")});
    const QStringList paper = PaperOf(ports.Jobs[0].bytes);
    for (const char *expected : {"Order 105", "** Duplicate Copy **", "Cashier : Grace Mahlangu", "Nkosi, Themba", "Ring twice",
                                 "1 Large Margherita R92,50", "1 Garlic dip R5,00", "1 2L Coca-Cola R15,00", "TOTAL: R232,90"})
        EXPECT_TRUE(paper.join(u'\n').simplified().contains(S(expected))) << expected << "\n" << paper.join(u'\n').toStdString();
    EXPECT_TRUE(ports.Jobs[0].closed);
}

TEST_P(TPrintDispatchTest, TheKitchenGetsItsItemsAndWhatFollowsThem)
{
    PrintTransaction(Invoice, psProductionPrinters, false, false, false);
    ASSERT_EQ(Devices(ports), QStringList{S("/slips/kitchen")});
    const QString paper = PaperOf(ports.Jobs[0].bytes).join(u'\n');
    EXPECT_EQ(paper.count(S("Margherita")), 2);
    EXPECT_TRUE(paper.contains(S("Extra cheese"))) << "a child line goes where its main line goes";
    EXPECT_TRUE(paper.contains(S("Garlic dip"))) << "a line of status C too";
    EXPECT_FALSE(paper.contains(S("Coca-Cola"))) << "an item set to no kitchen printer";
}

TEST_P(TPrintDispatchTest, AskedPrintersPrintOnlyOnYes)
{
    TStrictPrompts prompts;
    // Each asked printer gets its own confirmation, in the order invoice, production, labels, and
    // only the one answered yes prints. The last argument turns the asking on.
    prompts.ExpectExactMessage(mtConfirmation, S("Print to invoice printer? [Counter Slip]"), mrNo);
    prompts.ExpectExactMessage(mtConfirmation, S("Print to production printer? [Kitchen]"), mrYes);
    prompts.ExpectExactMessage(mtConfirmation, S("Print labels? [LPT1]"), mrNo);
    PrintTransaction(Invoice, psInvoicePrinters | psProductionPrinters, false, false, true);
    EXPECT_EQ(Devices(ports), QStringList{S("/slips/kitchen")});
}

TEST_P(TPrintDispatchTest, GroupedInvoiceThenTheKitchenLineByLine)
{
    SetTillSetting("GRP ITEMS ON INV", "1");
    PrintTransaction(Invoice, psInvoicePrinters | psProductionPrinters, false, false, false);
    ASSERT_EQ(Devices(ports), (QStringList{S("/slips/counter"), S("/slips/kitchen")})) << "each printer once";
    const QString invoice = PaperOf(ports.Jobs[0].bytes).join(u'\n');
    // Grouping merges the two R92,50 Margheritas into one R185,00 line on the invoice, while the
    // kitchen still gets them one by one.
    EXPECT_TRUE(invoice.contains(S("2 Large Margherita               R185,00"))) << invoice.toStdString();
    EXPECT_EQ(PaperOf(ports.Jobs[1].bytes).join(u'\n').count(S("Margherita")), 2);
}

TEST_P(TPrintDispatchTest, TheDocumentFromTheInvoiceCustomerAndStaff)
{
    // A 45-minute delivery time puts the due time at 18:30 + 0:45 = 19:15. The link is taken off
    // the port, so the slip goes to the drawing and no port job is made.
    settings.GlobalSettings.DeliveryTime->SetAsString(S("00:45"));
    SetTillSetting("WAITER DETAILS", "1");
    UpdateLink("Counter Slip", "DirectToPort = 0");
    TRecordingDrawing drawing;
    PrintTransaction(Invoice, psInvoicePrinters, false, false, false);
    ASSERT_EQ(drawing.Slips.size(), 1);
    // The change is tendered less total: R300,00 − R232,90 = R67,10.
    EXPECT_EQ(drawing.Slips[0], (QStringList{S("105"),
                                             S("5"),
                                             S("Grace Mahlangu"),
                                             S("5 Mar 2024"),
                                             S("18:30"),
                                             S("19:15"),
                                             S("Nkosi, Themba"),
                                             S("112 Camp Ground Road"),
                                             S("B2"),
                                             S("Driver Sipho is on his 1 delivery"),
                                             S("105/Grace Mahlangu/B2/232,90"),
                                             S("R15,00"),
                                             S("R232,90"),
                                             S("R232,90"),
                                             S("R26,76"),
                                             S("R300,00"),
                                             S("R67,10"),
                                             S("Ring twice"),
                                             S("Delivery"),
                                             S("Sipho Dube")}));
    EXPECT_TRUE(ports.Jobs.isEmpty());

    // A customer who ordered before: the days since then lead the check code.
    TAdoCommand lastOrder(&con);
    lastOrder.SetCommandText(QStringLiteral("UPDATE Customer SET DateLast = :DateLast"));
    // A last order 3.2 days back puts a whole 3 in front of the check code, which is otherwise
    // unchanged.
    lastOrder.ParamByName(QStringLiteral("DateLast")).SetDateTime(Now - 3.2);
    lastOrder.Execute();
    PrintTransaction(Invoice, psInvoicePrinters, false, false, false);
    ASSERT_EQ(drawing.Slips.size(), 2);
    EXPECT_EQ(drawing.Slips[1][10], S("3/105/Grace Mahlangu/B2/232,90"));
}

TEST_P(TPrintDispatchTest, AFailureNamesTheInvoiceAndThePrinter)
{
    // Only the counter device refuses; returning an empty string lets every other device open.
    ports.RefuseOpen = [](const QString &device) { return device == QLatin1String("/slips/counter") ? S("No such device") : QString(); };
    try {
        PrintTransaction(Invoice, psInvoicePrinters, true, false, false);
        FAIL() << "no error";
    } catch (const ETitledError &e) {
        EXPECT_EQ(e.Title(), S("Failed to print invoice #: 5"));
        EXPECT_EQ(e.Message(), S("An error occurred while opening the printer on [/slips/counter]\rNo such device"));
        EXPECT_EQ(e.RaisedIn(), S("TfrmTransaction.PrintInvoice"));
    }

    // The assignment's print reports it and goes on.
    TStrictPrompts prompts;
    // PrintAssignedInvoice shows the same fault as one error message, with title, reason and where
    // it was raised joined by carriage returns, and does not throw.
    prompts.ExpectExactMessage(mtError, S("Failed to print invoice #: 5\rReason: An error occurred while opening the printer on "
                                          "[/slips/counter]\rNo such device\r\rRaised In: TfrmTransaction.PrintInvoice"));
    EXPECT_NO_THROW(PrintAssignedInvoice(Invoice));
}

TEST_P(TPrintDispatchTest, AWriteThatFailsDropsThePort)
{
    // The port fails once 100 bytes are written, so the job breaks off part way through the slip.
    ports.FailAfterBytes = 100;
    try {
        PrintTransaction(Invoice, psInvoicePrinters, false, false, false);
        FAIL() << "no error";
    } catch (const ETitledError &e) {
        EXPECT_EQ(e.Message(), S("An error occurred while writing to the printer on [/slips/counter]\rBroken pipe"));
    }
    ASSERT_EQ(ports.Jobs.size(), 1);
    EXPECT_FALSE(ports.Jobs[0].closed) << "dropped, not handed on as if complete";
}

TEST_P(TPrintDispatchTest, NothingToPrintIsNoError)
{
    // Invoice 0, and an invoice number that does not exist, print nothing and raise nothing.
    for (int missing : {0, 77}) {
        EXPECT_NO_THROW(PrintTransaction(missing, psInvoicePrinters | psProductionPrinters, false, false, false)) << missing;
    }
    // With no links left, this till has no printer to print on.
    con.Exec(S("DELETE FROM TillsLinkPrinters"));
    settings.RefreshThisTill();
    EXPECT_NO_THROW(PrintTransaction(Invoice, psInvoicePrinters, false, false, false));
    EXPECT_TRUE(ports.Jobs.isEmpty());
}

TEST_P(TPrintDispatchTest, ReportLinksAndLabelsGoToTheDrawing)
{
    // A report link needs a drawing. Without one, the print fails naming the report and its
    // printer; with one, the report and the kitchen labels are handed to it.
    UpdateLink("Counter Slip", "ReportFileName = '/reports/printer/invoice.rpt'");
    try {
        PrintTransaction(Invoice, psInvoicePrinters, false, false, false);
        FAIL() << "no error without drawing";
    } catch (const EVxException &e) {
        EXPECT_EQ(e.Message(), S("The report \"/reports/printer/invoice.rpt\" of the printer [Counter Slip] was not printed: this program "
                                 "cannot print reports yet"));
    }
    TRecordingDrawing drawing;
    PrintTransaction(Invoice, psInvoicePrinters, false, false, false);
    EXPECT_EQ(drawing.Reports, QStringList{S("5 /reports/printer/invoice.rpt")});
    EXPECT_EQ(drawing.Labels, QStringList{S("5 105 Sipho Dube")});
    EXPECT_TRUE(ports.Jobs.isEmpty()) << "a report link prints no slip";

    // A label failure is shown as a message, and printing goes on without throwing.
    drawing.LabelError = S("Label printer jammed");
    TStrictPrompts prompts;
    prompts.ExpectExactMessage(mtError,
                               S("Failed to print kitchen labels\r\rReason: Label printer jammed\r\rRaised In: modOrvikPrinters.Print"));
    EXPECT_NO_THROW(PrintTransaction(Invoice, psInvoicePrinters, false, false, false));
}

TEST_P(TPrintDispatchTest, NewItemsOnlyPrintsTheNewAndTheChanged)
{
    SetTillSetting("NEW ITEMS ONLY", "1");
    TTransaction t;
    t.SetAdoConnection(&con);
    t.Mode = 2;
    ASSERT_TRUE(t.LoadByInvoiceNum(Invoice));
    t.Lines.Items(3)->SetNewItem(true);
    t.Lines.Items(2)->SetModified(true);
    TOrvikPrintersItem counter;
    counter.SetDevice(Link("Counter Slip").Device());
    counter.SetDirectToPort(true);
    counter.SetCopies(1);
    counter.Printer().SetType(ptNarrow);
    PrintInvoice(t, {&counter}, false);
    // value(0) yields an empty job when nothing was printed, so the checks fail instead of reading
    // past the end of the list.
    const QString paper = PaperOf(ports.Jobs.value(0).bytes).join(u'\n');
    EXPECT_TRUE(paper.contains(S("** MODIFIED ORDER **")));
    EXPECT_TRUE(paper.contains(S("Coca-Cola")));
    EXPECT_TRUE(paper.contains(S("Garlic dip")));
    EXPECT_FALSE(paper.contains(S("Margherita")));
    EXPECT_TRUE(paper.contains(S("* Not all items have been printed *")));
    // Only the new line's R15,00 and the R15,00 delivery charge count, giving R30,00.
    EXPECT_TRUE(paper.simplified().contains(S("TOTAL: R30,00"))) << "the new line and the delivery charge";
}

TEST_P(TPrintDispatchTest, TheTimingLogHasBothSteps)
{
    QTemporaryDir data;
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    // The timing log is written under XDG_DATA_HOME, so pointing that at a temporary folder keeps
    // this test's log apart. The old value is put back after reading.
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    SetTillSetting("LOG TIMES", "1");
    PrintTransaction(Invoice, psInvoicePrinters, false, false, false);
    QFile log(TimingLogFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << TimingLogFile().toStdString();
    const QStringList lines = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    qputenv("XDG_DATA_HOME", previous);
    // Two lines are expected, one per timed step, each ending in its elapsed time.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains(QRegularExpression(S(" Populate Transaction for Printing: \\d\\d:\\d\\d\\d$"))))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(QRegularExpression(S(" Populate PrintInvoice and Print: \\d\\d:\\d\\d\\d$")))) << lines[1].toStdString();
}

TEST_P(TPrintDispatchTest, ATestSlipTakesTheLinksOwnWay)
{
    TOrvikPrintersItem kitchen;
    kitchen.Printer().SetName(S("Kitchen"));
    kitchen.Printer().SetCategory(pcProductionPrinter);
    kitchen.Printer().SetType(ptNarrow);
    kitchen.SetCopies(3);
    kitchen.SetDevice(S("LPT1"));
    // DirectToPort is off, yet the test slip still goes to the LPT1 port. The link object keeps
    // its own setting and stays unmodified after ResetFlags.
    kitchen.SetDirectToPort(false);
    kitchen.ResetFlags();
    EXPECT_TRUE(PrintTestSlip(kitchen));
    ASSERT_EQ(Devices(ports), QStringList{S("LPT1")});
    const QString paper = PaperOf(ports.Jobs[0].bytes).join(u'\n');
    EXPECT_TRUE(paper.contains(S("Test slip"))) << paper.toStdString();
    EXPECT_FALSE(kitchen.DirectToPort()) << "the edited link is left as it is";
    EXPECT_FALSE(kitchen.Modified());

    kitchen.Printer().SetType(ptNone);
    kitchen.SetDirectToPort(true);
    EXPECT_FALSE(PrintTestSlip(kitchen)) << "a printer of type None prints nothing";
    // A queue device with DirectToPort off would need a drawn slip, and the test slip refuses it
    // with a message naming the printer.
    kitchen.SetDevice(S("Kitchen_Queue"));
    kitchen.SetDirectToPort(false);
    try {
        PrintTestSlip(kitchen);
        FAIL() << "drawn slips are not there yet";
    } catch (const EVxException &e) {
        EXPECT_TRUE(e.Message().startsWith(S("The printer [Kitchen] is not set to print direct to its port"))) << e.Message().toStdString();
    }
}
