// libfprint's reader against the scripted virtual device (FP_VIRTUAL_DEVICE): the test plays
// the finger through the device's socket.
#include "EnrolledEmployees.h"
#include "fingerprint/FingerprintMatcher.h"
#include "DeviceWatchdog.h"
#include "VirtualDevices.h"
#include "fingerprint/LibfprintReader.h"
#include "support/VirtualFinger.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// Only the scripted device, on a socket of the test's own.
class VirtualDevice : public ::testing::Test {
protected:
    // The variable is set before the reader is made, so the reader finds the scripted device on
    // this test's socket. OnStatus records every status in arrival order and then passes it to
    // onStatus, which WhenWaiting may set. The watchdog is handed a callback that aborts the
    // capture.
    void SetUp() override
    {
        // An assertion in SetUp ends the test here, so no socket path is built inside a directory
        // that could not be made.
        ASSERT_TRUE(m_dir.isValid());
        const QString socket = m_dir.filePath(QStringLiteral("fp.sock"));
        UseVirtualDevice("FP_VIRTUAL_DEVICE", QFile::encodeName(socket));
        reader = std::make_unique<TLibfprintReader>();
        reader->OnStatus = [this](quint16 status) {
            statuses << status;
            if (onStatus)
                onStatus(status);
        };
        // The finger talks to the same socket path the variable names, and each command queued on
        // it is what the device plays next.
        finger = std::make_unique<TVirtualFinger>(socket.toStdString());
        m_watchdog = std::make_unique<TDeviceWatchdog>([this] { reader->AbortCapture(); });
    }
    void TearDown() override
    {
        reader.reset();
        finger.reset();
        // Clears all three variables, so a later test in the process sees no virtual device unless
        // it names one itself.
        UseNoVirtualDevice();
    }

    // A template of the finger the device knows by that name, over its five stages.
    QString EnrolFinger(const std::string &name)
    {
        // One SCAN per stage is queued before Enrol starts, so each of the five stages finds its
        // touch waiting. The first test checks for five ImageGood statuses to match.
        for (int stage = 0; stage < 5; ++stage)
            finger->Queue("SCAN " + name);
        return reader->Enrol(S("tester"), [](const TFingerprintEnroller::TProgress &) {});
    }
    // The leading :: reaches the namespace-scope helper, which this member of the same name would
    // otherwise hide.
    void SetCandidates(std::initializer_list<std::pair<const char *, QString>> candidates) { ::SetCandidates(matcher, candidates); }
    // One scan as the scan window makes it, the device given those commands meanwhile.
    QString Identify(std::initializer_list<std::string> commands)
    {
        // Follows the scan window's order: the buffer is emptied, the matcher offers its
        // candidates, the commands are queued, then capture and search. The live template is kept
        // in live so tests can inspect it.
        reader->ClearBuffer();
        matcher.OfferCandidates(*reader);
        for (const std::string &command : commands)
            finger->Queue(command);
        live = reader->Capture();
        return matcher.Search(*reader, live);
    }
    // Runs `act` once the device waits for a finger, from the event loop.
    void WhenWaiting(std::function<void()> act)
    {
        // The done flag fires act only on the first WaitingForImage. The zero-delay singleShot
        // posts act to the event loop rather than running it inside the status callback. Because
        // it is tied to m_context, the call is dropped if the fixture is gone first.
        onStatus = [this, act, done = false](quint16 status) mutable {
            if (status == TLibfprintReader::WaitingForImage && !done) {
                done = true;
                QTimer::singleShot(0, &m_context, act);
            }
        };
    }

    std::unique_ptr<TLibfprintReader> reader;
    std::unique_ptr<TVirtualFinger> finger;
    TFingerprintMatcher matcher;
    QString live;
    QList<quint16> statuses;
    std::function<void(quint16)> onStatus;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TDeviceWatchdog> m_watchdog;
    QObject m_context;
};

}  // namespace

