/*
 * Links till shifts (TILLPOST) to daily cash-up rows (CASHPOST) and recomputes each day's money
 * totals from its shifts. LinkAllTillsToDailyShopCashups runs the SQL Server link statements,
 * warns about shifts left without a day, then reads every day sorted by ID. It updates the days in
 * ranges with one statement when the dialect can set column lists; a range that fails is redone
 * one day at a time through UpdateCashPostTotals. The three SQL builders all take their columns
 * from MoneyColumns in one order, so result columns, parameter names and SET targets line up.
 */
#include "CashPosting.h"

#include "base/DateTimes.h"
#include "base/ProgressReport.h"
#include "base/clsEVxException.h"
#include "base/modMsgDlgs.h"
#include "data/clsGenericDB.h"

#include <algorithm>

namespace {

// The money columns of a till shift and of a day, in the order the cash-up keeps them.
const char *const MoneyColumns[] = {
    "Coupons", "Cheques", "Cash",      "CrCards",    "PettyCash",   "GRVs",          "DrvFloat", "FloatIssue",
    "Float",   "Wages",   "AdditBank", "TotSales",   "Discounts",   "OverRings",     "NetSales", "DelivChg",
    "Vat",     "NetoVat", "Debtors",   "Difference", "CashupTotal", "ExcludedSales", "Gratuity",
};

// The table is dropped only when INFORMATION_SCHEMA lists it, so the drop is harmless both before
// the work table exists and after it has gone.
const QString DropWorkTable = QStringLiteral(
    "IF EXISTS(SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME = 'TEMPTILLPOSTDATES') DROP TABLE TEMPTILLPOSTDATES");

const QString Progress = QStringLiteral("Updating CashPosts...");

QString Column(const char *name)
{
    return QString::fromLatin1(name);
}

// One day's sums, as the suite reads them; the day is bound.
QString DaySumsStatement()
{
    QStringList sums;
    for (const char *column : MoneyColumns)
        sums.append(QStringLiteral("sum(%1) AS %1").arg(Column(column)));
    // Index 17 is the NetoVat entry of MoneyColumns, written here with a different letter case;
    // inserting a column before it in the array moves which sum this line replaces.
    sums[17] = QStringLiteral("sum(NetOVat) AS NetovAT");
    // The day is bound as :CashPostID.
    return QStringLiteral("SELECT ") + sums.join(QStringLiteral(", ")) + QStringLiteral(" FROM TillPost WHERE fkCashPostID = :CashPostID;");
}

// One day's totals written, every amount bound.
QString DayUpdateStatement()
{
    QStringList pairs;
    for (const char *column : MoneyColumns)
        pairs.append(QStringLiteral("%1 = :%1").arg(Column(column)));
    // Each column is bound to a parameter of the same name, so UpdateCashPostTotals can set them
    // in one loop over MoneyColumns.
    return QStringLiteral("UPDATE CashPost SET ") + pairs.join(QStringLiteral(", ")) + QStringLiteral(" WHERE CashPostID = :CashPostID;");
}

// The totals of a range of days from their shifts, a day without shifts at zero.
QString DaysTogetherStatement()
{
    QStringList columns, sums;
    for (const char *column : MoneyColumns) {
        columns.append(Column(column));
        // COALESCE turns a day without shifts into zeros instead of NULLs; ROUND keeps four
        // decimals.
        sums.append(QStringLiteral("ROUND(COALESCE(SUM(TILLPOST.%1), 0), 4)").arg(Column(column)));
    }
    // A correlated subquery per CASHPOST row, limited to IDs from :First to :Last inclusive; this
    // row-value SET form is used only where the dialect reports SetsColumnLists.
    return QStringLiteral("UPDATE CASHPOST SET (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") = (SELECT ") +
           sums.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM TILLPOST WHERE TILLPOST.FKCASHPOSTID = CASHPOST.CASHPOSTID) "
                          "WHERE CASHPOST.CASHPOSTID >= :First AND CASHPOST.CASHPOSTID <= :Last");
}

