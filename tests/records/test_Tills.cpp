/*
 * Checks the till record item. The tests cover how blank text is held, that Clone copies every
 * field, that a till is inserted and then found by its till number, and that a finder refuses to
 * run without a connection. The item tests need no database. The TillRecords tests use the base
 * fixture's connection con on each engine.
 */
#include "records/RecordTest.h"

#include "base/clsEVxException.h"
#include "records/clsTills.h"

TEST(TillsItem, BlankTextsAreTheNulTextAndOnlyAChangeMarks)
{
    TTillsItem till;
    // A fresh till holds the NUL text as computer name, and -1 both as till number (TillID) and as
    // row key (TillsID).
    EXPECT_EQ(till.ComputerName(), NulString());
    EXPECT_EQ(till.TillID(), -1);
    EXPECT_EQ(till.TillsID(), -1);
    const struct {
        QString text;
        QString stored;
        bool marks;
    } steps[] = {
        {NulString(), NulString(), false},
        {QStringLiteral(" POS-1 "), QStringLiteral(" POS-1 "), true},  // kept as given
        {QStringLiteral(" POS-1 "), QStringLiteral(" POS-1 "), false},
        {QStringLiteral("   "), NulString(), true},
    };
    // The steps run in order on one item. The second step stores " POS-1 " untrimmed and marks it,
    // the third repeats the same text and marks nothing, and the fourth, all blanks, becomes the
    // NUL text and marks.
    for (const auto &s : steps) {
        till.ResetFlags();
        till.SetComputerName(s.text);
        EXPECT_EQ(till.ComputerName(), s.stored) << s.text.toStdString();
        EXPECT_EQ(till.Modified(), s.marks) << s.text.toStdString();
    }
}

TEST(TillsItem, CloneCopiesEveryFieldAndMarksTheCopy)
{
    TTillsItem source, copy;
    source.SetComputerName(QStringLiteral("POS-1"));
    source.SetHDSerial(QStringLiteral("1A2B-3C4D"));
    source.SetLoginName(QStringLiteral("anna"));
    source.SetTillID(4);
    source.SetTillsID(12);
    // The source is unmarked before Clone, so the Modified on the copy comes from Clone itself.
    source.ResetFlags();
    copy.Clone(source);
    EXPECT_EQ(copy.ComputerName(), QStringLiteral("POS-1"));
    EXPECT_EQ(copy.HDSerial(), QStringLiteral("1A2B-3C4D"));
    EXPECT_EQ(copy.LoginName(), QStringLiteral("anna"));
    EXPECT_EQ(copy.TillID(), 4);
    // Clone copies the row key too, so the copy would address the source's row.
    EXPECT_EQ(copy.TillsID(), 12);
    EXPECT_TRUE(copy.Modified());
}

class TillRecords : public TRecordTest {};
TRELVO_ENGINE_TEST_SUITE(TillRecords);

TEST_P(TillRecords, ATillIsInsertedWithItsIdentityAndFoundByItsNumber)
{
    TTillsItem till;
    till.SetAdoConnection(&con);
    till.SetComputerName(Hostile("DISPATCH"));
    till.SetLoginName(QStringLiteral("anna"));
    till.SetTillID(7);
    // With no key the item is inserted. The new key is written back and both the modified and new
    // flags are cleared.
    EXPECT_EQ(till.Update(), 1);
    EXPECT_GT(till.TillsID(), 0);
    EXPECT_FALSE(till.Modified() || till.IsNew());
    // A field never set is stored as the NUL text, not as NULL or an empty string.
    EXPECT_EQ(Text(QStringLiteral("SELECT [HD Serial] FROM Tills")), NulString());

    TTillsItem found;
    found.SetAdoConnection(&con);
    // The lookup uses the till number 7, not the row key.
    ASSERT_TRUE(found.LoadByTillID(7));
    EXPECT_EQ(found.TillsID(), till.TillsID());
    EXPECT_EQ(found.ComputerName(), Hostile("DISPATCH"));
    EXPECT_EQ(found.HDSerial(), NulString());
    EXPECT_EQ(found.LoginName(), QStringLiteral("anna"));
    EXPECT_FALSE(found.Modified());

    found.SetHDSerial(QStringLiteral("0BAD-F00D"));
    EXPECT_EQ(found.Update(), 1);
    // The update went by key, so the table still holds one till.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Tills")), 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT [HD Serial] FROM Tills WHERE TillID = 7")), QStringLiteral("0BAD-F00D"));

    // A failed lookup resets the item's fields as well as returning false.
    EXPECT_FALSE(found.LoadByTillID(8));
    EXPECT_EQ(found.TillID(), -1);
    EXPECT_EQ(found.ComputerName(), NulString());
}

TEST(TillsItem, AFinderRefusesToRunWithoutAConnection)
{
    TTillsItem till;
    try {
        // The finder throws before it runs any query. The message names the class and the missing
        // property.
        till.LoadByTillID(1);
        FAIL();
    } catch (const EVxException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TTillsItem.AdoConnection property not set"));
    }
}
