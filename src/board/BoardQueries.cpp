/*
 * Reads the dispatch board's rows from the invoice table joined with staff, customer, street and
 * grid tables: orders not yet given to a driver, and orders given within a day range. Three slots
 * each hold one statement. Run picks a path by engine: a statement prepared straight on SQLite's
 * or PostgreSQL's client handle under Qt's driver when built for it and the handle is there,
 * otherwise a QSqlQuery prepared once and re-executed. Every path turns rows into TBoardRow
 * through ReadRow and adds their count to m_rowsRead. ConnectionClosing drops every prepared
 * statement, so each is prepared again on the next connection.
 */
#include "BoardQueries.h"

#include "base/clsEVxException.h"
#include "data/AdoObjects.h"
#include "data/SqlText.h"

#include <QAtomicInt>
#include <QSqlDriver>
#include <QSqlError>
#include <memory>

#ifdef TRELVO_NATIVE_SQLITE
#include <sqlite3.h>
#endif
#ifdef TRELVO_HAVE_LIBPQ
#include "data/PgClient.h"
#endif

namespace {

// Slot of the Already Assigned statement; slots 0 and 1 hold Not Assigned by due time and by map
// reference.
constexpr int AssignedSlot = 2;

QString SelectAndJoins()
{
    // The column order is the contract for ReadRow's positions, e.g. column 13 is TimeToDrvr as
    // Assigned and column 19 is DriverLink. Attend and Employee are joined twice, once through
    // DriverLink for the driver's names and once through CashierLink for the cashier's. The
    // trailing space lets a WHERE clause be appended directly.
    return QStringLiteral("SELECT OrderNum, Invoices.TimeDue, Invoices.Date, NotifyName, "
                          "DvrEmployee.FirstName as DFirst, DvrEmployee.LastName as DLast, Employee.Firstname, Employee.Lastname, "
                          "Customer.Flat, Customer.Address2, StreetNo, StreetNames.Street, GridRef.GridRef, "
                          "Invoices.TimeToDrvr as Assigned, Invoices.TimeStampDriver as Departed, Invoices.telephone, "
                          "Invoices.InvoiceNum, Invoices.TransType, Invoices.TimeStampCooked, Invoices.DriverLink "
                          "FROM Invoices "
                          "LEFT OUTER JOIN attend AS DvrAttend ON Invoices.DriverLink = DvrAttend.InvoiceLink "
                          "LEFT OUTER JOIN Employee as DvrEmployee ON DvrAttend.EmpNum = DvrEmployee.EmpNum "
                          "LEFT OUTER JOIN attend ON Invoices.CashierLink = Attend.InvoiceLink "
                          "LEFT OUTER JOIN Employee ON Attend.EmpNum = Employee.EmpNum "
                          "LEFT OUTER JOIN customer ON Invoices.CustLink = Customer.InvLink "
                          "LEFT OUTER JOIN Street ON Customer.StreetLink = Street.ID "
                          "LEFT OUTER JOIN StreetNames ON Street.StreetRef=StreetNames.ID "
                          "LEFT OUTER JOIN GridRef ON Street.GridRefLink = GridRef.ID ");
}

// One row of the statement as the board keeps it, from a reader of its columns by position:
// Integer, Time (a day count; NULL reads as 0) and Text (without the suite's one-NUL "empty"
// marker, as the grid shows it).
template <typename Reader>
TBoardRow ReadRow(const Reader &q)
{
    // Each index must match its column in SelectAndJoins; a column added there needs a read here
    // at the same position.
    TBoardRow r;
    r.OrderNum = q.Integer(0);
    r.TimeDue = q.Time(1);
    r.Date = q.Time(2);
    r.NotifyName = q.Text(3);
    r.DFirst = q.Text(4);
    r.DLast = q.Text(5);
    r.Firstname = q.Text(6);
    r.Lastname = q.Text(7);
    r.Flat = q.Text(8);
    r.Address2 = q.Text(9);
    r.StreetNo = q.Text(10);
    r.Street = q.Text(11);
    r.GridRef = q.Text(12);
    r.Assigned = q.Time(13);
    r.Departed = q.Time(14);
    r.telephone = q.Text(15);
    r.InvoiceNum = q.Integer(16);
    // TransType and DriverLink are narrowed from the reader's 64-bit integer to int.
    r.TransType = static_cast<int>(q.Integer(17));
    r.TimeStampCooked = q.Time(18);
    r.DriverLink = static_cast<int>(q.Integer(19));
    return r;
}

// The current row of a query through Qt's driver.
class TQtReader {
public:
    // Holds references only, so the query and dialect must outlive the reader; Fetch keeps it on
    // the stack around its row loop.
    TQtReader(const QSqlQuery &query, const TDialect &dialect) : m_query(query), m_dialect(dialect) {}
    qlonglong Integer(int column) const { return m_query.value(column).toLongLong(); }
    TDateTime Time(int column) const { return m_dialect.ReadDateTime(m_query.value(column)); }
    QString Text(int column) const
    {
        QString text = m_dialect.ReadString(m_query.value(column));
        // A value equal to the one-NUL marker becomes an empty string, so the grid shows a blank
        // cell.
        if (text == NulString())
            text.clear();
        return text;
    }

private:
    const QSqlQuery &m_query;
    const TDialect &m_dialect;
};

}  // namespace

