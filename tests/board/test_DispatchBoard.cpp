/*
 * Checks the dispatch board on each database engine the suite is built for, plus one engine-free
 * test of its key mapping. The fixture seeds orders with AddOrder and opens the board through
 * Board(). The tests then call its timer slots and actions directly, so every refresh, countdown
 * tick and key press happens exactly when the test says. Results are read back from the shown
 * invoice numbers, the model's tags and current row, button captions and timer states.
 * TStrictPrompts scripts each message or password box the board raises and the answer it gets.
 */
#include "BoardFixture.h"

#include "records/clsOrvikSettings.h"
#include "support/StrictPrompts.h"

namespace {

// Helpers shared by the tests below; each test calls Board() before it uses them.
class DispatchBoard : public TBoardTest {
protected:
    // Three orders due in turn: 1 and 3 in map square B2, 2 in A1.
    void AddThreeOrders()
    {
        AddOrder(1, Now - 30 * Minute, Now + 5 * Minute);
        // Only order 2 passes the trailing arguments that place it in A1, while orders 1 and 3
        // keep AddOrder's defaults. Due times of 5, 10 and 15 minutes ahead fix the ungrouped
        // order as 1, 2, 3.
        AddOrder(2, Now - 30 * Minute, Now + 10 * Minute, {}, 0, 3, 2);
        AddOrder(3, Now - 30 * Minute, Now + 15 * Minute);
    }
    // A refresh tick while the invoices cannot be read: the error names what failed and where.
    void ExpectFailedTick(const QString &what, const QString &raisedIn)
    {
        // Renaming the table makes the board's invoice query fail without touching its connection.
        // The table is renamed back before the first ASSERT, because a failed ASSERT returns from
        // this helper and would leave every later step without an Invoices table.
        con.Exec(QStringLiteral("ALTER TABLE Invoices RENAME TO InvoicesAway"));
        TStrictPrompts prompts;
        // Only the start of the message is scripted, because the reason text comes from the engine
        // and differs between engines; the tail is checked separately below.
        prompts.ExpectMessage(what + QStringLiteral("\rReason: "));
        board->timerRefreshDataTimer();
        con.Exec(QStringLiteral("ALTER TABLE InvoicesAway RENAME TO Invoices"));
        ASSERT_EQ(prompts.Asked().size(), 1);
        const QString text = prompts.Asked().front(), end = QStringLiteral("\r\rException Raised In: ") + raisedIn;
        EXPECT_TRUE(text.endsWith(end)) << text.toStdString();
        // "\rReason: " is 9 characters, so the text is longer than prefix plus suffix only when
        // the engine's reason between them has at least one character. For "Failed to refresh
        // invoices being prepared" that means more than 41 + 9 + end.size().
        EXPECT_GT(text.size(), what.size() + 9 + end.size()) << "the engine's reason";
    }
    // Locate makes the order current and MarkRecord tags the current row; a failed ASSERT stops
    // only this helper, not the calling test.
    void Tag(qlonglong invoiceNum)
    {
        ASSERT_TRUE(board->Model().Locate(invoiceNum));
        board->MarkRecord();
    }
};

TEST_P(DispatchBoard, TagsSurviveARefreshAndLeaveWithTheirOrders)
{
    AddThreeOrders();
    Board().FormShow();
    Tag(2);
    Tag(3);
    Tag(1);
    EXPECT_EQ(board->Model().Tags().InOrder(), (QList<qlonglong>{2, 3, 1})) << "in the order they were tagged";

    AddOrder(4, Now - 30 * Minute, Now);  // comes first, so every row moves down
    SetStatus(1, 1);                      // closed elsewhere: leaves the view
    board->timerRefreshDataTimer();
    ASSERT_EQ(Shown(), (QList<qlonglong>{4, 2, 3}));
    // Tags follow invoice numbers rather than row positions: order 1 left the view and lost its
    // tag, while 2 and 3 keep their tagging order.
    EXPECT_EQ(board->Model().Tags().InOrder(), (QList<qlonglong>{2, 3}));
    const TBoardModel &model = board->Model();
    for (int row = 0; row < model.rowCount(); ++row)
        EXPECT_EQ(model.index(row, 0).data(TBoardModel::TaggedRole).toBool(), Shown()[row] != 4) << "row " << row;
    EXPECT_TRUE(board->timerRefreshData.isActive()) << "re-armed";
}

TEST_P(DispatchBoard, ARefreshKeepsTheCurrentOrderOrFallsBackToTheFirst)
{
    AddThreeOrders();
    Board().FormShow();
    EXPECT_EQ(CurrentInvoice(), 1) << "the first row at start";
    board->Next();
    board->Next();
    board->Next();  // past the end stays on the last row
    EXPECT_EQ(CurrentInvoice(), 3);
    AddOrder(4, Now - 30 * Minute, Now);
    board->RefreshBoard();
    EXPECT_EQ(CurrentInvoice(), 3);
    // CurrentRow is zero-based. The rows now read 4, 1, 2, 3, so order 3 moved from index 2 to
    // index 3 while staying current.
    EXPECT_EQ(board->Model().CurrentRow(), 3);
    SetStatus(3, 1);
    board->RefreshBoard();
    EXPECT_EQ(CurrentInvoice(), 4) << "the order left: the first row";
}

TEST_P(DispatchBoard, GroupPressedThreeTimesSortsByMapReferenceThenBackThenAfresh)
{
    AddThreeOrders();
    Board().FormShow();
    ASSERT_EQ(Shown(), (QList<qlonglong>{1, 2, 3}));
    // The order is made current before grouping so the test can show that regrouping keeps it
    // current at a new position and drops its tag.
    ASSERT_TRUE(board->Model().Locate(3));
    Tag(3);

    // First press: the rows are grouped by map reference, tags are cleared and the countdown timer
    // starts; the caption gains its remaining count only from the first tick.
    board->ToggleGrouping();
    EXPECT_EQ(Shown(), (QList<qlonglong>{2, 1, 3})) << "A1 before B2, each by due time";
    EXPECT_EQ(board->SortOrder(), 1);
    EXPECT_EQ(CurrentInvoice(), 3) << "the current order stays current";
    EXPECT_TRUE(board->Model().Tags().IsEmpty());
    EXPECT_TRUE(board->TmrSortOrder.isActive());
    EXPECT_EQ(board->GroupCaption(), QStringLiteral("Group (7)"));
    board->TmrSortOrderTimer();
    // After the first tick the caption shows 20, and each further tick lowers it by one.
    EXPECT_EQ(board->GroupCaption(), QStringLiteral("Group (7)\r  (20)"));

    board->ToggleGrouping();
    EXPECT_EQ(Shown(), (QList<qlonglong>{1, 2, 3}));
    EXPECT_EQ(board->SortOrder(), 0);
    EXPECT_FALSE(board->TmrSortOrder.isActive());
    // A Count of -1 marks a stopped countdown; the next press restarts it at 0.
    EXPECT_EQ(board->Grouping().Count(), -1);
    EXPECT_EQ(board->GroupCaption(), QStringLiteral("Group (7)"));

    board->ToggleGrouping();
    EXPECT_EQ(Shown(), (QList<qlonglong>{2, 1, 3}));
    EXPECT_EQ(board->Grouping().Count(), 0) << "a fresh countdown";
    // Twenty ticks leave the caption at (1), so after tick n it shows 21 − n; the twenty-first
    // tick then ends the grouping and stops the timer.
    for (int second = 1; second <= 20; ++second)
        board->TmrSortOrderTimer();
    EXPECT_EQ(board->GroupCaption(), QStringLiteral("Group (7)\r  (1)"));
    EXPECT_EQ(Shown(), (QList<qlonglong>{2, 1, 3})) << "still grouped at the last second";
    board->TmrSortOrderTimer();
    EXPECT_EQ(Shown(), (QList<qlonglong>{1, 2, 3})) << "the countdown ran out";
    EXPECT_EQ(board->GroupCaption(), QStringLiteral("Group (7)"));
    EXPECT_FALSE(board->TmrSortOrder.isActive());
    board->RefreshBoard();
    EXPECT_EQ(Shown(), (QList<qlonglong>{1, 2, 3})) << "refreshes keep the due-time order";
}

TEST_P(DispatchBoard, Keypad7DoesNothingInTheAlreadyAssignedView)
{
    AddThreeOrders();
    // Orders 4 and 5 have a hand-over time, so they appear only in the already assigned view,
    // while 1 to 3 stay in the other view.
    AddOrder(4, Now - 30 * Minute, Now, Now - 5 * Minute);
    AddOrder(5, Now - 30 * Minute, Now + Minute, Now - 4 * Minute);
    Board().FormShow();
    const TBoardAction keypad7 = BoardKeys::ActionFor(Qt::Key_7, Qt::KeypadModifier);
    // The switch goes through keypad 5's mapped action, the same path a key press takes.
    board->Perform(BoardKeys::ActionFor(Qt::Key_5, Qt::KeypadModifier));
    ASSERT_TRUE(board->ShowingAssigned());
    board->Next();
    // Perform returns whether the action ran. Keypad 7 is refused here and leaves the rows, the
    // current order and the countdown untouched.
    EXPECT_FALSE(board->Perform(keypad7));
    EXPECT_EQ(Shown(), (QList<qlonglong>{4, 5}));
    EXPECT_EQ(CurrentInvoice(), 5);
    EXPECT_FALSE(board->TmrSortOrder.isActive());
    EXPECT_EQ(board->Grouping().Count(), -1);
    EXPECT_FALSE(board->GroupVisible());

    board->Perform(BoardKeys::ActionFor(Qt::Key_5, Qt::KeypadModifier));
    EXPECT_TRUE(board->Perform(keypad7)) << "in the Not Assigned view it groups";
    EXPECT_EQ(board->SortOrder(), 1);
}

TEST(BoardKeys, KeypadDigitsAndEnterActMainDigitsGoThroughTheMenu)
{
    // Each case pairs a key and its modifiers with the expected action; the name is printed with
    // any mismatch.
    const struct {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        TBoardAction action;
    } cases[] = {
        {"keypad 0", Qt::Key_0, Qt::KeypadModifier, TBoardAction::Quit},
        {"keypad 2", Qt::Key_2, Qt::KeypadModifier, TBoardAction::Next},
        {"keypad 4", Qt::Key_4, Qt::KeypadModifier, TBoardAction::Assign},
        {"keypad 5", Qt::Key_5, Qt::KeypadModifier, TBoardAction::SwitchView},
        {"keypad 6", Qt::Key_6, Qt::KeypadModifier, TBoardAction::Mark},
        {"keypad 7", Qt::Key_7, Qt::KeypadModifier, TBoardAction::Group},
        {"keypad 8", Qt::Key_8, Qt::KeypadModifier, TBoardAction::Prior},
        {"keypad 1", Qt::Key_1, Qt::KeypadModifier, TBoardAction::None},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, TBoardAction::DriverInOut},
        {"Return", Qt::Key_Return, Qt::NoModifier, TBoardAction::DriverInOut},
        {"main 4 (menu shortcut)", Qt::Key_4, Qt::NoModifier, TBoardAction::None},
        {"keypad 6 with Num Lock off", Qt::Key_Right, Qt::KeypadModifier, TBoardAction::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BoardKeys::ActionFor(c.key, c.modifiers), c.action) << c.name;
    // The same Qt key gives a different code with the keypad modifier than without it.
    EXPECT_EQ(BoardKeys::VirtualKeyCode(Qt::Key_6, Qt::KeypadModifier), 102);
    EXPECT_EQ(BoardKeys::VirtualKeyCode(Qt::Key_6, Qt::NoModifier), 54);
    EXPECT_EQ(BoardKeys::VirtualKeyCode(Qt::Key_Enter, Qt::KeypadModifier), 13);
}

TEST_P(DispatchBoard, AFailedRefreshShowsWhyEmptiesTheGridAndRecoversOnTheNextTick)
{
    AddThreeOrders();
    Board().FormShow();
    Tag(2);
    // The refresh timer runs as it would in use, so its state after the failed tick can be
    // checked.
    board->timerRefreshData.start();
    ExpectFailedTick(QStringLiteral("Failed to refresh invoices being prepared"),
                     QStringLiteral("TFrmInvoiceAllocation.QueryPreparingInvoices"));
    // A failed refresh empties the grid instead of showing stale rows. Tags and the current order
    // are kept, as the next tick shows.
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_TRUE(board->timerRefreshData.isActive()) << "the timer re-arms after the error";

    board->timerRefreshDataTimer();
    EXPECT_EQ(Shown(), (QList<qlonglong>{1, 2, 3}));
    EXPECT_EQ(board->Model().Tags().InOrder(), QList<qlonglong>{2}) << "a passing failure loses no tags";
    // Order 2 was made current by Tag(2) and stays current through the failure and the recovery.
    EXPECT_EQ(CurrentInvoice(), 2);

    // The already assigned view reads through a different query, and its failure names its own
    // method.
    board->SwitchView();
    ExpectFailedTick(QStringLiteral("Failed to refresh the completed invoices"),
                     QStringLiteral("TFrmInvoiceAllocation.QueryFinishedInvoices"));
}

TEST_P(DispatchBoard, SwitchingViewsClearsTagsStopsGroupingAndSetsTheButtons)
{
    AddThreeOrders();
    Board().FormShow();
    // Captions carry their keypad digit: 4 for Assign, moved to a second line once the button
    // re-assigns.
    EXPECT_EQ(board->MarkCaption(), QStringLiteral("Assign (4)"));
    EXPECT_TRUE(board->GroupVisible());
    EXPECT_FALSE(board->DriverLeavingVisible());
    board->ToggleGrouping();
    Tag(1);
    // Switching views drops tags and grouping, so nothing tagged or grouped in one view carries
    // into the other.
    board->SwitchView();
    EXPECT_TRUE(board->Model().Tags().IsEmpty());
    EXPECT_FALSE(board->TmrSortOrder.isActive());
    EXPECT_EQ(board->Grouping().Count(), -1);
    EXPECT_EQ(board->HeaderCaption(), QStringLiteral("Already Assigned to Drivers"));
    EXPECT_EQ(board->MarkCaption(), QStringLiteral("Re-Assign\r(4)"));
    EXPECT_FALSE(board->GroupVisible());
    EXPECT_TRUE(board->DriverLeavingVisible());
    board->SwitchView();
    // Coming back restores the due-time order, not the grouping that was active before the first
    // switch.
    EXPECT_EQ(board->SortOrder(), 0);
    EXPECT_EQ(Shown(), (QList<qlonglong>{1, 2, 3}));
}

TEST_P(DispatchBoard, QuitAsksFirstAndAssignOnAnEmptyBoardDoesNothing)
{
    Board().FormShow();
    int quits = 0;
    // QuitConfirmed is counted to show that only the Yes answer emits it.
    QObject::connect(board.get(), &TDispatchBoard::QuitConfirmed, board.get(), [&quits] { ++quits; });
    {
        TStrictPrompts prompts;
        prompts.ExpectExactMessage(mtConfirmation, QStringLiteral("Are you sure you want to quit?"), mrNo)
            .ExpectExactMessage(mtConfirmation, QStringLiteral("Are you sure you want to quit?"), mrYes);
        board->Perform(TBoardAction::Quit);
        EXPECT_EQ(quits, 0);
        board->Perform(TBoardAction::Quit);
        EXPECT_EQ(quits, 1);
        board->Perform(TBoardAction::Assign);  // an empty board: nothing to assign, nothing asked
    }
    AddThreeOrders();
    board->RefreshBoard();
    // This order is added after the refresh, so the board shows it only once Assign refreshes.
    AddOrder(4, Now - 30 * Minute, Now);
    TStrictPrompts prompts;
    // Four orders exist but none is tagged, so Assign reports this error instead of asking for a
    // driver.
    prompts.ExpectExactMessage(mtError, QStringLiteral("There are no tagged invoices"));
    board->Perform(TBoardAction::Assign);
    EXPECT_EQ(Shown().size(), 4) << "the board refreshes after Assign";
}

TEST_P(DispatchBoard, TheSettingsItemsNeedTheRightOfGL020)
{
    Board();
    // Both settings items go through the same GL020 check, so one table of member-function
    // pointers runs each scenario for both.
    const struct {
        const char *name;
        void (TDispatchBoard::*click)();
    } items[] = {
        {"suite settings", &TDispatchBoard::OrvikSettingsClick},
        {"program settings", &TDispatchBoard::TrelvoSettingsClick},
    };
    int suiteWindows = 0, programWindows = 0;
    QObject::connect(board.get(), &TDispatchBoard::OrvikSettingsRequested, board.get(), [&suiteWindows] { ++suiteWindows; });
    QObject::connect(board.get(), &TDispatchBoard::TrelvoSettingsRequested, board.get(), [&programWindows] { ++programWindows; });
    for (const auto &item : items) {
        SCOPED_TRACE(item.name);
        TStrictPrompts prompts;
        // Without an ActCodes row for GL020 the click stops at this message and requests no
        // window.
        prompts.ExpectExactMessage(mtInformation, QStringLiteral("There are no activities associated with Activity Code: GL020"));
        (board.get()->*item.click)();
    }
    // GL020 is granted to the MGR category, and employees 110 and 201 join it with passwords ABC
    // and XYZ.
    for (const char *sql : {
             "INSERT INTO ActCodes (ActCode, Descriptn, LogThis) VALUES ('GL020', 'settings', 0)",
             "INSERT INTO EmpCat (Category, Descriptn) VALUES ('MGR', 'Manager')",
             "INSERT INTO Permiss (EmpCat, AccessCode) VALUES ('MGR', 'GL020')",
             "UPDATE Employee SET Category = 'MGR', Active = 1, Password = 'ABC' WHERE EmpNum = '110'",
             "UPDATE Employee SET Category = 'MGR', Active = 1, Password = 'XYZ' WHERE EmpNum = '201'",
         })
        con.Exec(QString::fromLatin1(sql));
    // Every shift row is set as clocked in an hour before Now.
    TAdoCommand shifts(&con);
    shifts.SetCommandText(QStringLiteral("UPDATE Attend SET InDateTime = :In, ClockedOut = 0"));
    shifts.ParamByName(QStringLiteral("In")).SetDateTime(Now - 60 * Minute);
    shifts.Execute();
    for (const auto &item : items) {
        SCOPED_TRACE(item.name);
        TStrictPrompts prompts;
        // Each item is clicked twice. A password matching no employee gives a message and no
        // window; then ABC, held by employee 110, opens the window.
        prompts.ExpectPassword(QStringLiteral("Settings"), QStringLiteral("NOPE"))
            .ExpectMessage(QStringLiteral("The password entered is not associated with any existing employee"))
            .ExpectPassword(QStringLiteral("Settings"), QStringLiteral("ABC"));
        (board.get()->*item.click)();
        (board.get()->*item.click)();
    }
    // There is one window per item, because the refused click emitted nothing.
    EXPECT_EQ(suiteWindows, 1);
    EXPECT_EQ(programWindows, 1);
}

// The refresh timer runs under the settings editor, which may hold another till's settings.
TEST_P(DispatchBoard, ItsSettingsAreThisTillsWhateverTillTheEditorHolds)
{
    // Only till 2 has DRV INV PR set, so a board that read the editor's till would print assigned
    // invoices.
    for (const char *sql : {
             "INSERT INTO Tills (TillID) VALUES (1)",
             "INSERT INTO Tills (TillID) VALUES (2)",
             "INSERT INTO SysData (Class, Item, Value) VALUES ('GLOBAL', 'DAY START', '06:00')",
             "INSERT INTO SysData (Class, Item, Value) VALUES ('GLOBAL', 'APP_TRELVO_LOGTIMES', '1')",
             "INSERT INTO SysData (Class, Item, Value) VALUES ('2', 'DRV INV PR', '1')",
         })
        con.Exec(QString::fromLatin1(sql));
    TOrvikSettings settings;
    settings.SetAdoConnection(&con);
    // The settings are loaded for till 1, and then their local part is filled for till 2.
    settings.Load(1);
    settings.LocalSettings.Populate(2);
    // Of returns a callable source; calling it gives the values the board would use.
    const TBoardSettings read = TBoardSettingsSource::Of(settings)();
    // DAY START 06:00 is held as a fraction of a day: 6 / 24 = 0.25.
    EXPECT_NEAR(read.dayStart, 6.0 / 24, 1e-9);
    EXPECT_TRUE(read.logDriverTimes);
    EXPECT_FALSE(read.itemsCookedActive);
    // The value is false even though till 2 has DRV INV PR = 1: the board takes this till's value,
    // not the one the editor holds.
    EXPECT_FALSE(read.printAssignedInvoices);
}

TRELVO_ENGINE_TEST_SUITE(DispatchBoard);

}  // namespace
