#pragma once

#include "ConnectionString.h"

#include <QStringList>
#include <optional>

class TAdoConnection;

// The suite's tables as this program creates them for a database of its own.
namespace Schema {

// The version the schema files write into TrelvoSchema, and the oldest this program still
// works on. A change to the tables raises CurrentVersion in db/generate.py and here.
constexpr int CurrentVersion = 1;
constexpr int OldestVersion = 1;

QStringList Statements(TEngine engine);   // from the schema file of the engine
void Create(TAdoConnection &connection);  // every table, index and the version row

// On PostgreSQL, where a statement that changes a table the board shows sends a notice, so
// that a listening board re-reads at once; the triggers are part of the schema.
constexpr char ChangeChannel[] = "orvik_changes";
// Puts the notices' function and triggers (again) on the tables, as the schema has them;
// nothing on the other engines.
void InstallChangeNotices(TAdoConnection &connection);
bool Exists(TAdoConnection &connection);  // true when the tables are already there
// The version row of TrelvoSchema; nothing when the table is missing or holds no number,
// as in a suite database that the suite's other programs made.
std::optional<int> Version(TAdoConnection &connection);
// Throws EVxException saying so when the database carries a version older than
// OldestVersion or newer than CurrentVersion; a database without one passes.
void CheckVersion(TAdoConnection &connection);

}  // namespace Schema
