/*
 * Drives the settings editor through its public methods as a user would, on each database engine,
 * and checks what it writes. Open loads the settings for a till number, builds a new editor on
 * them and shows it. Each Open replaces the editor before it, so a case starts from what the
 * database holds. Prompts are checked with TStrictPrompts, which is given the messages and answers
 * each step must produce. A save writes in steps: the shop keys first, then this till's keys, then
 * the printer links. When a step fails, the earlier steps stay written and the editor stays
 * changed.
 */
#include "SettingsFixture.h"
#include "base/clsEVxException.h"
#include "settings/SettingsEditor.h"
#include "support/StrictPrompts.h"

#include <QFile>
#include <memory>

namespace {

QString S(const char *text)
{
    // Turns a UTF-8 literal into a QString, which keeps the long SQL and message strings short.
    return QString::fromUtf8(text);
}

}  // namespace

class SettingsEditorTest : public TSettingsFixture {
protected:
    // The program as till `tillNumber`, and the editor opened on it.
    TSettingsEditor &Open(int tillNumber = 1)
    {
        settings.Load(tillNumber);
        // The program's own till number is set after loading, and the editor compares against it
        // to tell this till from others.
        settings.TillID = tillNumber;
        // Replacing the pointer destroys the editor from the previous Open.
        editor = std::make_unique<TSettingsEditor>(settings, hooks);
        editor->Show();
        return *editor;
    }
    int Departments(const char *where)
    {
        // Counts department link rows that match a WHERE fragment given by the caller.
        return static_cast<int>(Scalar(S("SELECT COUNT(*) FROM TillsLinkDepartments WHERE ") + S(where)));
    }

    std::unique_ptr<TSettingsEditor> editor;
};
TRELVO_ENGINE_TEST_SUITE(SettingsEditorTest);

TEST_P(SettingsEditorTest, ClosingAsksToSaveWhatTheShopHasNotStoredYet)
{
    const struct {
        const char *name;
        int answer;
        bool closes;
        int globalRows;
    } cases[] = {
        {"cancel keeps the window open", mrCancel, false, 0},
        {"no closes and writes nothing", mrNo, true, 0},
        {"yes inserts every shop key with its default", mrYes, true, 108},
    };
    // The cases run in order on one database. Cancel and No write nothing, and only the last case,
    // Yes, stores the shop keys.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TSettingsEditor &shown = Open();
        TStrictPrompts prompts;
        prompts.ExpectExactMessage(mtConfirmation, S("Save Changes?"), c.answer);
        EXPECT_EQ(shown.CloseQuery(), c.closes);
        // 108 is the number of GLOBAL rows the Yes answer writes.
        EXPECT_EQ(Scalar(S("SELECT COUNT(*) FROM SysData WHERE Class = 'GLOBAL'")), c.globalRows);
    }
    // A shop key saved from its default has an empty Value2.
    EXPECT_EQ(Stored(S("GLOBAL")).value(S("DAY START")), S("05:00|"));
    // Once stored, an untouched editor closes without a question.
    TSettingsEditor &again = Open();
    TStrictPrompts none;
    EXPECT_TRUE(again.CloseQuery());
}

TEST_P(SettingsEditorTest, AFormLookWithNoEntryRefusesTheSaveUntilALookIsChosen)
{
    StoreShopDefaults();
    // The stored form look 2 matches no entry in the combo box.
    Store(S("1"), "FORM LOOK", S("2"));
    Store(S("1"), "INV POLE", S("COM2"));
    TSettingsEditor &shown = Open();
    EXPECT_EQ(shown.Value(S("cboFormLook")).toInt(), -1);
    EXPECT_EQ(shown.Value(S("cboPoleDisplay")).toInt(), 0) << "a pole display that does not read is none";
    shown.Edit(S("chkLogTimes"), true);
    EXPECT_TRUE(shown.Changed());
    {
        TStrictPrompts prompts;
        prompts.ExpectMessage(S("There appears to a problem with the FormLook setting and could potentially corrupt the settings "
                                "about to be saved\r\r"));
        // While no look is chosen, the save is refused and nothing is written, not even the LOG
        // TIMES edit.
        EXPECT_FALSE(shown.SaveChanges());
    }
    EXPECT_FALSE(Stored(S("1")).contains(S("LOG TIMES")));
    EXPECT_TRUE(shown.Changed());

    shown.Edit(S("cboFormLook"), 1);
    EXPECT_TRUE(shown.FormLookChanged());
    EXPECT_TRUE(shown.SaveChanges());
    EXPECT_EQ(Stored(S("1")).value(S("FORM LOOK")), S("1|"));
    EXPECT_EQ(Stored(S("1")).value(S("LOG TIMES")), S("1|"));
    // The pole display shown as none replaces the stored COM2 on save.
    EXPECT_EQ(Stored(S("1")).value(S("INV POLE")), S("0|"));
    EXPECT_FALSE(shown.Changed());
    EXPECT_TRUE(settings.ThisTill().LogsTimes()) << "this till's copy follows the save";
}

