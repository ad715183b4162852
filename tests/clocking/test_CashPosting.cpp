/*
 * Tests the cash-posting step on each engine of the suite: it creates one cash-up row per trading
 * day, links each till shift to it and sums each day's totals again. Fixture helpers insert shifts
 * and cash-ups directly and read every day back as one comparable text line that lists its linked
 * shift times. A trigger can make the update of one chosen day fail. A logged progress report
 * keeps what the posting told its window after the window is gone, so tests can check the window
 * opened once, closed before the final message and stepped once per day.
 */
#include "base/ProgressReport.h"
#include "clocking/CashPosting.h"
#include "data/clsGenericDB.h"
#include "support/EngineFixture.h"
#include "support/StrictPrompts.h"

#include <QMap>

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// Fixes the year and month so each case names only the day and time.
TDateTime March(int day, int hour, int minute = 0)
{
    return DateTimes::EncodeDateTime(2024, 3, day, hour, minute);
}

// What the progress window was told, kept after it closed.
struct TProgressLog {
    // Every SetRange call in order; the tests read only the last one.
    QList<QPair<int, int>> ranges;
    int steps = 0;
    int shown = 0;
    // Windows built minus windows destroyed; zero after a run means each window the posting made
    // was closed again.
    int open = 0;
};

// Writes into a log owned by the fixture, so the counts outlive each window that the factory in
// Posting creates.
class TLoggedProgress : public TProgressReport {
public:
    explicit TLoggedProgress(TProgressLog &log) : m_log(log)
    {
        ++m_log.shown;
        ++m_log.open;
    }
    ~TLoggedProgress() override { --m_log.open; }
    void SetRange(int min, int max) override { m_log.ranges.append({min, max}); }
    void ReportProgress(const QString &text, int steps) override
    {
        // Every progress text must be exactly this one; any other text fails the test at the call
        // itself.
        EXPECT_EQ(text, S("Updating CashPosts..."));
        m_log.steps += steps;
    }

private:
    TProgressLog &m_log;
};

}  // namespace

