#pragma once

#include "SettingControls.h"
#include "SettingsEditorHooks.h"
#include "records/clsOrvikPrinters.h"

#include <QList>
#include <QVariant>

class TOrvikLocalSettings;

// What the editor's pages share: the display flag, the change mark, and the heading of the
// error report when an operation fails.
class TEditorFrame {
public:
    virtual ~TEditorFrame() = default;
    virtual bool Loading() const = 0;
    virtual void MarkChanged() = 0;
    virtual void ReportAs(const QString &title, const QString &raisedIn) = 0;

    // Runs the operation; an error that leaves it is reported under that title and place.
    template <class F>
    void ReportedAs(const QString &title, const QString &raisedIn, F &&operation)
    {
        try {
            operation();
        } catch (...) {
            ReportAs(title, raisedIn);
            throw;
        }
    }
};

// A control bound to a field of a record: the record is read when shown and written at
// each edit, in memory.
template <class Item>
struct TFieldControl {
    TSettingControl Control;
    QVariant (*Read)(const Item &);
    void (*Write)(Item &, const QVariant &);
};

// The details of a till's printer link ("Printer Setup"), and a printer definition's
// properties ("&Printers").
std::span<const TFieldControl<TOrvikPrintersItem>> LinkDetailControls();
std::span<const TFieldControl<T_PrintersItem>> PrinterPropertyControls();

// "Printer Setup" of the displayed till: its links by category tab, the printers it has no
// link to, and the shown link's details. Adding and removing links writes them at once;
// details stay in memory until the editor saves.
class TTillPrinterLinks {
public:
    TTillPrinterLinks(TEditorFrame &frame, const TSettingsEditorHooks &hooks, TOrvikLocalSettings &local, T_Printers &printers);

    void RefreshLocalPrinters(bool reload);
    void RefreshAvailablePrinters();
    void FillReportList();
    void ShowLinkDetails(TOrvikPrintersItem *link);
    TOrvikPrintersItem *SelectedLink() const;

    // The category tab: 0 invoice, 1 production, 2 credit-card printers.
    int Tab() const { return m_tab; }
    void SetTab(int tab);
    void SelectLocal(int index);
    void SelectAvailable(const QList<int> &indexes);

    void AddSelectedPrinters();  // "<"
    void AddAllPrinters();       // "<<"
    void RemoveSelectedLink();   // ">"
    void RemoveAllLinks();       // ">>", every category
    // The links of every till to that printer, deleted at once.
    void DeleteLinksOfPrinter(int printersID);
    // Prints the shown link's test slip; a failure is shown, nothing is written.
    void PrintTestSlip();

    const QList<TOrvikPrintersItem *> &LocalEntries() const { return m_localEntries; }
    int LocalIndex() const { return m_localIndex; }
    const QList<T_PrintersItem *> &AvailableEntries() const { return m_available; }
    const QList<int> &AvailableSelection() const { return m_availableSelection; }
    bool CanAdd() const { return !m_available.isEmpty(); }        // "<" and "<<"
    bool CanRemove() const { return !m_localEntries.isEmpty(); }  // ">" and ">>"
    bool CanTestPrint() const { return m_shown && m_hooks.PrintTestSlip; }
    QStringList ReportEntries() const;  // "None", then the report templates

    bool Has(const QString &control) const;
    QVariant Value(const QString &control) const;
    bool Enabled(const QString &control) const;
    void Edit(const QString &control, const QVariant &value);

private:
    TEditorFrame &m_frame;
    const TSettingsEditorHooks &m_hooks;
    TOrvikLocalSettings &m_local;
    T_Printers &m_printers;
    int m_tab = 0;
    QList<TOrvikPrintersItem *> m_localEntries;
    int m_localIndex = -1;
    QList<T_PrintersItem *> m_available;
    QList<int> m_availableSelection;
    TOrvikPrintersItem *m_shown = nullptr;
    QList<TReportFile> m_reports;  // after "None"
    int m_reportIndex = 0;
};

// "&Printers": the suite's printer definitions. Adding and deleting write at once (deleting
// also removes the printer's links on every till); property edits wait for the save.
class TPrinterDefinitions {
public:
    TPrinterDefinitions(TEditorFrame &frame, T_Printers &printers, TTillPrinterLinks &links);

    void RefreshAllPrinters(bool reload);
    void ShowPrinterProperties(T_PrintersItem *printer);
    void Select(int index);
    void AddPrinter();     // "Add"
    void DeletePrinter();  // "Delete", without a question

    QStringList Names() const;
    int Selected() const { return m_selected; }
    bool CanDelete() const { return m_selected >= 0; }

    bool Has(const QString &control) const;
    QVariant Value(const QString &control) const;
    bool Enabled(const QString &control) const;
    void Edit(const QString &control, const QVariant &value);

private:
    T_PrintersItem *Shown() const;

    TEditorFrame &m_frame;
    T_Printers &m_printers;
    TTillPrinterLinks &m_links;
    int m_selected = -1;
};
