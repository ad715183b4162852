// Report files: their faults, the selection formulas, and invoices printed through them as
// PDF on the dispatch's shop.
#include "DispatchFixture.h"
#include "DrawnFixture.h"
#include "printing/PrintLibrary.h"
#include "printing/ReportTemplate.h"
#include "printing/clsCRReport.h"
#include "printing/modOrvikPrinters.h"
#include "records/clsTransactions.h"

#include <QFile>

namespace {

// TRELVO_SHOP_FILES is a string literal, so the folder is joined to it by literal concatenation.
const QString ShippedReports = QStringLiteral(TRELVO_SHOP_FILES "/reports/printer");

// Parses text as the file bad.rpt and returns the fault message. It returns an empty string when
// the text parses, and the caller's startsWith check then fails.
QString Fault(const QString &text)
{
    try {
        TReportTemplate::Parse(text, S("bad.rpt"));
    } catch (const EVxException &e) {
        return e.Message();
    }
    return {};
}

// The dispatch's shop whose counter and kitchen links print through reports on drawn
// printers.
class TReportTest : public TPrintDispatchTest {
protected:
    // The drawing is installed after the base set-up and removed before the base tear-down, so
    // report links print through it only while a test runs.
    void SetUp() override
    {
        TPrintDispatchTest::SetUp();
        SetDrawnPrinting(&drawing);
    }
    void TearDown() override
    {
        SetDrawnPrinting(nullptr);
        TPrintDispatchTest::TearDown();
    }
    // The link prints through that report file on that drawn printer.
    void ReportOn(const char *printerName, const QString &file, const char *device, int copies = 1)
    {
        // DirectToPort 0 sends the link through the drawing rather than a port. RefreshThisTill
        // reloads the till's links so the next print sees the change.
        TAdoCommand update(&con);
        update.SetCommandText(S("UPDATE TillsLinkPrinters SET ReportFileName = :File, Device = :Device, DirectToPort = 0, Copies = :Copies "
                                "WHERE fkPrintersID = (SELECT PrintersID FROM Printers WHERE Name = :Name)"));
        update.ParamByName(S("File")).SetString(file);
        update.ParamByName(S("Device")).SetString(S(device));
        update.ParamByName(S("Copies")).SetInteger(copies);
        update.ParamByName(S("Name")).SetString(S(printerName));
        update.Execute();
        settings.RefreshThisTill();
    }
    // Prints the invoice on the printers chosen by the flags in selection. It returns the fault
    // message, or an empty string if the print went through.
    QString Error(int selection)
    {
        try {
            modOrvikPrinters::PrintTransaction(Invoice, selection, false, false, false);
        } catch (const EVxException &e) {
            return e.Message();
        }
        return {};
    }

    TPdfShop shop;
    TSystemDrawing drawing{QStringList()};
    // Holds the report files that tests write for themselves.
    QTemporaryDir reports;
};

}  // namespace

TEST(ReportFile, FaultsNameTheFileAndTheLine)
{
    struct TCase {
        const char *text;
        int line;
        const char *fault;
    } cases[] = {
        {"text Hello", 1, "a line before the first section"},
        {"[header]\n\n# a comment\nbogus Hello", 4, "unknown command \"bogus\""},
        {"[head]", 1, "unknown section \"[head]\""},
        {"[header]\ntext {INVOICES.NOPE}", 2, "unknown field {INVOICES.NOPE}"},
        {"[footer]\ntext {LINEITEM.ITEMDESC}", 2, "{LINEITEM.ITEMDESC} is a field of a line: it belongs in the [detail] band"},
        {"[detail]\ntext {INVOICES.TOTAL", 2, "a \"{\" without its \"}\""},
        {"[detail]\ntext {}", 2, "a field without a name"},
        {"[footer]\npair TOTAL {INVOICES.TOTAL}", 2, "\"pair\" needs its two texts apart with \"|\""},
        {"[header]\nfont Arial Narrow huge", 2, "the font size must be a number from 4 to 72"},
        {"[header]\nfont 10", 2, "\"font\" needs a family and a size"},
        {"[header]\nfeed 0", 2, "\"feed\" takes a number of lines from 1 to 100"},
        {"[header]\nrule thick", 2, "\"rule\" takes nothing after it"},
        {"[header]\nif text {INVOICES.NOTE}", 2, "\"if\" needs a field in braces"},
        {"[header]\nif {INVOICES.NOPE} text x", 2, "unknown field {INVOICES.NOPE}"},
        {"[parameters]\nINVOICENUM\nBUS NAME", 3, "\"BUS NAME\" is not a parameter name"},
        {"[parameters]\nINVOICENUM\n[header]\ntext {?BUSNAME}", 4, "unknown parameter {?BUSNAME} (declared: INVOICENUM)"},
        {"[header]\ntext a\n[header]", 3, "the section [header] is given twice"},
        {"# nothing but a comment\n", 1, "the report prints nothing"},
    };
    for (const TCase &c : cases) {
        const QString fault = Fault(S(c.text));
        EXPECT_TRUE(fault.startsWith(S("Report file \"bad.rpt\", line %1: ").arg(c.line))) << c.text << "\n" << fault.toStdString();
        EXPECT_TRUE(fault.contains(S(c.fault))) << c.text << "\n" << fault.toStdString();
    }
    // A file that cannot be read gets a fault naming only the file and the reason, with no line.
    try {
        TReportTemplate::Load(S("/nonexistent/Invoice.rpt"));
        FAIL() << "no error";
    } catch (const EVxException &e) {
        EXPECT_TRUE(e.Message().startsWith(S("Report file \"/nonexistent/Invoice.rpt\" could not be read: "))) << e.Message().toStdString();
    }
}

