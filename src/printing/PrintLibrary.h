#pragma once

#include "DrawnPrinting.h"
#include "SlipPictures.h"

// The print library: slips, reports and labels drawn on the system's printers
// (SystemPrinters.h), with the pictures of the given folders.
class TSystemDrawing final : public TDrawnPrinting {
public:
    explicit TSystemDrawing(QStringList imageFolders = ImageFolders()) : m_imageFolders(std::move(imageFolders)) {}
    bool PrintWithWindowsDriver(TPrintInvoice &slip) override;
    bool PrintReports(int invoiceNum, const TOrvikPrintersItemList &links) override;
    void PrintKitchenLabels(int invoiceNum, int orderNum, const QString &waiter) override;

private:
    QStringList m_imageFolders;
};

// The program calls this once at start-up: the core's printing draws through the print
// library from then on (see DrawnPrinting.h).
void InstallDrawnPrinting();
