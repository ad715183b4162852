/*
 * Tests TFingerprintMatcher. Search compares a live template with the candidates in list order
 * through the reader's Verify, returns the first match's employee number and moves that employee
 * to the front. Populate reads the active employees and their templates from the Employee table,
 * including those with none. OfferCandidates lets the reader refuse templates; a refused one is
 * never compared and is noted in the timing log. The simulated reader counts the comparisons it
 * makes, and the tests check these counts.
 */
#include "EnrolledEmployees.h"
#include "records/modTimingLog.h"
#include "records/clsOrvikSettings.h"
#include "fingerprint/FingerprintMatcher.h"
#include "fingerprint/SimulatedReader.h"
#include "support/EngineFixture.h"

#include <QFile>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

}  // namespace

TEST(FingerprintMatcher, FindsTheFingerAndMovesItsOwnerToTheFront)
{
    const struct {
        const char *name;
        QString finger;
        const char *found;
        int comparisons;
        QStringList orderAfter;
    } cases[] = {
        {"the first candidate", Finger("A"), "201", 1, {S("201"), S("202"), S("203"), S("204"), S("205")}},
        {"a later one moves to the front", Finger("B"), "202", 2, {S("202"), S("201"), S("203"), S("204"), S("205")}},
        {"nobody's finger: each enrolled candidate compared once", Finger("Z"), "", 4, {S("201"), S("202"), S("203"), S("204"), S("205")}},
        {"the same finger twice: the earlier one wins", Finger("D"), "204", 3, {S("204"), S("201"), S("202"), S("203"), S("205")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh matcher for each case keeps one case's reordering out of the next.
        TFingerprintMatcher matcher;
        // 203 has no template: never compared, whatever the finger.
        SetCandidates(matcher,
                      {{"201", Finger("A")}, {"202", Finger("B")}, {"203", QString()}, {"204", Finger("D")}, {"205", Finger("D")}});
        TSimulatedFingerprintReader reader;
        EXPECT_EQ(matcher.Search(reader, c.finger), S(c.found));
        EXPECT_EQ(reader.Verifications(), c.comparisons);
        EXPECT_EQ(CandidateOrder(matcher), c.orderAfter);
    }
}

TEST(FingerprintMatcher, AMovedCandidateKeepsItsTemplateAndIsFoundAtOnce)
{
    TFingerprintMatcher matcher;
    SetCandidates(matcher, {{"201", Finger("A")}, {"202", Finger("B")}, {"203", Finger("B")}});
    TSimulatedFingerprintReader reader;
    EXPECT_EQ(matcher.Search(reader, Finger("B")), S("202"));
    // Moving 202 to the front carries its template with it and neither adds nor loses a candidate.
    EXPECT_EQ(matcher.Employees.Items(0)->StoredFingerPrint(), Finger("B"));
    EXPECT_EQ(matcher.Employees.Count(), 3);

    const int before = reader.Verifications();
    EXPECT_EQ(matcher.Search(reader, Finger("B")), S("202"));
    // With 202 now first, the repeated search needs exactly one comparison.
    EXPECT_EQ(reader.Verifications() - before, 1);
    EXPECT_EQ(CandidateOrder(matcher), (QStringList{S("202"), S("201"), S("203")}));
}

TEST(FingerprintMatcher, ReaderErrorsReachTheCaller)
{
    // An exception from Verify reaches the caller rather than being read as no match.
    struct TFailingReader : TSimulatedFingerprintReader {
        bool Verify() override { throw std::runtime_error("reader unplugged"); }
    } reader;
    TFingerprintMatcher matcher;
    SetCandidates(matcher, {{"201", Finger("A")}});
    EXPECT_THROW(matcher.Search(reader, Finger("A")), std::runtime_error);
}

class FingerprintCandidates : public TDatabaseTest {
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        AddDriverCategory(con);
    }
};
TRELVO_ENGINE_TEST_SUITE(FingerprintCandidates);

TEST_P(FingerprintCandidates, TheActiveEmployeesWithTheirTemplatesAsStored)
{
    AddEnrolledEmployee(con, "201", "Driver", true, Finger("first finger"));
    AddEnrolledEmployee(con, "202", "Driver", true, QString());
    AddEnrolledEmployee(con, "203", "Driver", false, Finger("inactive"));
    AddEnrolledEmployee(con, "204", "Driver", true, Finger("second finger"));

    TFingerprintMatcher matcher;
    // Inactive 203 is left out; 202 is listed with an empty template.
    matcher.Populate(&con);
    QHash<QString, QString> found;
    for (int i = 0; i < matcher.Employees.Count(); ++i)
        found.insert(matcher.Employees.Items(i)->EmpNum, matcher.Employees.Items(i)->StoredFingerPrint());
    const QHash<QString, QString> expected{{S("201"), Finger("first finger")}, {S("202"), QString()}, {S("204"), Finger("second finger")}};
    EXPECT_EQ(found, expected);

    TSimulatedFingerprintReader reader;
    CountStatements();
    EXPECT_EQ(matcher.Search(reader, Finger("second finger")), S("204"));
    // The move happens only in memory and sends no statement to the database.
    EXPECT_EQ(StatementsSent(), 0);  // moving a candidate saves nothing

    // Read anew: the list follows the table, not the last search.
    con.Exec(S("UPDATE Employee SET Active = 0 WHERE EmpNum = '204'"));
    // Populate reads the table again, so the deactivated 204 drops out.
    matcher.Populate(&con);
    EXPECT_EQ(matcher.Employees.Count(), 2);
}

TEST_P(FingerprintCandidates, TemplatesTheReaderCannotReadAreSkippedWithALineInTheTimingLog)
{
    // A reader that reads only its own templates, which begin "own".
    struct TParticularReader : TSimulatedFingerprintReader {
        // Accepts only templates that begin "own" and counts how many it was offered.
        QString OfferCandidate(const QString &stored) override
        {
            ++offered;
            return FingerPrintText::Decode(stored).startsWith("own") ? QString() : S("taken on another reader");
        }
        int offered = 0;
    } reader;
    AddEnrolledEmployee(con, "201", "Driver", true, Finger("simulated 201"));
    AddEnrolledEmployee(con, "202", "Driver", true, Finger("own 202"));
    AddEnrolledEmployee(con, "203", "Driver", true, QString());
    AddEnrolledEmployee(con, "204", "Driver", true, Finger("\x01\xFF garbage"));

    // Till 7 is given timing logging. The global settings and XDG_DATA_HOME are pointed at this
    // test's copies, so the log is written to a temporary directory.
    con.Exec(S("INSERT INTO Tills (TillID) VALUES (7)"));
    TOrvikSettings settings;
    settings.SetAdoConnection(&con);
    settings.Load(7);
    settings.ThisTill().LogTimes->SetAsBoolean(true);
    TOrvikSettings *previous = OrvikSettings;
    OrvikSettings = &settings;
    QTemporaryDir data;  // where the timing log goes
    // Whether the variable was set is recorded apart from its value, so the guard can tell
    // unsetting it from restoring an empty value.
    const bool hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    const QByteArray previousData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    // The guard restores the environment and the global settings on every exit, including a failed
    // ASSERT.
    const auto restore = qScopeGuard([&] {
        if (hadDataHome)
            qputenv("XDG_DATA_HOME", previousData);
        else
            qunsetenv("XDG_DATA_HOME");
        OrvikSettings = previous;
    });

    TFingerprintMatcher matcher;
    matcher.Populate(&con);
    matcher.OfferCandidates(reader);
    EXPECT_EQ(reader.offered, 3);  // 203 has no template
    // Even their own finger does not match them: they are not compared at all.
    EXPECT_EQ(matcher.Search(reader, Finger("simulated 201")), QString());
    EXPECT_EQ(matcher.Search(reader, Finger("\x01\xFF garbage")), QString());
    EXPECT_EQ(matcher.Search(reader, Finger("own 202")), S("202"));
    // Only 202 is ever compared, once in each of the three searches. 201 and 204 were refused and
    // 203 has no template.
    EXPECT_EQ(reader.Verifications(), 3);

    QFile log(TimingLogFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << qPrintable(log.fileName());
    const QList<QByteArray> lines = log.readAll().split('\n');
    // Splitting at each newline leaves an empty piece after the final one, so two lines give three
    // pieces.
    ASSERT_EQ(lines.size(), 3);  // two lines and the last newline
    EXPECT_TRUE(lines[0].endsWith(" Fingerprint of employee 201 skipped: taken on another reader")) << lines[0].constData();
    EXPECT_TRUE(lines[1].endsWith(" Fingerprint of employee 204 skipped: taken on another reader")) << lines[1].constData();

    // Read anew, the refusals are forgotten until the reader is asked again.
    matcher.Populate(&con);
    // Populate rebuilds the list without offering it again, so 201 is compared and matched once
    // more.
    EXPECT_EQ(matcher.Search(reader, Finger("simulated 201")), S("201"));
}
