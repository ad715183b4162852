#pragma once

#include "Dialect.h"

#include <QByteArray>
#include <QStringList>
#include <QVariantList>
#include <vector>

class TAdoConnection;

// Rows of one table held back and sent to PostgreSQL in one COPY, inside the caller's
// transaction: a writer of many rows then pays one round trip a table instead of one a row.
// Only on PostgreSQL, and only when the program is built with its client library.
class TCopyRows {
public:
    static bool Available(TAdoConnection &connection);

    // columns as the suite spells them ("[DATE]" too); withIdentity: each row gets the next
    // value of the table's identity column, taken from its sequence ahead of the COPY.
    TCopyRows(TAdoConnection &connection, const QString &table, const QStringList &columns, std::vector<TFieldType> types,
              bool withIdentity);

    // Holds one row, values in column order; returns its identity (0 without one).
    qlonglong Add(const QVariantList &values);
    int Pending() const { return m_pending; }
    // Sends the rows held; throws EDatabaseError with the engine's reason.
    void Flush();
    // Forgets the rows held (their transaction was rolled back).
    void Discard();

private:
    qlonglong NextIdentity();
    void FindIdentity();

    TAdoConnection &m_con;
    QString m_table;
    QStringList m_columns;
    std::vector<TFieldType> m_types;
    bool m_withIdentity;
    QString m_identityColumn, m_sequence;
    std::vector<qlonglong> m_identities;  // taken from the sequence, not yet used
    QByteArray m_data;                    // the rows in COPY's text format
    int m_pending = 0;
};
