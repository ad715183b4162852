/*
 * Checks how the data module connects using a connection string kept in the system settings. It
 * asks on first run, reports a refused or unparsable string with its password masked, and offers
 * the stored string for correction after a failure. It also refuses a database of unknown schema.
 * Each test seeds the string and failed flag through TVxAdoConnection, then runs SetConnected on a
 * fresh module with TStrictPrompts listing, in order, the messages and dialogs expected. A last
 * suite runs TGenericDB's free SQL and stored-procedure calls on each engine.
 */
#include "base/clsEVxException.h"
#include "data/clsGenericDB.h"
#include "data/clsVxAdoConnection.h"
#include "data/Schema.h"
#include "data/datamodOrvik.h"
#include "support/EngineFixture.h"
#include "support/StrictPrompts.h"
#include "support/TempSettings.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace {

const QString kFirstRun = QStringLiteral("Use the following window to specify a connection string for [Orvik:Msde]");
const QString kLastFailed = QStringLiteral(
    "The last attempt to connect to [Orvik:Msde] failed\r\rUse the next window to verify the connection settings are correct");

// Reads a value straight from the system-scope settings the module writes, so tests see what was
// stored rather than what the module holds.
QString StoredValue(const QString &name)
{
    QSettings s(QSettings::SystemScope, QStringLiteral("Tessaron"), QStringLiteral("Orvik"));
    return s.value(name).toString();
}

// Each test holds a TTempSettings and its own temporary folder. SqliteString builds a SQLite
// connection string, ending with ';', for a file in that folder.
class DataModule : public ::testing::Test {
protected:
    TTempSettings settings;
    QTemporaryDir data;
    QString File(const QString &name) const { return data.filePath(name); }
    QString SqliteString(const QString &name) const { return QStringLiteral("Provider=SQLite;Data Source=") + File(name) + u';'; }
};

}  // namespace

TEST_F(DataModule, FirstRunAsksThenConnectsAndRemembers)
{
    TdmOrvik dm;
    // This default data source is what the first-run dialog offers, as a SQLite string.
    dm.Defaults().dataSource = File(QStringLiteral("orvik.db"));
    {
        TStrictPrompts prompts;
        prompts.ExpectExactMessage(mtInformation, kFirstRun)
            .ExpectConnectionDialog(SqliteString(QStringLiteral("orvik.db")), std::nullopt);  // cancel keeps the offer
        dm.SetConnected();
    }
    EXPECT_TRUE(dm.con.Connected());
    // A successful connection stores the offered string, sets the failed flag to 0 and creates the
    // SQLite file.
    EXPECT_EQ(StoredValue(QStringLiteral("Msde-ConnectionString")), SqliteString(QStringLiteral("orvik.db")));
    EXPECT_EQ(StoredValue(QStringLiteral("Msde-Failed")), QStringLiteral("0"));
    EXPECT_TRUE(QFile::exists(File(QStringLiteral("orvik.db"))));

    // A stored string that works: no question at all.
    TdmOrvik again;
    // No expectations are set: the stored string works, so the second module connects without
    // asking.
    TStrictPrompts none;
    again.SetConnected();
    EXPECT_TRUE(again.con.Connected());
}

