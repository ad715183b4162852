/*
 * Checks that Schema::Version reads the version row and that Schema::CheckVersion refuses a
 * version outside OldestVersion to CurrentVersion, on each engine the suite macro sets up. The
 * cases run in order on one database, each changing it further. A missing number, row or table
 * gives no version and is accepted.
 */
#include "base/clsEVxException.h"
#include "data/AdoObjects.h"
#include "data/Schema.h"
#include "support/EngineFixture.h"

class SchemaTest : public TDatabaseTest {};
TRELVO_ENGINE_TEST_SUITE(SchemaTest);

// Applied in turn to one database made from the schema files.
TEST_P(SchemaTest, TheVersionRowDecidesWhetherTheProgramWorksOnTheDatabase)
{
    const QString newer = QStringLiteral("The database has schema version %1, newer than this program understands (version %2). "
                                         "Use a newer Trelvo with it, or connect to another database.")
                              .arg(Schema::CurrentVersion + 1)
                              .arg(Schema::CurrentVersion);
    const QString older = QStringLiteral("The database has schema version %1, older than this program understands (version %2). "
                                         "Upgrade the database, or connect to another one.")
                              .arg(Schema::OldestVersion - 1)
                              .arg(Schema::CurrentVersion);
    // The refused versions lie one past either end of the accepted range. Each refusal must carry
    // the message built above and name Schema.CheckVersion as where it was raised.
    const struct {
        const char *name;
        QString sql;  // run first, unless empty
        std::optional<int> version;
        QString refusal;  // empty: the program works on it
    } cases[] = {
        {"as the schema files make it", {}, Schema::CurrentVersion, {}},
        {"newer", QStringLiteral("UPDATE TrelvoSchema SET Version = %1").arg(Schema::CurrentVersion + 1), Schema::CurrentVersion + 1,
         newer},
        {"older", QStringLiteral("UPDATE TrelvoSchema SET Version = %1").arg(Schema::OldestVersion - 1), Schema::OldestVersion - 1, older},
        {"no number in the row", QStringLiteral("UPDATE TrelvoSchema SET Version = NULL"), std::nullopt, {}},
        {"no row", QStringLiteral("DELETE FROM TrelvoSchema"), std::nullopt, {}},
        {"no table, as the suite's other programs make it", QStringLiteral("DROP TABLE TrelvoSchema"), std::nullopt, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case's statement runs on top of the earlier ones, so by the last case the table has
        // gone.
        if (!c.sql.isEmpty())
            con.Exec(c.sql);
        EXPECT_EQ(Schema::Version(con), c.version);
        if (c.refusal.isEmpty()) {
            EXPECT_NO_THROW(Schema::CheckVersion(con));
            continue;
        }
        try {
            Schema::CheckVersion(con);
            ADD_FAILURE() << "not refused";
        } catch (const EVxException &e) {
            EXPECT_EQ(e.Message(), c.refusal);
            EXPECT_EQ(e.RaisedIn(), QStringLiteral("Schema.CheckVersion"));
        }
    }
    // The look-ups ran after the table was dropped, yet the same connection must still answer
    // Exists.
    EXPECT_TRUE(Schema::Exists(con)) << "the catalogue look-ups leave the connection usable";
}
