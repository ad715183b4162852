#pragma once

#include "data/clsSysData.h"
#include "clsOrvikPrinters.h"
#include "clsTills.h"

#include <QHash>
#include <bitset>
#include <memory>
#include <span>

// One key of a settings class: its name, its default and, for the keys the program
// reads, the member that keeps its item.
template <class S>
struct TSettingKey {
    const char *key;
    const char *defaultValue;
    TSysDataItem *S::*field = nullptr;
};

// A settings class: every key it knows is found or created with its default when it loads,
// and its item kept so that readers need no search.
class TOrvikSettingsData : public TSysData {
public:
    // The item kept for the key; throws when the key is not one this class has loaded.
    TSysDataItem *Setting(const QString &key) const;
    // True once the class has been loaded.
    bool Loaded() const { return !m_kept.isEmpty(); }

protected:
    // The typed readers of the kept keys: off (0) while the class is not loaded, so their
    // callers need no guard of their own.
    static bool KeptFlag(TSysDataItem *item) { return item && item->AsBoolean(); }
    static qlonglong KeptNumber(TSysDataItem *item) { return item ? item->AsInteger() : 0; }

    bool Flag(const char *key) const { return Setting(QLatin1String(key))->AsBoolean(); }
    void SetFlag(const char *key, bool value) { Setting(QLatin1String(key))->SetAsBoolean(value); }
    int Number(const char *key) const { return static_cast<int>(Setting(QLatin1String(key))->AsInteger()); }
    void SetNumber(const char *key, int value) { Setting(QLatin1String(key))->SetAsInteger(value); }

    virtual void KeyFound(const QString &key, TSysDataItem *item);

    // Loads the class, then finds or adds each key in order and keeps its item.
    template <class S>
    void LoadKeys(const QString &sysClass, std::span<const TSettingKey<S>> keys)
    {
        LoadClass(sysClass);
        m_kept.clear();
        for (const TSettingKey<S> &k : keys) {
            const QString key = QString::fromLatin1(k.key);
            TSysDataItem *item = FindOrAdd(sysClass, key, QString::fromLatin1(k.defaultValue));
            m_kept.insert(key, item);
            if (k.field)
                static_cast<S &>(*this).*k.field = item;
            KeyFound(key, item);
        }
    }

    // Drops every item, and with them the kept ones, so that nothing carries over to the
    // next load.
    template <class S>
    void DiscardKeys(std::span<const TSettingKey<S>> keys)
    {
        m_kept.clear();
        for (const TSettingKey<S> &k : keys)
            if (k.field)
                static_cast<S &>(*this).*k.field = nullptr;
        Clear();
    }

private:
    QHash<QString, TSysDataItem *> m_kept;
};

// The four column flags of "PICKLIST COLUMNS", numbered 0 to 3.
using TPicklistColumns = std::bitset<4>;

// Settings of the whole shop (class "GLOBAL") and the list of IP addresses.
class TOrvikGlobalSettings : public TOrvikSettingsData {
public:
    virtual TSysDataItem *FindOrAddGlobal(const QString &item, const QString &defaultValue);
    // Loads the class, finds or creates every global key, then reads the IP addresses.
    virtual void Load();
    // Errors are shown and loading goes on; an empty table keeps the list.
    void PopulateIPAddresses();
    // Replaces the stored addresses with the list; errors are shown.
    void SaveIPAddresses();

    QString BusBranch() const { return Setting(QStringLiteral("BUS BRANCH"))->AsString(); }
    void SetBusBranch(const QString &value) { Setting(QStringLiteral("BUS BRANCH"))->SetAsString(value); }
    bool UseTradingDay() const { return Flag("USE TRADING DAY"); }
    void SetUseTradingDay(bool value) { SetFlag("USE TRADING DAY", value); }
    bool EnPicklist() const { return Flag("EN PICKLIST"); }
    void SetEnPicklist(bool value) { SetFlag("EN PICKLIST", value); }
    bool NoLockIfInvOutstanding() const { return Flag("NO LOCK IF INV OUTSANDING"); }
    void SetNoLockIfInvOutstanding(bool value) { SetFlag("NO LOCK IF INV OUTSANDING", value); }
    bool NoLockIfTillsOpen() const { return Flag("NO LOCK IF TILLS OPEN"); }
    void SetNoLockIfTillsOpen(bool value) { SetFlag("NO LOCK IF TILLS OPEN", value); }
    bool NoLockIfDriversUncashed() const { return Flag("NO LOCK IF DRIVERS UNCASHED"); }
    void SetNoLockIfDriversUncashed(bool value) { SetFlag("NO LOCK IF DRIVERS UNCASHED", value); }
    TPicklistColumns PicklistColumns() const;
    void SetPicklistColumns(TPicklistColumns columns);
    // The time of day "DAY START" holds; 0 (read as 05:00) when it is not loaded. A value
    // that does not read as a time throws.
    TDateTime DayStartTime() const;
    bool ItemsCookedActive() const { return KeptFlag(AppItemsCookedActive); }       // "APP_ITEMSCOOKED_ACTIVE"
    bool LogsDriverTimes() const { return KeptFlag(AppTrelvoLogTimes); }            // "APP_TRELVO_LOGTIMES"
    qlonglong ForcePwdChangeDays() const { return KeptNumber(GenForcePwdChange); }  // "GEN FORCE PWD CHANGE"

    QStringList IPAddresses;