TEST_F(DataModule, ARefusedServerOfEitherKindIsReportedWithThePasswordMasked)
{
    // One PostgreSQL and one SQL Server string, both aimed at port 1 of the loopback address. Each
    // is stored with the failed flag cleared, so the module tries it without asking first.
    for (const char *refused :
         {"Provider=PostgreSQL;Data Source=127.0.0.1;Port=1;Initial Catalog=x;User ID=u;Password=p;",
          "Provider=SQLOLEDB.1;Persist Security Info=True;User ID=orvik;Password=zup;Initial Catalog=duDid;Data Source=127.0.0.1,1;"}) {
        TVxAdoConnection store;
        store.SetApplicationKey(QStringLiteral("Orvik"));
        store.SetServerName(QStringLiteral("Msde"));
        store.SaveConnectionString(QString::fromLatin1(refused));
        store.WriteFailedFlag(false);
        TdmOrvik dm;
        TStrictPrompts prompts;
        prompts.ExpectMessage(QStringLiteral("Connect to the orvik MSDE\rReason: "));
        dm.SetConnected();
        EXPECT_FALSE(dm.con.Connected()) << refused;
        // The report must show the string with each password value replaced by eight asterisks,
        // followed by where it was raised. The flag is then 1 for the next run.
        const QString masked = QString::fromLatin1(refused)
                                   .replace(QStringLiteral("Password=p;"), QStringLiteral("Password=********;"))
                                   .replace(QStringLiteral("Password=zup;"), QStringLiteral("Password=********;"));
        EXPECT_TRUE(prompts.Asked().value(0).contains(QStringLiteral("\rConnection String: ") + masked +
                                                      QStringLiteral("\r\rRaised In: TdmMain.SetConnected")))
            << prompts.Asked().value(0).toStdString();
        EXPECT_EQ(StoredValue(QStringLiteral("Msde-Failed")), QStringLiteral("1"));
    }
}

TEST_F(DataModule, AFailedAttemptIsReportedThenOfferedForCorrection)
{
    const QString bad = QStringLiteral("Provider=PostgreSQL;Data Source=127.0.0.1;Port=1;Initial Catalog=x;User ID=u;Password=p;");
    TVxAdoConnection store;
    store.SetApplicationKey(QStringLiteral("Orvik"));
    store.SetServerName(QStringLiteral("Msde"));
    store.SaveConnectionString(bad);
    {
        // The first module and its prompts live only in this block, so both are destroyed before
        // the flag is read and the next run starts.
        TdmOrvik dm;
        TStrictPrompts prompts;
        prompts.ExpectMessage(QStringLiteral("Connect to the orvik MSDE\rReason: "));
        dm.SetConnected();
        EXPECT_FALSE(dm.con.Connected());
        const QString shown = prompts.Asked().value(0);
        const QString masked = QString(bad).replace(QStringLiteral("Password=p;"), QStringLiteral("Password=********;"));
        EXPECT_TRUE(
            shown.endsWith(QStringLiteral("\rConnection String: ") + masked + QStringLiteral("\r\rRaised In: TdmMain.SetConnected")))
            << shown.toStdString();
    }
    EXPECT_EQ(StoredValue(QStringLiteral("Msde-Failed")), QStringLiteral("1"));

    // Next run: told so, shown the stored string, corrected to a working one.
    TdmOrvik dm;
    TStrictPrompts prompts;
    // With the flag at 1, the module first says the last attempt failed, then offers the stored
    // bad string. The answer replaces it with a working SQLite string, and the successful connect
    // resets the flag to 0.
    prompts.ExpectExactMessage(mtInformation, kLastFailed).ExpectConnectionDialog(bad, SqliteString(QStringLiteral("fixed.db")));
    dm.SetConnected();
    EXPECT_TRUE(dm.con.Connected());
    EXPECT_EQ(StoredValue(QStringLiteral("Msde-Failed")), QStringLiteral("0"));
}