class CashPosting : public TDatabaseTest {
protected:
    // A closed till shift with its cash and sales.
    void AddShift(TDateTime posted, int cash, int sales)
    {
        TAdoCommand cmd(&con);
        cmd.SetCommandText(
            S("INSERT INTO TILLPOST (TILLID, [DATE], TILLISACTIVE, Cash, TotSales, Float) VALUES (1, :Date, 0, :Cash, :Sales, 500)"));
        cmd.ParamByName(S("Date")).SetDateTime(posted);
        cmd.ParamByName(S("Cash")).SetCurrency(Currency::FromUnits(cash));
        // The .35 puts cents into the sums. For example, shifts with sales of 300 and 120 become
        // 300.35 and 120.35, which sum to 420.70; with a float of 500 each, two shifts give
        // 1000.00.
        cmd.ParamByName(S("Sales")).SetCurrency(Currency::FromString(QString::number(sales) + S(".35")));
        cmd.Execute();
    }
    // A daily cash-up with totals of its own.
    qlonglong AddDay(TDateTime noon, int cash)
    {
        TAdoCommand cmd(&con);
        // Cash and TotSales of 999 and a gratuity of 7 make a day that kept its old totals easy to
        // recognise. Float is left unset and reads back as 0.00.
        cmd.SetCommandText(S("INSERT INTO CASHPOST ([DATE], POSTED, Cash, TotSales, Gratuity) VALUES (:Date, 1, :Cash, :Cash, 7)"));
        cmd.ParamByName(S("Date")).SetDateTime(noon);
        cmd.ParamByName(S("Cash")).SetCurrency(Currency::FromUnits(cash));
        cmd.Execute();
        // Takes the largest id as the id of the row just inserted.
        return Scalar(S("SELECT MAX(CASHPOSTID) FROM CASHPOST"));
    }
    // Each day as "date posted cash sales float gratuity: its shifts' times".
    QStringList Days()
    {
        TAdoQuery days(&con);
        // Ordering by date keeps the output stable, so it can be compared with a fixed list.
        days.SetSQL(S("SELECT CASHPOSTID, [DATE], POSTED, Cash, TotSales, Float, Gratuity FROM CASHPOST ORDER BY [DATE]"));
        days.Open();
        QStringList out;
        for (days.First(); !days.Eof(); days.Next()) {
            TAdoQuery shifts(&con);
            shifts.SetSQL(S("SELECT [DATE] FROM TILLPOST WHERE FKCASHPOSTID = :ID ORDER BY [DATE]"));
            shifts.ParamByName(S("ID")).SetInteger(days.FieldByName(S("CASHPOSTID")).AsInteger());
            shifts.Open();
            QStringList times;
            for (shifts.First(); !shifts.Eof(); shifts.Next())
                times.append(DateTimes::ToQDateTime(shifts.FieldByName(S("DATE")).AsDateTime()).toString(S("dd HH:mm")));
            // Builds "date posted cash sales float gratuity: shift times", with amounts rendered
            // to two decimals and the shift times rendered as "dd HH:mm".
            out.append(DateTimes::ToQDateTime(days.FieldByName(S("DATE")).AsDateTime()).toString(S("yyyy-MM-dd HH:mm:ss")) + u' ' +
                       days.FieldByName(S("POSTED")).AsString() + u' ' + days.FieldByName(S("Cash")).AsCurrency().ToString(2) + u' ' +
                       days.FieldByName(S("TotSales")).AsCurrency().ToString(2) + u' ' +
                       days.FieldByName(S("Float")).AsCurrency().ToString(2) + u' ' +
                       days.FieldByName(S("Gratuity")).AsCurrency().ToString(2) + S(": ") + times.join(S(", ")));
        }
        return out;
    }
    TCashPosting Posting()
    {
        // Each time the posting asks for a window, the factory returns a fresh logged report, and
        // all of them write into the fixture's progress log.
        return TCashPosting(con, [this] { return std::make_unique<TLoggedProgress>(progress); });
    }
    // Makes the update of one day fail, as a lock held elsewhere would.
    void LockDay(qlonglong id)
    {
        // PostgreSQL needs a trigger function, so the body is a quoted string with doubled inner
        // quotes. The other engines get a trigger guarded by WHEN that aborts with the same text.
        if (con.Engine() == TEngine::PostgreSQL) {
            con.Exec(S("CREATE FUNCTION locked_day() RETURNS trigger LANGUAGE plpgsql AS "
                       "'BEGIN IF OLD.cashpostid = %1 THEN RAISE EXCEPTION ''the day is locked''; END IF; RETURN NEW; END'")
                         .arg(id));
            con.Exec(S("CREATE TRIGGER locked_day BEFORE UPDATE ON CASHPOST FOR EACH ROW EXECUTE FUNCTION locked_day()"));
        } else {
            con.Exec(S("CREATE TRIGGER locked_day BEFORE UPDATE ON CASHPOST WHEN OLD.CASHPOSTID = %1 "
                       "BEGIN SELECT RAISE(ABORT, 'the day is locked'); END")
                         .arg(id));
        }
    }

    TProgressLog progress;
};
TRELVO_ENGINE_TEST_SUITE(CashPosting);

