#pragma once

#include "records/clsOrvikPrinters.h"

#include <QString>

class TPrintInvoice;

// What printing draws on paper through the system's printers: the slip of a link that is
// not printed direct to its port, the report files of links that name one, and the
// kitchen labels. The print library fills it in; the core only calls it, so nothing below
// the program needs widgets or the print support to print.
class TDrawnPrinting {
public:
    virtual ~TDrawnPrinting() = default;
    // One copy of the slip on the link's system printer; false when nothing was produced.
    virtual bool PrintWithWindowsDriver(TPrintInvoice &slip) = 0;
    // The invoice's report on each link that has a ReportFileName; the last link's result.
    virtual bool PrintReports(int invoiceNum, const TOrvikPrintersItemList &links) = 0;
    // The labels of the invoice's items on the label printer ("PLABEL DEV").
    virtual void PrintKitchenLabels(int invoiceNum, int orderNum, const QString &waiter) = 0;
};

// The installed drawing, or nothing while none is.
TDrawnPrinting *DrawnPrinting();
void SetDrawnPrinting(TDrawnPrinting *drawing);
