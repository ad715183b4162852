/*
 * Drives a libfprint device as a TFingerprintReader and TFingerprintEnroller. TImpl holds the
 * context, the adopted device, the offered candidate prints and what the last capture found. Each
 * Capture or Enrol is a TSession: it marks the reader busy, opens the device, and closes it on
 * every exit. Every asynchronous libfprint call completes into a TPending, waited for by a
 * QEventLoop. A Qt timer dispatches GLib's main context when Qt's dispatcher does not already do
 * so. Verify mostly answers from the last capture, so callers keep the order ClearBuffer,
 * OfferCandidate, Capture, then SetStoredTemplate, SetLiveTemplate and Verify.
 */
#include "LibfprintReader.h"

#include "LibfprintPrint.h"
#include "records/modTimingLog.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QScopeGuard>
#include <QTimer>
#include <ctime>
#include <vector>

namespace {

// What Capture returns when the device saw a finger it did not match and did not say what it
// scanned: outside the template alphabet, so that it equals no stored template.
const QString NoMatch = QStringLiteral("-");
// How often the Pump timer dispatches GLib while a wait runs.
constexpr int PumpIntervalMs = 5;
// Values of a print's "fpi-type" property for the two kinds SamePrint lets libfprint compare.
constexpr gint RawPrint = 1;
constexpr gint NbisPrint = 2;

// The result of one asynchronous libfprint call, and the loop that waits for it.
struct TPending {
    // Set by Ready with its own reference, which the destructor releases.
    GAsyncResult *Result = nullptr;
    // The loop Wait is running, if any; Ready quits it.
    QEventLoop *Loop = nullptr;

    TPending() = default;
    // Ready holds the address of the object, so it must not be copied.
    TPending(const TPending &) = delete;
    TPending &operator=(const TPending &) = delete;
    ~TPending()
    {
        if (Result)
            g_object_unref(Result);
    }
};

// The completion callback for every asynchronous call here. If the result arrives before Wait
// starts a loop, Wait sees it and skips the loop.
void Ready(GObject *, GAsyncResult *result, gpointer data)
{
    auto *pending = static_cast<TPending *>(data);
    pending->Result = static_cast<GAsyncResult *>(g_object_ref(result));
    if (pending->Loop)
        pending->Loop->quit();
}

// Dispatches what is due on GLib's default main context, without waiting.
void DispatchDue()
{
    // At most 100 dispatches per call, so a busy context cannot hold the Qt loop; iteration stops
    // early once nothing was dispatched.
    for (int i = 0; i < 100 && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
}

bool Removed(FpDevice *device)
{
    gboolean removed = FALSE;
    // libfprint's "removed" property is set once the device has been unplugged.
    g_object_get(device, "removed", &removed, nullptr);
    return removed;
}

bool Cancelled(const GError *error)
{
    return g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
}

bool Retry(const GError *error)
{
    // A retry error means the touch was unusable, and Capture asks for another.
    return error->domain == FP_DEVICE_RETRY;
}

quint16 RetryStatus(const GError *error)
{
    // FP_DEVICE_RETRY_GENERAL maps to ImageBad; every other retry code maps to FingerBad.
    return error->code == FP_DEVICE_RETRY_GENERAL ? TLibfprintReader::ImageBad : TLibfprintReader::FingerBad;
}

// libfprint's own comparison, for the two kinds of print it can compare (it aborts on others).
bool SamePrint(FpPrint *a, FpPrint *b)
{
    // The "fpi-type" property of the print.
    const auto comparable = [](FpPrint *print) {
        gint type = 0;
        g_object_get(print, "fpi-type", &type, nullptr);
        return type == RawPrint || type == NbisPrint;
    };
    // Short-circuits, so fp_print_equal runs only when both prints are of a comparable kind.
    return comparable(a) && comparable(b) && fp_print_equal(a, b);
}

}  // namespace

struct TLibfprintReader::TImpl {
    // Each Pump timeout runs DispatchDue.
    explicit TImpl(TLibfprintReader &owner) : Owner(owner) { QObject::connect(&Pump, &QTimer::timeout, &Pump, &DispatchDue); }

