/*
 * Tests for printing an invoice slip. A TSlipFixture supplies settings, lines and a printer link,
 * and Fill loads them into a TPrintInvoice. Print then sends the slip either to the ports, where
 * TCapturingPorts records each job, or to the drawn-printing handler that TCountingDrawing
 * registers for as long as it lives. The tests check the result from Print, how many jobs or drawn
 * slips it produced, and the printed text, which EscPos::Paper or EscPos::Dump reads back from the
 * captured bytes.
 */
#include "SlipFixture.h"
#include "base/clsEVxException.h"
#include "printing/DrawnPrinting.h"
#include "printing/EscPos.h"
#include "printing/SlipText.h"

#include <gtest/gtest.h>

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// Builds the expected printer codes from a brace list of byte values; each unsigned value is cast
// to char, so values above 127 keep their bit pattern.
QByteArray B(std::initializer_list<unsigned char> bytes)
{
    QByteArray out;
    for (unsigned char b : bytes)
        out.append(static_cast<char>(b));
    return out;
}

// The paper of every captured job, one text a line.
QStringList Paper(const TCapturingPorts &ports, int columns = 42)
{
    QStringList lines;
    // All captured jobs are fed to EscPos::Paper as one byte stream at the given width, and only
    // the text of each paper line is kept, so tests compare what the slip shows rather than its
    // control codes.
    for (const EscPos::TPaperLine &line : EscPos::Paper(ports.AllBytes(), columns))
        lines << line.Text();
    return lines;
}

// Registers itself as the drawn-printing handler while it lives and clears that again on
// destruction, so a test without one has no handler for a link that does not print direct to its
// port.
class TCountingDrawing : public TDrawnPrinting {
public:
    TCountingDrawing() { SetDrawnPrinting(this); }
    ~TCountingDrawing() override { SetDrawnPrinting(nullptr); }
    // The count starts at zero, so the increment makes it positive and the call always reports
    // success; each copy drawn through the driver adds one.
    bool PrintWithWindowsDriver(TPrintInvoice &) override { return ++slips > 0; }
    bool PrintReports(int, const TOrvikPrintersItemList &) override { return true; }
    void PrintKitchenLabels(int, int, const QString &) override {}
    int slips = 0;
};

}  // namespace

TEST(PrinterCodes, EachModelItsOwnSetNothingInherited)
{
    // One document is reused for every row, so each SetModel must replace all of the previous
    // model's codes; the last row checks that Posiflex, coming right after the impact model, gets
    // an empty HighlightOn.
    TPrintInvoice doc;
    const struct {
        int model;
        QByteArray cut, highlightOn, reset, itemOn;
    } cases[] = {
        {pmEpson, B({0x1D, 0x56, 0x01}), B({0x1D, 0x42, 0x01}), B({0x1B, 0x40}), B({0x1B, 0x21, 0x18})},
        {pmPosiflex, B({0x1D, 0x56, 0x00}), {}, B({0x1B, 0x40, 0x1B, 0x19, 0x00, 0x1B, 0x21, 0x01}), B({0x1B, 0x21, 0x18})},
        // The TSP700 takes the Epson codes of its emulation, also after another model.
        {pmStarposTSP700, B({0x1D, 0x56, 0x01}), B({0x1D, 0x42, 0x01}), B({0x1B, 0x40}), B({0x1B, 0x21, 0x18})},
        {pmEpsonImpact, B({0x1D, 0x56, 0x01}), B({0x1B, 0x72, 0x31}), B({0x1B, 0x40}), B({0x1B, 0x21, 0x0C})},
        // Posiflex right after the impact model: no red highlight left over.
        {pmPosiflex, B({0x1D, 0x56, 0x00}), {}, B({0x1B, 0x40, 0x1B, 0x19, 0x00, 0x1B, 0x21, 0x01}), B({0x1B, 0x21, 0x18})},
    };
    for (const auto &c : cases) {
        doc.SetModel(c.model);
        EXPECT_EQ(doc.Codes().Cut, c.cut) << c.model;
        EXPECT_EQ(doc.Codes().HighlightOn, c.highlightOn) << c.model;
        EXPECT_EQ(doc.Codes().Reset, c.reset) << c.model;
        EXPECT_EQ(doc.Codes().ItemOn, c.itemOn) << c.model;
        // LineFeed is the same single byte for every model in the table.
        EXPECT_EQ(doc.Codes().LineFeed, B({0x0A})) << c.model;
    }
}

