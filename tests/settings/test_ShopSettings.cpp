/*
 * Tests of the shop-wide ("GLOBAL") settings pages. Each test seeds keys or rows, opens a
 * TSettingsEditor on till 1 through Open, and drives it with Edit, the browse and clear calls,
 * SaveChanges or CloseQuery. It then checks what the editor shows, what sits in memory and what
 * reached the database. Prompts are scripted in TStrictPrompts scopes. Hooks on the fixture answer
 * folder choices, access checks and progress windows, so no real dialog opens. Open reloads the
 * settings first, so anything stored before it is what the editor shows.
 */
#include "SettingsFixture.h"
#include "base/ProgressReport.h"
#include "settings/SettingsEditor.h"
#include "support/StrictPrompts.h"

#include <QTime>
#include <memory>

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// Wraps a Currency parsed from text in a QVariant, so it compares equal to the value Value returns
// for amount boxes.
QVariant Amount(const char *text)
{
    return QVariant::fromValue(Currency::FromString(S(text)));
}

}  // namespace

// The "&All Computers" pages: the shop's keys, the report groups and the IP addresses.
class ShopSettings : public TSettingsFixture {
protected:
    void SetUp() override
    {
        // The shop defaults are stored before every test, so each case starts from the same GLOBAL
        // keys.
        TSettingsFixture::SetUp();
        StoreShopDefaults();
    }
    TSettingsEditor &Open()
    {
        // Reloads till 1 from the database on each call, so keys stored after an earlier Open are
        // picked up.
        settings.Load(1);
        settings.TillID = 1;
        // Assigning replaces and destroys any earlier editor, so a reference from a previous Open
        // must not be used afterwards.
        editor = std::make_unique<TSettingsEditor>(settings, hooks);
        editor->Show();
        return *editor;
    }
    // Reads the stored text of a GLOBAL key and keeps only the part before the first '|'; a stored
    // "1|" compares as "1".
    QString Shop(const char *key) { return Stored(S("GLOBAL")).value(S(key)).section(u'|', 0, 0); }
    void AddReportGroup(int id, const char *description, double royalty, double advertising)
    {
        // The values are bound as parameters, so descriptions are inserted as given.
        TAdoCommand cmd(&con);
        cmd.SetCommandText(S(
            "INSERT INTO ReportGroup (ReportGroupID, Description, Royalty, Advertising) VALUES (:ID, :Description, :Royalty, :Advertising)"));
        cmd.ParamByName(S("ID")).SetInteger(id);
        cmd.ParamByName(S("Description")).SetString(S(description));
        cmd.ParamByName(S("Royalty")).SetFloat(royalty);
        cmd.ParamByName(S("Advertising")).SetFloat(advertising);
        cmd.Execute();
    }
    // Each group as "description royalty advertising", in key order.
    QStringList StoredGroups()
    {
        // QString::number drops trailing zeros, so a stored royalty of 6.0 reads back as "6".
        TAdoQuery query(&con);
        query.SetSQL(S("SELECT Description, Royalty, Advertising FROM ReportGroup ORDER BY ReportGroupID"));
        query.Open();
        QStringList groups;
        for (query.First(); !query.Eof(); query.Next())
            groups.append(query.FieldByName(S("Description")).AsString() + u' ' +
                          QString::number(query.FieldByName(S("Royalty")).AsFloat()) + u' ' +
                          QString::number(query.FieldByName(S("Advertising")).AsFloat()));
        return groups;
    }

    // Owned here so the editor outlives Open's return and is destroyed with the fixture.
    std::unique_ptr<TSettingsEditor> editor;
};
TRELVO_ENGINE_TEST_SUITE(ShopSettings);

