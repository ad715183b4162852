#include "BenchDatabase.h"
#include "base/modMsgDlgs.h"
#include "board/FMain.h"
#include "data/AdoObjects.h"
#include "data/DemoShop.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <functional>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

// The dispatch board as the program runs it: the real main window (grid, colour proxy,
// current row and column widths attached; offscreen, maximised), refreshed through its own
// timer handler, beside the engine's own time for the same statement through its C client,
// side by side in one run, on five years of history at 500 invoices a day with 200, 1,000
// and 2,000 open orders. Then the time from a till's commit to the order in the grid, and
// ten tagged orders handed to a driver. PostgreSQL runs when TRELVO_TEST_PG names a server.
//
// The five-year databases are kept (a file in the temporary folder, a database on the
// server) and used again by the next run; TRELVO_BENCH_FRESH=1 makes them anew.

namespace {

constexpr int HistoryDays = 1825, InvoicesPerDay = 500;
constexpr TDateTime Minute = 1.0 / 1440.0;
const QString Marker = QStringLiteral("%1 days at %2").arg(HistoryDays).arg(InvoicesPerDay);

qlonglong Scalar(TAdoConnection &con, const QString &sql)
{
    TParameters none;
    TResultSet rs;
    con.Run(sql, none, &rs);
    return rs.rows.empty() ? 0 : rs.rows.front().value(0).toLongLong();
}

// The connection string of the kept database when it is complete, or empty.
QString KeptShop(TEngine engine, const QString &name)
{
    if (qEnvironmentVariableIntValue("TRELVO_BENCH_FRESH") == 1)
        return {};
    QString connectionString;
    if (engine == TEngine::SQLite) {
        connectionString = QStringLiteral("Provider=SQLite;Data Source=") + QDir::tempPath() + QStringLiteral("/trelvo-bench/") + name +
                           QStringLiteral(".db;");
        if (!QFileInfo::exists(TConnectionString::Parse(connectionString).DataSource()))
            return {};
    } else {
        TConnectionString cs = TConnectionString::Parse(PostgresServer());
        cs.SetValue(QStringLiteral("Initial Catalog"), name);
        connectionString = cs.ToString();
    }
    try {
        TAdoConnection con;
        con.SetConnectionString(connectionString);
        con.Open();
        TAdoQuery q(&con);
        q.SetSQL(QStringLiteral("SELECT Value FROM SysData WHERE Class = 'BENCH' AND Item = 'HISTORY'"));
        q.Open();
        return !q.IsEmpty() && q.FieldByName(QStringLiteral("Value")).AsString() == Marker ? connectionString : QString();
    } catch (const std::exception &) {
        return {};
    }
}

// The demo shop with five years of history, made once and kept.
QString Shop(TEngine engine)
{
    static std::map<int, QString> made;
    if (auto found = made.find(static_cast<int>(engine)); found != made.end())
        return found->second;
    const QString name = QStringLiteral("trelvo_bench_board");
    QString connectionString = KeptShop(engine, name);
    if (connectionString.isEmpty()) {
        connectionString = NewShopWithHistory(engine, name, HistoryDays, InvoicesPerDay);
        TAdoConnection con;
        con.SetConnectionString(connectionString);
        con.Open();
        TAdoCommand mark(&con);
        mark.SetCommandText(QStringLiteral("INSERT INTO SysData (Class, Item, Value) VALUES ('BENCH', 'HISTORY', :V)"));
        mark.ParamByName(QStringLiteral("V")).SetString(Marker);
        mark.Execute();
    }
    return made.emplace(static_cast<int>(engine), connectionString).first->second;
}

// Exactly that many orders waiting for a driver: new ones due over the next hour, or the
// newest closed.
void SetOpenOrders(TAdoConnection &con, int count)
{
    const QString open = QStringLiteral("FROM Invoices WHERE (TimeToDrvr IS NULL OR TimeToDrvr <= ") + con.Dialect().ZeroDateLiteral() +
                         QStringLiteral(") AND Status = 0 AND TransType = 3");
    const qlonglong now = Scalar(con, QStringLiteral("SELECT COUNT(*) ") + open);
    TDemoShop shop(con);
    for (qlonglong i = now; i < count; ++i)
        shop.WriteOrder(DateTimes::Now() + (10 + static_cast<double>(i % 50)) * Minute);
    if (now > count) {
        TAdoQuery keys(&con);
        keys.SetSQL(QStringLiteral("SELECT InvoiceNum ") + open + QStringLiteral(" ORDER BY InvoiceNum"));
        keys.Open();
        SeekRow(keys, count);
        TAdoCommand close(&con);
        close.SetCommandText(QStringLiteral("UPDATE Invoices SET Status = 1 WHERE InvoiceNum >= :First AND Status = 0 AND TransType = 3"));
        close.ParamByName(QStringLiteral("First")).SetInteger(keys.FieldByName(QStringLiteral("InvoiceNum")).AsInteger());
        close.Execute();
    }
}

// The statement run by the engine's own client, every row and column read.
class TEngineRunner {
public:
    virtual ~TEngineRunner() = default;
    virtual int Run() = 0;  // rows
};

class TSqliteRunner final : public TEngineRunner {
public:
    TSqliteRunner(const QString &file, const QString &sql)
    {
        if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("sqlite3_open_v2");
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &m_stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    ~TSqliteRunner() override
    {
        sqlite3_finalize(m_stmt);
        sqlite3_close(m_db);
    }
    int Run() override
    {
        int rows = 0;
        const int columns = sqlite3_column_count(m_stmt);
        while (sqlite3_step(m_stmt) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(sqlite3_column_type(m_stmt, c) == SQLITE_TEXT
                                             ? static_cast<const void *>(sqlite3_column_text(m_stmt, c))
                                             : static_cast<const void *>(nullptr));
            ++rows;
        }
        sqlite3_reset(m_stmt);
        return rows;
    }

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
};

class TPostgresRunner final : public TEngineRunner {
public:
    TPostgresRunner(const TConnectionString &cs, const QString &sql)
    {
        const QByteArray info = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 password=%5")
                                    .arg(cs.Host())
                                    .arg(cs.Port())
                                    .arg(cs.Catalog(), cs.User(), cs.Password())
                                    .toUtf8();
        m_conn = PQconnectdb(info.constData());
        if (PQstatus(m_conn) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(m_conn));
        PGresult *prepared = PQprepare(m_conn, "board", sql.toUtf8().constData(), 0, nullptr);
        const bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
        PQclear(prepared);
        if (!ok)
            throw std::runtime_error(PQerrorMessage(m_conn));
    }
    ~TPostgresRunner() override { PQfinish(m_conn); }
    int Run() override
    {
        PGresult *result = PQexecPrepared(m_conn, "board", 0, nullptr, nullptr, nullptr, 0);
        const int rows = PQntuples(result), columns = PQnfields(result);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(PQgetvalue(result, r, c));
        PQclear(result);
        return rows;
    }

private:
    PGconn *m_conn = nullptr;
};

std::unique_ptr<TEngineRunner> EngineRunner(TAdoConnection &con)
{
    const QString sql = con.Dialect().Render(TBoardQueries::NotAssignedSql(con.Dialect(), 0));
    const TConnectionString cs = TConnectionString::Parse(con.ConnectionString());
    if (con.Engine() == TEngine::SQLite)
        return std::make_unique<TSqliteRunner>(cs.DataSource(), sql);
    return std::make_unique<TPostgresRunner>(cs, sql);
}

// The program's main window on the shop, maximised on the offscreen screen and shown, so
// the first load has happened.
struct TProgram {
    explicit TProgram(TEngine engine)
    {
        con.SetConnectionString(Shop(engine));
        con.Open();
        window = std::make_unique<TfrmMain>(con, TBoardSettings{}, TGridLayoutStore(layout.path(), layout.path()));
        window->showMaximized();
        QApplication::processEvents();
    }
    TDispatchBoard &Board() { return window->Board(); }

