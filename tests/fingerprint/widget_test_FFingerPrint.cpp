/*
 * Widget tests for the fingerprint identification window TfrmFingerPrint, run over a simulated
 * reader and a test database. The fixture enrols four employees: two active with templates, one
 * active without a template, and one inactive with a template. NewWindow keeps a raw pointer to
 * the reader that the window takes over. Scan queues an action to run inside GetUser's modal wait,
 * where a test presents a finger, touches a row of the demo list or closes the window. GetUser is
 * expected to return 1 on a match, 0 for nobody or a reader failure, and 2 when the window is
 * closed or cannot scan.
 */
#include "EnrolledEmployees.h"
#include "ScanWindowChildren.h"
#include "access/clsApp.h"
#include "data/DemoShop.h"
#include "records/clsOrvikSettings.h"
#include "fingerprint/FFingerPrint.h"
#include "fingerprint/SimulatedReader.h"
#include "support/EngineFixture.h"
#include "support/StrictPrompts.h"
#include "support/WidgetChild.h"
#include "ui/ModalDriver.h"
#include "ui/TchButton.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// The row of the demo list whose text contains that fragment.
QListWidgetItem *FingerRow(const TfrmFingerPrint &form, const QString &fragment)
{
    // A linear search by substring. It throws instead of returning null, so a missing row ends the
    // test with an exception rather than a null dereference.
    auto *list = Child<QListWidget>(form, "lstFingers");
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().contains(fragment))
            return list->item(i);
    throw std::runtime_error("no such finger in the list");
}

void Touch(const TfrmFingerPrint &form, QListWidgetItem *row)
{
    auto *list = Child<QListWidget>(form, "lstFingers");
    // Clicks the centre of the row's rectangle, which visualItemRect gives in viewport
    // coordinates, the widget that receives item clicks.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
}

}  // namespace

class FingerPrintWindow : public TDatabaseTest {
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        AddDriverCategory(con);
        // 203 is active but has no template, and 204 is inactive with one. Together they test who
        // gets compared and who is listed.
        AddEnrolledEmployee(con, "201", "Nkosi", true, Finger("thumb 201"));
        AddEnrolledEmployee(con, "202", "Pretorius", true, Finger("thumb 202"));
        AddEnrolledEmployee(con, "203", "Mabaso", true, QString());
        AddEnrolledEmployee(con, "204", "Williams", false, Finger("thumb 204"));
    }
    // A window over a simulated reader; the reader stays reachable through `reader`.
    std::unique_ptr<TfrmFingerPrint> NewWindow()
    {
        auto simulated = std::make_unique<TSimulatedFingerprintReader>();
        // The raw pointer is taken before the move and stays valid only while the window that owns
        // the reader lives.
        reader = simulated.get();
        return std::make_unique<TfrmFingerPrint>(std::move(simulated), &con);
    }
    // GetUser with `meanwhile` run once the window waits for a finger.
    int Scan(TfrmFingerPrint &form, QString &empNum, const std::function<void()> &meanwhile)
    {
        // The zero timeout runs `meanwhile` from GetUser's event loop once the window waits. Using
        // form as the context drops the call if the form is destroyed first.
        QTimer::singleShot(0, &form, meanwhile);
        return form.GetUser(ScanPrompt, empNum);
    }

    // Points at the reader of the most recent window and is stale once that window is destroyed.
    TSimulatedFingerprintReader *reader = nullptr;
};
TRELVO_ENGINE_TEST_SUITE(FingerPrintWindow);

