// The slip drawn through a system printer, printed as PDF on an 80 mm roll and read back.
#include "DrawnFixture.h"
#include "SlipFixture.h"
#include "printing/PrintLibrary.h"
#include "printing/WindowsDriverSlip.h"

namespace {

// A delivery for a drawn printer "Counter" on an 80 mm roll, with the pictures of a folder.
class TDrawnSlipTest : public ::testing::Test {
protected:
    // images is declared before drawing, so its path exists by the time drawing is built; moving
    // the members around would hand drawing a directory not yet created.
    TDrawnSlipTest() : drawing({images.path()})
    {
        slip.link.SetDevice(S("Counter"));
        slip.link.SetDirectToPort(false);
        // Installed for the whole test; the destructor clears it before drawing is destroyed.
        SetDrawnPrinting(&drawing);
    }
    ~TDrawnSlipTest() override { SetDrawnPrinting(nullptr); }

    // Prints the slip; true when a file was written.
    bool Print()
    {
        TPrintInvoice doc(slip.settings);
        slip.Fill(doc);
        // doc.Print's result is ignored: success is judged by the shop's file count, so a print
        // that reports success but writes nothing returns false. Exceptions from Print reach the
        // test.
        const qsizetype before = shop.printers.Files().size();
        doc.Print(slip.link);
        return shop.printers.Files().size() > before;
    }
    // An ASSERT in a void helper ends only this helper; the test carries on after a failed write.
    void Picture(const char *name, int width, int height) { ASSERT_TRUE(WritePicture(images.filePath(S(name)), width, height, S(name))); }
    // The heights of the pictures printed, in pixels of the files.
    QList<int> PictureHeights() const
    {
        // Heights in the order the last PDF lists its images.
        QList<int> heights;
        for (const TPdfImage &image : shop.Last().Images)
            heights << image.height;
        return heights;
    }
    // The item lines of n short items.
    void ShortItems(int n)
    {
        // Replaces the fixture's lines with n items in DRINKS, each at quantity 1 and 5.00.
        slip.lines.clear();
        for (int i = 1; i <= n; ++i)
            slip.lines << slip.Line(1, QString(), S("Item %1").arg(i), S("DRINKS"), "5.00");
    }

    TFixedLocale locale;
    QTemporaryDir images;
    TPdfShop shop;
    TSystemDrawing drawing;
    TSlipFixture slip;
};

// The lines of the page in order, with blanks between words as pdftotext gives them.
QStringList LinesOf(const TPdfPage &page)
{
    QStringList lines;
    for (const TPdfLine &line : page.Lines())
        lines << line.text;
    return lines;
}

}  // namespace

