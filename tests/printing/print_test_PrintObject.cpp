// The page model on PDF printers: where lines land in inches, read back from the file.
#include "DrawnFixture.h"
#include "printing/clsPrintObject.h"

#include <QPrinter>

namespace {

// One job on a made-up paper; Done() hands it over and reads the file back.
class TJob {
public:
    // Members are built in declaration order, so dir exists before printers takes its path. The
    // printer named "Test" must be added before Open can find it, and the print object is built on
    // the opened job's printer.
    explicit TJob(const TPaper &paper) : printers(dir.path())
    {
        printers.Add(QStringLiteral("Test"), paper);
        job = printers.Open(QStringLiteral("Test"), QStringLiteral("test"));
        po = std::make_unique<TPrintObject>(job->Printer());
    }
    // Zero margins fall back to the paper's gutters. A detail band from 0 to 30 inches with auto
    // paging off keeps every line of a test on one page, and 11-point Arial Narrow sets the line
    // height the tests measure against.
    void Start()
    {
        po->Start();
        po->SetMargins(0, 0, 0, 0);
        po->SetDetailArea(0, 30);
        po->SetAutoPaging(false);
        po->SetFont(S("Arial Narrow"), 11);
    }
    // The print object finishes its page before the job is submitted, and the newest file the PDF
    // printers hold is then this job's.
    TPdf Done()
    {
        po->Finish();
        job->Submit();
        return TPdf(printers.Files().last());
    }
    // Returns the printable width less the left gutter, in pixels. On the test card that is 800 −
    // 75 = 725, less 50, giving 675.
    int Width() const
    {
        int width = 0, height = 0, top = 0, bottom = 0, right = 0, left = 0;
        po->GetPrintableArea(width, height);
        po->GetGutters(top, bottom, right, left);
        return width - left;
    }

    // Members are destroyed in reverse order: the print object, then the job, the printers, and
    // last the folder holding the PDFs.
    QTemporaryDir dir;
    TPdfPrinters printers;
    std::unique_ptr<TPrinterJob> job;
    std::unique_ptr<TPrintObject> po;
};

// 4 by 6 inches at 200 dpi; it cannot reach 1/4 inch left, 1/8 right, 1/2 top, 1/4 bottom.
TPaper TestCard()
{
    // QMarginsF takes left, top, right, bottom in points, so 18, 36, 9 and 18 are 1/4, 1/2, 1/8
    // and 1/4 inch. At 200 dpi the card is 800 by 1200 pixels, with gutters of 50, 100, 25 and 50.
    return {QPageSize(QSizeF(4, 6), QPageSize::Inch, S("card")), QMarginsF(18, 36, 9, 18), 200};
}

}  // namespace

TEST(PrintObject, UnitsTruncateTowardZero)
{
    TJob job(TestCard());
    // 1.999 inches × 200 is 399.8 pixels, which comes back as 399, not 400.
    EXPECT_EQ(job.po->InchesToPixelsX(1.999), 399);
    EXPECT_EQ(job.po->InchesToPixelsY(1.999), 399);
    EXPECT_EQ(job.po->InchesToPixelsX(0.5), 100);
    EXPECT_DOUBLE_EQ(job.po->PixelsToInchesX(300), 1.5);
    EXPECT_DOUBLE_EQ(job.po->PixelsToInchesY(50), 0.25);
    int top = 0, bottom = 0, right = 0, left = 0, width = 0, height = 0, x = 0, y = 0;
    // The gutters come out as top, bottom, right, left, unlike the margins' top, bottom, left,
    // right in the next test.
    job.po->GetGutters(top, bottom, right, left);
    EXPECT_EQ((QList<int>{top, bottom, right, left}), (QList<int>{100, 50, 25, 50})) << "from the paper and page rectangles";
    job.po->GetPrintableArea(width, height);
    // The area is the paper less both gutters: 800 − (50 + 25) wide and 1200 − (100 + 50) high.
    EXPECT_EQ(width, 800 - 75);
    EXPECT_EQ(height, 1200 - 150);
    job.po->GetPixelsPerInch(x, y);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 200);
}

