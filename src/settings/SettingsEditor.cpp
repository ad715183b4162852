/*
 * Holds the settings editor's logic apart from its window: control values live in a hash keyed by
 * control name, while the report group, printer link and printer definition pages answer for the
 * names they own. While a display runs, a loading scope stops edits from being marked as changes.
 * Each edit either runs a handler registered for its control or marks a plain change. Saving
 * writes the shop keys, the IP list, the till keys, the printers and links, the report groups and
 * the departments, in that order. The till list comes from the Tills table, and the till being
 * displayed comes from the local settings.
 */
#include "SettingsEditor.h"

#include "SettingValues.h"
#include "access/clsApp.h"
#include "base/clsEVxException.h"
#include "base/modMsgDlgs.h"
#include "base/modUtils.h"
#include "clocking/CashPosting.h"
#include "records/clsOrvikSettings.h"

#include <QDir>

namespace {

// These are the names of the controls the editor reads or writes itself. Value, Edit and the
// handler table look them up by exactly these strings, so they must match the names in the control
// tables.
const QString FormLook = QStringLiteral("cboFormLook");
const QString Logo = QStringLiteral("txtLogoPath");
const QString UseNomad = QStringLiteral("chkCCNomad");
const QString UseRemoteGateway = QStringLiteral("chkNOMADUseRemote");
// Every step of SaveChanges reports its errors with this same raisedIn text.
const QString SaveChangesPlace = QStringLiteral("TfrmSettings.SaveChanges");
const QString OneCashup = QStringLiteral("chkOneCashup");
const QString IPList = QStringLiteral("memIPAddresses");

// Gives the name of backup box 1 or 2; for example, BackupBox(2) gives txtBackupPath2.
// BrowseBackupPath names the other box as 3 - path.
QString BackupBox(int path)
{
    return QStringLiteral("txtBackupPath%1").arg(path);
}

// Two spellings of one folder count as the same.
bool SameFolder(const QString &a, const QString &b)
{
    // Turns backslashes into slashes, then drops trailing and doubled separators. For example,
    // "C:\Data\" becomes "C:/Data" and matches "c:/data" under the case-insensitive compare.
    const auto clean = [](QString path) { return QDir::cleanPath(path.replace(u'\\', u'/')); };
    // An empty a never matches, so an empty box is never counted as a duplicate, even when the
    // other box is empty as well.
    return !a.isEmpty() && clean(a).compare(clean(b), Qt::CaseInsensitive) == 0;
}

// SaveChanges shows this when the form look is out of range and stops before anything is written.
const QString FormLookProblem =
    QStringLiteral("There appears to a problem with the FormLook setting and could potentially corrupt the settings about to be saved\r\r"
                   "Please telephone the Tessaron support team before changing any settings on this till.");

// Any answer but Yes leaves the displayed till untouched.
const QString CopyQuestion = QStringLiteral(
    "This will copy the specific computer settings from another\rtill to this one, replacing the current settings (screen settings, "
    "invoicing settings)\r\rAre you sure you want to continue?");

}  // namespace

// Display operations fill the controls: their changes are not edits.
class TSettingsEditor::TLoadingScope {
public:
    // Saves the old flag and restores it, rather than false, so that scopes can nest and an inner
    // scope never ends an outer one early.
    explicit TLoadingScope(TSettingsEditor &editor) : m_editor(editor), m_was(editor.m_loading) { editor.m_loading = true; }
    ~TLoadingScope() { m_editor.m_loading = m_was; }
    // Copying is deleted so that only one destructor restores the flag.
    TLoadingScope(const TLoadingScope &) = delete;
    TLoadingScope &operator=(const TLoadingScope &) = delete;

private:
    TSettingsEditor &m_editor;
    bool m_was;
};