TEST_F(VirtualDevice, EnrolledFingersAreIdentifiedAndAStrangerIsNot)
{
    // Run once more without Qt's GLib event dispatcher, where the reader drives GLib itself.
    EXPECT_EQ(TLibfprintReader::DrivesGlibItself(), qEnvironmentVariableIntValue("QT_NO_GLIB") == 1);
    ASSERT_TRUE(reader->IsDeviceConnected());
    EXPECT_EQ(reader->DeviceName(), S("Virtual device for debugging"));

    const QString alice = EnrolFinger("alice");
    EXPECT_EQ(statuses.count(TLibfprintReader::ImageGood), 5);
    EXPECT_EQ(statuses.last(), TLibfprintReader::UserRegistered);
    const QString bob = EnrolFinger("bob");
    ASSERT_FALSE(alice.isEmpty());
    EXPECT_NE(alice, bob);
    // Decoding the template and encoding it again gives the same text, so it survives the column's
    // text form unchanged.
    EXPECT_EQ(FingerPrintText::Encode(FingerPrintText::Decode(alice)), alice);  // the column's form

    // 203's template comes from the simulated reader; 204 enrolled the same finger as 202.
    SetCandidates({{"201", alice}, {"202", bob}, {"203", Finger("thumb 203")}, {"204", EnrolFinger("bob")}, {"205", QString()}});
    // The matcher is shared across the cases, so each case's order follows from the one before.
    // Finding 202 moves it ahead of 201. The stranger changes nothing. Finding alice's 201 moves
    // it back to the front. 202 wins over 204, which holds the same finger, because it comes
    // first.
    const struct {
        const char *name;
        const char *finger;
        const char *found;
        quint16 verdict;
        QStringList orderAfter;
    } cases[] = {
        {"an enrolled finger", "bob", "202", TLibfprintReader::UserVerified, {S("202"), S("201"), S("203"), S("204"), S("205")}},
        {"a stranger", "carol", "", TLibfprintReader::UserDeclined, {S("202"), S("201"), S("203"), S("204"), S("205")}},
        {"the one tried first", "alice", "201", TLibfprintReader::UserVerified, {S("201"), S("202"), S("203"), S("204"), S("205")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        statuses.clear();
        EXPECT_EQ(Identify({std::string("SCAN ") + c.finger}), S(c.found));
        EXPECT_FALSE(live.isEmpty());
        EXPECT_EQ(CandidateOrder(matcher), c.orderAfter);
        // The exact sequence is one wait, one image and the verdict: UserVerified on a match and
        // UserDeclined for the stranger.
        EXPECT_EQ(statuses, (QList<quint16>{TLibfprintReader::WaitingForImage, TLibfprintReader::ImageReceived, c.verdict}));
    }
    // Every command queued during the test was consumed by the device.
    EXPECT_EQ(finger->Undelivered(), 0);
}

TEST_F(VirtualDevice, ATouchToRepeatIsWaitedForAndADeviceErrorEndsTheCapture)
{
    SetCandidates({{"201", EnrolFinger("alice")}});
    statuses.clear();
    // The capture keeps waiting through both retries and ends on the SCAN that follows them.
    EXPECT_EQ(Identify({"RETRY 0", "RETRY 2", "SCAN alice"}), S("201"));
    EXPECT_TRUE(statuses.contains(TLibfprintReader::ImageBad));   // for no particular reason
    EXPECT_TRUE(statuses.contains(TLibfprintReader::FingerBad));  // off centre

    try {
        Identify({"ERROR 5"});
        // This line is reached only if Identify returned instead of throwing.
        ADD_FAILURE() << "no error";
    } catch (const EFingerprintReaderError &e) {
        EXPECT_EQ(e.Message(), S("The driver encountered a protocol error with the device."));
    }
    // The reader is not left busy or open.
    EXPECT_EQ(Identify({"SCAN alice"}), S("201"));
}

TEST_F(VirtualDevice, AnAbortedCaptureReturnsNothingAndTheNextOneWorks)
{
    SetCandidates({{"201", EnrolFinger("alice")}});
    // Nothing is queued, so only the abort posted once the device waits can end this capture. The
    // capture returns an empty live template and the search finds nobody.
    WhenWaiting([this] { reader->AbortCapture(); });
    EXPECT_EQ(Identify({}), QString());
    EXPECT_EQ(live, QString());

    reader->AbortCapture();  // none waits: the next capture is not affected
    EXPECT_EQ(Identify({"SCAN alice"}), S("201"));
}

TEST_F(VirtualDevice, UnpluggingDuringACaptureEndsItWithAnErrorAndLeavesNoDevice)
{
    SetCandidates({{"201", EnrolFinger("alice")}});
    // UNPLUG is queued from the event loop only after the device is waiting, so it arrives in the
    // middle of the capture.
    WhenWaiting([this] { finger->Queue("UNPLUG"); });
    try {
        Identify({});
        ADD_FAILURE() << "no error";
    } catch (const EFingerprintReaderError &e) {
        EXPECT_EQ(e.Message(), S("The fingerprint reader was unplugged"));
    }
    // After the unplug the reader reports no device, cannot be initialised again and gives no
    // name.
    EXPECT_FALSE(reader->IsDeviceConnected());
    EXPECT_FALSE(reader->Initialise());
    EXPECT_EQ(reader->DeviceName(), QString());
}

TEST_F(VirtualDevice, AnEnrolmentCancelledOrFailedGivesNoTemplate)
{
    // The first enrolment is aborted while it waits and yields an empty template rather than an
    // error.
    WhenWaiting([this] { reader->AbortEnrol(); });
    EXPECT_EQ(reader->Enrol(S("tester"), [](const TFingerprintEnroller::TProgress &) {}), QString());

    QList<TFingerprintEnroller::TProgress> seen;
    finger->Queue("SCAN alice");
    finger->Queue("RETRY 3");
    finger->Queue("ERROR 5");
    EXPECT_THROW(reader->Enrol(S("tester"), [&seen](const TFingerprintEnroller::TProgress &p) { seen << p; }), EFingerprintReaderError);
    // Trace: the start reports 0 of 5, SCAN alice reports 1, and RETRY 3 reports 1 again with a
    // retry text. ERROR 5 then throws before any fourth report.
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[0].Done, 0);
    EXPECT_EQ(seen[0].Stages, 5);
    EXPECT_EQ(seen[1].Done, 1);
    EXPECT_TRUE(seen[1].Retry.isEmpty());
    EXPECT_EQ(seen[2].Done, 1);
    EXPECT_FALSE(seen[2].Retry.isEmpty());

    // A failed enrolment leaves the reader able to enrol again.
    EXPECT_FALSE(EnrolFinger("alice").isEmpty());
}

TEST_F(VirtualDevice, TemplatesOfOtherReadersAreRefusedAndNeverMatch)
{
    const QString alice = EnrolFinger("alice");
    const QByteArray bytes = FingerPrintText::Decode(alice);
    QByteArray otherDriver = bytes;
    // The replacement has the same length as the original, so only the driver name differs and the
    // layout stays intact.
    otherDriver.replace("virtual_device", "another_driver");  // same length: still well formed
    QByteArray otherKind = bytes;
    otherKind[3] = 9;  // the print's kind, a little-endian number after the mark
    const struct {
        const char *name;
        QString stored;
        const char *why;
    } cases[] = {
        {"the simulated reader's", Finger("thumb 201"), "not a libfprint print"},
        {"a mark and nothing more", FingerPrintText::Encode("FP3"), "not a libfprint print"},
        {"a mark and garbage", FingerPrintText::Encode("FP3 \x01\x02\x03 not a print at all"), "a damaged libfprint print"},
        {"cut short", FingerPrintText::Encode(bytes.left(bytes.size() - 6)), "a damaged libfprint print"},
        {"an unknown kind of print", FingerPrintText::Encode(otherKind), "a libfprint print of a kind this reader does not compare"},
        {"another kind of reader", FingerPrintText::Encode(otherDriver), "taken on another reader (another_driver)"},
    };
    reader->ClearBuffer();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty result means the template is accepted; otherwise the result is the reason it is
        // refused.
        EXPECT_EQ(reader->OfferCandidate(c.stored), S(c.why));
    }
    EXPECT_EQ(reader->OfferCandidate(alice), QString());
    finger->Queue("SCAN alice");
    live = reader->Capture();
    // Each refused template must fail Verify both as the stored one and as the live one. The final
    // pair then shows that Verify still succeeds on a real match.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reader->SetStoredTemplate(c.stored);
        reader->SetLiveTemplate(live);
        EXPECT_FALSE(reader->Verify());
        reader->SetStoredTemplate(alice);  // garbage as the live template
        reader->SetLiveTemplate(c.stored);
        EXPECT_FALSE(reader->Verify());
    }
    reader->SetStoredTemplate(alice);
    reader->SetLiveTemplate(live);
    EXPECT_TRUE(reader->Verify());
}

TEST(LibfprintWithoutDevice, IsNotConnectedAndSaysSo)
{
    UseNoVirtualDevice();
    TLibfprintReader reader;
    // A reader with a name means real hardware is present, and the checks below would not hold.
    if (!reader.DeviceName().isEmpty())
        GTEST_SKIP() << "a real reader is plugged in";
    EXPECT_FALSE(reader.IsDeviceConnected());
    EXPECT_FALSE(reader.Initialise());
    try {
        // With no device, Capture throws rather than returning an empty template.
        reader.Capture();
        ADD_FAILURE() << "no error";
    } catch (const EFingerprintReaderError &e) {
        EXPECT_EQ(e.Message(), S("No fingerprint reader is plugged in"));
    }
}