TEST_P(CashPosting, EachShiftJoinsTheCashupOfItsDayAndEveryDayIsSummedAgain)
{
    AddShift(March(5, 8), 100, 300);
    AddShift(March(5, 23, 30), 50, 120);
    AddShift(March(6, 0), 20, 40);  // midnight: the day it begins
    AddShift(March(6, 9), 10, 10);
    AddDay(March(6, 12), 999);  // kept, and summed again
    AddDay(March(2, 12), 999);  // no shifts: all zero
    // Starts the record of sent statements that SentTexts reads back below.
    CountStatements();
    {
        TStrictPrompts prompts;
        prompts.ExpectExactMessage(mtInformation, S("Cashups have been updated."));
        EXPECT_TRUE(Posting().LinkAllTillsToDailyShopCashups());
    }
    // Day 5 is new and unposted: cash 100+50=150, sales 420.70, float 500+500=1000. Day 6 keeps
    // POSTED=1, but its totals are summed again from its shifts: 20+10=30 and 40.35+10.35=50.70.
    // Its gratuity of 7 becomes 0.00.
    const QStringList expected{
        S("2024-03-02 12:00:00 1 0.00 0.00 0.00 0.00: "),
        S("2024-03-05 12:00:00 0 150.00 420.70 1000.00 0.00: 05 08:00, 05 23:30"),
        S("2024-03-06 12:00:00 1 30.00 50.70 1000.00 0.00: 06 00:00, 06 09:00"),
    };
    EXPECT_EQ(Days(), expected);
    EXPECT_EQ(progress.shown, 1);
    EXPECT_EQ(progress.open, 0) << "the window closes before the message";
    // The last range set is 1 to 4, while three steps are reported in all.
    EXPECT_EQ(progress.ranges.last(), qMakePair(1, 4));
    EXPECT_EQ(progress.steps, 3) << "one step a day";
    // Neither the 999 already stored nor the summed 150 may appear in any sent SQL text.
    for (const QString &sent : SentTexts())
        EXPECT_FALSE(sent.contains(S("999")) || sent.contains(S("150"))) << "amounts are bound: " << sent.toStdString();

    // Again: no second day, the same links and totals.
    TStrictPrompts prompts;
    prompts.ExpectExactMessage(mtInformation, S("Cashups have been updated."));
    // A second run must create no new day row and must reproduce the same links and totals.
    EXPECT_TRUE(Posting().LinkAllTillsToDailyShopCashups());
    EXPECT_EQ(Days(), expected);
    EXPECT_EQ(Scalar(S("SELECT COUNT(*) FROM CASHPOST")), 3);
}

TEST_P(CashPosting, ADayWhoseTotalsFailKeepsThemAndIsNamedWhileTheOthersAreUpdated)
{
    // Three shifts on days 5, 6 and 7; only day 6 has a cash-up row, and that row is then locked.
    AddShift(March(5, 20), 100, 300);
    AddShift(March(6, 20), 10, 10);
    AddShift(March(7, 20), 1, 1);
    const qlonglong sixth = AddDay(March(6, 12), 999);
    LockDay(sixth);
    TStrictPrompts prompts;
    // The message lists each day whose totals failed by its date, followed by the engine's reason.
    // The check below confirms that the trigger's text is in it.
    prompts.ExpectMessage(S("Cashups have been updated.\r\rThese days kept their old totals, which could not be updated:\r2024-03-06: "));
    EXPECT_FALSE(Posting().LinkAllTillsToDailyShopCashups());
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_TRUE(prompts.Asked()[0].contains(S("the day is locked"))) << prompts.Asked()[0].toStdString();
    // Day 6 keeps 999, 999, a float of 0.00 and a gratuity of 7.00, while days 5 and 7 are summed.
    // The run still takes three steps and returns false.
    EXPECT_EQ(Days(), (QStringList{S("2024-03-05 12:00:00 0 100.00 300.35 500.00 0.00: 05 20:00"),
                                   S("2024-03-06 12:00:00 1 999.00 999.00 0.00 7.00: 06 20:00"),
                                   S("2024-03-07 12:00:00 0 1.00 1.35 500.00 0.00: 07 20:00")}));
    EXPECT_EQ(progress.steps, 3);
}