TEST(PrintInvoice, WhichLinesPrintWhere)
{
    const struct {
        const char *name;
        bool production, linePrices, onThisPrinter, noInvPrint, newItemsOnly, isNew, modified, reprint;
        const char *status;
        bool printable;
    } cases[] = {
        {"invoice printer, any line", false, false, false, false, false, false, false, false, "", true},
        {"invoice printer, a line not for invoices", false, false, true, true, false, false, false, false, "", false},
        {"kitchen, its line", true, false, true, false, false, false, false, false, "", true},
        {"kitchen, another printer's line", true, false, false, false, false, false, false, false, "", false},
        {"kitchen, a deleted line", true, false, true, false, false, false, false, false, "D", false},
        {"kitchen with prices, a deleted line", true, true, true, false, false, false, false, false, "D", true},
        {"new-only, an old line", true, false, true, false, true, false, false, false, "", false},
        {"new-only, a new line", true, false, true, false, true, true, false, false, "", true},
        {"new-only, a changed line", true, false, true, false, true, false, true, false, "", true},
        {"new-only, an old line on a repeat", true, false, true, false, true, false, false, true, "", true},
    };
    for (const auto &c : cases) {
        // A fresh fixture for each case keeps the Production setting and the line flags of one row
        // from leaking into the next.
        TSlipFixture f;
        if (c.production)
            f.Production();
        f.link.SetPrintLinePrices(c.linePrices);
        f.settings.NewItemsOnly = c.newItemsOnly;
        TPrintLine line = f.lines[0];
        line.NoInvPrint = c.noInvPrint;
        // A zero LineTotal keeps NoInvPrint as the row sets it, because AddLine clears NoInvPrint
        // on a priced line (see AddLineKeepsWhatIsToPrint).
        line.LineTotal = Currency();
        line.IsNew = c.isNew;
        line.Modified = c.modified;
        line.Status = S(c.status);
        // With no printers, the line is not meant for this printer.
        if (!c.onThisPrinter)
            line.Printers.clear();
        TPrintInvoice doc(f.settings);
        doc.SetReprint(c.reprint);
        doc.AddLine(true, line);
        TCapturingPorts ports;
        // Three views must agree: Print's result, IsLinePrintable on the stored line, and the
        // number of captured jobs, which is one or none.
        EXPECT_EQ(doc.Print(f.link), c.printable) << c.name;
        EXPECT_EQ(doc.IsLinePrintable(*doc.Lines.Items(0)), c.printable) << c.name;
        EXPECT_EQ(ports.Jobs.size(), c.printable ? 1 : 0) << c.name;
    }
}

TEST(PrintInvoice, AddLineKeepsWhatIsToPrint)
{
    TSlipFixture f;
    TPrintInvoice doc;
    TPrintLine blank;
    doc.AddLine(true, f.lines[0]);
    doc.AddLine(false, blank);  // no description, quantity or amount: left out
    TPrintLine priced = f.lines[1];
    priced.NoInvPrint = true;  // a priced line is always on the invoice
    doc.AddLine(false, priced);
    TPrintLine free = f.lines[2];
    free.NoInvPrint = true;
    free.Description.clear();
    doc.AddLine(false, free);
    // Of the four lines added, only the blank one is dropped.
    ASSERT_EQ(doc.Lines.Count(), 3);
    EXPECT_FALSE(doc.Lines.Items(1)->NoInvPrint);
    EXPECT_TRUE(doc.Lines.Items(2)->NoInvPrint);
    // The free line had its description cleared, so two of the three lines are counted.
    EXPECT_EQ(doc.DescribedLineCount(), 2);
    EXPECT_EQ(doc.Lines.Items(0)->Printers, f.lines[0].Printers);
    // Adding with true first empties the list, so only this line remains.
    doc.AddLine(true, f.lines[3]);
    EXPECT_EQ(doc.Lines.Count(), 1) << "the first line empties the list";
}

