#include "BenchDatabase.h"
#include "base/ProgressReport.h"
#include "base/modMsgDlgs.h"
#include "clocking/CashPosting.h"
#include "data/AdoObjects.h"
#include "data/DemoShop.h"

#include <benchmark/benchmark.h>
#include <map>
#include <stdexcept>

// The re-link of every till shift to its day's shop cash-up over five years of history
// (`orvik-till history 1825`): with the days already there (totals recomputed), and from
// nothing (every day created and linked). The progress window is a counter; the messages
// are answered at once. PostgreSQL runs when TRELVO_TEST_PG names a server.

namespace {

constexpr int Days = 1825;

// The demo shop with five years of history, made once per engine and run.
QString Shop(TEngine engine)
{
    static std::map<int, QString> made;
    if (auto found = made.find(static_cast<int>(engine)); found != made.end())
        return found->second;
    const QString connectionString = NewShopWithHistory(engine, QStringLiteral("trelvo_bench_relink"), Days, 120);
    return made.emplace(static_cast<int>(engine), connectionString).first->second;
}

// Every message answered with OK; a question is a fault here.
class TQuietPrompts final : public TPrompts {
public:
    int MessageDialog(const QString &text, TMsgDlgType, const TMsgDlgButtons &, int) override
    {
        if (!text.startsWith(QLatin1String("Cashups have been updated.")))
            throw std::runtime_error(text.toStdString());
        return mrOk;
    }
    bool InputText(const QString &, const QString &, QString &) override { throw std::runtime_error("input"); }
    std::optional<QString> EditConnectionString(const QString &) override { return std::nullopt; }
    std::optional<QString> Password(const QString &) override { return std::nullopt; }
    std::optional<QString> NumPadText(const QString &, const QString &, bool) override { return std::nullopt; }
    std::optional<QString> ConfirmNewPassword() override { return std::nullopt; }
    std::optional<TOdometerEntry> OdometerAndFloat(TAdoConnection *, const QString &) override { return std::nullopt; }
    std::optional<QString> PickEmployee(TAdoConnection *) override { return std::nullopt; }
    int SelectTill(TAdoConnection *) override { return mrCancel; }
};

struct TCountedProgress final : TProgressReport {
    explicit TCountedProgress(int &steps) : m_steps(steps) {}
    void SetRange(int, int) override {}
    void ReportProgress(const QString &, int steps) override { m_steps += steps; }
    int &m_steps;
};

void BM_Relink(benchmark::State &state, TEngine engine, bool fromNothing)
{
    if (PostgresMissing(state, engine))
        return;
    TAdoConnection con;
    con.SetConnectionString(Shop(engine));
    con.Open();
    TQuietPrompts quiet;
    SetPrompts(&quiet);
    int steps = 0;
    TCashPosting posting(con, [&steps] { return std::make_unique<TCountedProgress>(steps); });
    for (auto _ : state) {
        if (fromNothing) {
            state.PauseTiming();
            con.Exec(QStringLiteral("DELETE FROM CASHPOST"));
            con.Exec(QStringLiteral("UPDATE TILLPOST SET FKCASHPOSTID = NULL"));
            state.ResumeTiming();
        }
        steps = 0;
        if (!posting.LinkAllTillsToDailyShopCashups())
            state.SkipWithError("a day was not updated");
    }
    SetPrompts(nullptr);
    state.counters["days"] = steps;
}

// The totals alone, the way SQL Server takes them: two statements a day.
void BM_TotalsDayByDay(benchmark::State &state, TEngine engine)
{
    if (PostgresMissing(state, engine))
        return;
    TAdoConnection con;
    con.SetConnectionString(Shop(engine));
    con.Open();
    QList<qlonglong> days;
    TAdoQuery query(&con);
    query.SetSQL(QStringLiteral("SELECT CASHPOSTID FROM CASHPOST"));
    query.Open();
    for (query.First(); !query.Eof(); query.Next())
        days.append(query.FieldByName(QStringLiteral("CASHPOSTID")).AsInteger());
    TCashPosting posting(con);
    for (auto _ : state)
        for (qlonglong day : days)
            if (!posting.UpdateCashPostTotals(day))
                state.SkipWithError("a day was not updated");
    state.counters["days"] = days.size();
}

}  // namespace

BENCHMARK_CAPTURE(BM_Relink, SQLite_days_there, TEngine::SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
BENCHMARK_CAPTURE(BM_Relink, SQLite_from_nothing, TEngine::SQLite, true)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
BENCHMARK_CAPTURE(BM_TotalsDayByDay, SQLite, TEngine::SQLite)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK_CAPTURE(BM_Relink, PostgreSQL_days_there, TEngine::PostgreSQL, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5);
BENCHMARK_CAPTURE(BM_Relink, PostgreSQL_from_nothing, TEngine::PostgreSQL, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5);
BENCHMARK_CAPTURE(BM_TotalsDayByDay, PostgreSQL, TEngine::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
