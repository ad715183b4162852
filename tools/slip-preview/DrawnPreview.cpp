/*
 * Prints one invoice into PDF files, as printers that print through their drivers would.
 * PrintDrawnPreview opens its own connection and loads the till's settings. It installs those
 * settings, a set of PDF printers and a drawing backend as process-wide globals, and a scope guard
 * restores them on every exit, by return or by throw. It then prints the slip, the kitchen labels
 * and the two reports, and lists the files made. SetUpLink gives each link the printer id of the
 * till's own link of the same category.
 */
#include "DrawnPreview.h"

#include "base/clsEVxException.h"
#include "data/AdoObjects.h"
#include "printing/PrintLibrary.h"
#include "printing/ReportFiles.h"
#include "printing/SystemPrinters.h"
#include "printing/clsCRReport.h"
#include "printing/clsPrintLabels.h"
#include "printing/modOrvikPrinters.h"
#include "records/clsOrvikSettings.h"
#include "records/clsTransactions.h"

#include <QFileInfo>

namespace {

// Highest InvoiceNum among rows with TransType 3. An empty result and a NULL maximum both give 0,
// which the caller reports as no invoice.
int NewestInvoice(TAdoConnection &con)
{
    TAdoQuery query(&con);
    query.SetSQL(QStringLiteral("SELECT MAX(InvoiceNum) AS Newest FROM Invoices WHERE TransType = 3"));
    query.Open();
    return query.Eof() || query.FieldByName(QStringLiteral("Newest")).IsNull()
               ? 0
               : static_cast<int>(query.FieldByName(QStringLiteral("Newest")).AsInteger());
}

// A link of the preview: the printer of the till's link of that category (so that the
// kitchen's items are its own), printed through the driver of the device.
void SetUpLink(TOrvikPrintersItem &link, const TOrvikSettings &settings, quint8 category, const QString &device)
{
    T_PrintersItem &printer = link.Printer();
    printer.SetName(device);
    printer.SetCategory(category);
    printer.SetType(ptNarrow);
    // The first till link whose printer has this category wins; with no match, PrintersID and
    // fkPrintersID keep the link's defaults.
    const TOrvikPrinters &links = settings.ThisTill().Printers;
    for (int i = 0; i < links.Count(); ++i)
        if (links.Items(i)->Printer().Category() == category) {
            printer.SetPrintersID(links.Items(i)->Printer().PrintersID());
            link.SetfkPrintersID(links.Items(i)->Printer().PrintersID());
            break;
        }
    link.SetDevice(device);
    // Not direct to a port, so the link prints through the system printers installed in
    // PrintDrawnPreview.
    link.SetDirectToPort(false);
    link.SetCopies(1);
}

}  // namespace

void PrintDrawnPreview(const TDrawnPreviewOptions &options, QTextStream &out)
{
    TAdoConnection con;
    con.SetConnectionString(options.connectionString);
    con.Open();
    TOrvikSettings settings;
    settings.SetAdoConnection(&con);
    settings.Load(options.till);
    // The global is saved so the guard can put the previous settings back.
    TOrvikSettings *previous = OrvikSettings;
    OrvikSettings = &settings;

    // The device names Slip, Labels and Reports match those given to SetUpLink and labels.Device,
    // which is how each print reaches its paper.
    TPdfPrinters printers(options.folder);
    printers.Add(QStringLiteral("Slip"), TPaper::Roll80());
    printers.Add(QStringLiteral("Labels"), TPaper::Label62());
    printers.Add(QStringLiteral("Reports"), TPaper::Roll80());
    SetSystemPrinters(&printers);
    TSystemDrawing drawing;
    SetDrawnPrinting(&drawing);
    // Declared after all three globals are set, so the throw below also restores them.
    const auto restore = qScopeGuard([&] {
        SetDrawnPrinting(nullptr);
        SetSystemPrinters(nullptr);
        OrvikSettings = previous;
    });

    // An option of 0 or less picks the newest invoice; when there is none, NewestInvoice gives 0
    // and the check below throws.
    const int invoice = options.invoiceNum > 0 ? options.invoiceNum : NewestInvoice(con);
    TTransaction t;
    if (invoice <= 0 || !modOrvikPrinters::LoadForPrinting(t, invoice))
        throw EVxException(QStringLiteral("No invoice %1 in the database").arg(invoice), QStringLiteral("slip-preview"));
    out << "Invoice " << invoice << ", order " << t.OrderNum << Qt::endl;

    TOrvikPrintersItem slip;
    SetUpLink(slip, settings, pcInvoicePrinter, QStringLiteral("Slip"));
    modOrvikPrinters::PrintInvoice(t, {&slip}, false);

    TLabelSettings labels = TLabelSettings::From(&settings);
    labels.Device = QStringLiteral("Labels");
    TPrintLabels(&con, printers, labels).PrintKitchenLabels(invoice, t.OrderNum, t.GetWaiterName());

    TOrvikPrintersItem invoiceReport, kitchenReport;
    SetUpLink(invoiceReport, settings, pcInvoicePrinter, QStringLiteral("Reports"));
    // A relative --report path is resolved against the working directory; an empty one keeps
    // Invoice.rpt.
    invoiceReport.SetReportFileName(options.report.isEmpty() ? QStringLiteral("Invoice.rpt")
                                                             : QFileInfo(options.report).absoluteFilePath());
    SetUpLink(kitchenReport, settings, pcProductionPrinter, QStringLiteral("Reports"));
    kitchenReport.SetReportFileName(QStringLiteral("Kitchen.rpt"));
    TCRInvoice reports;
    reports.SetInvoiceNumber(invoice);
    // Both reports go out in one Print call on the Reports device, first the invoice report and
    // then the kitchen report.
    reports.Links = {&invoiceReport, &kitchenReport};
    reports.Print();

    // Lists every file the PDF printers wrote, including the slip and the labels.
    for (const QString &file : printers.Files())
        out << file << Qt::endl;
}
