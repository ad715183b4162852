#pragma once

#include "FingerprintEnroller.h"
#include "ReaderChoice.h"

namespace LibfprintReaders {

// Makes libfprint's reader for the program's choice; null in a build without libfprint.
TLibfprintReaderFactory ReaderFactory();
// A reader to enrol fingers on. Throws EFingerprintReaderError when this build has no
// libfprint or it cannot start.
std::unique_ptr<TFingerprintEnroller> NewEnroller();

}  // namespace LibfprintReaders
