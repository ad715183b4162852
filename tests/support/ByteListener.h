#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <condition_variable>
#include <mutex>
#include <thread>

// A network receipt printer for the tests: listens on a free port of 127.0.0.1 and keeps
// the bytes of each connection once it ends.
class TByteListener {
public:
    // closeAfterBytes >= 0: drops each connection once it has read that many bytes, with the
    // rest unread, as a printer that fails half way.
    explicit TByteListener(qsizetype closeAfterBytes = -1);
    ~TByteListener();
    TByteListener(const TByteListener &) = delete;
    TByteListener &operator=(const TByteListener &) = delete;

    quint16 Port() const { return m_port; }
    QString Device() const { return QStringLiteral("tcp://127.0.0.1:") + QString::number(m_port); }
    // The bytes of the connections that have ended, waiting up to the time-out for count.
    QList<QByteArray> WaitForJobs(int count, int timeoutMs = 10000);

    // A port of 127.0.0.1 on which nothing listens.
    static quint16 ClosedPort();

private:
    void Run();

    int m_socket = -1;
    quint16 m_port = 0;
    qsizetype m_closeAfter;
    bool m_stop = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QList<QByteArray> m_jobs;
    std::thread m_thread;
};
