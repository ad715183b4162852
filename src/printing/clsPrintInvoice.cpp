/*
 * Dispatches the slips of one invoice document and handles the printer port. TSlipSettings::From
 * reads the till's settings once, when a TPrintInvoice is made; the setters fill the document and
 * AddLine its lines. Print makes the link current, and IsLinePrintable and the port methods then
 * read it. Print checks that some line prints there, loads the model's codes, and prints each copy
 * either through the drawn-slip library or through the port renderer of the printer's type.
 * WriteCopy wraps one copy in OpenPort and ClosePort, and drops the port without closing it when
 * writing throws.
 */
#include "clsPrintInvoice.h"

#include "DrawnPrinting.h"
#include "PrintErrors.h"
#include "SettingValues.h"
#include "SlipOutput.h"
#include "records/modTimingLog.h"
#include "base/modUtils.h"
#include "records/clsOrvikSettings.h"

#include <QCoreApplication>

namespace {

QString ProgramFolder()
{
    // The executable's directory in upper case, or empty when no application object exists.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath().toUpper() : QString();
}

}  // namespace

void TSlipOutput::Write(const QByteArray &bytes)
{
    try {
        m_port.Write(bytes);
    } catch (const EInOutError &e) {
        // The device's write-failed message comes first and the port's own message after a
        // carriage return, still as an EInOutError.
        throw EInOutError(PortErrors::WriteFailed(m_device) + QStringLiteral("\r") + e.Message());
    }
}

TSlipSettings TSlipSettings::From(TOrvikSettings *settings)
{
    TSlipSettings s;
    // With no settings passed, the global OrvikSettings is used; with neither, every field keeps
    // its default. Fields come from the global settings (g) and from this till's settings (l).
    if (!settings)
        settings = OrvikSettings;
    if (!settings)
        return s;
    const TOrvikGlobalSettings &g = settings->GlobalSettings;
    const TOrvikLocalSettings &l = settings->ThisTill();
    ReadSetting(g.WideFormat, s.WideFormat);
    ReadSetting(g.VatExOnInvoice, s.VatExOnInvoice);
    ReadSetting(g.ExtendKtchnSlip, s.ExtendKitchenSlip);
    ReadSetting(l.PbakaWdth, s.PbakaWidth);
    ReadSetting(l.PbakaFtln, s.PbakaFooterLines);
    ReadSetting(l.NewItemsOnly, s.NewItemsOnly);
    ReadSetting(l.WaiterDetails, s.WaiterDetails);
    ReadSetting(l.GratuityLine, s.GratuityLine);
    ReadSetting(l.PfrntWdth, s.FrontWidth);
    ReadSetting(g.EnAltImage, s.AltImage);
    ReadSetting(g.AltImgMin, s.AltImageMin);
    ReadSetting(l.PrintSurvey, s.PrintSurvey);
    return s;
}

TPrintInvoice::TPrintInvoice(TSlipSettings settings)
    : m_settings(settings), m_codes(TPrinterCodes::ForModel(pmEpson)), m_programDirectory(ProgramFolder())
{
}

TPrintInvoice::~TPrintInvoice() = default;

void TPrintInvoice::SetTransType(quint8 type)
{
    static const char *const names[] = {"Unknown", "Counter", "Collect", "Delivery", "Table"};
    m_transType = type;
    // Types above ttTable give "Unknown". The names are indexed by type, so their order must
    // follow the type values up to ttTable.
    m_transTypeName = QString::fromLatin1(type <= ttTable ? names[type] : names[0]);
}

void TPrintInvoice::SetCustomerDescription(const QString &v)
{
    m_customerDescription = v;
    // Only the first two wrapped lines are kept; value() gives an empty second line for a short or
    // empty description.
    const QStringList lines = WrapText(v, 70);
    m_customerDescriptionLine1 = lines.value(0);
    m_customerDescriptionLine2 = lines.value(1);
}

void TPrintInvoice::SetChange(Currency v)
{
    m_changeText = SlipText::Money(v);
    m_changeAmount = v.ToDouble();
}

// Worked out when read, so the order in which the charge and the type are set does not matter.
QString TPrintInvoice::DeliveryChargeText() const
{
    if (m_deliveryCharge > Currency())
        return SlipText::Money(m_deliveryCharge);
    // Without a positive charge, only the "Delivery" type reads "Free"; every other type gets "
    // N/A", with its leading space.
    return m_transTypeName == QLatin1String("Delivery") ? QStringLiteral("Free") : QStringLiteral(" N/A");
}

void TPrintInvoice::AddLine(bool first, const TPrintLine &line)
{
    // The list is cleared before the blank check, so a blank first line still empties it.
    if (first)
        Lines.Clear();
    if (line.Description.isEmpty() && line.Quantity == 0 && line.LineTotal == Currency())
        return;
    TLineitemItem *item = Lines.Add();
    item->SetQuantity(line.Quantity);
    item->CategoryDescription = line.CategoryDescription;
    item->ItemDesc = line.Description;
    item->Size = line.Size;
    item->SetPrice(line.Price);
    item->SetLineTotal(line.LineTotal);
    // NoInvPrint holds only for lines totalling zero or less, so a charged line is always
    // printable on an invoice printer.
    item->NoInvPrint = line.NoInvPrint && line.LineTotal <= Currency();
    item->Status = line.Status;
    item->Grouping = line.Grouping;
    item->fkPicklistsID = line.PicklistID;
    item->SetNewItem(line.IsNew);  // before Modified: a new line clears it
    item->SetModified(line.Modified);
    item->ParentLineNum = line.ParentLineNum;
    item->Printers.AssignList(line.Printers);
}

