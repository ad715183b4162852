/*
 * Turns SQL written for SQL Server into text that SQLite or PostgreSQL accept, and converts values
 * between the program's own types and what each engine's driver binds and returns. Render leaves
 * SQL Server text alone. For the other engines it runs the statement through a chain of pattern
 * rewrites, then a character scan guided by SqlText::CodeMask that requotes bracketed names and
 * replaces GetDate(), then turns a leading TOP into LIMIT. Plan runs before Render and splits two
 * statement shapes that need more than text changes: an IF NOT EXISTS ... ELSE upsert, and an
 * insert followed by an @@IDENTITY select. ToDriver writes values, and the Read methods undo its
 * per-engine choices.
 */
#include "Dialect.h"

#include "SqlText.h"

#include <QRegularExpression>
#include <QTime>

namespace {

// The zero date as PostgreSQL text; ZeroDateLiteral gives it where SQLite uses the plain number 0.
const QString kEpochPg = QStringLiteral("'1899-12-30 00:00:00'");

// Shared by DateTimeLiteral and ToDriver, so literal and bound PostgreSQL timestamps use the same
// text.
QString PgTimestampText(TDateTime value)
{
    return DateTimes::ToIsoText(value);
}

constexpr auto CaseFree = QRegularExpression::CaseInsensitiveOption;

// "IF EXISTS(SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME = 'T') DROP TABLE T"
QString DropIfExists(const QString &sql)
{
    static const QRegularExpression drop(
        QStringLiteral("^\\s*IF\\s+EXISTS\\s*\\(\\s*SELECT\\s+TABLE_NAME\\s+FROM\\s+INFORMATION_SCHEMA\\.TABLES\\s+"
                       "WHERE\\s+TABLE_NAME\\s*=\\s*'(\\w+)'\\s*\\)\\s*DROP\\s+TABLE\\s+(\\w+)\\s*;?\\s*$"),
        CaseFree);
    const auto m = drop.match(sql);
    // The statement is rewritten only when the tested table and the dropped table are the same
    // name (case aside); anything else is returned untouched.
    if (!m.hasMatch() || m.captured(1).compare(m.captured(2), Qt::CaseInsensitive) != 0)
        return sql;
    return QStringLiteral("DROP TABLE IF EXISTS ") + m.captured(2);
}

// "SELECT list INTO T FROM ..." makes a table of the rows: "CREATE TABLE T AS SELECT list FROM ...".
QString SelectInto(const QString &sql)
{
    static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\b"), CaseFree);
    // The cheap substring test skips the keyword search for most statements.
    if (!sql.contains(QLatin1String("INTO"), Qt::CaseInsensitive) || !select.match(sql).hasMatch())
        return sql;
    const int into = SqlText::FindKeyword(sql, QStringLiteral("INTO"));
    const int from = into < 0 ? -1 : SqlText::FindKeyword(sql, QStringLiteral("FROM"), into);
    if (from < 0)
        return sql;
    // The 4 is the length of "INTO". For "SELECT a, b INTO T FROM U WHERE x" the table is "T" and
    // the result is "CREATE TABLE T AS SELECT a, b FROM U WHERE x".
    const QString table = sql.mid(into + 4, from - into - 4).trimmed();
    return QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" AS ") + sql.left(into).trimmed() + u' ' + sql.mid(from);
}

// "INSERT INTO T (columns) (SELECT ...)": the parentheses around the SELECT go.
QString InsertSelect(const QString &sql)
{
    static const QRegularExpression insert(QStringLiteral("^\\s*INSERT\\s+INTO\\s+[\\w\\[\\]]+\\s*\\([^()]*\\)\\s*(\\()\\s*SELECT\\b"),
                                           CaseFree);
    const auto m = insert.match(sql);
    if (!m.hasMatch())
        return sql;
    const int open = m.capturedStart(1), close = SqlText::MatchingParen(sql, open);
    // Only when the closing parenthesis ends the statement, apart from spaces; otherwise the
    // parentheses may carry something else, so nothing changes.
    if (close < 0 || !QStringView(sql).mid(close + 1).trimmed().isEmpty())
        return sql;
    // left(open) keeps the column list and its trailing space: "INSERT INTO T (a) (SELECT a FROM
    // U)" becomes "INSERT INTO T (a) SELECT a FROM U".
    return sql.left(open) + sql.mid(open + 1, close - open - 1).trimmed();
}

