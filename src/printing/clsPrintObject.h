#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <QStringList>

class QImage;
class QPrinter;

// Font styles as a set of bits.
enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = int;

// A line-oriented page in inches over a printer: a current vertical position that advances
// a text line at a time, text at an x position, centred, or as a label and a value pushed
// apart to a width, pictures stretched into a rectangle. Positions count from the paper's
// edge; what the printer cannot reach (its gutters) is left out of the drawing area.
//
// One object per job: the caller sets the printer up, then Start ... Finish. Errors of the
// printer pass to the caller; a job that is not finished is ended when the object goes.
class TPrintObject {
public:
    explicit TPrintObject(QPrinter &printer);
    ~TPrintObject();
    TPrintObject(const TPrintObject &) = delete;
    TPrintObject &operator=(const TPrintObject &) = delete;

    // Begins the job with the margins at the gutters; throws when the printer refuses it.
    bool Start();
    void Finish();
    void NewPage();
    // The current font's line and the printer's resolution, paper and gutters, read again.
    void Measure();

    // In inches; a margin that does not fit, or is not positive, falls back to its gutter.
    void SetMargins(double top, double bottom, double left, double right);
    void SetDetailArea(double top, double bottom);
    void SetAutoPaging(bool on) { m_autoPaging = on; }

    double GetY() const { return m_currentY; }
    void SetY(double inches) { m_currentY = inches; }
    void GotoDetailTop() { m_currentY = m_detailTop; }
    void NextLine() { m_currentY += LineHeight(); }
    void NewLines(int n);
    int CurrentYPixels() const { return InchesToPixelsY(m_currentY); }
    double LineHeight() const;  // inches

    void SetFont(const QString &name, double size, TFontStyles style = 0);
    void SaveFont();
    void RestoreFont();
    int TextWidth(const QString &text) const;  // pixels

    // y >= 0 an absolute position, -1 the next line (below the last one, whatever its
    // font), -2 the line last written again. A negative x is the left margin.
    void WriteLine(const QString &text, double x, double y);
    void WriteLineCentered(const QString &text, double y);
    void WriteCenteredInWidth(const QString &text, int width, double y);
    // Left and right with blanks between them so that the line fills width pixels as
    // nearly as blanks allow without passing it; left is cut when the two do not fit.
    QString JustifyPair(const QString &left, const QString &right, int width) const;
    // Pieces of the text, each as long as fits in width pixels: broken at a blank (which
    // goes) where there is one, else between characters, at least one character a piece.
    QStringList SplitToWidth(const QString &text, int width) const;
    // Stretched into the rectangle (pixels, drawing area); the position moves below it.
    void DrawBitmap(const QRect &rect, const QImage &bitmap);

    void GetPixelsPerInch(int &x, int &y) const;
    void GetPrintableArea(int &width, int &height) const;
    void GetGutters(int &top, int &bottom, int &right, int &left) const;
    int LeftMargin() const { return m_leftMargin; }
    int RightMargin() const { return m_rightMargin; }
    int TopMargin() const { return m_topMargin; }
    int BottomMargin() const { return m_bottomMargin; }
    double DetailTop() const { return m_detailTop; }
    double DetailBottom() const { return m_detailBottom; }
    double PhysicalWidthInches() const { return m_physicalWidthInches; }
    double PhysicalHeightInches() const { return m_physicalHeightInches; }
    int PageNumber() const { return m_page; }

    int InchesToPixelsX(double inches) const;
    int InchesToPixelsY(double inches) const;
    double PixelsToInchesX(int pixels) const;
    double PixelsToInchesY(int pixels) const;

private:
    int RaiseToGutterTop(int row);
    double Advance() const;
    void Draw(const QString &text, int x, int y);

    QPrinter &m_printer;
    QPainter m_painter;
    QFont m_font;
    QFontMetrics m_metrics;  // of m_font on the printer
    int m_ascent = 0;
    int m_lineSpacing = 0;      // the font's height and its external leading, pixels
    int m_lastLineSpacing = 0;  // that of the line last written
    int m_topMargin = 0, m_bottomMargin = 0, m_leftMargin = 0, m_rightMargin = 0;
    int m_pixelsPerInchX = 1, m_pixelsPerInchY = 1;
    int m_physicalWidth = 0, m_physicalHeight = 0;
    double m_physicalWidthInches = 0, m_physicalHeightInches = 0;
    int m_gutterLeft = 0, m_gutterRight = 0, m_gutterTop = 0, m_gutterBottom = 0;
    double m_detailTop = 0, m_detailBottom = 0;
    double m_currentY = 0;
    bool m_autoPaging = true;
    int m_page = 1;
    QFont m_savedFont;
};
