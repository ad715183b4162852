/*
 * Tests departments and their links to till numbers against each engine. A new department gets a
 * default description numbered in order of adding and no code until it is saved. Saving then gives
 * it a code from the table's identity. A link holds a till number, an active flag and a department
 * whose code becomes the stored foreign key. An unsaved department leaves that key NULL. Loading
 * the links of one till returns them with their departments filled and the query closed. Saving
 * again writes only the changed links by their key.
 */
#include "records/RecordTest.h"

#include "records/clsTillsLinkDepartment.h"
#include "support/StrictPrompts.h"

TEST(TillsLinkDepartmentItem, ClearResetsTheLinkAndItsDepartment)
{
    TStrictPrompts prompts;
    prompts.ExpectExactMessage(mtInformation, QStringLiteral("TTillsLinkDepartmentItem.Clone not implemented"));
    TTillsLinkDepartmentItem link;
    link.SetActive(true);
    link.SetfkTillsID(4);
    link.Department().SetCode(QStringLiteral("9"));
    link.Clear();
    EXPECT_FALSE(link.Active());
    // After Clear the till key is -1 rather than zero, while the row key is zero.
    EXPECT_EQ(link.fkTillsID(), -1);
    EXPECT_EQ(link.TillsLinkDepartmentID(), 0);
    EXPECT_EQ(link.Department().Code(), QString());
    link.Clone(link);
}

class DepartmentRecords : public TRecordTest {
protected:
    void SetUp() override
    {
        TRecordTest::SetUp();
        departments.SetAdoConnection(&con);
        links.SetAdoConnection(&con);
    }
    TDepartments departments;
    TTillsLinkDepartment links;
};
TRELVO_ENGINE_TEST_SUITE(DepartmentRecords);

TEST_P(DepartmentRecords, ANewDepartmentTakesItsCodeFromTheIdentity)
{
    TDepartmentsItem *first = departments.Add();
    TDepartmentsItem *second = departments.Add();
    // The default descriptions are numbered by the order of Add, from zero.
    EXPECT_EQ(first->Description(), QStringLiteral("New Department0"));
    EXPECT_EQ(second->Description(), QStringLiteral("New Department1"));
    EXPECT_EQ(first->Code(), QString());
    first->SetDescription(Hostile("Chef's"));
    second->SetDescription(QStringLiteral(" "));
    EXPECT_EQ(departments.UpdateAll(), 2);
    ASSERT_FALSE(first->Code().isEmpty());
    // Codes come from the identity on insert, so two saved in a row get consecutive numbers.
    EXPECT_EQ(second->Code().toInt(), first->Code().toInt() + 1);
    // The one-space description is stored as the NUL text in this column.
    EXPECT_EQ(Text(QStringLiteral("SELECT Description FROM Departments WHERE Code = %1").arg(second->Code())), NulString());

    TDepartmentsItem found;
    found.SetAdoConnection(&con);
    ASSERT_TRUE(found.LoadByDescription(Hostile("Chef's")));
    EXPECT_EQ(found.Code(), first->Code());
    ASSERT_TRUE(found.LoadByCode(second->Code()));
    EXPECT_EQ(found.Description(), QString());  // the NUL text trimmed away

    found.SetDescription(QStringLiteral("Bakery"));
    EXPECT_EQ(found.Update(), 1);  // by its code, not a second row
    // The table still holds exactly two rows, so the update changed a row and added none.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Departments")), 2);

    TDepartments all;
    all.SetAdoConnection(&con);
    ASSERT_EQ(all.LoadAll(), 2);
    // Bakery comes first in the loaded list even though its code is the higher of the two.
    EXPECT_EQ(all.Items(0)->Description(), QStringLiteral("Bakery"));
    EXPECT_FALSE(found.LoadByCode(QStringLiteral("999")));
    EXPECT_FALSE(found.LoadByCode(QString()));
}

TEST_P(DepartmentRecords, ATillLinkKeepsTheTillNumberAndLoadsItsDepartment)
{
    TDepartmentsItem *grill = departments.Add();
    grill->SetDescription(QStringLiteral("Grill"));
    departments.UpdateAll();

    TTillsLinkDepartmentItem *link = links.Add();
    link->SetfkTillsID(7);  // the till number, not a Tills row key
    link->SetActive(true);
    link->Department().SetCode(grill->Code());
    // A department that was never saved has no code, so its link is stored with a NULL department
    // key.
    TTillsLinkDepartmentItem *unlinked = links.Add();  // a department never saved: no code
    unlinked->SetfkTillsID(7);
    EXPECT_EQ(links.SaveAll(), 2);
    EXPECT_GT(link->TillsLinkDepartmentID(), 0);
    // Both links are inserted in order, so the second gets the next key.
    EXPECT_EQ(unlinked->TillsLinkDepartmentID(), link->TillsLinkDepartmentID() + 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TillsLinkDepartments WHERE fkDepartmentID IS NULL")), 1);

    TTillsLinkDepartment ofTill;
    ofTill.SetAdoConnection(&con);
    ASSERT_EQ(ofTill.LoadForTill(7), 2);
    // LoadForTill closes its query once the items are read.
    EXPECT_FALSE(ofTill.AdoQuery.Active());
    // The load order is not assumed; the saved link is picked out by its key.
    TTillsLinkDepartmentItem *read =
        ofTill.Items(0)->TillsLinkDepartmentID() == link->TillsLinkDepartmentID() ? ofTill.Items(0) : ofTill.Items(1);
    EXPECT_TRUE(read->Active());
    EXPECT_EQ(read->fkTillsID(), 7);
    EXPECT_EQ(read->Department().Description(), QStringLiteral("Grill"));

    read->SetActive(false);
    EXPECT_EQ(ofTill.SaveAll(), 1);  // the one change, by its key
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TillsLinkDepartments")), 2);
    EXPECT_EQ(
        Scalar(
            QStringLiteral("SELECT Active FROM TillsLinkDepartments WHERE TillsLinkDepartmentID = %1").arg(link->TillsLinkDepartmentID())),
        0);
    // The stored department key is the department's code read as an integer.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT fkDepartmentID FROM TillsLinkDepartments WHERE TillsLinkDepartmentID = %1")
                         .arg(link->TillsLinkDepartmentID())),
              grill->Code().toInt());
    EXPECT_EQ(ofTill.LoadForTill(8), 0);
}
