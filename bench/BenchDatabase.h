#pragma once

#include "data/ConnectionString.h"

#include <QString>

class TAdoConnection;

namespace benchmark {
class State;
}

// The PostgreSQL server given to the benchmarks in TRELVO_TEST_PG, or empty.
QString PostgresServer();
// True, with the benchmark skipped, when it needs PostgreSQL and none is given.
bool PostgresMissing(benchmark::State &state, TEngine engine);
// The connection string of a new, empty database of that name: a file in the temporary
// folder, or a database on the server given.
QString NewBenchDatabase(TEngine engine, const QString &name);
// The schema and the demo shop put into the new, empty database open on con, in one
// transaction.
void SeedNewShop(TAdoConnection &con);
// The connection string of a new database of that name holding the demo shop and that many
// days of history; a server's is analysed, as its autovacuum would have done by then.
QString NewShopWithHistory(TEngine engine, const QString &name, int days, int perDay);
