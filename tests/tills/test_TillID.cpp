/*
 * Checks the till-number rules against a test database: the proposed next number, who holds a
 * number, how a registration is stored, how ResolveTillNumber matches this workstation's name to a
 * row or falls back to the till list, and how a paid-out float is written. Each case that may
 * raise dialogs installs a TStrictPrompts, so any question it does not script fails the test.
 * TFakeWorkstation supplies the computer name, user and drive serial seen by the code under test.
 */
#include "base/FakeWorkstation.h"
#include "support/EngineFixture.h"
#include "support/StrictPrompts.h"
#include "tills/CashUpRow.h"
#include "tills/modTillID.h"

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

}  // namespace

class TillID : public TDatabaseTest {
protected:
    // Registers a till for the named computer with a fixed serial and login, since only the number
    // and name matter to these tests.
    void Register(int tillID, const QString &computer) { RegisterTill(&con, {tillID, computer, S("12AB-CD"), S("clerk")}); }
    qlonglong Tills() { return Scalar(S("SELECT COUNT(*) FROM Tills")); }
};
TRELVO_ENGINE_TEST_SUITE(TillID);

// Each case empties Tills first; the proposal is one past the highest number, not the lowest free
// one, and stops at 10 even when 10 is taken.
TEST_P(TillID, TheSetUpProposesTheNumberAfterTheHighestUpToTen)
{
    const struct {
        const char *name;
        std::vector<int> registered;
        int proposed;
    } cases[] = {
        {"a fresh database", {}, 1},
        {"one till", {3}, 4},
        {"gaps are not filled", {2, 5}, 6},
        {"ten tills: 10, which is taken", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        con.Exec(S("DELETE FROM Tills"));
        for (int till : c.registered)
            Register(till, S("PC") + QString::number(till));
        EXPECT_EQ(NextTillID(&con), c.proposed);
    }
    // Relies on the last case above having registered tills 1 to 10.
    EXPECT_EQ(TillHolder(&con, 10), S("PC10")) << "the tenth is taken";
}

TEST_P(TillID, ATakenNumberNamesItsComputerAndAFreeOneNone)
{
    Register(2, S("Counter-2"));
    EXPECT_TRUE(TillHolder(&con, 3).isNull());
    // The holder comes back in upper case although it was registered as Counter-2.
    EXPECT_EQ(TillHolder(&con, 2), S("COUNTER-2"));
    // The two lines of the text are split by a carriage return.
    EXPECT_EQ(TillTakenText(2, S("Counter-2")), S("The Till ID 2 has already been registered by...\rComputer: COUNTER-2"));
    EXPECT_EQ(DeleteTillQuestion(S("COUNTER-2"), 2), S("Delete [COUNTER-2 : 2]"));
}

TEST_P(TillID, ARegistrationIsStoredInTheSuiteFormat)
{
    RegisterTill(&con, {4, S("DISPATCH"), S("12AB-CD"), S("anna")});
    TAdoQuery q(&con);
    q.SetSQL(S("SELECT * FROM Tills"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(S("TillID")).AsInteger(), 4);
    EXPECT_EQ(q.FieldByName(S("Computer Name")).AsString(), S("DISPATCH"));
    EXPECT_EQ(q.FieldByName(S("HD Serial")).AsString(), S("12AB-CD"));
    EXPECT_EQ(q.FieldByName(S("Login Name")).AsString(), S("anna"));
}

TEST_P(TillID, ARegisteredComputerIsFoundWithoutAWindow)
{
    const struct {
        const char *name;
        std::vector<std::pair<int, const char *>> rows;
        int expected;
    } cases[] = {
        {"the same name", {{1, "OTHER"}, {3, "DISPATCH"}}, 3},
        {"a name differing only in case", {{5, "Dispatch"}}, 5},
        {"two rows with the name: the first by TillID", {{7, "DISPATCH"}, {2, "dispatch"}}, 2},
        {"blanks around the stored name", {{6, " DISPATCH "}}, 6},
    };
    // Matching ignores letter case and surrounding blanks; with two matching rows the lower TillID
    // wins, 2 before 7.
    TFakeWorkstation workstation(S("DISPATCH"), S("anna"), S("12AB-CD"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        con.Exec(S("DELETE FROM Tills"));
        for (const auto &[till, name] : c.rows)
            Register(till, S(name));
        // Declared inside the loop, so each case gets its own script and any dialog raised in that
        // case fails it.
        TStrictPrompts prompts;  // no question at all
        EXPECT_EQ(ResolveTillNumber(&con), c.expected);
    }
}

TEST_P(TillID, AnUnregisteredComputerGetsTheListAndEndsWithoutARegistration)
{
    TFakeWorkstation workstation(S("DISPATCH"), S("anna"), S("12AB-CD"));
    Register(1, S("OTHER"));
    // Only registering and then OK yields the new number; OK alone, or a cancel even after
    // registering, gives -1.
    const struct {
        const char *name;
        int result;
        int registerAs;  // 0: nothing registered in the list
        int expected;
    } cases[] = {
        {"cancelled", mrCancel, 0, -1},
        {"registered, then OK", mrOk, 4, 4},
        {"another till confirmed: not bound to it", mrOk, 0, -1},
        {"registered, then cancelled", mrCancel, 6, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps the OTHER row and removes whatever till an earlier case registered from the list.
        con.Exec(S("DELETE FROM Tills WHERE TillID <> 1"));
        TStrictPrompts prompts;
        // The lambda stands in for the user in the list: it may register this computer, in lower
        // case, which still matches, and it returns the modal result.
        prompts.ExpectTillList([&] {
            if (c.registerAs)
                Register(c.registerAs, S("dispatch"));
            return c.result;
        });
        EXPECT_EQ(ResolveTillNumber(&con), c.expected);
    }
}

TEST_P(TillID, AComputerWithoutANameIsNeverTakenForABlankRow)
{
    // A null computer name must not match the row registered with a null name, so the list is
    // still shown.
    TFakeWorkstation workstation(QString(), S("anna"), S("12AB-CD"));
    Register(1, QString());
    TStrictPrompts prompts;
    prompts.ExpectTillList([] { return mrCancel; });
    EXPECT_EQ(ResolveTillNumber(&con), -1);
}

TEST_P(TillID, AnUnreadableTillListIsReportedAndTheListStillOffered)
{
    TFakeWorkstation workstation(S("DISPATCH"), S("anna"), S("12AB-CD"));
    // Without the table the refresh fails; that failure is reported first, and the list is shown
    // anyway.
    con.Exec(S("DROP TABLE Tills"));
    TStrictPrompts prompts;
    prompts.ExpectMessage(S("Failed to refresh the query\r\rReason: "));
    prompts.ExpectTillList([] { return mrCancel; });
    EXPECT_EQ(ResolveTillNumber(&con), -1);
    // The first question asked is the refresh failure, and it names where it was raised.
    EXPECT_TRUE(prompts.Asked().first().endsWith(S("\r\rRaised In: TfrmDbSelector.DoRefresh")));
}

TEST_P(TillID, AFloatPaidFromATillIsWrittenNegatedAndAFailureReported)
{
    // A fixed clock makes the stored date predictable for ExpectFloatIssue.
    DateTimes::SetClock([] { return DateTimes::EncodeDateTime(2024, 3, 5, 14, 30); });
    {
        // Its own scope, so this script with no questions is checked and gone before the next one
        // is set up.
        TStrictPrompts prompts;
        EXPECT_TRUE(PayFloatFromTill(&con, 12, 31, S("O'Brien"), Currency::FromUnits(250)));
    }
    // The amount is stored negated as -250, and the name, apostrophe included, goes into the
    // description.
    ExpectFloatIssue(con, 12, 31, S("Paid out to O'Brien"), Currency::FromUnits(-250));

    // Dropping CASHUP makes the save fail.
    con.Exec(S("DROP TABLE CASHUP"));
    TStrictPrompts prompts;
    prompts.ExpectMessage(S("Could not save the float details into the till. Reason: "));
    EXPECT_FALSE(PayFloatFromTill(&con, 12, 31, S("7"), Currency::FromUnits(250)));
    EXPECT_TRUE(prompts.Asked().first().endsWith(S("\rRaised in [modTillID] PayFloatFromTill")));
    // Restores the real clock for later tests.
    DateTimes::SetClock({});
}
