/*
 * Builds the engine's tables from an embedded schema script and checks the version a database
 * carries. Statements splits a script into single statements, and Create and InstallChangeNotices
 * send them through the connection. Exists, Version and CheckVersion ask the catalogue first
 * whether a table is there, so that probing never runs a statement against a missing table.
 */
#include "Schema.h"

#include "AdoObjects.h"
#include "base/clsEVxException.h"

#include <QFile>

namespace Schema {

namespace {
// Any engine not listed, SQL Server included, falls through to the SQL Server script.
QString FileOf(TEngine engine)
{
    switch (engine) {
    case TEngine::SQLite: return QStringLiteral(":/db/schema.sqlite.sql");
    case TEngine::PostgreSQL: return QStringLiteral(":/db/schema.postgresql.sql");
    case TEngine::SqlServer: break;
    }
    return QStringLiteral(":/db/schema.sqlserver.sql");
}
}  // namespace

QStringList Statements(TEngine engine)
{
    QFile file(FileOf(engine));
    if (!file.open(QIODevice::ReadOnly))
        throw EVxException(QStringLiteral("The schema file %1 is missing from the program").arg(file.fileName()),
                           QStringLiteral("Schema.Statements"));
    QStringList statements;
    QString current;
    // Function bodies are wrapped in "$$", so a ';' at a line end inside one must not end the
    // statement; comment lines inside a body are kept.
    bool inBody = false;  // between the "$$" of a function's body, whose lines end in ';' too
    // Statements end with ';' at the end of a line; whole-line comments are dropped.
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || (!inBody && trimmed.startsWith(QLatin1String("--"))))
            continue;
        current += line + u'\n';
        // An odd count toggles: "AS $$" opens and "END; $$;" closes, while a line with "$$ SELECT
        // 1 $$;" holds both ends and leaves the state unchanged.
        if (line.count(QLatin1String("$$")) % 2 == 1)
            inBody = !inBody;
        if (!inBody && trimmed.endsWith(u';')) {
            current = current.trimmed();
            // Drops the final ';', so each statement is sent without its terminator.
            current.chop(1);
            statements.append(current);
            current.clear();
        }
    }
    // A last statement with no closing ';' is still kept, but as it stands.
    if (!current.trimmed().isEmpty())
        statements.append(current.trimmed());
    return statements;
}

void Create(TAdoConnection &connection)
{
    for (const QString &statement : Statements(connection.Engine()))
        connection.Exec(statement);
}

void InstallChangeNotices(TAdoConnection &connection)
{
    if (connection.Engine() != TEngine::PostgreSQL)
        return;
    // Only the script's statements that mention the channel name are run, meaning the notice
    // function and triggers; the tables themselves are left as they are.
    for (const QString &statement : Statements(TEngine::PostgreSQL))
        if (statement.contains(QLatin1String(ChangeChannel)))
            connection.Exec(statement);
}

namespace {

// Asked of the catalogue, so that a missing table fails no statement (on PostgreSQL a failed
// statement would abort the open transaction).
bool TableExists(TAdoConnection &connection, const QString &table)
{
    TAdoQuery q(&connection);
    switch (connection.Engine()) {
    case TEngine::SQLite:
        // NOCASE makes "invoices" match a table made as "Invoices".
        q.SetSQL(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = :Name COLLATE NOCASE"));
        break;
    case TEngine::PostgreSQL:
        q.SetSQL(QStringLiteral(
            "SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() AND table_name = lower(:Name)"));
        break;
    case TEngine::SqlServer: q.SetSQL(QStringLiteral("SELECT name FROM sys.tables WHERE name = :Name")); break;
    }
    q.ParamByName(QStringLiteral("Name")).SetString(table);
    q.Open();
    // Any row means the table exists; no rows means it does not.
    return !q.IsEmpty();
}

}  // namespace

bool Exists(TAdoConnection &connection)
{
    return TableExists(connection, QStringLiteral("Invoices"));
}

std::optional<int> Version(TAdoConnection &connection)
{
    if (!TableExists(connection, QStringLiteral("TrelvoSchema")))
        return std::nullopt;
    TAdoQuery q(&connection);
    // MAX gives one row even on an empty table, with a null value there, which Version reports as
    // no version.
    q.SetSQL(QStringLiteral("SELECT MAX(Version) AS Version FROM TrelvoSchema"));
    q.Open();
    const TField version = q.FieldByName(QStringLiteral("Version"));
    if (version.IsNull())
        return std::nullopt;
    return static_cast<int>(version.AsInteger());
}

void CheckVersion(TAdoConnection &connection)
{
    const std::optional<int> version = Version(connection);
    // A database without a version row passes, as does any version between OldestVersion and
    // CurrentVersion inclusive.
    if (!version || (*version >= OldestVersion && *version <= CurrentVersion))
        return;
    // With both constants at 1, a database at version 2 is told "schema version 2, newer than this
    // program understands (version 1)".
    const QString understood = OldestVersion == CurrentVersion ? QStringLiteral("version %1").arg(CurrentVersion)
                                                               : QStringLiteral("versions %1 to %2").arg(OldestVersion).arg(CurrentVersion);
    const QString text = *version > CurrentVersion
                             ? QStringLiteral("The database has schema version %1, newer than this program understands (%2). "
                                              "Use a newer Trelvo with it, or connect to another database.")
                             : QStringLiteral("The database has schema version %1, older than this program understands (%2). "
                                              "Upgrade the database, or connect to another one.");
    throw EVxException(text.arg(*version).arg(understood), QStringLiteral("Schema.CheckVersion"));
}

}  // namespace Schema