// Members initialise in declaration order, so Links receives the moved m_hooks member and not the
// emptied parameter. PrinterDefinitions receives Links, which is already built by then.
TSettingsEditor::TSettingsEditor(TOrvikSettings &settings, TSettingsEditorHooks hooks)
    : m_settings(settings),
      m_hooks(std::move(hooks)),
      Links(*this, m_hooks, settings.LocalSettings, settings.Printers),
      PrinterDefinitions(*this, settings.Printers, Links),
      ReportGroups(*this, settings.GlobalSettings)
{
    // With no CheckAccess hook, access codes are checked on the settings' own database connection.
    if (!m_hooks.CheckAccess)
        m_hooks.CheckAccess = [&settings](const QString &code) { return CheckAccessOn(*settings.AdoConnection(), code); };
    // The till list is loaded and its row placed on this workstation's till before anything is
    // displayed.
    Departments.SetAdoConnection(settings.AdoConnection());
    RefreshTills();
    LocateTill(settings.TillID);

    // Registers a handler for one fingerprint tick box. It marks the change, then asks for
    // confirmation, naming the program whose users would be locked out.
    const auto fingerprint = [this](const char *control, const char *lockedOut) {
        SetHandler(control, [this, control, lockedOut](const QVariant &ticked) {
            OnAnyChange(QString::fromLatin1(control));
            ConfirmFingerprint(control, QString::fromLatin1(lockedOut), ticked.toBool());
        });
    };
    fingerprint("chkUseFingerPrint", "Invoicing");
    fingerprint("chkUseFingerPrintBO", "BackOffice");
    // Besides marking the change, the NOMAD tick enables or disables its dependent controls and
    // warns about the restart only when it is ticked.
    SetHandler("chkCCNomad", [this](const QVariant &ticked) {
        OnAnyChange(UseNomad);
        EnableNomadControls(ticked.toBool());
        if (!m_loading && ticked.toBool())
            ShowInformation(QStringLiteral("Please note: This requires a re-start of Invoicing.\r"
                                           "After closing the settings window, Invoicing will shutdown"));
    });
    // Re-runs EnableNomadControls with the main tick, so the remote address box follows both
    // ticks.
    SetHandler("chkNOMADUseRemote", [this](const QVariant &) {
        OnAnyChange(UseRemoteGateway);
        EnableNomadControls(Value(UseNomad).toBool());
    });
    SetShopHandlers();
}

void TSettingsEditor::SetHandler(const char *control, THandler handler)
{
    // QHash::insert replaces an earlier handler registered for the same name.
    m_handlers.insert(QString::fromLatin1(control), std::move(handler));
}

void TSettingsEditor::ReportAs(const QString &title, const QString &raisedIn)
{
    // With no ReportAs hook, the report is dropped.
    if (m_hooks.ReportAs)
        m_hooks.ReportAs(title, raisedIn);
}

// ---- Life cycle

void TSettingsEditor::Show()
{
    // The visibility keys are applied after RedisplayAll has reloaded the global settings, so they
    // follow the stored values.
    RedisplayAll(true);
    Links.SetTab(pcInvoicePrinter);
    ApplyVisibilityKeys();
}

bool TSettingsEditor::CloseQuery()
{
    // Yes returns the result of SaveChanges, so a refused save keeps the window open. No re-shows
    // the settings objects without reading the database again, and any other answer keeps the
    // window open.
    if (!HasChanges())
        return true;
    switch (MessageDialog(QStringLiteral("Save Changes?"), mtConfirmation, {mbYes, mbNo, mbCancel})) {
    case mrYes: return SaveChanges();
    case mrNo: RedisplayAll(false); return true;
    default: return false;
    }
}

void TSettingsEditor::Close()
{
    // If another till is on display, the local settings are first repopulated for this
    // workstation's till.
    if (DisplayedTill() != m_settings.TillID)
        m_settings.LocalSettings.Populate(m_settings.TillID);
    m_settings.RefreshThisTill();
}

// ---- Display and save

void TSettingsEditor::RedisplayAll(bool reload)
{
    // Both flags are cleared after the display, because a display never counts as an edit.
    RefreshTills();
    DisplayGlobalSettings(reload);
    DisplayLocalSettings(reload, DisplayedTill());
    m_formLookChanged = false;
    SetChanged(false);
}

