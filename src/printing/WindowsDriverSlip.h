#pragma once

#include "SlipPictures.h"

#include <QImage>
#include <QString>
#include <QStringList>

class TPrintInvoice;
class TPrintObject;
class TSystemPrinters;
class TLineitemItem;

// The slip of a link that is not printed direct to its port, drawn on the system printer
// its device names: one copy, one job. The lines used on a page are counted, and a slip
// longer than a page continues on the next with the invoice number and the page.
class TWindowsDriverSlip {
public:
    TWindowsDriverSlip(const TPrintInvoice &doc, TSystemPrinters &printers, QStringList imageFolders = ImageFolders());
    // Throws "Could not find the printer [device]" for a device that is not installed, and
    // the printer's errors; a slip that fails half way prints nothing.
    bool Print();

private:
    struct TPicture {
        QImage image;
        int height = 0;  // pixels, scaled to the slip's width
        int lines = 0;   // the lines it counts for on the page
        bool Present() const { return !image.isNull(); }
    };
    TPicture Picture(const QString &name) const;
    void Draw();
    void DrawTitle();
    void DrawCustomer();
    void DrawLines();
    void DrawLine(const TLineitemItem &line);
    void DrawTotals();
    void DrawPicture(const TPicture &picture);
    void Marks(bool first);
    QString OrderTitle() const;

    void Font(double size, int style = 0);
    void Line(const QString &text);
    void Centred(const QString &text);
    void Pair(const QString &left, const QString &right);
    void Separator();
    void ContinuationBreak();

    const TPrintInvoice &m_doc;
    TSystemPrinters &m_printers;
    QStringList m_imageFolders;
    TPrintObject *m_po = nullptr;
    int m_width = 0;  // W: pixels of the slip's lines
    int m_lines = 0;  // L: lines used on this page
    int m_page = 1;
    bool m_pageFull = false;
    TPicture m_header, m_footer, m_coupon, m_survey;
};
