/*
 * Opens the byte channels that raw print jobs are written to: a local path opened as a file
 * descriptor, or a TCP stream to a network printer. Both ports own one descriptor through
 * TDescriptorPort, which closes it once, either in Close or in the destructor. Write sends the
 * whole buffer or throws EInOutError with the system's reason. OpenTcp resolves the host, tries
 * each address through ConnectWithin with a connect time-out, and hands the first connected socket
 * to a TTcpPort, whose Close half-closes the socket and drains the printer's reply before
 * releasing it.
 */
#include "PrinterPort.h"

#include "records/modTimingLog.h"

#include <QScopeGuard>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Turns an errno value into the system's message in the local 8-bit encoding, for the EInOutError
// texts below.
QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A plain file descriptor: a device, a file, or a connected socket.
class TDescriptorPort : public TPrinterPort {
public:
    explicit TDescriptorPort(int fd) : m_fd(fd) {}
    // A port dropped without Close still releases its descriptor here, but any error from close is
    // lost.
    ~TDescriptorPort() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    void Close() override
    {
        // The descriptor is taken out before closing, so a later Close or the destructor finds -1
        // and never closes the number twice, even when this call throws.
        const int fd = std::exchange(m_fd, -1);
        // An interrupted close is not reported as a failure; any other error is thrown after the
        // descriptor has already been given up.
        if (fd >= 0 && ::close(fd) != 0 && errno != EINTR)
            throw EInOutError(SystemReason(errno));
    }

protected:
    int m_fd;
};

class TFilePort final : public TDescriptorPort {
public:
    using TDescriptorPort::TDescriptorPort;
    void Write(const QByteArray &bytes) override
    {
        // write may take only part of the buffer, so the loop resumes at the first byte not yet
        // written until all of it is out; an interrupted call retries the same slice.
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(m_fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            // A write that takes nothing is reported as EIO, which also keeps the loop from
            // spinning on a zero return.
            if (n <= 0)
                throw EInOutError(SystemReason(n < 0 ? errno : EIO));
            done += n;
        }
    }
};

// A raw connection to a network printer. Closing sends the end of the job and waits a
// little for the printer to close its side, so a printer that dropped the connection half
// way is noticed.
class TTcpPort final : public TDescriptorPort {
public:
    // Milliseconds that each poll in Drain waits for the printer's reply or close.
    static constexpr int DrainTimeoutMs = 5000;
    using TDescriptorPort::TDescriptorPort;

