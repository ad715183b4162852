#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

// Where the bytes of a port slip go. A link's Device names it:
// - "tcp://host[:port]": a network receipt printer, raw on port 9100 unless given;
// - a path holding "/" (a device such as /dev/usb/lp0, or any file, appended to);
// - "LPT1" to "LPT3": the parallel ports /dev/lp0 to /dev/lp2;
// - anything else: a CUPS queue, sent the bytes as one raw job.
struct TPortAddress {
    enum Kind { File, Tcp, Cups } kind = File;
    QString target;  // the path, the host or the queue
    quint16 port = 0;

    static constexpr quint16 RawPrintingPort = 9100;
    // Throws EInOutError for a "tcp://" address without a host or with a bad port.
    static TPortAddress Resolve(const QString &device);
};

// One open connection to a printer. Write and Close throw EInOutError; the destructor
// closes without throwing.
class TPrinterPort {
public:
    virtual ~TPrinterPort() = default;
    virtual void Write(const QByteArray &bytes) = 0;
    // Hands over what is pending and lets go of the printer.
    virtual void Close() = 0;
};

// Opens ports by device name; throws EInOutError with the reason when it cannot.
class TPrinterPorts {
public:
    virtual ~TPrinterPorts() = default;
    virtual std::unique_ptr<TPrinterPort> Open(const QString &device) = 0;
};

// The ports of the system, unless others are installed (tests capture bytes).
TPrinterPorts &PrinterPorts();
void SetPrinterPorts(TPrinterPorts *ports);  // nullptr: the system's again

// The system's ports, each way on its own.
namespace SystemPorts {
std::unique_ptr<TPrinterPort> OpenFile(const QString &path);
// Gives up connecting after the time-out.
std::unique_ptr<TPrinterPort> OpenTcp(const QString &host, quint16 port, int connectTimeoutMs = 4000);
std::unique_ptr<TPrinterPort> OpenCups(const QString &queue, const QString &jobTitle);
bool HaveCups();
}  // namespace SystemPorts