    struct TCandidate {
        QString Text;
        TGRef<FpPrint> Print;
    };

    TLibfprintReader &Owner;
    TGRef<FpContext> Context;
    TGRef<FpDevice> Device;  // the device in use; none until one is found
    FpFingerStatusFlags FingerStatus = FP_FINGER_STATUS_NONE;
    // Borrowed from WaitForFinger's local owner and cleared before that owner goes.
    GCancellable *Cancellable = nullptr;  // the running capture's or enrolment's
    // Set for the length of a TSession. Capture returns empty and Enrol throws while it is set,
    // and CurrentDevice keeps a removed device.
    bool Busy = false;
    // Cleared when a session starts and set by AbortCapture. The Capture loop and Enrol check it
    // before waiting for a finger.
    bool Aborted = false;
    QTimer Pump;

    // Offered prints, one per distinct text, in offer order; ClearBuffer empties them.
    std::vector<TCandidate> Candidates;
    QString Live;
    QString Stored;
    QString CapturedLive;          // what the last Capture returned
    QString CapturedMatch;         // the offered template the device matched then
    TGRef<FpPrint> CapturedPrint;  // the print the device said it scanned then

    FpDevice *CurrentDevice();
    void Adopt(FpDevice *device);
    void Drop();
    void Open();
    void Close();
    void Wait(TPending &pending, QEventLoop::ProcessEventsFlags flags);
    void WaitForFinger(TPending &pending, const std::function<void(GCancellable *)> &start);
    EFingerprintReaderError Failure(const GError *error) const;
    FpPrint *CandidatePrint(const QString &text) const;
    QString MatchedCandidate(FpPrint *match, FpPrint *scanned) const;
    void Report(quint16 status) const;

    // One use of the device, a capture or an enrolment, which closes it at the end.
    class TSession {
    public:
        // The constructor does not open the device; the caller opens it after this, so the
        // destructor closes it however the session ends.
        explicit TSession(TImpl &reader) : m_reader(reader)
        {
            reader.Busy = true;
            reader.Aborted = false;
        }
        // Busy is cleared last, so CurrentDevice cannot drop the device while it is being closed.
        ~TSession()
        {
            m_reader.Cancellable = nullptr;
            m_reader.Close();
            m_reader.Busy = false;
        }
        TSession(const TSession &) = delete;
        TSession &operator=(const TSession &) = delete;

    private:
        TImpl &m_reader;
    };

    // User data for EnrolProgress. It points at Enrol's locals, which live for the whole wait.
    struct TEnrolCall {
        const TImpl *Reader;
        const std::function<void(const TProgress &)> *Progress;
        int Stages;
    };

