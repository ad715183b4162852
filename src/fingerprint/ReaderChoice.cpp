/*
 * Picks the fingerprint reader from the trimmed setting and pairs it with a start-up note. An
 * empty or unknown setting, a build without libfprint, or a libfprint start that throws each gives
 * no reader and a note saying why.
 */
#include "ReaderChoice.h"

#include "SimulatedReader.h"

namespace {

TReaderChoice None(const QString &why)
{
    return {nullptr, QStringLiteral("Fingerprint reader: none (") + why + u')'};
}

}  // namespace

TReaderChoice ChooseFingerprintReader(const QString &setting, const TLibfprintReaderFactory &libfprint)
{
    const QString kind = setting.trimmed();
    if (kind.isEmpty())
        return None(QStringLiteral("\"Fingerprint-Reader\" is not set"));
    if (kind.compare(QLatin1String("Simulated"), Qt::CaseInsensitive) == 0)
        return {std::make_unique<TSimulatedFingerprintReader>(), QStringLiteral("Fingerprint reader: simulated")};
    if (kind.compare(QLatin1String("libfprint"), Qt::CaseInsensitive) != 0)
        return None(QStringLiteral("\"Fingerprint-Reader\" is \"") + kind + QStringLiteral("\", not Simulated or libfprint"));
    if (!libfprint)
        return None(QStringLiteral("\"Fingerprint-Reader\" is libfprint, but this build has no libfprint"));
    // A failure to start becomes no reader rather than an exception, so start-up goes on without
    // fingerprints.
    try {
        QString note;
        auto reader = libfprint(note);
        return {std::move(reader), QStringLiteral("Fingerprint reader: libfprint, ") + note};
    } catch (const std::exception &e) {
        return None(QStringLiteral("libfprint could not start: ") + ExceptionMessage(e));
    }
}
