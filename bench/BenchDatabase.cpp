/*
 * Sets up the benchmarks' databases. PostgreSQL benchmarks are skipped when TRELVO_TEST_PG is
 * empty. On SQLite a new database is a file in the temporary folder; on PostgreSQL it is a
 * database dropped and made again through an admin connection. NewShopWithHistory then seeds that
 * database and writes its history on one connection.
 */
#include "BenchDatabase.h"

#include "data/AdoObjects.h"
#include "data/DemoShop.h"
#include "data/Schema.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

QString PostgresServer()
{
    return qEnvironmentVariable("TRELVO_TEST_PG");
}

bool PostgresMissing(benchmark::State &state, TEngine engine)
{
    // SQLite is never skipped; PostgreSQL is skipped only when the variable is empty.
    if (engine != TEngine::PostgreSQL || !PostgresServer().isEmpty())
        return false;
    state.SkipWithError("TRELVO_TEST_PG is not set");
    return true;
}

QString NewBenchDatabase(TEngine engine, const QString &name)
{
    if (engine == TEngine::SQLite) {
        const QString folder = QDir::tempPath() + QStringLiteral("/trelvo-bench");
        QDir().mkpath(folder);
        const QString file = folder + u'/' + name + QStringLiteral(".db");
        // Deleting the file left by an earlier run means a reused name still starts empty.
        QFile::remove(file);
        return QStringLiteral("Provider=SQLite;Data Source=") + file + u';';
    }
    TAdoConnection admin;
    admin.SetConnectionString(PostgresServer());
    admin.Open();
    // Dropping first means a rerun gets a new, empty database under the same name.
    admin.Exec(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
    admin.Exec(QStringLiteral("CREATE DATABASE ") + name);
    TConnectionString cs = TConnectionString::Parse(PostgresServer());
    // The result is the server's own connection string with only the catalog changed to the new
    // database.
    cs.SetValue(QStringLiteral("Initial Catalog"), name);
    return cs.ToString();
}

void SeedNewShop(TAdoConnection &con)
{
    con.BeginTransaction();
    Schema::Create(con);
    TDemoShop(con).Seed();
    con.Commit();
}

QString NewShopWithHistory(TEngine engine, const QString &name, int days, int perDay)
{
    const QString connectionString = NewBenchDatabase(engine, name);
    TAdoConnection con;
    con.SetConnectionString(connectionString);
    con.Open();
    SeedNewShop(con);
    TDemoShop(con).WriteHistory(days, perDay);
    if (engine == TEngine::PostgreSQL)
        con.Exec(QStringLiteral("ANALYZE"));
    return connectionString;
}