TEST(PrintObject, MarginsFallBackToTheGutters)
{
    // Every case runs on the same job and sets all four margins at once. A margin falls back to
    // its gutter when it is zero or negative, when it is under the gutter (0.1 inch is 20 pixels),
    // or when it and the opposite margin reach the paper: 3 + 1 inches on the 4-inch card, or 4 +
    // 2 on the 6-inch card.
    struct TCase {
        const char *name;
        double top, bottom, left, right;
        QList<int> expected;  // top, bottom, left, right in pixels
    } cases[] = {
        {"none given", 0, 0, 0, 0, {100, 50, 50, 25}},
        {"inside the paper", 1, 1, 1, 1, {200, 200, 200, 200}},
        {"a negative one", -1, 1, 1, -0.5, {100, 200, 200, 25}},
        {"left and right as wide as the paper", 1, 1, 3, 1, {200, 200, 50, 25}},
        {"top and bottom as high as the paper", 4, 2, 1, 1, {100, 50, 200, 200}},
        {"smaller than the gutter", 0.1, 0.1, 0.1, 0.1, {100, 50, 50, 25}},
    };
    TJob job(TestCard());
    for (const TCase &c : cases) {
        job.po->SetMargins(c.top, c.bottom, c.left, c.right);
        EXPECT_EQ((QList<int>{job.po->TopMargin(), job.po->BottomMargin(), job.po->LeftMargin(), job.po->RightMargin()}), c.expected)
            << c.name;
    }
}

TEST(PrintObject, LinesLandWhereTheyAreWritten)
{
    TJob job(TPaper::Roll80());
    job.Start();
    const double lineHeight = job.po->LineHeight();
    // An x of 0 and a y of −1 write at the left margin on the next line; with zero margins that is
    // the gutter.
    job.po->WriteLine(S("First line"), 0, -1);
    job.po->WriteLine(S("Second line"), 0, -1);
    // A y of −2 joins this word to the second line. Its x of 1.5 inches lands 108 points from the
    // paper's left edge.
    job.po->WriteLine(S("over"), 1.5, -2);
    job.po->WriteLineCentered(S("Centred"), -1);
    const int width = job.Width();
    job.po->WriteLine(job.po->JustifyPair(S("TOTAL"), S("R185,40"), width), 0, -1);
    job.po->WriteLine(S("At one inch"), 1.0, -1);
    // A positive y is an absolute position from the paper's top, and afterwards GetY reports that
    // same 2.0 inches.
    job.po->WriteLine(S("Two inches down"), -1, 2.0);
    EXPECT_DOUBLE_EQ(job.po->GetY(), 2.0);
    const TPdf pdf = job.Done();
    ASSERT_EQ(pdf.Pages.size(), 1) << pdf.Text().toStdString();

    const double gutter = 4 * PointsPerMm;
    const TPdfLine *first = pdf.Find(S("First line"));
    const TPdfLine *second = pdf.Find(S("Second line"));
    ASSERT_TRUE(first && second) << pdf.Text().toStdString();
    EXPECT_NEAR(first->x, gutter, 0.6) << "at the left of what the printer reaches";
    EXPECT_LT(first->y, 4) << "the first line at the top of the band";
    // Line height is in inches, so times 72 it gives the spacing in points between the two lines'
    // feet.
    EXPECT_NEAR(second->bottom - first->bottom, lineHeight * 72, 0.6) << "one line height lower";
    EXPECT_EQ(second->text, S("Second line over")) << "-2 writes on the line last written";
    EXPECT_NEAR(pdf.Word(S("over"))->xMin, 1.5 * 72, 0.6);

    const TPdfLine *centred = pdf.Find(S("Centred"));
    // The gutters are equal on both sides, so the centre of what the printer reaches is the
    // paper's centre, 40 mm.
    EXPECT_NEAR((centred->x + centred->right) / 2, 80 * PointsPerMm / 2, 1.0) << "centred across what the printer reaches";
    const TPdfLine *total = pdf.Find(S("TOTAL"));
    // The pixels from Width() turn into points through 72 / 203 and are counted from the 4 mm
    // gutter.
    const double widthEnd = gutter + width * 72.0 / 203;
    EXPECT_NEAR(total->x, gutter, 0.6);
    EXPECT_LE(total->right, widthEnd + 0.3) << "the value ends at the width";
    // The padding is made of whole blanks, so the value may stop short of the width by up to one
    // blank, allowed here as 3.5 points.
    EXPECT_GT(total->right, widthEnd - 3.5) << "within a blank of it";
    EXPECT_NEAR(pdf.Find(S("At one inch"))->x, 72, 0.6);
    const TPdfLine *twoInches = pdf.Find(S("Two inches down"));
    EXPECT_NEAR(twoInches->y, 144, 2.5) << "an absolute position from the paper's top";
    EXPECT_NEAR(twoInches->x, gutter, 0.6) << "a negative x is the left margin";
}

