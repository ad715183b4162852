#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What a PDF holds, read back with poppler's tools (pdftotext -bbox, pdfimages -list,
// pdffonts), in points from the top left corner of each page.
struct TPdfWord {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
};

// The words that share a line, left to right.
struct TPdfLine {
    double x = 0, y = 0, right = 0, bottom = 0;
    QString text;
};

struct TPdfPage {
    double width = 0, height = 0;
    QList<TPdfWord> words;
    QList<TPdfLine> Lines() const;
    QString Text() const;  // the lines, one a line
};

struct TPdfImage {
    int page = 0;
    int width = 0, height = 0;  // pixels of the picture
    double xPpi = 0, yPpi = 0;  // as placed: pixels per inch
    double WidthInches() const { return xPpi > 0 ? width / xPpi : 0; }
};

class TPdf {
public:
    // A file that is not a whole PDF (yet) has no pages.
    explicit TPdf(const QString &file);
    QList<TPdfPage> Pages;
    QList<TPdfImage> Images;
    QStringList Fonts;  // the font names as embedded

    QString Text() const;  // every page, each after a line "--- page N"
    // The first line holding the text, and its page (0 based); nullptr when none does.
    const TPdfLine *Find(const QString &text, int *page = nullptr) const;
    // The first word that is the text.
    const TPdfWord *Word(const QString &text) const;

private:
    QList<QList<TPdfLine>> m_lines;
};

// A file in the folder whose name holds the fragment, once poppler reads it whole; empty
// after the time is up. For printers that write the PDF while it is being looked at.
QString WaitForPdf(const QString &folder, const QString &fragment, int timeoutMs = 30000);

// Pictures of the pages as people see them (pdftoppm): base-1.png, base-2.png ...
bool RenderPages(const QString &pdf, const QString &base, int dpi);
