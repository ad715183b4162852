#pragma once

// PostgreSQL's client library under Qt's driver, for the few places that go past Qt: the
// board's statement, bulk rows, and listening for the tables' change notices. Only in a
// program built with the library (TRELVO_HAVE_LIBPQ).

#include <libpq-fe.h>

class QSqlQuery;
class TAdoConnection;

namespace PgClient {

// The client's connection under that connection, or nullptr (another engine, or not open).
PGconn *Connection(const TAdoConnection &connection);
// The result Qt's driver holds for the query's current row, or nullptr.
const PGresult *Result(const QSqlQuery &query);
// Throws the engine's reason for a failed command, worded as Qt's driver words it so that a
// lost server is told apart the same way; clears result.
[[noreturn]] void Fail(TAdoConnection &connection, PGresult *result);
// Throws unless result has that status; clears a failed result.
void Check(TAdoConnection &connection, PGresult *result, ExecStatusType expected);

}  // namespace PgClient
