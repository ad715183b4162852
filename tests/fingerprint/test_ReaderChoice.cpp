/*
 * Checks how ChooseFingerprintReader turns the "Fingerprint-Reader" setting and a libfprint
 * factory into a reader plus a one-line note. Each table row pairs a setting with a factory that
 * succeeds, throws, or is absent (nullptr), and gives the expected reader kind and exact note. The
 * loop runs every row and tells the readers apart by dynamic type. The rows "  simulated " and
 * "LIBFPRINT" show that case and surrounding spaces do not matter.
 */
#include "fingerprint/ReaderChoice.h"
#include "fingerprint/SimulatedReader.h"

#include <gtest/gtest.h>

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// Stands for libfprint's reader.
class TStandInReader : public TSimulatedFingerprintReader {};

}  // namespace

TEST(ReaderChoice, TheSettingNamesTheReaderAndTheNoteSaysWhichOrWhyNone)
{
    const TLibfprintReaderFactory libfprint = [](QString &note) -> std::unique_ptr<TFingerprintReader> {
        note = S("device \"Virtual device for debugging\"");
        return std::make_unique<TStandInReader>();
    };
    // A factory that throws EFingerprintReaderError. The row using it expects no reader, and the
    // error text after "could not start: ".
    const TLibfprintReaderFactory failing = [](QString &) -> std::unique_ptr<TFingerprintReader> {
        throw EFingerprintReaderError(S("no USB"));
    };
    enum class TKind { None, Simulated, Libfprint };
    const struct {
        const char *setting;
        TLibfprintReaderFactory factory;
        TKind kind;
        const char *note;
    } cases[] = {
        {"", libfprint, TKind::None, "Fingerprint reader: none (\"Fingerprint-Reader\" is not set)"},
        {"  ", libfprint, TKind::None, "Fingerprint reader: none (\"Fingerprint-Reader\" is not set)"},
        {"Simulated", nullptr, TKind::Simulated, "Fingerprint reader: simulated"},
        {" simulated ", nullptr, TKind::Simulated, "Fingerprint reader: simulated"},
        {"libfprint", libfprint, TKind::Libfprint, "Fingerprint reader: libfprint, device \"Virtual device for debugging\""},
        {"LIBFPRINT", libfprint, TKind::Libfprint, "Fingerprint reader: libfprint, device \"Virtual device for debugging\""},
        {"libfprint", nullptr, TKind::None,
         "Fingerprint reader: none (\"Fingerprint-Reader\" is libfprint, but this build has no libfprint)"},
        {"libfprint", failing, TKind::None, "Fingerprint reader: none (libfprint could not start: no USB)"},
        {"Scanner 2000", libfprint, TKind::None,
         "Fingerprint reader: none (\"Fingerprint-Reader\" is \"Scanner 2000\", not Simulated or libfprint)"},
    };
    for (const auto &c : cases) {
        // Tags each failure with its setting, since all the rows run inside one test.
        SCOPED_TRACE(c.setting);
        const TReaderChoice choice = ChooseFingerprintReader(S(c.setting), c.factory);
        EXPECT_EQ(choice.Note, S(c.note));
        switch (c.kind) {
        case TKind::None: EXPECT_EQ(choice.Reader, nullptr); break;
        case TKind::Simulated:
            EXPECT_NE(dynamic_cast<TSimulatedFingerprintReader *>(choice.Reader.get()), nullptr);
            EXPECT_EQ(dynamic_cast<TStandInReader *>(choice.Reader.get()), nullptr);
            break;
        case TKind::Libfprint: EXPECT_NE(dynamic_cast<TStandInReader *>(choice.Reader.get()), nullptr); break;
        }
    }
}
