#pragma once

#include "FingerprintEnroller.h"
#include "FingerprintReader.h"

#include <memory>

// A fingerprint reader driven through libfprint, on the first device it finds (plugged in
// later is found too). The device is open only while it is used: from the connection check
// or Initialise to the end of the next Capture or Enrol.
//
// libfprint matches on the device while the finger is down, so Capture compares the finger
// with the templates offered by OfferCandidate (identification, or verification against the
// first on readers that cannot identify). Verify then answers from that comparison, or by
// comparing the captured print with the stored one where libfprint can (prints of readers
// that report what they scanned). Stored templates are libfprint's serialised prints.
//
// Everything runs on the thread that made it, through GLib's default main context: Qt's
// event loop drives it, and where Qt runs without GLib a timer does while the reader waits.
class TLibfprintReader final : public TFingerprintReader, public TFingerprintEnroller {
public:
    // Status codes it reports.
    static constexpr quint16 FingerBad = 1037;  // a touch to repeat: too short, off centre
    static constexpr quint16 ImageReceived = 1038;
    static constexpr quint16 ReadyToFillBuffer = 1039;
    static constexpr quint16 WaitingForImage = 1042;
    static constexpr quint16 Registering = 1043;
    static constexpr quint16 ImageGood = 1047;  // an enrolment touch taken
    static constexpr quint16 ImageBad = 1048;   // a touch to repeat, for no particular reason
    static constexpr quint16 UserVerified = 1052;
    static constexpr quint16 UserRegistered = 1053;
    static constexpr quint16 UserDeclined = 1055;

    // Starts libfprint and looks for devices. Throws EFingerprintReaderError.
    TLibfprintReader();
    ~TLibfprintReader() override;
    TLibfprintReader(const TLibfprintReader &) = delete;
    TLibfprintReader &operator=(const TLibfprintReader &) = delete;

    bool Initialise() override;
    void ClearBuffer() override;
    QString OfferCandidate(const QString &stored) override;
    // The captured print's template when the device reports one, else the matched stored
    // template, else a text no template equals; empty when abandoned. A touch to repeat is
    // waited for again. Throws EFingerprintReaderError when the device fails or is unplugged.
    QString Capture() override;
    bool Verify() override;
    void SetLiveTemplate(const QString &features) override;
    void SetStoredTemplate(const QString &stored) override;
    void AbortCapture() override;
    bool IsDeviceConnected() override;

    QString DeviceName() override;
    QString Enrol(const QString &owner, const std::function<void(const TProgress &)> &progress) override;
    void AbortEnrol() override { AbortCapture(); }

    // Whether GLib's main context is driven by a timer of the reader's own (Qt without GLib).
    static bool DrivesGlibItself();

private:
    struct TImpl;
    std::unique_ptr<TImpl> d;
};
