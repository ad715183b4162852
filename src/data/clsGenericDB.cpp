/*
 * Runs SQL text through one query object bound to a connection. OpenSQL opens a result set at a
 * chosen cursor location, and ExecSQL runs a statement and returns its row count. ExecStoredProc
 * builds a call through the connection's dialect, runs it through ExecSQL, and reports any failure
 * in an error dialog instead of throwing.
 */
#include "clsGenericDB.h"

#include "base/clsEVxException.h"
#include "base/modMsgDlgs.h"

TGenericDB *GenericDB = nullptr;

TGenericDB::TGenericDB(TAdoConnection *connection) : Query(connection), m_connection(connection) {}

void TGenericDB::OpenSQL(const QString &text, TCursorLocation location)
{
    Query.Close();
    Query.SetSQL(text);
    Query.CursorLocation = location;
    Query.Open();
}

int TGenericDB::ExecSQL(const QString &text)
{
    // The cursor location is forced to server for the statement and restored on both the success
    // path and the exception path, so a later OpenSQL starts from the location it set.
    const TCursorLocation remembered = Query.CursorLocation;
    Query.Close();
    Query.CursorLocation = TCursorLocation::Server;
    Query.SetSQL(text);
    try {
        const int rows = Query.ExecSQL();
        Query.CursorLocation = remembered;
        return rows;
    } catch (...) {
        Query.CursorLocation = remembered;
        throw;
    }
}

bool TGenericDB::ExecStoredProc(const QString &name, const QList<QVariant> &arguments)
{
    try {
        Query.Close();
        QStringList formatted;
        for (const QVariant &argument : arguments) {
            // Strings are quoted with any inner quote doubled, so O'Hara becomes 'O''Hara'; any
            // other type goes in as its toString text.
            if (argument.typeId() == QMetaType::QString)
                formatted.append(u'\'' + argument.toString().replace(u'\'', QStringLiteral("''")) + u'\'');
            else
                formatted.append(argument.toString());
        }
        ExecSQL(m_connection->Dialect().StoredProcCall(name, formatted));
        return true;
    } catch (const std::exception &e) {
        MessageDialog(QStringLiteral("Failed to execute the stored procedure [") + name + u']' + u'\r' + QStringLiteral("Reason: ") +
                          ExceptionMessage(e) + QStringLiteral("\r\r") + QStringLiteral("Exception Raised In: TGenericDB.ExecStoredProc"),
                      mtError, {mbOK}, 0);
        return false;
    }
}