QString FailedDays(const QStringList &failures)
{
    // At most 10 days are named: with 13 failures, the first 10 are listed and then "and 3 more
    // days".
    constexpr int Listed = 10;
    // "\r" breaks lines, as the other messages do.
    QString text = QStringLiteral("\r\rThese days kept their old totals, which could not be updated:");
    for (int i = 0; i < std::min<int>(Listed, failures.size()); ++i)
        text += u'\r' + failures[i];
    if (failures.size() > Listed)
        text += QStringLiteral("\rand %1 more days").arg(failures.size() - Listed);
    return text;
}

}  // namespace

struct TCashPosting::TDay {
    qlonglong ID;
    TDateTime Date;
};

TCashPosting::TCashPosting(TAdoConnection &connection, TProgressWindow progress) : m_con(connection), m_progress(std::move(progress)) {}

QStringList TCashPosting::LinkStatements()
{
    // Work table of distinct shift dates set to 12:00 (CONVERT style 112 gives yyyymmdd); days not
    // yet in CASHPOST are inserted unposted; each shift is then linked to the day whose noon lies
    // within half a day of it, and the last statement settles midnight shifts.
    return {
        DropWorkTable,
        QStringLiteral(
            "SELECT DISTINCT CAST(CONVERT(NVARCHAR, [DATE], 112) + ' 12:00:00' AS DATETIME) AS CASHUPDATE INTO TEMPTILLPOSTDATES "
            "FROM TILLPOST"),
        QStringLiteral("INSERT INTO CASHPOST ([DATE], POSTED) (SELECT CASHUPDATE, 0 FROM TEMPTILLPOSTDATES LEFT  JOIN CASHPOST ON "
                       "CASHPOST.[DATE] = TEMPTILLPOSTDATES.[CASHUPDATE] WHERE [DATE] IS NULL)"),
        DropWorkTable,
        QStringLiteral("UPDATE TILLPOST SET FKCASHPOSTID=CASHPOST.CASHPOSTID FROM TILLPOST, CASHPOST WHERE (TILLPOST.[DATE] >= "
                       "(CASHPOST.[DATE]-0.5)) AND (TILLPOST.[DATE] <= CASHPOST.[DATE]+0.5)"),
        // A shift at midnight lies on the edge of two days and matched either: it goes to the
        // day that midnight begins, as the days themselves were made.
        QStringLiteral("UPDATE TILLPOST SET FKCASHPOSTID=CASHPOST.CASHPOSTID FROM TILLPOST, CASHPOST WHERE TILLPOST.[DATE] = "
                       "CASHPOST.[DATE]-0.5"),
    };
}

