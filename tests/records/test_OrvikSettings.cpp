/*
 * Tests the settings records against a live database for each engine: global settings, one till's
 * local settings and menu-update settings, each a list of SysData rows keyed by class and item.
 * The fixture binds one TOrvikSettings to the test connection. Store writes a single SysData row
 * directly. AddTill inserts a Tills row and returns its generated key. LoadTill7 adds till 7
 * before loading, because the local settings refuse a till number that has no Tills row. The tests
 * cover defaults held only in memory until saved, stored values overriding defaults, packed and
 * two-column values, the copy of this till kept apart from the editor's, and the IP address list.
 */
#include "base/clsEVxException.h"
#include "records/clsOrvikSettings.h"
#include "support/EngineFixture.h"
#include "support/StrictPrompts.h"

#include <QTemporaryFile>

// Each test gets the connection con from TDatabaseTest and a fresh settings object that is bound
// to it in SetUp.
class OrvikSettingsTest : public TDatabaseTest {
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        // The settings load and save through this connection, so it must be set before any Load or
        // Populate.
        settings.SetAdoConnection(&con);
    }
    // FindOrAdd returns the existing row for this class and item or adds one carrying value.
    // Value2 is then set, NulString() unless given, and UpdateAll writes the row. Global rows use
    // the class "GLOBAL"; a till's rows use its till number as text.
    void Store(const QString &sysClass, const QString &item, const QString &value, const QString &value2 = NulString())
    {
        TSysData rows;
        rows.SetAdoConnection(&con);
        TSysDataItem *row = rows.FindOrAdd(sysClass, item, value);
        row->SetValue2(value2);
        rows.UpdateAll();
    }
    int AddTill(int tillNumber)
    {
        // TillID is the till number the program uses; TillsID is the generated key, read back as
        // the largest one after this insert.
        con.Exec(QStringLiteral("INSERT INTO Tills (TillID) VALUES (%1)").arg(tillNumber));
        return static_cast<int>(Scalar(QStringLiteral("SELECT MAX(TillsID) FROM Tills")));
    }
    // The global settings and those of till 7, as the program loads them at start-up.
    TOrvikLocalSettings &LoadTill7()
    {
        // Load(7) needs a Tills row with TillID 7, or populating the local settings throws.
        AddTill(7);
        settings.Load(7);
        return settings.LocalSettings;
    }
    TOrvikSettings settings;
};
TRELVO_ENGINE_TEST_SUITE(OrvikSettingsTest);

