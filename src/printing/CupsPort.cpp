#include "PrinterPort.h"

#include "records/modTimingLog.h"

#ifdef TRELVO_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace {

#ifdef TRELVO_HAVE_CUPS

QString LastCupsError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

// A raw job on a CUPS queue. The job is created when the port opens, so an unknown queue
// fails there; the bytes go in one document when it closes, and a port dropped without
// closing cancels its job rather than print half a slip.
class TCupsPort final : public TPrinterPort {
public:
    TCupsPort(QByteArray queue, int jobId) : m_queue(std::move(queue)), m_jobId(jobId) {}
    ~TCupsPort() override
    {
        if (m_jobId > 0)
            cupsCancelJob2(CUPS_HTTP_DEFAULT, m_queue.constData(), m_jobId, 0);
    }

    void Write(const QByteArray &bytes) override { m_pending.append(bytes); }

    void Close() override
    {
        if (m_jobId <= 0)
            return;
        if (cupsStartDocument(CUPS_HTTP_DEFAULT, m_queue.constData(), m_jobId, "slip", CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE)
            throw EInOutError(LastCupsError());
        const bool written = m_pending.isEmpty() || cupsWriteRequestData(CUPS_HTTP_DEFAULT, m_pending.constData(),
                                                                         static_cast<size_t>(m_pending.size())) == HTTP_STATUS_CONTINUE;
        const ipp_status_t finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, m_queue.constData());
        if (!written || finished > IPP_STATUS_OK_CONFLICTING)
            throw EInOutError(LastCupsError());
        m_jobId = 0;
    }

private:
    QByteArray m_queue;
    int m_jobId;
    QByteArray m_pending;
};

#endif

}  // namespace

namespace SystemPorts {

bool HaveCups()
{
#ifdef TRELVO_HAVE_CUPS
    return true;
#else
    return false;
#endif
}

std::unique_ptr<TPrinterPort> OpenCups(const QString &queue, const QString &jobTitle)
{
#ifdef TRELVO_HAVE_CUPS
    const QByteArray name = queue.toUtf8();
    const int jobId = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.toUtf8().constData(), 0, nullptr);
    if (jobId <= 0)
        throw EInOutError(LastCupsError());
    return std::make_unique<TCupsPort>(name, jobId);
#else
    Q_UNUSED(jobTitle);
    throw EInOutError(QStringLiteral("No print queue \"") + queue + QStringLiteral("\": this build has no CUPS"));
#endif
}

}  // namespace SystemPorts
