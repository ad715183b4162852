#pragma once

#include "data/ConnectionString.h"

#include <QString>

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
