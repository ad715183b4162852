/*
 * Builds libfprint readers when the build has libfprint: a factory for the reader choice that also
 * notes which device was found, and an enroller. Without libfprint the factory is null and
 * enrolling throws.
 */
#include "LibfprintReaders.h"

#ifdef TRELVO_HAVE_LIBFPRINT
#include "LibfprintReader.h"
#endif

namespace LibfprintReaders {

TLibfprintReaderFactory ReaderFactory()
{
#ifdef TRELVO_HAVE_LIBFPRINT
    return [](QString &note) -> std::unique_ptr<TFingerprintReader> {
        auto reader = std::make_unique<TLibfprintReader>();
        const QString device = reader->DeviceName();
        // An empty device name is not an error; the reader is returned all the same.
        note = device.isEmpty() ? QStringLiteral("no device plugged in yet") : QStringLiteral("device \"") + device + u'"';
        return reader;
    };
#else
    return nullptr;
#endif
}

std::unique_ptr<TFingerprintEnroller> NewEnroller()
{
#ifdef TRELVO_HAVE_LIBFPRINT
    return std::make_unique<TLibfprintReader>();
#else
    throw EFingerprintReaderError(QStringLiteral("this build has no libfprint, so it cannot enrol fingers"));
#endif
}

}  // namespace LibfprintReaders