    TAdoConnection con;
    QTemporaryDir layout;
    std::unique_ptr<TfrmMain> window;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Ms(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The refresh timer's handler with the window attached, against the engine's client for the
// same statement: rounds that alternate the two, so a busy machine slows both alike; the
// medians of the rounds are compared. Painting the grid afterwards (what the event loop does
// next) is timed apart, as it does not grow with the orders.
void BM_BoardRefresh(benchmark::State &state, TEngine engine)
{
    if (PostgresMissing(state, engine))
        return;
    const int orders = static_cast<int>(state.range(0));
    TProgram program(engine);
    SetOpenOrders(program.con, orders);
    TDispatchBoard &board = program.Board();
    board.timerRefreshDataTimer();
    QApplication::processEvents();
    const std::unique_ptr<TEngineRunner> runner = EngineRunner(program.con);

    constexpr int Rounds = 15;
    const int runs = std::max(3, 4000 / orders);
    std::vector<double> engineMs, refreshMs, paintMs;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        engineMs.clear();
        refreshMs.clear();
        paintMs.clear();
        for (int round = 0; round < Rounds; ++round) {
            auto start = Clock::now();
            for (int i = 0; i < runs; ++i)
                runner->Run();
            engineMs.push_back(Ms(Clock::now() - start) / runs);
            Clock::duration refresh{}, paint{};
            for (int i = 0; i < runs; ++i) {
                start = Clock::now();
                board.timerRefreshDataTimer();
                const auto refreshed = Clock::now();
                QApplication::processEvents();
                refresh += refreshed - start;
                paint += Clock::now() - refreshed;
            }
            refreshMs.push_back(Ms(refresh) / runs);
            paintMs.push_back(Ms(paint) / runs);
        }
    }
    const double engineMedian = Median(engineMs), refreshMedian = Median(refreshMs);
    state.counters["rows"] = static_cast<double>(board.Model().rowCount());
    state.counters["engine_ms"] = engineMedian;
    state.counters["refresh_ms"] = refreshMedian;
    state.counters["ratio"] = refreshMedian / engineMedian;
    state.counters["paint_ms"] = Median(paintMs);
    if (board.Model().rowCount() != orders)
        state.SkipWithError("the board does not show the open orders");
}

// Runs the event loop until done() holds, or for at most timeoutMs; false on timeout.
bool RunUntil(const std::function<bool()> &done, int timeoutMs)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start(1);
    if (!done())
        loop.exec();
    return done();
}

// A till's order from its commit to the grid painted with it, the program's timers running
// as at start-up: SQLite's data version looked at each second, PostgreSQL's notice. The
// orders come at random moments of the watcher's second; the median of 20 is reported.
void BM_TillToScreen(benchmark::State &state, TEngine engine)
{
    if (PostgresMissing(state, engine))
        return;
    TProgram program(engine);
    SetOpenOrders(program.con, 200);
    TDispatchBoard &board = program.Board();
    board.StartRefreshing();
    TAdoConnection till;
    till.SetConnectionString(program.con.ConnectionString());
    till.Open();
    TDemoShop shop(till);
    std::vector<double> latencies;
    for (auto _ : state) {
        latencies.clear();
        for (int order = 0; order < 20; ++order) {
            RunUntil([] { return false; }, QRandomGenerator::global()->bounded(1000));
            const int invoiceNum = shop.WriteOrder(DateTimes::Now() + 20 * Minute);
            QElapsedTimer sinceCommit;
            sinceCommit.start();
            if (!RunUntil([&] { return board.Model().RowOf(invoiceNum) != nullptr; }, 15'000)) {
                state.SkipWithError("an order did not reach the board");
                return;
            }
            QApplication::processEvents();  // the grid painted with it
            latencies.push_back(sinceCommit.nsecsElapsed() / 1e6);
        }
    }
    state.counters["median_ms"] = Median(latencies);
    state.counters["min_ms"] = *std::min_element(latencies.begin(), latencies.end());
    state.counters["max_ms"] = *std::max_element(latencies.begin(), latencies.end());
    board.timerRefreshData.stop();
    board.timerWatchChanges.stop();
}

// A driver who types his password at once; any other question is a fault here.
class TDriverAtTheCounter final : public TPrompts {
public:
    int MessageDialog(const QString &text, TMsgDlgType, const TMsgDlgButtons &, int) override
    {
        throw std::runtime_error(text.toStdString());
    }
    bool InputText(const QString &, const QString &, QString &) override { throw std::runtime_error("input"); }
    std::optional<QString> EditConnectionString(const QString &) override { return std::nullopt; }
    std::optional<QString> Password(const QString &) override { return TDemoShop::DriverPassword(0); }
    std::optional<QString> NumPadText(const QString &, const QString &, bool) override { return std::nullopt; }
    std::optional<QString> ConfirmNewPassword() override { return std::nullopt; }
    std::optional<TOdometerEntry> OdometerAndFloat(TAdoConnection *, const QString &) override { return std::nullopt; }
    std::optional<QString> PickEmployee(TAdoConnection *) override { return std::nullopt; }
    int SelectTill(TAdoConnection *) override { return mrCancel; }
};

// From the driver's password to the board shown again: ten tagged orders identified,
// assigned one by one, and the Not Assigned view re-read, in the window.
void BM_AssignTenOrders(benchmark::State &state, TEngine engine)
{
    if (PostgresMissing(state, engine))
        return;
    TProgram program(engine);
    SetOpenOrders(program.con, 200);
    TDriverAtTheCounter driver;
    SetPrompts(&driver);
    TDispatchBoard &board = program.Board();
    TAdoCommand undo(&program.con);
    undo.SetCommandText(QStringLiteral("UPDATE Invoices SET TimeToDrvr = NULL, DriverLink = 0, Driver = NULL WHERE InvoiceNum = :N"));
    for (auto _ : state) {
        state.PauseTiming();
        QList<qlonglong> tagged;
        for (int row = 0; row < 10; ++row) {
            board.Model().SetCurrentRow(row);
            board.MarkRecord();
            tagged.append(board.Model().Current()->InvoiceNum);
        }
        state.ResumeTiming();
        board.AssignOrReassign();
        QApplication::processEvents();
        state.PauseTiming();
        for (qlonglong invoiceNum : tagged) {
            undo.ParamByName(QStringLiteral("N")).SetInteger(invoiceNum);
            undo.Execute();
        }
        board.RefreshBoard();
        state.ResumeTiming();
    }
    SetPrompts(nullptr);
}

}  // namespace

// Each size on both engines before the next size, so the table reads side by side.
static const bool refreshes = [] {
    for (int orders : {200, 1000, 2000})
        for (const auto &[name, engine] : {std::pair{"SQLite", TEngine::SQLite}, std::pair{"PostgreSQL", TEngine::PostgreSQL}})
            benchmark::RegisterBenchmark((std::string("BM_BoardRefresh/") + name).c_str(), BM_BoardRefresh, engine)
                ->Arg(orders)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
    return true;
}();

BENCHMARK_CAPTURE(BM_TillToScreen, SQLite, TEngine::SQLite)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_TillToScreen, PostgreSQL, TEngine::PostgreSQL)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_CAPTURE(BM_AssignTenOrders, SQLite, TEngine::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AssignTenOrders, PostgreSQL, TEngine::PostgreSQL)->Unit(benchmark::kMillisecond);
