/*
 * Checks how the dispatch board hands tagged orders to drivers, re-assigns them, and stamps
 * drivers leaving and returning, on each database engine. SetUp turns the suite's seed into two
 * drivers and a cashier with passwords, with driver 201 on shift 1. The tests tag orders, script
 * the password, odometer and message prompts with TStrictPrompts, and call the board's actions.
 * Results are read straight from the Invoices and Attend tables through Holders, Stamps,
 * OnDelivery and Shifts, so they show what was written rather than what the grid displays. Some
 * prompt scripts run a callback while a prompt is open, to change the database in the middle of an
 * assignment.
 */
#include "BoardFixture.h"

#include "support/StrictPrompts.h"

namespace {

// A short form of QString::fromUtf8, used throughout the file's SQL and expected texts.
QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// These prompt texts are expected word for word by several tests.
const QString DriverPrompt = S("Enter Driver Password");
const QString ReassignQuestion = S("Are you sure you want to re-assign tagged invoices to a different driver?");

// Driver 201 (password 1111) is on shift 1 since 15:30; driver 202 (2222) has not clocked
// in; 110 (5555) is a cashier.
class DriverDispatch : public TBoardTest {
protected:
    // The base SetUp runs first, so employees 201 and 110 and shift 1, which are changed below,
    // already exist.
    void SetUp() override
    {
        TBoardTest::SetUp();
        // Category DRV is added here because all three employees below are put in it.
        con.Exec(S("INSERT INTO EmpCat (Category, Descriptn) VALUES ('DRV', 'Driver')"));
        con.Exec(S("UPDATE Employee SET FirstName = 'Themba' WHERE EmpNum = '201'"));
        con.Exec(S("INSERT INTO Employee (EmpNum, FirstName, LastName) VALUES ('202', 'Lerato', 'Dlamini')"));
        // Only DoesDeliveries differs between them. Employee 110 is active, has a password and is
        // in DRV, yet is refused as a driver, which the refusal test relies on.
        for (const auto &[empNum, password, driver] : {std::tuple{"201", "1111", true}, {"202", "2222", true}, {"110", "5555", false}}) {
            TAdoCommand update(&con);
            update.SetCommandText(
                S("UPDATE Employee SET Category = 'DRV', Password = :Password, Active = :Active, DoesDeliveries = :Driver, "
                  "DatePasswordChanged = :Changed WHERE EmpNum = :EmpNum"));
            update.ParamByName(S("Password")).SetString(S(password));
            update.ParamByName(S("Active")).SetBoolean(true);
            update.ParamByName(S("Driver")).SetBoolean(driver);
            update.ParamByName(S("Changed")).SetDateTime(Now - 1);
            update.ParamByName(S("EmpNum")).SetString(S(empNum));
            update.Execute();
        }
        TAdoCommand shift(&con);
        // ClockedOut and OnDelivery share the :Out parameter, so shift 1 is open and not on
        // delivery.
        shift.SetCommandText(S("UPDATE Attend SET InDateTime = :In, ClockedOut = :Out, OnDelivery = :Out WHERE InvoiceLink = 1"));
        shift.ParamByName(S("In")).SetDateTime(Now - 3.0 / 24);
        shift.ParamByName(S("Out")).SetBoolean(false);
        shift.Execute();
        // The shifts above were inserted with their keys; new ones must not collide.
        if (GetParam() == TEngine::PostgreSQL)
            con.Exec(S("SELECT setval(pg_get_serial_sequence('attend', 'invoicelink'), 100)"));
    }