void TSettingsEditor::ShowSettingKeys(std::span<const TSettingControl> controls, TOrvikSettingsData &settings)
{
    // Controls without a key are skipped. A ticked radio unticks the radios that share its key, so
    // only the stored choice remains ticked.
    for (const TSettingControl &control : controls) {
        if (!control.HasKey())
            continue;
        const QVariant value = ReadSettingValue(control, settings);
        if (!value.isValid())
            continue;  // a radio button whose value the key does not hold keeps its state
        m_values.insert(control.Name(), value);
        if (control.kind == TControlKind::Radio && value.toBool())
            UntickOtherRadios(control);
    }
}

void TSettingsEditor::WriteSettingKeys(std::span<const TSettingControl> controls, TOrvikSettingsData &settings)
{
    // AtOnce controls are skipped because WriteAtOnce already wrote them to the settings when they
    // were edited.
    for (const TSettingControl &control : controls)
        if (control.HasKey() && control.access != TKeyAccess::AtOnce)
            WriteSettingValue(control, settings, Value(control.Name()));
}

bool TSettingsEditor::DisplayGlobalSettings(bool reload)
{
    // The scope keeps MarkChanged quiet, and Loading() true, for the pages that call back while
    // they fill.
    TLoadingScope loading(*this);
    ReportGroups.LoadReportGroups();
    ReportedAs(QStringLiteral("Failed to display the global POS settings"), QStringLiteral("TfrmSettings.DisplayGlobalSettings"), [&] {
        TOrvikGlobalSettings &global = m_settings.GlobalSettings;
        if (reload)
            global.Load();
        ShowSettingKeys(ShopSettingControls(), global);
        // The IP list is held as one newline-joined string; SaveIPAddressList splits it back into
        // lines.
        m_values.insert(IPList, global.IPAddresses.join(u'\n'));
        UpdateShopCashupOptions();
    });
    PrinterDefinitions.RefreshAllPrinters(reload);
    return true;
}

bool TSettingsEditor::DisplayLocalSettings(bool reload, int tillNumber)
{
    TLoadingScope loading(*this);
    TOrvikLocalSettings &local = m_settings.LocalSettings;
    // The local settings are populated before LocateTill moves the list row. If tillNumber is not
    // in the list, the row stays on the till it showed before.
    if (reload)
        local.Populate(tillNumber);
    LocateTill(tillNumber);
    // With no PrinterNames hook, the device lists are empty.
    m_deviceNames = m_hooks.PrinterNames ? m_hooks.PrinterNames() : QStringList();
    ReportedAs(QStringLiteral("Failed to display the local POS settings for Till %1").arg(tillNumber),
               QStringLiteral("TfrmSettings.DisplayLocalSettings"), [&] {
                   ShowSettingKeys(TillSettingControls(), local);
                   // The preview is rebuilt from the stored path; a missing file leaves it empty.
                   m_logoPreview.clear();
                   SetLogo(Value(Logo).toString());
                   EnableNomadControls(Value(UseNomad).toBool());
                   Links.RefreshLocalPrinters(reload);
                   Departments.LoadDepartments(DisplayedTill());
               });
    return true;
}