bool TCashPosting::LinkAllTillsToDailyShopCashups()
{
    // A fresh progress window for each run; none when no factory was given.
    std::unique_ptr<TProgressReport> progress = m_progress ? m_progress() : nullptr;
    QStringList failures;
    try {
        // A one-step range while the link statements run, before the number of days is known.
        if (progress)
            progress->SetRange(1, 1);
        TGenericDB db(&m_con);
        for (const QString &statement : LinkStatements())
            db.ExecSQL(statement);

        db.OpenSQL(QStringLiteral("SELECT * FROM TILLPOST\nLEFT JOIN CASHPOST ON CASHPOST.CASHPOSTID=TILLPOST.FKCASHPOSTID\n"
                                  "WHERE CASHPOST.[DATE] IS NULL"));
        // Any shift whose link does not reach an existing day; this only warns, and the run goes
        // on.
        const bool unassigned = !db.Query.IsEmpty();
        db.Query.Close();
        if (unassigned)
            ShowInformation(QStringLiteral("Not all till posts could be assigned to daily shop cashups.\r"
                                           "Please contact the Tessaron support team."));

        std::vector<TDay> days;
        {
            // The query is scoped so its rows are released before the updates start.
            TAdoQuery query(&m_con);
            query.SetSQL(QStringLiteral("SELECT CASHPOSTID, [DATE] FROM CASHPOST"));
            query.Open();
            for (query.First(); !query.Eof(); query.Next())
                days.push_back(
                    {query.FieldByName(QStringLiteral("CASHPOSTID")).AsInteger(), query.FieldByName(QStringLiteral("DATE")).AsDateTime()});
        }
        // Sorted by ID so that each range below is a run of consecutive IDs, which
        // UpdateDaysTogether passes as its first and last bounds.
        std::sort(days.begin(), days.end(), [](const TDay &a, const TDay &b) { return a.ID < b.ID; });
        if (progress) {
            progress->SetRange(1, static_cast<int>(days.size()) + 1);
            progress->ReportProgress(Progress, 0);
        }

        // Example: 600 days with 250 per statement gives ranges of 250, 250 and 100; without
        // column-list support, each day is its own range.
        const size_t together = m_con.Dialect().SetsColumnLists() ? DaysPerStatement : 1;
        for (size_t first = 0; first < days.size(); first += together) {
            const std::vector<TDay> range(days.begin() + static_cast<std::ptrdiff_t>(first),
                                          days.begin() + static_cast<std::ptrdiff_t>(std::min(first + together, days.size())));
            // A range that fails is taken day by day, so that only the days that fail keep
            // their old totals, and are named.
            if (together == 1 || !UpdateDaysTogether(range))
                for (const TDay &day : range) {
                    QString reason;
                    // Each failure is recorded as "yyyy-MM-dd: reason" for the closing message.
                    if (!UpdateCashPostTotals(day.ID, &reason))
                        failures.append(DateTimes::DateOf(day.Date).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(": ") + reason);
                }
            if (progress)
                progress->ReportProgress(Progress, static_cast<int>(range.size()));
        }
    } catch (const std::exception &e) {
        // The progress window closes before the message box opens.
        progress.reset();
        ShowInformation(QStringLiteral("An error occured while trying assign all tills to daily shop cashups. Reason: ") +
                        ExceptionMessage(e) + QStringLiteral("\rRaised in LinkAllTillsToDailyShopCashups"));
        return false;
    }
    progress.reset();
    ShowInformation(QStringLiteral("Cashups have been updated.") + (failures.isEmpty() ? QString() : FailedDays(failures)));
    // False when any day failed; the exception path above also returns false, after its own
    // message.
    return failures.isEmpty();
}

bool TCashPosting::UpdateDaysTogether(const std::vector<TDay> &days)
{
    try {
        TAdoCommand command(&m_con);
        command.SetCommandText(DaysTogetherStatement());
        // front() and back() are the lowest and highest IDs only because the caller sorted days.
        command.ParamByName(QStringLiteral("First")).SetInteger(days.front().ID);
        command.ParamByName(QStringLiteral("Last")).SetInteger(days.back().ID);
        command.Execute();
        return true;
    } catch (const std::exception &) {
        // The exception is swallowed: the caller then retries each day on its own and names those
        // that still fail.
        return false;
    }
}

bool TCashPosting::UpdateCashPostTotals(qlonglong cashPostID, QString *reason)
{
    try {
        TAdoQuery sums(&m_con);
        // First the sums for the day, then an update binding each sum as currency to the column of
        // the same name.
        sums.SetSQL(DaySumsStatement());
        sums.ParamByName(QStringLiteral("CashPostID")).SetInteger(cashPostID);
        sums.Open();
        TAdoCommand update(&m_con);
        update.SetCommandText(DayUpdateStatement());
        for (const char *column : MoneyColumns)
            update.ParamByName(Column(column)).SetCurrency(sums.FieldByName(Column(column)).AsCurrency());
        update.ParamByName(QStringLiteral("CashPostID")).SetInteger(cashPostID);
        update.Execute();
        return true;
    } catch (const std::exception &e) {
        // The reason is optional; a null pointer only drops the text.
        if (reason)
            *reason = ExceptionMessage(e);
        return false;
    }
}