TEST(PrintObject, AFirstLineAboveWhatThePrinterReachesStartsWhereItCan)
{
    TJob job(TestCard());
    job.Start();
    // The card's top gutter is half an inch, 36 points. A first line asked for at the very top is
    // moved down to it, not drawn where the printer cannot reach.
    job.po->WriteLine(S("Top"), 0, -1);
    job.po->WriteLine(S("Next"), 0, -1);
    const TPdf pdf = job.Done();
    const TPdfLine *top = pdf.Find(S("Top"));
    const TPdfLine *next = pdf.Find(S("Next"));
    ASSERT_TRUE(top && next);
    EXPECT_GE(top->y, 36 - 0.5) << "not cut off by the half inch the printer cannot reach";
    EXPECT_GT(next->y, top->bottom - 1) << "and the next line below it, not over it";
}

TEST(PrintObject, ALineAfterALargerFontStartsBelowIt)
{
    TJob job(TPaper::Roll80());
    job.Start();
    job.po->SetFont(S("Arial Narrow"), 16, fsBold);
    // The descenders of "Gyp" mark the foot of the 16-point bold line, and the smaller line that
    // follows must start below it.
    job.po->WriteLine(S("Gyp"), 0, -1);
    job.po->SetFont(S("Arial Narrow"), 10);
    job.po->WriteLine(S("Under"), 0, -1);
    job.po->WriteLine(S("Next"), 0, -1);
    const TPdf pdf = job.Done();
    EXPECT_GE(pdf.Find(S("Under"))->y, pdf.Find(S("Gyp"))->bottom - 0.5) << "not over the foot of the larger line";
    EXPECT_NEAR(pdf.Find(S("Next"))->bottom - pdf.Find(S("Under"))->bottom, job.po->LineHeight() * 72, 0.6) << "then its own height";
}

TEST(PrintObject, AutoPagingStartsANewPageAtTheBandsEnd)
{
    TJob job(TPaper::Roll80());
    // job.Start is skipped because it would turn auto paging off; this band runs from 0.5 to 1.5
    // inches.
    job.po->Start();
    job.po->SetFont(S("Arial Narrow"), 11);
    job.po->SetDetailArea(0.5, 1.5);
    // Tops start at 0.5 inch and step by the line height, so floor(1.0 / height) + 1 of them fit.
    // With a height of 0.2 inch that is 6, at 0.5, 0.7 … 1.5. The two extra lines go to page two.
    const int fit = static_cast<int>(1.0 / job.po->LineHeight()) + 1;  // tops from 0.5 to 1.5
    for (int i = 1; i <= fit + 2; ++i)
        job.po->WriteLine(S("Line %1").arg(i), 0, -1);
    EXPECT_EQ(job.po->PageNumber(), 2);
    const TPdf pdf = job.Done();
    ASSERT_EQ(pdf.Pages.size(), 2) << pdf.Text().toStdString();
    int page = -1;
    const TPdfLine *lastOnFirst = pdf.Find(S("Line %1").arg(fit), &page);
    ASSERT_TRUE(lastOnFirst);
    EXPECT_EQ(page, 0);
    EXPECT_LE(lastOnFirst->y, 1.5 * 72 + 1);
    const TPdfLine *firstOnNext = pdf.Find(S("Line %1").arg(fit + 1), &page);
    ASSERT_TRUE(firstOnNext);
    EXPECT_EQ(page, 1) << "the line that would pass the band goes to a new page";
    EXPECT_NEAR(firstOnNext->y, 0.5 * 72, 2.5) << "at the top of the band";
}

TEST(PrintObject, PairsAndPiecesKeepToTheWidth)
{
    TJob job(TPaper::Roll80());
    job.Start();
    TPrintObject &po = *job.po;
    const int width = job.Width();
    // Padding with whole blanks can leave the pair short of the width by at most one blank.
    const int blank = po.TextWidth(S(" "));

    const QString pair = po.JustifyPair(S("VAT Included"), S("R22,77"), width);
    EXPECT_TRUE(pair.startsWith(S("VAT Included ")) && pair.endsWith(S(" R22,77")));
    EXPECT_LE(po.TextWidth(pair), width);
    EXPECT_GT(po.TextWidth(pair), width - blank);

    const QString long_ = S("A label far too long to stand beside its value on one line of the slip");
    const QString cut = po.JustifyPair(long_, S("R9,99"), width);
    // The value "R9,99" and at least one blank take the last six characters. What remains,
    // trimmed, must be the start of the label.
    EXPECT_TRUE(long_.startsWith(cut.left(cut.size() - 6).trimmed())) << "the label loses its end";
    EXPECT_TRUE(cut.endsWith(S("R9,99")));
    EXPECT_LE(po.TextWidth(cut), width);

    EXPECT_EQ(po.JustifyPair(S("x"), long_, 50), long_) << "a value wider than the width stands alone";
    // With an empty value, the label alone is padded with blanks out to the width.
    const QString padded = po.JustifyPair(S("Cashier : Grace"), QString(), width);
    EXPECT_TRUE(padded.startsWith(S("Cashier : Grace")));
    EXPECT_GT(po.TextWidth(padded), width - blank);

    EXPECT_EQ(po.SplitToWidth(S("Ring twice"), width), QStringList{S("Ring twice")});
    const QString twice = long_ + u' ' + long_;
    const QStringList pieces = po.SplitToWidth(twice, width);
    EXPECT_GT(pieces.size(), 1);
    // Joining with single blanks rebuilds the text, so each break uses up exactly one blank.
    EXPECT_EQ(pieces.join(u' '), twice) << "broken at blanks, nothing else lost";
    for (const QString &piece : pieces) {
        EXPECT_LE(po.TextWidth(piece), width) << piece.toStdString();
        EXPECT_TRUE(twice.contains(piece + u' ') || twice.endsWith(piece)) << "whole words: " << piece.toStdString();
    }
    const QString code = QString(60, u'7');
    const QStringList digits = po.SplitToWidth(code, width);
    EXPECT_GT(digits.size(), 1);
    EXPECT_EQ(digits.join(QString()), code) << "a text without blanks is broken between characters";
    // A 1-pixel width fits no character, yet each piece still takes one, so the split keeps moving
    // forward.
    EXPECT_EQ(po.SplitToWidth(S("abc"), 1), (QStringList{S("a"), S("b"), S("c")})) << "at least one character a piece";
    job.Done();
}