    static void FingerStatusChanged(FpDevice *device, GParamSpec *, gpointer data);
    static void EnrolProgress(FpDevice *, gint done, FpPrint *, gpointer data, GError *error);
};

// ---- The device

FpDevice *TLibfprintReader::TImpl::CurrentDevice()
{
    // When Qt's dispatcher is GLib's, Qt's own loop already dispatches the context.
    if (DrivesGlibItself())
        DispatchDue();                               // plugging and unplugging arrive through the main context
    // A removed device is closed and dropped only outside a session.
    if (Device && Removed(Device.get()) && !Busy) {  // a running call still needs it
        Close();
        Drop();
    }
    if (!Device) {
        GPtrArray *devices = fp_context_get_devices(Context.get());
        // The first device that has not been removed is adopted; the others are ignored.
        for (guint i = 0; devices && i < devices->len; ++i) {
            auto *device = static_cast<FpDevice *>(g_ptr_array_index(devices, i));
            if (!Removed(device)) {
                Adopt(device);
                break;
            }
        }
    }
    return Device.get();
}

void TLibfprintReader::TImpl::Adopt(FpDevice *device)
{
    // Keeps its own reference and seeds FingerStatus from the device, so the first notification
    // only reports flags that are newly set.
    Device.reset(static_cast<FpDevice *>(g_object_ref(device)));
    FingerStatus = fp_device_get_finger_status(device);
    // Connected with `this` as data, which lets Drop disconnect by that data.
    g_signal_connect(device, "notify::finger-status", G_CALLBACK(&TImpl::FingerStatusChanged), this);
}

void TLibfprintReader::TImpl::Drop()
{
    if (!Device)
        return;
    g_signal_handlers_disconnect_by_data(Device.get(), this);
    Device.reset();
}

void TLibfprintReader::TImpl::Open()
{
    FpDevice *device = CurrentDevice();
    if (!device)
        throw EFingerprintReaderError(QStringLiteral("No fingerprint reader is plugged in"));
    // An open device is left as it is; IsDeviceConnected calls this each time.
    if (fp_device_is_open(device))
        return;
    TPending pending;
    fp_device_open(device, nullptr, &Ready, &pending);
    // User input is held back while the device opens.
    Wait(pending, QEventLoop::ExcludeUserInputEvents);
    GError *error = nullptr;
    if (!fp_device_open_finish(device, pending.Result, &error)) {
        // Failure builds its message before `owned` frees the error during unwinding.
        const TGError owned(error);
        throw Failure(error);
    }
}

// Short, and also needed after the event loop has ended: waits on GLib alone.
void TLibfprintReader::TImpl::Close()
{
    if (!Device || !fp_device_is_open(Device.get()))
        return;
    TPending pending;
    fp_device_close(Device.get(), nullptr, &Ready, &pending);
    // Blocks on GLib only, so this works without a QCoreApplication and after its loop has ended.
    while (!pending.Result)
        g_main_context_iteration(nullptr, TRUE);
    GError *error = nullptr;
    if (!fp_device_close_finish(Device.get(), pending.Result, &error))
        g_error_free(error);  // an unplugged device cannot close cleanly; it is closed all the same
    // Reset so that, after reopening, a finger already present is reported again as a new rising
    // flag.
    FingerStatus = FP_FINGER_STATUS_NONE;
}

void TLibfprintReader::TImpl::Wait(TPending &pending, QEventLoop::ProcessEventsFlags flags)
{
    // Without a Qt application there is no loop to run, and only the GLib wait below is used.
    if (!pending.Result && QCoreApplication::instance()) {
        QEventLoop loop;
        pending.Loop = &loop;
        // Only needed when Qt does not dispatch GLib itself.
        if (DrivesGlibItself())
            Pump.start(PumpIntervalMs);
        loop.exec(flags);
        Pump.stop();
        pending.Loop = nullptr;
    }
    // The event loop ended early (the program is quitting): the call must still finish
    // before `pending` goes, so it is cancelled and waited for on GLib alone.
    if (!pending.Result && Cancellable)
        g_cancellable_cancel(Cancellable);
    // Without a Cancellable, as for Open, the call is simply waited for until it finishes.
    while (!pending.Result)
        g_main_context_iteration(nullptr, TRUE);
}

// Starts a call that waits for a finger, and waits for it with the event loop running;
// AbortCapture cancels it.
void TLibfprintReader::TImpl::WaitForFinger(TPending &pending, const std::function<void(GCancellable *)> &start)
{
    // The cancellable lives here; Cancellable is cleared after Wait, before it is released.
    const TGRef<GCancellable> cancellable(g_cancellable_new());
    Cancellable = cancellable.get();
    start(cancellable.get());
    // AllEvents lets the user press Cancel, which reaches AbortCapture.
    Wait(pending, QEventLoop::AllEvents);
    Cancellable = nullptr;
}

EFingerprintReaderError TLibfprintReader::TImpl::Failure(const GError *error) const
{
    // An unplugged device gives that message in place of libfprint's own.
    if (Device && Removed(Device.get()))
        return EFingerprintReaderError(QStringLiteral("The fingerprint reader was unplugged"));
    return EFingerprintReaderError(error ? QString::fromUtf8(error->message) : QStringLiteral("The fingerprint reader failed"));
}

void TLibfprintReader::TImpl::Report(quint16 status) const
{
    try {
        // OnStatus runs the dialog's code, which may throw.
        Owner.ReportStatus(status);
    } catch (...) {
        // Called from libfprint: nothing may unwind through it.
    }
}

void TLibfprintReader::TImpl::FingerStatusChanged(FpDevice *device, GParamSpec *, gpointer data)
{
    auto *self = static_cast<TImpl *>(data);
    const FpFingerStatusFlags now = fp_device_get_finger_status(device);
    // Only newly set flags count. Example: NEEDED before and NEEDED|PRESENT now gives a rising
    // PRESENT, hence ImageReceived. If both flags rise together, PRESENT wins.
    const unsigned rising = now & ~self->FingerStatus;
    self->FingerStatus = now;
    if (rising & FP_FINGER_STATUS_PRESENT)
        self->Report(ImageReceived);
    else if (rising & FP_FINGER_STATUS_NEEDED)
        self->Report(WaitingForImage);
}

// ---- Templates

FpPrint *TLibfprintReader::TImpl::CandidatePrint(const QString &text) const
{
    // Matched by exact text; null when that text was never offered since the last ClearBuffer.
    for (const TCandidate &candidate : Candidates)
        if (candidate.Text == text)
            return candidate.Print.get();
    return nullptr;
}

// The first offered template that is the print the device matched, or that libfprint finds
// equal to the print it scanned.
QString TLibfprintReader::TImpl::MatchedCandidate(FpPrint *match, FpPrint *scanned) const
{
    // First by identity with the print the device returned, then by libfprint's comparison with
    // the scanned print, when there is one.
    for (const TCandidate &candidate : Candidates)
        if (candidate.Print.get() == match)
            return candidate.Text;
    if (scanned)
        for (const TCandidate &candidate : Candidates)
            if (SamePrint(scanned, candidate.Print.get()))
                return candidate.Text;
    return {};
}

// ---- The reader

TLibfprintReader::TLibfprintReader() : d(std::make_unique<TImpl>(*this))
{
    // A failure here throws from the constructor, so d and the context are released.
    d->Context.reset(fp_context_new());
    if (!d->Context)
        throw EFingerprintReaderError(QStringLiteral("libfprint could not start"));
    // After enumeration, CurrentDevice adopts the first device present, if any.
    fp_context_enumerate(d->Context.get());
    d->CurrentDevice();
}

TLibfprintReader::~TLibfprintReader()
{
    // Closed before Drop, because Close needs the device.
    d->Close();
    d->Drop();
}

bool TLibfprintReader::DrivesGlibItself()
{
    const QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    // True when Qt's dispatcher is not the GLib one, or there is none; the code then dispatches
    // GLib itself.
    return !dispatcher || !dispatcher->inherits("QEventDispatcherGlib");
}

bool TLibfprintReader::IsDeviceConnected()
{
    // Recorded before Open, so only a device that is present but fails to open is logged; a
    // missing device just gives false.
    const bool present = d->CurrentDevice() != nullptr;
    try {
        d->Open();
        return true;
    } catch (const EFingerprintReaderError &e) {
        if (present) {
            try {
                WriteTimingLog(QStringLiteral("Fingerprint reader could not be opened: ") + e.Message());
            } catch (const EInOutError &) {
            }
        }
        return false;
    }
}

bool TLibfprintReader::Initialise()
{
    const bool ready = IsDeviceConnected();
    // ReadyToFillBuffer is reported only for a device that opened.
    if (ready)
        d->Report(ReadyToFillBuffer);
    return ready;
}

QString TLibfprintReader::DeviceName()
{
    FpDevice *device = d->CurrentDevice();
    return device ? QString::fromUtf8(fp_device_get_name(device)) : QString();
}

void TLibfprintReader::ClearBuffer()
{
    // After this, Verify returns false until both templates are set again, and the next capture's
    // lookups start empty.
    d->Candidates.clear();
    d->Live.clear();
    d->Stored.clear();
    d->CapturedLive.clear();
    d->CapturedMatch.clear();
    d->CapturedPrint.reset();
}

QString TLibfprintReader::OfferCandidate(const QString &stored)
{
    // A refusal returns the reason from LibfprintPrint, and the print is not kept.
    QString whyNot;
    TGRef<FpPrint> print = LibfprintPrint::FromText(stored, whyNot);
    if (!print)
        return whyNot;
    // Prints kept on the device belong to that device; others to any reader of its kind.
    if (FpDevice *device = d->Device.get()) {
        const bool sameKind = qstrcmp(fp_print_get_driver(print.get()), fp_device_get_driver(device)) == 0;
        // Example: a print from the same driver but stored on the device, and not compatible with
        // this device, is refused as taken on another reader.
        if (!sameKind || (fp_print_get_device_stored(print.get()) && !fp_print_compatible(print.get(), device)))
            return QStringLiteral("taken on another reader (") + QString::fromUtf8(fp_print_get_driver(print.get())) + u')';
    }
    // Offering the same text again still returns empty, but keeps one copy.
    if (!d->CandidatePrint(stored))
        d->Candidates.push_back({stored, std::move(print)});
    return {};
}

QString TLibfprintReader::Capture()
{
    // An empty result reads to GetUser as no scan.
    if (d->Busy)
        return {};
    const TImpl::TSession session(*d);
    d->CapturedLive.clear();
    d->CapturedMatch.clear();
    d->CapturedPrint.reset();
    d->Open();
    FpDevice *device = d->Device.get();
    // Identifying devices compare the finger against every candidate; the others can verify only
    // against the first candidate.
    const bool identifies = fp_device_has_feature(device, FP_DEVICE_FEATURE_IDENTIFY);
    if (!identifies && d->Candidates.empty())
        throw EFingerprintReaderError(QStringLiteral("No fingerprint on file was taken on this reader"));

    // The array only borrows the candidates' prints, so releasing it leaves them alive.
    GPtrArray *gallery = g_ptr_array_new();
    const auto freeGallery = qScopeGuard([gallery] { g_ptr_array_unref(gallery); });
    for (const TImpl::TCandidate &candidate : d->Candidates)
        g_ptr_array_add(gallery, candidate.Print.get());

    // The loop repeats after a rejected touch, and an abort during a retry ends it.
    while (!d->Aborted) {
        TPending pending;
        d->WaitForFinger(pending, [&](GCancellable *cancellable) {
            if (identifies)
                fp_device_identify(device, gallery, cancellable, nullptr, nullptr, nullptr, &Ready, &pending);
            else
                fp_device_verify(device, d->Candidates.front().Print.get(), cancellable, nullptr, nullptr, nullptr, &Ready, &pending);
        });

        GError *error = nullptr;
        FpPrint *match = nullptr;
        FpPrint *scanned = nullptr;
        gboolean verified = FALSE;
        const bool ok = identifies ? fp_device_identify_finish(device, pending.Result, &match, &scanned, &error)
                                   : fp_device_verify_finish(device, pending.Result, &verified, &scanned, &error);
        // Both returned prints go into TGRef, so they are released on every exit unless ownScanned
        // is moved on.
        const TGRef<FpPrint> ownMatch(match);
        TGRef<FpPrint> ownScanned(scanned);
        if (!ok) {
            const TGError owned(error);
            // Cancelled through AbortCapture or Wait: empty, meaning no scan.
            if (Cancelled(error))
                return {};
            if (Retry(error)) {
                d->Report(RetryStatus(error));
                continue;
            }
            throw d->Failure(error);
        }
        if (error)
            g_error_free(error);
        // In verify mode, a success names the first candidate. A failure passes null, which leaves
        // only the comparison with the scanned print.
        d->CapturedMatch = d->MatchedCandidate(verified ? d->Candidates.front().Print.get() : match, scanned);
        const QString scannedText = scanned ? LibfprintPrint::ToText(scanned) : QString();
        // Example: identify matched candidate X without giving a scanned print, so the capture
        // returns X's text. Search then sets stored and live to X, and Verify answers true from
        // CapturedMatch.
        d->CapturedLive = !scannedText.isEmpty() ? scannedText : !d->CapturedMatch.isEmpty() ? d->CapturedMatch : NoMatch;
        d->CapturedPrint = std::move(ownScanned);
        d->Report(d->CapturedMatch.isEmpty() ? UserDeclined : UserVerified);
        return d->CapturedLive;
    }
    return {};
}

void TLibfprintReader::SetLiveTemplate(const QString &features)
{
    d->Live = features;
}

void TLibfprintReader::SetStoredTemplate(const QString &stored)
{
    d->Stored = stored;
}

// Matches the stored template against the last capture without reparsing when it can. Otherwise it
// compares prints: the stored one from the candidates or parsed from text, the live one from the
// last capture or parsed. Example: Live equals CapturedLive, but no scanned print was kept and
// Stored is not CapturedMatch, so `live` is null and the result is false.
bool TLibfprintReader::Verify()
{
    if (d->Live.isEmpty() || d->Stored.isEmpty())
        return false;
    const bool lastCapture = d->Live == d->CapturedLive;
    if (lastCapture && d->Stored == d->CapturedMatch)
        return true;
    QString whyNot;
    TGRef<FpPrint> storedOwn;
    FpPrint *stored = d->CandidatePrint(d->Stored);
    if (!stored)
        stored = (storedOwn = LibfprintPrint::FromText(d->Stored, whyNot)).get();
    TGRef<FpPrint> liveOwn;
    FpPrint *live = lastCapture ? d->CapturedPrint.get() : (liveOwn = LibfprintPrint::FromText(d->Live, whyNot)).get();
    return stored && live && SamePrint(live, stored);
}

void TLibfprintReader::AbortCapture()
{
    // Also set when nothing is capturing, but the next session clears it.
    d->Aborted = true;
    if (d->Cancellable)
        g_cancellable_cancel(d->Cancellable);
}

// ---- Enrolment

void TLibfprintReader::TImpl::EnrolProgress(FpDevice *, gint done, FpPrint *, gpointer data, GError *error)
{
    const auto *call = static_cast<TEnrolCall *>(data);
    // A touch with an error reports its retry status, and one without reports ImageGood.
    call->Reader->Report(error ? RetryStatus(error) : ImageGood);
    try {
        (*call->Progress)({done, call->Stages, error ? QString::fromUtf8(error->message) : QString()});
    } catch (...) {
        // Called from libfprint: nothing may unwind through it.
    }
}

QString TLibfprintReader::Enrol(const QString &owner, const std::function<void(const TProgress &)> &progress)
{
    // Throws rather than returning empty, because empty means cancelled.
    if (d->Busy)
        throw EFingerprintReaderError(QStringLiteral("The fingerprint reader is busy"));
    const TImpl::TSession session(*d);
    d->Open();
    FpDevice *device = d->Device.get();
    // The template the device fills in: given the owner as user name and today's date.
    TGRef<FpPrint> blank(static_cast<FpPrint *>(g_object_ref_sink(fp_print_new(device))));
    fp_print_set_username(blank.get(), owner.toUtf8().constData());
    GDate *today = g_date_new();
    g_date_set_time_t(today, std::time(nullptr));
    fp_print_set_enroll_date(blank.get(), today);
    g_date_free(today);

    TImpl::TEnrolCall call{d.get(), &progress, fp_device_get_nr_enroll_stages(device)};
    d->Report(Registering);
    // The report before the first touch. An abort requested during this call returns empty before
    // the device waits for a finger.
    progress({0, call.Stages, {}});
    if (d->Aborted)
        return {};
    TPending pending;
    d->WaitForFinger(pending, [&](GCancellable *cancellable) {
        fp_device_enroll(device, blank.get(), cancellable, &TImpl::EnrolProgress, &call, nullptr, &Ready, &pending);
    });

    GError *error = nullptr;
    // A null print comes with the error that explains it.
    const TGRef<FpPrint> print(fp_device_enroll_finish(device, pending.Result, &error));
    if (!print) {
        const TGError owned(error);
        if (Cancelled(error))
            return {};
        throw d->Failure(error);
    }
    const QString text = LibfprintPrint::ToText(print.get());
    // Enrolment took, but without a text form nothing could be stored, so it counts as a failure.
    if (text.isEmpty())
        throw EFingerprintReaderError(QStringLiteral("libfprint could not write the print down"));
    d->Report(UserRegistered);
    return text;
}
