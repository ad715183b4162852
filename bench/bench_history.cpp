#include "BenchDatabase.h"
#include "data/AdoObjects.h"
#include "data/DemoShop.h"

#include <benchmark/benchmark.h>

// The till simulator's history writer (`orvik-till history 1825 --per-day 500`): five years
// of closed deliveries at 500 invoices a day written into a freshly seeded database, one
// transaction a day (on PostgreSQL a COPY a table). PostgreSQL runs when TRELVO_TEST_PG
// names a server.
static void BM_WriteHistory(benchmark::State &state, TEngine engine)
{
    if (PostgresMissing(state, engine))
        return;
    const int days = static_cast<int>(state.range(0)), perDay = static_cast<int>(state.range(1));
    long long rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TAdoConnection con;
        con.SetConnectionString(NewBenchDatabase(engine, QStringLiteral("trelvo_bench_history")));
        con.Open();
        SeedNewShop(con);
        TDemoShop shop(con);
        state.ResumeTiming();
        rows += shop.WriteHistory(days, perDay);
    }
    state.counters["rows"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_WriteHistory, SQLite, TEngine::SQLite)->Args({1825, 500})->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_WriteHistory, PostgreSQL, TEngine::PostgreSQL)
    ->Args({1825, 500})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
