/*
 * Draws a receipt as an image: EscPos::Paper turns the bytes into paper lines, each either printed
 * cells or a cut or page-end mark. The image is sized by a first pass summing LineHeight over the
 * lines. A second pass then draws each line at the running y with the same heights, so both passes
 * must use LineHeight alike. Every column is a 10 by 20 pixel cell inside a 16 pixel margin, and
 * double sizes scale the cell and its glyph.
 */
#include "SlipPreview.h"

#include "EscPos.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int CellWidth = 10;
constexpr int CellHeight = 20;
constexpr int Margin = 16;
constexpr int MarkHeight = 14;
constexpr double DotsPerLine = 30.0;  // a line is 1/6 inch, a motion unit 1/180 inch

int LineHeight(const EscPos::TPaperLine &line)
{
    if (line.mark != EscPos::TPaperLine::Printed)
        return MarkHeight;
    // A tall line takes two cell heights, and feed dots add space at 20 pixels per 30 dots,
    // truncated: 45 dots give 30 pixels, 1 dot gives none.
    return (line.Tall() ? 2 * CellHeight : CellHeight) + static_cast<int>(line.feedDots * CellHeight / DotsPerLine);
}

void DrawMark(QPainter &p, int y, int width, const EscPos::TPaperLine &line)
{
    const bool cut = line.mark == EscPos::TPaperLine::Cut;
    QPen pen(cut ? QColor(200, 0, 0) : QColor(120, 120, 120));
    pen.setStyle(cut ? Qt::DashLine : Qt::DotLine);
    p.setPen(pen);
    p.drawLine(0, y + MarkHeight / 2, width, y + MarkHeight / 2);
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(10);
    p.setFont(small);
    const QString label = cut ? QStringLiteral(" cut ") : QStringLiteral(" page end ");
    const QRect box(width - 80, y, 70, MarkHeight);
    p.fillRect(box, Qt::white);
    p.drawText(box, Qt::AlignCenter, label);
}

void DrawLine(QPainter &p, int y, const EscPos::TPaperLine &line, const QFont &regular, const QFont &bold)
{
    const int base = line.Tall() ? 2 * CellHeight : CellHeight;
    int x = Margin;
    for (const EscPos::TCell &cell : line.cells) {
        const EscPos::TStyle &s = cell.style;
        const int w = s.doubleWidth ? 2 * CellWidth : CellWidth;
        const int h = s.doubleHeight ? 2 * CellHeight : CellHeight;
        // Cells share the line's bottom edge: in a tall line a normal cell starts at y + 20, a
        // double-height one at y.
        const QRect box(x, y + base - h, w, h);
        QColor ink = s.red ? QColor(200, 0, 0) : Qt::black;
        if (s.inverse) {
            p.fillRect(box, ink);
            ink = Qt::white;
        }
        // The transform is saved and restored for each cell so that its scaling and offset do not
        // carry into the next cell.
        p.save();
        p.translate(box.topLeft());
        p.scale(s.doubleWidth ? 2 : 1, s.doubleHeight ? 2 : 1);
        p.setFont(s.bold ? bold : regular);
        p.setPen(ink);
        p.drawText(QRect(0, 0, CellWidth, CellHeight), Qt::AlignCenter, QString(cell.ch));
        if (s.underline)
            p.drawLine(0, CellHeight - 2, CellWidth, CellHeight - 2);
        p.restore();
        x += w;
    }
}

}  // namespace

QImage RenderSlipPreview(const QByteArray &bytes, int columns)
{
    const QList<EscPos::TPaperLine> paper = EscPos::Paper(bytes, columns);
    // For 42 columns the image is 2 × 16 + 420 = 452 pixels wide; double-width cells advance 20
    // pixels and can run past the right guide.
    const int width = 2 * Margin + columns * CellWidth;
    int height = 2 * Margin;
    for (const EscPos::TPaperLine &line : paper)
        height += LineHeight(line);

    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont regular(QStringLiteral("DejaVu Sans Mono"));
    regular.setStyleHint(QFont::Monospace);
    regular.setPixelSize(15);
    QFont bold = regular;
    bold.setBold(true);
    // The printable width, so text running past it shows.
    p.setPen(QColor(225, 225, 225));
    p.drawLine(Margin - 1, 0, Margin - 1, height);
    p.drawLine(width - Margin, 0, width - Margin, height);

    int y = Margin;
    for (const EscPos::TPaperLine &line : paper) {
        if (line.mark != EscPos::TPaperLine::Printed)
            DrawMark(p, y, width, line);
        else
            DrawLine(p, y, line, regular, bold);
        y += LineHeight(line);
    }
    return image;
}
