/*
 * Drives the connection dialog TfrmConnection and its string helpers through table-driven cases.
 * Each case builds a dialog from an initial connection string, then reads back the engine combo,
 * the six line edits, which widgets are visible, and the string the dialog hands back. Text,
 * SetText and ChooseEngine reach the widgets through Child, so the checks use the same widgets a
 * user would touch. One test skips the widgets and runs TConnectionString::Parse,
 * TConnectionFields::From and ApplyTo directly. The test-connection case makes real SQLite files
 * in a temporary directory and, for the server engines, aims at port 1 on the loopback address.
 */
#include "ui/FConnectionDialog.h"

#include "data/AdoObjects.h"
#include "data/datamodOrvik.h"
#include "support/QtPrinters.h"
#include "support/WidgetChild.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

QString Text(const TfrmConnection &form, const char *edit)
{
    return Child<QLineEdit>(form, edit)->text();
}

void SetText(const TfrmConnection &form, const char *edit, const QString &text)
{
    Child<QLineEdit>(form, edit)->setText(text);
}

void ChooseEngine(const TfrmConnection &form, TEngine engine)
{
    auto *combo = Child<QComboBox>(form, "cmbEngine");
    // Selects by item data, not by position: the combo carries each engine's int value, and the
    // tests read it back with currentData, so findData picks the right row whatever order the
    // items are in.
    combo->setCurrentIndex(combo->findData(int(engine)));
}

// Shared by the reading test and the rewriting test; Data Source has no port after the host, which
// is why the default-port case expects an empty port edit.
const QString SqlServerDefault =
    QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;User ID=orvik;Password=zup;Initial Catalog=duDid;Data Source=shop-db;");

}  // namespace

TEST(ConnectionDialog, ShowsTheFieldsOfTheInitialString)
{
    // Each case pairs a connection string with the engine and the six field texts it should show.
    const struct {
        const char *name;
        QString initial;
        TEngine engine;
        QStringList fields;  // file, server, port, database, user, password
    } cases[] = {
        {"embedded file",
         QStringLiteral("Provider=SQLite;Data Source=/data/orvik.db;"),
         TEngine::SQLite,
         {QStringLiteral("/data/orvik.db"), {}, {}, {}, {}, {}}},
        {"SQL Server with host,port",
         QStringLiteral("Provider=SQLOLEDB.1;User ID=sa;Password=pw;Initial Catalog=duDid;Data Source=shop-db,1500;"),
         TEngine::SqlServer,
         {TdmOrvik::DefaultDatabaseFile(), QStringLiteral("shop-db"), QStringLiteral("1500"), QStringLiteral("duDid"), QStringLiteral("sa"),
          QStringLiteral("pw")}},
        {"PostgreSQL with a Port key",
         QStringLiteral("Provider=PostgreSQL;Data Source=db.local;Port=5433;Initial Catalog=orvik;User ID=pos;"),
         TEngine::PostgreSQL,
         {TdmOrvik::DefaultDatabaseFile(),
          QStringLiteral("db.local"),
          QStringLiteral("5433"),
          QStringLiteral("orvik"),
          QStringLiteral("pos"),
          {}}},
        {"SQL Server on the default port",
         SqlServerDefault,
         TEngine::SqlServer,
         {TdmOrvik::DefaultDatabaseFile(),
          QStringLiteral("shop-db"),
          {},
          QStringLiteral("duDid"),
          QStringLiteral("orvik"),
          QStringLiteral("zup")}},
    };
    // Same order as each case's fields list, so index i of one names the edit for index i of the
    // other.
    const char *edits[] = {"txtFile", "txtServer", "txtPort", "txtDatabase", "txtUser", "txtPassword"};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The second argument is the file offered when the string names none: the three server
        // cases expect it in txtFile, while the SQLite case shows its own path instead.
        TfrmConnection form(c.initial, TdmOrvik::DefaultDatabaseFile());
        EXPECT_EQ(Child<QComboBox>(form, "cmbEngine")->currentData().toInt(), int(c.engine));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(Text(form, edits[i]), c.fields[i]) << edits[i];
        // Only the SQLite engine shows the file edit and the browse button; the other engines show
        // the server edit instead.
        const bool file = c.engine == TEngine::SQLite;
        EXPECT_EQ(Child<QLineEdit>(form, "txtFile")->isVisibleTo(&form), file);
        EXPECT_EQ(Child<QPushButton>(form, "btnBrowse")->isVisibleTo(&form), file);
        EXPECT_EQ(Child<QLineEdit>(form, "txtServer")->isVisibleTo(&form), !file);
        EXPECT_EQ(Child<QLineEdit>(form, "txtPassword")->echoMode(), QLineEdit::Password);
        // The note is for strings the dialog cannot read, and all four cases here are readable.
        EXPECT_FALSE(Child<QLabel>(form, "lblNote")->isVisibleTo(&form));
        // Untouched, the dialog gives back what it was given.
        EXPECT_EQ(form.ConnectionString(), c.initial);
    }
}