TEST_P(SettingsEditorTest, DepartmentsAreListedWhenTheShopHasMoreThanOne)
{
    con.Exec(S("INSERT INTO Departments (Description) VALUES ('Pizza')"));
    // With a single department the list stays hidden.
    EXPECT_FALSE(Open().Departments.Visible());

    con.Exec(S("INSERT INTO Departments (Description) VALUES ('Burgers')"));
    con.Exec(S("INSERT INTO Departments (Description) VALUES ('Drinks')"));
    TSettingsEditor &shown = Open();
    ASSERT_TRUE(shown.Departments.Visible());
    QStringList names;
    for (const auto &entry : shown.Departments.Entries())
        names.append(entry.Department->Description());
    // The entries are sorted by description, so Pizza, inserted first, comes last.
    EXPECT_EQ(names, (QStringList{S("Burgers"), S("Drinks"), S("Pizza")}));
}

TEST_P(SettingsEditorTest, TickingADepartmentOfATillWithoutLinksWritesALinkForEach)
{
    for (const char *name : {"Burgers", "Drinks", "Pizza"})
        con.Exec(S("INSERT INTO Departments (Description) VALUES ('%1')").arg(S(name)));
    TSettingsEditor &shown = Open();
    shown.CheckDepartment(1, true);  // Drinks
    EXPECT_TRUE(shown.Changed());
    // The first tick on a till with no department links writes one link for every department at
    // once, with only the ticked one active.
    EXPECT_EQ(Departments("fkTillsID = 1"), 3);
    EXPECT_EQ(Departments("fkTillsID = 1 AND Active = 1"), 1);
    EXPECT_EQ(Scalar(S("SELECT fkDepartmentID FROM TillsLinkDepartments WHERE Active = 1")),
              Scalar(S("SELECT Code FROM Departments WHERE Description = 'Drinks'")));

    // Links that exist change in memory and are written by the save.
    shown.CheckDepartment(0, true);
    EXPECT_EQ(Departments("Active = 1"), 1);
    EXPECT_EQ(Departments("fkTillsID = 1"), 3);
    shown.Edit(S("cboFormLook"), 0);
    ASSERT_TRUE(shown.SaveChanges());
    EXPECT_EQ(Departments("Active = 1"), 2);
    // Burgers, index 0, reads back ticked from the saved row.
    EXPECT_TRUE(Open().Departments.Entries()[0].Checked);
}

TEST_P(SettingsEditorTest, SelectTillShowsTheChosenTillAndClosingBringsBackThisOne)
{
    AddTill(2, "DISPATCH");
    AddTill(3, "BAR");
    Store(S("2"), "CLOSE DELAY", S("4"));
    Store(S("3"), "CLOSE DELAY", S("8"));
    // Till 2 is this program's till, and its CLOSE DELAY of 4 is shown.
    TSettingsEditor &shown = Open(2);
    EXPECT_EQ(shown.Value(S("spinCloseDelay")).toInt(), 4);

    // An accepted choice of till 3 shows till 3's stored values and computer name.
    tillChoices = {{true, 3, 2}};
    shown.SelectTill();
    EXPECT_EQ(shown.DisplayedTill(), 3);
    EXPECT_EQ(shown.ShownTillID(), 3);
    EXPECT_EQ(shown.ShownComputerName(), S("BAR"));
    EXPECT_EQ(shown.Value(S("spinCloseDelay")).toInt(), 8);

    // This computer registered under another number: it takes effect at the next start.
    tillChoices = {{false, 3, 4}};
    {
        TStrictPrompts prompts;
        prompts.ExpectExactMessage(mtInformation, S("Orvik will only change from TillID 2 to 4 when re-started"));
        shown.SelectTill();
    }
    EXPECT_EQ(shown.DisplayedTill(), 3);

    // Saving another till leaves this till's own copy, which the board reads, as it is.
    shown.Edit(S("chkPrintOnAssignDvr"), true);
    // The save writes under till 3's class, while this till's copy in settings stays as it was.
    ASSERT_TRUE(shown.SaveChanges());
    EXPECT_EQ(Stored(S("3")).value(S("DRV INV PR")), S("1|"));
    EXPECT_EQ(settings.ThisTill().Till.TillID(), 2);
    EXPECT_FALSE(settings.ThisTill().PrintsOnAssignment());

    // Closing loads till 2's settings back into LocalSettings.
    shown.Close();
    EXPECT_EQ(settings.LocalSettings.Till.TillID(), 2);
    EXPECT_EQ(settings.LocalSettings.Setting(S("CLOSE DELAY"))->AsInteger(), 4);
}

