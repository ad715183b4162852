/*
 * Turns a link's device name into an address and opens the matching system port, and lets another
 * set of ports stand in for the system's. Resolve sorts the name into a file, TCP or CUPS target.
 * TSystemPorts::Open dispatches on that kind. PrinterPorts returns the installed ports if there
 * are any, else one static system instance.
 */
#include "PrinterPort.h"

#include "records/modTimingLog.h"

#include <QRegularExpression>
#include <QUrl>

TPortAddress TPortAddress::Resolve(const QString &device)
{
    const QString name = device.trimmed();
    TPortAddress address;
    if (name.startsWith(QLatin1String("tcp://"), Qt::CaseInsensitive)) {
        const QUrl url(name, QUrl::StrictMode);
        const int port = url.port(RawPrintingPort);
        if (!url.isValid() || url.host().isEmpty() || port < 1 || !url.path().isEmpty())
            throw EInOutError(QStringLiteral("\"") + name + QStringLiteral("\" is not a network printer address (tcp://host:port)"));
        address.kind = Tcp;
        address.target = url.host();
        address.port = static_cast<quint16>(port);
        return address;
    }
    if (name.contains(u'/')) {
        address.target = name;
        return address;
    }
    static const QRegularExpression parallel(QStringLiteral("^LPT([1-3])$"), QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = parallel.match(name); m.hasMatch()) {
        address.target = QStringLiteral("/dev/lp") + QString::number(m.captured(1).toInt() - 1);
        return address;
    }
    address.kind = Cups;
    address.target = name;
    return address;
}

namespace {

class TSystemPorts final : public TPrinterPorts {
public:
    std::unique_ptr<TPrinterPort> Open(const QString &device) override
    {
        const TPortAddress address = TPortAddress::Resolve(device);
        switch (address.kind) {
        case TPortAddress::Tcp: return SystemPorts::OpenTcp(address.target, address.port);
        case TPortAddress::Cups: return SystemPorts::OpenCups(address.target, QStringLiteral("Trelvo slip"));
        case TPortAddress::File: break;
        }
        return SystemPorts::OpenFile(address.target);
    }
};

TPrinterPorts *InstalledPorts = nullptr;

}  // namespace

TPrinterPorts &PrinterPorts()
{
    static TSystemPorts system;
    // The pointer is read on every call, so SetPrinterPorts takes effect from the next Open. The
    // installed ports are never deleted here.
    return InstalledPorts ? *InstalledPorts : system;
}

void SetPrinterPorts(TPrinterPorts *ports)
{
    InstalledPorts = ports;
}