    // The keys this program reads.
    TSysDataItem *DayStart = nullptr;
    TSysDataItem *AppItemsCookedActive = nullptr;
    TSysDataItem *AppTrelvoLogTimes = nullptr;
    TSysDataItem *GenInvPassword = nullptr;
    TSysDataItem *GenForcePwdChange = nullptr;
    TSysDataItem *VatRate = nullptr;
    TSysDataItem *BusName = nullptr;
    TSysDataItem *PhoneNum = nullptr;
    TSysDataItem *VatRegNum = nullptr;
    TSysDataItem *StoreMsg = nullptr;
    TSysDataItem *DelivMsg = nullptr;
    TSysDataItem *DeliveryTime = nullptr;
    TSysDataItem *EnAltImage = nullptr;
    TSysDataItem *AltImgMin = nullptr;
    TSysDataItem *VatExOnInvoice = nullptr;
    TSysDataItem *WideFormat = nullptr;
    TSysDataItem *ExtendKtchnSlip = nullptr;
};

// Settings of this till (class = the till number), its till row and its printers.
class TOrvikLocalSettings : public TOrvikSettingsData {
public:
    void SetAdoConnection(TAdoConnection *connection) override;
    // Throws EVxException when no till has that number.
    virtual void Populate(int tillNumber);
    using TOrvikSettingsData::Populate;

    int FormLook() const { return Number("FORM LOOK"); }
    void SetFormLook(int value) { SetNumber("FORM LOOK", value); }
    int OpeningForm() const { return Number("OPENING FORM"); }
    void SetOpeningForm(int value) { SetNumber("OPENING FORM", value); }
    // Value followed by Value2: a path of up to 100 characters in two columns of 50.
    QString LogoPath() const;
    void SetLogoPath(const QString &path);
    bool UsesFingerprint() const { return KeptFlag(GenUseFingerprint); }             // "GEN USE FINGERPRINT"
    bool PersistsUser() const { return KeptFlag(GenPersistUser); }                   // "GEN PERSIST USER"
    bool PrintsOnAssignment() const { return KeptFlag(DrvInvPr); }                   // "DRV INV PR"
    bool LogsTimes() const { return KeptFlag(LogTimes); }                            // "LOG TIMES"
    int InvoiceMonitor() const { return static_cast<int>(KeptNumber(InvMonitor)); }  // "INV MONITOR"

    TTillsItem Till;
    TOrvikPrinters Printers;

    // The keys this program reads.
    TSysDataItem *DisplayLogo = nullptr;
    TSysDataItem *GenPersistUser = nullptr;
    TSysDataItem *GenUseFingerprint = nullptr;
    TSysDataItem *DrvInvPr = nullptr;
    TSysDataItem *InvMonitor = nullptr;
    TSysDataItem *LogTimes = nullptr;
    TSysDataItem *PfrntDev = nullptr;
    TSysDataItem *PfrntWdth = nullptr;
    TSysDataItem *PlabelDev = nullptr;
    TSysDataItem *PrintLabelMargin = nullptr;
    TSysDataItem *PrintSideBySide = nullptr;
    TSysDataItem *PbakaWdth = nullptr;
    TSysDataItem *PbakaFtln = nullptr;
    TSysDataItem *NewItemsOnly = nullptr;
    TSysDataItem *WaiterDetails = nullptr;
    TSysDataItem *GratuityLine = nullptr;
    TSysDataItem *GrpItemsOnInv = nullptr;
    TSysDataItem *PrintSurvey = nullptr;

protected:
    // A logo that is to be shown but whose file is missing is switched off.
    void KeyFound(const QString &key, TSysDataItem *item) override;
};

// The menu version settings (class "MENUVERSIONS"); connected but not loaded by this program.
class TOrvikMenuUpdateSettings : public TOrvikSettingsData {
public:
    virtual TSysDataItem *FindOrAddMenu(const QString &item, const QString &defaultValue);
    virtual void Load();
};

// The program-wide settings, created at start-up and freed at exit.
//
// LocalSettings is the till the settings editor works on: it may load another till's
// settings into it while it is open, and restores this till's when it closes. What must
// always be this workstation's till reads ThisTill() instead, a second copy that only
// Load and RefreshThisTill fill: the board (its refresh timer runs under modal windows),
// the touch forms, the prompt service, the timing log, the access object and the printing
// of an assigned order. The items of ThisTill() are replaced by a refresh: read them each
// time through it, never keep a pointer.
class TOrvikSettings {
public:
    TOrvikSettings() = default;
    TOrvikSettings(const TOrvikSettings &) = delete;
    TOrvikSettings &operator=(const TOrvikSettings &) = delete;

    void SetAdoConnection(TAdoConnection *connection);
    TAdoConnection *AdoConnection() const { return m_connection; }
    // Start-up: the global settings, then those of this till, whose number is kept, into
    // LocalSettings and ThisTill().
    void Load(int tillNumber);

    // This workstation's till: its settings, till row and printers as last loaded.
    const TOrvikLocalSettings &ThisTill() const { return *m_thisTill; }
    // Reloads ThisTill() from the database, after a save of this till's settings. A reload
    // that fails throws and leaves ThisTill() as it was.
    void RefreshThisTill();

    TOrvikGlobalSettings GlobalSettings;
    TOrvikLocalSettings LocalSettings;
    TOrvikMenuUpdateSettings MenuUpdateSettings;
    int TillID = 0;
    T_Printers Printers;

private:
    TAdoConnection *m_connection = nullptr;
    // Held by pointer so that a reload is built aside and swapped in whole.
    std::unique_ptr<TOrvikLocalSettings> m_thisTill = std::make_unique<TOrvikLocalSettings>();

    void LoadThisTill(int tillNumber);
};

// The one instance, set at start-up.
extern TOrvikSettings *OrvikSettings;

// The file a stored logo path names (absolute, or relative to the program's folder, with
// either kind of slash); empty when there is none.
QString LocateLogoFile(const QString &path);

// DayStartTime of the program's loaded settings; 0 without them.
TDateTime ConfiguredDayStart();