TEST_F(TDrawnSlipTest, ADeliveryOnAnEightyMillimetreRoll)
{
    ASSERT_TRUE(Print());
    shop.Keep(S("slip-delivery"), 203);
    const TPdf pdf = shop.Last();
    ASSERT_EQ(pdf.Pages.size(), 1) << pdf.Text().toStdString();
    EXPECT_NEAR(pdf.Pages[0].width, 80 * PointsPerMm, 0.5);
    // Each line is matched by its start, so more text on the same printed line is allowed.
    const QStringList expected = {
        S("Tessaron Pizza"),
        S("Hilton Tel: 021 555 0100"),
        S("Vat #: 4012345678 Invoice #: 12345"),
        S("Delivery Order # 101"),
        S("Thank you for your business"),
        S("Date: 5 Mar 2024 Time : 18:30"),
        S("Off Code: 3/101/Grace Mahlangu/B2/185.40"),
        S("Cashier : Grace Mahlangu"),
        S("Nkosi, Themba"),
        S("Flat 4"),
        S("Belvedere Court"),
        S("112 Camp Ground Road"),
        S("Rondebosch"),
        S("021 555 0123"),
        S("082 555 0199"),
        S("Map Ref: B2"),
        S("1 Large Margherita R92,50"),
        S("1 + Extra cheese 12,9"),
        S("1 - Onions 0"),
        S("2 Garlic bread with herb butter R50,00"),
        S("1 2L Coca-Cola R15,00"),
        S("Please bring extra napkins"),
        S("VAT Included R20,93"),
        S("Delivery Charge Incl R15,00"),
        S("TOTAL R185,40"),
        S("Tendered R200,00"),
        S("Change R14,60"),
        S("Delivery Order # 101"),
    };
    const QStringList lines = LinesOf(pdf.Pages[0]);
    // at is the index just past the previous match. Each expected line must appear at or after it,
    // which checks order while letting other lines sit between; Delivery Order # 101 appears
    // twice, and the second must follow Change.
    qsizetype at = 0;
    for (const QString &text : expected) {
        const auto found = std::find_if(lines.begin() + at, lines.end(), [&](const QString &line) { return line.startsWith(text); });
        ASSERT_NE(found, lines.end()) << "missing, or out of order: " << text.toStdString() << "\n" << lines.join(u'\n').toStdString();
        at = found - lines.begin() + 1;
    }
    // The values of the pairs end at the slip's width: 80 mm less the 4 mm the printer cannot
    // reach each side and the left one again.
    const double widthEnd = 80 * PointsPerMm - 2 * 4 * PointsPerMm;
    for (const char *value : {"R92,50", "R50,00", "R20,93", "R185,40", "R14,60", "12345", "0100"}) {
        const TPdfWord *word = pdf.Word(S(value));
        ASSERT_TRUE(word) << value;
        EXPECT_NEAR(word->xMax, widthEnd, 3.5) << value;
        // An amount may end up to 3.5 points short of the edge but never more than 0.5 past it, so
        // nothing runs off the right.
        EXPECT_LE(word->xMax, widthEnd + 0.5) << value;
    }
    for (const char *label : {"Hilton", "VAT", "TOTAL", "Cashier", "Nkosi,"})
        EXPECT_NEAR(pdf.Word(S(label))->xMin, 4 * PointsPerMm, 0.6) << label;
    const TPdfLine *name = pdf.Find(S("Tessaron Pizza"));
    // The midpoint is held against 40 mm, half the paper, not half the printable width.
    EXPECT_NEAR((name->x + name->right) / 2, 40 * PointsPerMm, 1.5) << "centred across the paper";
}

TEST_F(TDrawnSlipTest, ALongSlipContinuesOnTheNextPageAtTheLineCount)
{
    // The header and the delivery's customer use 20 lines: the page is full before the
    // 28th item (20 + 27 lines > 58 - 12), and the last item never breaks.
    ShortItems(30);
    ASSERT_TRUE(Print());
    shop.Keep(S("slip-continued"), 203);
    const TPdf pdf = shop.Last();
    // Thirty items spill onto a second page.
    ASSERT_EQ(pdf.Pages.size(), 2) << pdf.Text().toStdString();
    const QStringList first = LinesOf(pdf.Pages[0]), second = LinesOf(pdf.Pages[1]);
    EXPECT_EQ(first.last(), S("Continued on page 2"));
    EXPECT_TRUE(first.contains(S("1 Item 27 R5,00"))) << first.join(u'\n').toStdString();
    // The second page opens with the invoice and page number, and the items resume at 28.
    EXPECT_EQ(second.first(), S("Invoice #: 12345 Page #2"));
    EXPECT_EQ(second.value(1), S("1 Item 28 R5,00"));
    // #2 ends at 72 mm, the same right edge the amounts use.
    EXPECT_NEAR(pdf.Word(S("#2"))->xMax, 80 * PointsPerMm - 8 * PointsPerMm, 3.5) << "the page number at the right";

    // 28 items: the last stays with the others, the totals go over; 26 leave room for them.
    ShortItems(28);
    ASSERT_TRUE(Print());
    const TPdf longer = shop.Last();
    // Twenty-eight items still take two pages, but item 28 stays on the first and only the totals
    // move over.
    ASSERT_EQ(longer.Pages.size(), 2);
    EXPECT_TRUE(LinesOf(longer.Pages[0]).contains(S("1 Item 28 R5,00")));
    EXPECT_TRUE(longer.Pages[1].Text().contains(S("TOTAL R185,40")));
    ShortItems(26);
    ASSERT_TRUE(Print());
    // Twenty-six items leave room for the totals on one page.
    EXPECT_EQ(shop.Last().Pages.size(), 1);
}