bool TPrintInvoice::IsProductionPrinter() const
{
    return m_currentLink && m_currentLink->Printer().Category() == pcProductionPrinter;
}

// An invoice printer takes every line not marked NoInvPrint. A marked line skips the "D" check,
// then fails the production test. Otherwise a line must name this printer by id; in new-items-only
// mode it must also be modified or new, unless this is a reprint.
bool TPrintInvoice::IsLinePrintable(const TLineitemItem &line) const
{
    if (!m_currentLink)
        return false;
    const T_PrintersItem &printer = m_currentLink->Printer();
    if (printer.Category() == pcInvoicePrinter && !line.NoInvPrint)
        return true;
    if (printer.Category() != pcInvoicePrinter && !m_currentLink->PrintLinePrices() && line.Status == QLatin1String("D"))
        return false;
    if (!IsProductionPrinter())
        return false;
    bool onThisPrinter = false;
    for (const T_PrintersItem *p : line.Printers)
        onThisPrinter = onThisPrinter || (p && p->PrintersID() == printer.PrintersID());
    // A repeated print shows every line, also in the new-only mode.
    return onThisPrinter && (line.Modified() || !m_settings.NewItemsOnly || line.NewItem() || m_reprint);
}

bool TPrintInvoice::HasPrintableLines() const
{
    for (int i = 0; i < Lines.Count(); ++i)
        if (IsLinePrintable(*Lines.Items(i)))
            return true;
    return false;
}

int TPrintInvoice::DescribedLineCount() const
{
    return Lines.CountDescribed();
}

void TPrintInvoice::SetModel(int model)
{
    m_codes = TPrinterCodes::ForModel(model);
}

bool TPrintInvoice::Print(TOrvikPrintersItem &link)
{
    // The link stays current after the call, for the port methods and for later printability
    // checks.
    m_currentLink = &link;
    const T_PrintersItem &printer = link.Printer();
    const bool isInvoicePrinter = printer.Category() == pcInvoicePrinter;
    // An LPT1 device is switched to direct-to-port before the printable check, so the link changes
    // even when nothing prints.
    if (link.Device() == QLatin1String("LPT1"))
        link.SetDirectToPort(true);
    // Nothing printable returns false before the device is checked, so a blank device throws only
    // when there is something to print.
    if (!HasPrintableLines())
        return false;
    SetModel(printer.Model());
    if (TrimBlanks(link.Device()).isEmpty())
        throw EVxException(QStringLiteral("Printer [") + printer.Name() + QStringLiteral("] has a blank device property"),
                           QStringLiteral("TPrintInvoice.Print"));
    // The wide slip is prepared once and used for every copy.
    if (printer.Type() == ptWide && link.DirectToPort())
        PreparePrintForWide();
    // Copies of zero or less print nothing and return true. The first copy that prints nothing,
    // including one for a printer type not listed, stops the rest and returns false.
    for (int copy = 0; copy < link.Copies(); ++copy) {
        bool printed = false;
        if (!link.DirectToPort()) {
            printed = PrintWithWindowsDriver();
        } else {
            switch (printer.Type()) {
            case ptNarrow: printed = PrintNarrow(isInvoicePrinter); break;
            case ptWide: printed = PrintWide(); break;
            case ptImpactNarrow: printed = PrintImpactNarrow(isInvoicePrinter); break;
            default: break;
            }
        }
        if (!printed)
            return false;
    }
    return true;
}

bool TPrintInvoice::PrintWithWindowsDriver()
{
    // When DrawnPrinting() gives nothing, the throw names the link's printer.
    if (TDrawnPrinting *drawing = DrawnPrinting())
        return drawing->PrintWithWindowsDriver(*this);
    const QString name = m_currentLink ? m_currentLink->Printer().Name() : QString();
    throw EVxException(QStringLiteral("The printer [") + name +
                           QStringLiteral("] is not set to print direct to its port, and this program cannot draw slips "
                                          "through a printer driver yet"),
                       QStringLiteral("TPrintInvoice.PrintWithWindowsDriver"));
}

bool TPrintInvoice::OpenPort()
{
    const QString device = m_currentLink->Device();
    try {
        m_port = PrinterPorts().Open(device);
    } catch (const EInOutError &e) {
        throw EVxException(PortErrors::OpenFailed(device) + QStringLiteral("\r") + e.Message(), QStringLiteral("TPrintInvoice.OpenPort"));
    }
    // A wide printer is sent its page length as soon as the port opens.
    if (m_currentLink->Printer().Type() == ptWide)
        TSlipOutput(*m_port, device) << m_codes.PageLengthCode;
    return true;
}

void TPrintInvoice::ClosePort()
{
    // The port is moved out first, so m_port is empty even when Close throws; with no port open
    // this does nothing.
    std::unique_ptr<TPrinterPort> port = std::move(m_port);
    if (!port)
        return;
    try {
        port->Close();
    } catch (const EInOutError &e) {
        throw EInOutError(PortErrors::WriteFailed(m_currentLink->Device()) + QStringLiteral("\r") + e.Message());
    }
}

bool TPrintInvoice::WriteCopy(const std::function<void(TSlipOutput &)> &write)
{
    try {
        OpenPort();
        TSlipOutput out(*m_port, m_currentLink->Device());
        write(out);
    } catch (...) {
        m_port.reset();  // closed without handing on what is pending
        throw;
    }
    ClosePort();
    return true;
}
