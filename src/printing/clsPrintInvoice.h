#pragma once

#include "PrinterCodes.h"
#include "PrinterPort.h"
#include "SlipText.h"
#include "records/clsInvoices.h"
#include "records/clsOrvikPrinters.h"

#include <QStringList>
#include <functional>
#include <memory>

class TOrvikSettings;
class TSlipOutput;

// The settings the slips read, taken from the program's settings when the document is made.
struct TSlipSettings {
    int WideFormat = 0;             // "WIDEFORMAT": layout of the wide slip
    bool VatExOnInvoice = false;    // "VATEXONINVOICE"
    bool ExtendKitchenSlip = true;  // "EXTENDKTCHNSLIP"
    int PbakaWidth = 0;             // "PBAKA WDTH": columns of the first separator, 0 all
    int PbakaFooterLines = 0;       // "PBAKA FTLN": line feeds before the cut
    bool NewItemsOnly = false;      // "NEW ITEMS ONLY"
    bool WaiterDetails = false;     // "WAITER DETAILS"
    bool GratuityLine = false;      // "GRATUITY LINE"
    int FrontWidth = 0;             // "PFRNT WDTH": dots of the drawn slip's width, 0 the paper's
    bool AltImage = false;          // "EN ALTIMAGE": the special header picture for large orders
    Currency AltImageMin;           // "ALTIMG  MIN": from this total on
    bool PrintSurvey = false;       // "PRINT_SURVEY"

    // Those of the loaded settings; a value that does not read keeps its default.
    static TSlipSettings From(TOrvikSettings *settings);
};

// One line handed to the slip.
struct TPrintLine {
    bool NoInvPrint = false;
    bool IsNew = false;
    int ParentLineNum = -1;
    bool Modified = false;
    T_PrintersList Printers;  // the production printers it goes to
    Currency LineTotal;
    Currency Price;
    int PicklistID = -1;
    int Grouping = 0;
    QString CategoryDescription;
    QString Status;
    QString Size;
    QString Description;
    double Quantity = 0;
};

// One invoice as printed slips: the document the dispatch fills, and its port renderers
// (narrow, impact, wide). A link that is not printed direct to its port goes to the
// drawn slip of the print library (DrawnPrinting.h).
class TPrintInvoice {
public:
    explicit TPrintInvoice(TSlipSettings settings = TSlipSettings::From(nullptr));
    ~TPrintInvoice();
    TPrintInvoice(const TPrintInvoice &) = delete;
    TPrintInvoice &operator=(const TPrintInvoice &) = delete;

    // Prints every copy on the link; true when every copy was produced. Throws the port's
    // errors and an EVxException for a link with printable lines and a blank device.
    bool Print(TOrvikPrintersItem &link);

    void AddLine(bool first, const TPrintLine &line);
    bool IsLinePrintable(const TLineitemItem &line) const;
    bool HasPrintableLines() const;
    int DescribedLineCount() const;
    bool IsProductionPrinter() const;

    // Loads the control codes of that printer model.
    void SetModel(int model);
    const TPrinterCodes &Codes() const { return m_codes; }

    // One copy each; false when nothing was printed.
    bool PrintNarrow(bool isInvoicePrinter);
    bool PrintImpactNarrow(bool isInvoicePrinter);
    bool PrintWide();
    bool PrintWithWindowsDriver();
    // Fills the wide slip's texts in the layout of "WIDEFORMAT" (none for another value).
    bool PreparePrintForWide();

    // The port of CurrentLink's device; a wide printer is first given its page length.
    bool OpenPort();
    void ClosePort();