TEST_P(OrvikSettingsTest, ABrandNewDatabaseGetsEveryKeyInMemoryAndNothingUntilSaved)
{
    TOrvikLocalSettings &local = LoadTill7();
    TOrvikGlobalSettings &global = settings.GlobalSettings;
    settings.MenuUpdateSettings.Load();
    EXPECT_EQ(settings.TillID, 7);

    // Key count and the first and last key in load order for each class: 108 global, 84 local and
    // 5 menu-update keys.
    const struct {
        TSysData *list;
        int keys;
        const char *first;
        const char *last;
    } classes[] = {
        {&global, 108, "BUS BRANCH", "LASTUPDATECHECK"},
        {&local, 84, "BTN FONT SIZE", "CLI RING TIMEOUT"},
        {&settings.MenuUpdateSettings, 5, "ACTIVATEDATE", "MENUVERSION_PROFILE"},
    };
    for (const auto &c : classes) {
        ASSERT_EQ(c.list->Count(), c.keys) << c.first;
        // NewCount equal to Count means every key was created in memory from its default and none
        // was read from the empty table.
        EXPECT_EQ(c.list->NewCount(), c.keys) << c.first;
        EXPECT_EQ(c.list->Items(0)->Item(), QString::fromLatin1(c.first));  // in load order
        EXPECT_EQ(c.list->Items(c.keys - 1)->Item(), QString::fromLatin1(c.last));
    }
    // Local rows take the till number as their class.
    EXPECT_EQ(local.Items(0)->Class(), QStringLiteral("7"));
    // Loading writes nothing; rows appear only on UpdateAll.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM SysData")), 0);

    // A sample of defaults compared as stored text, including one empty default.
    const struct {
        TOrvikSettingsData *list;
        const char *key;
        QString value;
    } defaults[] = {
        {&global, "BACKUPPATH1", QStringLiteral("c:\\mssql7\\backup")},
        {&global, "ALTIMG  MIN", QStringLiteral("0")},
        {&global, "DIAL CODE", QString()},
        {&global, "DELIV MSG", QStringLiteral("Driver %1 is on his %2 delivery")},
        {&global, "PICKLIST COLUMNS", QStringLiteral("4")},
        {&local, "LOGO PATH", QStringLiteral("Images\\voridaveze.bmp")},
        {&local, "PRINT LABEL MARGIN", QStringLiteral("0.6")},
        {&local, "TILL COM", QStringLiteral("COM1")},
        {&settings.MenuUpdateSettings, "ACTIVATEDATE", QStringLiteral("19000101")},
    };
    for (const auto &d : defaults)
        EXPECT_EQ(d.list->Setting(QLatin1String(d.key))->Value(), d.value) << d.key;
    // AsTime gives a fraction of a day, so the default of 5.0 / 24 is 05:00.
    EXPECT_NEAR(global.DayStart->AsTime(), 5.0 / 24, 1e-9);
    EXPECT_EQ(global.BusBranch(), QStringLiteral("Hilton"));
    EXPECT_TRUE(global.EnPicklist());
    EXPECT_FALSE(global.UseTradingDay());
    EXPECT_NEAR(local.PrintLabelMargin->AsFloat(), 0.6, 1e-9);
    EXPECT_EQ(local.PfrntDev->AsString(), QStringLiteral("LPT1"));
    // An unknown key throws instead of returning a null item.
    EXPECT_THROW(global.Setting(QStringLiteral("NO SUCH KEY")), EVxException);

    // UpdateAll returns the number of rows written; on the first save that is every new key.
    EXPECT_EQ(global.UpdateAll(), 108);
    EXPECT_EQ(local.UpdateAll(), 84);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM SysData")), 108 + 84);

    TOrvikSettings again;
    again.SetAdoConnection(&con);
    again.Load(7);
    // A fresh load finds every key already stored, so nothing is new and nothing is written.
    EXPECT_EQ(again.GlobalSettings.UpdateAll(), 0);
    EXPECT_EQ(again.LocalSettings.UpdateAll(), 0);
    // The empty default is saved and reads back equal to NulString().
    EXPECT_EQ(again.GlobalSettings.Setting(QStringLiteral("DIAL CODE"))->Value(), NulString());
}

TEST_P(OrvikSettingsTest, StoredValuesWinOverDefaultsAndQuotesStayLiteral)
{
    Store(QStringLiteral("GLOBAL"), QStringLiteral("DAY START"), QStringLiteral("06:30"));
    // Quotes, semicolons and SQL words in a value are written and read back verbatim.
    const QString name = QStringLiteral("Joe's \"Diner\"'; DELETE FROM SysData; --");
    Store(QStringLiteral("GLOBAL"), QStringLiteral("BUS NAME"), name);
    TOrvikGlobalSettings &global = settings.GlobalSettings;
    global.Load();
    // The stored "06:30" overrides the default: 6.5 / 24 of a day.
    EXPECT_NEAR(global.DayStart->AsTime(), 6.5 / 24, 1e-9);
    EXPECT_EQ(global.BusName->AsString(), name);
    // Two of the 108 keys came from the database, so 106 are still new.
    EXPECT_EQ(global.NewCount(), 106);

    global.SetBusBranch(QStringLiteral("O'Connell Street"));
    global.UpdateAll();
    TOrvikGlobalSettings reloaded;
    reloaded.SetAdoConnection(&con);
    reloaded.Load();
    EXPECT_EQ(reloaded.BusBranch(), QStringLiteral("O'Connell Street"));
    EXPECT_EQ(reloaded.BusName->AsString(), name);
}

TEST_P(OrvikSettingsTest, PicklistColumnsAreFourBitsOfOneNumber)
{
    // 17 = 16 + 1 reads as flags 0 and 3, and flags 1 and 3 write 2 + 16 = 18, so flag 3 is stored
    // as 16. A value of 8 matches no flag and gives the empty set.
    Store(QStringLiteral("GLOBAL"), QStringLiteral("PICKLIST COLUMNS"), QStringLiteral("17"));
    TOrvikGlobalSettings &global = settings.GlobalSettings;
    global.Load();
    EXPECT_EQ(global.PicklistColumns(), TPicklistColumns(0b1001));  // flags 0 and 3

    global.SetPicklistColumns(TPicklistColumns(0b1010));  // flags 1 and 3
    EXPECT_EQ(global.Setting(QStringLiteral("PICKLIST COLUMNS"))->Value(), QStringLiteral("18"));
    global.Setting(QStringLiteral("PICKLIST COLUMNS"))->SetValue(QStringLiteral("8"));  // bit 8 is no flag
    EXPECT_EQ(global.PicklistColumns(), TPicklistColumns());
}

