/*
 * Checks how TDialect turns SQL written for SQL Server into text for PostgreSQL and SQLite, and
 * how SqlText finds named parameters. Plan sorts a statement into a kind (plain, upsert, or insert
 * with identity read-back) and gives its parts. Render gives the rewritten text for one engine.
 * For SqlServer every statement tried comes back as written, so each rewrite here is paired with
 * that check.
 */
#include "data/Dialect.h"
#include "data/SqlText.h"

#include <gtest/gtest.h>

namespace {
// Each branch uses its own parameter prefix (S, I, U), so every part that Plan splits out keeps
// names distinct from the other parts.
const QString kUpsert = QStringLiteral("IF NOT EXISTS (SELECT NULL FROM SysData WHERE Class=:SClass AND Item=:SItem) "
                                       "INSERT INTO SysData (Class, Item, Value, Value2) VALUES(:IClass,:IItem,:IValue,:IValue2) "
                                       "ELSE UPDATE SysData SET Value = :UValue,Value2 = :UValue2 WHERE Class=:UClass AND Item=:UItem");
// An insert followed by an assignment of @@Identity to :IDField. On other engines Plan keeps only
// the INSERT and reports IDField as the identity parameter.
const QString kIdentity = QStringLiteral(
    "INSERT INTO PricesLinkPrinters (fkPricesID, fkPrintersID) VALUES (:fkPricesID, :fkPrintersID) SELECT :IDField = @@Identity");
}  // namespace

TEST(Dialect, SendsTheSuiteTextUnchangedToSqlServer)
{
    const TDialect d(TEngine::SqlServer);
    // The upsert, the identity insert and a TOP/GetDate query all stay Plain with identical text.
    for (const QString &sql : {kUpsert, kIdentity, QStringLiteral("SELECT TOP 1 [DATE] FROM Invoices WHERE [Date] < GetDate()")}) {
        const TStatementPlan plan = d.Plan(sql);
        EXPECT_EQ(plan.kind, TStatementPlan::Kind::Plain);
        EXPECT_EQ(plan.sql, sql);
    }
    // The SQL Server boolean true renders as -1. The date-time literal is quoted digits of year,
    // month and day, a space, then the time with seconds.
    EXPECT_EQ(d.BoolLiteral(true), QStringLiteral("-1"));
    EXPECT_EQ(d.DateTimeLiteral(DateTimes::EncodeDateTime(2024, 3, 5, 18, 30, 0)), QStringLiteral("'20240305 18:30:00'"));
    // Arguments follow the procedure name after one space. With no arguments the space is still
    // emitted.
    EXPECT_EQ(d.StoredProcCall(QStringLiteral("spRelink"), {QStringLiteral("17")}), QStringLiteral("EXEC spRelink 17"));
    EXPECT_EQ(d.StoredProcCall(QStringLiteral("spRelink"), {}), QStringLiteral("EXEC spRelink "));
}

TEST(Dialect, RendersTheConstructsThatDiffer)
{
    const struct {
        TEngine engine;
        const char *in;
        const char *out;
    } cases[] = {
        {TEngine::PostgreSQL, "SELECT [Computer Name], [DATE] FROM Tills", "SELECT \"computer name\", \"date\" FROM Tills"},
        {TEngine::SQLite, "SELECT [Computer Name] FROM Tills", "SELECT [Computer Name] FROM Tills"},
        {TEngine::PostgreSQL, "WHERE Date < GetDate() AND x = 'GetDate()'", "WHERE Date < LOCALTIMESTAMP AND x = 'GetDate()'"},
        {TEngine::SQLite, "WHERE Date < getdate ()", "WHERE Date < (julianday('now','localtime') - 2415018.5)"},
        {TEngine::SQLite, "SELECT TOP 1 Name FROM Printers ORDER BY Name", "SELECT Name FROM Printers ORDER BY Name LIMIT 1"},
        {TEngine::PostgreSQL, "select top 5 * from Invoices", "SELECT * from Invoices LIMIT 5"},
        {TEngine::PostgreSQL, "SELECT 'it''s [not] a name'", "SELECT 'it''s [not] a name'"},
    };
    // PostgreSQL lower-cases bracketed names into double quotes, while SQLite keeps the brackets.
    // GetDate() becomes the engine's local time outside string literals, even with a space before
    // its parenthesis. TOP n moves to a trailing LIMIT n, and in the PostgreSQL row the leading
    // keyword comes back upper case.
    for (const auto &c : cases)
        EXPECT_EQ(TDialect(c.engine).Render(QString::fromLatin1(c.in)).toStdString(), c.out) << c.in;
}