TEST(ReportFile, TheShippedReportsRead)
{
    // Both shipped reports must declare exactly the invoice report parameters, in the same order,
    // and must have a detail band.
    for (const char *name : {"Invoice.rpt", "Kitchen.rpt"}) {
        const TReportTemplate report = TReportTemplate::Load(ShippedReports + u'/' + S(name));
        QStringList parameters;
        for (const TReportParameter &p : report.Parameters)
            parameters << p.name;
        EXPECT_EQ(parameters, InvoiceReportParameters()) << name;
        EXPECT_FALSE(report.Detail.isEmpty()) << name;
    }
}

TEST(ReportFile, FieldsThatComeToNothingLeaveNoGap)
{
    // A parameter reads as P:name, LINEITEM.SIZE reads as empty, and any other field reads as its
    // name in brackets.
    const auto value = [](const QString &name, bool parameter) {
        return parameter ? S("P:") + name : name == S("LINEITEM.SIZE") ? QString() : S("[") + name + u']';
    };
    TFieldUse use;
    // The empty size takes one neighbouring blank with it, so a single blank is left between
    // quantity and description.
    EXPECT_EQ(ExpandFields(S("{LINEITEM.QUANTITY} {LINEITEM.SIZE} {LINEITEM.ITEMDESC} x"), value, &use),
              S("[LINEITEM.QUANTITY] [LINEITEM.ITEMDESC] x"));
    EXPECT_FALSE(use.LeftOut());
    TFieldUse empty;
    ExpandFields(S("Size: {LINEITEM.SIZE}"), value, &empty);
    // LeftOut is set only when every field on the line came to nothing.
    EXPECT_TRUE(empty.LeftOut()) << "a line whose fields are all empty is left out";
    TFieldUse none;
    EXPECT_EQ(ExpandFields(S("TOTAL {?BUSNAME}"), value, &none), S("TOTAL P:BUSNAME"));
    TFieldUse literal;
    ExpandFields(S("Thank you"), value, &literal);
    EXPECT_FALSE(literal.LeftOut()) << "a line without fields always prints";
}