bool TSettingsEditor::SaveChanges()
{
    // No selection reads as 127: a look the tills cannot show.
    if ((Value(FormLook).toInt() & 0x7F) > 2) {
        ShowError(FormLookProblem);
        return false;
    }
    TOrvikLocalSettings &local = m_settings.LocalSettings;

    WriteSettingKeys(ShopSettingControls(), m_settings.GlobalSettings);
    // The IP list goes to its own table through SaveIPAddresses, separately from UpdateAll.
    SaveIPAddressList();
    ReportedAs(QStringLiteral("Failed to save global changes"), SaveChangesPlace, [&] { m_settings.GlobalSettings.UpdateAll(); });

    WriteSettingKeys(TillSettingControls(), local);
    ReportedAs(QStringLiteral("Failed to save local changes"), SaveChangesPlace, [&] { local.UpdateAll(); });

    // Worked out once before the update. The same result decides, after the links are saved,
    // whether they are read again.
    const bool printersChanged = m_settings.Printers.NewCount() > 0 || m_settings.Printers.ModifiedCount() > 0;
    if (printersChanged)
        ReportedAs(QStringLiteral("Failed to save [Available Printers] changes"), SaveChangesPlace,
                   [&] { m_settings.Printers.UpdateAll(); });
    ReportedAs(QStringLiteral("Failed to save [Local Printer] changes"), SaveChangesPlace, [&] { local.Printers.UpdateAll(); });
    // Read again only once the links' own edits are stored, or the reading would drop them.
    if (printersChanged)
        Links.RefreshLocalPrinters(true);

    ReportGroups.WriteReportGroups();
    Departments.SaveAll();
    // The change flag is cleared only after every step has run.
    SetChanged(false);
    // The board and the touch forms read this till from their own copy.
    m_settings.RefreshThisTill();
    return true;
}

// ---- Change tracking

bool TSettingsEditor::HasChanges() const
{
    const TOrvikGlobalSettings &global = m_settings.GlobalSettings;
    // Also counts unsaved changes held in the global settings objects, such as keys written by
    // WriteAtOnce, even when m_changed is false.
    return global.ModifiedCount() > 0 || global.NewCount() > 0 || m_changed;
}

void TSettingsEditor::MarkChanged()
{
    // Edits made while loading never count as changes.
    if (m_loading)
        return;
    // Moves the list row back to the displayed till before flagging the change.
    LocateTill(DisplayedTill());
    SetChanged(true);
}

void TSettingsEditor::OnAnyChange(const QString &control)
{
    // A new look is a change to save like any other; the flag tells that it was the look.
    if (control == FormLook)
        m_formLookChanged = true;
    MarkChanged();
}

// ---- Tills

void TSettingsEditor::RefreshTills()
{
    // The shown till is read before the list is replaced. For example, if till 3 was shown and has
    // since been deleted, the row falls back to 0. The row is -1 when Tills is empty.
    const int remembered = ShownTillID();
    TAdoQuery qryTills(m_settings.AdoConnection());
    qryTills.SQL() = QStringList{QStringLiteral("SELECT * FROM Tills"), QStringLiteral("ORDER BY TillID")};
    qryTills.Open();
    m_tills.clear();
    // Computer names are stored with their blanks trimmed.
    for (qryTills.First(); !qryTills.Eof(); qryTills.Next())
        m_tills.append({static_cast<int>(qryTills.FieldByName(QStringLiteral("TillID")).AsInteger()),
                        TrimBlanks(qryTills.FieldByName(QStringLiteral("Computer Name")).AsString())});
    m_tillRow = m_tills.isEmpty() ? -1 : 0;
    if (remembered > 0)
        FindTillRow(remembered);
}

void TSettingsEditor::FindTillRow(int tillNumber)
{
    // The first match wins. When nothing matches, the row is left as it was.
    for (int row = 0; row < m_tills.size(); ++row)
        if (m_tills[row].TillID == tillNumber) {
            m_tillRow = row;
            return;
        }
}

void TSettingsEditor::LocateTill(int tillNumber)
{
    RefreshTills();
    FindTillRow(tillNumber);
}

int TSettingsEditor::ShownTillID() const
{
    // Gives -1 when the list is empty.
    return m_tillRow >= 0 ? m_tills[m_tillRow].TillID : -1;
}

QString TSettingsEditor::ShownComputerName() const
{
    return m_tillRow >= 0 ? m_tills[m_tillRow].ComputerName : QString();
}

int TSettingsEditor::DisplayedTill() const
{
    // This is the till whose local settings are loaded, which can differ from the till the list
    // row shows.
    return m_settings.LocalSettings.Till.TillID();
}

void TSettingsEditor::ThisTill()
{
    // Reloads from the database for this workstation's till.
    DisplayLocalSettings(true, m_settings.TillID);
}

