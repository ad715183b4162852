/*
 * A data-access layer over Qt SQL. TAdoConnection opens a QSqlDatabase under its own generated
 * name for SQLite, PostgreSQL or SQL Server via ODBC. Each statement is planned by the dialect as
 * plain, upsert or insert-with-identity, its named markers are turned into positional ones, and
 * its values are bound and its rows collected into a TResultSet. TAdoCommand and TAdoQuery keep
 * the text and a TParameters list and call Run or RunPrepared; TAdoQuery buffers the rows and
 * hands them out as TField values that convert through the dialect. A statement that finds the
 * server gone sets m_lost, so the next statement reopens the connection; observers are told on
 * every open and close.
 */
#include "AdoObjects.h"

#include "SqlText.h"
#include "base/clsEVxException.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTimeZone>
#include <algorithm>

#ifdef TRELVO_HAVE_LIBPQ
#include "PgClient.h"
#endif

namespace {

// The engine's lines joined the way the dialogs break lines, without its indentation.
QString Tidy(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(u'\n'))
        if (!line.trimmed().isEmpty())
            lines.append(line.simplified());
    return lines.join(u'\r');
}

const QString NotOpenText = QStringLiteral("The connection to the database is not open");

QString ErrorText(const QSqlError &error)
{
    // Example: database text "a b" and driver text "b" give "a b"; "x" and "y" give "x (y)".
    const QString db = Tidy(error.databaseText());
    const QString driver = Tidy(error.driverText());
    if (db.isEmpty() && driver.isEmpty())
        return NotOpenText;  // what Qt says on stderr only, for a statement on a closed connection
    if (db.isEmpty())
        return driver;
    if (driver.isEmpty() || db.contains(driver))
        return db;
    return db + QStringLiteral(" (") + driver + u')';
}

// A date-time column of the current row from the text the server sent, without the
// driver's QDateTime in local time (a zone look-up per value, and a value in a
// daylight-saving gap read as invalid). Invalid when the text cannot be had.
QVariant RawDateTime([[maybe_unused]] const QSqlQuery &q, [[maybe_unused]] int column)
{
#ifdef TRELVO_HAVE_LIBPQ
    if (const PGresult *result = PgClient::Result(q)) {
        // A forward-only query reads row 0 of the result, any other reads the current position.
        const int row = q.isForwardOnly() ? 0 : q.at();
        if (PQgetisnull(result, row, column))
            return QVariant(QMetaType::fromType<QDateTime>());
        TDateTime value = DateTimes::Zero;
        // Text that does not parse falls through to an invalid value, and Collect then uses the
        // driver's value.
        if (DateTimes::FromIsoText(PQgetvalue(result, row, column), PQgetlength(result, row, column), value))
            return DateTimes::ToQDateTime(value);
    }
#endif
    return {};
}

QString NextConnectionName()
{
    // Atomic, so every connection gets its own name (trelvo-0, trelvo-1, ...) even when
    // connections are made on several threads.
    static QAtomicInt counter;
    return QStringLiteral("trelvo-%1").arg(counter.fetchAndAddRelaxed(1));
}

}  // namespace

// ---- TParameters

void TParameters::ParseFrom(const QString &sql)
{
    // Parameters still named in the new text keep their value, type and direction; those no longer
    // named are dropped, and the order follows the text.
    std::vector<TParameter> next;
    for (const QString &name : SqlText::ParameterNames(sql)) {
        const TParameter *old = Find(name);
        next.push_back(old ? *old : TParameter(name));
    }
    m_params = std::move(next);
}

