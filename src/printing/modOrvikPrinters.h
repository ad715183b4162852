#pragma once

#include "records/clsOrvikPrinters.h"

#include <QString>

class TPrintInvoice;
class TTransaction;

// Which of the till's printers a print goes to: bits of the printer categories.
enum TPrinterSelection { psInvoicePrinters = 1, psProductionPrinters = 2 };

// Printing one invoice on the printers of this till (the program's loaded settings).
namespace modOrvikPrinters {

// Loads the invoice for printing and prints it; errors propagate.
void PrintTransaction(int invoiceNum, int selection, bool reprint, bool duplicate, bool prompt);

// Chooses the till's links by category (asking first when prompt is set) and prints slips,
// reports and labels. Label errors are shown, not raised.
void Print(TTransaction &transaction, int selection, bool prompt, bool duplicate, bool allowInvoicePrinters);

// The shop's texts on slips and reports: "BUS NAME", "BUS BRANCH", "PHONE NUM", "VATREGNUM"
// and "STORE MSG".
struct TShopTexts {
    QString busName, busBranch, phoneNum, vatRegNum, storeMsg;
};
TShopTexts ShopTexts();

// Loads the invoice with its lines, customer, cashier and driver, as printing reads it;
// false when there is no such invoice.
bool LoadForPrinting(TTransaction &transaction, int invoiceNum);
// The slip document's header values, amounts and texts from the loaded transaction (not
// its lines), from this till's settings.
void FillDocument(TPrintInvoice &doc, TTransaction &transaction, bool duplicate);

// Fills one slip document from the transaction and prints it on each link. The second pass
// prints the lines ungrouped, on production printers only. Errors come back as an
// ETitledError headed "Failed to print invoice #: N".
void PrintInvoice(TTransaction &transaction, const TOrvikPrintersItemList &links, bool duplicate, bool secondPass = false);

// The assignment's print: the invoice on this till's invoice printers as a repeated print,
// without duplicate mark and without asking. A failure is reported, never passed on.
void PrintAssignedInvoice(int invoiceNum);

// A short test slip through the link's own path (port, queue or drawn), with the usual
// errors; writes nothing to the settings. False when the link prints nothing (type "None"
// direct to the port).
bool PrintTestSlip(const TOrvikPrintersItem &link);

}  // namespace modOrvikPrinters
