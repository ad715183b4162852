/*
 * Sends one invoice to this till's printers. Each entry point reads the settings again through
 * TDispatchSettings::Read. Print copies the till's printer links, sorts them by category into slip
 * and report lists (asking per link when prompted) and hands the slips to PrintInvoice.
 * PrintInvoice fills a TPrintInvoice through Fill, adds the lines either grouped or with their
 * production printers, and prints it on each link. With grouping on, Print calls PrintInvoice a
 * second time with secondPass, so the ungrouped lines reach the non-invoice printers. Reports and
 * kitchen labels go through DrawnPrinting.
 */
#include "modOrvikPrinters.h"

#include "DrawnPrinting.h"
#include "PrintErrors.h"
#include "SettingValues.h"
#include "SlipText.h"
#include "access/clsApp.h"
#include "base/modMsgDlgs.h"
#include "records/modTimingLog.h"
#include "base/modUtils.h"
#include "clsPrintInvoice.h"
#include "records/clsOrvikSettings.h"
#include "records/clsPricesLinkPrinters.h"
#include "records/clsTransactions.h"

#include <QElapsedTimer>
#include <cmath>

namespace modOrvikPrinters {

namespace {

// The "raised in" name attached to every exception that PrintInvoice throws or wraps.
const QString PrintInvoiceRaisedIn = QStringLiteral("TfrmTransaction.PrintInvoice");

// The settings the dispatch reads, from the program's loaded settings.
struct TDispatchSettings {
    QString busName, busBranch, phoneNum, storeMsg, vatRegNum, delivMsg, labelDevice;
    // Defaults stay in place when Read returns early because no settings are loaded.
    double vatRate = 14;
    TDateTime deliveryTime = 0;
    bool groupItems = false;
    bool newItemsOnly = false;
    bool waiterDetails = false;