TEST_P(ShopSettings, EachBoxIsStoredWithTheConversionOfItsKey)
{
    Store(S("GLOBAL"), "BUS NAME", S("Casa Pizza"));
    const struct {
        const char *control;
        QVariant shown, typed;
        const char *key, *stored;
    } cases[] = {
        {"numSquareFeet", Amount("0"), Amount("120.6"), "StoreSquareFeet", "121"},
        {"numRotateImageDelay", Amount("4"), Amount("4.4"), "IMG ROTATE DELAY", "4"},
        {"numRoundDownTo", Amount("0"), Amount("-0.05"), "ROUNDING", "0.05"},
        {"numVatRate", Amount("14"), Amount("15.5"), "VAT RATE", "15.5"},
        {"chkPLCode", false, true, "PICKLIST COLUMNS", "5"},
        {"dtpDayBeginsAt", QTime(5, 0), QTime(6, 30), "DAY START", "06:30:00"},
        {"txtBusName", S("Casa Pizza"), S("Casa Pizza & Grill"), "BUS NAME", "Casa Pizza & Grill"},
        {"chkEnableAltImage", false, true, "EN ALTIMAGE", "1"},
        {"numMinAltImageValue", Amount("0"), Amount("250"), "ALTIMG  MIN", "250"},
    };
    // With chkPLCode, chkPLPrice and chkPLSize all unticked, PICKLIST COLUMNS reads "4". Ticking
    // chkPLCode alone later stores "5", so it adds 1.
    TSettingsEditor &shown = Open();
    EXPECT_FALSE(shown.Value(S("chkPLPrice")).toBool());
    EXPECT_FALSE(shown.Value(S("chkPLSize")).toBool());
    for (const auto &c : cases)
        EXPECT_EQ(shown.Value(S(c.control)), c.shown) << c.control;
    // A save with nothing typed writes no key again, the times as they were written.
    shown.Edit(S("chkLogTimes"), true);
    // Ticking chkLogTimes gives the save something to write. The untouched DAY START then keeps
    // its five-character form, while an edited time gains seconds.
    ASSERT_TRUE(shown.SaveChanges());
    EXPECT_EQ(Shop("DAY START"), S("05:00"));
    EXPECT_EQ(Shop("PICKLIST COLUMNS"), S("4"));

    // All cases are typed before one save, so a single SaveChanges must write every key with its
    // own conversion.
    for (const auto &c : cases)
        shown.Edit(S(c.control), c.typed);
    ASSERT_TRUE(shown.SaveChanges());
    for (const auto &c : cases)
        EXPECT_EQ(Shop(c.key), S(c.stored)) << c.control;
    // A fresh Open reads back from the database, so this checks that the stored "5" shows as
    // ticked.
    EXPECT_EQ(Open().Value(S("chkPLCode")), true);
}

TEST_P(ShopSettings, TheDefaultGroupDrivesTheHeadOfficeKeysAndEveryGroupIsWrittenOnSave)
{
    // Three groups are seeded in key order. The second is named "dEFAULT" in mixed case and is
    // still the group whose edits reach the head office keys.
    AddReportGroup(1, "Franchise", 6, 5);
    AddReportGroup(2, "dEFAULT", 4, 3);
    AddReportGroup(3, "Corporate", 2, 1);
    TSettingsEditor &shown = Open();
    EXPECT_EQ(shown.ReportGroups.Names(), (QStringList{S("Franchise"), S("dEFAULT"), S("Corporate")}));
    // The first group is selected on opening, so its royalty of 6 is shown.
    EXPECT_EQ(shown.Value(S("cboReportGroup")), 0);
    EXPECT_EQ(shown.Value(S("numRoyalty")), Amount("6"));

    // Advertising is only 5 before any edit, so an unchanged HO ADVERT shows that editing a
    // non-default group leaves the head office keys alone.
    shown.Edit(S("numAdvertising"), Amount("9"));  // Franchise: its group only
    EXPECT_EQ(settings.GlobalSettings.Setting(S("HO ADVERT"))->AsFloat(), 5);
    shown.Edit(S("cboReportGroup"), 1);
    EXPECT_EQ(shown.Value(S("numAdvertising")), Amount("3"));
    shown.Edit(S("numAdvertising"), Amount("7"));
    // Editing the default group writes HO ADVERT in memory at once, and HO ROYALTY follows the
    // same group's 4. The stored value stays "5" until the save.
    EXPECT_EQ(settings.GlobalSettings.Setting(S("HO ADVERT"))->AsFloat(), 7) << "at once, in memory";
    EXPECT_EQ(settings.GlobalSettings.Setting(S("HO ROYALTY"))->AsFloat(), 4);
    EXPECT_EQ(Shop("HO ADVERT"), S("5"));
    shown.Edit(S("cboReportGroup"), 2);  // choosing a group is no change of its own
    // The group at index 1 keeps its edit of 7 after another group is chosen.
    EXPECT_EQ(shown.ReportGroups.Groups()[1].Advertising, 7);
    ASSERT_TRUE(shown.SaveChanges());
    EXPECT_EQ(Shop("HO ADVERT"), S("7"));
    EXPECT_EQ(StoredGroups(), (QStringList{S("Franchise 6 9"), S("dEFAULT 4 7"), S("Corporate 2 1")}));

    // Another station's edit of a group is overwritten by the next save, whatever changed.
    con.Exec(S("UPDATE ReportGroup SET Royalty = 50"));
    // From here the sent statements are recorded, so only those issued by the next save are
    // inspected.
    CountStatements();
    // An unrelated box is changed, yet the save still issues one update per group: three in all.
    shown.Edit(S("chkCustNotes"), false);
    ASSERT_TRUE(shown.SaveChanges());
    QStringList groupUpdates;
    for (const QString &sent : SentTexts())
        if (sent.startsWith(S("UPDATE [ReportGroup]")) || sent.startsWith(S("UPDATE \"reportgroup\"")))
            groupUpdates.append(sent);
    EXPECT_EQ(groupUpdates.size(), 3);
    for (const QString &sent : groupUpdates)
        EXPECT_FALSE(sent.contains(u'6') || sent.contains(u'9')) << "values are bound: " << sent.toStdString();
    EXPECT_EQ(StoredGroups(), (QStringList{S("Franchise 6 9"), S("dEFAULT 4 7"), S("Corporate 2 1")}));
}

