/*
 * Reads and writes connection strings of Key=Value pairs separated by ';', keeping keys in the
 * order they were first set, and maps the Provider value to one of three engines. Parse splits the
 * text, stores each pair through SetValue, then requires TryEngine to recognise the provider.
 * ToString writes the pairs back and quotes any value that a new Parse would not read back intact.
 * Lookups ignore letter case, and Host, Port and OdbcDatabaseName derive SQL Server details from
 * Data Source, Port and the login keys.
 */
#include "ConnectionString.h"

#include "base/clsEVxException.h"

#include <QRegularExpression>

namespace {

// Values may be quoted as OLE DB allows ("..." or '...') when they hold ';' or '='.
QString Unquote(const QString &value)
{
    // Strips one pair of matching outer quotes, so 'a;b' becomes a;b. A value that opens with one
    // kind of quote and closes with the other is kept as it is.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

QString QuoteIfNeeded(const QString &value)
{
    // Quotes a value that holds ';' or '=', or has leading or trailing blanks Parse would trim.
    // Double quotes are used unless the value holds one: a;b is written "a;b" and x"y;z is written
    // 'x"y;z'.
    if (value.contains(u';') || value.contains(u'=') || value != value.trimmed())
        return value.contains(u'"') ? u'\'' + value + u'\'' : u'"' + value + u'"';
    return value;
}

}  // namespace

TConnectionString TConnectionString::Parse(const QString &text)
{
    TConnectionString result;
    // pos is the start of the next pair and always moves past a ';' or to the end. For
    // "Provider=SQLite;Data Source=shop.db" the first turn stores Provider=SQLite and sets pos to
    // 16; the second stores Data Source=shop.db and ends the loop.
    int pos = 0;
    const int n = text.size();
    while (pos < n) {
        int eq = text.indexOf(u'=', pos);
        const int semi = text.indexOf(u';', pos);
        // A segment with no '=' before the next ';' is not a pair. Blank segments, such as the one
        // in "a=1;;b=2" or after a trailing ';', are skipped; any other text throws.
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            const QString junk = text.mid(pos, semi < 0 ? -1 : semi - pos).trimmed();
            if (!junk.isEmpty())
                throw EDatabaseError(
                    QStringLiteral("The connection string is not understood near \"%1\": expected Key=Value pairs separated by ';'")
                        .arg(junk));
            pos = semi < 0 ? n : semi + 1;
            continue;
        }
        const QString key = text.mid(pos, eq - pos).trimmed();
        if (key.isEmpty())
            throw EDatabaseError(QStringLiteral("The connection string has a value without a key at position %1").arg(pos + 1));
        // Only spaces are skipped, so a quote that follows them is taken as the start of a quoted
        // value.
        int valueStart = eq + 1;
        while (valueStart < n && text.at(valueStart) == u' ')
            ++valueStart;
        int end;
        if (valueStart < n && (text.at(valueStart) == u'"' || text.at(valueStart) == u'\'')) {
            // A quoted value ends at the next quote of the same kind, so ';' and '=' inside it are
            // kept. Any text between the closing quote and the following ';' is dropped.
            const int close = text.indexOf(text.at(valueStart), valueStart + 1);
            if (close < 0)
                throw EDatabaseError(QStringLiteral("The connection string has an unterminated quoted value for \"%1\"").arg(key));
            end = close + 1;
            const int next = text.indexOf(u';', end);
            result.SetValue(key, Unquote(text.mid(valueStart, end - valueStart)));
            pos = next < 0 ? n : next + 1;
            continue;
        }
        // An unquoted value runs to the next ';' or the end of the text and is trimmed.
        end = text.indexOf(u';', valueStart);
        if (end < 0)
            end = n;
        result.SetValue(key, text.mid(valueStart, end - valueStart).trimmed());
        pos = end + 1;
    }
    TEngine engine;
    // Every value Parse returns has a provider that maps to an engine. A missing provider and an
    // unknown one get different messages.
    if (!TryEngine(result.Provider(), &engine))
        throw EDatabaseError(
            result.Provider().isEmpty()
                ? QStringLiteral("The connection string names no Provider (SQLite, PostgreSQL or SQLOLEDB.1)")
                : QStringLiteral("The connection string names an unknown Provider \"%1\" (use SQLite, PostgreSQL or SQLOLEDB.1)")
                      .arg(result.Provider()));
    return result;
}

QString TConnectionString::Value(const QString &key) const
{
    for (const auto &pair : m_pairs)
        if (pair.first.compare(key, Qt::CaseInsensitive) == 0)
            return pair.second;
    return {};
}