    void AddThreeOrders()
    {
        AddOrder(1, Now - 30 * Minute, Now + 5 * Minute);
        AddOrder(2, Now - 30 * Minute, Now + 10 * Minute);
        AddOrder(3, Now - 30 * Minute, Now + 15 * Minute);
    }
    // Tags the orders in the order given, making each one current first.
    void Tag(std::initializer_list<qlonglong> invoiceNums)
    {
        for (qlonglong invoiceNum : invoiceNums) {
            ASSERT_TRUE(board->Model().Locate(invoiceNum));
            board->MarkRecord();
        }
    }
    // Sets the cooked stamp five minutes before Now. With itemsCookedActive on, an order without
    // this stamp is reported as not yet processed.
    void Cooked(int invoiceNum)
    {
        TAdoCommand cmd(&con);
        cmd.SetCommandText(S("UPDATE Invoices SET TimeStampCooked = :Cooked WHERE InvoiceNum = :InvoiceNum"));
        cmd.ParamByName(S("Cooked")).SetDateTime(Now - 5 * Minute);
        cmd.ParamByName(S("InvoiceNum")).SetInteger(invoiceNum);
        cmd.Execute();
    }

    // Who has each order, as "Driver/DriverLink/TransType", "-" when unassigned.
    QStringList Holders(int count)
    {
        QStringList holders;
        for (int invoiceNum = 1; invoiceNum <= count; ++invoiceNum) {
            TAdoQuery q(&con);
            q.SetSQL(S("SELECT Driver, DriverLink, TransType, TimeToDrvr FROM Invoices WHERE InvoiceNum = :N"));
            q.ParamByName(S("N")).SetInteger(invoiceNum);
            q.Open();
            // A hand-over time of zero counts as unassigned just like NULL, so only a positive
            // TimeToDrvr makes an order held; for example, "201/1/3" is driver 201 on shift link
            // 1.
            const bool assigned = !q.FieldByName(S("TimeToDrvr")).IsNull() && q.FieldByName(S("TimeToDrvr")).AsDateTime() > 0;
            holders.append(assigned ? QStringList{q.FieldByName(S("Driver")).AsString(), q.FieldByName(S("DriverLink")).AsString(),
                                                  q.FieldByName(S("TransType")).AsString()}
                                          .join(u'/')
                                    : S("-"));
        }
        return holders;
    }
    // Departure and return of an order as minutes after Now; nothing when not stamped.
    std::pair<std::optional<qlonglong>, std::optional<qlonglong>> Stamps(int invoiceNum)
    {
        TAdoQuery q(&con);
        q.SetSQL(S("SELECT TimeStampDriver, DriverReturn FROM Invoices WHERE InvoiceNum = :N"));
        q.ParamByName(S("N")).SetInteger(invoiceNum);
        q.Open();
        // Each stamp is turned into whole minutes after Now by rounding. A stamp 0.4 seconds after
        // Now reads as 0, and one a day and ten minutes before Now reads as −1450.
        const auto minutes = [&](const char *column) -> std::optional<qlonglong> {
            const TField &field = q.FieldByName(S(column));
            if (field.IsNull())
                return std::nullopt;
            return std::llround((field.AsDateTime() - Now) / Minute);
        };
        return {minutes("TimeStampDriver"), minutes("DriverReturn")};
    }
    bool OnDelivery(int invoiceLink)
    {
        // True only when exactly one row for that shift is on delivery.
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM Attend WHERE InvoiceLink = %1 AND OnDelivery <> 0").arg(invoiceLink)) == 1;
    }
    // Counts every shift row. The seed leaves two, so a larger count means a shift was opened.
    qlonglong Shifts() { return Scalar(S("SELECT COUNT(*) FROM Attend")); }
};
TRELVO_ENGINE_TEST_SUITE(DriverDispatch);

TEST_P(DriverDispatch, AnUncookedOrderIsLeftOutAndTheRestGoToTheDriver)
{
    AddThreeOrders();
    Cooked(1);
    Cooked(3);
    TBoardSettings settings;
    // With cooked items tracked, an order without TimeStampCooked is held back from the driver.
    settings.itemsCookedActive = true;
    Board(settings).FormShow();
    // The orders are tagged last to first: order 2 is refused in between, and 3 and 1 still go.
    Tag({3, 2, 1});

    TStrictPrompts prompts;
    prompts.ExpectPassword(DriverPrompt, S("1111"));
    prompts.ExpectExactMessage(mtInformation, S("Order 102 not yet processed"));
    board->AssignOrReassign();

    // Both cooked orders go to driver 201 on shift 1, and order 2 stays unassigned.
    EXPECT_EQ(Holders(3), (QStringList{S("201/1/3"), S("-"), S("201/1/3")}));
    EXPECT_TRUE(board->Model().Tags().IsEmpty());
    EXPECT_EQ(Shown(), (QList<qlonglong>{2})) << "refreshed: the assigned orders left the view";
}

TEST_P(DriverDispatch, ASettingChangedInItsWindowHoldsAtOnce)
{
    TBoardSettings settings;
    // The source lambda captures settings by reference, so the values it returns follow the change
    // made below.
    board = std::make_unique<TDispatchBoard>(con, TBoardSettingsSource([&settings] { return settings; }));
    AddThreeOrders();
    // The layout has only the cooked-time column, which stays hidden while itemsCookedActive is
    // off.
    board->Model().SetLayout(TGridLayout::Parse(S("TimeStampCooked\t14\tCooked")));
    board->FormShow();
    const auto showsCooked = [this] {
        const TBoardModel &model = board->Model();
        for (int column = 0; column < model.columnCount(); ++column)
            if (model.FieldAt(column) == TBoardField::TimeStampCooked)
                return true;
        return false;
    };
    EXPECT_FALSE(showsCooked());
    settings.itemsCookedActive = true;
    // SettingsChanged applies the new value at once: the column appears, and the cooked check
    // below refuses uncooked order 1.
    board->SettingsChanged();
    EXPECT_TRUE(showsCooked());

    Tag({1});
    TStrictPrompts prompts;
    prompts.ExpectPassword(DriverPrompt, S("1111"));
    prompts.ExpectExactMessage(mtInformation, S("Order 101 not yet processed"));
    board->AssignOrReassign();
}

TEST_P(DriverDispatch, ARefreshUnderThePasswordPromptChangesNoneOfTheOrdersHandedOver)
{
    AddThreeOrders();
    AddOrder(5, Now - 30 * Minute, Now + 20 * Minute);
    Board().FormShow();
    Tag({1, 3, 5});

    TStrictPrompts prompts;
    // The callback runs while the password prompt is open, so the refresh and the changes made
    // elsewhere land between tagging and assigning.
    prompts.ExpectPassword(DriverPrompt, S("1111"), [this] {
        AddOrder(4, Now - 40 * Minute, Now);  // comes first: every row moves down
        SetStatus(3, 1);                      // 3 is closed at a till meanwhile
        TAdoCommand elsewhere(&con);          // and 5 is given to a driver at another station
        elsewhere.SetCommandText(S("UPDATE Invoices SET TimeToDrvr = :At, Driver = '202' WHERE InvoiceNum = 5"));
        elsewhere.ParamByName(S("At")).SetDateTime(Now);
        elsewhere.Execute();
        board->timerRefreshDataTimer();
        // After the refresh, order 3 is closed and order 5 is assigned elsewhere, so neither is
        // shown; order 4 is due first.
        ASSERT_EQ(Shown(), (QList<qlonglong>{4, 1, 2}));
    });
    prompts.ExpectExactMessage(mtInformation, S("Order 105 was given to Dlamini, Lerato [202] at another station"));
    board->AssignOrReassign();

    // Only order 1 goes to driver 201: closed order 3 is not given to him, and order 5 stays with
    // 202.
    EXPECT_EQ(Holders(4), (QStringList{S("201/1/3"), S("-"), S("-"), S("-")}));
    EXPECT_EQ(Scalar(S("SELECT COUNT(*) FROM Invoices WHERE InvoiceNum = 5 AND Driver = '202'")), 1);
    EXPECT_EQ(Shown(), (QList<qlonglong>{4, 2}));
}

// Two stations on one database hand out the same orders within one refresh: the first
// one's driver keeps them, and the second station says who has them.
TEST_P(DriverDispatch, TwoStationsHandingOutTheSameOrdersGiveEachToOneDriverAndTheLaterIsTold)
{
    // Shift 3 belongs to driver 202 and is clocked in an hour before Now, so both drivers are on
    // shift.
    con.Exec(S("INSERT INTO Attend (InvoiceLink, EmpNum, ClockedOut, OnDelivery) VALUES (3, '202', 0, 0)"));
    TAdoCommand in(&con);
    in.SetCommandText(S("UPDATE Attend SET InDateTime = :In WHERE InvoiceLink = 3"));
    in.ParamByName(S("In")).SetDateTime(Now - 1.0 / 24);
    in.Execute();
    AddThreeOrders();
    // A second connection and board act as the other station on the same database.
    TAdoConnection otherConnection;
    otherConnection.SetConnectionString(ConnectionString());
    otherConnection.Open();
    // This board is built with default settings rather than through Board().
    TDispatchBoard other(otherConnection, TBoardSettings{});
    const auto tagOn = [](TDispatchBoard &station, std::initializer_list<qlonglong> invoiceNums) {
        for (qlonglong invoiceNum : invoiceNums) {
            ASSERT_TRUE(station.Model().Locate(invoiceNum));
            station.MarkRecord();
        }
    };
    Board().FormShow();
    other.FormShow();
    // Order 2 is tagged at both stations, while 1 and 3 are tagged at one station each.
    tagOn(*board, {1, 2});
    tagOn(other, {2, 3});
    {
        TStrictPrompts prompts;
        prompts.ExpectPassword(DriverPrompt, S("1111"));
        // The first station assigns orders 1 and 2 to driver 201 before the second station acts on
        // the rows it loaded earlier.
        board->AssignOrReassign();
        prompts.ExpectPassword(DriverPrompt, S("2222"));
        prompts.ExpectExactMessage(mtInformation, S("Order 102 was given to Nkosi, Themba [201] at another station"));
        other.AssignOrReassign();
    }
    // Order 2 stays with driver 201 on shift 1, and order 3 goes to driver 202 on shift 3.
    EXPECT_EQ(Holders(3), (QStringList{S("201/1/3"), S("201/1/3"), S("202/3/3")}));

    // Re-assigned on both from what each saw: the first move holds.
    board->SwitchView();
    other.SwitchView();
    tagOn(*board, {1});
    tagOn(other, {1});
    TStrictPrompts prompts;
    // Each re-assignment confirms the warning before it asks for the driver.
    prompts.ExpectExactMessage(mtWarning, ReassignQuestion, mrYes).ExpectPassword(DriverPrompt, S("2222"));
    board->AssignOrReassign();
    prompts.ExpectExactMessage(mtWarning, ReassignQuestion, mrYes).ExpectPassword(DriverPrompt, S("1111"));
    prompts.ExpectExactMessage(mtInformation, S("Order 101 was given to Dlamini, Lerato [202] at another station"));
    other.AssignOrReassign();
    // Order 1 ends with driver 202 from the first re-assignment; the second station's move to 201
    // is refused.
    EXPECT_EQ(Holders(1), (QStringList{S("202/3/3")}));
}

TEST_P(DriverDispatch, RefusalsAssignNothingAndKeepTheTags)
{
    // Each case scripts one way the driver step can end without a driver.
    struct Case {
        const char *name;
        std::function<void(TStrictPrompts &)> script;
    };
    const std::vector<Case> cases{
        {"cancelled password", [](TStrictPrompts &p) { p.ExpectPassword(DriverPrompt, std::nullopt); }},
        {"wrong password",
         [](TStrictPrompts &p) {
             p.ExpectPassword(DriverPrompt, S("9999"));
             p.ExpectMessage(S("The password entered is not associated with any existing employee"));
         }},
        {"not a driver",
         [](TStrictPrompts &p) {
             p.ExpectPassword(DriverPrompt, S("5555"));
             p.ExpectExactMessage(mtInformation, S("This employee does not do deliveries"));
         }},
        {"clock-in cancelled",
         [](TStrictPrompts &p) {
             p.ExpectPassword(DriverPrompt, S("2222"));
             // Driver 202 is not clocked in, so the odometer prompt would open a shift; cancelling
             // it must open none.
             p.ExpectOdometer(S("202"), std::nullopt);
         }},
    };
    AddThreeOrders();
    Board().FormShow();
    Tag({2});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TStrictPrompts prompts;
        c.script(prompts);
        // AssignTaggedInvoices is called directly for each case, with the same single tag each
        // time.
        board->AssignTaggedInvoices();
        EXPECT_EQ(Holders(3), (QStringList{S("-"), S("-"), S("-")}));
        // Tag 2 survives every refusal, so the next attempt needs no re-tagging.
        EXPECT_EQ(board->Model().Tags().InOrder(), (QList<qlonglong>{2}));
    }
    EXPECT_EQ(Shifts(), 2) << "no shift opened";