    // The document.
    void SetOrderNumber(const QString &v) { m_orderNumber = v; }
    void SetBusinessName(const QString &v) { m_businessName = v; }
    void SetBranchName(const QString &v) { m_branchName = v; }
    void SetStoreMessage(const QString &v) { m_storeMessage = v; }
    void SetVatNumber(const QString &v) { m_vatNumber = v; }
    void SetDeliveryMessage(const QString &v) { m_deliveryMessage = v; }
    void SetCashierName(const QString &v) { m_cashierName = v; }
    void SetTableNumber(const QString &v) { m_tableNumber = v; }
    // Also TransTypeName: "Counter", "Collect", "Delivery", "Table" or "Unknown".
    void SetTransType(quint8 type);
    void SetTimeText(const QString &v) { m_timeText = v; }
    void SetDateText(const QString &v) { m_dateText = v; }
    void SetDueTimeText(const QString &v) { m_dueTimeText = v; }
    void SetInvoiceNumber(const QString &v) { m_invoiceNumber = v; }
    void SetCustomerName(const QString &v) { m_customerName = v; }
    void SetCustomerFlat(const QString &v) { m_customerFlat = v; }
    void SetCustomerAddress2(const QString &v) { m_customerAddress2 = v; }
    void SetCustomerSuburb(const QString &v) { m_customerSuburb = v; }
    void SetCustomerTelephone(const QString &v) { m_customerTelephone = v; }
    void SetCustomerCell(const QString &v) { m_customerCell = v; }
    void SetCustomerStreet(const QString &v) { m_customerStreet = v; }
    void SetMapReference(const QString &v) { m_mapReference = v; }
    // Also its first two lines wrapped at 70 columns.
    void SetCustomerDescription(const QString &v);
    void SetInvoiceNote(const QString &v) { m_invoiceNote = v; }
    void SetOffCode(const QString &v) { m_offCode = v; }
    void SetPhoneNumber(const QString &v) { m_phoneNumber = v; }
    void SetWaiterName(const QString &v) { m_waiterName = v; }
    void SetDeliveryCharge(Currency v) { m_deliveryCharge = v; }
    // The amounts are kept as texts in the workstation's currency format.
    void SetVat(Currency v) { m_vatText = SlipText::Money(v); }
    void SetSubtotal(Currency v) { m_subtotalText = SlipText::Money(v); }
    void SetSubtotalExcl(Currency v) { m_subtotalExclText = SlipText::Money(v); }
    void SetTotal(Currency v)
    {
        m_total = v;
        m_totalText = SlipText::Money(v);
    }
    void SetDiscountAmount(Currency v) { m_discountAmount = v; }
    void SetDiscountDescription(const QString &v) { m_discountDescription = v; }
    void SetHasDiscount(bool v) { m_hasDiscount = v; }
    void SetTendered(Currency v) { m_tenderedText = SlipText::Money(v); }
    void SetChange(Currency v);  // also ChangeAmount
    void SetCouponFileName(const QString &v) { m_couponFileName = v; }
    void SetReprint(bool v) { m_reprint = v; }
    void SetDuplicate(bool v) { m_duplicate = v; }
    void SetPaidOnline(bool v) { m_paidOnline = v; }
    void SetModifiedOrder(bool v) { m_modifiedOrder = v; }
    void SetNotAllPrinted(bool v) { m_notAllPrinted = v; }

    const QString &OrderNumber() const { return m_orderNumber; }
    const QString &BusinessName() const { return m_businessName; }
    const QString &BranchName() const { return m_branchName; }
    const QString &StoreMessage() const { return m_storeMessage; }
    const QString &VatNumber() const { return m_vatNumber; }
    const QString &DeliveryMessage() const { return m_deliveryMessage; }
    const QString &CashierName() const { return m_cashierName; }
    const QString &TableNumber() const { return m_tableNumber; }
    quint8 TransType() const { return m_transType; }
    const QString &TransTypeName() const { return m_transTypeName; }
    const QString &TimeText() const { return m_timeText; }
    const QString &DateText() const { return m_dateText; }
    const QString &DueTimeText() const { return m_dueTimeText; }
    const QString &InvoiceNumber() const { return m_invoiceNumber; }
    const QString &CustomerName() const { return m_customerName; }
    const QString &CustomerFlat() const { return m_customerFlat; }
    const QString &CustomerAddress2() const { return m_customerAddress2; }
    const QString &CustomerSuburb() const { return m_customerSuburb; }
    const QString &CustomerTelephone() const { return m_customerTelephone; }
    const QString &CustomerCell() const { return m_customerCell; }
    const QString &CustomerStreet() const { return m_customerStreet; }
    const QString &MapReference() const { return m_mapReference; }
    const QString &CustomerDescription() const { return m_customerDescription; }
    const QString &CustomerDescriptionLine1() const { return m_customerDescriptionLine1; }
    const QString &CustomerDescriptionLine2() const { return m_customerDescriptionLine2; }
    const QString &InvoiceNote() const { return m_invoiceNote; }
    const QString &OffCode() const { return m_offCode; }
    const QString &PhoneNumber() const { return m_phoneNumber; }
    const QString &WaiterName() const { return m_waiterName; }
    Currency DeliveryCharge() const { return m_deliveryCharge; }
    // The charge in the currency format; " N/A" without one, "Free" on a delivery without one.
    QString DeliveryChargeText() const;
    const QString &VatText() const { return m_vatText; }
    const QString &SubtotalText() const { return m_subtotalText; }
    const QString &SubtotalExclText() const { return m_subtotalExclText; }
    const QString &TotalText() const { return m_totalText; }
    Currency Total() const { return m_total; }
    Currency DiscountAmount() const { return m_discountAmount; }
    const QString &DiscountDescription() const { return m_discountDescription; }
    bool HasDiscount() const { return m_hasDiscount; }
    const QString &TenderedText() const { return m_tenderedText; }
    const QString &ChangeText() const { return m_changeText; }
    double ChangeAmount() const { return m_changeAmount; }
    const QString &CouponFileName() const { return m_couponFileName; }
    bool Reprint() const { return m_reprint; }
    bool Duplicate() const { return m_duplicate; }
    bool PaidOnline() const { return m_paidOnline; }
    bool ModifiedOrder() const { return m_modifiedOrder; }
    bool NotAllPrinted() const { return m_notAllPrinted; }
    const QString &ProgramDirectory() const { return m_programDirectory; }
    const TSlipSettings &Settings() const { return m_settings; }
    TOrvikPrintersItem *CurrentLink() const { return m_currentLink; }