TEST_F(TDrawnSlipTest, TheSpecialHeaderIsForLargeOrdersWhenItsPictureIsThere)
{
    // The normal header is 80 pixels high and the special one 160, so the printed heights tell
    // them apart.
    Picture("Header.bmp", 576, 80);
    // The slip total is 185.40, so a minimum of 185.40 picks the special header and 185.41 does
    // not. With the feature on but no special picture, no picture at all is expected, not even the
    // normal header.
    struct TCase {
        const char *name;
        bool altImage;
        const char *minimum;
        bool specialFile;
        QList<int> heights;
    } cases[] = {
        {"not switched on", false, "0", true, {80}},
        {"a total from the minimum on", true, "185.40", true, {160}},
        {"a total below the minimum", true, "185.41", true, {80}},
        {"no special picture", true, "100", false, {}},
    };
    for (const TCase &c : cases) {
        // Removed on every pass so a picture from one case never reaches the next.
        QFile::remove(images.filePath(S("SpecialHeader1.bmp")));
        if (c.specialFile)
            Picture("SpecialHeader1.bmp", 576, 160);
        slip.settings.AltImage = c.altImage;
        // Both settings are set on every pass, so no case depends on the one before it.
        slip.settings.AltImageMin = Rand(c.minimum);
        ASSERT_TRUE(Print()) << c.name;
        EXPECT_EQ(PictureHeights(), c.heights) << c.name;
    }
}

TEST_F(TDrawnSlipTest, PicturesAreScaledToTheWidthAndMissingOnesLeftOut)
{
    // The picture folder is still empty: the print must succeed with no images.
    ASSERT_TRUE(Print());
    EXPECT_TRUE(shop.Last().Images.isEmpty()) << "no pictures, no error";

    Picture("Header.bmp", 300, 60);
    Picture("Footer.bmp", 400, 100);
    Picture("Survey.bmp", 400, 200);
    Picture("Coupon7.bmp", 400, 120);
    slip.settings.PrintSurvey = true;
    // A Windows path whose file name matches the folder's Coupon7.bmp; that picture is expected to
    // print, 120 pixels high.
    slip.document = [](TPrintInvoice &doc) { doc.SetCouponFileName(S("C:\\Orvik\\Images\\Coupon7.bmp")); };
    ASSERT_TRUE(Print());
    shop.Keep(S("slip-pictures"), 203);
    const TPdf pdf = shop.Last();
    ASSERT_EQ(PictureHeights(), (QList<int>{60, 100, 200, 120})) << "header, footer, survey, coupon";
    // (80 − 8) mm is 2.835 inches; less 4 mm (0.157 inches) that leaves 2.677 inches, the width
    // every picture is drawn at whatever its pixel width.
    const double width = (80 - 8) * PointsPerMm / 72 - 4 / 25.4;  // inches: the slip's width less the gutter
    for (const TPdfImage &image : pdf.Images)
        EXPECT_NEAR(image.WidthInches(), width, 0.02);
    // The 300 × 60 header scaled to 2.677 inches wide is 0.535 inches, or 38.5 points, tall, so
    // the title's y must be below 46.5.
    EXPECT_LT(pdf.Find(S("Tessaron Pizza"))->y, 72 * (width * 60 / 300) + 8) << "the title just below the header";

    // A kitchen printout keeps only the header and the coupon.
    slip.Production();
    ASSERT_TRUE(Print());
    EXPECT_EQ(PictureHeights(), (QList<int>{60, 120})) << "no footer or survey on a kitchen printer";
}