TEST_P(FingerPrintWindow, AFingerIsMatchedAgainstTheActiveEmployeesWithATemplate)
{
    const struct {
        const char *name;
        QString finger;
        int result;
        const char *empNum;
    } cases[] = {
        {"an enrolled driver", Finger("thumb 202"), 1, "202"},
        {"an inactive employee's finger", Finger("thumb 204"), 0, ""},
        {"nobody's finger", Finger("stranger"), 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TStrictPrompts prompts;
        auto form = NewWindow();
        ASSERT_TRUE(form->Initialised());
        QString empNum = S("stale");
        // empNum starts as "stale" to prove GetUser overwrites it, with an empty string when
        // nobody matches.
        EXPECT_EQ(Scan(*form, empNum, [&] { reader->PresentFinger(c.finger); }), c.result);
        EXPECT_EQ(empNum, S(c.empNum));
        EXPECT_EQ(Child<QLabel>(*form, "lblMessage")->text(), S("A Finger Print Is Needed Enter Driver Password"));
        EXPECT_EQ(StatusOf(*form), S("Idle"));
        EXPECT_FALSE(form->isVisible());
        // Only 201 and 202 have templates and are active; 203 has none and is never compared.
        EXPECT_LE(reader->Verifications(), 2);
        // With no match, both candidates are tried, so there are exactly two comparisons.
        if (c.result == 0) {
            EXPECT_EQ(reader->Verifications(), 2);
        }
    }
}

TEST_P(FingerPrintWindow, ClosingTheWindowWhileItWaitsEndsTheScanWithoutAComparison)
{
    const struct {
        const char *name;
        std::function<void(TfrmFingerPrint &)> close;
    } cases[] = {
        {"Cancel", [](TfrmFingerPrint &form) { QTest::mouseClick(Child<TTchButton>(form, "btnCancel"), Qt::LeftButton); }},
        {"Esc", [](TfrmFingerPrint &form) { QTest::keyClick(&form, Qt::Key_Escape); }},
        {"the close box", [](TfrmFingerPrint &form) { form.close(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TStrictPrompts prompts;
        auto form = NewWindow();
        QString empNum = S("stale");
        bool waiting = false, timerOn = false;
        QString status;
        const int result = Scan(*form, empNum, [&] {
            // Sampled during the wait: the reader is capturing and the window is shown modally.
            waiting = reader->Capturing() && form->isVisible() && form->isModal();
            status = StatusOf(*form);
            // Timer1 must run at 5000 ms while the window waits and must be stopped after the
            // close.
            timerOn = form->Timer1->isActive() && form->Timer1->interval() == 5000;
            c.close(*form);
        });
        EXPECT_TRUE(waiting);
        EXPECT_EQ(status, S("Waiting for image"));  // the reader's own status replaces "Awaiting fingerprint"
        EXPECT_TRUE(timerOn);
        // Each of the three ways of closing gives result 2 and an empty empNum, with no comparison
        // made.
        EXPECT_EQ(result, 2);
        EXPECT_EQ(empNum, QString());
        EXPECT_EQ(reader->Verifications(), 0);
        EXPECT_FALSE(reader->Capturing());
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(form->Timer1->isActive());
    }
}

TEST_P(FingerPrintWindow, NoReaderOrNoDeviceShowsWhyUntilClosed)
{
    const struct {
        const char *name;
        bool haveReader;
        const char *status;
    } cases[] = {
        {"no reader", false, "Not installed"},
        {"reader not connected", true, "Not connected"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TStrictPrompts prompts;
        std::unique_ptr<TfrmFingerPrint> form;
        if (c.haveReader) {
            form = NewWindow();
            reader->SetDeviceConnected(false);
        } else {
            // With no reader at all, Initialised() is false and the status reads "Not installed".
            form = std::make_unique<TfrmFingerPrint>(nullptr, &con);
        }
        EXPECT_EQ(form->Initialised(), c.haveReader);
        QString shown;
        // The callback receives the dialog that opens, which must be the form itself. It records
        // the status shown and closes the dialog, and GetUser then returns 2.
        TModalDriver driver([&](QDialog &dialog) {
            shown = StatusOf(*form);
            EXPECT_EQ(&dialog, form.get());
            dialog.close();
        });
        QString empNum = S("stale");
        EXPECT_EQ(form->GetUser(ScanPrompt, empNum), 2);
        EXPECT_EQ(shown, S(c.status));
        // Unlike a close during a wait, a window that cannot scan leaves empNum as it was.
        EXPECT_EQ(empNum, S("stale"));
        EXPECT_FALSE(form->isVisible());
        if (c.haveReader) {
            EXPECT_EQ(reader->Verifications(), 0);
        }
    }
}

TEST_P(FingerPrintWindow, TheSameFingerEnrolledTwiceGoesToTheEarlierCandidateWhichThenLeads)
{
    // Copies 201's template onto 202, so one finger matches two candidates.
    con.Exec(S("UPDATE Employee SET FingerPrint = (SELECT FingerPrint FROM Employee WHERE EmpNum = '201') WHERE EmpNum = '202'"));
    TStrictPrompts prompts;
    auto form = NewWindow();
    const TEmployees &candidates = form->Candidates().Employees;
    QStringList order;
    for (int i = 0; i < candidates.Count(); ++i)
        order << candidates.Items(i)->EmpNum;
    // Whichever of the two comes first in the window's candidate order is the one expected to win.
    const QString earlier = order.indexOf(S("201")) < order.indexOf(S("202")) ? S("201") : S("202");

    for (int scan = 0; scan < 2; ++scan) {
        QString empNum;
        const int before = reader->Verifications();
        EXPECT_EQ(Scan(*form, empNum, [&] { reader->PresentFinger(Finger("thumb 201")); }), 1);
        EXPECT_EQ(empNum, earlier);
        // After a match, the winner stands at the front of the candidate list.
        EXPECT_EQ(candidates.Items(0)->EmpNum, earlier);
        if (scan == 1) {
            // On the second scan the winner is tried first, so a single comparison is enough.
            EXPECT_EQ(reader->Verifications() - before, 1);  // tried first now
        }
    }
}

TEST_P(FingerPrintWindow, TheDemoListOffersTheEnrolledFingersAndPresentsTheOneTouched)
{
    TStrictPrompts prompts;
    auto form = NewWindow();
    QString empNum;
    QStringList rows;
    const int result = Scan(*form, empNum, [&] {
        auto *list = Child<QListWidget>(*form, "lstFingers");
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        Touch(*form, FingerRow(*form, S("(202)")));
    });
    // The rows read "Last, First (EmpNum)" for the active enrolled employees, plus an "Unknown
    // finger" row. 203 (no template) and 204 (inactive) are left out.
    EXPECT_EQ(rows, (QStringList{S("Nkosi, Sam (201)"), S("Pretorius, Sam (202)"), S("Unknown finger")}));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(empNum, S("202"));

    // A touch while no scan waits is not kept for the next one.
    form->show();
    Touch(*form, FingerRow(*form, S("(201)")));
    form->close();
    // Touching the "Unknown finger" row during a scan gives 0 and clears empNum.
    EXPECT_EQ(Scan(*form, empNum, [&] { Touch(*form, FingerRow(*form, S("Unknown"))); }), 0);
    EXPECT_EQ(empNum, QString());
}

TEST_P(FingerPrintWindow, AReaderFailureIsReportedAndNobodyIsIdentified)
{
    struct TFailingReader : TSimulatedFingerprintReader {
        // Every comparison throws. GetUser must report the reason in an information message and
        // return 0 without naming anyone.
        bool Verify() override { throw std::runtime_error("reader unplugged"); }
    };
    auto failing = std::make_unique<TFailingReader>();
    TFailingReader *raw = failing.get();
    TfrmFingerPrint form(std::move(failing), &con);
    TStrictPrompts prompts;
    // The expected message gives the reason and the method, with lines separated by carriage
    // returns.
    prompts.ExpectExactMessage(mtInformation,
                               S("Could not determine the user\rReason: reader unplugged\rRaised in TfrmFingerPrint.GetUser"));
    QString empNum;
    QTimer::singleShot(0, &form, [&] { raw->PresentFinger(Finger("thumb 201")); });
    EXPECT_EQ(form.GetUser(ScanPrompt, empNum), 0);
    EXPECT_EQ(empNum, QString());
    EXPECT_FALSE(form.isVisible());
}

// The demo shop's enrolled staff, identified through the access control as a till that
// uses fingerprints does.
class FingerPrintDemoShop : public TDatabaseTest {};
TRELVO_ENGINE_TEST_SUITE(FingerPrintDemoShop);

TEST_P(FingerPrintDemoShop, ADriverIsIdentifiedByTouchingHisName)
{
    // The demo data is committed before the settings are loaded from the same connection.
    con.BeginTransaction();
    TDemoShop(con).Seed();
    con.Commit();
    TOrvikSettings settings;
    settings.SetAdoConnection(&con);
    settings.Load(1);
    // Fingerprints are turned on for this till so that GetEmployeeNumber, as this test expects,
    // identifies through the window.
    settings.ThisTill().GenUseFingerprint->SetAsBoolean(true);
    TOrvikSettings *previous = OrvikSettings;
    // The program-wide settings pointer is swapped for this test and put back at the end.
    OrvikSettings = &settings;

    TfrmFingerPrint form(std::make_unique<TSimulatedFingerprintReader>(), &con);
    TApp app(&con);
    // The app uses this window, with its simulated reader, for identification.
    app.FingerPrintWindow = &form;
    TStrictPrompts prompts;
    QString message;
    QTimer::singleShot(0, &form, [&] {
        message = Child<QLabel>(form, "lblMessage")->text();
        Touch(form, FingerRow(form, S("(203)")));
    });
    EXPECT_EQ(app.GetEmployeeNumber(S("enter driver password")), S("203"));
    EXPECT_EQ(message, S("A Finger Print Is Needed Enter Driver Password"));
    // The cashier has no fingerprint on file.
    EXPECT_EQ(Child<QListWidget>(form, "lstFingers")->count(), 6);
    OrvikSettings = previous;
}