    TLineitem Lines;

    // The wide slip's parts as they go to the printer, filled by PreparePrintForWide.
    QList<QByteArray> WideLines;
    QByteArray WideHeader1, WideHeader2, WideHeader3, WideHeader4, WideHeader5, WideHeader6, WideHeader7;
    QByteArray WideFooterSubtotal, WideFooterDelivery, WideFooterVat, WideFooterTotal, WideVoucher;

private:
    // The narrow and the impact slip share one flow; the layout holds what differs.
    struct TNarrowLayout;
    bool PrintNarrowLayout(const TNarrowLayout &layout, bool isInvoicePrinter);
    void WriteNarrowItem(TSlipOutput &out, const TNarrowLayout &layout, const TLineitemItem &line, bool showPrices) const;
    void WriteNarrowTotals(TSlipOutput &out, const TNarrowLayout &layout, bool showTotals) const;
    void WriteNarrowCustomer(TSlipOutput &out, const TNarrowLayout &layout, bool isInvoicePrinter) const;
    void PrepareWideLayout(int layout);
    void WriteWidePage(TSlipOutput &out, const QList<QByteArray> &entries, const QStringList &marks, bool last) const;
    // Opens the port, writes one copy and closes it, on every path.
    bool WriteCopy(const std::function<void(TSlipOutput &)> &write);

    TSlipSettings m_settings;
    TPrinterCodes m_codes;
    TOrvikPrintersItem *m_currentLink = nullptr;
    std::unique_ptr<TPrinterPort> m_port;  // PortFile

    QString m_orderNumber, m_businessName, m_branchName, m_storeMessage, m_vatNumber, m_deliveryMessage;
    QString m_cashierName, m_tableNumber;
    quint8 m_transType = 0;
    QString m_transTypeName;
    QString m_timeText, m_dateText, m_dueTimeText, m_invoiceNumber;
    QString m_customerName, m_customerFlat, m_customerAddress2, m_customerSuburb, m_customerTelephone, m_customerCell;
    QString m_customerStreet, m_mapReference;
    QString m_customerDescription, m_customerDescriptionLine1, m_customerDescriptionLine2;
    QString m_invoiceNote, m_offCode, m_phoneNumber, m_waiterName;
    Currency m_deliveryCharge;
    QString m_vatText, m_subtotalText, m_subtotalExclText, m_totalText;
    Currency m_total;
    Currency m_discountAmount;
    QString m_discountDescription;
    bool m_hasDiscount = false;
    QString m_tenderedText, m_changeText;
    double m_changeAmount = 0;
    QString m_couponFileName;
    bool m_reprint = false;
    bool m_duplicate = false;
    bool m_paidOnline = false;
    bool m_modifiedOrder = false;
    bool m_notAllPrinted = false;
    QString m_programDirectory;
};
