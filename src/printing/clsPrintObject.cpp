/*
 * Draws line-based print jobs on a QPrinter, with positions in inches from the paper's edge.
 * Measure reads the current font's line spacing and the printer's resolution, paper and gutters,
 * and raises the margins to at least the gutters; it runs on construction, on Start and on every
 * font change. WriteLine moves a current vertical position down one line at a time, by the taller
 * of this line's spacing and the last one's. Start must come before any drawing, which otherwise
 * throws, and Finish or the destructor ends the painter.
 */
#include "clsPrintObject.h"

#include "base/clsEVxException.h"

#include <QFontDatabase>
#include <QImage>
#include <QPrinter>
#include <algorithm>

namespace {

const QString RaisedIn = QStringLiteral("TPrintObject");

// The slips were laid out in the Windows fonts; their metric twins stand in for them
// where fontconfig does not already say so.
void SubstituteWindowsFonts()
{
    // The substitutions are made once per process, at the first TPrintObject. A substitution is
    // made only where the Windows family is missing and its twin is installed.
    static const bool done = [] {
        const QStringList families = QFontDatabase::families();
        const std::pair<const char *, const char *> twins[] = {{"Arial Narrow", "Liberation Sans Narrow"}, {"Arial", "Liberation Sans"}};
        for (const auto &[windows, twin] : twins)
            if (!families.contains(QLatin1String(windows)) && families.contains(QLatin1String(twin)))
                QFont::insertSubstitution(QLatin1String(windows), QLatin1String(twin));
        return true;
    }();
    (void)done;
}

QFont MakeFont(const QString &name, double size, TFontStyles style)
{
    QFont font(name);
    font.setPointSizeF(size);
    font.setBold(style & fsBold);
    font.setItalic(style & fsItalic);
    font.setUnderline(style & fsUnderline);
    font.setStrikeOut(style & fsStrikeOut);
    // The same shapes on every device, so widths measured are widths printed.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace

TPrintObject::TPrintObject(QPrinter &printer) : m_printer(printer), m_metrics(QFont())
{
    SubstituteWindowsFonts();
    m_font = MakeFont(QStringLiteral("Arial"), 10, 0);
    m_savedFont = m_font;
    Measure();
}

TPrintObject::~TPrintObject()
{
    if (m_painter.isActive())
        m_painter.end();
}

bool TPrintObject::Start()
{
    if (!m_painter.begin(&m_printer))
        throw EVxException(QStringLiteral("The print job could not be started on [") + m_printer.printerName() + u']',
                           RaisedIn + QStringLiteral(".Start"));
    // Each Start resets the page count and turns auto paging back on, so SetAutoPaging must be
    // called after it. Start also puts the margins at the gutters.
    m_page = 1;
    m_autoPaging = true;
    Measure();
    SetMargins(PixelsToInchesY(m_gutterTop), PixelsToInchesY(m_gutterBottom), PixelsToInchesX(m_gutterLeft),
               PixelsToInchesX(m_gutterRight));
    m_currentY = 0;
    return true;
}

void TPrintObject::Finish()
{
    if (m_painter.isActive())
        m_painter.end();
}

void TPrintObject::NewPage()
{
    // The position is set one line above the detail top with no previous line, so the next line
    // written with y -1 lands on the detail top.
    m_currentY = m_detailTop - LineHeight();
    m_lastLineSpacing = 0;
    if (!m_printer.newPage())
        throw EVxException(QStringLiteral("The printer [") + m_printer.printerName() + QStringLiteral("] did not start a new page"),
                           RaisedIn + QStringLiteral(".NewPage"));
    ++m_page;
}

void TPrintObject::Measure()
{
    m_metrics = QFontMetrics(m_font, &m_printer);
    m_ascent = m_metrics.ascent();
    m_lineSpacing = m_metrics.height() + m_metrics.leading();
    m_pixelsPerInchX = std::max(1, m_printer.logicalDpiX());
    m_pixelsPerInchY = std::max(1, m_printer.logicalDpiY());
    const QRect paper = m_printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = m_printer.pageRect(QPrinter::DevicePixel).toRect();
    m_physicalWidth = paper.width();
    m_physicalHeight = paper.height();
    m_physicalWidthInches = PixelsToInchesX(m_physicalWidth);
    m_physicalHeightInches = PixelsToInchesY(m_physicalHeight);
    // Gutters are what the printer cannot reach: the offset of the page rectangle inside the paper
    // on the left and top, and the rest of the paper on the right and bottom.
    m_gutterLeft = page.left() - paper.left();
    m_gutterTop = page.top() - paper.top();
    m_gutterRight = m_physicalWidth - m_gutterLeft - m_printer.width();
    m_gutterBottom = m_physicalHeight - m_gutterTop - m_printer.height();
    m_topMargin = std::max(m_topMargin, m_gutterTop);
    m_bottomMargin = std::max(m_bottomMargin, m_gutterBottom);
    m_leftMargin = std::max(m_leftMargin, m_gutterLeft);
    m_rightMargin = std::max(m_rightMargin, m_gutterRight);
}

void TPrintObject::SetMargins(double top, double bottom, double left, double right)
{
    if (left + right >= m_physicalWidthInches) {
        left = PixelsToInchesX(m_gutterLeft);
        right = PixelsToInchesX(m_gutterRight);
    }
    if (top + bottom >= m_physicalHeightInches) {
        top = PixelsToInchesY(m_gutterTop);
        bottom = PixelsToInchesY(m_gutterBottom);
    }
    // A positive margin is at least its gutter: 0.1 inch at 200 dpi is 20 pixels, and a 24-pixel
    // gutter makes it 24. A margin of zero or less gives the gutter.
    const auto margin = [](double inches, int gutter, int pixels) { return inches > 0 ? std::max(pixels, gutter) : gutter; };
    m_topMargin = margin(top, m_gutterTop, InchesToPixelsY(top));
    m_bottomMargin = margin(bottom, m_gutterBottom, InchesToPixelsY(bottom));
    m_leftMargin = margin(left, m_gutterLeft, InchesToPixelsX(left));
    m_rightMargin = margin(right, m_gutterRight, InchesToPixelsX(right));
}

void TPrintObject::SetDetailArea(double top, double bottom)
{
    m_detailTop = top;
    m_detailBottom = bottom;
    m_currentY = top - LineHeight();
    m_lastLineSpacing = 0;
}

void TPrintObject::NewLines(int n)
{
    for (int i = 0; i < n; ++i)
        NextLine();
}

double TPrintObject::LineHeight() const
{
    return PixelsToInchesY(m_lineSpacing);
}

void TPrintObject::SetFont(const QString &name, double size, TFontStyles style)
{
    m_font = MakeFont(name, size, style);
    if (m_painter.isActive())
        m_painter.setFont(m_font);
    Measure();
}

void TPrintObject::SaveFont()
{
    m_savedFont = m_font;
    m_savedFont.setFamily(m_font.family().left(30));
}

void TPrintObject::RestoreFont()
{
    m_font = m_savedFont;
    if (m_painter.isActive())
        m_painter.setFont(m_font);
    Measure();
}

int TPrintObject::TextWidth(const QString &text) const
{
    return m_metrics.horizontalAdvance(text);
}

int TPrintObject::RaiseToGutterTop(int row)
{
    return std::max(row, m_gutterTop);
}

void TPrintObject::WriteLine(const QString &text, double x, double y)
{
    // A negative x takes the left margin, and every column is at least the left gutter.
    const int column = std::max(x >= 0 ? InchesToPixelsX(x) : m_leftMargin, m_gutterLeft);
    int row = 0;
    if (y >= 0) {
        row = RaiseToGutterTop(InchesToPixelsY(y));
        // An absolute row below the paper is moved to the last row the printer reaches, but the
        // position kept is still y as given.
        if (m_physicalHeight < row)
            row = m_physicalHeight - m_gutterBottom;
        m_currentY = y;
    } else if (y > -1.5) {
        // With auto paging, a line that would pass the detail bottom starts a new page first.
        // Advance is then read again with no previous line, so this line lands on the detail top.
        if (m_autoPaging && m_currentY + Advance() > m_detailBottom)
            NewPage();
        // For example, at 200 dpi from 1.0 inch, a 40-pixel font after a 60-pixel one moves 0.3
        // inch to 1.3, which is row 260.
        m_currentY += Advance();
        row = InchesToPixelsY(m_currentY);
        // A line above what the printer reaches would be cut off: it starts there instead,
        // and the lines after it follow on.
        if (row < m_gutterTop) {
            row = m_gutterTop;
            m_currentY = PixelsToInchesY(m_gutterTop);
        }
    } else {
        row = RaiseToGutterTop(InchesToPixelsY(m_currentY));
    }
    // The painter's origin is the corner of the printable area, so the gutters are taken off the
    // paper positions.
    Draw(text, column - m_gutterLeft, row - m_gutterTop);
    m_lastLineSpacing = m_lineSpacing;
}

// A line after one in a larger font starts below all of that one, not over its foot.
double TPrintObject::Advance() const
{
    return PixelsToInchesY(std::max(m_lineSpacing, m_lastLineSpacing));
}

void TPrintObject::Draw(const QString &text, int x, int y)
{
    if (!m_painter.isActive())
        throw EVxException(QStringLiteral("Nothing can be written before the print job starts"), RaisedIn + QStringLiteral(".WriteLine"));
    if (!text.isEmpty())
        m_painter.drawText(QPoint(x, y + m_ascent), text);
}

void TPrintObject::WriteLineCentered(const QString &text, double y)
{
    // The midpoint of the reachable span, less half the text. For example, paper 800 wide with
    // gutters of 20 and 20 and text 200 wide gives 300.
    const int x = (m_physicalWidth + m_gutterLeft - m_gutterRight) / 2 - TextWidth(text) / 2;
    WriteLine(text, PixelsToInchesX(x), y);
}

// Over the lines of that width, which start where the printer starts to reach.
void TPrintObject::WriteCenteredInWidth(const QString &text, int width, double y)
{
    const int x = m_gutterLeft + width / 2 - TextWidth(text) / 2;
    WriteLine(text, PixelsToInchesX(x), y);
}

QString TPrintObject::JustifyPair(const QString &left, const QString &right, int width) const
{
    // A right part wider than the width comes back alone, with none of left.
    if (TextWidth(right) > width)
        return right;
    QString label = left;
    while (!label.isEmpty() && TextWidth(label + right) > width)
        label.chop(1);
    const auto line = [&](int blanks) -> QString { return label + QString(std::max(blanks, 0), u' ') + right; };
    const auto widthOf = [&](int blanks) { return TextWidth(line(blanks)); };
    // Start from an estimate, then find the fewest blanks that reach the width.
    const int blankWidth = std::max(1, TextWidth(QStringLiteral(" ")));
    // For example, width 320 with label and right at 200 and a 7-pixel blank: the estimate of 17
    // gives 319, one more gives 326, which passes the width, so 17 blanks are kept.
    int blanks = std::max(0, (width - widthOf(0)) / blankWidth);
    while (blanks > 0 && widthOf(blanks - 1) >= width)
        --blanks;
    while (widthOf(blanks) < width)
        ++blanks;
    if (blanks > 0 && widthOf(blanks) > width)
        --blanks;
    return line(blanks);
}

QStringList TPrintObject::SplitToWidth(const QString &text, int width) const
{
    QStringList pieces;
    QString rest = text;
    while (TextWidth(rest) > width) {
        // The longest prefix that fits, and at least one character.
        int low = 1, high = static_cast<int>(rest.size()) - 1;
        while (low < high) {
            const int mid = (low + high + 1) / 2;
            if (TextWidth(rest.left(mid)) <= width)
                low = mid;
            else
                high = mid - 1;
        }
        // Words stay whole where a blank allows it: a gate code cut in two misleads.
        const qsizetype blank = rest.at(low) == u' ' ? low : rest.left(low).lastIndexOf(u' ');
        if (blank > 0) {
            // For example, if 11 characters of "Gate code 4821" fit, the blank at 9 gives "Gate
            // code" and leaves "4821", and the blank itself is dropped.
            pieces << rest.left(blank);
            rest = rest.mid(blank + 1);
            continue;
        }
        pieces << rest.left(low);
        rest = rest.mid(low);
    }
    if (!rest.isEmpty() || pieces.isEmpty())
        pieces << rest;
    return pieces;
}

void TPrintObject::DrawBitmap(const QRect &rect, const QImage &bitmap)
{
    if (!m_painter.isActive())
        throw EVxException(QStringLiteral("Nothing can be drawn before the print job starts"), RaisedIn + QStringLiteral(".DrawBitmap"));
    m_painter.drawImage(rect, bitmap);
    // The position moves down by the picture's height, and the next line's advance then counts
    // only its own font.
    m_currentY += PixelsToInchesY(rect.height());
    m_lastLineSpacing = 0;
}

void TPrintObject::GetPixelsPerInch(int &x, int &y) const
{
    x = m_pixelsPerInchX;
    y = m_pixelsPerInchY;
}

void TPrintObject::GetPrintableArea(int &width, int &height) const
{
    width = m_physicalWidth - m_gutterLeft - m_gutterRight;
    height = m_physicalHeight - m_gutterTop - m_gutterBottom;
}

void TPrintObject::GetGutters(int &top, int &bottom, int &right, int &left) const
{
    top = m_gutterTop;
    bottom = m_gutterBottom;
    right = m_gutterRight;
    left = m_gutterLeft;
}

int TPrintObject::InchesToPixelsX(double inches) const
{
    // The value is truncated toward zero, so 0.6 inch at 203 dpi is 121 pixels, not 122.
    return static_cast<int>(inches * m_pixelsPerInchX);
}

int TPrintObject::InchesToPixelsY(double inches) const
{
    return static_cast<int>(inches * m_pixelsPerInchY);
}

double TPrintObject::PixelsToInchesX(int pixels) const
{
    return static_cast<double>(pixels) / m_pixelsPerInchX;
}

double TPrintObject::PixelsToInchesY(int pixels) const
{
    return static_cast<double>(pixels) / m_pixelsPerInchY;
}