TEST_F(TDrawnSlipTest, WhatTheSettingsAndTheOrderChange)
{
    // Each case changes a fresh fixture and lists text the slip must contain and must not contain.
    struct TCase {
        const char *name;
        std::function<void(TSlipFixture &)> change;
        QStringList present, absent;
    } cases[] = {
        {"a repeat",
         [](TSlipFixture &f) { f.document = [](TPrintInvoice &d) { d.SetReprint(true); }; },
         {S("Invoice Copy"), S("** Duplicate Copy **")},
         {S("MODIFIED")}},
        {"a duplicate",
         [](TSlipFixture &f) { f.document = [](TPrintInvoice &d) { d.SetDuplicate(true); }; },
         {S("** Duplicate Copy **")},
         {S("Invoice Copy"), S("MODIFIED")}},
        {"a changed order",
         [](TSlipFixture &f) { f.document = [](TPrintInvoice &d) { d.SetModifiedOrder(true); }; },
         {S("** MODIFIED ORDER **")},
         {S("Copy")}},
        {"a delivery paid in full with the gratuity line",
         [](TSlipFixture &f) {
             // With the gratuity line on and a default Currency() as change, blank Gratuity and
             // GRAND TOTAL lines are expected in place of Tendered.
             f.settings.GratuityLine = true;
             f.document = [](TPrintInvoice &d) { d.SetChange(Currency()); };
         },
         {S("Gratuity _____________________"), S("GRAND TOTAL _____________________")},
         {S("Tendered")}},
        {"a table with its waiter",
         [](TSlipFixture &f) {
             f.settings.WaiterDetails = true;
             f.document = [](TPrintInvoice &d) {
                 d.SetTransType(ttTable);
                 d.SetTableNumber(S("7"));
                 d.SetWaiterName(S("Sipho Dube"));
             };
         },
         {S("Table: 7"), S("Your waiter: Sipho Dube"), S("Order #: 101")},
         {S("Flat 4"), S("Delivery Charge")}},
        {"groups of items",
         [](TSlipFixture &f) {
             // The first three lines go to group 1 and the rest to group 2: 92.50 + 12.90 + 0 =
             // 105.40 and 50.00 + 15.00 = 65.00, which with the 15.00 delivery charge make the
             // 185.40 total.
             for (qsizetype i = 0; i < f.lines.size(); ++i)
                 f.lines[i].Grouping = i < 3 ? 1 : 2;
         },
         {S("SubTotal 1 R105,40"), S("SubTotal 2 R65,00")},
         {}},
        {"a discount and a note of fewer items",
         [](TSlipFixture &f) {
             f.document = [](TPrintInvoice &d) {
                 // SUBTOTAL shows the full 185.40 before the discount line.
                 d.SetDiscountAmount(Rand("10.00"));
                 d.SetDiscountDescription(S("Loyalty"));
                 d.SetNotAllPrinted(true);
             };
         },
         {S("SUBTOTAL R185,40"), S("- Invoice Discount R10,00"), S("Loyalty"), S("* Not all items have been printed *")},
         {}},
    };
    for (const TCase &c : cases) {
        // A fresh fixture per case, so no change carries over to the next case; shop and drawing
        // stay shared, and shop.Last() reads this case's file.
        TSlipFixture fresh;
        fresh.link.SetDevice(S("Counter"));
        fresh.link.SetDirectToPort(false);
        c.change(fresh);
        TPrintInvoice doc(fresh.settings);
        fresh.Fill(doc);
        ASSERT_TRUE(doc.Print(fresh.link)) << c.name;
        const QString text = shop.Last().Text();
        for (const QString &p : c.present)
            EXPECT_TRUE(text.contains(p)) << c.name << ": " << p.toStdString() << "\n" << text.toStdString();
        for (const QString &a : c.absent)
            EXPECT_FALSE(text.contains(a)) << c.name << ": " << a.toStdString();
    }
}