TEST_P(SettingsEditorTest, CopyTillSettingsRekeysTheOtherTillsValuesForTheNextSave)
{
    StoreShopDefaults();
    AddTill(3, "BAR");
    Store(S("3"), "CLOSE DELAY", S("7"));
    Store(S("3"), "TS CAT ROWS", S("4"));
    Store(S("3"), "IMAGING IP", S("10.0.0.3"));
    Store(S("1"), "CLOSE DELAY", S("2"));
    const int kitchen = AddPrinter("Kitchen", 1), bar = AddPrinter("Bar", 1);
    Link(1, kitchen);
    Link(3, bar);
    // Till 3's values as any program would load them.
    TOrvikLocalSettings till3;
    till3.SetAdoConnection(&con);
    // Till 3's keys are loaded directly, to compare with what the copy saves.
    till3.Populate(3);

    const struct {
        const char *name;
        TTillChoice choice;
        int closeDelay;
    } cases[] = {
        {"from till 3", {true, 3, 1}, 7},
        {"the list cancelled: till 1's own values, re-keyed and saved", {false, 3, 1}, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first resets till 1 to its single stored key, CLOSE DELAY 2.
        con.Exec(S("DELETE FROM SysData WHERE Class = '1'"));
        Store(S("1"), "CLOSE DELAY", S("2"));
        TSettingsEditor &shown = Open();
        tillChoices = {c.choice};
        {
            TStrictPrompts prompts;
            prompts.ExpectMessage(S("This will copy the specific computer settings from another\rtill to this one"), mrYes);
            shown.CopyTillSettings();
        }
        // The copy fills the editor with another till's values but leaves till 1 as the displayed
        // till.
        EXPECT_EQ(shown.DisplayedTill(), 1);
        EXPECT_EQ(shown.Value(S("spinCloseDelay")).toInt(), c.closeDelay);
        EXPECT_TRUE(shown.Changed());
        // The printers are not part of the copy.
        shown.Links.SetTab(1);
        ASSERT_EQ(shown.Links.LocalEntries().size(), 1);
        EXPECT_EQ(shown.Links.LocalEntries()[0]->Printer().Name(), S("Kitchen"));
        ASSERT_TRUE(shown.SaveChanges());
        const QMap<QString, QString> saved = Stored(S("1"));
        // The save writes the full set of this till's keys, not just the ones that were copied.
        EXPECT_EQ(saved.size(), 84);
        EXPECT_EQ(saved.value(S("CLOSE DELAY")), QString::number(c.closeDelay) + S("|"));
        if (!c.choice.Accepted)
            continue;
        // Every value till 3 holds must reappear as the Value part of till 1's saved pair.
        for (int i = 0; i < till3.Count(); ++i) {
            const TSysDataItem *item = till3.Items(i);
            const QString value = Shown(item->Value());
            EXPECT_EQ(saved.value(item->Item()).section(u'|', 0, 0), value) << item->Item().toStdString();
        }
    }
    // Each till keeps one printer link, and till 3's three keys are untouched.
    EXPECT_EQ(Links(1), 1);
    EXPECT_EQ(Links(3), 1);
    EXPECT_EQ(Stored(S("3")).size(), 3);
}

TEST_P(SettingsEditorTest, AnsweringNoAfterACopyKeepsTheCopiedValuesInMemoryOnly)
{
    StoreShopDefaults();
    AddTill(3, "BAR");
    Store(S("3"), "CLOSE DELAY", S("7"));
    TSettingsEditor &shown = Open();
    tillChoices = {{true, 3, 1}};
    TStrictPrompts prompts;
    // The expectations are met in this order: the copy's confirmation answered Yes, then the
    // closing question answered No.
    prompts.ExpectMessage(S("This will copy"), mrYes).ExpectExactMessage(mtConfirmation, S("Save Changes?"), mrNo);
    shown.CopyTillSettings();
    ASSERT_TRUE(shown.CloseQuery());
    shown.Close();
    // The copied delay of 7 lives on in memory after the editor closes.
    EXPECT_EQ(settings.LocalSettings.Setting(S("CLOSE DELAY"))->Value(), S("7"));
    EXPECT_TRUE(Stored(S("1")).isEmpty());
    // The next opening reads the database again.
    EXPECT_EQ(Open().Value(S("spinCloseDelay")).toInt(), 5);
}

TEST_P(SettingsEditorTest, APrinterAddedOnAnotherTabIsListedUnderItsOwnCategory)
{
    const int counter = AddPrinter("Counter", 0);
    AddPrinter("Kitchen", 1);
    TTillPrinterLinks &links = Open().Links;
    links.SetTab(1);
    // The available list on a tab holds printers of every category.
    ASSERT_EQ(links.AvailableEntries().size(), 2);
    EXPECT_TRUE(links.LocalEntries().isEmpty());
    links.SelectAvailable({0});  // Counter, an invoice printer
    links.AddSelectedPrinters();
    // Counter is an invoice printer, so its new link shows on tab 0 and not on the tab where it
    // was added.
    EXPECT_TRUE(links.LocalEntries().isEmpty());
    ASSERT_EQ(links.AvailableEntries().size(), 1);
    EXPECT_EQ(links.AvailableEntries()[0]->Name(), S("Kitchen"));
    // The link row is written at once with a single copy.
    EXPECT_EQ(Scalar(S("SELECT COUNT(*) FROM TillsLinkPrinters WHERE fkPrintersID = %1 AND fkTillsID = %2 AND Copies = 1")
                         .arg(counter)
                         .arg(TillsID(1))),
              1);
    links.SetTab(0);
    ASSERT_EQ(links.LocalEntries().size(), 1);
    EXPECT_EQ(links.LocalEntries()[0]->Printer().Name(), S("Counter"));
    EXPECT_FALSE(editor->Changed()) << "the link is written at once";
}

TEST_P(SettingsEditorTest, TheLinkDetailsAreEnabledByTabAndCategory)
{
    const int counter = AddPrinter("Counter", 0), kitchen = AddPrinter("Kitchen", 1), card = AddPrinter("Card", 2);
    for (int printer : {counter, kitchen, card})
        Link(1, printer);
    TSettingsEditor &shown = Open();
    const struct {
        int tab;
        bool copies, kitchenBoxes;
    } tabs[] = {{0, true, false}, {1, true, true}, {2, false, false}};
    for (const auto &t : tabs) {
        SCOPED_TRACE(t.tab);
        shown.Links.SetTab(t.tab);
        ASSERT_EQ(shown.Links.LocalEntries().size(), 1);
        EXPECT_TRUE(shown.Enabled(S("cboPrntDevice")));
        EXPECT_EQ(shown.Enabled(S("spinPrntCopies")), t.copies);
        EXPECT_EQ(shown.Enabled(S("chkPrintLinePrices")), t.kitchenBoxes);
        EXPECT_EQ(shown.Enabled(S("chkPrintTotals")), t.kitchenBoxes);
    }
    // ">>" on any tab removes the till's links of every category, and only the till's.
    Link(9, kitchen);
    shown.Links.RemoveAllLinks();
    EXPECT_EQ(Links(1), 0);
    EXPECT_EQ(Links(9), 1);
    EXPECT_TRUE(shown.Links.LocalEntries().isEmpty());
    // With no link left selected, the device box is disabled.
    EXPECT_FALSE(shown.Enabled(S("cboPrntDevice")));
    // All three printers are available again.
    EXPECT_EQ(shown.Links.AvailableEntries().size(), 3);
}

TEST_P(SettingsEditorTest, DeletingAPrinterRemovesItsLinksOnEveryTill)
{
    const int kitchen = AddPrinter("Kitchen", 1);
    AddPrinter("Counter", 0);
    Link(1, kitchen);
    Link(9, kitchen);
    TSettingsEditor &shown = Open();
    shown.Links.SetTab(1);
    // The definitions are listed by name, so index 1 is Kitchen.
    ASSERT_EQ(shown.PrinterDefinitions.Names(), (QStringList{S("Counter"), S("Kitchen")}));
    shown.PrinterDefinitions.Select(1);
    shown.PrinterDefinitions.DeletePrinter();
    // The links of the deleted printer go on till 9 as well as till 1.
    EXPECT_EQ(Scalar(S("SELECT COUNT(*) FROM TillsLinkPrinters")), 0);
    EXPECT_EQ(Scalar(S("SELECT COUNT(*) FROM Printers")), 1);
    EXPECT_EQ(shown.PrinterDefinitions.Names(), (QStringList{S("Counter")}));
    EXPECT_TRUE(shown.Links.LocalEntries().isEmpty());
    // After the delete nothing is selected, so deleting and editing are both disabled.
    EXPECT_FALSE(shown.PrinterDefinitions.CanDelete());
    EXPECT_FALSE(shown.Enabled(S("txtPrntSetupDescription")));
}

TEST_P(SettingsEditorTest, ANewPrinterIsNamedAfterItsPlaceAndTheFirstStaysSelected)
{
    TSettingsEditor &shown = Open();
    TPrinterDefinitions &printers = shown.PrinterDefinitions;
    // With no printers there is nothing to delete or edit.
    EXPECT_FALSE(printers.CanDelete());
    for (const char *control : {"txtPrntSetupDescription", "cboPrntSetupModel", "spinPrntSetupPageLength", "chkExtendedProductionSlip"})
        EXPECT_FALSE(shown.Enabled(S(control))) << control;

    // AddPrinter writes each row at once, with page length 26 and width 0.
    printers.AddPrinter();
    printers.AddPrinter();
    EXPECT_EQ(printers.Names(), (QStringList{S("New Printer0"), S("New Printer1")}));
    // The selection stays on the first printer while more are added.
    EXPECT_EQ(printers.Selected(), 0);
    EXPECT_EQ(shown.Value(S("spinPrntSetupPageLength")).toInt(), 26);
    EXPECT_EQ(Scalar(S("SELECT COUNT(*) FROM Printers WHERE PageLength = 26 AND PageWidth = 0")), 2);
    // The new printers can be linked to the till straight away.
    EXPECT_EQ(shown.Links.AvailableEntries().size(), 2);

    // Properties wait for the save; "Extended Production Slip" is a production printer's.
    EXPECT_FALSE(shown.Enabled(S("chkExtendedProductionSlip")));
    shown.Edit(S("cboPrntSetupCategory"), 1);
    // The name shown in the list is trimmed. The category and name themselves are only written by
    // the save.
    shown.Edit(S("txtPrntSetupDescription"), S("Kitchen "));
    EXPECT_TRUE(shown.Enabled(S("chkExtendedProductionSlip")));
    EXPECT_TRUE(shown.Enabled(S("cboPrntSetupModel")));
    EXPECT_EQ(printers.Names()[0], S("Kitchen"));
    EXPECT_TRUE(shown.Changed());
    ASSERT_TRUE(shown.SaveChanges());
    EXPECT_EQ(Scalar(S("SELECT Category FROM Printers WHERE Name = 'Kitchen'")), 1);
}

TEST_P(SettingsEditorTest, TheReportListShowsTheStoredTemplateAndStoresTheChosenPath)
{
    for (const char *name : {"Kitchen.rpt", "Bar.rpt", "notes.txt"}) {
        QFile file(reportDir.filePath(S(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const int kitchen = AddPrinter("Kitchen", 1);
    Link(1, kitchen, S("/opt/orvik/reports/printer/Kitchen.rpt "));
    TSettingsEditor &shown = Open();
    TTillPrinterLinks &links = shown.Links;
    links.SetTab(1);
    // The list holds "None" followed by the base names of the .rpt files in the folder, sorted;
    // notes.txt is left out.
    EXPECT_EQ(links.ReportEntries(), (QStringList{S("None"), S("Bar"), S("Kitchen")}));
    // The stored path lies outside the folder and ends in a space, yet it selects Kitchen at index
    // 2, so the match is by base name.
    EXPECT_EQ(shown.Value(S("cboReportList")).toInt(), 2);

    shown.Edit(S("cboReportList"), 1);
    // Choosing an entry stores that file's full path in the report folder.
    EXPECT_EQ(links.SelectedLink()->ReportFileName(), reportDir.filePath(S("Bar.rpt")));
    shown.Edit(S("cboReportList"), 0);
    // Choosing "None" stores an empty name.
    EXPECT_EQ(links.SelectedLink()->ReportFileName(), QString());
    ASSERT_TRUE(shown.SaveChanges());
    EXPECT_EQ(Scalar(S("SELECT COUNT(*) FROM TillsLinkPrinters WHERE ReportFileName IS NULL OR ReportFileName = ''")), 1);

    // A template outside the folders still shows, and keeps its path.
    con.Exec(S("UPDATE TillsLinkPrinters SET ReportFileName = 'C:\\Orvik\\CRRpts\\Printer\\Labels.rpt'"));
    TSettingsEditor &again = Open();
    again.Links.SetTab(1);
    // A template that is not in the folder is added at the end of the list as an entry of its own
    // and is selected.
    EXPECT_EQ(again.Links.ReportEntries().last(), S("Labels"));
    EXPECT_EQ(again.Value(S("cboReportList")).toInt(), 3);
}

TEST_P(SettingsEditorTest, DetailsOfLinksAndPrintersAreBothKeptBySaving)
{
    const int kitchen = AddPrinter("Kitchen", 1);
    Link(1, kitchen);
    TSettingsEditor &shown = Open();
    shown.Links.SetTab(1);
    shown.Edit(S("cboPrntDevice"), S("tcp://kitchen:9100"));
    shown.Edit(S("spinPrntSetupFooterHeight"), 3);
    // One save writes both the link's device and the printer's footer height.
    ASSERT_TRUE(shown.SaveChanges());
    EXPECT_EQ(Scalar(S("SELECT FooterHeight FROM Printers")), 3);
    EXPECT_EQ(Scalar(S("SELECT COUNT(*) FROM TillsLinkPrinters WHERE Device = 'tcp://kitchen:9100'")), 1);
}

TEST_P(SettingsEditorTest, AFailingSaveStepLeavesTheEarlierStepsWrittenAndTheEditorChanged)
{
    const int kitchen = AddPrinter("Kitchen", 1);
    Link(1, kitchen);
    const struct {
        const char *name;
        std::function<void(TSettingsEditor &)> break_;
        int localRows;
        QStringList reported;
    } cases[] = {
        {"a float that is no number", [](TSettingsEditor &e) { e.Edit(S("numTillFloat"), S("12,3,4")); }, 0, {}},
        {"the links' table gone",
         [this](TSettingsEditor &e) {
             e.Links.SetTab(1);
             e.Edit(S("spinPrntCopies"), 2);
             // With the links table dropped, the till keys (84 rows) are written and the failing
             // link step is reported by name.
             con.Exec(S("DROP TABLE TillsLinkPrinters"));
         },
         84,
         {S("Failed to save [Local Printer] changes at TfrmSettings.SaveChanges")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TSettingsEditor &shown = Open();
        reportedAs.clear();
        c.break_(shown);
        TStrictPrompts prompts;
        prompts.ExpectExactMessage(mtConfirmation, S("Save Changes?"), mrYes);
        EXPECT_ANY_THROW(shown.CloseQuery());
        // The shop keys written by the first step stay in place in both cases.
        EXPECT_EQ(Scalar(S("SELECT COUNT(*) FROM SysData WHERE Class = 'GLOBAL'")), 108);
        EXPECT_EQ(Stored(S("1")).size(), c.localRows);
        EXPECT_EQ(reportedAs, c.reported);
        // The editor stays changed, so the user can try again.
        EXPECT_TRUE(shown.Changed());
    }
}

TEST_P(SettingsEditorTest, TheLogoKeepsAStoredPathItCannotShowAndClearsOnRequest)
{
    StoreShopDefaults();
    QFile picture(reportDir.filePath(S("logo.png")));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();
    QStringList loaded;
    hooks.LoadPicture = [&loaded](const QString &file) { loaded.append(file); };

    // The default names a file that is not there: its name stays, with no preview.
    TSettingsEditor &shown = Open();
    // The default names a file that does not exist. The path is kept even though nothing can be
    // previewed.
    EXPECT_EQ(shown.Value(S("txtLogoPath")).toString(), S("Images\\voridaveze.bmp"));
    EXPECT_TRUE(shown.LogoPreview().isEmpty());
    shown.Edit(S("chkLogTimes"), true);
    ASSERT_TRUE(shown.SaveChanges());
    // Saving keeps the path exactly as it was stored.
    EXPECT_EQ(Stored(S("1")).value(S("LOGO PATH")), S("Images\\voridaveze.bmp|"));

    Store(S("1"), "LOGO PATH", picture.fileName());
    TSettingsEditor &again = Open();
    EXPECT_EQ(again.LogoPreview(), picture.fileName());
    // The LoadPicture hook is called once, with the stored file, to build the preview.
    EXPECT_EQ(loaded, (QStringList{picture.fileName()}));
    {
        TStrictPrompts prompts;
        prompts.ExpectExactMessage(mtConfirmation, S("Clear the image path?"), mrYes);
        again.ClearLogo();
    }
    EXPECT_TRUE(again.LogoPreview().isEmpty());
    EXPECT_TRUE(again.Changed());
    ASSERT_TRUE(again.SaveChanges());
    // After clearing, both parts of the stored pair are empty.
    EXPECT_EQ(Stored(S("1")).value(S("LOGO PATH")), S("|"));

    // A file that is no picture is refused with a message; the path stays as it was.
    hooks.LoadPicture = [](const QString &) { throw Exception(S("Unknown picture format")); };
    hooks.ChoosePicture = [&picture](const QString &start) {
        // The browser starts from the current path, which the clear above emptied.
        EXPECT_EQ(start, QString());
        return std::optional<QString>(picture.fileName());
    };
    TSettingsEditor &third = Open();
    TStrictPrompts prompts;
    prompts.ExpectExactMessage(mtInformation,
                               S("Could not load logo image. Reason: Unknown picture format\rRaised in TfrmSettings.SetLogo"));
    third.BrowseLogo();
    // When LoadPicture throws, its reason goes into the message, and the chosen file is not taken
    // as the path.
    EXPECT_EQ(third.Value(S("txtLogoPath")).toString(), QString());
}

TEST_P(SettingsEditorTest, NomadAndFingerprintBoxesAskOrTellOnlyWhenTheUserTicksThem)
{
    StoreShopDefaults();
    Store(S("1"), "CCNOMAD", S("1"));
    Store(S("1"), "CCNOMADUSEREMOTE", S("1"));
    TSettingsEditor &shown = Open();
    // With Nomad and its remote option stored on, the remote address can be edited.
    EXPECT_TRUE(shown.Enabled(S("txtNomadRemoteAddress")));
    shown.Edit(S("chkCCNomad"), false);
    for (const char *control : {"chkNOMADAuthPrompt", "chkNOMADUseRemote", "txtNomadDLLPath", "txtNomadRemoteAddress"})
        EXPECT_FALSE(shown.Enabled(S(control))) << control;
    // The budget box does not depend on the Nomad tick.
    EXPECT_TRUE(shown.Enabled(S("chkCCNomadBudget")));
    {
        TStrictPrompts prompts;
        prompts.ExpectExactMessage(
            mtInformation,
            S("Please note: This requires a re-start of Invoicing.\rAfter closing the settings window, Invoicing will shutdown"));
        // Ticking Nomad as a user raises the restart note. Opening with it already stored does
        // not.
        shown.Edit(S("chkCCNomad"), true);
    }
    shown.Edit(S("chkNOMADUseRemote"), false);
    EXPECT_FALSE(shown.Enabled(S("txtNomadRemoteAddress")));

    const struct {
        const char *control, *whom;
        int answer;
        bool ticked;
    } boxes[] = {
        {"chkUseFingerPrint", "Invoicing", mrNo, false},
        {"chkUseFingerPrintBO", "BackOffice", mrYes, true},
    };
    for (const auto &b : boxes) {
        SCOPED_TRACE(b.control);
        TStrictPrompts prompts;
        // Ticking a fingerprint box asks first. A No leaves the box unticked.
        prompts.ExpectExactMessage(
            mtWarning,
            S("Setting this option without any fingerprints scanned will lock \rall users out of %1. Set this option?").arg(S(b.whom)),
            b.answer);
        // The restart note only follows a Yes.
        if (b.ticked)
            prompts.ExpectExactMessage(mtInformation, S("This requires a restart of Backoffice/Invoicing\rbefore taking effect"));
        shown.Edit(S(b.control), true);
        EXPECT_EQ(shown.Value(S(b.control)).toBool(), b.ticked);
        shown.Edit(S(b.control), false);  // unticking asks nothing
    }
}
