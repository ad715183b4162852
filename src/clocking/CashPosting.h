#pragma once

#include <QStringList>
#include <functional>
#include <memory>

class TAdoConnection;
class TProgressReport;

// The daily shop cash-ups: every till shift (TILLPOST) linked to the cash-up row of its
// calendar day (CASHPOST, the day at 12:00), and each day's totals recomputed from its
// shifts. A shift posted exactly at midnight belongs to the day that midnight begins.
class TCashPosting {
public:
    // Makes the progress window for one run; without it the run shows none.
    using TProgressWindow = std::function<std::unique_ptr<TProgressReport>()>;

    explicit TCashPosting(TAdoConnection &connection, TProgressWindow progress = {});

    // Creates the missing days, links every shift and recomputes every day, with the progress
    // window counting the days; tells the outcome itself, naming the days whose totals could
    // not be written (they keep their old ones). True when every day was updated.
    bool LinkAllTillsToDailyShopCashups();
    // Recomputes one daily cash-up from its till shifts; false, with the reason, when that
    // fails and the day keeps its old totals.
    bool UpdateCashPostTotals(qlonglong cashPostID, QString *reason = nullptr);

    // The statements that create the days and link the shifts, as SQL Server takes them.
    static QStringList LinkStatements();
    // Days whose totals are recomputed by one statement, where the engine allows it.
    static constexpr int DaysPerStatement = 250;

private:
    struct TDay;
    // The days' totals in one statement; false when it failed and nothing was written.
    bool UpdateDaysTogether(const std::vector<TDay> &days);

    TAdoConnection &m_con;
    TProgressWindow m_progress;
};