    // With the tags cleared, AssignOrReassign reports the error instead of asking for a password.
    board->Model().UntagAll();
    TStrictPrompts prompts;
    prompts.ExpectExactMessage(mtError, S("There are no tagged invoices"));
    board->AssignOrReassign();
}

TEST_P(DriverDispatch, ADriverNotClockedInIsClockedInOnTheSpotAndGetsTheOrders)
{
    AddThreeOrders();
    Board().FormShow();
    Tag({2});
    TStrictPrompts prompts;
    prompts.ExpectPassword(DriverPrompt, S("2222"));
    // Driver 202 enters an odometer reading, which clocks him in and lets the order go.
    prompts.ExpectOdometer(S("202"), TOdometerEntry{15000, Currency::FromUnits(100), 0});
    board->AssignOrReassign();
    // The new shift's key is read back instead of assumed, because each engine allocates it; SetUp
    // moves the PostgreSQL sequence past the seeded shifts.
    const qlonglong shift = Scalar(S("SELECT InvoiceLink FROM Attend WHERE EmpNum = '202'"));
    EXPECT_EQ(Holders(3), (QStringList{S("-"), S("202/") + QString::number(shift) + S("/3"), S("-")}));
}

TEST_P(DriverDispatch, ReassigningAsksFirstAndKeepsTheDepartureAlreadyStored)
{
    // Order 1 was handed over 20 minutes before Now, with a departure 10 minutes before Now; its
    // driver is set on the next line.
    AddOrder(1, Now - 30 * Minute, Now + 5 * Minute, Now - 20 * Minute, 0, 3, 1, Now - 10 * Minute);
    con.Exec(S("UPDATE Invoices SET Driver = '201' WHERE InvoiceNum = 1"));
    // Shift 3 for driver 202 is the target of the re-assignment.
    con.Exec(S("INSERT INTO Attend (InvoiceLink, EmpNum, ClockedOut, OnDelivery) VALUES (3, '202', 0, 0)"));
    TAdoCommand in(&con);
    in.SetCommandText(S("UPDATE Attend SET InDateTime = :In WHERE InvoiceLink = 3"));
    in.ParamByName(S("In")).SetDateTime(Now - 1.0 / 24);
    in.Execute();
    Board().FormShow();
    board->SwitchView();
    ASSERT_TRUE(board->ShowingAssigned());
    Tag({1});

    {
        TStrictPrompts prompts;
        // Answering No stops before the password, yet the board still refreshes and picks up order
        // 2, which is added just before.
        prompts.ExpectExactMessage(mtWarning, ReassignQuestion, mrNo);
        AddOrder(2, Now - 30 * Minute, Now + 5 * Minute, Now - 5 * Minute);
        board->AssignOrReassign();
        EXPECT_EQ(Holders(1), (QStringList{S("201/1/3")}));
        EXPECT_EQ(Shown(), (QList<qlonglong>{1, 2})) << "refreshed after No as well";
        EXPECT_EQ(board->Model().Tags().InOrder(), (QList<qlonglong>{1}));
    }
    TStrictPrompts prompts;
    prompts.ExpectExactMessage(mtWarning, ReassignQuestion, mrYes);
    prompts.ExpectPassword(DriverPrompt, S("2222"));
    board->AssignOrReassign();
    // Order 2 was never tagged; it has a hand-over time but no driver.
    EXPECT_EQ(Holders(2), (QStringList{S("202/3/3"), S("/1/3")})) << "only the tagged order moves";
    // Re-assigning does not restamp the departure, which stays 10 minutes before Now.
    EXPECT_EQ(Stamps(1).first, -10) << "the departure stays";
}