TEST(ReportFile, SelectionFormulasBecomeBoundStatements)
{
    // Unknown names give nullopt, which is how {?NOPE} below is found missing. EVIL holds SQL
    // text, to show that it ends up as a bound value.
    const auto parameters = [](const QString &name) -> std::optional<QVariant> {
        if (name == S("INVOICENUM"))
            return QVariant(5);
        if (name == S("PRINTERID"))
            return QVariant(2);
        if (name == S("EVIL"))
            return QVariant(S("5 OR 1=1; DROP TABLE Invoices"));
        return std::nullopt;
    };
    const TLineSelection invoice = SelectLines(S("{INVOICES.INVOICENUM}={?INVOICENUM}"), parameters);
    // Each parameter becomes a placeholder :S0, :S1 … in order of appearance, with its value at
    // the same index of values. The invoice number is also returned on its own.
    EXPECT_EQ(invoice.sql, S("SELECT LineItem.LineitemID FROM LineItem WHERE LineItem.InvoiceNum = :S0 ORDER BY LineItem.LineNum"));
    EXPECT_EQ(invoice.values, QList<QVariant>{QVariant(5)});
    EXPECT_EQ(invoice.invoiceNum, 5);

    const TLineSelection kitchen =
        SelectLines(S("{INVOICES.INVOICENUM}={?INVOICENUM} and { PricesLinkPrinters.fkPrintersID } = {?PRINTERID}"), parameters);
    EXPECT_TRUE(kitchen.sql.contains(S("PricesLinkPrinters.fkPrintersID = :S1"))) << kitchen.sql.toStdString();
    EXPECT_EQ(kitchen.values, (QList<QVariant>{QVariant(5), QVariant(2)}));

    const TLineSelection literal =
        SelectLines(S("{INVOICES.INVOICENUM} = 7 AND {PricesLinkPrinters.fkPrintersID} = '1 OR 1=1'"), parameters);
    EXPECT_EQ(literal.invoiceNum, 7);
    EXPECT_FALSE(literal.sql.contains(S("1=1"))) << "values are bound, never written into the statement";
    const TLineSelection evil =
        SelectLines(S("{INVOICES.INVOICENUM}={?INVOICENUM} AND {PricesLinkPrinters.fkPrintersID}={?EVIL}"), parameters);
    EXPECT_FALSE(evil.sql.contains(S("DROP")));
    EXPECT_EQ(evil.values.last(), QVariant(S("5 OR 1=1; DROP TABLE Invoices")));
    // The invoice number must convert to an integer, so text fails here even though it binds as a
    // printer id.
    EXPECT_THROW(SelectLines(S("{INVOICES.INVOICENUM}={?EVIL}"), parameters), EVxException) << "an invoice number is a number";

    // The parser must catch each of these: a field with no comparison, an OR, a field that cannot
    // select lines, a parameter the report lacks, and a formula that names no invoice number.
    // Every message quotes the formula first.
    struct TCase {
        const char *formula;
        const char *fault;
    } faults[] = {
        {"{INVOICES.INVOICENUM}", "cannot be read at"},
        {"{INVOICES.INVOICENUM}={?INVOICENUM} OR 1=1", "cannot be read at"},
        {"{CUSTOMER.NAME}='Nkosi'", "names {CUSTOMER.NAME}, which cannot select lines"},
        {"{INVOICES.INVOICENUM}={?NOPE}", "names the parameter {?NOPE}, which the report does not have"},
        {"{PricesLinkPrinters.fkPrintersID}={?PRINTERID}", "does not choose an invoice"},
    };
    for (const TCase &c : faults) {
        try {
            SelectLines(S(c.formula), parameters);
            ADD_FAILURE() << "no error: " << c.formula;
        } catch (const EVxException &e) {
            EXPECT_TRUE(e.Message().startsWith(S("The selection formula \"") + S(c.formula) + S("\" "))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(S(c.fault))) << e.Message().toStdString();
        }
    }
}

TEST(ReportFile, AStoredNameIsFoundByItsFileName)
{
    // The first folder stays empty, so a match can only come from searching the second.
    QTemporaryDir first, second;
    QDir().mkpath(second.filePath(S("x")));
    QFile::copy(ShippedReports + S("/Kitchen.rpt"), second.filePath(S("Kitchen.rpt")));
    const QStringList folders = {first.path(), second.path()};
    EXPECT_EQ(FindReportFile(second.filePath(S("Kitchen.rpt")), folders), second.filePath(S("Kitchen.rpt")));
    // A stored path is reduced to its file name, split at backslashes as well, and matched without
    // regard to case, so kitchen.rpt finds Kitchen.rpt.
    EXPECT_EQ(FindReportFile(S("CRRpts\\Printer\\kitchen.rpt"), folders), second.filePath(S("Kitchen.rpt")))
        << "as a Windows till stored it";
    EXPECT_EQ(FindReportFile(S("/elsewhere/Kitchen.rpt"), folders), second.filePath(S("Kitchen.rpt")));
    EXPECT_TRUE(FindReportFile(S("Missing.rpt"), folders).isEmpty());
    EXPECT_TRUE(FindReportFile(QString(QChar(0)), folders).isEmpty());
}

TRELVO_ENGINE_TEST_SUITE(TReportTest);