TEST_P(ShopSettings, ABackupFolderCannotBeChosenTwice)
{
    std::deque<std::optional<QString>> folders;
    // Each call takes the next queued answer; an empty optional stands for a cancelled dialog.
    hooks.ChooseFolder = [&folders](const QString &title) {
        EXPECT_EQ(title, S("Select a folder"));
        const std::optional<QString> folder = folders.front();
        folders.pop_front();
        return folder;
    };
    const struct {
        const char *name;
        int path;
        std::optional<QString> chosen;
        const char *message;
        const char *path1, *path2;
    } cases[] = {
        {"a new folder", 2, S("/srv/backup/b"), nullptr, "c:\\mssql7\\backup", "/srv/backup/b"},
        {"the other path's folder", 1, S("/srv/backup/b/"), "This path has already been specified", "", "/srv/backup/b"},
        {"cancelled", 1, std::nullopt, nullptr, "", "/srv/backup/b"},
        {"another folder", 1, S("/srv/backup/a"), nullptr, "/srv/backup/a", "/srv/backup/b"},
    };
    TSettingsEditor &shown = Open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Exactly one answer is queued per case, so a second folder request within a case would
        // read from an empty queue.
        folders = {c.chosen};
        TStrictPrompts prompts;
        if (c.message)
            prompts.ExpectExactMessage(mtInformation, S(c.message));
        shown.BrowseBackupPath(c.path);
        EXPECT_EQ(shown.Value(S("txtBackupPath1")).toString(), S(c.path1));
        EXPECT_EQ(shown.Value(S("txtBackupPath2")).toString(), S(c.path2));
    }
    {
        TStrictPrompts prompts;
        // The first confirmation is answered No and keeps path 2; the second is answered Yes and
        // clears it.
        prompts.ExpectExactMessage(mtConfirmation, S("This will remove the backup path. Are you sure?"), mrNo)
            .ExpectExactMessage(mtConfirmation, S("This will remove the backup path. Are you sure?"), mrYes);
        shown.ClearBackupPath(2);
        shown.ClearBackupPath(2);
    }
    ASSERT_TRUE(shown.SaveChanges());
    EXPECT_EQ(Shop("BACKUPPATH1"), S("/srv/backup/a"));
    EXPECT_EQ(Shop("BACKUPPATH2"), S(""));
}