TEST_P(DriverDispatch, EveryAttemptIsPrintedWhenTheTillPrintsAssignedOrders)
{
    // Each pass starts from a fresh board and an empty Invoices table, so the two runs share no
    // orders or tags.
    for (const bool print : {false, true}) {
        SCOPED_TRACE(print);
        board.reset();
        con.Exec(S("DELETE FROM Invoices"));
        AddThreeOrders();
        TBoardSettings settings;
        settings.printAssignedInvoices = print;
        Board(settings).FormShow();
        QList<qlonglong> printed;
        // PrintTransaction is replaced to record which invoices would print.
        board->PrintTransaction = [&](qlonglong invoiceNum) { printed.append(invoiceNum); };
        Tag({3, 1});
        TStrictPrompts prompts;
        prompts.ExpectPassword(DriverPrompt, S("1111"));
        board->AssignOrReassign();
        // Printing follows the tag order, 3 then 1.
        EXPECT_EQ(printed, (print ? QList<qlonglong>{3, 1} : QList<qlonglong>{}));
    }
}

TEST_P(DriverDispatch, AFailingAssignmentIsReportedAndTheNextOrderStillGoes)
{
    AddThreeOrders();
    TBoardSettings settings;
    settings.printAssignedInvoices = true;
    Board(settings).FormShow();
    QList<qlonglong> printed;
    board->PrintTransaction = [&](qlonglong invoiceNum) { printed.append(invoiceNum); };
    Tag({1, 2});
    TStrictPrompts prompts;
    // The table is renamed away while the password prompt is open, so every write after that
    // fails.
    prompts.ExpectPassword(DriverPrompt, S("1111"), [this] { con.Exec(S("ALTER TABLE Invoices RENAME TO InvoicesAway")); });
    prompts.ExpectMessage(S("Failed to assign invoice 1 to employee 201\r\rReason: "));
    // The second order is still tried after the first one fails.
    prompts.ExpectMessage(S("Failed to assign invoice 2 to employee 201\r\rReason: "));
    // The closing refresh fails too and is reported.
    prompts.ExpectMessage(S("Failed to refresh invoices being prepared"));
    board->AssignOrReassign();
    // The table is renamed back before the checks below, which read Invoices.
    con.Exec(S("ALTER TABLE InvoicesAway RENAME TO Invoices"));
    EXPECT_EQ(printed, (QList<qlonglong>{1, 2})) << "printed after every attempt";
    // The tags are cleared even though no order was assigned.
    EXPECT_TRUE(board->Model().Tags().IsEmpty());
    EXPECT_EQ(Holders(3), (QStringList{S("-"), S("-"), S("-")}));
}