TEST(PrintObject, FontsAreTheMetricTwinsAndComeBackWhenRestored)
{
    TJob job(TPaper::Roll80());
    job.Start();
    TPrintObject &po = *job.po;
    po.SetFont(S("Arial"), 11);
    const int arial = po.TextWidth(S("Margherita Large"));
    po.WriteLine(S("Wide"), 0, -1);
    po.SetFont(S("Arial Narrow"), 11);
    const int narrow = po.TextWidth(S("Margherita Large"));
    const double lineHeight = po.LineHeight();
    EXPECT_LT(narrow, arial * 0.9) << "Arial Narrow is the narrow face";
    // SaveFont before the bold italic change lets RestoreFont bring back the 11-point Narrow,
    // which the line height and text width then confirm.
    po.SaveFont();
    po.SetFont(S("Arial Narrow"), 16, fsBold | fsItalic);
    EXPECT_GT(po.LineHeight(), lineHeight);
    po.WriteLine(S("Big"), 0, -1);
    po.RestoreFont();
    EXPECT_DOUBLE_EQ(po.LineHeight(), lineHeight);
    EXPECT_EQ(po.TextWidth(S("Margherita Large")), narrow);
    po.WriteLine(S("Narrow"), 0, -1);
    const TPdf pdf = job.Done();
    const QString fonts = pdf.Fonts.join(u' ');
    // Liberation Sans and Liberation Sans Narrow match the metrics of Arial and Arial Narrow. One
    // embedded face is expected for each style a line was written in.
    EXPECT_TRUE(fonts.contains(S("LiberationSansNarrow-BoldItalic"))) << fonts.toStdString();
    EXPECT_TRUE(pdf.Fonts.contains(S("LiberationSansNarrow"))) << fonts.toStdString();
    EXPECT_TRUE(pdf.Fonts.contains(S("LiberationSans"))) << fonts.toStdString();
}

TEST(PrintObject, APictureIsStretchedIntoItsRectangleAndTheLinesGoOnBelowIt)
{
    TJob job(TPaper::Roll80());
    job.Start();
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    const double before = job.po->GetY();
    // The 100 by 50 picture is drawn into 406 by 203 pixels, which is 2 by 1 inches at 203 dpi.
    // The PDF keeps the picture's own 100 pixels and shows them 2 inches wide.
    job.po->DrawBitmap(QRect(0, 0, 406, 203), picture);
    EXPECT_NEAR(job.po->GetY() - before, 1.0, 1e-9) << "203 dots at 203 dpi";
    job.po->WriteLine(S("Below"), 0, -1);
    const TPdf pdf = job.Done();
    ASSERT_EQ(pdf.Images.size(), 1);
    EXPECT_EQ(pdf.Images[0].width, 100);
    EXPECT_NEAR(pdf.Images[0].WidthInches(), 2.0, 0.02);
    EXPECT_GT(pdf.Find(S("Below"))->y, 72 - 1) << "below the picture";
}

TEST(PrintObject, AJobThePrinterRefusesThrows)
{
    // A PDF printer whose output folder does not exist cannot start a document, and Start reports
    // this by throwing.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(S("/nonexistent-folder/slip.pdf"));
    TPrintObject po(printer);
    EXPECT_THROW(po.Start(), EVxException);
}
