/*
 * Keeps printer output in memory: the constructor installs this object as the program's printer
 * ports and the destructor removes it. Each Open appends a job and returns a port that writes into
 * that job by index.
 */
#include "CapturingPorts.h"

#include "records/modTimingLog.h"

namespace {

class TCapturingPort final : public TPrinterPort {
public:
    // The index is kept rather than a reference, because appending to Jobs may move its elements.
    TCapturingPort(TCapturingPorts &owner, qsizetype job) : m_owner(owner), m_job(job) {}
    void Write(const QByteArray &bytes) override
    {
        TCapturingPorts::TJob &job = m_owner.Jobs[m_job];
        // The limit applies to the total after this write: with a limit of 10 and 8 bytes stored,
        // a 3-byte write throws and none of it is kept.
        if (m_owner.FailAfterBytes >= 0 && job.bytes.size() + bytes.size() > m_owner.FailAfterBytes)
            throw EInOutError(QStringLiteral("Broken pipe"));
        job.bytes += bytes;
    }
    void Close() override { m_owner.Jobs[m_job].closed = true; }

private:
    TCapturingPorts &m_owner;
    qsizetype m_job;
};

}  // namespace

TCapturingPorts::TCapturingPorts()
{
    SetPrinterPorts(this);
}

TCapturingPorts::~TCapturingPorts()
{
    SetPrinterPorts(nullptr);
}

std::unique_ptr<TPrinterPort> TCapturingPorts::Open(const QString &device)
{
    if (RefuseOpen) {
        const QString reason = RefuseOpen(device);
        // An empty reason lets the open go ahead.
        if (!reason.isEmpty())
            throw EInOutError(reason);
    }
    Jobs.append({device, {}, false});
    return std::make_unique<TCapturingPort>(*this, Jobs.size() - 1);
}

QByteArray TCapturingPorts::AllBytes() const
{
    QByteArray all;
    for (const TJob &job : Jobs)
        all += job.bytes;
    return all;
}
