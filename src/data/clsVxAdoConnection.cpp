/*
 * Stores the connection string and a failed-connection flag in the platform settings store under
 * the application's key. It asks the user for a connection string when none is stored, when the
 * last attempt failed, or when the stored one was cut at a semicolon. BuildConnectionString sets
 * the text offered in those prompts, and GetConnectionString decides whether to prompt and returns
 * what is stored afterwards. Connect opens a connection with that string and records success or
 * failure, so a failed flag set in one run brings up the prompt in the next. Each settings access
 * opens its own key through OpenKey.
 */
#include "clsVxAdoConnection.h"

#include "AdoObjects.h"
#include "base/clsEVxException.h"
#include "base/modMsgDlgs.h"

#include "ConnectionString.h"

#include <QFile>
#include <QSettings>

TVxAdoConnection::TVxAdoConnection() : m_companyName(QStringLiteral("Tessaron")) {}

void TVxAdoConnection::SetApplicationKey(const QString &name)
{
    m_applicationKey = name;
    // The key path is used only in error messages here.
    m_keyPath = QStringLiteral("\\Software\\") + m_companyName + u'\\' + name;
}

void TVxAdoConnection::BuildConnectionString(const TConnectionDefaults &defaults)
{
    m_defaults = defaults;
    switch (defaults.kind) {
    case TConnectionDefaults::SQLite:
        // An embedded file needs no credentials, so only the provider and the data source are
        // written.
        m_initialConnectionString = QStringLiteral("Provider=SQLite;Data Source=") + defaults.dataSource + u';';
        return;
    case TConnectionDefaults::PostgreSQL:
    case TConnectionDefaults::SqlServer: break;
    }
    // PostgreSQL gets its own provider name and SQL Server gets the OLE DB one; both carry user,
    // password, catalog and data source.
    const QString provider = defaults.kind == TConnectionDefaults::PostgreSQL ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLOLEDB.1");
    m_initialConnectionString = QStringLiteral("Provider=") + provider + u';' + QStringLiteral("Persist Security Info=True;") +
                                QStringLiteral("User ID=") + defaults.userName + u';' + QStringLiteral("Password=") + defaults.password +
                                u';' + QStringLiteral("Initial Catalog=") + defaults.initialCatalog + u';' +
                                QStringLiteral("Data Source=") + defaults.dataSource + u';';
}

std::unique_ptr<QSettings> TVxAdoConnection::OpenKey() const
{
    auto system = std::make_unique<QSettings>(QSettings::SystemScope, m_companyName, m_applicationKey);
    if (system->isWritable())
        return system;
    // The user's scope still reads what an administrator stored for the whole machine.
    auto user = std::make_unique<QSettings>(QSettings::UserScope, m_companyName, m_applicationKey);
    if (user->isWritable())
        return user;
    return nullptr;
}

QString TVxAdoConnection::GetConnectionString()
{
    auto key = OpenKey();
    // With no writable key, no prompt is shown and an empty string is returned.
    if (!key)
        return {};
    const QString bracket = u'[' + m_applicationKey + u':' + m_serverName + u']';
    const QString stored = key->value(ConnectionStringValueName()).toString();
    // contains is checked as well, because a missing value also reads as empty text.
    if (key->contains(ConnectionStringValueName()) && TConnectionString::LacksDataSource(stored)) {
        // Written by hand without quotes, the string was cut at its first ';'. Nothing is
        // written back until the user confirms a whole one.
        MessageDialog(QStringLiteral("The connection string stored for ") + bracket + QStringLiteral(" names the provider \"") +
                          TConnectionString::Parse(stored).Provider() + QStringLiteral("\" but no data source:") + u'\r' +
                          TConnectionString::Masked(stored) + QStringLiteral("\r\r") + QStringLiteral("A connection string written into ") +
                          key->fileName() + QStringLiteral(" must stand in double quotes, or it ends at its first \";\".") +
                          QStringLiteral("\r\r") + QStringLiteral("Use the next window to give the whole connection string"),
                      mtWarning, {mbOK}, 0);
        const QString written = WrittenText(*key);
        // The prompt starts from the whole text found in the settings file when there is one, and
        // from the cut text otherwise; a cancelled prompt saves nothing.
        if (const std::optional<QString> edited = Prompts().EditConnectionString(written.isEmpty() ? stored : written))
            SaveConnectionString(*edited);
        // SaveConnectionString writes through a separate settings object, so this one is synced
        // before it is read again.
        key->sync();
        return key->value(ConnectionStringValueName()).toString();
    }
    if (!key->contains(ConnectionStringValueName())) {
        MessageDialog(QStringLiteral("Use the following window to specify a connection string for ") + bracket, mtInformation, {mbOK}, 0);
        // The prompt starts from the string built from the defaults, and that string is saved even
        // if the user cancels.
        PromptConnectionString();
    } else if (ReadFailedFlag()) {
        MessageDialog(QStringLiteral("The last attempt to connect to ") + bracket + QStringLiteral(" failed") + QStringLiteral("\r\r") +
                          QStringLiteral("Use the next window to verify the connection settings are correct"),
                      mtInformation, {mbOK}, 0);
        // Seeding the prompt with the stored string lets the user correct it instead of starting
        // again from the defaults.
        m_initialConnectionString = key->value(ConnectionStringValueName()).toString();
        PromptConnectionString();
    }
    key->sync();
    return key->value(ConnectionStringValueName()).toString();
}

