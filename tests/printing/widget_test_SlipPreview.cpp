/*
 * Renders golden slip bytes as images and checks the rendering on a few short inputs. The picture
 * test reads every golden folder's slip.bin and renders it at a column count guessed from the
 * folder name. It saves each image as a PNG for people to look at. The style test compares ink
 * extents, heights and pixels between renders of plain, double-size, bold and different text.
 */
#include "printing/EscPos.h"
#include "printing/SlipPreview.h"
#include "records/cls_Printers.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The columns of ink in the image, left to right: first and last.
std::pair<int, int> InkColumns(const QImage &image)
{
    // The extremes start past each other, so an image with no dark pixel returns {width, -1}. A
    // pixel counts as ink when its grey value is below 100.
    int first = image.width(), last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

int Columns(const QString &caseName)
{
    if (caseName.startsWith(QLatin1String("wide")))
        return EscPos::PrinterColumns(ptWide, pmEpson);
    // The checks run in order. "narrow-epson-impact-model" does not start with "wide" or "impact",
    // but it contains "impact-model", so it gets the impact printer's columns.
    if (caseName.startsWith(QLatin1String("impact")) || caseName.contains(QLatin1String("impact-model")))
        return EscPos::PrinterColumns(ptImpactNarrow, pmEpsonImpact);
    if (caseName.contains(QLatin1String("posiflex")))
        return EscPos::PrinterColumns(ptNarrow, pmPosiflex);
    return EscPos::PrinterColumns(ptNarrow, pmEpson);
}

}  // namespace

// Pictures of every golden slip, for people to look at (build/tests/slip-previews).
TEST(SlipPreview, PicturesOfTheGoldenSlips)
{
    const QDir golden(QStringLiteral(TRELVO_GOLDEN_DIR));
    const QString out = QStringLiteral(TRELVO_PREVIEW_DIR);
    QDir().mkpath(out);
    int drawn = 0;
    for (const QString &name : golden.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(golden.filePath(name + QStringLiteral("/slip.bin")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        // A case whose bytes feed no paper, for example when nothing was printed, is skipped and
        // not counted in drawn.
        if (EscPos::Paper(bytes, Columns(name)).isEmpty())
            continue;  // no paper fed: nothing to show
        const QImage image = RenderSlipPreview(bytes, Columns(name));
        EXPECT_GT(image.height(), 100) << name.toStdString();
        EXPECT_TRUE(image.save(out + u'/' + name + QStringLiteral(".png"))) << name.toStdString();
        ++drawn;
    }
    // More than ten previews must be drawn, so a wrong golden path or an empty golden folder fails
    // the test instead of passing silently.
    EXPECT_GT(drawn, 10);
}

TEST(SlipPreview, SizesAndStylesShow)
{
    const QByteArray normal = QByteArrayLiteral("ORDER 101\n");
    const QByteArray wide = QByteArrayLiteral("\x1b!\x30ORDER 101\x1b!\x00\n");
    const QImage a = RenderSlipPreview(normal, 42);
    const QImage b = RenderSlipPreview(wide, 42);
    const auto [aFirst, aLast] = InkColumns(a);
    const auto [bFirst, bLast] = InkColumns(b);
    // Double width should roughly double the ink span; 12 pixels of slack allows for glyph edges.
    EXPECT_NEAR(bLast - bFirst, 2 * (aLast - aFirst), 12) << "double width";
    EXPECT_GT(b.height(), a.height()) << "double height";
    EXPECT_NE(RenderSlipPreview(QByteArrayLiteral("\x1b!\x08ORDER 101\n"), 42), a) << "bold";
    EXPECT_NE(RenderSlipPreview(QByteArrayLiteral("ORDER 102\n"), 42), a) << "the text itself";
}