// "UPDATE T SET ... FROM T, U WHERE ...": the target is not named again in its own FROM.
QString UpdateFrom(const QString &sql)
{
    static const QRegularExpression update(QStringLiteral("^\\s*UPDATE\\s+(\\w+)\\s+SET\\b"), CaseFree);
    const auto m = update.match(sql);
    if (!m.hasMatch() || !sql.contains(QLatin1String("FROM"), Qt::CaseInsensitive))
        return sql;
    const int from = SqlText::FindKeyword(sql, QStringLiteral("FROM"));
    const int where = from < 0 ? -1 : SqlText::FindKeyword(sql, QStringLiteral("WHERE"), from);
    if (where < 0)
        return sql;
    // The sources are split on every comma, so this holds for a plain list of table names.
    QStringList sources = sql.mid(from + 4, where - from - 4).split(u',');
    for (QString &source : sources)
        source = source.trimmed();
    // Left unchanged when the target was not listed, or when dropping it would leave FROM empty.
    // "UPDATE T SET x = 1 FROM T, U WHERE T.id = U.id" becomes "... FROM U WHERE ...", so T is not
    // joined a second time.
    if (sources.removeIf([&](const QString &s) { return s.compare(m.captured(1), Qt::CaseInsensitive) == 0; }) == 0 || sources.isEmpty())
        return sql;
    return sql.left(from + 4) + u' ' + sources.join(QStringLiteral(", ")) + u' ' + sql.mid(where);
}

// "CAST(CONVERT(NVARCHAR, x, 112) + ' 12:00:00' AS DATETIME)": the day of x at that time.
QString DayAtTime(const QString &sql, TEngine engine)
{
    static const QRegularExpression dayAt(
        QStringLiteral("CAST\\s*\\(\\s*CONVERT\\s*\\(\\s*N?VARCHAR\\s*(?:\\(\\s*\\d+\\s*\\))?\\s*,\\s*([\\w.\\[\\]]+)\\s*,\\s*112\\s*\\)"
                       "\\s*\\+\\s*'\\s*(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*'\\s*AS\\s+DATETIME\\s*\\)"),
        CaseFree);
    if (!sql.contains(QLatin1String("CONVERT"), Qt::CaseInsensitive))
        return sql;
    QString out = sql;
    for (auto m = dayAt.match(out); m.hasMatch();) {
        // Seconds are optional; an empty capture gives toInt 0, so '8:30' is read as 08:30:00.
        const int h = m.captured(2).toInt(), min = m.captured(3).toInt(), sec = m.captured(4).toInt();
        const QString day = m.captured(1);
        const QString rendered =
            engine == TEngine::PostgreSQL
                ? QStringLiteral("(date_trunc('day', %1) + INTERVAL '%2')")
                      .arg(day, QTime(h, min, sec).toString(QStringLiteral("HH:mm:ss")))
                : QStringLiteral("(CAST(%1 AS INTEGER) + %2)").arg(day, QString::number(DateTimes::EncodeTime(h, min, sec), 'g', 17));
        out.replace(m.capturedStart(), m.capturedLength(), rendered);
        // The search resumes after the inserted text, so a replacement is never matched again.
        m = dayAt.match(out, m.capturedStart() + rendered.size());
    }
    return out;
}

