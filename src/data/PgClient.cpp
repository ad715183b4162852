/*
 * Reaches the PostgreSQL client objects that sit beneath Qt's SQL driver and turns a failed client
 * call into the connection's own error. Connection and Result unwrap the driver's opaque handles
 * and return nullptr whenever the engine, the driver or the handle's registered type does not
 * match. Fail and Check are the error path: they gather the engine's SQLSTATE and message from a
 * result, or from the connection when the result has none, then hand a Qt-style error to the
 * connection.
 */
#include "PgClient.h"

#include "AdoObjects.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>

namespace PgClient {

// Qt's driver hands out the client's pointers in a QVariant, named after the client's
// struct ("pg_conn*") or its typedef ("PGconn*") depending on how Qt registered it.
template <typename Pointer>
Pointer Unwrap(const QVariant &handle, const char *structName, const char *typedefName)
{
    // Both spellings are accepted because the handle's registered type name differs between Qt
    // builds; any other name, or an invalid handle, yields nullptr rather than a wrong cast.
    if (!handle.isValid() || (qstrcmp(handle.typeName(), structName) != 0 && qstrcmp(handle.typeName(), typedefName) != 0))
        return nullptr;
    return *static_cast<const Pointer *>(handle.constData());
}

PGconn *Connection(const TAdoConnection &connection)
{
    if (connection.Engine() != TEngine::PostgreSQL)
        return nullptr;
    const QSqlDatabase db = connection.Database();
    return db.driver() ? Unwrap<PGconn *>(db.driver()->handle(), "pg_conn*", "PGconn*") : nullptr;
}

const PGresult *Result(const QSqlQuery &query)
{
    return query.result() ? Unwrap<PGresult *>(query.result()->handle(), "pg_result*", "PGresult*") : nullptr;
}

void Fail(TAdoConnection &connection, PGresult *result)
{
    PGconn *pg = Connection(connection);
    // SQLSTATE and message are copied into QStrings here, before PQclear below frees the result
    // that their C strings point into.
    const QString state = result ? QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QString();
    QString message = result ? QString::fromUtf8(PQresultErrorMessage(result)) : QString();
    if (message.isEmpty() && pg)
        message = QString::fromUtf8(PQerrorMessage(pg));
    PQclear(result);
    connection.Fail(QSqlError(QStringLiteral("QPSQL: Unable to create query"), message, QSqlError::StatementError, state));
}

void Check(TAdoConnection &connection, PGresult *result, ExecStatusType expected)
{
    // A null result, which the client returns when it could not even send the command, fails as
    // well.
    if (!result || PQresultStatus(result) != expected)
        Fail(connection, result);
}

}  // namespace PgClient
