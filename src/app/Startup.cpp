/*
 * Runs the start-up sequence against an abstract set of steps, so the same order can be driven by
 * the program or by tests. Also holds the clock check and the start-up log. Run stops at the first
 * failing step. The connection is made twice: once before the till number is known, and again
 * under the splash after the main window exists. ConfirmSystemTime lets a doubtful clock pass only
 * if the user agrees and holds the access right.
 */
#include "Startup.h"

#include "access/clsApp.h"
#include "base/modMsgDlgs.h"
#include "data/AdoObjects.h"
#include "records/clsInvoices.h"
#include "records/modTimingLog.h"

#include <QTextStream>
#include <cmath>

namespace Startup {

namespace {

constexpr qint64 MsPerMinute = 60'000;
constexpr qint64 MsPerDay = 24 * 60 * MsPerMinute;

// In whole milliseconds, so "exactly 30 minutes" is exact whatever the engine stored.
qint64 Ms(TDateTime value)
{
    // Rounding to the nearest millisecond absorbs floating-point error in the stored day fraction,
    // so boundary comparisons are not thrown off by it.
    return std::llround(value * DateTimes::MsPerDay);
}

// Closes the splash when start-up leaves, by whatever way.
class TSplashScope {
public:
    explicit TSplashScope(TStartupSteps &steps) : m_steps(steps) {}
    ~TSplashScope()
    {
        if (m_shown)
            m_steps.CloseSplash();
    }
    TSplashScope(const TSplashScope &) = delete;
    TSplashScope &operator=(const TSplashScope &) = delete;
    void Show(const QString &text)
    {
        m_steps.ShowSplash(text);
        m_shown = true;
    }
    void Close()
    {
        m_shown = false;
        m_steps.CloseSplash();
    }

private:
    TStartupSteps &m_steps;
    // Set only by Show, so an exit before the splash appears closes nothing. Close clears it so
    // the destructor does not close a second time.
    bool m_shown = false;
};

}  // namespace

TOutcome Run(TStartupSteps &steps)
{
    if (!steps.FirstInstance())
        return TOutcome::HandedOver;
    if (!steps.Connect())
        return TOutcome::Stopped;
    const int till = steps.ResolveTillNumber();
    // Till numbers start at 1. Anything below, including -1 for an unknown workstation, stops
    // start-up.
    if (till < 1)
        return TOutcome::Stopped;
    steps.LoadSettings(till);
    steps.CreateMainWindow();
    // From here on, an early return or an exception still closes the splash through the scope's
    // destructor.
    TSplashScope splash(steps);
    splash.Show(QStringLiteral("Connecting To Server..."));
    if (!steps.Connect())
        return TOutcome::Stopped;
    // Closed explicitly, so the clock question below appears with no splash on screen; the scope
    // then does nothing more.
    splash.Close();
    steps.EnableRefresh();
    return steps.ConfirmSystemTime() ? TOutcome::ShowBoard : TOutcome::Stopped;
}

int ExitCode(TOutcome outcome)
{
    // HandedOver counts as success: a copy that passed control to the running one exits with 0.
    return outcome == TOutcome::Stopped ? 1 : 0;
}

bool SystemTimeIsSuspect(TAdoConnection &con)
{
    TInvoices invoices;
    invoices.SetAdoConnection(&con);
    const TDateTime newestOpen = invoices.GetMaxOpenInvoiceDate();
    // With no open invoice there is nothing to judge the clock by.
    if (newestOpen == DateTimes::Zero)
        return false;
    const qint64 newest = Ms(newestOpen), now = Ms(DateTimes::Now());
    // Example: with the newest open invoice at 12:00, a clock before 11:30 is suspect, and so is
    // one later than 12:00 three days on. Exactly 11:30, or exactly three days later, is still
    // accepted.
    return now + 30 * MsPerMinute < newest || newest + 3 * MsPerDay < now;
}

bool ConfirmSystemTime(TAdoConnection &con)
{
    if (!SystemTimeIsSuspect(con))
        return true;
    // Any answer but Yes refuses the start.
    if (MessageDialog(QStringLiteral("Your computer system time appears to be incorrect.\rPlease correct it. Continue without correcting?"),
                      mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
        return false;
    // Going on with a wrong clock is the right of activity "TM010".
    return CheckAccessOn(con, QStringLiteral("TM010"));
}

void Log(const QString &text)
{
    // Written to stderr first, so the line survives even when the timing log cannot be written.
    QTextStream(stderr) << "Trelvo: " << text << Qt::endl;
    try {
        WriteTimingLog(text);
    } catch (const EInOutError &) {
        // Already on stderr.
    }
}

}  // namespace Startup