// A string written into the settings file by hand without quotes is read up to its first
// ';'. The user is told, offered the whole line, and nothing is written until he confirms.
TEST_F(DataModule, AHandWrittenStringCutAtItsFirstSemicolonIsOfferedWholeAndKeptUntilConfirmed)
{
    // The whole line goes into the settings file unquoted, so the settings reader stops at its
    // first ';' and yields only Provider=SQLite.
    const QString whole = SqliteString(QStringLiteral("hand.db"));
    const QString path = QSettings(QSettings::SystemScope, QStringLiteral("Tessaron"), QStringLiteral("Orvik")).fileName();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray written = "[General]\nMsde-ConnectionString=" + whole.toUtf8() + "\nMsde-Failed=0\n";
    // Writes the file byte for byte without QSettings, so it holds exactly what a hand edit would
    // leave.
    const auto writeFile = [&] {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(written);
    };
    const auto fileText = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    writeFile();
    ASSERT_EQ(StoredValue(QStringLiteral("Msde-ConnectionString")), QStringLiteral("Provider=SQLite")) << "the file's reader cuts it";

    {
        TdmOrvik dm;
        TStrictPrompts prompts;
        // The expected order is a note that the provider has no data source, then the dialog
        // offering the whole line. After cancelling comes a note that the cut string lacks its
        // Data Source.
        prompts.ExpectMessage(QStringLiteral("names the provider \"SQLite\" but no data source"))
            .ExpectConnectionDialog(whole, std::nullopt)
            .ExpectMessage(QStringLiteral("without its Data Source"));
        dm.SetConnected();
        EXPECT_FALSE(dm.con.Connected());
        EXPECT_TRUE(prompts.Asked().value(0).contains(QStringLiteral("must stand in double quotes")));
    }
    EXPECT_EQ(fileText(), written) << "cancelled: the file is as the user wrote it";

    TdmOrvik dm;
    TStrictPrompts prompts;
    // Nothing was stored by the cancelled run, so the second run asks again; confirming the
    // offered whole line connects.
    prompts.ExpectMessage(QStringLiteral("but no data source")).ExpectConnectionDialog(whole, whole);
    dm.SetConnected();
    EXPECT_TRUE(dm.con.Connected());
    EXPECT_EQ(StoredValue(QStringLiteral("Msde-ConnectionString")), whole) << "confirmed: stored whole";
}

TEST_F(DataModule, AnUnparsableStoredStringIsReportedNotCrashed)
{
    TVxAdoConnection store;
    store.SetApplicationKey(QStringLiteral("Orvik"));
    store.SetServerName(QStringLiteral("Msde"));
    // Text with no key=value pairs is stored as is. Connecting must end in a report quoting it,
    // with no connection made.
    store.SaveConnectionString(QStringLiteral("this is not a connection string"));
    TdmOrvik dm;
    TStrictPrompts prompts;
    prompts.ExpectMessage(QStringLiteral("Connection String: this is not a connection string"));
    dm.SetConnected();
    EXPECT_FALSE(dm.con.Connected());
}

TEST_F(DataModule, ADatabaseOfASchemaTheProgramDoesNotKnowIsAFailedConnection)
{
    {
        // Makes a SQLite database with the schema's tables, then raises its version past
        // CurrentVersion. This connection goes out of scope before the module opens the file.
        TAdoConnection made;
        made.SetConnectionString(SqliteString(QStringLiteral("orvik.db")));
        made.SetNewDatabaseInitialiser([](TAdoConnection &c) { Schema::Create(c); });
        made.Open();
        made.Exec(QStringLiteral("UPDATE TrelvoSchema SET Version = %1").arg(Schema::CurrentVersion + 1));
    }
    TVxAdoConnection store;
    store.SetApplicationKey(QStringLiteral("Orvik"));
    store.SetServerName(QStringLiteral("Msde"));
    store.SaveConnectionString(SqliteString(QStringLiteral("orvik.db")));
    store.WriteFailedFlag(false);

    TdmOrvik dm;
    TStrictPrompts prompts;
    // The reason shown is CheckVersion's refusal. The attempt counts as a failed connection, so
    // the flag becomes 1.
    prompts.ExpectMessage(QStringLiteral("Connect to the orvik MSDE\rReason: The database has schema version %1, newer than this program "
                                         "understands (version %2).")
                              .arg(Schema::CurrentVersion + 1)
                              .arg(Schema::CurrentVersion));
    dm.SetConnected();
    EXPECT_FALSE(dm.con.Connected());
    EXPECT_EQ(StoredValue(QStringLiteral("Msde-Failed")), QStringLiteral("1"));
}