QString TVxAdoConnection::WrittenText(const QSettings &key) const
{
    // Only a settings file can hold more than its reader took; the registry holds it whole.
    QFile file(key.fileName());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString prefix = ConnectionStringValueName() + u'=';
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(prefix, Qt::CaseInsensitive)) {
            const QString text = line.mid(prefix.size()).trimmed();
            // A matching line that is itself cut gives nothing, so the caller falls back to the
            // text the reader returned.
            return TConnectionString::LacksDataSource(text) ? QString() : text;
        }
    }
    return {};
}

void TVxAdoConnection::SaveConnectionString(const QString &text)
{
    auto key = OpenKey();
    if (!key)
        return;
    key->setValue(ConnectionStringValueName(), text);
    key->sync();
}

void TVxAdoConnection::PromptConnectionString()
{
    const std::optional<QString> edited = Prompts().EditConnectionString(m_initialConnectionString);
    // When the user cancels, the initial string replaces whatever was stored.
    SaveConnectionString(edited.value_or(m_initialConnectionString));
}

bool TVxAdoConnection::ReadFailedFlag()
{
    auto key = OpenKey();
    if (!key)
        throw EVxException(QStringLiteral("Failed to open the registry key ") + m_keyPath,
                           QStringLiteral("TVxAdoConnection.ReadFailedFlag"));
    // A missing flag reads as 0, so no stored flag counts as a successful last attempt.
    return key->value(FailedValueName(), 0).toInt() != 0;
}

void TVxAdoConnection::WriteFailedFlag(bool failed)
{
    auto key = OpenKey();
    if (!key)
        throw EVxException(QStringLiteral("Failed to open the registry key ") + m_keyPath,
                           QStringLiteral("TVxAdoConnection.WriteFailedFlag"));
    key->setValue(FailedValueName(), failed ? 1 : 0);
    key->sync();
    // The status is checked after sync, when the settings store has tried to write.
    if (key->status() != QSettings::NoError)
        throw EVxException(QStringLiteral("Failed to open the registry key ") + m_keyPath,
                           QStringLiteral("TVxAdoConnection.WriteFailedFlag"));
}

bool TVxAdoConnection::Connect(TAdoConnection &connection)
{
    connection.Close();
    connection.SetConnectionString(GetConnectionString());
    // Left as the user left it (the dialog cancelled): the stored text is kept as it stands.
    if (TConnectionString::LacksDataSource(connection.ConnectionString()))
        throw EDatabaseError(QStringLiteral("The connection string names the provider \"") +
                             TConnectionString::Parse(connection.ConnectionString()).Provider() +
                             QStringLiteral("\" without its Data Source"));
    try {
        connection.Open();
        // A successful open clears the flag, so the next GetConnectionString does not prompt; a
        // failure sets it, and the exception goes on to the caller.
        WriteFailedFlag(false);
        return true;
    } catch (...) {
        WriteFailedFlag(true);
        throw;
    }
}