TEST_P(OrvikSettingsTest, ALogoPathSpansTwoColumnsOfFifty)
{
    TOrvikLocalSettings &local = LoadTill7();
    QString path;
    // A 120-character path cycling through a to z.
    for (int i = 0; i < 120; ++i)
        path += QChar(u'a' + i % 26);
    local.SetLogoPath(path);
    TSysDataItem *item = local.Setting(QStringLiteral("LOGO PATH"));
    // SetLogoPath splits the text into 50 characters in Value and the next 50 in Value2 and drops
    // the rest; LogoPath joins the two columns, giving 100 characters.
    EXPECT_EQ(item->Value(), path.left(50));
    EXPECT_EQ(item->Value2(), path.mid(50, 50));
    EXPECT_EQ(local.LogoPath(), path.left(100));

    // Each case is saved, read back through a fresh TOrvikSettings for till 7, and must come back
    // as written.
    const struct {
        QString written;
        QString read;
    } cases[] = {
        {path.left(100), path.left(100)},
        {QStringLiteral("C:\\Logos\\shop.bmp"), QStringLiteral("C:\\Logos\\shop.bmp")},  // Value2 saved as the NUL text
        {QString(), QString()},                                                          // both columns saved as the NUL text
    };
    for (const auto &c : cases) {
        local.SetLogoPath(c.written);
        local.UpdateAll();
        TOrvikSettings reread;
        reread.SetAdoConnection(&con);
        reread.Load(7);
        EXPECT_EQ(reread.LocalSettings.LogoPath(), c.read) << c.written.toStdString();
    }

    // Numeric settings are stored as text: form look 2 reads as "2".
    local.SetFormLook(2);
    local.SetOpeningForm(11);
    EXPECT_EQ(local.Setting(QStringLiteral("FORM LOOK"))->Value(), QStringLiteral("2"));
    EXPECT_EQ(local.OpeningForm(), 11);
}

TEST_P(OrvikSettingsTest, ALogoToDisplayIsSwitchedOffWhenItsFileIsMissing)
{
    // Opening the temporary file creates it on disk, so its name is a path that exists.
    QTemporaryFile logo;
    ASSERT_TRUE(logo.open());
    const struct {
        QString path;
        bool shown;
    } cases[] = {{QStringLiteral("/no/such/folder/logo.bmp"), false}, {logo.fileName(), true}};
    AddTill(7);
    for (const auto &c : cases) {
        // Each pass overwrites both rows, because FindOrAdd finds the rows stored on the pass
        // before.
        Store(QStringLiteral("7"), QStringLiteral("DISPLAY LOGO"), QStringLiteral("1"));
        Store(QStringLiteral("7"), QStringLiteral("LOGO PATH"), c.path);
        TOrvikLocalSettings local;
        local.SetAdoConnection(&con);
        local.Populate(7);
        // Populate switches DISPLAY LOGO off when the file at LOGO PATH is missing and marks the
        // item modified, so the next save stores the change; an existing file leaves the item
        // alone.
        EXPECT_EQ(local.DisplayLogo->AsBoolean(), c.shown) << c.path.toStdString();
        EXPECT_EQ(local.DisplayLogo->Modified(), !c.shown) << c.path.toStdString();
    }
}