TEST(ConnectionDialog, AnUnreadableStringOffersTheEmbeddedDefaultWithANote)
{
    // Three kinds of unreadable input: an empty string, text with no key=value pairs, and a
    // provider that is not one of the dialog's engines.
    for (const char *initial : {"", "garbage without pairs", "Provider=Jet;Data Source=x.mdb;"}) {
        SCOPED_TRACE(initial);
        TfrmConnection form(QString::fromLatin1(initial), TdmOrvik::DefaultDatabaseFile());
        EXPECT_EQ(Child<QComboBox>(form, "cmbEngine")->currentData().toInt(), int(TEngine::SQLite));
        auto *note = Child<QLabel>(form, "lblNote");
        EXPECT_TRUE(note->isVisibleTo(&form));
        EXPECT_TRUE(note->text().contains(QStringLiteral("The embedded database is offered instead.")))
            << ::testing::PrintToString(note->text());
        // Unlike the readable cases, the dialog does not give the input back; it gives the
        // embedded string on the default file, so accepting the dialog replaces what could not be
        // read.
        EXPECT_EQ(form.ConnectionString(), QStringLiteral("Provider=SQLite;Data Source=") + TdmOrvik::DefaultDatabaseFile() + u';');
    }
}

TEST(ConnectionDialog, RewritesTheEditedFieldsAndKeepsTheOtherKeys)
{
    const struct {
        const char *name;
        QString initial;
        std::function<void(TConnectionFields &)> edit;
        QString expected;
    } cases[] = {
        {"a new password keeps Persist Security Info", SqlServerDefault, [](TConnectionFields &f) { f.password = QStringLiteral("n3w"); },
         QStringLiteral(
             "Provider=SQLOLEDB.1;Persist Security Info=True;User ID=orvik;Password=n3w;Initial Catalog=duDid;Data Source=shop-db;")},
        {"a SQL Server port goes after the host", SqlServerDefault, [](TConnectionFields &f) { f.port = QStringLiteral("1500"); },
         QStringLiteral(
             "Provider=SQLOLEDB.1;Persist Security Info=True;User ID=orvik;Password=zup;Initial Catalog=duDid;Data Source=shop-db,1500;")},
        {"the MSSQL provider stays while the engine does", QStringLiteral("Provider=MSSQL;Data Source=srv;"),
         [](TConnectionFields &f) { f.user = QStringLiteral(" sa "); }, QStringLiteral("Provider=MSSQL;Data Source=srv;User ID=sa;")},
        {"a cleared port keeps an existing Port key",
         QStringLiteral("Provider=PostgreSQL;Data Source=db.local;Port=5433;Initial Catalog=orvik;"),
         [](TConnectionFields &f) { f.port.clear(); },
         QStringLiteral("Provider=PostgreSQL;Data Source=db.local;Port=;Initial Catalog=orvik;")},
        {"file to PostgreSQL", QStringLiteral("Provider=SQLite;Data Source=/data/orvik.db;"),
         [](TConnectionFields &f) {
             // Every server field is set because the SQLite string had none of them; the expected
             // string lists them in the order Data Source, Port, Initial Catalog, User ID,
             // Password.
             f.engine = TEngine::PostgreSQL;
             f.server = QStringLiteral("db.local");
             f.port = QStringLiteral("5433");
             f.database = QStringLiteral("orvik");
             f.user = QStringLiteral("pos");
             f.password = QStringLiteral("pw");
         },
         QStringLiteral("Provider=PostgreSQL;Data Source=db.local;Port=5433;Initial Catalog=orvik;User ID=pos;Password=pw;")},
        {"SQL Server host,port to PostgreSQL moves the port to its key", QStringLiteral("Provider=SQLOLEDB.1;Data Source=srv,1500;"),
         [](TConnectionFields &f) { f.engine = TEngine::PostgreSQL; }, QStringLiteral("Provider=PostgreSQL;Data Source=srv;Port=1500;")},
        {"SQL Server to a file drops the login", SqlServerDefault,
         [](TConnectionFields &f) {
             // Switching to the file engine: the expected string keeps only Provider and Data
             // Source and drops the login, the catalog and Persist Security Info.
             f.engine = TEngine::SQLite;
             f.file = QStringLiteral("/data/orvik.db");
         },
         QStringLiteral("Provider=SQLite;Data Source=/data/orvik.db;")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // base keeps every key of the initial string; ApplyTo writes the edited fields over it, so
        // a key the fields do not cover, such as Persist Security Info, comes back unchanged.
        const TConnectionString base = TConnectionString::Parse(c.initial);
        // From splits engine-specific forms into the shared fields: for SQL Server the text after
        // the comma in Data Source becomes the port, as the host,port cases show.
        TConnectionFields fields = TConnectionFields::From(base);
        c.edit(fields);
        // Worked example from the cases: Data Source=srv,1500 with the engine set to PostgreSQL
        // comes out as Data Source=srv;Port=1500;, and a user of " sa " is written trimmed as User
        // ID=sa; after the existing keys.
        EXPECT_EQ(fields.ApplyTo(base).ToString(), c.expected);
    }
}

TEST(ConnectionDialog, TheWidgetsEditTheString)
{
    // Starts on SQLite so that choosing PostgreSQL has to swap the visible edits.
    TfrmConnection form(QStringLiteral("Provider=SQLite;Data Source=/data/orvik.db;"), TdmOrvik::DefaultDatabaseFile());
    ChooseEngine(form, TEngine::PostgreSQL);
    EXPECT_TRUE(Child<QLineEdit>(form, "txtServer")->isVisibleTo(&form));
    EXPECT_FALSE(Child<QLineEdit>(form, "txtFile")->isVisibleTo(&form));
    auto *ok = Child<QPushButton>(form, "btnOK");
    // The server edit is still empty after the switch, and OK must stay off until the fields are
    // filled.
    EXPECT_FALSE(ok->isEnabled()) << "no server yet";
    SetText(form, "txtServer", QStringLiteral("db.local"));
    SetText(form, "txtPort", QStringLiteral("5433"));
    SetText(form, "txtDatabase", QStringLiteral("orvik"));
    SetText(form, "txtUser", QStringLiteral("pos"));
    SetText(form, "txtPassword", QStringLiteral("pw"));
    EXPECT_TRUE(ok->isEnabled());
    // The result is built from the edits; the SQLite file path of the initial string is gone.
    EXPECT_EQ(form.ConnectionString(),
              QStringLiteral("Provider=PostgreSQL;Data Source=db.local;Port=5433;Initial Catalog=orvik;User ID=pos;Password=pw;"));
}

TEST(ConnectionDialog, TestConnectionShowsTheOutcomeInTheDialog)
{
    // dir removes itself and the three files when the test ends.
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.db"));
    const QString junk = dir.filePath(QStringLiteral("junk.db"));
    const QString missing = dir.filePath(QStringLiteral("missing.db"));
    {
        // Opening a connection on good.db is what makes it a database for the success case; the
        // braces end con before any dialog tests the same file.
        TAdoConnection con;
        con.SetConnectionString(QStringLiteral("Provider=SQLite;Data Source=") + good + u';');
        con.Open();
    }
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A non-empty file whose contents are not a database, for the "not a database" case.
    file.write(QByteArray(4096, 'x'));
    file.close();

    const struct {
        const char *name;
        QString initial;
        bool succeeds;
        QString fragment;  // part of the outcome
    } cases[] = {
        {"an embedded file", QStringLiteral("Provider=SQLite;Data Source=") + good + u';', true,
         QStringLiteral("Test connection succeeded.")},
        {"a file that is no database", QStringLiteral("Provider=SQLite;Data Source=") + junk + u';', false,
         QStringLiteral("not a database")},
        {"a file not made yet", QStringLiteral("Provider=SQLite;Data Source=") + missing + u';', false,
         QStringLiteral("does not exist yet")},
        {"a refused PostgreSQL server",
         QStringLiteral("Provider=PostgreSQL;Data Source=127.0.0.1;Port=1;Initial Catalog=x;User ID=u;Password=p;"), false,
         QStringLiteral("Connection refused")},
        {"a refused SQL Server", QStringLiteral("Provider=SQLOLEDB.1;User ID=u;Password=p;Initial Catalog=x;Data Source=127.0.0.1,1;"),
         false, QStringLiteral("Unable to connect")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TfrmConnection form(c.initial, TdmOrvik::DefaultDatabaseFile());
        auto *result = Child<QLabel>(form, "lblTestResult");
        // The label is read right after the click, so the outcome must already be written when
        // click returns.
        Child<QPushButton>(form, "btnTest")->click();
        EXPECT_TRUE(result->text().contains(c.fragment)) << ::testing::PrintToString(result->text());
        // Success is recognised only by the exact message; any other text, even one that contains
        // it, counts as a failure.
        EXPECT_EQ(result->text() == QStringLiteral("Test connection succeeded."), c.succeeds) << ::testing::PrintToString(result->text());
        // The outcome belongs to the settings it was tested with.
        SetText(form, "txtUser", QStringLiteral("someone"));
        // The test expects an edit to the user field to clear the label, so an outcome is not left
        // showing against changed settings.
        EXPECT_TRUE(result->text().isEmpty());
    }
    // Checked after the loop, so none of the five dialogs may have created missing.db.
    EXPECT_FALSE(QFile::exists(missing)) << "a test must not create an empty database";
}