TEST_P(ShopSettings, TheIPAddressesAreStoredInOrderWithoutEmptyLinesBeforeTheSettings)
{
    TSettingsEditor &shown = Open();
    EXPECT_EQ(shown.Value(S("memIPAddresses")).toString(), QString());
    // Blank lines, a line of spaces and a trailing space are typed. Only the two addresses are
    // expected back, in the order typed.
    shown.Edit(S("memIPAddresses"), S("192.168.1.20\n\n   \n192.168.1.10 \n"));
    EXPECT_TRUE(shown.Changed());
    ASSERT_TRUE(shown.SaveChanges());
    TAdoQuery rows(&con);
    rows.SetSQL(S("SELECT Address FROM IPADDRESS"));
    rows.Open();
    QStringList stored;
    for (rows.First(); !rows.Eof(); rows.Next())
        stored.append(rows.FieldByName(S("Address")).AsString());
    EXPECT_EQ(stored, (QStringList{S("192.168.1.20"), S("192.168.1.10")}));
    // Reopening joins the stored rows with '\n' and adds no trailing newline.
    EXPECT_EQ(Open().Value(S("memIPAddresses")).toString(), S("192.168.1.20\n192.168.1.10"));
}

TEST_P(ShopSettings, TheVisibilityKeysHideBoxesWhoseKeysAreStillSaved)
{
    con.Exec(S("DELETE FROM SysData"));
    // EXCL EXT LOC SALES is ticked but its box stays hidden, since no visibility key for it is
    // stored. INV_EDIT_VISIBLE set to 1 does show the invoice editing box.
    Store(S("GLOBAL"), "EXCL EXT LOC SALES", S("1"));
    Store(S("GLOBAL"), "INV_EDIT_VISIBLE", S("1"));
    TSettingsEditor &shown = Open();
    EXPECT_FALSE(shown.Visible(S("chkExclExternalLocations")));
    EXPECT_TRUE(shown.Visible(S("chkInvoiceEditing")));
    EXPECT_FALSE(shown.Visible(S("grpGRVOptions")));
    // A hidden box still shows its stored value.
    EXPECT_TRUE(shown.Value(S("chkExclExternalLocations")).toBool());
    TStrictPrompts prompts;
    prompts.ExpectExactMessage(mtConfirmation, S("Save Changes?"), mrYes);
    // Closing asks to save, and Yes stores the hidden box's key unchanged along with DISPLAY GRV
    // SETTINGS as "0".
    ASSERT_TRUE(shown.CloseQuery());
    EXPECT_EQ(Shop("EXCL EXT LOC SALES"), S("1"));
    EXPECT_EQ(Shop("DISPLAY GRV SETTINGS"), S("0"));
}

TEST_P(ShopSettings, CashupBoxesWrittenAtOnceOrGuardedByAnAccessCheck)
{
    QStringList checked;
    bool granted = false;
    // Records every activity code checked and answers with granted, so one test can first refuse
    // and then allow.
    hooks.CheckAccess = [&](const QString &code) {
        checked.append(code);
        return granted;
    };
    Store(S("GLOBAL"), "STOCK COST CALC", S("1"));
    TSettingsEditor &shown = Open();
    // A stored STOCK COST CALC of 1 selects the FIFO radio button.
    EXPECT_FALSE(shown.Value(S("radFixedCost")).toBool());
    EXPECT_TRUE(shown.Value(S("radFifoCost")).toBool());

    const TOrvikGlobalSettings &global = settings.GlobalSettings;
    shown.Edit(S("radFixedCost"), true);
    // Ticking the fixed cost radio writes "0" into the in-memory key at once and unticks FIFO.
    EXPECT_EQ(global.Setting(S("STOCK COST CALC"))->Value(), S("0")) << "at once, in memory";
    EXPECT_FALSE(shown.Value(S("radFifoCost")).toBool());
    shown.Edit(S("chkBlindCashup"), true);
    EXPECT_EQ(global.Setting(S("BLIND_CASHUP"))->Value(), S("1"));
    EXPECT_TRUE(shown.Changed());
    shown.RedisplayAll(false);
    // Reverting redisplays from memory. Values written at once are already there, so the change
    // and the ticked radio both survive.
    EXPECT_TRUE(shown.HasChanges()) << "what was written at once stays in memory after a revert";
    EXPECT_TRUE(shown.Value(S("radFixedCost")).toBool());

    // Any other value leaves the radio buttons as they were.
    settings.GlobalSettings.Setting(S("STOCK COST CALC"))->SetValue(S("2"));
    shown.RedisplayAll(false);
    EXPECT_TRUE(shown.Value(S("radFixedCost")).toBool());

    shown.Edit(S("chkExclExternalLocations"), true);
    // The first attempt is refused by the hook, and the box stays unticked.
    EXPECT_FALSE(shown.Value(S("chkExclExternalLocations")).toBool()) << "refused";
    granted = true;
    shown.Edit(S("chkExclExternalLocations"), true);
    EXPECT_TRUE(shown.Value(S("chkExclExternalLocations")).toBool());
    // Each attempt runs one check of CA150, whether it is refused or granted.
    EXPECT_EQ(checked, (QStringList{S("CA150"), S("CA150")}));
    ASSERT_TRUE(shown.SaveChanges());
    EXPECT_EQ(Shop("EXCL EXT LOC SALES"), S("1"));
    // The save stores the in-memory 2, not the 0 the radio wrote earlier.
    EXPECT_EQ(Shop("STOCK COST CALC"), S("2"));
    EXPECT_EQ(Shop("BLIND_CASHUP"), S("1"));
}

