#pragma once

#include "PrinterSetup.h"
#include "ReportGroups.h"
#include "SettingsEditorHooks.h"
#include "TillDepartments.h"

#include <QHash>
#include <QSet>
#include <QVariant>
#include <functional>

class TOrvikSettings;
class TOrvikSettingsData;

// The rules of the settings editor ("Application Settings"), without its window: what is
// shown for the displayed till and the shop, what an edit changes, what is saved in which
// order, and how the displayed till is switched. The window shows Value and Enabled of each
// control after every operation and hands each edit to Edit.
class TSettingsEditor final : public TEditorFrame {
    // First, as the pages below keep references to them.
    TOrvikSettings &m_settings;
    TSettingsEditorHooks m_hooks;

public:
    TSettingsEditor(TOrvikSettings &settings, TSettingsEditorHooks hooks);
    TSettingsEditor(const TSettingsEditor &) = delete;
    TSettingsEditor &operator=(const TSettingsEditor &) = delete;

    // The window opens: everything is read again from the database.
    void Show();
    // The close request: "Save Changes?" when something changed. False keeps the window open.
    bool CloseQuery();
    // The window closes: the local settings go back to this workstation's till.
    void Close();

    void RedisplayAll(bool reload);
    bool DisplayGlobalSettings(bool reload);
    bool DisplayLocalSettings(bool reload, int tillNumber);
    // Writes everything in order; false when the form look refuses the save. An error of a
    // step leaves the steps before it written.
    bool SaveChanges();

    bool HasChanges() const;
    bool Changed() const { return m_changed; }  // "&Apply" and "&Revert" enabled
    void SetChanged(bool changed) { m_changed = changed; }
    void MarkChanged() override;
    void OnAnyChange(const QString &control);
    bool Loading() const override { return m_loading; }
    bool FormLookChanged() const { return m_formLookChanged; }
    void ReportAs(const QString &title, const QString &raisedIn) override;

    // "Selected Till": the row of the till list shown, and switching the displayed till.
    void RefreshTills();
    void LocateTill(int tillNumber);
    int ShownTillID() const;
    QString ShownComputerName() const;
    int DisplayedTill() const;
    void ThisTill();
    void SelectTill();
    // Copies another till's settings onto the displayed till, to be saved by the next save.
    void CopyTillSettings();

    // Every control by name: the setting keys' controls, the link details and the printer
    // properties.
    QVariant Value(const QString &control) const;
    bool Enabled(const QString &control) const;
    void Edit(const QString &control, const QVariant &value);
    QStringList DeviceNames() const { return m_deviceNames; }

    // The logo: its path in "Filename" and the file its preview shows (empty: none).
    void SetLogo(const QString &path);
    void BrowseLogo();
    void ClearLogo();  // asks first
    QString LogoPreview() const { return m_logoPreview; }

    void EnableNomadControls(bool on);

    // The shop-wide pages.
    // Shows or hides the controls and groups that the shop's visibility keys govern.
    void ApplyVisibilityKeys();
    bool Visible(const QString &controlOrGroup) const { return !m_hiddenByKey.contains(controlOrGroup); }
    // "Cannot open tills if previous days Shop cashup is unposted" only with one cash-up a day.
    void UpdateShopCashupOptions();
    // "..." beside backup path 1 or 2, and a click in its box (asks first).
    void BrowseBackupPath(int path);
    void ClearBackupPath(int path);
    // "Change Image": a picture for the imaging example, stored nowhere.
    void ChangeExampleImage();
    QString ExamplePicture() const { return m_examplePicture; }
    // The lines of the IP address box that are not empty, written to their table at once.
    void SaveIPAddressList();

    // Ticks or unticks a department of the displayed till.
    void CheckDepartment(int index, bool checked);

    // The ways out, for the program to fill what the window cannot (the error report's heading).
    TSettingsEditorHooks &Hooks() { return m_hooks; }

    // Behaviour of a control of its own, run after its edit instead of OnAnyChange.
    using THandler = std::function<void(const QVariant &value)>;
    void SetHandler(const char *control, THandler handler);

    TTillDepartments Departments;
    TTillPrinterLinks Links;
    TPrinterDefinitions PrinterDefinitions;
    TReportGroupList ReportGroups;

private:
    class TLoadingScope;
    void SetEnabled(const char *control, bool enabled);
    void ShowSettingKeys(std::span<const TSettingControl> controls, TOrvikSettingsData &settings);
    void WriteSettingKeys(std::span<const TSettingControl> controls, TOrvikSettingsData &settings);
    void ConfirmFingerprint(const char *control, const QString &lockedOut, bool ticked);
    void SetShopHandlers();
    // A control written by its edit: the key at once, a radio button's others unticked.
    void WriteAtOnce(const TSettingControl &control, const QVariant &value);
    void UntickOtherRadios(const TSettingControl &control);

    // The rows of the till list, in till number order, and the one shown.
    struct TTillRow {
        int TillID;
        QString ComputerName;
    };
    void FindTillRow(int tillNumber);
    QList<TTillRow> m_tills;
    int m_tillRow = -1;
    bool m_loading = false;
    bool m_changed = false;
    bool m_formLookChanged = false;
    QHash<QString, QVariant> m_values;
    QSet<QString> m_disabled;
    QHash<QString, THandler> m_handlers;
    QStringList m_deviceNames;
    QString m_logoPreview;
    QSet<QString> m_hiddenByKey;
    QString m_examplePicture;
};
