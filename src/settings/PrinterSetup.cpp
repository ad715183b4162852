/*
 * Backs the printer pages of the settings form with two editors. TTillPrinterLinks keeps the
 * selected till's links to printer definitions, shows only the links whose printer category equals
 * the current tab, and keeps a list of the definitions the till has not linked yet.
 * TPrinterDefinitions keeps the printer records and tells the links editor to drop or refresh
 * links when printers come and go. Both answer per control name through Has, Value, Enabled and
 * Edit; Value and Edit use the field tables below, and Edit ignores input while the frame is
 * loading and marks the frame changed after a write.
 */
#include "PrinterSetup.h"

#include "SettingValues.h"
#include "base/clsEVxException.h"
#include "base/modMsgDlgs.h"
#include "records/clsOrvikSettings.h"

namespace {

using K = TControlKind;
using Link = TOrvikPrintersItem;
using Printer = T_PrintersItem;

// Its table entry has neither a reader nor a writer: Value and Edit handle it through
// m_reportIndex and m_reports before the table's functions could be called.
const char *const ReportList = "cboReportList";

// Each entry pairs a control's description with a reader and a writer on a till's printer link, so
// one table drives the shown value and the edit.
const TFieldControl<Link> LinkControls[] = {
    {{.group = "grpLinkDetails", .name = "cboPrntDevice", .caption = "Device", .kind = K::Device},
     [](const Link &l) -> QVariant { return l.Device(); },
     [](Link &l, const QVariant &v) { l.SetDevice(v.toString()); }},
    {{.group = "grpLinkDetails", .name = "chkPrntDirectToPort", .caption = "Direct To Port", .kind = K::Check},
     [](const Link &l) -> QVariant { return l.DirectToPort(); },
     [](Link &l, const QVariant &v) { l.SetDirectToPort(v.toBool()); }},
    {{.group = "grpLinkDetails", .name = "spinPrntCopies", .caption = "Copies", .kind = K::Spin, .min = 1, .max = 100},
     [](const Link &l) -> QVariant { return l.Copies(); },
     [](Link &l, const QVariant &v) { l.SetCopies(v.toInt()); }},
    // Its entries are the report templates; the links keep the template's full path.
    {{.group = "grpLinkDetails", .name = ReportList, .caption = "Report", .kind = K::Choice}, nullptr, nullptr},
    {{.group = "grpLinkDetails", .name = "chkPrintLinePrices", .caption = "Print line value on kitchen slip", .kind = K::Check},
     [](const Link &l) -> QVariant { return l.PrintLinePrices(); },
     [](Link &l, const QVariant &v) { l.SetPrintLinePrices(v.toBool()); }},
    {{.group = "grpLinkDetails", .name = "chkPrintTotals", .caption = "Print totals on kitchen slip", .kind = K::Check},
     [](const Link &l) -> QVariant { return l.PrintKitchenTotals(); },
     [](Link &l, const QVariant &v) { l.SetPrintKitchenTotals(v.toBool()); }},
};

// The choice controls hand their entry index to the writers, which store it as the record's
// number; the category is narrowed to quint8 on the way in.
const TFieldControl<Printer> PrinterControls[] = {
    {{.group = "grpPrinterProperties", .name = "txtPrntSetupDescription", .caption = "Description", .kind = K::Text},
     [](const Printer &p) -> QVariant { return p.Name(); },
     [](Printer &p, const QVariant &v) { p.SetName(v.toString()); }},
    {{.group = "grpPrinterProperties",
      .name = "cboPrntSetupCategory",
      .caption = "Category",
      .kind = K::Choice,
      .choices = "Invoice Printer|Production Printer|Creditcard Printer"},
     [](const Printer &p) -> QVariant { return p.Category(); },
     [](Printer &p, const QVariant &v) { p.SetCategory(static_cast<quint8>(v.toInt())); }},
    {{.group = "grpPrinterProperties",
      .name = "cboPrntSetupType",
      .caption = "Type",
      .kind = K::Choice,
      .choices = "None|Narrow|Wide|Impact Narrow"},
     [](const Printer &p) -> QVariant { return p.Type(); },
     [](Printer &p, const QVariant &v) { p.SetType(v.toInt()); }},
    {{.group = "grpPrinterProperties",
      .name = "cboPrntSetupModel",
      .caption = "Model",
      .kind = K::Choice,
      .choices = "Epson|Posiflex|StarposTSP700|Epson Impact"},
     [](const Printer &p) -> QVariant { return p.Model(); },
     [](Printer &p, const QVariant &v) { p.SetModel(v.toInt()); }},
    {{.group = "grpPrinterProperties", .name = "spinPrntSetupPageLength", .caption = "Page Length", .kind = K::Spin, .min = 0, .max = 100},
     [](const Printer &p) -> QVariant { return p.PageLength(); },
     [](Printer &p, const QVariant &v) { p.SetPageLength(v.toInt()); }},
    {{.group = "grpPrinterProperties", .name = "spinPrntSetupPageWidth", .caption = "Page Width", .kind = K::Spin},
     [](const Printer &p) -> QVariant { return p.PageWidth(); },
     [](Printer &p, const QVariant &v) { p.SetPageWidth(v.toInt()); }},
    {{.group = "grpPrinterProperties", .name = "spinPrntSetupFooterHeight", .caption = "Footer Height", .kind = K::Spin},
     [](const Printer &p) -> QVariant { return p.FooterHeight(); },
     [](Printer &p, const QVariant &v) { p.SetFooterHeight(v.toInt()); }},
    {{.group = "grpPrinterProperties", .name = "chkPrintLateVoucher", .caption = "Print Late Voucher", .kind = K::Check},
     [](const Printer &p) -> QVariant { return p.PrintLateVoucher(); },
     [](Printer &p, const QVariant &v) { p.SetPrintLateVoucher(v.toBool()); }},
    {{.group = "grpPrinterProperties", .name = "chkExtendedProductionSlip", .caption = "Extended Production Slip", .kind = K::Check},
     [](const Printer &p) -> QVariant { return p.ExtendedProductionSlip(); },
     [](Printer &p, const QVariant &v) { p.SetExtendedProductionSlip(v.toBool()); }},
};

// A linear search by control name; the returned pointer points into a static table, so it stays
// valid for the whole run, and an unknown name gives nullptr.
template <class Item>
const TFieldControl<Item> *FindField(std::span<const TFieldControl<Item>> table, const QString &name)
{
    for (const TFieldControl<Item> &field : table)
        if (field.Control.Name() == name)
            return &field;
    return nullptr;
}

// What a control shows while no record is: empty, unticked, the first entry.
QVariant Blank(const TSettingControl &control)
{
    // Spins and other kinds show their minimum, e.g. 1 for spinPrntCopies and 0 for
    // spinPrntSetupPageLength.
    switch (control.kind) {
    case K::Check: return false;
    case K::Text:
    case K::Device:
    case K::NumberText: return QString();
    case K::Choice: return -1;
    default: return static_cast<int>(control.min);
    }
}

// An index that names no entry shows no selection.
QVariant AsShown(const TSettingControl &control, const QVariant &value)
{
    // Other kinds pass their value through unchanged.
    return control.kind == K::Choice ? QVariant(ChoiceIndex(control, value.toInt())) : value;
}

// What the field's control shows for the record, or for none.
template <class Item>
QVariant FieldValue(const TFieldControl<Item> &field, const Item *record)
{
    // With no record the reader is never called, which is what lets the report list's entry go
    // without one once Value has handled the shown case.
    return record ? AsShown(field.Control, field.Read(*record)) : Blank(field.Control);
}

}  // namespace