TEST_P(OrvikSettingsTest, ATillWithNoStoredRowsStartsFromTheDefaultsWhateverWasLoadedBefore)
{
    AddTill(7);
    AddTill(8);
    Store(QStringLiteral("7"), QStringLiteral("CLOSE DELAY"), QStringLiteral("9"));
    TOrvikLocalSettings &local = LoadTill7();
    // This edit is never saved, so it must not survive a repopulate.
    local.Setting(QStringLiteral("TS CAT ROWS"))->SetValue(QStringLiteral("4"));  // never saved
    for (int till : {8, 7}) {
        SCOPED_TRACE(till);
        // Till 8 has no stored rows and till 7 has one. Each Populate rebuilds all 84 keys with
        // that till as class, resets TS CAT ROWS to its default of 2, and applies any stored
        // value, so CLOSE DELAY is 9 for till 7 and 5 for till 8.
        local.Populate(till);
        ASSERT_EQ(local.Count(), 84);
        for (int i = 0; i < local.Count(); ++i)
            EXPECT_EQ(local.Items(i)->Class(), QString::number(till));
        EXPECT_EQ(local.Setting(QStringLiteral("TS CAT ROWS"))->Value(), QStringLiteral("2"));
        EXPECT_EQ(local.Setting(QStringLiteral("CLOSE DELAY"))->Value(), till == 7 ? QStringLiteral("9") : QStringLiteral("5"));
        // Named fields such as InvMonitor are re-pointed at the rows of the list just populated.
        EXPECT_EQ(local.InvMonitor, local.Setting(QStringLiteral("INV MONITOR")));
    }
}

TEST_P(OrvikSettingsTest, ATillNumberWithNoTillRowIsRefused)
{
    AddTill(7);
    try {
        // Till 8 has no Tills row, so Populate throws with the message and origin below.
        settings.LocalSettings.Populate(8);
        FAIL();
    } catch (const EVxException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot call TOrvikLocalSettings.Populate without setting TOrvikLocalSettings.Till"));
        EXPECT_EQ(e.RaisedIn(), QStringLiteral("TOrvikLocalSettings.Populate"));
    }
}

TEST_P(OrvikSettingsTest, TheLocalSettingsCarryTheTillAndItsPrinters)
{
    // Till 7 is linked to one printer that prints 2 copies.
    const int tillsID = AddTill(7);
    con.Exec(QStringLiteral("INSERT INTO Printers (Name, PageWidth) VALUES ('Kitchen', 42)"));
    const int printer = static_cast<int>(Scalar(QStringLiteral("SELECT MAX(PrintersID) FROM Printers")));
    con.Exec(
        QStringLiteral("INSERT INTO TillsLinkPrinters (fkTillsID, fkPrintersID, Copies) VALUES (%1, %2, 2)").arg(tillsID).arg(printer));
    TOrvikLocalSettings &local = LoadTill7();
    EXPECT_EQ(local.Till.TillsID(), tillsID);
    ASSERT_EQ(local.Printers.Count(), 1);
    EXPECT_EQ(local.Printers.Items(0)->Printer().Name(), QStringLiteral("Kitchen"));
    // settings.Printers lists every printer in the table, here just one.
    EXPECT_EQ(settings.Printers.LoadAll(), 1);

    // The global pointer is cleared again so it does not point at this test's settings once the
    // fixture is gone.
    OrvikSettings = &settings;
    EXPECT_EQ(OrvikSettings->TillID, 7);
    OrvikSettings = nullptr;
}