TEST_F(DataModule, TheDefaultsBuildTheSuitesConnectionString)
{
    TVxAdoConnection c;
    c.SetApplicationKey(QStringLiteral("Orvik"));
    // The key path is the settings key with backslash separators.
    EXPECT_EQ(c.KeyPath(), QStringLiteral("\\Software\\Tessaron\\Orvik"));
    TConnectionDefaults d;
    d.kind = TConnectionDefaults::SqlServer;
    d.userName = QStringLiteral("orvik");
    d.password = QStringLiteral("zup");
    d.initialCatalog = QStringLiteral("duDid");
    d.dataSource = QStringLiteral("SHOPSERVER");
    // For the SqlServer kind the parts come in a fixed order: provider, persisted security, user,
    // password, catalogue, data source, each ended by ';'.
    c.BuildConnectionString(d);
    EXPECT_EQ(
        c.InitialConnectionString(),
        QStringLiteral(
            "Provider=SQLOLEDB.1;Persist Security Info=True;User ID=orvik;Password=zup;Initial Catalog=duDid;Data Source=SHOPSERVER;"));
}

TEST_F(DataModule, AKeyThatCannotBeOpenedRaisesOnTheFlag)
{
    // Both scopes point into a file, so neither can be created.
    QFile blocker(File(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Both setting scopes point to a path below an ordinary file, so nothing can be created there.
    for (auto scope : {QSettings::SystemScope, QSettings::UserScope})
        QSettings::setPath(QSettings::NativeFormat, scope, File(QStringLiteral("blocker")) + QStringLiteral("/x"));
    TVxAdoConnection c;
    c.SetApplicationKey(QStringLiteral("Orvik"));
    c.SetServerName(QStringLiteral("Msde"));
    // Reading from the unusable store gives an empty string, while writing the flag raises with
    // the key path in its message.
    EXPECT_EQ(c.GetConnectionString(), QString());
    try {
        c.WriteFailedFlag(true);
        FAIL();
    } catch (const EVxException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Failed to open the registry key \\Software\\Tessaron\\Orvik"));
    }
}

class GenericSql : public TDatabaseTest {};
TRELVO_ENGINE_TEST_SUITE(GenericSql);

TEST_P(GenericSql, RunsFreeTextAndReportsAFailingProcedure)
{
    TGenericDB db(&con);
    // ExecSQL returns the affected row count, and a failing statement raises EDatabaseError.
    EXPECT_EQ(db.ExecSQL(QStringLiteral("INSERT INTO IPADDRESS (Address) VALUES ('10.0.0.1')")), 1);
    db.OpenSQL(QStringLiteral("SELECT Address FROM IPADDRESS"));
    EXPECT_EQ(db.Query.FieldByName(QStringLiteral("Address")).AsString(), QStringLiteral("10.0.0.1"));
    EXPECT_THROW(db.ExecSQL(QStringLiteral("DELETE FROM NoSuchTable")), EDatabaseError);
    EXPECT_EQ(db.Query.CursorLocation, TCursorLocation::Client);  // restored after the failure

    TStrictPrompts prompts;
    prompts.ExpectMessage(QStringLiteral("Failed to execute the stored procedure [spNoSuch]\rReason: "));
    CountStatements();
    // A missing procedure makes ExecStoredProc return false and show a message instead of raising.
    // Exactly one statement, naming the procedure, must be sent.
    EXPECT_FALSE(db.ExecStoredProc(QStringLiteral("spNoSuch"), {17}));
    ASSERT_EQ(SentTexts().size(), 1);
    EXPECT_TRUE(SentTexts().first().contains(QLatin1String("spNoSuch"))) << SentTexts().first().toStdString();
    EXPECT_TRUE(prompts.Asked().value(0).endsWith(QLatin1String("\r\rException Raised In: TGenericDB.ExecStoredProc")));
}
