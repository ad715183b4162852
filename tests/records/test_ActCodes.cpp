/*
 * Tests TActCodesItem against two ActCodes rows inserted before each test: loading by code,
 * updating fields, Clear, and Delete. Update writes only to an existing code: after the key
 * changes, no row matches and none is added. Clear followed by a new-record Update without a code
 * throws. Delete removes only the row whose code equals the key exactly.
 */
#include "records/RecordTest.h"

#include "base/clsEVxException.h"
#include "records/clsActCodes.h"

class ActCodeRecords : public TRecordTest {
protected:
    void SetUp() override
    {
        TRecordTest::SetUp();
        // GL020 has every flag set except TempFlag and LockedOut; TM010 has all five flags at 0.
        con.Exec(QStringLiteral("INSERT INTO ActCodes (ActCode, Descriptn, ForceLog, TempFlag, LogThis, ReqPermiss, LockedOut) "
                                "VALUES ('GL020', 'Settings', 1, 0, 1, 1, 0)"));
        con.Exec(QStringLiteral("INSERT INTO ActCodes (ActCode, Descriptn, ForceLog, TempFlag, LogThis, ReqPermiss, LockedOut) "
                                "VALUES ('TM010', 'Start', 0, 0, 0, 0, 0)"));
        code.SetAdoConnection(&con);
    }
    TActCodesItem code;
};
TRELVO_ENGINE_TEST_SUITE(ActCodeRecords);

TEST_P(ActCodeRecords, ACodeIsReadAndUpdatedButNeverInserted)
{
    ASSERT_TRUE(code.LoadByCode(QStringLiteral("GL020")));
    EXPECT_EQ(code.ActCode(), QStringLiteral("GL020"));
    EXPECT_EQ(code.Descriptn(), QStringLiteral("Settings"));
    EXPECT_TRUE(code.ForceLog());
    EXPECT_FALSE(code.TempFlag());
    EXPECT_TRUE(code.LogThis());
    EXPECT_TRUE(code.ReqPermiss());
    EXPECT_FALSE(code.LockedOut());
    EXPECT_FALSE(code.Modified());

    // A code that is not there: false, and what was loaded stays.
    EXPECT_FALSE(code.LoadByCode(QStringLiteral("XX999")));
    EXPECT_EQ(code.Descriptn(), QStringLiteral("Settings"));

    code.SetDescriptn(Hostile("Owner's settings"));
    code.SetLockedOut(true);
    // Update returns the number of rows written: 1 for the loaded GL020.
    EXPECT_EQ(code.Update(), 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT Descriptn FROM ActCodes WHERE ActCode = 'GL020'")), Hostile("Owner's settings"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LockedOut FROM ActCodes WHERE ActCode = 'GL020'")), 1);

    code.SetActCode(QStringLiteral("NEW01"));
    // No row has code NEW01, so Update writes nothing and the table keeps its two rows.
    EXPECT_EQ(code.Update(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM ActCodes")), 2);

    // Clear leaves nothing of the old code behind.
    code.Clear();
    EXPECT_TRUE(code.ActCode().isEmpty() && code.Descriptn().isEmpty());
    EXPECT_FALSE(code.ForceLog() || code.LogThis() || code.ReqPermiss() || code.LockedOut());
    // A new record with the empty code left by Clear makes Update throw. The message names the
    // unset field and the raising method.
    code.SetIsNew(true);
    try {
        code.Update();
        FAIL();
    } catch (const EVxException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TActCodesItem.ActCode not set"));
        EXPECT_EQ(e.RaisedIn(), QStringLiteral("TActCodesItem.Update"));
    }
}

TEST_P(ActCodeRecords, DeleteRemovesOnlyItsOwnCode)
{
    // The key holds quotes and SQL text, but Delete matches no row, so both rows remain. Deleting
    // the loaded TM010 removes only that row, and GL020 is still there.
    code.SetActCode(QStringLiteral("GL020' OR ActCode <> '"));
    EXPECT_EQ(code.Delete(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM ActCodes")), 2);
    ASSERT_TRUE(code.LoadByCode(QStringLiteral("TM010")));
    EXPECT_EQ(code.Delete(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM ActCodes WHERE ActCode = 'GL020'")), 1);
}