    static TDispatchSettings Read()
    {
        // With OrvikSettings null, every text is empty and every other field keeps its default.
        TDispatchSettings s;
        if (!OrvikSettings)
            return s;
        TOrvikGlobalSettings &g = OrvikSettings->GlobalSettings;
        const TOrvikLocalSettings &l = OrvikSettings->ThisTill();
        // A missing settings item reads as empty text rather than failing.
        const auto text = [](TSysDataItem *item) { return item ? item->AsString() : QString(); };
        s.busName = text(g.BusName);
        s.busBranch = g.BusBranch();
        s.phoneNum = text(g.PhoneNum);
        s.storeMsg = text(g.StoreMsg);
        s.vatRegNum = text(g.VatRegNum);
        s.delivMsg = text(g.DelivMsg);
        s.labelDevice = text(l.PlabelDev);
        ReadSetting(g.VatRate, s.vatRate);
        // A delivery time that cannot be converted leaves 0, so the due time printed equals the
        // order time.
        try {
            if (g.DeliveryTime)
                s.deliveryTime = g.DeliveryTime->AsTime();
        } catch (const EConvertError &) {
        }
        ReadSetting(l.GrpItemsOnInv, s.groupItems);
        ReadSetting(l.NewItemsOnly, s.newItemsOnly);
        ReadSetting(l.WaiterDetails, s.waiterDetails);
        return s;
    }
};

// A link of this till to print on: a copy, so that printing (the "LPT1" rule) changes
// nothing in the till's settings.
std::unique_ptr<TOrvikPrintersItem> CopyOf(const TOrvikPrintersItem &link)
{
    auto copy = std::make_unique<TOrvikPrintersItem>();
    copy->SetfkTillsID(link.fkTillsID());
    copy->SetfkPrintersID(link.fkPrintersID());
    copy->SetDevice(link.Device());
    copy->SetDirectToPort(link.DirectToPort());
    copy->SetCopies(link.Copies());
    copy->SetReportFileName(link.ReportFileName());
    copy->SetPrintLinePrices(link.PrintLinePrices());
    copy->SetPrintKitchenTotals(link.PrintKitchenTotals());
    const T_PrintersItem &from = link.Printer();
    T_PrintersItem &printer = copy->Printer();
    printer.SetPrintersID(from.PrintersID());
    printer.SetName(from.Name());
    printer.SetCategory(from.Category());
    printer.SetType(from.Type());
    printer.SetModel(from.Model());
    printer.SetPageLength(from.PageLength());
    printer.SetPageWidth(from.PageWidth());
    printer.SetFooterHeight(from.FooterHeight());
    printer.SetPrintLateVoucher(from.PrintLateVoucher());
    printer.SetExtendedProductionSlip(from.ExtendedProductionSlip());
    copy->ResetFlags();
    return copy;
}

// "ss:zzz" of the time since the timer started.
QString Elapsed(const QElapsedTimer &timer)
{
    const qint64 ms = timer.elapsed();
    // Only seconds within the minute and milliseconds are shown: 75042 ms gives "15:042", because
    // the minutes are dropped.
    return QStringLiteral("%1:%2").arg((ms / 1000) % 60, 2, 10, QChar(u'0')).arg(ms % 1000, 3, 10, QChar(u'0'));
}

QString PersonName(const TEmployee &employee)
{
    // The outer trim removes the joining blank when one of the names is empty.
    return QString(TrimBlanks(employee.FirstName) + u' ' + TrimBlanks(employee.LastName)).trimmed();
}

// The order check code: order, cashier, map square and total; with the days since the
// customer's last order in front when there is one.
QString OffCode(TTransaction &t, const QString &cashier, Currency total)
{
    // Order number, cashier, map reference and total, each joined by "/".
    const QString tail = QString::number(t.OrderNum) + u'/' + cashier + u'/' + SlipText::Field(t.Customer.GridRef) + u'/' +
                         SlipText::Fixed2(total.ToDouble());
    // The day count is added only for a linked customer with a recorded last order date. It is
    // counted between calendar dates, so a last order yesterday gives a "1/" prefix.
    if (t.Customer.InvLink > 0 && t.Customer.DateLast > 0) {
        const qint64 days = DateTimes::DateOf(t.Customer.DateLast).daysTo(DateTimes::DateOf(DateTimes::Now()));
        return QString::number(days) + u'/' + tail;
    }
    return tail;
}

void Fill(TPrintInvoice &doc, TTransaction &t, bool duplicate, const TDispatchSettings &s)
{
    using SlipText::Field;
    doc.SetBusinessName(s.busName);
    doc.SetBranchName(s.busBranch);
    doc.SetPhoneNumber(s.phoneNum);
    doc.SetStoreMessage(s.storeMsg);
    doc.SetVatNumber(s.vatRegNum);
    doc.SetOrderNumber(QString::number(t.OrderNum));
    doc.SetReprint(t.Reprint);
    doc.SetDuplicate(duplicate);
    if (!t.DriverAttend.EmpNum.isEmpty()) {
        // Uses the global App when there is one, otherwise a temporary TApp on the transaction's
        // own connection.
        const int deliveries =
            App ? App->GetNoOfDeliveries(t.DriverAttend.EmpNum) : TApp(t.AdoConnection()).GetNoOfDeliveries(t.DriverAttend.EmpNum);
        // delivMsg is a format whose arguments are the driver's first name and that driver's
        // delivery count.
        doc.SetDeliveryMessage(FormatArgs(s.delivMsg, {TrimBlanks(t.DriverAttend.FirstName), deliveries}));
    }
    if (s.waiterDetails)
        doc.SetWaiterName(t.GetWaiterName());
    doc.SetInvoiceNote(Field(t.AdhocNote));
    const TCustomer &customer = t.Customer;
    doc.SetCustomerName(customer.Empty() ? QString() : customer.GetFullName());
    doc.SetCustomerFlat(Field(customer.Flat));
    doc.SetCustomerStreet(TrimBlanks(Field(customer.StreetNo) + u' ' + Field(customer.Street)));
    doc.SetCustomerAddress2(Field(customer.Address2));
    doc.SetCustomerSuburb(Field(customer.Suburb));
    doc.SetMapReference(Field(customer.GridRef));
    doc.SetCustomerTelephone(Field(customer.Telephone));
    doc.SetCustomerCell(Field(customer.Cell));
    doc.SetCustomerDescription(Field(customer.Descriptn));
    doc.SetDeliveryCharge(t.GetDelivChg());
    doc.SetTransType(static_cast<quint8>(t.TransType()));
    doc.SetInvoiceNumber(QString::number(t.InvoiceNum()));
    // A transaction without a date (0 or less) prints the current date and time.
    const QDateTime date = t.Date() > 0 ? DateTimes::ToQDateTime(t.Date()) : DateTimes::ToQDateTime(DateTimes::Now());
    doc.SetDateText(QLocale().toString(date.date(), QStringLiteral("d MMM yyyy")));
    doc.SetTimeText(date.toString(QStringLiteral("hh:mm")));
    // The due time is the order's time of day plus the delivery time, with whole days cut off so
    // it wraps past midnight. For example, 23:30 plus 01:00 is 1.0208 days, which becomes 0.0208
    // and prints as "00:30".
    const TDateTime due = DateTimes::TimeOf(t.Date()) + DateTimes::TimeOf(s.deliveryTime);
    doc.SetDueTimeText(DateTimes::ToQDateTime(due - std::floor(due)).toString(QStringLiteral("hh:mm")));
    const QString cashier = PersonName(t.CashierAttend);
    doc.SetCashierName(cashier);
    doc.SetTableNumber(Field(t.TableNum));
    doc.Lines.VatRate = s.vatRate;
    doc.SetPaidOnline(t.PaidOnline);
    doc.SetModifiedOrder(t.IsModifiedOrder());

    // In the new-only mode the totals are those of the new lines.
    const bool newOnly = t.HasNewLines() && s.newItemsOnly;
    Currency vat;
    // Outside new-only mode, the VAT is taken from the full transaction before RecomputeTotals
    // changes the totals. The two calls before GetVat run first, in that order.
    if (!newOnly) {
        t.GetAfterDisc();
        t.GetNetOVat();
        vat = t.GetVat();
    }
    // From here on, the totals read from the transaction are those that RecomputeTotals leaves for
    // the chosen mode.
    t.Lines.RecomputeTotals(newOnly);
    const Currency delivery = t.GetDelivChg();
    const Currency subtotal = t.GetTotalPrice() + delivery;
    const Currency total = t.GetAfterDisc();
    if (newOnly)  // the VAT inside the new lines' amount; the delivery charge carries none
        vat = (total - delivery - (total - delivery).MulDouble(100.0 / (100.0 + s.vatRate))).RoundToCents();
    doc.SetVat(vat);
    doc.SetSubtotal(subtotal);
    // The subtotal divided by (1 + rate): at 14%, a subtotal of 114 gives 100.
    doc.SetSubtotalExcl(subtotal.MulDouble(1.0 / (s.vatRate / 100.0 + 1.0)).RoundToCents());
    // The discount part is shown only when the total after discount differs from the subtotal.
    doc.SetHasDiscount(total != subtotal);
    doc.SetTotal(total);
    // Line and invoice discounts together, so the subtotal less the discount is the total.
    doc.SetDiscountAmount(t.GetDiscountLine() + t.GetDiscountInvoice());
    doc.SetDiscountDescription(Field(t.InvoiceDiscountDescription));
    doc.SetOffCode(OffCode(t, cashier, total));
    doc.SetTendered(t.Payment.Tendered());
    doc.SetChange(t.Payment.Change());
    doc.SetCouponFileName(Field(t.CouponFilename));
}

// Copies one transaction line into a print line, attaching the given production printers.
TPrintLine LineOf(const TLineitemItem &line, const T_PrintersList &printers)
{
    TPrintLine p;
    p.NoInvPrint = line.NoInvPrint;
    p.IsNew = line.NewItem();
    p.ParentLineNum = line.ParentLineNum;
    p.Modified = line.Modified();
    p.Printers = printers;
    p.LineTotal = line.LineTotal();
    p.Price = line.Price();
    p.PicklistID = line.fkPicklistsID;
    p.Grouping = line.Grouping;
    p.CategoryDescription = line.CategoryDescription;
    p.Status = line.Status;
    p.Size = line.Size;
    p.Description = line.ItemDesc;
    p.Quantity = line.Quantity();
    return p;
}

// Lines of the same item at the same price as one line of their total quantity.
void AddGroupedLines(TPrintInvoice &doc, TTransaction &t)
{
    // Lines match on Code, description and price. The first such line is cloned, and each later
    // match only adds its quantity. Example: code X qty 1 and code X qty 2 at the same price print
    // as one line of qty 3, carrying the first line's status, parent and new flag.
    TLineitem merged;
    merged.VatRate = t.Lines.VatRate;
    for (int i = 0; i < t.Lines.Count(); ++i) {
        const TLineitemItem &line = *t.Lines.Items(i);
        TLineitemItem *same = nullptr;
        for (int k = 0; k < merged.Count() && !same; ++k) {
            TLineitemItem *m = merged.Items(k);
            if (m->Code == line.Code && m->ItemDesc == line.ItemDesc && m->Price() == line.Price())
                same = m;
        }
        if (same) {
            same->SetQuantity(same->Quantity() + line.Quantity());
        } else {
            merged.Add()->Clone(line);
        }
    }
    for (int k = 0; k < merged.Count(); ++k)
        doc.AddLine(k == 0, LineOf(*merged.Items(k), {}));
}

// The production printers of each line: those of the links that the item is set to print
// on. A line of status "C" and a child line go where the line before them went.
void AddLinesWithPrinters(TPrintInvoice &doc, TTransaction &t, const TOrvikPrintersItemList &links, const TPricesLinkPrinters &priceLinks,
                          bool newOnly)
{
    // Holds the printers of the line before, for status "C" and child lines to inherit.
    T_PrintersList previous;
    bool first = true;
    for (int i = 0; i < t.Lines.Count(); ++i) {
        const TLineitemItem &line = *t.Lines.Items(i);
        T_PrintersList printers;
        // The break stops after the first matching price link, so each link adds its printer at
        // most once, in the order of links.
        for (TOrvikPrintersItem *link : links)
            for (int k = 0; k < priceLinks.Count(); ++k) {
                const TPricesLinkPrintersItem &priceLink = *priceLinks.Items(k);
                if (priceLink.fkPricesID() == line.Recipe && priceLink.fkPrintersID() == link->Printer().PrintersID()) {
                    printers.append(&link->Printer());
                    break;
                }
            }
        // A line inherits only when the line before had printers; otherwise it keeps its own list,
        // even if that list is empty.
        if ((line.Status == QLatin1String("C") || line.ParentLineNum >= 0) && !previous.isEmpty())
            printers.AssignList(previous);
        // Updated before the new-only skip, so a skipped line still passes its printers on to the
        // lines that follow it.
        previous.AssignList(printers);
        // In new-only mode an old, unchanged line is left out. An old, modified line is printed
        // and marks the whole slip as a modified order.
        if (newOnly && !line.NewItem()) {
            if (!line.Modified())
                continue;
            doc.SetModifiedOrder(true);
        }
        // first is true only for the first line actually added, not for the first line of the
        // transaction.
        doc.AddLine(first, LineOf(line, printers));
        first = false;
    }
}

}  // namespace

// The fields are given in TShopTexts' order, which places vatRegNum before storeMsg.
TShopTexts ShopTexts()
{
    const TDispatchSettings s = TDispatchSettings::Read();
    return {s.busName, s.busBranch, s.phoneNum, s.vatRegNum, s.storeMsg};
}

bool LoadForPrinting(TTransaction &t, int invoiceNum)
{
    TAdoConnection *connection = OrvikSettings ? OrvikSettings->AdoConnection() : nullptr;
    // Without loaded settings there is no connection, so this throws before any load is tried.
    if (!connection)
        throw EVxException(QStringLiteral("The settings of this till are not loaded"), QStringLiteral("PrintTransaction"));
    t.SetAdoConnection(connection);
    // The VAT rate is set on the lines before the load.
    t.Lines.VatRate = TDispatchSettings::Read().vatRate;
    t.Mode = 2;
    // False when no invoice has this number.
    return t.LoadByInvoiceNum(invoiceNum);
}

void FillDocument(TPrintInvoice &doc, TTransaction &t, bool duplicate)
{
    Fill(doc, t, duplicate, TDispatchSettings::Read());
}

void PrintInvoice(TTransaction &t, const TOrvikPrintersItemList &links, bool duplicate, bool secondPass)
{
    QElapsedTimer timer;
    timer.start();
    const QString number = QString::number(t.InvoiceNum());
    // These two checks sit outside the try, so they reach the caller as plain EVxException and are
    // not wrapped in ETitledError.
    if (t.Lines.Count() == 0)
        throw EVxException(QStringLiteral("No lineitems available to print for invoice number: ") + number, PrintInvoiceRaisedIn);
    if (links.isEmpty())
        throw EVxException(QStringLiteral("No printers available to print to"), PrintInvoiceRaisedIn);
    try {
        const TDispatchSettings s = TDispatchSettings::Read();
        TPrintInvoice doc(TSlipSettings::From(OrvikSettings));
        // A missing invoice number is shown to the user and the job ends without an exception.
        if (t.InvoiceNum() <= 0) {
            ShowError(QStringLiteral("No invoice information for invoice number: ") + number + QStringLiteral("\r\r") +
                      QStringLiteral("Aborting Print Job..."));
            return;
        }
        Fill(doc, t, duplicate, s);
        // Must match the condition Fill uses, so the lines chosen agree with the totals printed.
        const bool newOnly = t.HasNewLines() && s.newItemsOnly;
        TPricesLinkPrinters priceLinks;
        priceLinks.SetAdoConnection(t.AdoConnection());
        priceLinks.LoadForInvoice(t.InvoiceNum());
        t.Lines.RelinkChildren();
        // Grouping applies only on the first pass and never in new-only mode.
        if (s.groupItems && !newOnly && !secondPass)
            AddGroupedLines(doc, t);
        else
            AddLinesWithPrinters(doc, t, links, priceLinks, newOnly);
        if (newOnly)
            doc.SetNotAllPrinted(doc.DescribedLineCount() < t.Lines.CountDescribed());
        for (TOrvikPrintersItem *link : links)
            if (!secondPass || link->Printer().Category() != pcInvoicePrinter)
                doc.Print(*link);
        WriteTimingLog(QStringLiteral("Populate PrintInvoice and Print: ") + Elapsed(timer));
    } catch (const std::exception &e) {
        // Any standard exception from filling or printing comes back as an ETitledError that
        // carries the invoice number.
        throw ETitledError(QStringLiteral("Failed to print invoice #: ") + number, ExceptionMessage(e), PrintInvoiceRaisedIn);
    }
}

void Print(TTransaction &t, int selection, bool prompt, bool duplicate, bool allowInvoicePrinters)
{
    // Does nothing, without any message, when there are no lines, no settings or no printers for
    // this till.
    if (t.Lines.Count() == 0 || !OrvikSettings || OrvikSettings->ThisTill().Printers.Count() == 0)
        return;
    const TDispatchSettings s = TDispatchSettings::Read();
    std::vector<std::unique_ptr<TOrvikPrintersItem>> printers;
    for (int i = 0; i < OrvikSettings->ThisTill().Printers.Count(); ++i)
        printers.push_back(CopyOf(*OrvikSettings->ThisTill().Printers.Items(i)));
    TOrvikPrintersItemList slips, reports;
    // A link is kept when it names a report file, or when it has a device and a printer type other
    // than ptNone. Report links go to reports and all others to slips. With prompt set, a No
    // answer drops only that link.
    const auto choose = [&](quint8 category, const QString &question) {
        for (const std::unique_ptr<TOrvikPrintersItem> &owned : printers) {
            TOrvikPrintersItem *link = owned.get();
            if (link->Printer().Category() != category)
                continue;
            const bool report = !TrimBlanks(link->ReportFileName()).isEmpty();
            if (!report && (TrimBlanks(link->Device()).isEmpty() || link->Printer().Type() == ptNone))
                continue;
            if (prompt && MessageDialog(question + link->Printer().Name() + u']', mtConfirmation, {mbYes, mbNo}) != mrYes)
                continue;
            (report ? reports : slips).append(link);
        }
    };
    // Invoice printers need both the selection bit and the caller's permission; production
    // printers need only their bit.
    if ((selection & psInvoicePrinters) && allowInvoicePrinters)
        choose(pcInvoicePrinter, QStringLiteral("Print to invoice printer? ["));
    if (selection & psProductionPrinters)
        choose(pcProductionPrinter, QStringLiteral("Print to production printer? ["));

    if (!slips.isEmpty()) {
        PrintInvoice(t, slips, duplicate, false);
        // The grouped lines carry no production printers: they go again, one by one.
        if (s.groupItems && !(t.HasNewLines() && s.newItemsOnly))
            PrintInvoice(t, slips, duplicate, true);
    }
    if (!reports.isEmpty()) {
        // Reports cannot fall back to slip printing: without DrawnPrinting they raise an error
        // naming the first report and its printer.
        if (TDrawnPrinting *drawing = DrawnPrinting())
            drawing->PrintReports(t.InvoiceNum(), reports);
        else
            throw EVxException(QStringLiteral("The report \"") + reports.first()->ReportFileName() + QStringLiteral("\" of the printer [") +
                                   reports.first()->Printer().Name() +
                                   QStringLiteral("] was not printed: this program cannot print reports yet"),
                               QStringLiteral("TCRInvoice.Print"));
    }
    // Labels are printed only when this till has a label device set, and after a Yes when
    // prompted.
    const QString labelDevice = TrimBlanks(s.labelDevice);
    if (labelDevice.isEmpty())
        return;
    if (prompt && MessageDialog(QStringLiteral("Print labels? [") + labelDevice + u']', mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    try {
        // Without DrawnPrinting no labels are printed and nothing is reported. A failure is shown
        // to the user and not raised.
        if (TDrawnPrinting *drawing = DrawnPrinting())
            drawing->PrintKitchenLabels(t.InvoiceNum(), t.OrderNum, t.GetWaiterName());
    } catch (const std::exception &e) {
        ShowError(QStringLiteral("Failed to print kitchen labels\r\rReason: ") + ExceptionMessage(e) + QStringLiteral("\r\r") +
                  QStringLiteral("Raised In: modOrvikPrinters.Print"));
    }
}

void PrintTransaction(int invoiceNum, int selection, bool reprint, bool duplicate, bool prompt)
{
    QElapsedTimer timer;
    timer.start();
    TTransaction t;
    LoadForPrinting(t, invoiceNum);
    // Reprint is set after the load.
    t.Reprint = reprint;
    WriteTimingLog(QStringLiteral("Populate Transaction for Printing: ") + Elapsed(timer));
    // Invoice printers are always allowed on this path; the selection alone decides.
    Print(t, selection, prompt, duplicate, true);
}

void PrintAssignedInvoice(int invoiceNum)
{
    try {
        // Invoice printers only, marked as a reprint, with no duplicate mark and no questions
        // asked.
        PrintTransaction(invoiceNum, psInvoicePrinters, true, false, false);
    } catch (const ETitledError &e) {
        ReportError(e.Title(), e.Message(), e.RaisedIn());
    } catch (const std::exception &e) {
        const auto *own = dynamic_cast<const EVxException *>(&e);
        ReportError(QStringLiteral("Failed to print invoice #: ") + QString::number(invoiceNum), ExceptionMessage(e),
                    own ? own->RaisedIn() : QStringLiteral("PrintTransaction"));
    }
}

bool PrintTestSlip(const TOrvikPrintersItem &link)
{
    // A copy, so printing changes nothing in the link being edited.
    const std::unique_ptr<TOrvikPrintersItem> copy = CopyOf(link);
    // A test prints one copy whatever the link's copy count.
    copy->SetCopies(1);
    const T_PrintersItem &from = link.Printer();
    T_PrintersItem &printer = copy->Printer();

    const TDispatchSettings s = TDispatchSettings::Read();
    TPrintInvoice doc(TSlipSettings::From(OrvikSettings));
    doc.SetBusinessName(s.busName);
    doc.SetBranchName(s.busBranch);
    doc.SetPhoneNumber(s.phoneNum);
    doc.SetVatNumber(s.vatRegNum);
    doc.SetStoreMessage(QStringLiteral("Printer test: ") + from.Name());
    doc.SetOrderNumber(QStringLiteral("TEST"));
    doc.SetInvoiceNumber(QStringLiteral("0"));
    doc.SetTransType(ttCounter);
    const QDateTime now = DateTimes::ToQDateTime(DateTimes::Now());
    doc.SetDateText(QLocale().toString(now.date(), QStringLiteral("d MMM yyyy")));
    doc.SetTimeText(now.toString(QStringLiteral("hh:mm")));
    doc.SetDueTimeText(doc.TimeText());
    doc.SetCashierName(QStringLiteral("Test"));
    // The code field shows the link's device, so the slip tells which port or queue it came
    // through.
    doc.SetOffCode(copy->Device());
    // Every amount is set to an empty Currency.
    for (const auto setter : {&TPrintInvoice::SetVat, &TPrintInvoice::SetSubtotal, &TPrintInvoice::SetSubtotalExcl,
                              &TPrintInvoice::SetTotal, &TPrintInvoice::SetTendered, &TPrintInvoice::SetChange})
        (doc.*setter)(Currency());
    TPrintLine line;
    line.Quantity = 1;
    line.Description = QStringLiteral("Test slip");
    line.IsNew = true;
    // The line points at the copy's printer, so any per-printer routing stays inside the copy.
    line.Printers.append(&printer);
    doc.AddLine(true, line);
    // The result of the link's own print is what the caller gets.
    return doc.Print(*copy);
}

}  // namespace modOrvikPrinters