TEST(Dialect, RendersTheStatementsOnlySqlServerTakesAsWritten)
{
    const char *drop =
        "IF EXISTS(SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME = 'TEMPTILLPOSTDATES') DROP TABLE TEMPTILLPOSTDATES";
    const char *into =
        "SELECT DISTINCT CAST(CONVERT(NVARCHAR, [DATE], 112) + ' 12:00:00' AS DATETIME) AS CASHUPDATE INTO TEMPTILLPOSTDATES FROM TILLPOST";
    const char *insert = "INSERT INTO CASHPOST ([DATE], POSTED) (SELECT CASHUPDATE, 0 FROM TEMPTILLPOSTDATES LEFT  JOIN CASHPOST ON "
                         "CASHPOST.[DATE] = TEMPTILLPOSTDATES.[CASHUPDATE] WHERE [DATE] IS NULL)";
    const char *update = "UPDATE TILLPOST SET FKCASHPOSTID=CASHPOST.CASHPOSTID FROM TILLPOST, CASHPOST WHERE (TILLPOST.[DATE] >= "
                         "(CASHPOST.[DATE]-0.5)) AND (TILLPOST.[DATE] <= CASHPOST.[DATE]+0.5)";
    // A guarded DROP becomes DROP TABLE IF EXISTS only when the tested name is the dropped one;
    // the A-versus-B case stays. SELECT ... INTO becomes CREATE TABLE AS, with each engine's own
    // way of taking a date to noon. SQLite drops the parentheses around the INSERT source. The
    // UPDATE's target leaves its FROM list, and PostgreSQL turns day fractions into intervals.
    // Quoted text, IN subqueries and plain INSERT ... SELECT pass through.
    const struct {
        TEngine engine;
        const char *in;
        const char *out;
    } cases[] = {
        {TEngine::SQLite, drop, "DROP TABLE IF EXISTS TEMPTILLPOSTDATES"},
        {TEngine::PostgreSQL, drop, "DROP TABLE IF EXISTS TEMPTILLPOSTDATES"},
        {TEngine::SQLite, "IF EXISTS(SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME = 'A') DROP TABLE B",
         "IF EXISTS(SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME = 'A') DROP TABLE B"},
        {TEngine::SQLite, into,
         "CREATE TABLE TEMPTILLPOSTDATES AS SELECT DISTINCT (CAST([DATE] AS INTEGER) + 0.5) AS CASHUPDATE FROM TILLPOST"},
        {TEngine::PostgreSQL, into,
         "CREATE TABLE TEMPTILLPOSTDATES AS SELECT DISTINCT (date_trunc('day', \"date\") + INTERVAL '12:00:00') AS CASHUPDATE FROM TILLPOST"},
        {TEngine::SQLite, insert,
         "INSERT INTO CASHPOST ([DATE], POSTED) SELECT CASHUPDATE, 0 FROM TEMPTILLPOSTDATES LEFT  JOIN CASHPOST ON "
         "CASHPOST.[DATE] = TEMPTILLPOSTDATES.[CASHUPDATE] WHERE [DATE] IS NULL"},
        {TEngine::SQLite, update,
         "UPDATE TILLPOST SET FKCASHPOSTID=CASHPOST.CASHPOSTID FROM CASHPOST WHERE (TILLPOST.[DATE] >= (CASHPOST.[DATE]-0.5)) "
         "AND (TILLPOST.[DATE] <= CASHPOST.[DATE]+0.5)"},
        {TEngine::PostgreSQL, update,
         "UPDATE TILLPOST SET FKCASHPOSTID=CASHPOST.CASHPOSTID FROM CASHPOST WHERE (TILLPOST.\"date\" >= ((CASHPOST.\"date\" - 0.5 * "
         "INTERVAL '1 day'))) AND (TILLPOST.\"date\" <= (CASHPOST.\"date\" + 0.5 * INTERVAL '1 day'))"},
        {TEngine::PostgreSQL, "SELECT Name, 'x.[DATE]-1' FROM T", "SELECT Name, 'x.[DATE]-1' FROM T"},
        {TEngine::PostgreSQL, "UPDATE Invoices SET Status = 1 WHERE InvoiceNum IN (SELECT InvoiceNum FROM LineItem)",
         "UPDATE Invoices SET Status = 1 WHERE InvoiceNum IN (SELECT InvoiceNum FROM LineItem)"},
        {TEngine::SQLite, "INSERT INTO Activity (Employee) SELECT EmpNum FROM Employee",
         "INSERT INTO Activity (Employee) SELECT EmpNum FROM Employee"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TDialect(c.engine).Render(QString::fromLatin1(c.in)).toStdString(), c.out) << c.in;
        // Every case also proves that the SQL Server plan gives back the input untouched.
        EXPECT_EQ(TDialect(TEngine::SqlServer).Plan(QString::fromLatin1(c.in)).sql.toStdString(), c.in);
    }
}

