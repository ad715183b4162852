/*
 * Serves the core's drawn printing by building a short-lived printer object for each call (a
 * driver slip, one invoice's reports or kitchen labels), and installs one lasting instance as that
 * printing.
 */
#include "PrintLibrary.h"

#include "SystemPrinters.h"
#include "WindowsDriverSlip.h"
#include "clsCRReport.h"
#include "clsPrintLabels.h"
#include "records/clsOrvikSettings.h"

bool TSystemDrawing::PrintWithWindowsDriver(TPrintInvoice &slip)
{
    return TWindowsDriverSlip(slip, SystemPrinters(), m_imageFolders).Print();
}

bool TSystemDrawing::PrintReports(int invoiceNum, const TOrvikPrintersItemList &links)
{
    TCRInvoice report(nullptr, m_imageFolders);
    report.SetInvoiceNumber(invoiceNum);
    report.Links = links;
    return report.Print();
}

void TSystemDrawing::PrintKitchenLabels(int invoiceNum, int orderNum, const QString &waiter)
{
    // When no settings are loaded, the label printer gets a null connection instead of failing
    // here.
    TAdoConnection *connection = OrvikSettings ? OrvikSettings->AdoConnection() : nullptr;
    TPrintLabels(connection, SystemPrinters(), TLabelSettings::From(OrvikSettings)).PrintKitchenLabels(invoiceNum, orderNum, waiter);
}

void InstallDrawnPrinting()
{
    // It is static so that the pointer handed over stays valid for the rest of the run.
    static TSystemDrawing drawing;
    SetDrawnPrinting(&drawing);
}