TEST(PrintInvoice, TheRendererFollowsTheLink)
{
    const struct {
        const char *name;
        int type;
        bool direct;
        int copies;
        int jobs, drawn;
        bool result;
    } cases[] = {
        {"narrow", ptNarrow, true, 2, 2, 0, true},
        {"impact", ptImpactNarrow, true, 1, 1, 0, true},
        {"wide", ptWide, true, 1, 1, 0, true},
        {"none, direct: nothing", ptNone, true, 2, 0, 0, false},
        {"none, through the driver", ptNone, false, 2, 0, 2, true},
        {"narrow, through the driver", ptNarrow, false, 1, 0, 1, true},
    };
    // A direct link gives one job for each copy (narrow with 2 copies gives 2), ptNone direct
    // prints nothing and returns false, and a link that is not direct goes to the drawn handler
    // once for each copy, whatever the type.
    for (const auto &c : cases) {
        TSlipFixture f;
        f.link.Printer().SetType(c.type);
        f.link.SetDirectToPort(c.direct);
        f.link.SetCopies(c.copies);
        TPrintInvoice doc(f.settings);
        f.Fill(doc);
        TCapturingPorts ports;
        TCountingDrawing drawing;
        EXPECT_EQ(doc.Print(f.link), c.result) << c.name;
        EXPECT_EQ(ports.Jobs.size(), c.jobs) << c.name;
        EXPECT_EQ(drawing.slips, c.drawn) << c.name;
    }
}

TEST(PrintInvoice, WithoutDrawnSlipsADriverLinkIsRefusedByName)
{
    // No TCountingDrawing exists here, so Print has no drawn handler and throws; the message names
    // the printer [Counter Slip], not the device string set below.
    TSlipFixture f;
    f.link.SetDirectToPort(false);
    f.link.SetDevice(S("Front Counter Laser"));
    TPrintInvoice doc(f.settings);
    f.Fill(doc);
    try {
        doc.Print(f.link);
        // Reached only if Print returned without throwing.
        FAIL();
    } catch (const EVxException &e) {
        EXPECT_EQ(e.Message(), S("The printer [Counter Slip] is not set to print direct to its port, and this program cannot draw slips "
                                 "through a printer driver yet"));
        EXPECT_EQ(e.RaisedIn(), S("TPrintInvoice.PrintWithWindowsDriver"));
    }
}

TEST(PrintInvoice, TheLpt1RuleMarksTheLink)
{
    TSlipFixture f;
    f.link.SetDevice(S("LPT1"));
    f.link.SetDirectToPort(false);
    // ResetFlags clears Modified, so the check below shows that Print itself changed the link.
    f.link.ResetFlags();
    TPrintInvoice doc(f.settings);
    f.Fill(doc);
    TCapturingPorts ports;
    EXPECT_TRUE(doc.Print(f.link));
    // An LPT1 device that was set to go through the driver is switched to direct-to-port, and the
    // link is marked modified, so the slip goes to the port without any drawn handler.
    EXPECT_TRUE(f.link.DirectToPort());
    EXPECT_TRUE(f.link.Modified());
}

TEST(PrintInvoice, DeliveryChargeTextWhateverTheOrderOfSetting)
{
    const struct {
        quint8 type;
        const char *charge, *text;
    } cases[] = {{ttDelivery, "0", "Free"}, {ttCounter, "0", " N/A"}, {ttDelivery, "12.50", "R12,50"}, {ttTable, "-1", " N/A"}};
    const TFixedLocale locale;
    for (const auto &c : cases) {
        // "before" sets the charge first and "after" sets the type first; both orders must give
        // the same text.
        TPrintInvoice before, after;
        before.SetDeliveryCharge(Rand(c.charge));
        before.SetTransType(c.type);
        after.SetTransType(c.type);
        after.SetDeliveryCharge(Rand(c.charge));
        EXPECT_EQ(before.DeliveryChargeText(), S(c.text)) << c.text;
        EXPECT_EQ(after.DeliveryChargeText(), S(c.text)) << c.text;
    }
    TPrintInvoice doc;
    for (const auto &[type, name] :
         {std::pair{1, "Counter"}, {2, "Collect"}, {3, "Delivery"}, {4, "Table"}, {0, "Unknown"}, {9, "Unknown"}}) {
        doc.SetTransType(static_cast<quint8>(type));
        EXPECT_EQ(doc.TransTypeName(), S(name));
    }
}