void TSettingsEditor::SelectTill()
{
    ReportedAs(QStringLiteral("Failed to select a till"), QStringLiteral("TfrmSettings.btnSelectTillIDClick"), [&] {
        const TTillChoice choice = m_hooks.ChooseTill();
        // Enter in the list closes it without choosing: nothing was picked then.
        if (choice.Accepted && choice.SelectedTill > 0 && choice.SelectedTill != ShownTillID())
            DisplayLocalSettings(true, choice.SelectedTill);
        // A new this-till choice is not applied here; the user is only told it takes effect on
        // restart.
        if (choice.ThisTill > 0 && choice.ThisTill != m_settings.TillID)
            ShowInformation(
                QStringLiteral("Orvik will only change from TillID %1 to %2 when re-started").arg(m_settings.TillID).arg(choice.ThisTill));
    });
}

void TSettingsEditor::CopyTillSettings()
{
    // Asks before any change is made.
    if (MessageDialog(CopyQuestion, mtWarning, {mbYes, mbNo}) != mrYes)
        return;
    TOrvikLocalSettings &local = m_settings.LocalSettings;
    TTillsItem target;
    // Keeps the displayed till, the copy's target, while SelectTill loads the chosen source till's
    // settings.
    target.Clone(local.Till);
    SelectTill();
    // Puts the target back as the settings' till. The values already loaded from the source stay
    // in place.
    local.Till.Clone(target);
    // The printers stay the target's own: the copy is of the settings keys only.
    local.Printers.LoadForTill(target.TillID());
    // Shows the source's values under the target's number, without reading the database again.
    DisplayLocalSettings(false, target.TillID());
    const QString targetClass = QString::number(target.TillID());
    // Every item is given the target's number as its class and marked modified, so the next save
    // writes it for the target. For example, items copied from till 2 onto till 4 get class "4".
    for (int i = 0; i < local.Count(); ++i) {
        local.Items(i)->SetClass(targetClass);
        local.Items(i)->SetModified(true);
    }
    SetChanged(true);
}

// ---- Values

QVariant TSettingsEditor::Value(const QString &control) const
{
    // The pages are asked first, so a name a page owns never reaches m_values. An unknown name
    // gives an invalid QVariant, which reads as false or as an empty string.
    if (ReportGroups.Has(control))
        return ReportGroups.Value(control);
    if (Links.Has(control))
        return Links.Value(control);
    if (PrinterDefinitions.Has(control))
        return PrinterDefinitions.Value(control);
    return m_values.value(control);
}

bool TSettingsEditor::Enabled(const QString &control) const
{
    // Report groups are not consulted here. Any other name is enabled unless it is in m_disabled.
    if (Links.Has(control))
        return Links.Enabled(control);
    if (PrinterDefinitions.Has(control))
        return PrinterDefinitions.Enabled(control);
    return !m_disabled.contains(control);
}

void TSettingsEditor::SetEnabled(const char *control, bool enabled)
{
    if (enabled)
        m_disabled.remove(QString::fromLatin1(control));
    else
        m_disabled.insert(QString::fromLatin1(control));
}

void TSettingsEditor::Edit(const QString &control, const QVariant &value)
{
    // A name owned by a page is handed to that page's Edit and goes no further.
    if (ReportGroups.Has(control))
        return ReportGroups.Edit(control, value);
    if (Links.Has(control))
        return Links.Edit(control, value);
    if (PrinterDefinitions.Has(control))
        return PrinterDefinitions.Edit(control, value);
    // The value is stored even while loading; only the handlers and change marking wait for a user
    // edit.
    m_values.insert(control, value);
    if (m_loading)
        return;
    // A registered handler replaces OnAnyChange, so a handler that wants the change marked must do
    // it itself.
    if (const THandler handler = m_handlers.value(control))
        handler(value);
    else
        OnAnyChange(control);
}

// ---- Controls with behaviour of their own

