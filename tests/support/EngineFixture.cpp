/*
 * Gives database tests one fresh database per test on the engine of the test parameter. SetUp
 * builds it: SQLite in a temporary directory, with the schema passed to con for a new file, or
 * PostgreSQL as a copy of a template database built once per schema content. TearDown clears the
 * trace, closes con and drops any PostgreSQL copy. CountStatements installs a trace on con that
 * counts statements and keeps their texts.
 */
#include "EngineFixture.h"

#include "data/Schema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>

QString TestPostgresConnectionString()
{
    return qEnvironmentVariable("TRELVO_TEST_PG");
}

std::vector<TEngine> TestEngines()
{
    std::vector<TEngine> engines{TEngine::SQLite};
    // Under CI PostgreSQL is added even with no server, so CreatePostgresDatabase throws and SetUp
    // fails instead of the engine going untested.
    if (!TestPostgresConnectionString().isEmpty() || !qEnvironmentVariable("CI").isEmpty())
        engines.push_back(TEngine::PostgreSQL);
    return engines;
}

std::string EngineName(const ::testing::TestParamInfo<TEngine> &info)
{
    // Any value other than the first two is named SqlServer.
    return info.param == TEngine::SQLite ? "SQLite" : info.param == TEngine::PostgreSQL ? "PostgreSQL" : "SqlServer";
}

void PrintTo(TEngine engine, std::ostream *os)
{
    *os << EngineName(::testing::TestParamInfo<TEngine>(engine, 0));
}

namespace {

// Replaces the catalog of the given connection string or adds one.
QString WithCatalog(const QString &connectionString, const QString &catalog)
{
    TConnectionString cs = TConnectionString::Parse(connectionString);
    cs.SetValue(QStringLiteral("Initial Catalog"), catalog);
    return cs.ToString();
}

// Creates the template database with the schema once per schema version, then copies it.
QString CreatePostgresDatabase()
{
    const QString server = TestPostgresConnectionString();
    if (server.isEmpty())
        throw std::runtime_error("TRELVO_TEST_PG is not set: the test command starts a PostgreSQL server for these tests");
    QFile schemaFile(QStringLiteral(":/db/schema.postgresql.sql"));
    schemaFile.open(QIODevice::ReadOnly);
    // The first 12 hex digits of the SHA-1 of the schema name the template, so an unchanged schema
    // reuses it across runs and a changed one gets a new one.
    const QString templateName =
        QStringLiteral("trelvo_tpl_") +
        QString::fromLatin1(QCryptographicHash::hash(schemaFile.readAll(), QCryptographicHash::Sha1).toHex().left(12));
    static int counter = 0;
    // The process id with a per-process counter keeps copies distinct between parallel test
    // processes and between tests in one process.
    const QString name = QStringLiteral("trelvo_t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);

    TAdoConnection admin;
    admin.SetConnectionString(server);
    admin.Open();
    // The advisory lock serialises the check-and-create across processes using the same key; it is
    // released on both the success and failure paths.
    admin.Exec(QStringLiteral("SELECT pg_advisory_lock(7412)"));
    try {
        TAdoQuery q(&admin);
        q.SetSQL(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = :Name"));
        q.ParamByName(QStringLiteral("Name")).SetString(templateName);
        q.Open();
        if (q.IsEmpty()) {
            // The template is built under a "_new" name and renamed only once the schema is
            // complete, so the lookup never finds a partial one. tpl is closed by its scope before
            // the rename, since PostgreSQL will not rename a database that has sessions.
            admin.Exec(QStringLiteral("CREATE DATABASE ") + templateName + QStringLiteral("_new"));
            {
                TAdoConnection tpl;
                tpl.SetConnectionString(WithCatalog(server, templateName + QStringLiteral("_new")));
                tpl.Open();
                Schema::Create(tpl);
            }
            admin.Exec(QStringLiteral("ALTER DATABASE ") + templateName + QStringLiteral("_new RENAME TO ") + templateName);
        }
        admin.Exec(QStringLiteral("CREATE DATABASE ") + name + QStringLiteral(" TEMPLATE ") + templateName);
    } catch (...) {
        // Unlocks before rethrowing, so other processes are not left blocked.
        admin.Exec(QStringLiteral("SELECT pg_advisory_unlock(7412)"));
        throw;
    }
    admin.Exec(QStringLiteral("SELECT pg_advisory_unlock(7412)"));
    return name;
}

}  // namespace

void TDatabaseTest::SetUp()
{
    switch (GetParam()) {
    case TEngine::SQLite:
        m_dir = std::make_unique<QTemporaryDir>();
        m_connectionString = QStringLiteral("Provider=SQLite;Data Source=") + m_dir->filePath(QStringLiteral("test.db")) + u';';
        // The database file does not exist yet under the fresh directory, so the schema is handed
        // to con as the initialiser of a new database.
        con.SetNewDatabaseInitialiser([](TAdoConnection &c) { Schema::Create(c); });
        break;
    case TEngine::PostgreSQL:
        // On a throw, ASSERT_NO_THROW fails the test and returns from SetUp, so con is never
        // opened.
        ASSERT_NO_THROW(m_pgDatabase = CreatePostgresDatabase());
        m_connectionString = WithCatalog(TestPostgresConnectionString(), m_pgDatabase);
        break;
    // GTEST_SKIP returns from SetUp.
    case TEngine::SqlServer: GTEST_SKIP() << "no SQL Server here";
    }
    con.SetConnectionString(m_connectionString);
    con.Open();
}

void TDatabaseTest::TearDown()
{
    // Removes the trace, whose lambda captures this, before closing.
    con.SetTrace({});
    con.Close();
    // Only PostgreSQL tests set m_pgDatabase; it is dropped through a separate admin connection
    // after con is closed, since PostgreSQL refuses to drop a database with sessions.
    if (!m_pgDatabase.isEmpty()) {
        TAdoConnection admin;
        admin.SetConnectionString(TestPostgresConnectionString());
        admin.Open();
        admin.Exec(QStringLiteral("DROP DATABASE IF EXISTS ") + m_pgDatabase);
    }
}

qlonglong TDatabaseTest::Scalar(const QString &sql)
{
    TAdoQuery q(&con);
    q.SetSQL(sql);
    q.Open();
    // An empty result gives 0; otherwise the first column is read as an integer.
    return q.IsEmpty() ? 0 : q.FieldByName(q.FieldNames().value(0)).AsInteger();
}

void TDatabaseTest::CountStatements()
{
    // The counts restart at each call.
    m_sent = 0;
    m_texts.clear();
    con.SetTrace([this](const QString &text) {
        ++m_sent;
        m_texts.append(text);
    });
}