// Exposes the static table as a span, so callers see the same entries the editor searches.
std::span<const TFieldControl<TOrvikPrintersItem>> LinkDetailControls()
{
    return LinkControls;
}

std::span<const TFieldControl<T_PrintersItem>> PrinterPropertyControls()
{
    return PrinterControls;
}

// ---- TTillPrinterLinks

TTillPrinterLinks::TTillPrinterLinks(TEditorFrame &frame, const TSettingsEditorHooks &hooks, TOrvikLocalSettings &local,
                                     T_Printers &printers)
    : m_frame(frame), m_hooks(hooks), m_local(local), m_printers(printers)
{
}

// Any failure is reported with this message and origin by the frame. The report list is refilled
// before ShowLinkDetails so a link's template can be matched, and refilling also drops a template
// appended for an earlier link. The first link of the current tab is selected, or none when the
// tab has no link.
void TTillPrinterLinks::RefreshLocalPrinters(bool reload)
{
    m_frame.ReportedAs(QStringLiteral("Failed to display the list of local printers"), QStringLiteral("TfrmSettings.RefreshLocalPrinters"),
                       [&] {
                           if (reload)
                               m_local.Printers.LoadForTill(m_local.Till.TillID());
                           m_localEntries.clear();
                           FillReportList();
                           // A link belongs to the tab whose number equals its printer's category.
                           for (int i = 0; i < m_local.Printers.Count(); ++i)
                               if (m_local.Printers.Items(i)->Printer().Category() == m_tab)
                                   m_localEntries.append(m_local.Printers.Items(i));
                           m_localIndex = m_localEntries.isEmpty() ? -1 : 0;
                           ShowLinkDetails(m_localEntries.isEmpty() ? nullptr : m_localEntries.first());
                           RefreshAvailablePrinters();
                       });
}