bool TConnectionString::Has(const QString &key) const
{
    for (const auto &pair : m_pairs)
        if (pair.first.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void TConnectionString::Remove(const QString &key)
{
    // Removes every pair whose key matches in any letter case; a key that is absent is no error.
    m_pairs.removeIf([&](const QPair<QString, QString> &pair) { return pair.first.compare(key, Qt::CaseInsensitive) == 0; });
}

QStringList TConnectionString::Keys() const
{
    QStringList keys;
    for (const auto &pair : m_pairs)
        keys.append(pair.first);
    return keys;
}

void TConnectionString::SetValue(const QString &key, const QString &value)
{
    // Setting "password" when "Password" exists replaces the value but keeps the first spelling
    // and its position. As a result, m_pairs never holds one key twice.
    for (auto &pair : m_pairs)
        if (pair.first.compare(key, Qt::CaseInsensitive) == 0) {
            pair.second = value;
            return;
        }
    m_pairs.append({key, value});
}

QString TConnectionString::ToString() const
{
    QString text;
    // Each pair ends with ';', and Parse skips that trailing separator as a blank segment.
    for (const auto &pair : m_pairs)
        text += pair.first + u'=' + QuoteIfNeeded(pair.second) + u';';
    return text;
}

bool TConnectionString::TryEngine(const QString &provider, TEngine *engine)
{
    // Names are trimmed and matched without regard to case. SQL Server is also matched by prefix,
    // so SQLOLEDB.1 and names starting with MSOLEDBSQL both select it. On false, *engine is left
    // untouched.
    const QString p = provider.trimmed();
    auto is = [&](const char *name) { return p.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("SQLite"))
        *engine = TEngine::SQLite;
    else if (is("PostgreSQL"))
        *engine = TEngine::PostgreSQL;
    else if (is("MSSQL") || p.startsWith(QLatin1String("SQLOLEDB"), Qt::CaseInsensitive) ||
             p.startsWith(QLatin1String("MSOLEDBSQL"), Qt::CaseInsensitive))
        *engine = TEngine::SqlServer;
    else
        return false;
    return true;
}

TEngine TConnectionString::Engine() const
{
    // A missing or unknown provider falls back to SQL Server, because TryEngine leaves the preset
    // value when it fails.
    TEngine engine = TEngine::SqlServer;
    TryEngine(Provider(), &engine);
    return engine;
}

QString TConnectionString::ProviderOf(TEngine engine)
{
    switch (engine) {
    case TEngine::SQLite: return QStringLiteral("SQLite");
    case TEngine::PostgreSQL: return QStringLiteral("PostgreSQL");
    case TEngine::SqlServer: break;
    }
    // SQL Server is named SQLOLEDB.1, which TryEngine maps back to the same engine, so the two
    // functions round-trip for all three engines.
    return QStringLiteral("SQLOLEDB.1");
}

QString TConnectionString::Host() const
{
    QString source = DataSource();
    const int comma = source.indexOf(u',');
    // "srv,1434" gives "srv"; a Data Source without a comma is returned whole, trimmed.
    return (comma < 0 ? source : source.left(comma)).trimmed();
}

int TConnectionString::Port() const
{
    const QString port = Value(QStringLiteral("Port"));
    // A Port key wins over a ",port" suffix. A source without a comma, or text that is not a
    // number, gives 0.
    if (!port.isEmpty())
        return port.toInt();
    const QString source = DataSource();
    const int comma = source.indexOf(u',');
    return comma < 0 ? 0 : source.mid(comma + 1).trimmed().toInt();
}

QString TConnectionString::OdbcDatabaseName() const
{
    // A named instance ("host\SQLEXPRESS") is left to FreeTDS as the server name.
    QString text = QStringLiteral("DRIVER={FreeTDS};SERVER=") + Host() + u';';
    // A port is written when one is set. It is also written when the host names no instance, using
    // 1433 in that case. "srv\SQLEXPRESS" with no port gets no PORT key.
    if (Port() > 0 || !Host().contains(u'\\'))
        text += QStringLiteral("PORT=") + QString::number(Port() > 0 ? Port() : 1433) + u';';
    if (!Catalog().isEmpty())
        text += QStringLiteral("DATABASE=") + Catalog() + u';';
    if (!User().isEmpty())
        text += QStringLiteral("UID=") + User() + u';';
    if (Has(QStringLiteral("Password")))
        text += QStringLiteral("PWD={") + QString(Password()).replace(u'}', QStringLiteral("}}")) + QStringLiteral("};");
    text += QStringLiteral("TDS_Version=7.4;");
    return text;
}

QString TConnectionString::Masked(const QString &text)
{
    // Group 1 keeps the key, the '=' and the blanks around it. Group 2 takes a quoted value whole,
    // or else everything up to the next ';'. The \b keeps "UserPassword" from matching inside the
    // longer word.
    static const QRegularExpression password(QStringLiteral(R"((\b(?:password|pwd)\s*=\s*)("[^"]*"|'[^']*'|[^;]*))"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString masked = text;
    masked.replace(password, QStringLiteral("\\1********"));
    return masked;
}

bool TConnectionString::LacksDataSource(const QString &text)
{
    try {
        const TConnectionString cs = Parse(text);
        // True only when the text parses with a known Provider and has an empty or blank Data
        // Source, as in "Provider=SQLite". A parse failure gives false.
        return !cs.Provider().trimmed().isEmpty() && cs.DataSource().trimmed().isEmpty();
    } catch (const EDatabaseError &) {
        return false;  // not understood at all: the connection says why
    }
}