const TParameter *TParameters::Find(const QString &name) const
{
    // Names match without regard to case, and the first match wins.
    for (const auto &p : m_params)
        if (p.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

TParameter *TParameters::Find(const QString &name)
{
    return const_cast<TParameter *>(std::as_const(*this).Find(name));
}

TParameter &TParameters::ParamByName(const QString &name)
{
    if (TParameter *p = Find(name))
        return *p;
    // An unknown name throws rather than adding a parameter.
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

// ---- TField

QString TField::AsString() const
{
    return m_dialect->ReadString(m_value);
}

qlonglong TField::AsInteger() const
{
    // Null gives 0; "12.7" fails as an integer and is truncated to 12 through the double; "abc"
    // throws.
    if (IsNull())
        return 0;
    bool ok = false;
    const qlonglong v = m_value.toLongLong(&ok);
    if (ok)
        return v;
    const double d = m_value.toDouble(&ok);
    if (ok)
        return static_cast<qlonglong>(d);
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(m_value.toString()));
}

bool TField::AsBoolean() const
{
    if (IsNull())
        return false;
    // For text, "true" in any case is true, other text counts by its number: "1" is true, while
    // "0", "false" and "" are false.
    if (m_value.metaType().id() == QMetaType::QString) {
        const QString t = m_value.toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        return t.toDouble() != 0.0;
    }
    return m_value.toDouble() != 0.0;
}

double TField::AsFloat() const
{
    return IsNull() ? 0.0 : m_value.toDouble();
}

Currency TField::AsCurrency() const
{
    return m_dialect->ReadCurrency(m_value);
}

TDateTime TField::AsDateTime() const
{
    return m_dialect->ReadDateTime(m_value);
}

// ---- TAdoConnection

struct TAdoConnection::TPrepared {
    // One cached statement: its plan, its parameter names in marker order, its positional text and
    // the prepared query, kept in m_prepared under the original SQL.
    TStatementPlan plan;
    QStringList names;
    QString positional;
    QSqlQuery query;
};

TAdoConnection::TAdoConnection() : m_name(NextConnectionName()) {}

TAdoConnection::~TAdoConnection()
{
    Close();
}

QSqlDatabase TAdoConnection::Database() const
{
    // Looks the handle up without opening it.
    return QSqlDatabase::database(m_name, false);
}

void TAdoConnection::Open()
{
    // Any earlier connection is closed first, so observers get ConnectionClosing before a reopen.
    Close();
    const TConnectionString cs = TConnectionString::Parse(m_connectionString);
    // The dialect is set before any statement runs, since Run plans through it.
    m_dialect = TDialect(cs.Engine());
    bool created = false;
    {
        QSqlDatabase db;
        switch (cs.Engine()) {
        case TEngine::SQLite: {
            const QString path = cs.DataSource();
            if (path.isEmpty())
                throw EDatabaseError(QStringLiteral("The connection string names no database file (Data Source)"));
            // A missing file (other than ":memory:") needs its folder made and writable; created
            // then lets a later failure delete the new file.
            if (path != QLatin1String(":memory:") && !QFileInfo::exists(path)) {
                const QFileInfo folder(QFileInfo(path).absolutePath());
                if (!folder.exists() && !QDir().mkpath(folder.absoluteFilePath()))
                    throw EDatabaseError(QStringLiteral("Cannot create the database file \"%1\": the folder \"%2\" cannot be created")
                                             .arg(path, folder.absoluteFilePath()));
                if (!QFileInfo(folder.absoluteFilePath()).isWritable())
                    throw EDatabaseError(QStringLiteral("Cannot create the database file \"%1\": the folder \"%2\" cannot be written")
                                             .arg(path, folder.absoluteFilePath()));
                created = true;
            }
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
            db.setDatabaseName(path);
            // SQLite waits up to 10000 ms for a lock before failing.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
            break;
        }
        case TEngine::PostgreSQL:
            db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
            db.setHostName(cs.Host());
            // Without a port, the driver's default is used.
            if (cs.Port() > 0)
                db.setPort(cs.Port());
            db.setDatabaseName(cs.Catalog());
            db.setUserName(cs.User());
            db.setPassword(cs.Password());
            db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(m_loginTimeout));
            break;
        case TEngine::SqlServer:
            db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
            db.setDatabaseName(cs.OdbcDatabaseName());
            db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(m_loginTimeout));
            break;
        }
        // Invalid when the Qt driver plugin is not available.
        if (!db.isValid())
            throw EDatabaseError(QStringLiteral("The database driver for %1 is not installed").arg(cs.Provider()));
        // HighPrecision makes numeric columns arrive as text instead of doubles, so no digits are
        // lost before the dialect reads them.
        db.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!db.open()) {
            const QString message = ErrorText(db.lastError());
            // The handle is released before removeDatabase, so the name is not left registered.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            throw EDatabaseError(message);
        }
    }
    // Set before the setup statements, because Run goes through EnsureOpen, which throws while
    // m_connected is false.
    m_connected = true;
    try {
        switch (cs.Engine()) {
        case TEngine::SQLite: {
            // A corrupt or foreign file opens lazily: touch it now so the error shows at connect.
            TParameters none;
            TResultSet objects;
            // The object count read here decides below whether the initialiser runs.
            Run(QStringLiteral("SELECT count(*) FROM sqlite_master"), none, &objects);
            // Readers and the tills' writers do not wait for each other (kept in the file).
            Exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            // A file with nothing in it (left by another tool, say) is as good as a new one.
            if (!created && objects.rows.front().value(0).toInt() > 0)
                break;
        }
            // Only a SQLite file just created or holding no objects gets here; the initialiser
            // runs inside one transaction.
            if (m_initialiser) {
                BeginTransaction();
                m_initialiser(*this);
                Commit();
            }
            break;
        case TEngine::PostgreSQL: {
            // LOCALTIMESTAMP then gives this workstation's wall clock, as the suite's server does.
            TParameters none;
            const QString zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
            // Single quotes in the zone name are doubled inside the SQL literal.
            if (!zone.isEmpty())
                Exec(QStringLiteral("SET TIME ZONE '") + QString(zone).replace(u'\'', QStringLiteral("''")) + u'\'');
            break;
        }
        case TEngine::SqlServer: break;
        }
    } catch (...) {
        // A file created by this call is removed, so the next Open creates it again from the
        // start.
        Close();
        if (created)
            QFile::remove(cs.DataSource());
        throw;
    }
    // Observers hear ConnectionOpened only after every setup step has worked.
    m_lost = false;
    for (TConnectionObserver *observer : m_observers)
        observer->ConnectionOpened();
}