// The settings editor loads another till into LocalSettings while the board keeps running:
// what this till reads stays this till's until the editor saves and refreshes it.
TEST_P(OrvikSettingsTest, ThisTillStaysWhileAnotherTillIsLoadedUntilRefreshed)
{
    // Before any Load, ThisTill answers with defaults: not loaded, LogsTimes off and
    // InvoiceMonitor 0.
    EXPECT_FALSE(settings.ThisTill().Loaded());
    EXPECT_FALSE(settings.ThisTill().LogsTimes());  // off until loaded, without a guard
    EXPECT_EQ(settings.ThisTill().InvoiceMonitor(), 0);

    AddTill(7);
    AddTill(8);
    Store(QStringLiteral("7"), QStringLiteral("LOG TIMES"), QStringLiteral("1"));
    Store(QStringLiteral("7"), QStringLiteral("INV MONITOR"), QStringLiteral("2"));
    Store(QStringLiteral("8"), QStringLiteral("DRV INV PR"), QStringLiteral("1"));
    Store(QStringLiteral("8"), QStringLiteral("GEN USE FINGERPRINT"), QStringLiteral("1"));
    settings.Load(7);
    // Checks that ThisTill shows till 7's stored rows and none of till 8's.
    const auto seesTill7 = [this] {
        const TOrvikLocalSettings &mine = settings.ThisTill();
        EXPECT_EQ(mine.Till.TillID(), 7);
        EXPECT_TRUE(mine.LogsTimes());
        EXPECT_EQ(mine.InvoiceMonitor(), 2);
        EXPECT_FALSE(mine.PrintsOnAssignment());
        EXPECT_FALSE(mine.UsesFingerprint());
    };
    seesTill7();

    // LocalSettings now holds till 8, but ThisTill still answers for till 7.
    settings.LocalSettings.Populate(8);
    EXPECT_TRUE(settings.LocalSettings.PrintsOnAssignment());
    seesTill7();

    // Back on this till, the editor saves a change; it shows after the refresh.
    settings.LocalSettings.Populate(7);
    settings.LocalSettings.LogTimes->SetAsBoolean(false);
    settings.LocalSettings.UpdateAll();
    // The saved change reaches the database but not ThisTill until RefreshThisTill reloads it.
    EXPECT_TRUE(settings.ThisTill().LogsTimes());
    settings.RefreshThisTill();
    EXPECT_FALSE(settings.ThisTill().LogsTimes());
    EXPECT_EQ(settings.ThisTill().InvoiceMonitor(), 2);

    // A refresh that fails keeps what was loaded.
    Store(QStringLiteral("7"), QStringLiteral("LOG TIMES"), QStringLiteral("1"));
    // With till 7's Tills row gone the refresh throws, and ThisTill keeps the values from the last
    // good load, even though LOG TIMES is stored as 1 again.
    con.Exec(QStringLiteral("DELETE FROM Tills WHERE TillID = 7"));
    EXPECT_THROW(settings.RefreshThisTill(), EVxException);
    EXPECT_EQ(settings.ThisTill().Till.TillID(), 7);
    EXPECT_FALSE(settings.ThisTill().LogsTimes());
}

TEST_P(OrvikSettingsTest, IPAddressesAreReplacedAsAWhole)
{
    TOrvikGlobalSettings &global = settings.GlobalSettings;
    global.IPAddresses = QStringList{QStringLiteral("10.0.0.1")};
    // An empty table leaves the list in memory as it was.
    global.PopulateIPAddresses();  // an empty table keeps the list
    EXPECT_EQ(global.IPAddresses, QStringList{QStringLiteral("10.0.0.1")});

    global.IPAddresses = QStringList{QStringLiteral("10.0.0.1"), QStringLiteral("host'; DELETE FROM IPADDRESS; --")};
    // SaveIPAddresses replaces the stored list as a whole; an address with quotes round-trips
    // verbatim.
    global.SaveIPAddresses();
    TOrvikGlobalSettings other;
    other.SetAdoConnection(&con);
    other.PopulateIPAddresses();
    EXPECT_EQ(other.IPAddresses, global.IPAddresses);

    // A failed insert leaves the stored list as it was.
    con.Exec(QStringLiteral("DROP TABLE IPADDRESS"));
    // The CHECK constraint makes the insert of "refused" fail partway through the save.
    con.Exec(QStringLiteral("CREATE TABLE IPADDRESS (Address VARCHAR(40) CHECK (Address <> 'refused'))"));
    con.Exec(QStringLiteral("INSERT INTO IPADDRESS (Address) VALUES ('10.0.0.9')"));
    global.IPAddresses = QStringList{QStringLiteral("10.0.0.2"), QStringLiteral("refused")};
    {
        // TStrictPrompts records each message shown and expects one that starts with the given
        // text.
        TStrictPrompts prompts;
        prompts.ExpectMessage(QStringLiteral("Could not save the IP addresses. Reason: "));
        global.SaveIPAddresses();
        ASSERT_EQ(prompts.Asked().size(), 1);
        EXPECT_TRUE(prompts.Asked().front().endsWith(QStringLiteral("\rRaised in TOrvikGlobalSettings.SaveIPAddresses")));
    }
    other.PopulateIPAddresses();
    // The failed save leaves the table as it was before: only the address inserted directly.
    EXPECT_EQ(other.IPAddresses, QStringList{QStringLiteral("10.0.0.9")});

    con.Exec(QStringLiteral("DROP TABLE IPADDRESS"));
    TStrictPrompts prompts;
    prompts.ExpectMessage(QStringLiteral("Could not load the list of IP addresses.\rReason: "));
    // With the table gone, the load failure is shown as a message and the list in memory is kept.
    other.PopulateIPAddresses();  // shown, and the list stays
    EXPECT_EQ(other.IPAddresses, QStringList{QStringLiteral("10.0.0.9")});
}