// A definition counts as available only when no link of this till uses it in any category, not
// just the current tab's; the first available entry starts selected.
void TTillPrinterLinks::RefreshAvailablePrinters()
{
    m_available.clear();
    for (int i = 0; i < m_printers.Count(); ++i)
        if (m_local.Printers.IndexOfPrinter(m_printers.Items(i)->PrintersID()) < 0)
            m_available.append(m_printers.Items(i));
    m_availableSelection.clear();
    if (!m_available.isEmpty())
        m_availableSelection.append(0);
}

// Index 0 stands for "None", so a fresh list shows no template.
void TTillPrinterLinks::FillReportList()
{
    m_reports = ListReportFiles(m_hooks.ReportFolders);
    m_reportIndex = 0;
}

// The "None" entry sits in front, so report i of m_reports appears at entry i + 1.
QStringList TTillPrinterLinks::ReportEntries() const
{
    QStringList entries{QStringLiteral("None")};
    for (const TReportFile &report : m_reports)
        entries.append(report.Name);
    return entries;
}

// Matches the link's template by display name, ignoring case. Example: with reports A and B and a
// link naming B, m_reportIndex becomes 2; a link naming C appends C and becomes 3. The loop does
// not stop at a match, so with duplicate names the last one wins.
void TTillPrinterLinks::ShowLinkDetails(TOrvikPrintersItem *link)
{
    m_shown = link;
    m_reportIndex = 0;
    if (!link)
        return;
    const QString name = ReportDisplayName(link->ReportFileName());
    if (name.isEmpty())
        return;
    for (int i = 0; i < m_reports.size(); ++i)
        if (m_reports[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            m_reportIndex = i + 1;
    if (m_reportIndex == 0) {
        // A template that is not in the folders still shows, and keeps its path when chosen.
        m_reports.append({name, link->ReportFileName().trimmed()});
        m_reportIndex = static_cast<int>(m_reports.size());
    }
}

// An index of -1 or past the end gives no link.
TOrvikPrintersItem *TTillPrinterLinks::SelectedLink() const
{
    return m_localIndex >= 0 && m_localIndex < m_localEntries.size() ? m_localEntries[m_localIndex] : nullptr;
}

// The tab number is compared with printer categories; the links are only filtered again, not
// reloaded.
void TTillPrinterLinks::SetTab(int tab)
{
    m_tab = tab;
    RefreshLocalPrinters(false);
}

// The index is not checked here; SelectedLink turns an out-of-range one into no link.
void TTillPrinterLinks::SelectLocal(int index)
{
    m_localIndex = index;
    ShowLinkDetails(SelectedLink());
}

// Sorted so the links are added in the order the printers are listed.
void TTillPrinterLinks::SelectAvailable(const QList<int> &indexes)
{
    m_availableSelection = indexes;
    std::sort(m_availableSelection.begin(), m_availableSelection.end());
}

// Each selected available printer gets a link to this till with one copy, stored at once. The link
// is added whatever the current tab is, and shows under its printer's category. The reload
// afterwards rebuilds the available list, so the added printers leave it.
void TTillPrinterLinks::AddSelectedPrinters()
{
    for (int index : std::as_const(m_availableSelection)) {
        TOrvikPrintersItem *link = m_local.Printers.Add();
        link->SetfkPrintersID(m_available.at(index)->PrintersID());
        link->SetfkTillsID(m_local.Till.TillsID());
        link->SetCopies(1);
        link->Update();
    }
    RefreshLocalPrinters(true);
}

// Selects every available printer and adds them through the same path as a chosen few.
void TTillPrinterLinks::AddAllPrinters()
{
    QList<int> all;
    for (int i = 0; i < m_available.size(); ++i)
        all.append(i);
    SelectAvailable(all);
    AddSelectedPrinters();
}

void TTillPrinterLinks::RemoveSelectedLink()
{
    if (TOrvikPrintersItem *link = SelectedLink()) {
        // Cleared before Delete so nothing keeps pointing at the removed link.
        m_shown = nullptr;
        link->Delete();  // the link is gone afterwards
        RefreshLocalPrinters(true);
    }
}

// Removes the till's links of every category, not just those of the current tab.
void TTillPrinterLinks::RemoveAllLinks()
{
    m_shown = nullptr;
    while (m_local.Printers.Count() > 0)
        m_local.Printers.Items(0)->Delete();
    RefreshLocalPrinters(true);
}

// Does not refresh the lists; DeletePrinter reloads them after the printer itself is gone.
void TTillPrinterLinks::DeleteLinksOfPrinter(int printersID)
{
    m_shown = nullptr;
    m_local.Printers.DeleteLinksOfPrinter(printersID);
}

// A false result from the hook means nothing went to the port and is shown as information; an
// exception is shown as an error and not passed on.
void TTillPrinterLinks::PrintTestSlip()
{
    if (!CanTestPrint())
        return;
    try {
        if (!m_hooks.PrintTestSlip(*m_shown))
            ShowInformation(
                QStringLiteral("[%1] prints nothing straight to its port: its type is \"None\"").arg(m_shown->Printer().Name()));
    } catch (const std::exception &e) {
        ShowError(FailureText(QStringLiteral("The test slip could not be printed on [%1]").arg(m_shown->Printer().Name()),
                              ExceptionMessage(e), QStringLiteral("TfrmSettings.btnTestPrintClick")));
    }
}

bool TTillPrinterLinks::Has(const QString &control) const
{
    return FindField(LinkDetailControls(), control) != nullptr;
}

// An unknown control gives an invalid QVariant; while a link is shown the report list shows
// m_reportIndex, otherwise the blank -1.
QVariant TTillPrinterLinks::Value(const QString &control) const
{
    const TFieldControl<Link> *field = FindField(LinkDetailControls(), control);
    if (!field)
        return {};
    if (m_shown && control == QLatin1String(ReportList))
        return m_reportIndex;
    return FieldValue(*field, static_cast<const Link *>(m_shown));
}

// Without a shown link nothing is editable. Copies are off on the credit card tab, and the two
// kitchen slip options only apply to a link whose printer is a production printer.
bool TTillPrinterLinks::Enabled(const QString &control) const
{
    if (!m_shown)
        return false;
    if (control == QLatin1String("spinPrntCopies"))
        return m_tab != pcCreditcardPrinter;
    if (control == QLatin1String("chkPrintLinePrices") || control == QLatin1String("chkPrintTotals"))
        return m_shown->Printer().Category() == pcProductionPrinter;
    return true;
}

void TTillPrinterLinks::Edit(const QString &control, const QVariant &value)
{
    const TFieldControl<Link> *field = FindField(LinkDetailControls(), control);
    // The loading check keeps the values written into the controls while filling them from being
    // written back as edits.
    if (!field || !m_shown || m_frame.Loading())
        return;
    if (control == QLatin1String(ReportList)) {
        const int index = value.toInt();
        // Valid indexes run from 0 to m_reports.size() because of the leading "None". Example:
        // with two reports, 0 clears the file name, 2 stores the second report's path and 3 is
        // ignored.
        if (index < 0 || index > m_reports.size())
            return;
        m_reportIndex = index;
        m_shown->SetReportFileName(index == 0 ? QString() : m_reports[index - 1].Path);
    } else {
        field->Write(*m_shown, value);
    }
    m_frame.MarkChanged();
}

// ---- TPrinterDefinitions

TPrinterDefinitions::TPrinterDefinitions(TEditorFrame &frame, T_Printers &printers, TTillPrinterLinks &links)
    : m_frame(frame), m_printers(printers), m_links(links)
{
}

// Reloads all printer definitions when asked and shows the first one, or none when the list is
// empty.
void TPrinterDefinitions::RefreshAllPrinters(bool reload)
{
    m_frame.ReportedAs(QStringLiteral("Failed to display the list of available Orvik printers"),
                       QStringLiteral("TfrmSettings.RefreshAllPrinters"), [&] {
                           if (reload)
                               m_printers.LoadAll();
                           ShowPrinterProperties(m_printers.Count() > 0 ? m_printers.Items(0) : nullptr);
                       });
}

// The selection is kept as an index, so Shown checks it against the current count each time.
void TPrinterDefinitions::ShowPrinterProperties(T_PrintersItem *printer)
{
    m_selected = printer ? m_printers.IndexOf(printer) : -1;
}

void TPrinterDefinitions::Select(int index)
{
    ShowPrinterProperties(index >= 0 && index < m_printers.Count() ? m_printers.Items(index) : nullptr);
}

// Adds a blank record marked new and stores it at once. If storing throws or touches no row, the
// entry is taken out again before the error goes on. Afterwards the first printer is shown, not
// the new one, and the links editor lists the new printer as available.
void TPrinterDefinitions::AddPrinter()
{
    T_PrintersItem *printer = m_printers.Add();
    printer->Clear();
    printer->SetIsNew(true);
    int rows = 0;
    try {
        rows = printer->Update();
    } catch (...) {
        m_printers.RemoveAt(printer->Index());  // not stored: not listed either
        throw;
    }
    if (rows <= 0) {
        m_printers.RemoveAt(printer->Index());
        throw EVxException(QStringLiteral("Failed to insert a new printer"), QStringLiteral("TfrmSettings.btnAddPrinterClick"));
    }
    RefreshAllPrinters(false);
    m_links.RefreshAvailablePrinters();
}

void TPrinterDefinitions::DeletePrinter()
{
    T_PrintersItem *printer = Shown();
    if (!printer)
        return;
    // Links go first while the printer's id is still at hand; the links are then reloaded so the
    // till's lists no longer show the printer.
    m_links.DeleteLinksOfPrinter(printer->PrintersID());
    m_printers.DeleteAt(m_selected);
    m_selected = -1;
    m_links.RefreshLocalPrinters(true);
    ShowPrinterProperties(nullptr);
}

// Names in list order, so a list row's index is the one Select expects.
QStringList TPrinterDefinitions::Names() const
{
    QStringList names;
    for (int i = 0; i < m_printers.Count(); ++i)
        names.append(m_printers.Items(i)->Name());
    return names;
}

T_PrintersItem *TPrinterDefinitions::Shown() const
{
    return m_selected >= 0 && m_selected < m_printers.Count() ? m_printers.Items(m_selected) : nullptr;
}

bool TPrinterDefinitions::Has(const QString &control) const
{
    return FindField(PrinterPropertyControls(), control) != nullptr;
}

// An unknown control gives an invalid QVariant; with no printer shown the blank value is returned.
QVariant TPrinterDefinitions::Value(const QString &control) const
{
    const TFieldControl<Printer> *field = FindField(PrinterPropertyControls(), control);
    return field ? FieldValue(*field, static_cast<const Printer *>(Shown())) : QVariant();
}

// Without a shown printer nothing is editable.
bool TPrinterDefinitions::Enabled(const QString &control) const
{
    const T_PrintersItem *printer = Shown();
    if (!printer)
        return false;
    // The extended slip is a production printer's; the model is every printer's code set.
    if (control == QLatin1String("chkExtendedProductionSlip"))
        return printer->Category() == pcProductionPrinter;
    return true;
}

void TPrinterDefinitions::Edit(const QString &control, const QVariant &value)
{
    const TFieldControl<Printer> *field = FindField(PrinterPropertyControls(), control);
    T_PrintersItem *printer = Shown();
    if (!field || !printer || m_frame.Loading())
        return;
    // A choice left with no selection reports a negative index, which would otherwise be stored as
    // the record's number.
    if (field->Control.kind == K::Choice && value.toInt() < 0)
        return;
    field->Write(*printer, value);
    m_frame.MarkChanged();
}
