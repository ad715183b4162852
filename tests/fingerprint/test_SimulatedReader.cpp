/*
 * Tests the simulated fingerprint reader: status texts, capture that waits while the Qt event loop
 * runs, aborts, fingers queued in advance, a disconnected device, nested captures and template
 * comparison. A test that needs Capture to wait queues its action with QTimer::singleShot(0, ...).
 * That action then runs from inside Capture's wait, after the capture has begun. TRecordedReader
 * hooks OnStatus to keep the sequence of status codes each capture reports.
 */
#include "fingerprint/SimulatedReader.h"
#include "records/clsEmployee.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// Two different encoded templates; the only thing that matters is that their bytes differ.
const QString FingerA = FingerPrintText::Encode(QByteArrayLiteral("left thumb of A"));
const QString FingerB = FingerPrintText::Encode(QByteArrayLiteral("left thumb of B"));

// A simulated reader that keeps the status codes it reported.
struct TRecordedReader {
    TRecordedReader()
    {
        // The lambda captures this. A copy of TRecordedReader would therefore keep reporting into
        // the original's list.
        reader.OnStatus = [this](quint16 status) { statuses.push_back(status); };
    }
    TSimulatedFingerprintReader reader;
    std::vector<quint16> statuses;
};

}  // namespace

// Only the listed known codes have text. Gaps between them (1049–1051, 1054), neighbours outside
// the range (1035, 1059) and the extremes 0 and 65535 all read "Unknown".
TEST(FingerprintStatusText, KnownCodesHaveTheirTextTheRestAreUnknown)
{
    const struct {
        quint16 code;
        const char *text;
    } cases[] = {
        {1036, "Finger good"},   {1042, "Waiting for image"}, {1046, "Feature Bad"},
        {1052, "User verified"}, {1055, "User Declined"},     {1058, "Verify thread finished"},
        {1049, "Unknown"},       {1050, "Unknown"},           {1051, "Unknown"},
        {1054, "Unknown"},       {1035, "Unknown"},           {1059, "Unknown"},
        {0, "Unknown"},          {65535, "Unknown"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FingerprintStatusText(c.code), S(c.text)) << c.code;
}

TEST(SimulatedReader, CaptureWaitsForTheFingerWhileEventsRun)
{
    TRecordedReader r;
    bool waited = false;
    // Runs once Capture has started waiting, so Capturing() is seen as true and the finger arrives
    // during the wait.
    QTimer::singleShot(0, [&] {
        waited = r.reader.Capturing();
        r.reader.PresentFinger(FingerA);
    });
    EXPECT_EQ(r.reader.Capture(), FingerA);
    EXPECT_TRUE(waited);
    EXPECT_FALSE(r.reader.Capturing());
    // 1042 is "Waiting for image" per the table above. A capture that finds a finger already
    // queued reports only 1038 then 1047, as the early-finger test shows.
    EXPECT_EQ(r.statuses, (std::vector<quint16>{1042, 1038, 1047}));
}

TEST(SimulatedReader, AbortEndsOnlyTheCaptureThatWaits)
{
    TRecordedReader r;
    r.reader.AbortCapture();  // none waits: the next capture is not spoilt
    r.reader.PresentFinger(FingerA);
    EXPECT_EQ(r.reader.Capture(), FingerA);

    // An abort while Capture waits makes it return an empty string and leaves the reader no longer
    // capturing.
    QTimer::singleShot(0, [&] { r.reader.AbortCapture(); });
    EXPECT_EQ(r.reader.Capture(), QString());
    EXPECT_FALSE(r.reader.Capturing());

    // A finger presented after an abort is kept for the next capture.
    QTimer::singleShot(0, [&] {
        // The abort comes first and ends this capture empty. FingerB arrives afterwards and is
        // queued for the next capture.
        r.reader.AbortCapture();
        r.reader.PresentFinger(FingerB);
    });
    EXPECT_EQ(r.reader.Capture(), QString());
    EXPECT_EQ(r.reader.Capture(), FingerB);
}

TEST(SimulatedReader, FingersPresentedEarlyWaitInTheirOrderAndSurviveClearBuffer)
{
    TRecordedReader r;
    r.reader.PresentFinger(FingerA);
    r.reader.PresentFinger(FingerB);
    // ClearBuffer leaves queued fingers alone. It does clear the templates that Verify compares,
    // as the end of VerifyComparesTheDecodedTemplates shows.
    r.reader.ClearBuffer();
    EXPECT_EQ(r.reader.Capture(), FingerA);
    EXPECT_EQ(r.reader.Capture(), FingerB);
    // Neither capture had to wait.
    EXPECT_EQ(r.statuses, (std::vector<quint16>{1038, 1047, 1038, 1047}));
}

TEST(SimulatedReader, NoDeviceNoCapture)
{
    TSimulatedFingerprintReader reader;
    // With the device off, Capture returns empty straight away and does not use up the finger
    // already presented.
    reader.SetDeviceConnected(false);
    reader.PresentFinger(FingerA);
    EXPECT_FALSE(reader.IsDeviceConnected());
    EXPECT_EQ(reader.Capture(), QString());
    reader.SetDeviceConnected(true);
    EXPECT_EQ(reader.Capture(), FingerA);  // still on the reader
}

TEST(SimulatedReader, ASecondCaptureWhileOneWaitsGetsNothing)
{
    TSimulatedFingerprintReader reader;
    QString nested = S("not called");
    // This inner Capture starts while the outer one waits and gets an empty string at once. The
    // finger presented right after goes to the outer capture.
    QTimer::singleShot(0, [&] {
        nested = reader.Capture();
        reader.PresentFinger(FingerB);
    });
    EXPECT_EQ(reader.Capture(), FingerB);
    EXPECT_EQ(nested, QString());
}

TEST(SimulatedReader, VerifyComparesTheDecodedTemplates)
{
    // A row with an empty side never matches, even when both sides are empty. Text after a foreign
    // character is ignored when decoding, and a text that decodes to nothing matches nothing.
    const struct {
        const char *name;
        QString live, stored;
        bool same;
    } cases[] = {
        {"the same finger", FingerA, FingerA, true},
        {"another finger", FingerA, FingerB, false},
        {"nothing stored", FingerA, QString(), false},
        {"nothing live", QString(), FingerA, false},
        {"both empty", QString(), QString(), false},
        {"text after a foreign character is no part of it", FingerA + S("*junk"), FingerA, true},
        {"a text that decodes to nothing", S("*AB"), S("*CD"), false},
    };
    TSimulatedFingerprintReader reader;
    for (const auto &c : cases) {
        reader.SetLiveTemplate(c.live);
        reader.SetStoredTemplate(c.stored);
        EXPECT_EQ(reader.Verify(), c.same) << c.name;
    }
    // Verifications counts every call, match or not: seven here, one per row.
    EXPECT_EQ(reader.Verifications(), static_cast<int>(std::size(cases)));

    reader.SetLiveTemplate(FingerA);
    reader.SetStoredTemplate(FingerA);
    // ClearBuffer empties both templates, so Verify fails right after even though both were the
    // same finger.
    reader.ClearBuffer();
    EXPECT_FALSE(reader.Verify());
}
