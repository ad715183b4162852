#pragma once

#include "AdoObjects.h"

#include <QObject>
#include <QSqlQuery>
#include <memory>

class QSocketNotifier;

// Tells whether another program changed the database, cheaply enough to ask every second:
// - SQLite: the file's data version, which moves with every commit made through another
//   connection (not this one's own);
// - PostgreSQL: the notices that the tables' triggers send on Schema::ChangeChannel, which
//   this connection listens to; those of this connection's own statements are ignored;
// - SQL Server: never (Watching() is false).
// Listening starts again on the new connection after a reconnection.
class TChangeWatch : public QObject, private TConnectionObserver {
    Q_OBJECT
public:
    explicit TChangeWatch(TAdoConnection &connection, QObject *parent = nullptr);
    ~TChangeWatch() override;

    // The engine tells of changes, and the connection is being watched.
    bool Watching() const { return m_watching; }
    // True when something changed since the last look. Reads no rows of the suite's tables;
    // a failure to look says nothing (the board's re-read reports what is wrong).
    bool Check();

signals:
    // A notice of another program's change arrived on the connection (PostgreSQL).
    void Noticed();

private:
    void ConnectionClosing() override;
    void ConnectionOpened() override;
    void Attach();
    bool SqliteVersionMoved();
    bool ForeignNotices();

    TAdoConnection &m_con;
    bool m_watching = false;
    QSqlQuery m_dataVersion;  // SQLite: "PRAGMA data_version", kept prepared
    qlonglong m_version = -1;
    std::unique_ptr<QSocketNotifier> m_socket;  // PostgreSQL: the connection's socket
};
