/*
 * Sets up the program's one connection. The constructor names the settings key and server, makes
 * an embedded database file the default, and registers the set-up for a new database file.
 * SetConnected builds the default string, connects with the stored settings and checks the schema
 * version, reporting any failure in a dialog instead of throwing.
 */
#include "datamodOrvik.h"

#include "DemoShop.h"
#include "Schema.h"
#include "base/clsEVxException.h"
#include "ConnectionString.h"
#include "base/modMsgDlgs.h"

#include <QStandardPaths>

TdmOrvik *dmOrvik = nullptr;

TdmOrvik::TdmOrvik()
{
    con.Close();
    m_connection.SetApplicationKey(QStringLiteral("Orvik"));
    m_connection.SetServerName(QStringLiteral("Msde"));
    m_defaults.kind = TConnectionDefaults::SQLite;
    m_defaults.userName = QStringLiteral("orvik");
    m_defaults.password = QStringLiteral("zup");
    m_defaults.initialCatalog = QStringLiteral("duDid");
    m_defaults.dataSource = DefaultDatabaseFile();
    // A new embedded file gets the suite's tables and the demo shop, so the board shows work at once.
    con.SetNewDatabaseInitialiser([](TAdoConnection &c) {
        Schema::Create(c);
        TDemoShop(c).Seed();
    });
}

TdmOrvik::~TdmOrvik()
{
    con.Close();
}

QString TdmOrvik::DefaultDatabaseFile()
{
    // The file sits in a folder for this program under the platform's shared writable data
    // location.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Tessaron/Orvik/orvik.db");
}

void TdmOrvik::SetConnected()
{
    con.Close();
    // The string built from the defaults is the one the prompt offers when no connection string is
    // stored yet.
    m_connection.BuildConnectionString(m_defaults);
    m_connection.SetApplicationKey(QStringLiteral("Orvik"));
    m_connection.SetServerName(QStringLiteral("Msde"));
    try {
        m_connection.Connect(con);
        CheckSchemaVersion();
    } catch (const std::exception &e) {
        // Any std::exception is reported with the connection string masked, so the password does
        // not appear in the message.
        ReportError(QStringLiteral("Connect to the orvik MSDE"),
                    ExceptionMessage(e) + u'\r' + QStringLiteral("Connection String: ") + TConnectionString::Masked(con.ConnectionString()),
                    QStringLiteral("TdmMain.SetConnected"));
    }
}

void TdmOrvik::CheckSchemaVersion()
{
    try {
        Schema::CheckVersion(con);
    } catch (...) {
        // As a connection that failed: closed, and the next start offers the dialog.
        con.Close();
        m_connection.WriteFailedFlag(true);
        throw;
    }
}