TEST(Dialect, SplitsTheUpsertAndTheIdentityReadBack)
{
    // The existence query is the text from inside IF NOT EXISTS (...), without the parentheses.
    const TStatementPlan upsert = TDialect(TEngine::PostgreSQL).Plan(kUpsert);
    ASSERT_EQ(upsert.kind, TStatementPlan::Kind::Upsert);
    EXPECT_EQ(upsert.exists, QStringLiteral("SELECT NULL FROM SysData WHERE Class=:SClass AND Item=:SItem"));
    EXPECT_TRUE(upsert.insert.startsWith(QLatin1String("INSERT INTO SysData")));
    EXPECT_TRUE(upsert.update.startsWith(QLatin1String("UPDATE SysData SET")));

    const TStatementPlan identity = TDialect(TEngine::SQLite).Plan(kIdentity);
    ASSERT_EQ(identity.kind, TStatementPlan::Kind::InsertIdentity);
    // The identity parameter is named without its colon, and the trailing SELECT is gone from the
    // statement text.
    EXPECT_EQ(identity.identityParam, QStringLiteral("IDField"));
    EXPECT_EQ(identity.sql,
              QStringLiteral("INSERT INTO PricesLinkPrinters (fkPricesID, fkPrintersID) VALUES (:fkPricesID, :fkPrintersID)"));
}

TEST(SqlText, FindsParametersOnlyInCode)
{
    QStringList names;
    const QString sql =
        QStringLiteral("SELECT ':Not', \"a:b\", [c:d], x::int FROM t -- :Comment\nWHERE a = :A AND b = :b_2 OR a = :A /* :x */");
    EXPECT_EQ(SqlText::ToPositional(sql, &names),
              QStringLiteral("SELECT ':Not', \"a:b\", [c:d], x::int FROM t -- :Comment\nWHERE a = ? AND b = ? OR a = ? /* :x */"));
    EXPECT_EQ(names, (QStringList{QStringLiteral("A"), QStringLiteral("b_2"), QStringLiteral("A")}));
    // ParameterNames keeps each name once, in order of first appearance.
    EXPECT_EQ(SqlText::ParameterNames(sql), (QStringList{QStringLiteral("A"), QStringLiteral("b_2")}));
}