TEST_P(TReportTest, TheInvoiceReportOnTheInvoicePrinter)
{
    // The counter printer's link is pointed at the shipped invoice report on the Counter device.
    // The invoice then prints as one PDF page and makes no port job.
    ReportOn("Counter Slip", ShippedReports + S("/Invoice.rpt"), "Counter");
    modOrvikPrinters::PrintTransaction(Invoice, psInvoicePrinters, false, false, false);
    EXPECT_TRUE(ports.Jobs.isEmpty()) << "a report link prints no slip";
    ASSERT_EQ(shop.printers.Files().size(), 1);
    shop.Keep(S("report-invoice"), 203);
    const TPdf pdf = shop.Last();
    ASSERT_EQ(pdf.Pages.size(), 1) << pdf.Text().toStdString();
    const QString text = pdf.Text();
    for (const char *expected : {"Tessaron", "Invoice #: 5", "Delivery Order # 105", "Nkosi, Themba", "Flat 4", "112 Camp Ground Road",
                                 "Map Ref: B2", "1 Large Margherita R92,50", "1 + Extra cheese R12,90", "1 Garlic dip R5,00",
                                 "1 2L Coca-Cola R15,00", "Ring twice", "Delivery Charge R15,00", "TOTAL R232,90", "Tendered R300,00"})
        EXPECT_TRUE(text.contains(S(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(S("SUBTOTAL"))) << "no discount, no subtotal";
    // This is the 80 mm roll less its 4 mm right gutter, in points. The total's right edge must
    // land within 4 points of it.
    const double widthEnd = 80 * PointsPerMm - 4 * PointsPerMm;
    EXPECT_NEAR(pdf.Word(S("R232,90"))->xMax, widthEnd, 4) << "amounts end at the printable edge";
}

TEST_P(TReportTest, TheKitchenReportHasTheLinesOfItsPrinterAndEveryCopy)
{
    // Two copies of the kitchen report arrive as two identical pages of one PDF. Each page holds
    // only the lines linked to the Kitchen printer.
    ReportOn("Kitchen", ShippedReports + S("/Kitchen.rpt"), "Counter", 2);
    modOrvikPrinters::PrintTransaction(Invoice, psProductionPrinters, false, false, false);
    ASSERT_EQ(shop.printers.Files().size(), 1) << "the copies in one job";
    shop.Keep(S("report-kitchen"), 203);
    const TPdf pdf = shop.Last();
    ASSERT_EQ(pdf.Pages.size(), 2) << pdf.Text().toStdString();
    const QString first = pdf.Pages[0].Text();
    EXPECT_EQ(first.count(S("Large Margherita")), 2) << first.toStdString();
    EXPECT_TRUE(first.contains(S("1 + Extra cheese")));
    EXPECT_FALSE(first.contains(S("Coca-Cola"))) << "an item of no printer";
    EXPECT_FALSE(first.contains(S("Garlic dip"))) << "an item of another printer";
    EXPECT_EQ(pdf.Pages[1].Text(), first);
}

TEST_P(TReportTest, AFaultyReportPrintsNothingAndSaysWhere)
{
    // Four faults go through the counter link: a bad report line, a missing file, too few
    // parameters, and a device no printer has.
    const QString bad = reports.filePath(S("Bad.rpt"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[header]\ntext Hello\n[detail]\npair {LINEITEM.ITEMDESC} {LINEITEM.LINETOTAL}\n");
    file.close();
    ReportOn("Counter Slip", bad, "Counter");
    EXPECT_EQ(Error(psInvoicePrinters), S("Report file \"") + bad + S("\", line 4: \"pair\" needs its two texts apart with \"|\""));

    ReportOn("Counter Slip", reports.filePath(S("Gone.rpt")), "Counter");
    // Through a link, a missing file is reported as not found rather than with Load's
    // could-not-be-read message.
    EXPECT_TRUE(Error(psInvoicePrinters).startsWith(S("Report file \"") + reports.filePath(S("Gone.rpt")) + S("\" was not found")));

    QFile few(reports.filePath(S("Few.rpt")));
    ASSERT_TRUE(few.open(QIODevice::WriteOnly));
    few.write("[parameters]\nINVOICENUM\n[detail]\ntext {LINEITEM.ITEMDESC}\n");
    few.close();
    ReportOn("Counter Slip", few.fileName(), "Counter");
    EXPECT_TRUE(Error(psInvoicePrinters).contains(S("\", line 1: an invoice report takes seven parameters")));

    ReportOn("Counter Slip", ShippedReports + S("/Invoice.rpt"), "Nowhere");
    EXPECT_EQ(Error(psInvoicePrinters), S("Could not find the printer [Nowhere]"));
    // An unknown device fails before any PDF is written.
    EXPECT_TRUE(shop.printers.Files().isEmpty());
}