#ifdef TRELVO_NATIVE_SQLITE
namespace {

// The engine's handle under Qt's SQLite driver, or nullptr.
sqlite3 *SqliteHandle(const QSqlDatabase &db)
{
    // Qt's driver hands out its native handle in a QVariant; the type-name check makes sure the
    // cast below reads a sqlite3 pointer and not another driver's handle.
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// A statement kept prepared between refreshes, reset after each so it holds no read lock.
// Its rows are read without a QVariant for every value, which more than halves a refresh.
class TSqliteStatement {
public:
    TSqliteStatement(sqlite3 *db, const QString &sql) : m_db(db)
    {
        const QByteArray text = sql.toUtf8();
        // A failed prepare throws the engine's message as EDatabaseError.
        if (sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &m_stmt, nullptr) != SQLITE_OK)
            Fail();
    }
    ~TSqliteStatement() { sqlite3_finalize(m_stmt); }
    TSqliteStatement(const TSqliteStatement &) = delete;
    TSqliteStatement &operator=(const TSqliteStatement &) = delete;

    std::vector<TBoardRow> Rows(const std::vector<TDateTime> &params)
    {
        // TReset resets the statement on every exit, including a throw from a bind or a step, so
        // the next call starts from the first row and no read lock is held between refreshes.
        struct TReset {
            sqlite3_stmt *stmt;
            ~TReset() { sqlite3_reset(stmt); }
        } reset{m_stmt};
        for (size_t i = 0; i < params.size(); ++i)
            if (sqlite3_bind_double(m_stmt, static_cast<int>(i + 1), params[i]) != SQLITE_OK)
                Fail();
        std::vector<TBoardRow> rows;
        for (;;) {
            const int rc = sqlite3_step(m_stmt);
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW)
                Fail();
            // ReadRow reads this object's column accessors against the row just stepped to.
            rows.push_back(ReadRow(*this));
        }
        return rows;
    }

    qlonglong Integer(int column) const { return sqlite3_column_int64(m_stmt, column); }
    TDateTime Time(int column) const { return sqlite3_column_double(m_stmt, column); }
    QString Text(int column) const
    {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        if (!text)
            return {};
        const int bytes = sqlite3_column_bytes(m_stmt, column);
        // A single zero byte is the suite's empty marker: with bytes 1 and text[0] 0 the result is
        // an empty QString.
        return bytes == 1 && text[0] == 0 ? QString() : QString::fromUtf8(text, bytes);
    }

private:
    [[noreturn]] void Fail() { throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(m_db))); }

    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

}  // namespace
#endif

#ifdef TRELVO_HAVE_LIBPQ
namespace {

// A statement prepared on the session under Qt's PostgreSQL driver and re-executed on each
// refresh. All rows come in one result, each value as the text the server wrote, so a
// date-time becomes a day count without Qt's QDateTime in local time.
class TPgStatement {
public:
    // The name comes from a process-wide counter, giving trelvo_board_0, trelvo_board_1 and so on,
    // so statements on one session never share a name.
    TPgStatement(TAdoConnection &con, PGconn *pg, const QString &sql, int params)
        : m_con(con), m_pg(pg), m_name("trelvo_board_" + QByteArray::number(NextNumber()))
    {
        PGresult *prepared = PQprepare(m_pg, m_name.constData(), sql.toUtf8().constData(), params, nullptr);
        PgClient::Check(m_con, prepared, PGRES_COMMAND_OK);
        PQclear(prepared);
    }