    void Write(const QByteArray &bytes) override
    {
        qsizetype done = 0;
        while (done < bytes.size()) {
            // MSG_NOSIGNAL makes a connection closed by the printer fail with an error number
            // instead of raising SIGPIPE in the process.
            const ssize_t n = ::send(m_fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            // With the send time-out set in ConnectWithin, a printer that stops reading makes send
            // fail this way once that time has passed.
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                throw EInOutError(QStringLiteral("The printer took no data for too long"));
            if (n <= 0)
                throw EInOutError(SystemReason(n < 0 ? errno : EIO));
            done += n;
        }
    }

    void Close() override
    {
        // A port already closed has no descriptor left, so a second Close does nothing.
        if (m_fd < 0)
            return;
        // SHUT_WR sends the end of the stream while the read side stays open for Drain.
        if (::shutdown(m_fd, SHUT_WR) != 0) {
            const int error = errno;
            // The descriptor is released before throwing, so a failed Close leaves no open socket
            // behind.
            TDescriptorPort::Close();
            throw EInOutError(SystemReason(error));
        }
        // The drain's error is kept while the socket is closed and thrown only after the
        // descriptor is gone.
        const int error = Drain();
        TDescriptorPort::Close();
        if (error)
            throw EInOutError(SystemReason(error));
    }

private:
    // Reads what the printer sends back until it closes; an error number, or 0.
    int Drain()
    {
        char buffer[512];
        pollfd p{m_fd, POLLIN, 0};
        for (;;) {
            // Each wait is bounded by DrainTimeoutMs, but the wait starts again after every piece
            // of data, so a printer that keeps sending extends the drain.
            const int ready = ::poll(&p, 1, DrainTimeoutMs);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                return 0;  // a printer that keeps the connection open has taken the job
            // The reply itself is read into the buffer and thrown away; a reset connection shows
            // up as a negative result, whose error number Close then throws.
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            // Zero bytes is the printer closing its side: the job ended normally.
            if (n == 0)
                return 0;
            // An interrupted recv goes round the loop and polls again.
            if (n < 0 && errno != EINTR)
                return errno;
        }
    }
};

// Connects without blocking, so an address that never answers fails after the time-out.
int ConnectWithin(const addrinfo &a, int timeoutMs, int &error)
{
    // SOCK_CLOEXEC keeps the socket from leaking into programs this process starts.
    const int fd = ::socket(a.ai_family, a.ai_socktype | SOCK_CLOEXEC, a.ai_protocol);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    // The original flags are kept so that blocking mode can be restored once connected.
    const int flags = ::fcntl(fd, F_GETFL, 0);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    int result = ::connect(fd, a.ai_addr, a.ai_addrlen);
    // In non-blocking mode connect returns at once with EINPROGRESS while the handshake goes on;
    // writability on poll marks its end, and SO_ERROR then gives the outcome, 0 for a connection.
    if (result != 0 && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int ready;
        do
            ready = ::poll(&p, 1, timeoutMs);
        while (ready < 0 && errno == EINTR);
        // No answer within timeoutMs is reported as ETIMEDOUT, which OpenTcp turns into its own
        // message.
        if (ready == 0) {
            ::close(fd);
            error = ETIMEDOUT;
            return -1;
        }
        socklen_t length = sizeof error;
        error = 0;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
        result = error ? -1 : 0;
    } else if (result != 0) {
        error = errno;
    }
    // Every failure path closes the socket and returns -1 with the reason left in error.
    if (result != 0) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, flags);
    // After connecting the socket blocks again, but each send gives up after 20 seconds;
    // TTcpPort::Write reports that as the printer taking no data.
    const timeval sendTimeout{20, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof sendTimeout);
    return fd;
}

}  // namespace

namespace SystemPorts {

std::unique_ptr<TPrinterPort> OpenFile(const QString &path)
{
    const QByteArray name = path.toLocal8Bit();
    // A missing device is an error, never a new file in its place.
    const int create = path.startsWith(QLatin1String("/dev/")) ? 0 : O_CREAT;
    // O_APPEND adds output to the end of an existing file, O_NOCTTY keeps a terminal device from
    // becoming the controlling terminal, and a new file gets mode 0644 before the umask;
    // interrupted opens are retried.
    int fd;
    do
        fd = ::open(name.constData(), O_WRONLY | create | O_APPEND | O_CLOEXEC | O_NOCTTY, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        throw EInOutError(SystemReason(errno));
    return std::make_unique<TFilePort>(fd);
}

// connectTimeoutMs bounds each address separately, so a host with several addresses can take that
// long for each one.
std::unique_ptr<TPrinterPort> OpenTcp(const QString &host, quint16 port, int connectTimeoutMs)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    // AF_UNSPEC lets the name resolve to IPv4 and IPv6 addresses alike; the port is passed as its
    // decimal text.
    const int lookup = ::getaddrinfo(host.toUtf8().constData(), QByteArray::number(port).constData(), &hints, &found);
    if (lookup != 0)
        throw EInOutError(QString::fromLocal8Bit(::gai_strerror(lookup)));
    // The address list is freed on every exit from here, the successful return included.
    const auto freeFound = qScopeGuard([found] { ::freeaddrinfo(found); });
    // This starting reason stands only when the lookup yields no address; otherwise each failed
    // attempt overwrites it, so the last failure is the one reported.
    int error = EHOSTUNREACH;
    for (const addrinfo *a = found; a; a = a->ai_next) {
        const int fd = ConnectWithin(*a, connectTimeoutMs, error);
        if (fd >= 0)
            return std::make_unique<TTcpPort>(fd);
    }
    // The seconds are whole: a time-out of 2500 ms reads as 2 seconds.
    throw EInOutError(error == ETIMEDOUT ? QStringLiteral("No answer from the printer within %1 seconds").arg(connectTimeoutMs / 1000)
                                         : SystemReason(error));
}

}  // namespace SystemPorts
