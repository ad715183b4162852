/*
 * Tests the start-up sequence and its database checks. A recording fake of the start-up steps lets
 * Startup::Run be driven case by case. Each case checks the outcome, the exit code and exactly
 * which steps ran before Run stopped. A database fixture then checks three things: the clock test
 * against the newest open invoice, the confirmation prompt with its permission check, and the
 * lookup of the till by computer name.
 */
#include "app/Startup.h"
#include "tills/modTillID.h"
#include "support/FixedClock.h"
#include "support/EngineFixture.h"
#include "support/StrictPrompts.h"

#include <QStringList>

namespace {

// Records the steps start-up takes; each answer is set by the test.
class TRecordedSteps : public TStartupSteps {
public:
    // The answers the steps return, set by each case before Run.
    bool firstInstance = true;
    // Consumed front to back, one entry per Connect call. The two defaults cover both connections
    // that the full run makes.
    QList<bool> connects{true, true};
    int till = 1;
    bool clockConfirmed = true;
    // Step names in call order, compared with the expected list.
    QStringList taken;

    bool FirstInstance() override { return Take("instance", firstInstance); }
    bool Connect() override { return Take("connect", connects.takeFirst()); }
    // Returns the preset number. The no-till case uses -1 here to stop start-up before settings.
    int ResolveTillNumber() override
    {
        taken << QStringLiteral("till");
        return till;
    }
    void LoadSettings(int tillNumber) override { taken << QStringLiteral("settings %1").arg(tillNumber); }
    void CreateMainWindow() override { taken << QStringLiteral("main window"); }
    void ShowSplash(const QString &text) override { taken << QStringLiteral("splash: ") + text; }
    void CloseSplash() override { taken << QStringLiteral("close splash"); }
    void EnableRefresh() override { taken << QStringLiteral("refresh timer"); }
    bool ConfirmSystemTime() override { return Take("clock", clockConfirmed); }

private:
    // Logs the step before passing the preset answer through, so a failing step still shows in the
    // record.
    bool Take(const char *step, bool result)
    {
        taken << QString::fromLatin1(step);
        return result;
    }
};

TEST(Startup, RunsItsStepsInOrderAndStopsAtTheFirstFailure)
{
    // The full run when every step succeeds; with till 3 the settings step reads "settings 3".
    // Failing cases expect a prefix of this list that ends with the step that failed.
    const QStringList all{QStringLiteral("instance"),   QStringLiteral("connect"),      QStringLiteral("till"),
                          QStringLiteral("settings 3"), QStringLiteral("main window"),  QStringLiteral("splash: Connecting To Server..."),
                          QStringLiteral("connect"),    QStringLiteral("close splash"), QStringLiteral("refresh timer"),
                          QStringLiteral("clock")};
    const struct {
        const char *name;
        void (*arrange)(TRecordedSteps &);
        Startup::TOutcome outcome;
        int exitCode;
        QStringList taken;
    } cases[] = {
        {"all goes well", [](TRecordedSteps &) {}, Startup::TOutcome::ShowBoard, 0, all},
        {"a second copy ends at once", [](TRecordedSteps &s) { s.firstInstance = false; }, Startup::TOutcome::HandedOver, 0, all.mid(0, 1)},
        {"the first connection fails", [](TRecordedSteps &s) { s.connects = {false}; }, Startup::TOutcome::Stopped, 1, all.mid(0, 2)},
        {"no till: no settings, no window", [](TRecordedSteps &s) { s.till = -1; }, Startup::TOutcome::Stopped, 1, all.mid(0, 3)},
        {"the second connection fails after the splash showed",
         [](TRecordedSteps &s) {
             // The second connection, made after the splash, fails. The expected steps therefore
             // run through "close splash", the first eight, without the refresh timer or the
             // clock.
             s.connects = {true, false};
         },
         Startup::TOutcome::Stopped, 1, all.mid(0, 8)},
        {"the clock is refused", [](TRecordedSteps &s) { s.clockConfirmed = false; }, Startup::TOutcome::Stopped, 1, all},
    };
    for (const auto &c : cases) {
        TRecordedSteps steps;
        // Set before arrange so the no-till case can override it; every other case expects
        // "settings 3".
        steps.till = 3;
        c.arrange(steps);
        const Startup::TOutcome outcome = Startup::Run(steps);
        EXPECT_EQ(outcome, c.outcome) << c.name;
        // The exit code is checked only for outcomes that end the program: 0 for a handed-over
        // second copy, 1 for a stop.
        if (outcome != Startup::TOutcome::ShowBoard) {
            EXPECT_EQ(Startup::ExitCode(outcome), c.exitCode) << c.name;
        }
        EXPECT_EQ(steps.taken, c.taken) << c.name << ": " << steps.taken.join(QStringLiteral(" | ")).toStdString();
    }
}

class StartupData : public TDatabaseTest {
protected:
    // One minute as a fraction of a day, since these times count in days (3.0 is three days):
    // 1/1440.
    static constexpr TDateTime Minute = 1.0 / 1440.0;
    static inline const TDateTime Now = DateTimes::EncodeDateTime(2024, 3, 5, 18, 30);

    // Status defaults to 0, which these tests treat as open.
    void AddInvoice(int invoiceNum, TDateTime date, int status = 0)
    {
        TAdoCommand insert(&con);
        insert.SetCommandText(
            QStringLiteral("INSERT INTO Invoices (InvoiceNum, Date, Status, TransType) VALUES (:Num, :Date, :Status, 3)"));
        insert.ParamByName(QStringLiteral("Num")).SetInteger(invoiceNum);
        insert.ParamByName(QStringLiteral("Date")).SetDateTime(date);
        insert.ParamByName(QStringLiteral("Status")).SetInteger(status);
        insert.Execute();
    }