    std::vector<TBoardRow> Rows(const std::vector<TDateTime> &params)
    {
        // The client takes one command at a time; Qt's driver leaves none behind, but a
        // result still pending would make this one fail.
        while (PGresult *left = PQgetResult(m_pg))
            PQclear(left);
        std::vector<QByteArray> texts;
        std::vector<const char *> values;
        for (TDateTime param : params)
            texts.push_back(DateTimes::ToIsoText(param).toLatin1());
        for (const QByteArray &text : texts)
            values.push_back(text.constData());
        // Null lengths and formats send every parameter as text, and the final 0 asks for text
        // results.
        PGresult *result = PQexecPrepared(m_pg, m_name.constData(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0);
        PgClient::Check(m_con, result, PGRES_TUPLES_OK);
        const struct TClear {
            PGresult *result;
            ~TClear() { PQclear(result); }
        } clear{result};
        std::vector<TBoardRow> rows;
        const int count = PQntuples(result);
        rows.reserve(static_cast<size_t>(count));
        for (int row = 0; row < count; ++row)
            rows.push_back(ReadRow(TRow{result, row}));
        return rows;
    }

private:
    struct TRow {
        const PGresult *result;
        int row;
        qlonglong Integer(int column) const
        {
            // NULL reads as 0; otherwise the server's decimal text is parsed in base 10.
            return PQgetisnull(result, row, column) ? 0 : std::strtoll(PQgetvalue(result, row, column), nullptr, 10);
        }
        TDateTime Time(int column) const
        {
            // A NULL value keeps DateTimes::Zero.
            TDateTime value = DateTimes::Zero;
            if (!PQgetisnull(result, row, column))
                DateTimes::FromIsoText(PQgetvalue(result, row, column), PQgetlength(result, row, column), value);
            return value;
        }
        QString Text(int column) const
        {
            if (PQgetisnull(result, row, column))
                return {};
            return QString::fromUtf8(PQgetvalue(result, row, column), PQgetlength(result, row, column));
        }
    };

    static int NextNumber()
    {
        static QAtomicInt counter;
        // Relaxed ordering is enough: only the uniqueness of each number is needed.
        return counter.fetchAndAddRelaxed(1);
    }

    TAdoConnection &m_con;
    PGconn *m_pg;
    QByteArray m_name;
};

}  // namespace
#endif

// The statements on the engine handle they were prepared on.
struct TBoardQueries::TNativeStatements {
#ifdef TRELVO_NATIVE_SQLITE
    // Indexed by the same slot as m_queries.
    std::unique_ptr<TSqliteStatement> sqlite[3];
#endif
#ifdef TRELVO_HAVE_LIBPQ
    std::unique_ptr<TPgStatement> pg[3];
#endif
    // The parameter is unused when neither native client is built in, leaving Clear empty.
    void Clear([[maybe_unused]] int slot)
    {
#ifdef TRELVO_NATIVE_SQLITE
        sqlite[slot].reset();
#endif
#ifdef TRELVO_HAVE_LIBPQ
        pg[slot].reset();
#endif
    }
};

TBoardQueries::TBoardQueries(TAdoConnection &connection) : m_con(connection), m_native(std::make_unique<TNativeStatements>())
{
    // Registers for ConnectionClosing; the destructor takes the registration back.
    m_con.AddObserver(this);
}

TBoardQueries::~TBoardQueries()
{
    m_con.RemoveObserver(this);
}

void TBoardQueries::ConnectionClosing()
{
    // An empty QSqlQuery releases the prepared one; Prepared then sees an empty lastQuery and
    // prepares again.
    for (QSqlQuery &query : m_queries)
        query = QSqlQuery();
    // Finalised before the handle closes, or SQLite keeps the file open.
    for (int slot = 0; slot < 3; ++slot)
        m_native->Clear(slot);
}

QString TBoardQueries::NotAssignedSql(const TDialect &dialect, int sortOrder)
{
    // Not assigned means TimeToDrvr is NULL or not after the engine's zero date. sortOrder 1
    // orders by GridRef.GridRef then TimeDue; any other value orders by TimeDue only.
    return SelectAndJoins() + QStringLiteral("WHERE (TimeToDrvr is null or TimeToDrvr <= ") + dialect.ZeroDateLiteral() +
           QStringLiteral(") AND status=0  AND TransType = 3\n") +
           (sortOrder == 1 ? QStringLiteral("ORDER BY GridRef.GridRef, TimeDue ") : QStringLiteral("ORDER BY TimeDue "));
}

QString TBoardQueries::AlreadyAssignedSql(const TDialect &dialect)
{
    // The day is half-open: Date >= :DayStart and Date < :DayEnd.
    return SelectAndJoins() + QStringLiteral("WHERE TimeToDrvr is not null and TimeToDrvr > ") + dialect.ZeroDateLiteral() +
           QStringLiteral(" AND Invoices.Date >= :DayStart AND Invoices.Date < :DayEnd "
                          "AND status=0  AND TransType = 3 ORDER BY TimeDue ");
}

QSqlQuery &TBoardQueries::Prepared(int slot, const QString &sql)
{
    QSqlQuery &query = m_queries[slot];
    // An empty lastQuery marks a slot never prepared, or emptied after a failure or a closing
    // connection.
    if (query.lastQuery().isEmpty()) {
        query = QSqlQuery(m_con.Database());
        query.setForwardOnly(true);
        QStringList names;
        // Named markers become positional ones, so Run binds by index in marker order: DayStart
        // first, then DayEnd.
        if (!query.prepare(SqlText::ToPositional(m_con.Dialect().Render(sql), &names))) {
            const QSqlError error = query.lastError();
            query = QSqlQuery();
            // The slot is emptied before Fail, so the next call tries to prepare afresh.
            m_con.Fail(error);
        }
    }
    return query;
}

std::vector<TBoardRow> TBoardQueries::NotAssigned(int sortOrder)
{
    // Any sortOrder other than 1 uses slot 0, and that slot number is what NotAssignedSql gets, so
    // for example 2 sorts by due time.
    const int slot = sortOrder == 1 ? 1 : 0;
    return Run(slot, NotAssignedSql(m_con.Dialect(), slot), {});
}

std::vector<TBoardRow> TBoardQueries::AlreadyAssigned(TDateTime dayStart, TDateTime dayEnd)
{
    return Run(AssignedSlot, AlreadyAssignedSql(m_con.Dialect()), {dayStart, dayEnd});
}

std::vector<TBoardRow> TBoardQueries::Run(int slot, const QString &sql, const std::vector<TDateTime> &params)
{
    m_con.EnsureOpen();
    std::vector<TBoardRow> rows;
    // Renders the statement with the marker style each native client expects: '?' for SQLite,
    // numbered for PostgreSQL. It is unused when neither native path is compiled.
    [[maybe_unused]] const auto text = [&](SqlText::TMarkers markers) {
        QStringList names;
        return SqlText::ToPositional(m_con.Dialect().Render(sql), &names, markers);
    };
#ifdef TRELVO_NATIVE_SQLITE
    if (m_con.Engine() == TEngine::SQLite) {
        // Without a SQLite handle the call falls through to the Qt path below.
        if (sqlite3 *db = SqliteHandle(m_con.Database())) {
            auto &statement = m_native->sqlite[slot];
            if (!statement)
                statement = std::make_unique<TSqliteStatement>(db, text(SqlText::TMarkers::Question));
            rows = statement->Rows(params);
            m_rowsRead += static_cast<qint64>(rows.size());
            return rows;
        }
    }
#endif
#ifdef TRELVO_HAVE_LIBPQ
    if (m_con.Engine() == TEngine::PostgreSQL) {
        if (PGconn *pg = PgClient::Connection(m_con)) {
            auto &statement = m_native->pg[slot];
            if (!statement)
                statement = std::make_unique<TPgStatement>(m_con, pg, text(SqlText::TMarkers::Numbered), static_cast<int>(params.size()));
            // Only this path drops its statement on failure; the SQLite statement stays usable
            // because TReset resets it on the way out.
            try {
                rows = statement->Rows(params);
            } catch (...) {
                statement.reset();  // prepared afresh next time
                throw;
            }
            m_rowsRead += static_cast<qint64>(rows.size());
            return rows;
        }
    }
#endif
    QSqlQuery &query = Prepared(slot, sql);
    for (size_t i = 0; i < params.size(); ++i)
        query.bindValue(static_cast<int>(i), m_con.Dialect().ToDriver(TFieldType::DateTime, params[i]));
    return Fetch(query);
}

std::vector<TBoardRow> TBoardQueries::Fetch(QSqlQuery &query)
{
    // A failed exec empties the slot before Fail, so the statement is prepared again on the next
    // refresh.
    if (!query.exec()) {
        const QSqlError error = query.lastError();
        query = QSqlQuery();  // prepared afresh next time
        m_con.Fail(error);
    }
    std::vector<TBoardRow> rows;
    const TQtReader reader(query, m_con.Dialect());
    // The query is forward-only, so rows are read once in order, each through the same reader.
    while (query.next())
        rows.push_back(ReadRow(reader));
    query.finish();  // stays prepared, holds no read lock
    m_rowsRead += static_cast<qint64>(rows.size());
    return rows;
}