TEST_P(DriverDispatch, DriverInOutWithoutOrdersSinceFiveTellsTheDriverForTenSeconds)
{
    // Five to five on Tuesday 5 March 2024, the date the message names.
    const TDateTime fiveToFive = DateTimes::EncodeDateTime(2024, 3, 5, 4, 55);
    // The one order was handed over at 04:55, before the five o'clock point in the test's name, so
    // the driver has no orders to report.
    AddOrder(1, fiveToFive - 30 * Minute, fiveToFive, fiveToFive);
    TBoardSettings settings;
    settings.logDriverTimes = true;
    Board(settings).FormShow();
    TStrictPrompts prompts;
    prompts.ExpectPassword(DriverPrompt, S("1111"));
    prompts.ExpectExactMessage(mtInformation,
                               S("Employee Nkosi, Themba [201] hasn't any assigned invoices.\rFor date: Tuesday - 05/03/2024"));
    board->Perform(TBoardAction::DriverInOut);  // Enter, in the Not Assigned view too
    // The message closes itself after ten seconds.
    EXPECT_EQ(prompts.MessageTimeouts(), (QList<int>{10}));
    // No departure or return is stamped, and the shift is not put on delivery.
    EXPECT_EQ(Stamps(1), std::pair(std::optional<qlonglong>{}, std::optional<qlonglong>{}));
    EXPECT_FALSE(OnDelivery(1));
}

