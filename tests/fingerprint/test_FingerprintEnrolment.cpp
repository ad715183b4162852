/*
 * Tests EnrolFingerprint against a reader whose enrolment is scripted. The tests check the lines
 * it writes to the stream and the template it stores in the Employee table's FingerPrint column.
 * On a failure they check that the template already on file is left untouched. Missing or inactive
 * employees, a missing reader, a cancelled scan and a reader error are each checked. The scripted
 * reader records each owner it is asked to enrol, which shows whether a failure arose before the
 * reader was reached.
 */
#include "EnrolledEmployees.h"
#include "fingerprint/FingerprintEnroller.h"
#include "fingerprint/FingerprintEnrolment.h"
#include "fingerprint/FingerprintReader.h"
#include "support/EngineFixture.h"

#include <QTextStream>
#include <functional>

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// A reader whose enrolment plays a script: the touches it reports, then a template, an empty
// text (cancelled) or an error.
class TScriptedEnroller : public TFingerprintEnroller {
public:
    QString DeviceName() override { return device; }
    // Replays the touches in order, then throws if failure is set; otherwise it returns result,
    // where an empty result stands for a cancelled scan.
    QString Enrol(const QString &owner, const std::function<void(const TProgress &)> &progress) override
    {
        owners << owner;
        for (const TProgress &p : touches)
            progress(p);
        if (!failure.isEmpty())
            throw EFingerprintReaderError(failure);
        return result;
    }
    void AbortEnrol() override {}

    QString device = S("Test reader");
    QList<TProgress> touches;
    QString result;
    QString failure;
    // One entry is added per Enrol call, so its size tells whether enrolment got as far as the
    // reader.
    QStringList owners;
};

}  // namespace

class FingerprintEnrolment : public TDatabaseTest {
protected:
    // Employee 201 has no template, 202 has one on file that failures must leave intact, and 204
    // is inactive.
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        AddDriverCategory(con);
        AddEnrolledEmployee(con, "201", "Nkosi", true, QString());
        AddEnrolledEmployee(con, "202", "Pretorius", true, Finger("old finger"));
        AddEnrolledEmployee(con, "204", "Williams", false, QString());
    }
    // Reads the column with its own query, so the check sees what the table holds rather than any
    // loaded record.
    QString StoredFor(const char *empNum)
    {
        TAdoQuery q(&con);
        q.SetSQL(S("SELECT FingerPrint FROM Employee WHERE EmpNum = :EmpNum"));
        q.ParamByName(S("EmpNum")).SetString(S(empNum));
        q.Open();
        return q.FieldByName(S("FingerPrint")).AsString();
    }
    QString Enrol(TScriptedEnroller &reader, const char *empNum)
    {
        QString said;
        QTextStream out(&said);
        EnrolFingerprint(con, reader, S(empNum), out);
        return said;
    }
};
TRELVO_ENGINE_TEST_SUITE(FingerprintEnrolment);

TEST_P(FingerprintEnrolment, TheTakenFingerIsStoredAsTheColumnHoldsTemplates)
{
    TScriptedEnroller reader;
    // Each touch is {Done, Stages, Retry}. {0,3} produces the opening "3 times" line, {1,3}
    // produces "Touch 1 of 3 taken", and {1,3} with a retry text produces the "did not count" line
    // in place of a new touch.
    reader.touches = {{0, 3, {}}, {1, 3, {}}, {1, 3, S("Remove your finger and try again.")}, {2, 3, {}}, {3, 3, {}}};
    // Bytes outside plain text check that the stored text reproduces the template exactly.
    const QString print = Finger("\x01\x02 new finger \xFF");
    reader.result = print;
    EXPECT_EQ(Enrol(reader, "201"), S("Enrolling Nkosi, Sam (201) on Test reader\n"
                                      "Touch the reader with the same finger 3 times.\n"
                                      "Touch 1 of 3 taken.\n"
                                      "That touch did not count: Remove your finger and try again.\n"
                                      "Touch 2 of 3 taken.\n"
                                      "Touch 3 of 3 taken.\n"
                                      "Stored the fingerprint of Nkosi, Sam (201).\n"));
    // The owner handed to the reader is the employee number.
    EXPECT_EQ(reader.owners, QStringList{S("201")});
    EXPECT_EQ(StoredFor("201"), print);
    // The employee record, loaded afresh, gives back the same template the column holds.
    TEmployee employee;
    employee.SetAdoConnection(&con);
    ASSERT_TRUE(employee.LoadByEmpNum(S("201")));
    EXPECT_EQ(employee.StoredFingerPrint(), print);

    // Re-enrolling replaces the finger on file; an inactive employee can be enrolled too.
    reader.touches.clear();
    // With no touches scripted, enrolment still stores the result and adds a line about the
    // replaced finger.
    EXPECT_TRUE(Enrol(reader, "202").contains(S("The fingerprint on file is replaced once the new one is taken.\n")));
    EXPECT_EQ(StoredFor("202"), print);
    EXPECT_TRUE(Enrol(reader, "204").contains(S("The employee is not active: the till identifies him only once he is.\n")));
    EXPECT_EQ(StoredFor("204"), print);
}

TEST_P(FingerprintEnrolment, NothingIsStoredWhenTheEmployeeOrTheScanFails)
{
    // reached is false where the employee number or the reader's name is checked before any
    // enrolment starts. A missing reader shows up here as an empty device name.
    const struct {
        const char *name;
        const char *empNum;
        const char *device;
        const char *failure;
        const char *message;
        bool reached;  // whether the reader was asked for a finger
    } cases[] = {
        {"no such employee", "999", "Test reader", "", "no employee has the number \"999\": nothing stored", false},
        {"no number", "", "Test reader", "", "no employee has the number \"\": nothing stored", false},
        {"no reader plugged in", "202", "", "", "no fingerprint reader is plugged in: nothing stored for employee 202", false},
        {"cancelled", "202", "Test reader", "", "the scan was cancelled: nothing stored for employee 202", true},
        {"the reader failed", "202", "Test reader", "The fingerprint reader was unplugged",
         "the reader failed: The fingerprint reader was unplugged: nothing stored for employee 202", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TScriptedEnroller reader;
        reader.device = S(c.device);
        reader.failure = S(c.failure);
        try {
            Enrol(reader, c.empNum);
            ADD_FAILURE() << "no error";
        } catch (const EVxException &e) {
            EXPECT_EQ(e.Message(), S(c.message));
        }
        EXPECT_EQ(reader.owners.size(), c.reached ? 1 : 0);
        EXPECT_EQ(StoredFor("202"), Finger("old finger"));
    }
    // After all the failures, 202's old template is still the only one on file.
    EXPECT_EQ(Scalar(S("SELECT COUNT(*) FROM Employee WHERE FingerPrint IS NOT NULL")), 1);
}
