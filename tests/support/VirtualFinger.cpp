/*
 * Delivers text commands to a Unix-socket listener. Connect retries until a connection is accepted
 * or the deadline passes, and Send writes one command, then reads until the peer closes. Each
 * object runs a worker thread that takes queued commands in order and counts those its deliver
 * function refuses. Queue, Undelivered, the worker and the destructor share the queue, counter and
 * stop flag under one mutex, and one condition variable wakes the worker.
 */
#include "VirtualFinger.h"

#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point deadline)
{
    // Time left before the deadline, never below 0, so poll never gets a negative and therefore
    // endless wait.
    return static_cast<int>(std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
}

}  // namespace

int TVirtualFinger::Connect(const std::string &socketPath, int timeoutMs)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path and its terminating NUL must both fit in sun_path; a longer path gives -1 at once.
    if (socketPath.size() >= sizeof(address.sun_path))
        return -1;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    for (;;) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return -1;
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0)
            return fd;
        ::close(fd);
        // Checked after the attempt, so a timeout of 0 still tries once.
        if (MsLeft(deadline) == 0)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // not listening yet
    }
}

bool TVirtualFinger::Send(const std::string &socketPath, const std::string &command, int timeoutMs)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const int fd = Connect(socketPath, timeoutMs);
    if (fd < 0)
        return false;
    // MSG_NOSIGNAL turns a closed peer into an error instead of SIGPIPE; a partial write counts as
    // not sent.
    const bool sent = ::send(fd, command.data(), command.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(command.size());
    // The device closes the connection once it has read the command.
    pollfd watch{fd, POLLIN, 0};
    char reply[256];
    // Reads until end of file, a read error or the deadline; the reply is dropped and does not
    // change the result.
    while (sent && ::poll(&watch, 1, MsLeft(deadline)) > 0 && ::read(fd, reply, sizeof(reply)) > 0) {
    }
    ::close(fd);
    return sent;
}

TVirtualFinger::TVirtualFinger(std::string socketPath)
    : TVirtualFinger([path = std::move(socketPath)](const std::string &command) { return Send(path, command, 10'000); })
{
}

TVirtualFinger::TVirtualFinger(std::function<bool(const std::string &)> deliver)
    : m_deliver(std::move(deliver)), m_thread([this] { Run(); })
{
}

TVirtualFinger::~TVirtualFinger()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void TVirtualFinger::Queue(const std::string &command)
{
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(command);
    }
    m_wake.notify_all();
}

int TVirtualFinger::Undelivered()
{
    const std::lock_guard lock(m_mutex);
    return m_undelivered;
}

void TVirtualFinger::Run()
{
    for (;;) {
        std::string command;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            // Stop is checked before the queue, so commands still queued at destruction are
            // dropped.
            if (m_stop)
                return;
            command = m_queue.front();
            m_queue.pop_front();
        }
        // Delivery runs outside the lock, so Queue and Undelivered never wait on a slow socket.
        if (!m_deliver(command)) {
            const std::lock_guard lock(m_mutex);
            ++m_undelivered;
        }
    }
}