void TAdoConnection::EnsureOpen()
{
    // A lost connection is reopened before the next statement; Open clears m_lost through Close,
    // so it is set again if reopening fails.
    if (m_lost) {
        try {
            Open();
        } catch (...) {
            m_lost = true;  // tried again at the next statement; the engine's reason goes up
            throw;
        }
        return;
    }
    // Never opened, or closed since: throw at once.
    if (!m_connected)
        throw EDatabaseError(NotOpenText);
}

void TAdoConnection::AddObserver(TConnectionObserver *observer)
{
    // Observers are raw pointers, held and called on every open and close until removed; adding
    // one twice calls it twice.
    m_observers.push_back(observer);
}

void TAdoConnection::RemoveObserver(TConnectionObserver *observer)
{
    // Every entry for the observer is removed.
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

bool TAdoConnection::ServerGone(const QSqlError &error) const
{
    const QSqlDatabase db = Database();
    // A closed handle always counts as gone.
    if (!db.isOpen())
        return true;
    // SQLSTATE class 08 (connection exception) and the server's shutdown codes.
    const QString state = error.nativeErrorCode();
    // SQLSTATE class 08 (connection exception) or the 57P0 codes mark the server as gone.
    if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P0")))
        return true;
#ifdef TRELVO_HAVE_LIBPQ
    if (Engine() == TEngine::PostgreSQL)
        if (PGconn *pg = PgClient::Connection(*this))
            return PQstatus(pg) == CONNECTION_BAD;
#endif
    return false;
}

void TAdoConnection::Fail(const QSqlError &error)
{
    // Loss is recorded only while connected; the error is thrown in every case.
    if (m_connected && ServerGone(error))
        m_lost = true;
    throw EDatabaseError(ErrorText(error));
}

void TAdoConnection::Close()
{
    // Observers are told before the handle closes.
    for (TConnectionObserver *observer : m_observers)
        observer->ConnectionClosing();
    m_prepared.clear();  // the statements die with the engine's connection
    m_lost = false;
    // With nothing registered under the name, m_connected is left as it is.
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_connected = false;
}

void TAdoConnection::BeginTransaction()
{
    EnsureOpen();
    if (!Database().transaction())
        Fail(Database().lastError());
}

void TAdoConnection::Commit()
{
    // Commit and Rollback do not reopen a lost connection; Rollback also ignores a failure.
    if (!Database().commit())
        Fail(Database().lastError());
}

void TAdoConnection::Rollback()
{
    Database().rollback();
}

int TAdoConnection::Exec(const QString &sql)
{
    TParameters none;
    return Run(sql, none);
}

int TAdoConnection::Run(const QString &sql, TParameters &params, TResultSet *result)
{
    EnsureOpen();
    const TStatementPlan plan = m_dialect.Plan(sql);
    switch (plan.kind) {
    case TStatementPlan::Kind::Upsert: {
        TResultSet exists;
        // The existence test uses the same parameters, and its answer picks the update or the
        // insert statement.
        RunOne(QStringLiteral("SELECT CASE WHEN EXISTS (") + plan.exists + QStringLiteral(") THEN 1 ELSE 0 END"), params, &exists);
        const bool found = !exists.rows.empty() && exists.rows.front().value(0).toInt() == 1;
        return RunOne(found ? plan.update : plan.insert, params, result);
    }
    case TStatementPlan::Kind::InsertIdentity: {
        const int rows = RunOne(plan.sql, params, result);
        // After the insert, the new identity is written into the plan's output parameter.
        ReadIdentity(plan, params, rows);
        return rows;
    }
    case TStatementPlan::Kind::Plain: break;
    }
    return RunOne(plan.sql, params, result);
}

int TAdoConnection::RunOne(const QString &sql, TParameters &params, TResultSet *result)
{
    QStringList names;
    const QString positional = SqlText::ToPositional(sql, &names);
    // The trace gets the positional text that is actually sent.
    if (m_trace)
        m_trace(positional);
    QSqlQuery q(Database());
    q.setForwardOnly(true);
    if (names.isEmpty()) {
        // Sent as it stands: PostgreSQL cannot prepare DDL or SET.
        if (!q.exec(positional))
            Fail(q.lastError());
        return Collect(q, result);
    }
    if (!q.prepare(positional))
        Fail(q.lastError());
    return Execute(q, names, params, result);
}

int TAdoConnection::RunPrepared(const QString &sql, TParameters &params)
{
    EnsureOpen();
    auto found = m_prepared.find(sql);
    if (found == m_prepared.end()) {
        // The plan is made once for each distinct SQL text.
        auto prepared = std::make_unique<TPrepared>(TPrepared{m_dialect.Plan(sql), {}, {}, QSqlQuery(Database())});
        if (prepared->plan.kind == TStatementPlan::Kind::Upsert)
            return Run(sql, params);  // two statements, chosen per call
        prepared->positional = SqlText::ToPositional(prepared->plan.sql, &prepared->names);
        if (prepared->names.isEmpty())
            return Run(sql, params);  // nothing to re-bind
        prepared->query.setForwardOnly(true);
        if (!prepared->query.prepare(prepared->positional))
            Fail(prepared->query.lastError());
        constexpr size_t MaxPrepared = 64;
        // On reaching 64 entries the whole cache is emptied, not just the oldest entry.
        if (m_prepared.size() >= MaxPrepared)
            m_prepared.clear();
        found = m_prepared.emplace(sql, std::move(prepared)).first;
    }
    TPrepared &p = *found->second;
    if (m_trace)
        m_trace(p.positional);
    const int rows = Execute(p.query, p.names, params, nullptr);
    p.query.finish();  // stays prepared, holds no cursor or lock
    if (p.plan.kind == TStatementPlan::Kind::InsertIdentity)
        ReadIdentity(p.plan, params, rows);
    return rows;
}

int TAdoConnection::Execute(QSqlQuery &q, const QStringList &names, TParameters &params, TResultSet *result)
{
    std::vector<int> outputs;
    for (int i = 0; i < names.size(); ++i) {
        // Parameters parsed from the same text stand in the markers' order: no search then.
        const TParameter *p = i < params.Count() && params[i].Name == names[i] ? &params[i] : params.Find(names[i]);
        if (!p)
            throw EDatabaseError(QStringLiteral("Parameter '%1' has no value").arg(names[i]));
        const bool out = p->Direction == TParamDirection::Output;
        // The dialect converts each value according to the parameter's DataType.
        q.bindValue(i, m_dialect.ToDriver(p->DataType, p->Value), out ? QSql::Out : QSql::In);
        if (out)
            outputs.push_back(i);
    }
    if (!q.exec())
        Fail(q.lastError());
    const int rows = Collect(q, result);
    // Output values are read after execution and collection, back into the caller's parameters.
    for (int i : outputs)
        params.Find(names[i])->Value = q.boundValue(i);
    return rows;
}

int TAdoConnection::Collect(QSqlQuery &q, TResultSet *result)
{
    if (result) {
        const QSqlRecord record = q.record();
        result->fieldNames.clear();
        result->index.clear();
        // Earlier contents are cleared, so a reused TResultSet holds only this statement's rows.
        result->rows.clear();
        QList<bool> stamps;  // date-times of a server that sends them as text
        for (int c = 0; c < record.count(); ++c) {
            result->fieldNames.append(record.fieldName(c));
            result->index.insert(record.fieldName(c).toLower(), c);
            // Only date-time columns on PostgreSQL try the raw text.
            stamps.append(m_dialect.Engine() == TEngine::PostgreSQL && record.field(c).metaType().id() == QMetaType::QDateTime);
        }
        while (q.next()) {
            QList<QVariant> row;
            row.reserve(record.count());
            for (int c = 0; c < record.count(); ++c) {
                QVariant value = stamps[c] ? RawDateTime(q, c) : QVariant();
                row.append(value.isValid() ? std::move(value) : q.value(c));
            }
            result->rows.push_back(std::move(row));
        }
    }
    // On SQLite the insert ID is captured after every statement, for LastIdentity to read.
    if (m_dialect.Engine() == TEngine::SQLite)
        m_lastInsertId = q.lastInsertId();
    return q.numRowsAffected();
}

void TAdoConnection::ReadIdentity(const TStatementPlan &plan, TParameters &params, int rows)
{
    // An output parameter named by the plan gets the new identity, or null when no row was
    // inserted.
    if (TParameter *out = params.Find(plan.identityParam))
        out->Value = rows > 0 ? QVariant(LastIdentity()) : QVariant();
}

qlonglong TAdoConnection::LastIdentity()
{
    if (m_dialect.Engine() == TEngine::SQLite)
        return m_lastInsertId.toLongLong();
    TParameters none;
    TResultSet rs;
    // Engines other than SQLite ask the server for lastval().
    RunOne(QStringLiteral("SELECT lastval()"), none, &rs);
    return rs.rows.empty() ? 0 : rs.rows.front().value(0).toLongLong();
}

// ---- TAdoCommand

void TAdoCommand::SetCommandText(const QString &text)
{
    m_text = text;
    // With ParamCheck off, the parameter list is kept as it was.
    if (ParamCheck)
        m_params.ParseFrom(text);
}

int TAdoCommand::Execute()
{
    if (!m_connection)
        throw EDatabaseError(QStringLiteral("The command has no connection"));
    // Prepared commands go through the cache, which keeps the statement prepared for the next
    // Execute.
    return Prepared ? m_connection->RunPrepared(m_text, m_params) : m_connection->Run(m_text, m_params);
}

// ---- TAdoQuery

void TAdoQuery::SyncParameters()
{
    const QString text = Text();
    // Parsing again only when the text changed means values set through ParamByName before Open
    // are kept.
    if (text != m_parsedText) {
        m_params.ParseFrom(text);
        m_parsedText = text;
    }
}

TParameters &TAdoQuery::Parameters()
{
    SyncParameters();
    return m_params;
}

TParameter &TAdoQuery::ParamByName(const QString &name)
{
    return Parameters().ParamByName(name);
}

void TAdoQuery::Open()
{
    Close();
    if (!m_connection)
        throw EDatabaseError(QStringLiteral("The query has no connection"));
    // m_rows is replaced only after Run succeeds; on failure the query stays closed with the empty
    // set from Close.
    auto rows = std::make_shared<TResultSet>();
    m_connection->Run(Text(), Parameters(), rows.get());
    m_rows = std::move(rows);
    m_active = true;
    m_pos = 0;
}

int TAdoQuery::ExecSQL()
{
    // Any open rows are dropped before the statement runs; no rows are kept.
    Close();
    if (!m_connection)
        throw EDatabaseError(QStringLiteral("The query has no connection"));
    return m_connection->Run(Text(), Parameters());
}

void TAdoQuery::Close()
{
    m_active = false;
    m_pos = 0;
    // The set is replaced, not cleared, so any other holder of the old shared set keeps its rows.
    m_rows = std::make_shared<TResultSet>();
}

bool TAdoQuery::HasField(const QString &name) const
{
    return m_rows->FieldIndex(name) >= 0;
}

QStringList TAdoQuery::FieldNames() const
{
    return m_rows->fieldNames;
}

TField TAdoQuery::FieldByName(const QString &name) const
{
    const int column = m_rows->FieldIndex(name);
    if (column < 0)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    // At the end of the rows a field reads as null, so AsInteger gives 0 and AsBoolean false; an
    // unknown name still throws first.
    static const QVariant none;
    if (Eof())
        return TField(none, m_connection->Dialect());
    return TField(m_rows->rows[static_cast<size_t>(m_pos)].at(column), m_connection->Dialect());
}

void SeekRow(TAdoQuery &query, int row)
{
    // Walks forward from the first row until RecNo reaches row or the rows run out, so the cost
    // grows with the row number.
    query.First();
    while (query.RecNo() < row && !query.Eof())
        query.Next();
}
