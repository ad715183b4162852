#pragma once

#include "FingerprintReader.h"

#include <functional>
#include <memory>

// libfprint's reader; `note` says which device it drives, or that none is plugged in. Throws
// EFingerprintReaderError when libfprint cannot start. Null in a build without libfprint.
using TLibfprintReaderFactory = std::function<std::unique_ptr<TFingerprintReader>(QString &note)>;

struct TReaderChoice {
    std::unique_ptr<TFingerprintReader> Reader;  // none: fingerprints are not offered
    QString Note;                                // for the start-up log: the reader, or why none
};

// The reader named by the value "Fingerprint-Reader" of the settings store: "Simulated",
// "libfprint" (letter case ignored), or empty for none.
TReaderChoice ChooseFingerprintReader(const QString &setting, const TLibfprintReaderFactory &libfprint);
