/*
 * Runs a loopback TCP sink that takes connections on a background thread and keeps the bytes of
 * each one once it ends, for tests to wait on. The constructor binds a port the kernel picks and
 * starts Run. Run loops on a short poll so it can see m_stop. It reads each client until the peer
 * closes or the optional byte cap is reached. It appends one entry per connection to m_jobs and
 * wakes waiters. The destructor sets m_stop under the mutex, joins the thread, then closes the
 * socket. All of m_jobs and m_stop is shared under m_mutex.
 */
#include "ByteListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// sin_port is left zero by the value-initialisation, so bind lets the kernel choose a free port,
// which getsockname reads back into the out-parameter; any failed step throws.
int BoundSocket(quint16 &port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        throw std::runtime_error("no loopback port for the test listener");
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

TByteListener::TByteListener(qsizetype closeAfterBytes) : m_closeAfter(closeAfterBytes)
{
    m_socket = BoundSocket(m_port);
    ::listen(m_socket, 8);
    // The thread starts only after the socket listens and every field is set, since Run uses them
    // at once.
    m_thread = std::thread([this] { Run(); });
}

TByteListener::~TByteListener()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    // Joining before the close keeps Run from polling a closed descriptor; the stop is seen within
    // one 50 ms poll.
    m_thread.join();
    ::close(m_socket);
}

quint16 TByteListener::ClosedPort()
{
    // Binds to get a free port, then closes without listening, so connecting to that port is
    // refused.
    quint16 port = 0;
    ::close(BoundSocket(port));
    return port;
}

void TByteListener::Run()
{
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stop)
                return;
        }
        pollfd p{m_socket, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int client = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        QByteArray bytes;
        char buffer[4096];
        for (;;) {
            qsizetype want = sizeof buffer;
            // With a cap, each read asks only for what is left: cap 10 with 6 read gives want 4,
            // and at 10 want is 0, so the client is closed with the rest unread.
            if (m_closeAfter >= 0)
                want = std::min<qsizetype>(want, m_closeAfter - bytes.size());
            if (want <= 0)
                break;
            const ssize_t n = ::recv(client, buffer, static_cast<size_t>(want), 0);
            // Zero means the peer closed, negative an error; either ends the job.
            if (n <= 0)
                break;
            bytes.append(buffer, n);
        }
        ::close(client);
        std::lock_guard lock(m_mutex);
        m_jobs.append(bytes);
        m_changed.notify_all();
    }
}

QList<QByteArray> TByteListener::WaitForJobs(int count, int timeoutMs)
{
    std::unique_lock lock(m_mutex);
    // The predicate guards against spurious wake-ups; on time-out this returns whatever jobs
    // exist, possibly fewer than count, and always the whole list so far.
    m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_jobs.size() >= count; });
    return m_jobs;
}
