#pragma once

#include <QString>
#include <functional>

// A reader that can take a new finger for the FingerPrint column.
class TFingerprintEnroller {
public:
    struct TProgress {
        int Done = 0;    // touches taken so far
        int Stages = 0;  // touches the reader needs
        QString Retry;   // why the last touch did not count; empty when it did
    };

    virtual ~TFingerprintEnroller() = default;

    // The reader's name; empty when none is plugged in.
    virtual QString DeviceName() = 0;
    // Takes one finger over the reader's stages, reporting each touch (and once before the
    // first, with Done 0) while the event loop keeps running. The template in the FingerPrint
    // column's text form, or empty when AbortEnrol ended it. Throws EFingerprintReaderError.
    virtual QString Enrol(const QString &owner, const std::function<void(const TProgress &)> &progress) = 0;
    virtual void AbortEnrol() = 0;
};
