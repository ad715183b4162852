#include "ChangeWatch.h"

#include "Schema.h"

#include <QSocketNotifier>

#ifdef TRELVO_HAVE_LIBPQ
#include "PgClient.h"
#endif

TChangeWatch::TChangeWatch(TAdoConnection &connection, QObject *parent) : QObject(parent), m_con(connection)
{
    m_con.AddObserver(this);
    if (m_con.Connected())
        Attach();
}

TChangeWatch::~TChangeWatch()
{
    m_con.RemoveObserver(this);
}

void TChangeWatch::ConnectionClosing()
{
    // Let go before the engine's connection and its socket go.
    m_socket.reset();
    m_dataVersion = QSqlQuery();
    m_watching = false;
}

void TChangeWatch::ConnectionOpened()
{
    Attach();
}

void TChangeWatch::Attach()
{
    ConnectionClosing();
    try {
        switch (m_con.Engine()) {
        case TEngine::SQLite:
            m_dataVersion = QSqlQuery(m_con.Database());
            m_dataVersion.setForwardOnly(true);
            if (!m_dataVersion.prepare(QStringLiteral("PRAGMA data_version")))
                return;
            m_version = -1;
            m_watching = true;
            SqliteVersionMoved();  // the version of now
            break;
        case TEngine::PostgreSQL: {
#ifdef TRELVO_HAVE_LIBPQ
            PGconn *pg = PgClient::Connection(m_con);
            if (!pg)
                return;
            m_con.Exec(QStringLiteral("LISTEN ") + QLatin1String(Schema::ChangeChannel));
            m_socket = std::make_unique<QSocketNotifier>(PQsocket(pg), QSocketNotifier::Read);
            connect(m_socket.get(), &QSocketNotifier::activated, this, [this] {
                if (ForeignNotices())
                    emit Noticed();
            });
            m_watching = true;
#endif
            break;
        }
        case TEngine::SqlServer: break;
        }
    } catch (const std::exception &) {
        // Not watched until the connection opens again; the re-read every 10 seconds stays.
        ConnectionClosing();
    }
}

bool TChangeWatch::Check()
{
    if (!m_watching)
        return false;
    return m_con.Engine() == TEngine::SQLite ? SqliteVersionMoved() : ForeignNotices();
}

bool TChangeWatch::SqliteVersionMoved()
{
    if (!m_dataVersion.exec() || !m_dataVersion.next()) {
        m_dataVersion.finish();
        return false;
    }
    const qlonglong version = m_dataVersion.value(0).toLongLong();
    m_dataVersion.finish();  // holds no read lock between looks
    const bool moved = m_version >= 0 && version != m_version;
    m_version = version;
    return moved;
}

bool TChangeWatch::ForeignNotices()
{
    bool foreign = false;
#ifdef TRELVO_HAVE_LIBPQ
    PGconn *pg = PgClient::Connection(m_con);
    if (!pg)
        return false;
    // Reads what the socket holds without waiting; notices that other statements read
    // along the way are in the client's queue already.
    if (!PQconsumeInput(pg)) {
        // The server went away: its socket stays readable. Watched again once reconnected.
        if (m_socket)
            m_socket->setEnabled(false);
        return false;
    }
    const int self = PQbackendPID(pg);
    while (PGnotify *notice = PQnotifies(pg)) {
        if (notice->be_pid != self && qstrcmp(notice->relname, Schema::ChangeChannel) == 0)
            foreign = true;
        PQfreemem(notice);
    }
#endif
    return foreign;
}