void TSettingsEditor::ConfirmFingerprint(const char *control, const QString &lockedOut, bool ticked)
{
    // An untick never asks anything.
    if (!ticked || m_loading)
        return;
    const QString question =
        QStringLiteral("Setting this option without any fingerprints scanned will lock \rall users out of %1. Set this option?");
    if (MessageDialog(question.arg(lockedOut), mtWarning, {mbYes, mbNo}) == mrYes)
        ShowInformation(QStringLiteral("This requires a restart of Backoffice/Invoicing\rbefore taking effect"));
    else
        m_values.insert(QString::fromLatin1(control), false);
}

void TSettingsEditor::EnableNomadControls(bool on)
{
    SetEnabled("chkNOMADAuthPrompt", on);
    SetEnabled("chkNOMADUseRemote", on);
    SetEnabled("txtNomadDLLPath", on);
    // The remote address box needs both ticks. For example, with on true and remote false, it is
    // disabled.
    SetEnabled("txtNomadRemoteAddress", on && Value(UseRemoteGateway).toBool());
}

void TSettingsEditor::SetLogo(const QString &path)
{
    // Clearing stores an empty path and no preview.
    if (path.isEmpty()) {
        m_values.insert(Logo, QString());
        m_logoPreview.clear();
        return;
    }
    // An empty result from LocateLogoFile is treated as a missing file.
    const QString file = LocateLogoFile(path);
    if (file.isEmpty()) {
        // A missing file keeps its name, to be stored as it was; there is nothing to preview.
        m_values.insert(Logo, path);
        m_logoPreview.clear();
        return;
    }
    try {
        // If the picture fails to load, the earlier path and preview are kept. No change is marked
        // here; the callers mark it.
        m_hooks.LoadPicture(file);
        m_values.insert(Logo, path);
        m_logoPreview = file;
    } catch (const std::exception &e) {
        ShowInformation(QStringLiteral("Could not load logo image. Reason: ") + ExceptionMessage(e) +
                        QStringLiteral("\rRaised in TfrmSettings.SetLogo"));
    }
}

void TSettingsEditor::BrowseLogo()
{
    try {
        // The picker starts from the current path; an empty optional means nothing was chosen.
        if (const std::optional<QString> file = m_hooks.ChoosePicture(Value(Logo).toString()))
            SetLogo(*file);
    } catch (const std::exception &e) {
        ShowInformation(QStringLiteral("Could not load image. Reason: ") + ExceptionMessage(e) +
                        QStringLiteral("\rRaised in TfrmSettings.btnBrowseLogoPathClick"));
    }
    MarkChanged();
}