// A bracketed column plus or minus a number is a date-time moved by that many days: the
// stored day count does it on SQLite, an interval on PostgreSQL.
QString DayArithmetic(const QString &sql)
{
    static const QRegularExpression moved(QStringLiteral("((?:\\w+\\.)?\\[\\w+\\])\\s*([-+])\\s*(\\d+(?:\\.\\d+)?)(?![\\w.])"));
    QString out = sql;
    for (auto m = moved.match(out); m.hasMatch();) {
        QString rendered = m.captured();
        // The mask is rebuilt on each pass because every replacement shifts later positions. A
        // match that starts outside code is kept as it is and skipped.
        if (SqlText::CodeMask(out)[m.capturedStart()]) {
            // "[Due] + 1" becomes "([Due] + 1 * INTERVAL '1 day')"; fractions carry through, so
            // 0.5 is half a day.
            rendered = QStringLiteral("(%1 %2 %3 * INTERVAL '1 day')").arg(m.captured(1), m.captured(2), m.captured(3));
            out.replace(m.capturedStart(), m.capturedLength(), rendered);
        }
        m = moved.match(out, m.capturedStart() + rendered.size());
    }
    return out;
}

// The statements of the suite that only SQL Server understands as written.
QString RewriteServerStatement(const QString &sql, TEngine engine)
{
    // Each step returns its input unchanged when the pattern does not match, so a statement is
    // changed by at most the steps whose shape it has.
    QString out = UpdateFrom(InsertSelect(SelectInto(DropIfExists(sql))));
    out = DayAtTime(out, engine);
    // Only PostgreSQL needs this: on SQLite the column already holds a day count, so adding a
    // number moves it by days as written.
    return engine == TEngine::PostgreSQL ? DayArithmetic(out) : out;
}

}  // namespace

QString TDialect::Render(const QString &written) const
{
    if (m_engine == TEngine::SqlServer)
        return written;
    const QString sql = RewriteServerStatement(written, m_engine);
    // The mask comes from the rewritten text, since positions in the original no longer line up.
    const QList<bool> mask = SqlText::CodeMask(sql);
    QString out;
    out.reserve(sql.size() + 32);
    const int n = sql.size();
    for (int i = 0; i < n;) {
        const QChar c = sql.at(i);
        // Only the first character of a bracketed name passes this test: the previous character is
        // code and this one is not.
        if (c == u'[' && !mask[i] && (i == 0 || mask[i - 1])) {  // opens a bracketed name, not inside a literal
            const int close = sql.indexOf(u']', i);
            const QString name = sql.mid(i + 1, close - i - 1);
            // PostgreSQL folds unquoted names to lower case: so does the schema.
            out += m_engine == TEngine::PostgreSQL ? u'"' + name.toLower() + u'"' : u'[' + name + u']';
            i = close + 1;
            continue;
        }
        // A GetDate match must start in code and not in the middle of a word. Spaces may come
        // between the name and "()", so "GetDate ()" is replaced too.
        if (mask[i] && (c == u'G' || c == u'g') && (i == 0 || !sql.at(i - 1).isLetterOrNumber())) {
            int j = i + 7;
            if (QStringView(sql).mid(i, 7).compare(QStringLiteral("GetDate"), Qt::CaseInsensitive) == 0) {
                while (j < n && sql.at(j).isSpace())
                    ++j;
                if (j + 1 < n && sql.at(j) == u'(' && sql.at(j + 1) == u')') {
                    out += Now();
                    i = j + 2;
                    continue;
                }
            }
        }
        out += c;
        ++i;
    }
    // "SELECT TOP n ..." of a single statement becomes "SELECT ... LIMIT n".
    static const QRegularExpression top(QStringLiteral("^\\s*SELECT\\s+TOP\\s+(\\d+)\\s+"), QRegularExpression::CaseInsensitiveOption);
    const auto m = top.match(out);
    // Because LIMIT is added at the very end, it follows any ORDER BY: "SELECT TOP 5 a FROM T
    // ORDER BY a;" becomes "SELECT a FROM T ORDER BY a LIMIT 5".
    if (m.hasMatch()) {
        QString rest = out.mid(m.capturedEnd()).trimmed();
        if (rest.endsWith(u';'))
            rest.chop(1);
        out = QStringLiteral("SELECT ") + rest + QStringLiteral(" LIMIT ") + m.captured(1);
    }
    return out;
}