TEST_P(DriverDispatch, DriverInOutStampsDeparturesAndReturnsInTurnWhenLogging)
{
    // One day before Now, counted in day units.
    const TDateTime yesterday = Now - 1;
    AddOrder(1, Now - 60 * Minute, Now, Now - 20 * Minute);
    AddOrder(2, Now - 60 * Minute, Now, Now - 15 * Minute);
    // Left yesterday and never came back: today's return is not his.
    AddOrder(3, yesterday - 60 * Minute, yesterday, yesterday - 20 * Minute, 0, 3, 1, yesterday - 10 * Minute);
    TBoardSettings settings;
    settings.logDriverTimes = true;
    Board(settings).FormShow();
    board->SwitchView();

    // Each press sets the clock, enters driver 201's password and expects one message that closes
    // after ten seconds.
    const auto press = [&](TDateTime at, const char *message) {
        SCOPED_TRACE(message);
        SetClock(at);
        TStrictPrompts prompts;
        prompts.ExpectPassword(DriverPrompt, S("1111"));
        prompts.ExpectExactMessage(mtInformation, S("Driver Nkosi, Themba [201] ") + S(message));
        board->Perform(TBoardAction::DriverInOut);
        EXPECT_EQ(prompts.MessageTimeouts(), (QList<int>{10}));
    };
    // Orders 1 and 2 both get this departure, as the checks below show.
    press(Now + 0.4 / 86'400, "has left");  // stamped to the second
    EXPECT_EQ(Stamps(1), std::pair(std::optional<qlonglong>{0}, std::optional<qlonglong>{}));
    EXPECT_EQ(Stamps(2), std::pair(std::optional<qlonglong>{0}, std::optional<qlonglong>{}));
    // Order 3's departure was a day and ten minutes before Now, −1440 − 10 = −1450 minutes, and it
    // is not overwritten.
    EXPECT_EQ(Stamps(3).first, -1450) << "already left: kept";
    EXPECT_TRUE(OnDelivery(1));

    // Twenty minutes later the second press stamps the return on both orders that left and ends
    // the delivery.
    press(Now + 20 * Minute, "has returned");
    EXPECT_EQ(Stamps(1), std::pair(std::optional<qlonglong>{0}, std::optional<qlonglong>{20}));
    EXPECT_EQ(Stamps(2), std::pair(std::optional<qlonglong>{0}, std::optional<qlonglong>{20}));
    // Order 3 left yesterday, so today's return is not stamped on it.
    EXPECT_EQ(Stamps(3).second, std::nullopt);
    EXPECT_FALSE(OnDelivery(1));

    // Order 4 is handed over at Now + 25 minutes, after the return, so the next press departs with
    // it.
    AddOrder(4, Now - 60 * Minute, Now + 30 * Minute, Now + 25 * Minute);
    press(Now + 30 * Minute, "has left");
    // Order 1's earlier departure stays at 0.
    EXPECT_EQ(Stamps(1).first, 0);
    EXPECT_EQ(Stamps(4), std::pair(std::optional<qlonglong>{30}, std::optional<qlonglong>{}));
    EXPECT_TRUE(OnDelivery(1));
}

TEST_P(DriverDispatch, DriverInOutWithoutLoggingWritesAndShowsNothing)
{
    AddOrder(1, Now - 60 * Minute, Now, Now - 20 * Minute);
    Board().FormShow();
    TStrictPrompts prompts;
    prompts.ExpectPassword(DriverPrompt, S("1111"));
    // DriverInOut is called directly; with logDriverTimes off, only the password is asked.
    board->DriverInOut();
    EXPECT_EQ(Stamps(1), std::pair(std::optional<qlonglong>{}, std::optional<qlonglong>{}));
    EXPECT_FALSE(OnDelivery(1));
}

}  // namespace
