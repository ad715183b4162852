/*
 * Buffers rows for one PostgreSQL table in COPY's text format and sends them in a single COPY ...
 * FROM STDIN through libpq. Add converts each value with the connection's dialect and AppendValue.
 * When identities are wanted, Add first prefixes the row with a value taken in advance from the
 * table's identity sequence, so callers know each row's key before the data reaches the server.
 * Flush sends and clears the buffer, and Discard clears it without sending. Without the client
 * library, Available is false and Flush throws.
 */
#include "CopyRows.h"

#include "AdoObjects.h"
#include "base/clsEVxException.h"

#include <QLocale>
#include <algorithm>
#include <utility>

#ifdef TRELVO_HAVE_LIBPQ
#include "PgClient.h"
#endif

namespace {

constexpr int IdentitiesTaken = 1000;  // a round trip to the sequence every that many rows

// A value in COPY's text format: NULL as \N, the separators escaped.
void AppendValue(QByteArray &data, const QVariant &value)
{
    // Invalid and null variants both become COPY's NULL marker \N.
    if (!value.isValid() || value.isNull()) {
        data += "\\N";
        return;
    }
    switch (value.metaType().id()) {
    case QMetaType::LongLong: data += QByteArray::number(value.toLongLong()); return;
    // The shortest text that reads back as the same double.
    case QMetaType::Double: data += QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest); return;
    default: break;
    }
    const QByteArray text = value.toString().toUtf8();
    const auto special = [](char c) { return c == '\\' || c == '\t' || c == '\n' || c == '\r'; };
    // No byte of a multi-byte UTF-8 character equals these ASCII characters, so a byte scan is
    // enough. Text without any of them is appended in one step.
    if (std::none_of(text.begin(), text.end(), special)) {
        data += text;
        return;
    }
    // A backslash, tab, newline or carriage return inside a value becomes a two-character escape,
    // so the value cannot end its field or row early.
    for (const char c : text) {
        switch (c) {
        case '\\': data += "\\\\"; break;
        case '\t': data += "\\t"; break;
        case '\n': data += "\\n"; break;
        case '\r': data += "\\r"; break;
        default: data += c; break;
        }
    }
}

}  // namespace

bool TCopyRows::Available([[maybe_unused]] TAdoConnection &connection)
{
#ifdef TRELVO_HAVE_LIBPQ
    // True only when an open libpq connection sits under the connection.
    return PgClient::Connection(connection) != nullptr;
#else
    return false;
#endif
}

TCopyRows::TCopyRows(TAdoConnection &connection, const QString &table, const QStringList &columns, std::vector<TFieldType> types,
                     bool withIdentity)
    : m_con(connection), m_table(table), m_types(std::move(types)), m_withIdentity(withIdentity)
{
    // Names are rendered by the connection's dialect once, in the order Add receives the values.
    for (const QString &column : columns)
        m_columns.append(m_con.Dialect().Render(column));
}

void TCopyRows::FindIdentity()
{
    TAdoQuery q(&m_con);
    // Finds the table's identity column and the sequence behind it. If the query returns several
    // rows, the first is used.
    q.SetSQL(QStringLiteral("SELECT a.attname AS col, pg_get_serial_sequence(:T, a.attname) AS seq FROM pg_attribute a "
                            "WHERE a.attrelid = to_regclass(:T) AND a.attidentity <> '' AND a.attnum > 0"));
    q.ParamByName(QStringLiteral("T")).SetString(m_table);
    q.Open();
    if (q.IsEmpty())
        throw EDatabaseError(QStringLiteral("The table %1 has no identity column").arg(m_table));
    // Quoted as an identifier for the COPY column list.
    m_identityColumn = u'"' + q.FieldByName(QStringLiteral("col")).AsString() + u'"';
    m_sequence = q.FieldByName(QStringLiteral("seq")).AsString();
}

qlonglong TCopyRows::NextIdentity()
{
    // The identity column is looked up on first use only.
    if (m_sequence.isEmpty())
        FindIdentity();
    if (m_identities.empty()) {
        TAdoQuery q(&m_con);
        // Takes IdentitiesTaken values in one query. Values not yet used stay held for later rows,
        // including rows added after Discard.
        q.SetSQL(QStringLiteral("SELECT nextval(:S) AS id FROM generate_series(1, %1)").arg(IdentitiesTaken));
        q.ParamByName(QStringLiteral("S")).SetString(m_sequence);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            m_identities.push_back(q.FieldByName(QStringLiteral("id")).AsInteger());
        // Reversed so that pop_back hands the values out in the order the query returned them.
        std::reverse(m_identities.begin(), m_identities.end());  // taken from the back, in order
    }
    const qlonglong id = m_identities.back();
    m_identities.pop_back();
    return id;
}

qlonglong TCopyRows::Add(const QVariantList &values)
{
    Q_ASSERT(values.size() == static_cast<qsizetype>(m_types.size()));
    qlonglong id = 0;
    if (m_withIdentity) {
        id = NextIdentity();
        // The identity comes first, matching the column list Flush builds with m_identityColumn
        // ahead of m_columns.
        m_data += QByteArray::number(id);
        m_data += '\t';
    }
    const TDialect &dialect = m_con.Dialect();
    for (size_t i = 0; i < m_types.size(); ++i) {
        if (i > 0)
            m_data += '\t';
        AppendValue(m_data, dialect.ToDriver(m_types[i], values[static_cast<qsizetype>(i)]));
    }
    m_data += '\n';
    ++m_pending;
    return id;
}

void TCopyRows::Discard()
{
    m_data.clear();
    m_pending = 0;
}

void TCopyRows::Flush()
{
    if (m_pending == 0)
        return;
#ifdef TRELVO_HAVE_LIBPQ
    PGconn *pg = PgClient::Connection(m_con);
    if (!pg)
        throw EDatabaseError(QStringLiteral("The connection to the database is not open"));
    const QString columns = (m_withIdentity ? QStringList{m_identityColumn} + m_columns : m_columns).join(u',');
    const QByteArray copy = (QStringLiteral("COPY ") + m_table + QStringLiteral(" (") + columns + QStringLiteral(") FROM STDIN")).toUtf8();
    // The buffer is emptied before the COPY starts, so after a failure no rows remain held to be
    // sent again.
    const QByteArray data = std::exchange(m_data, {});
    m_pending = 0;
    PGresult *start = PQexec(pg, copy.constData());
    PgClient::Check(m_con, start, PGRES_COPY_IN);
    PQclear(start);
    const bool sent = PQputCopyData(pg, data.constData(), static_cast<int>(data.size())) == 1;
    // A failed send ends the COPY with an error message, which makes the server abort it and the
    // check below throw.
    PQputCopyEnd(pg, sent ? nullptr : "the rows could not be sent");
    // The first result is the COPY's outcome. The rest are read off so the connection is free for
    // the next command.
    PGresult *done = PQgetResult(pg);
    while (PGresult *more = PQgetResult(pg))
        PQclear(more);
    PgClient::Check(m_con, done, PGRES_COMMAND_OK);
    PQclear(done);
#else
    throw EDatabaseError(QStringLiteral("This program was built without PostgreSQL's client library"));
#endif
}