TStatementPlan TDialect::Plan(const QString &sql) const
{
    TStatementPlan plan;
    plan.sql = sql;
    if (m_engine == TEngine::SqlServer)
        return plan;

    static const QRegularExpression ifNotExists(QStringLiteral("^\\s*IF\\s+NOT\\s+EXISTS\\s*\\("),
                                                QRegularExpression::CaseInsensitiveOption);
    const auto m = ifNotExists.match(sql);
    if (m.hasMatch()) {
        const int open = m.capturedEnd() - 1;
        const int close = SqlText::MatchingParen(sql, open);
        const int elsePos = close < 0 ? -1 : SqlText::FindKeyword(sql, QStringLiteral("ELSE"), close);
        // FindKeyword returns a negative value when ELSE is missing; the statement then falls
        // through to the identity check and plain rendering.
        if (elsePos > 0) {
            plan.kind = TStatementPlan::Kind::Upsert;
            plan.exists = Render(sql.mid(open + 1, close - open - 1).trimmed());
            plan.insert = Render(sql.mid(close + 1, elsePos - close - 1).trimmed());
            // The 4 skips "ELSE". Each of the three pieces is rendered separately, so each gets
            // the full rewrite chain.
            plan.update = Render(sql.mid(elsePos + 4).trimmed());
            return plan;
        }
    }

    static const QRegularExpression identity(QStringLiteral("\\s*;?\\s*SELECT\\s+:(\\w+)\\s*=\\s*@@IDENTITY\\s*;?\\s*$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto id = identity.match(sql);
    if (id.hasMatch()) {
        plan.kind = TStatementPlan::Kind::InsertIdentity;
        plan.identityParam = id.captured(1);
        // Only the text before the trailing select is kept and rendered; the parameter name is
        // returned without its colon.
        plan.sql = Render(sql.left(id.capturedStart()));
        return plan;
    }
    plan.sql = Render(sql);
    return plan;
}

QString TDialect::BoolLiteral(bool value) const
{
    if (!value)
        return QStringLiteral("0");
    // Only true differs by engine: -1 on SQL Server, 1 elsewhere, matching the 1 that ToDriver
    // binds for SQLite and PostgreSQL.
    return m_engine == TEngine::SqlServer ? QStringLiteral("-1") : QStringLiteral("1");
}

QString TDialect::DateTimeLiteral(TDateTime value) const
{
    switch (m_engine) {
    case TEngine::SQLite: return QString::number(value, 'g', 17);
    case TEngine::PostgreSQL: return u'\'' + PgTimestampText(value) + u'\'';
    case TEngine::SqlServer: break;
    }
    return u'\'' + DateTimes::ToSqlText(value) + u'\'';
}

QString TDialect::ZeroDateLiteral() const
{
    return m_engine == TEngine::PostgreSQL ? kEpochPg : QStringLiteral("0");
}

QString TDialect::Now() const
{
    switch (m_engine) {
    case TEngine::SQLite: return QStringLiteral("(julianday('now','localtime') - 2415018.5)");
    case TEngine::PostgreSQL: return QStringLiteral("LOCALTIMESTAMP");
    case TEngine::SqlServer: break;
    }
    return QStringLiteral("GetDate()");
}

QString TDialect::StoredProcCall(const QString &name, const QStringList &args) const
{
    if (m_engine == TEngine::PostgreSQL)
        return QStringLiteral("CALL ") + name + u'(' + args.join(u',') + u')';
    // A single space follows the name even without arguments.
    return QStringLiteral("EXEC ") + name + u' ' + args.join(u',');
}

QVariant TDialect::ToDriver(TFieldType type, const QVariant &value) const
{
    // A null is bound as a typed null of the same kind the engine gets for a non-null value, e.g.
    // a double for a SQLite date-time.
    if (!value.isValid() || value.isNull()) {
        switch (type) {
        case TFieldType::Integer:
        case TFieldType::Boolean: return QVariant(QMetaType::fromType<qlonglong>());
        case TFieldType::Float:
        case TFieldType::Currency: return QVariant(QMetaType::fromType<double>());
        case TFieldType::DateTime:
            return m_engine == TEngine::SQLite       ? QVariant(QMetaType::fromType<double>())
                   : m_engine == TEngine::PostgreSQL ? QVariant(QMetaType::fromType<QString>())
                                                     : QVariant(QMetaType::fromType<QDateTime>());
        case TFieldType::Binary: return QVariant(QMetaType::fromType<QByteArray>());
        case TFieldType::String: break;
        }
        return QVariant(QMetaType::fromType<QString>());
    }
    switch (type) {
    case TFieldType::String: {
        QString text = value.toString();
        if (m_engine == TEngine::PostgreSQL) {
            if (text == NulString())
                return QStringLiteral("");  // stands for the NUL text, which PostgreSQL cannot hold
            // Embedded NUL characters are dropped, since PostgreSQL text cannot hold them.
            text.remove(QChar(0));
        }
        return text;
    }
    case TFieldType::Integer: return value.toLongLong();
    case TFieldType::Boolean: return qlonglong(value.toBool() ? 1 : 0);
    case TFieldType::Float: return value.toDouble();
    case TFieldType::Currency: {
        const Currency c =
            value.metaType() == QMetaType::fromType<Currency>() ? value.value<Currency>() : Currency::FromDouble(value.toDouble());
        if (m_engine == TEngine::SQLite)
            return c.ToDouble();
        // Outside SQLite the amount goes as text from ToString(4) rather than as a double.
        return c.ToString(4);
    }
    case TFieldType::DateTime: {
        const TDateTime dt = value.toDouble();
        if (m_engine == TEngine::SQLite)
            return dt;
        if (m_engine == TEngine::PostgreSQL)
            return PgTimestampText(dt);
        return DateTimes::ToQDateTime(dt);
    }
    case TFieldType::Binary: return value.toByteArray();
    }
    return value;
}

QString TDialect::ReadString(const QVariant &value) const
{
    if (value.isNull())
        return {};
    if (value.metaType() == QMetaType::fromType<QDateTime>())
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    QString text = value.toString();
    // The reverse of ToDriver on PostgreSQL: empty text read back is taken as the NUL text,
    // whether or not it was written that way.
    if (m_engine == TEngine::PostgreSQL && text.isEmpty() && value.metaType() == QMetaType::fromType<QString>())
        return NulString();
    return text;
}

TDateTime TDialect::ReadDateTime(const QVariant &value) const
{
    if (value.isNull() || !value.isValid())
        return DateTimes::Zero;
    switch (value.metaType().id()) {
    case QMetaType::QDateTime: return DateTimes::FromQDateTime(value.toDateTime());
    case QMetaType::QDate: return DateTimes::FromDate(value.toDate());
    case QMetaType::QString: {
        const QString text = value.toString();
        bool ok = false;
        // Numeric text is taken as a day count first, then ISO text through DateTimes, and last
        // Qt's own ISO parser.
        const double d = text.toDouble(&ok);
        if (ok)
            return d;
        TDateTime parsed = DateTimes::Zero;
        if (DateTimes::FromIsoText(text, parsed))
            return parsed;
        return DateTimes::FromQDateTime(QDateTime::fromString(text, Qt::ISODateWithMs));
    }
    // Numbers, such as a SQLite REAL, are already day counts.
    default: return value.toDouble();
    }
}

Currency TDialect::ReadCurrency(const QVariant &value) const
{
    if (value.isNull() || !value.isValid())
        return {};
    if (value.metaType().id() == QMetaType::QString) {
        bool ok = false;
        const Currency c = Currency::FromString(value.toString(), &ok);
        if (ok)
            return c;
    }
    return Currency::FromDouble(value.toDouble());
}