TEST_P(ShopSettings, TheProgramsOwnAccessCheckRefusesACodeTheShopDoesNotHave)
{
    TSettingsEditor &shown = Open();
    TStrictPrompts prompts;
    // Without a CheckAccess hook, the editor's own check finds no activity for CA150, says so and
    // refuses the tick.
    prompts.ExpectExactMessage(mtInformation, S("There are no activities associated with Activity Code: CA150"));
    shown.Edit(S("chkExclExternalLocations"), true);
    EXPECT_FALSE(shown.Value(S("chkExclExternalLocations")).toBool());
    EXPECT_FALSE(shown.Changed());
}

TEST_P(ShopSettings, OneShopCashupPerDayEnablesItsOptionAndOffersTheRelink)
{
    TAdoCommand shift(&con);
    // One inactive till shift with cash 80 gives the relink something to link into a day's cashup.
    shift.SetCommandText(S("INSERT INTO TILLPOST (TILLID, [DATE], TILLISACTIVE, Cash) VALUES (1, :Date, 0, 80)"));
    shift.ParamByName(S("Date")).SetDateTime(DateTimes::EncodeDateTime(2024, 3, 5, 18, 0));
    shift.Execute();
    int windows = 0;
    // A progress report that does nothing, so only the number of windows opened is counted.
    struct TCounted : TProgressReport {
        void SetRange(int, int) override {}
        void ReportProgress(const QString &, int) override {}
    };
    hooks.ShowProgress = [&windows] {
        ++windows;
        return std::make_unique<TCounted>();
    };
    TSettingsEditor &shown = Open();
    ASSERT_TRUE(shown.Value(S("chkOneCashup")).toBool());
    EXPECT_TRUE(shown.Enabled(S("chkNoTillsIfShopUnposted")));
    {
        // An empty strict scope: unticking must raise no prompt at all.
        TStrictPrompts none;
        shown.Edit(S("chkOneCashup"), false);
    }
    EXPECT_FALSE(shown.Enabled(S("chkNoTillsIfShopUnposted")));
    // The dependent box is disabled but keeps its tick.
    EXPECT_TRUE(shown.Value(S("chkNoTillsIfShopUnposted")).toBool()) << "its tick stays";
    EXPECT_TRUE(shown.Changed());

    const QString question = S("Do you want to re-link all till shifts to each days cashup?\r(This can take a few minutes)");
    {
        TStrictPrompts prompts;
        // Answering No skips the relink, so no cashup row is created.
        prompts.ExpectExactMessage(mtConfirmation, question, mrNo);
        shown.Edit(S("chkOneCashup"), true);
    }
    EXPECT_EQ(Scalar(S("SELECT COUNT(*) FROM CASHPOST")), 0);
    shown.Edit(S("chkOneCashup"), false);
    {
        TStrictPrompts prompts;
        // Answering Yes relinks with one progress window and then confirms the update.
        prompts.ExpectExactMessage(mtConfirmation, question, mrYes).ExpectExactMessage(mtInformation, S("Cashups have been updated."));
        shown.Edit(S("chkOneCashup"), true);
    }
    EXPECT_TRUE(shown.Enabled(S("chkNoTillsIfShopUnposted")));
    EXPECT_EQ(windows, 1);
    // The relink writes its cashup row straight away, before any SaveChanges.
    EXPECT_EQ(Scalar(S("SELECT COUNT(*) FROM CASHPOST WHERE Cash = 80")), 1) << "before any save";
    EXPECT_EQ(Shop("ONE SHOP CASHUP PER DAY"), S("1"));
}