void TSettingsEditor::ClearLogo()
{
    // An empty path is left without asking.
    if (Value(Logo).toString().isEmpty())
        return;
    if (MessageDialog(QStringLiteral("Clear the image path?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    SetLogo(QString());
    MarkChanged();
}

void TSettingsEditor::CheckDepartment(int index, bool checked)
{
    // Filling the department list during a display does not mark changes.
    if (m_loading)
        return;
    Departments.SetChecked(index, checked);
    MarkChanged();
}

// ---- The shop-wide pages

void TSettingsEditor::SetShopHandlers()
{
    for (const TSettingControl &control : ShopSettingControls())
        if (control.access == TKeyAccess::AtOnce)
            SetHandler(control.name, [this, &control](const QVariant &value) { WriteAtOnce(control, value); });
    SetHandler("chkExclExternalLocations", [this](const QVariant &ticked) {
        // CA150 decides the edit. Without access, the tick is reversed straight in m_values and no
        // change is marked.
        if (m_hooks.CheckAccess(QStringLiteral("CA150")))
            MarkChanged();
        else
            m_values.insert(QStringLiteral("chkExclExternalLocations"), !ticked.toBool());
    });
    SetHandler("chkOneCashup", [this](const QVariant &ticked) {
        UpdateShopCashupOptions();
        MarkChanged();
        if (ticked.toBool() &&
            MessageDialog(QStringLiteral("Do you want to re-link all till shifts to each days cashup?\r(This can take a few minutes)"),
                          mtConfirmation, {mbYes, mbNo}) == mrYes)
            TCashPosting(*m_settings.AdoConnection(), m_hooks.ShowProgress).LinkAllTillsToDailyShopCashups();
    });
}

void TSettingsEditor::WriteAtOnce(const TSettingControl &control, const QVariant &value)
{
    // A radio button is only ever ticked by a click.
    if (control.kind == TControlKind::Radio) {
        // Unticking a radio writes nothing, since the radio ticked next writes the key.
        if (!value.toBool())
            return;
        UntickOtherRadios(control);
    }
    // The value goes into the global settings object, and UpdateAll in SaveChanges stores it.
    WriteSettingValue(control, m_settings.GlobalSettings, value);
    MarkChanged();
}

void TSettingsEditor::UntickOtherRadios(const TSettingControl &control)
{
    // Only the shop table is searched. Siblings are the other radio rows with the same key.
    for (const TSettingControl &other : ShopSettingControls())
        if (other.kind == TControlKind::Radio && &other != &control && other.Key() == control.Key())
            m_values.insert(other.Name(), false);
}

void TSettingsEditor::ApplyVisibilityKeys()
{
    // The set is rebuilt from scratch. A control or group with no visibility key always stays
    // visible.
    m_hiddenByKey.clear();
    const auto apply = [this](const char *name, const char *key) {
        if (key && !m_settings.GlobalSettings.Setting(QString::fromLatin1(key))->AsBoolean())
            m_hiddenByKey.insert(QString::fromLatin1(name));
    };
    for (const TSettingControl &control : ShopSettingControls())
        apply(control.name, control.visibleKey);
    // Groups share the set with controls, so Visible accepts either name.
    for (const TSettingsGroup &group : SettingsGroups())
        apply(group.name, group.visibleKey);
}

void TSettingsEditor::UpdateShopCashupOptions()
{
    SetEnabled("chkNoTillsIfShopUnposted", Value(OneCashup).toBool());
}

void TSettingsEditor::BrowseBackupPath(int path)
{
    // A cancelled choice leaves the box untouched.
    const std::optional<QString> folder = m_hooks.ChooseFolder(QStringLiteral("Select a folder"));
    if (!folder)
        return;
    // Goes through Edit, so the new path is marked as a change. Path 1 is checked against box 2,
    // and path 2 against box 1.
    Edit(BackupBox(path), *folder);
    if (SameFolder(*folder, Value(BackupBox(3 - path)).toString())) {
        ShowInformation(QStringLiteral("This path has already been specified"));
        // A duplicate is cleared through Edit, so the box ends up empty.
        Edit(BackupBox(path), QString());
    }
}

void TSettingsEditor::ClearBackupPath(int path)
{
    // An empty box is left without asking.
    if (Value(BackupBox(path)).toString().isEmpty())
        return;
    if (MessageDialog(QStringLiteral("This will remove the backup path. Are you sure?"), mtConfirmation, {mbYes, mbNo}) == mrYes)
        Edit(BackupBox(path), QString());
}

void TSettingsEditor::ChangeExampleImage()
{
    try {
        // The picture is kept only in memory. A failed load keeps the previous one.
        const std::optional<QString> file = m_hooks.ChoosePicture(m_examplePicture);
        if (!file)
            return;
        m_hooks.LoadPicture(*file);
        m_examplePicture = *file;
    } catch (const std::exception &e) {
        ShowInformation(QStringLiteral("Could not load image. Reason: ") + ExceptionMessage(e) +
                        QStringLiteral("\rRaised in TfrmSettings.btnSelectImageClick"));
    }
}

void TSettingsEditor::SaveIPAddressList()
{
    TOrvikGlobalSettings &global = m_settings.GlobalSettings;
    global.IPAddresses.clear();
    // Blank lines are dropped and the rest trimmed; for example, "a\n\n b " stores two entries,
    // "a" and "b".
    for (const QString &line : Value(IPList).toString().split(u'\n')) {
        const QString address = line.trimmed();
        if (!address.isEmpty())
            global.IPAddresses.append(address);
    }
    global.SaveIPAddresses();
}
