#pragma once

#include "ConnectionString.h"

#include <QStringList>

class TAdoConnection;

// The suite's tables as this program creates them for a database of its own.
namespace Schema {

QStringList Statements(TEngine engine);  // from the schema file of the engine
void Create(TAdoConnection &connection);  // every table, index and the version row

// On PostgreSQL, where a statement that changes a table the board shows sends a notice, so
// that a listening board re-reads at once; the triggers are part of the schema.
constexpr char ChangeChannel[] = "orvik_changes";
// Puts the notices' function and triggers (again) on the tables, as the schema has them;
// nothing on the other engines.
void InstallChangeNotices(TAdoConnection &connection);
bool Exists(TAdoConnection &connection);  // true when the tables are already there

} // namespace Schema