// Wrapped notes and descriptions: each line of its own on the paper, at the width of the slip.
TEST(PrintInvoice, WrappedTextNeverRunsTogether)
{
    const TFixedLocale locale;
    for (const int type : {ptNarrow, ptImpactNarrow}) {
        TSlipFixture f;
        f.link.Printer().SetType(type);
        f.document = [](TPrintInvoice &d) {
            d.SetInvoiceNote(S("Please remember to bring some extra napkins, plates and two lighters for the candles tonight"));
            d.SetCustomerDescription(S("Blue gate next to the school, the bell is broken so knock loudly on the kitchen window please"));
        };
        TPrintInvoice doc(f.settings);
        f.Fill(doc);
        TCapturingPorts ports;
        ASSERT_TRUE(doc.Print(f.link));
        // The column count for the type with the Epson model sets the width at which Paper lays
        // out the lines.
        const int columns = EscPos::PrinterColumns(type, pmEpson);
        const QStringList paper = Paper(ports, columns);
        const QString all = paper.join(u'\n');
        // Each pair is two words that stand either side of a space in the input; seeing them glued
        // together means a wrap dropped the space.
        for (const char *joined : {"extranapkins", "somenapkins", "twolighters", "theschool", "kitchenwindow"})
            EXPECT_FALSE(all.contains(S(joined))) << type << ": " << joined;
        // Each word must appear whole as a space-separated token on some line, so no wrap split
        // it; "napkins," keeps its comma.
        for (const char *word : {"napkins,", "lighters", "candles", "broken", "loudly", "window"})
            EXPECT_TRUE(std::any_of(paper.begin(), paper.end(), [&](const QString &line) { return line.split(u' ').contains(S(word)); }))
                << type << ": " << word << " cut or joined\n"
                << all.toStdString();
    }
}

// An amount or a quantity wider than its column is printed whole.
TEST(PrintInvoice, NumbersKeepEveryDigit)
{
    const TFixedLocale locale;
    TSlipFixture f;
    f.link.Printer().SetModel(pmEpsonImpact);  // 9 columns narrower: TOTAL gets 6
    f.lines = {f.Line(1000, QString(), S("Napkins"), S("EXTRAS"), "0.15")};
    TPrintInvoice doc(f.settings);
    f.Fill(doc);
    TCapturingPorts ports;
    ASSERT_TRUE(doc.Print(f.link));
    const QString dump = EscPos::Dump(ports.AllBytes());
    // "TOTAL:" is followed by "R185,40" with no space: the 7-character amount overflowed its 6
    // columns but was printed whole.
    EXPECT_TRUE(dump.contains(S("\"TOTAL:R185,40\""))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(S("\"1000       Napkins"))) << dump.toStdString();
    // RightNumber pads on the left up to the width: "R5,40" has 5 characters and gains one space,
    // while "R185,40" has 7, more than 6, and comes back unchanged.
    EXPECT_EQ(SlipText::RightNumber(S("R185,40"), 6), S("R185,40"));
    EXPECT_EQ(SlipText::RightNumber(S("R5,40"), 6), S(" R5,40"));
}

// However many marks a page carries, the continuous form moves the same: twelve body lines.
TEST(PrintInvoice, EveryWidePageKeepsItsLength)
{
    const TFixedLocale locale;
    QList<int> linesPerPage;
    for (int marks = 0; marks <= 2; ++marks) {
        TSlipFixture f;
        f.lines.clear();
        for (int i = 0; i < 30; ++i)
            f.lines.append(f.Line(1, QString(), S("Item %1").arg(i), S("MAINS"), "10.00"));
        f.link.Printer().SetType(ptWide);
        // Each mark takes one body line from every page, so a page holds 12, 11 or 10 entries.
        f.document = [marks](TPrintInvoice &d) {
            d.SetModifiedOrder(marks >= 1);
            d.SetPaidOnline(marks >= 2);
        };
        TPrintInvoice doc(f.settings);
        f.Fill(doc);
        TCapturingPorts ports;
        ASSERT_TRUE(doc.Print(f.link));
        // Splitting on form feeds leaves one piece after the last one, hence pages.size() - 1; the
        // expected count is the ceiling of 30/(12 - marks): 41/12, 40/11 and 39/10 are all 3.
        const QList<QByteArray> pages = ports.AllBytes().split('\f');
        ASSERT_EQ(pages.size() - 1, (30 + 11 - marks) / (12 - marks)) << marks;
        // Stopping at p + 2 skips the last page, which may be only partly full, and the piece
        // after it.
        for (int p = 0; p + 2 < pages.size(); ++p) {
            linesPerPage.append(static_cast<int>(pages[p].count('\n')));
            EXPECT_EQ(pages[p].count("Item "), 2 * (12 - marks)) << "both parts of each entry, page " << p;
        }
    }
    // Full pages from all three mark settings are gathered into one list, so every mark count must
    // give the same number of line feeds.
    EXPECT_EQ(linesPerPage.count(linesPerPage.first()), linesPerPage.size()) << "every full page the same length";
}
