// The scan window over libfprint's reader: a driver enrolled as orvik-till enrols him is
// identified by his finger on the scripted virtual device; with no device the window says so.
#include "EnrolledEmployees.h"
#include "ScanWindowChildren.h"
#include "VirtualDevices.h"
#include "fingerprint/FFingerPrint.h"
#include "fingerprint/FingerprintEnrolment.h"
#include "fingerprint/LibfprintReader.h"
#include "support/EngineFixture.h"
#include "support/StrictPrompts.h"
#include "support/VirtualFinger.h"
#include "support/WidgetChild.h"
#include "ui/ModalDriver.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

}  // namespace

class LibfprintScanWindow : public TDatabaseTest {
protected:
    // Employee 201 holds a simulated template and 202 none. Clearing the device variables gives
    // every test the same starting point, whatever environment started it.
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        AddDriverCategory(con);
        AddEnrolledEmployee(con, "201", "Nkosi", true, Finger("simulated 201"));
        AddEnrolledEmployee(con, "202", "Pretorius", true, QString());
        UseNoVirtualDevice();
    }
    void TearDown() override
    {
        UseNoVirtualDevice();
        TDatabaseTest::TearDown();
    }

    QTemporaryDir dir;
};
TRELVO_ENGINE_TEST_SUITE(LibfprintScanWindow);

TEST_P(LibfprintScanWindow, AnEnrolledDriverIsIdentifiedByHisFinger)
{
    const QString socket = dir.filePath(QStringLiteral("fp.sock"));
    // The variable is set before the reader is created, so the reader opens the scripted device on
    // this socket.
    UseVirtualDevice("FP_VIRTUAL_DEVICE", QFile::encodeName(socket));
    TVirtualFinger finger(socket.toStdString());
    auto reader = std::make_unique<TLibfprintReader>();

    QString said;
    QTextStream out(&said);
    for (int stage = 0; stage < 5; ++stage)
        finger.Queue("SCAN driver-202");
    // Five SCAN commands cover the five enrolment stages, and EnrolFingerprint stores the result
    // for 202.
    EnrolFingerprint(con, *reader, S("202"), out);
    EXPECT_TRUE(said.endsWith(S("Stored the fingerprint of Pretorius, Sam (202).\n"))) << qPrintable(said);

    // The form takes ownership of the reader; from here on it is reached only through
    // form.Reader().
    TfrmFingerPrint form(std::move(reader), &con);
    ASSERT_TRUE(form.Initialised());
    TStrictPrompts prompts;
    // Keeps the form's own handler. The test's handler calls it first so the window updates its
    // label, then reads that label and only then lays the finger.
    const auto window = form.Reader()->OnStatus;
    const struct {
        const char *name;
        std::string finger;
        int result;
        const char *empNum;
    } cases[] = {
        {"his finger", "driver-202", 1, "202"},
        {"a stranger's", "stranger", 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString waiting;
        form.Reader()->OnStatus = [&](quint16 status) {
            window(status);
            if (status == TLibfprintReader::WaitingForImage) {
                waiting = StatusOf(form);
                finger.Queue("SCAN " + c.finger);
            }
        };
        QString empNum = S("stale");
        // GetUser returns 1 with the number of the identified driver, or 0 with the number emptied
        // for a stranger. Starting from "stale" shows that it is overwritten either way.
        EXPECT_EQ(form.GetUser(ScanPrompt, empNum), c.result);
        EXPECT_EQ(empNum, S(c.empNum));
        EXPECT_EQ(waiting, S("Waiting for image"));
        EXPECT_EQ(StatusOf(form), S("Idle"));
        EXPECT_FALSE(form.isVisible());
    }
}

TEST_P(LibfprintScanWindow, WithoutADeviceTheWindowSaysNotConnected)
{
    TfrmFingerPrint form(std::make_unique<TLibfprintReader>(), &con);
    // Without a device, GetUser shows its dialog anyway. The driver callback reads the label while
    // the dialog is up and closes it, and GetUser then returns 2.
    if (!form.Reader()->IsDeviceConnected()) {
        EXPECT_TRUE(form.Initialised());  // fingerprints are offered: a reader may be plugged in
        TStrictPrompts prompts;
        QString shown;
        TModalDriver driver([&](QDialog &dialog) {
            shown = StatusOf(form);
            dialog.close();
        });
        QString empNum = S("stale");
        EXPECT_EQ(form.GetUser(ScanPrompt, empNum), 2);
        EXPECT_EQ(shown, S("Not connected"));
    } else {
        GTEST_SKIP() << "a real reader is plugged in";
    }
}