    // Kept for the fixture's life, so the code under test sees Now as the current time.
    TFixedClock clock{Now};
};

// The limits traced: a newest open invoice up to 30 minutes ahead of Now, or up to 3 days behind,
// is accepted. At 31 minutes ahead, or 3 days and a minute behind, the clock is suspect. Both
// bounds are inclusive.
TEST_P(StartupData, TheClockIsSuspectOnlyBeyondItsLimitsAgainstTheNewestOpenInvoice)
{
    const struct {
        const char *name;
        TDateTime newest;
        bool suspect;
    } cases[] = {
        {"newest exactly 30 minutes ahead of the clock", Now + 30 * Minute, false},
        {"newest 31 minutes ahead: the clock is behind", Now + 31 * Minute, true},
        {"newest exactly 3 days behind the clock", Now - 3.0, false},
        {"newest 3 days and a minute behind", Now - 3.0 - Minute, true},
        {"newest a moment ago", Now - Minute, false},
    };
    int invoice = 0;
    for (const auto &c : cases) {
        // Each case starts from an empty table, so only its own three invoices count.
        con.Exec(QStringLiteral("DELETE FROM Invoices"));
        AddInvoice(++invoice, c.newest);
        AddInvoice(++invoice, Now + 2.0, 1);  // closed invoices do not count
        // An older open invoice ten minutes earlier, so only the newest open one decides.
        AddInvoice(++invoice, c.newest - 10 * Minute);
        EXPECT_EQ(Startup::SystemTimeIsSuspect(con), c.suspect) << c.name;
    }
}

TEST_P(StartupData, WithNoOpenInvoiceTheClockCannotBeJudgedAndIsTrusted)
{
    // Only a closed invoice exists, so there is nothing to compare against.
    AddInvoice(1, Now - 30.0, 1);
    // Given no expected messages, so confirming must not ask anything.
    TStrictPrompts prompts;
    EXPECT_FALSE(Startup::SystemTimeIsSuspect(con));
    EXPECT_TRUE(Startup::ConfirmSystemTime(con));
}

// The question is asked three times. No ends it. Yes without the activity defined shows an
// information message and still refuses. Yes after a permitted employee is set up on an open
// shift, followed by the password, lets start-up go on.
TEST_P(StartupData, ASuspectClockGoesOnOnlyOnYesFromSomeoneWithTheRight)
{
    AddInvoice(1, Now + 31 * Minute);
    // A carriage return separates the lines of a message.
    const QString question =
        QStringLiteral("Your computer system time appears to be incorrect.\rPlease correct it. Continue without correcting?");
    TStrictPrompts prompts;
    prompts.ExpectExactMessage(mtConfirmation, question, mrNo)
        .ExpectExactMessage(mtConfirmation, question, mrYes)
        .ExpectExactMessage(mtInformation, QStringLiteral("There are no activities associated with Activity Code: TM010"));
    EXPECT_FALSE(Startup::ConfirmSystemTime(con)) << "No";
    EXPECT_FALSE(Startup::ConfirmSystemTime(con)) << "Yes, but the suite has no such activity";

    // Sets up the activity, a category allowed it and an active employee in that category. The
    // shift below, clocked in an hour before Now, gives the password prompt someone to match.
    con.Exec(QStringLiteral("INSERT INTO ActCodes (ActCode, Descriptn, LogThis) VALUES ('TM010', 'wrong system time', 0)"));
    con.Exec(QStringLiteral("INSERT INTO EmpCat (Category, Descriptn) VALUES ('MGR', 'Manager')"));
    con.Exec(QStringLiteral("INSERT INTO Permiss (EmpCat, AccessCode) VALUES ('MGR', 'TM010')"));
    con.Exec(QStringLiteral("INSERT INTO Employee (EmpNum, Category, FirstName, LastName, Active, DoesDeliveries, Password) "
                            "VALUES ('101', 'MGR', 'Sam', 'Person', 1, 0, 'ABC')"));
    TAdoCommand shift(&con);
    shift.SetCommandText(QStringLiteral("INSERT INTO Attend (EmpNum, InDateTime, ClockedOut) VALUES ('101', :In, 0)"));
    shift.ParamByName(QStringLiteral("In")).SetDateTime(Now - 60 * Minute);
    shift.Execute();
    // The password dialog is titled "Wrong System Time" and answered with that employee's
    // password.
    prompts.ExpectExactMessage(mtConfirmation, question, mrYes).ExpectPassword(QStringLiteral("Wrong System Time"), QStringLiteral("ABC"));
    EXPECT_TRUE(Startup::ConfirmSystemTime(con)) << "Yes from an employee with the right";
}

TEST_P(StartupData, TheTillIsFoundByComputerNameIgnoringCase)
{
    con.Exec(QStringLiteral("INSERT INTO Tills ([Computer Name], TillID) VALUES ('DISPATCH-2', 4)"));
    con.Exec(QStringLiteral("INSERT INTO Tills ([Computer Name], TillID) VALUES ('dispatch-2', 2)"));
    con.Exec(QStringLiteral("INSERT INTO Tills ([Computer Name], TillID) VALUES ('KITCHEN', 3)"));
    // Two rows differ only in letter case, and the lower till number, 2, is returned.
    EXPECT_EQ(FindTillOfComputer(&con, QStringLiteral("DISPATCH-2")), 2) << "letter case ignored; the lowest till number wins";
    // A name with no row gives a number below 1; the apostrophe in the name must not break the
    // lookup.
    EXPECT_LT(FindTillOfComputer(&con, QStringLiteral("O'BRIEN-PC")), 1);
}

// Instantiates the parameterized StartupData tests, which run only once instantiated.
TRELVO_ENGINE_TEST_SUITE(StartupData);

}  // namespace