TEST_P(CashPosting, OneDaysTotalsAreReadAndWrittenWithTheDayBound)
{
    AddShift(March(5, 8), 100, 300);
    AddShift(March(5, 23, 30), 50, 120);
    const qlonglong day = AddDay(March(5, 12), 999);
    // Links both shifts to the day by hand, so that only the totals update is being tested.
    con.Exec(S("UPDATE TILLPOST SET FKCASHPOSTID = %1").arg(day));
    CountStatements();
    EXPECT_TRUE(Posting().UpdateCashPostTotals(day));
    const QStringList sent = SentTexts();
    EXPECT_EQ(Days(), QStringList{S("2024-03-05 12:00:00 1 150.00 420.70 1000.00 0.00: 05 08:00, 05 23:30")});
    // One day costs exactly two statements, a SELECT of the sums and then an UPDATE, and neither
    // may contain the day's id or the summed cash.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_TRUE(sent[0].startsWith(S("SELECT sum(Coupons) AS Coupons, sum(Cheques) AS Cheques,")));
    EXPECT_TRUE(sent[1].startsWith(S("UPDATE CashPost SET Coupons = ")));
    for (const QString &text : sent)
        EXPECT_FALSE(text.contains(QString::number(day)) || text.contains(S("150"))) << text.toStdString();

    LockDay(day);
    QString reason;
    // With the day locked, the call returns false and writes the engine's text into the reason it
    // was given.
    EXPECT_FALSE(Posting().UpdateCashPostTotals(day, &reason));
    EXPECT_TRUE(reason.contains(S("the day is locked"))) << reason.toStdString();
}

TEST_P(CashPosting, AnErrorBeforeTheDaysIsReportedAloneWithTheWindowClosed)
{
    AddShift(March(5, 8), 100, 300);
    // Dropping CASHPOST makes the linking fail before any day is processed. Only the one error
    // message appears, it ends by naming the method, and the progress window is already closed.
    con.Exec(S("DROP TABLE CASHPOST"));
    TStrictPrompts prompts;
    prompts.ExpectMessage(S("An error occured while trying assign all tills to daily shop cashups. Reason: "));
    EXPECT_FALSE(Posting().LinkAllTillsToDailyShopCashups());
    EXPECT_TRUE(prompts.Asked()[0].endsWith(S("\rRaised in LinkAllTillsToDailyShopCashups")));
    EXPECT_EQ(progress.open, 0);
}

TEST(CashPostingStatements, TheLinkIsSentToSqlServerAsTheSuiteWritesIt)
{
    const QStringList statements = TCashPosting::LinkStatements();
    const QString drop = S(
        "IF EXISTS(SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME = 'TEMPTILLPOSTDATES') DROP TABLE TEMPTILLPOSTDATES");
    const QStringList suite{
        drop,
        S("SELECT DISTINCT CAST(CONVERT(NVARCHAR, [DATE], 112) + ' 12:00:00' AS DATETIME) AS CASHUPDATE INTO TEMPTILLPOSTDATES FROM TILLPOST"),
        S("INSERT INTO CASHPOST ([DATE], POSTED) (SELECT CASHUPDATE, 0 FROM TEMPTILLPOSTDATES LEFT  JOIN CASHPOST ON CASHPOST.[DATE] = "
          "TEMPTILLPOSTDATES.[CASHUPDATE] WHERE [DATE] IS NULL)"),
        drop,
        S("UPDATE TILLPOST SET FKCASHPOSTID=CASHPOST.CASHPOSTID FROM TILLPOST, CASHPOST WHERE (TILLPOST.[DATE] >= (CASHPOST.[DATE]-0.5)) AND "
          "(TILLPOST.[DATE] <= CASHPOST.[DATE]+0.5)"),
    };
    // Only the first five statements are compared with the fixed SQL Server text. The loop below
    // checks that planning every statement for SQL Server leaves its text unchanged.
    ASSERT_EQ(statements.mid(0, 5), suite);
    const TDialect server(TEngine::SqlServer);
    EXPECT_FALSE(server.SetsColumnLists()) << "SQL Server sums day by day";
    for (const QString &statement : statements)
        EXPECT_EQ(server.Plan(statement).sql, statement);
}