TEST_F(TDrawnSlipTest, AFixedWidthNarrowsTheSlipAndFeedsPastTheCutter)
{
    // 400 dots at 203 per inch is 141.87 points, so the slip runs from 11.34 to 153.21 points.
    slip.settings.FrontWidth = 400;
    ASSERT_TRUE(Print());
    const TPdf pdf = shop.Last();
    for (const TPdfWord &word : pdf.Pages[0].words) {
        // Words starting with an underscore are the rule lines.
        if (word.text.startsWith(u'_')) {
            EXPECT_LE(word.xMax, 4 * PointsPerMm + 400 * 72.0 / 203 + 0.5) << "the rules end where the amounts do";
        }
    }
    EXPECT_NEAR(pdf.Word(S("R185,40"))->xMax, 4 * PointsPerMm + 400 * 72.0 / 203, 3.5);
    const TPdfLine *name = pdf.Find(S("Tessaron Pizza"));
    // 11.34 + 70.94 = 82.28 points, half the fixed width past the left edge.
    EXPECT_NEAR((name->x + name->right) / 2, 4 * PointsPerMm + 200 * 72.0 / 203, 1.5) << "centred in the width";
}

TEST_F(TDrawnSlipTest, EachCopyIsAJobOfItsOwn)
{
    // Two copies must give two separate files, not two pages in one file.
    slip.link.SetCopies(2);
    ASSERT_TRUE(Print());
    EXPECT_EQ(shop.printers.Files().size(), 2);
}

TEST_F(TDrawnSlipTest, APrinterThatIsNotInstalledIsNamed)
{
    // The blanks around the name are left out of the message, which names Nowhere.
    slip.link.SetDevice(S(" Nowhere "));
    try {
        Print();
        FAIL() << "no error";
    } catch (const EVxException &e) {
        EXPECT_EQ(e.Message(), S("Could not find the printer [Nowhere]"));
        EXPECT_EQ(e.RaisedIn(), S("TPrintInvoice.PrintWithWindowsDriver"));
    }
    // Lower-case counter still finds Counter.
    slip.link.SetDevice(S("counter"));
    EXPECT_TRUE(Print()) << "printer names are not case sensitive";
}

TEST_F(TDrawnSlipTest, APrinterGoneBeforeTheJobIsHandedOverPrintsNothing)
{
    // Gone between the check and the end of the drawing.
    class TVanishing : public TSystemPrinters {
    public:
        // Wraps the shop's printers: Open gets a job and then removes the printer, so the removal
        // falls after lookup and before hand-over.
        explicit TVanishing(TPdfPrinters &inner) : m_inner(inner) {}
        QStringList Names() const override { return m_inner.Names(); }
        std::unique_ptr<TPrinterJob> Open(const QString &name, const QString &title) override
        {
            auto job = m_inner.Open(name, title);
            m_inner.Remove(name);
            return job;
        }

    private:
        TPdfPrinters &m_inner;
    } vanishing(shop.printers);
    // While installed, every printer lookup in Print goes through vanishing.
    SetSystemPrinters(&vanishing);
    try {
        Print();
        FAIL() << "no error";
    } catch (const EVxException &e) {
        EXPECT_EQ(e.Message(), S("An error occurred while printing on [Counter]\rThe printer is no longer installed"));
    }
    // The failed job leaves no file in the printers' list and nothing in the shop's directory.
    EXPECT_TRUE(shop.printers.Files().isEmpty());
    EXPECT_TRUE(QDir(shop.dir.path()).entryList(QDir::Files).isEmpty()) << "nothing half written is left";
    // Back to the shop's printers before vanishing, a local, goes out of scope.
    SetSystemPrinters(&shop.printers);
}
