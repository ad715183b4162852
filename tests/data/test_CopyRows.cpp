/*
 * Checks TCopyRows, which collects rows through Add, hands back each row's key at once, and writes
 * the pending rows together on Flush. It runs per engine and is skipped where Available reports no
 * bulk path. The rows written are then read back through an ordinary query, field by field, and
 * compared with what was added.
 */
#include "data/CopyRows.h"
#include "support/EngineFixture.h"

class CopyRows : public TDatabaseTest {};
TRELVO_ENGINE_TEST_SUITE(CopyRows);

// Rows sent in bulk read back as a prepared INSERT writes them: texts with COPY's own
// separators, the suite's empty text, NULLs, money to the ten-thousandth, date-times as
// written, and keys taken from the table's sequence.
TEST_P(CopyRows, ValuesArriveAsWrittenWithKeysFromTheSequence)
{
    if (!TCopyRows::Available(con))
        GTEST_SKIP() << "rows are written one by one on this engine";
    // An ordinary insert made first ensures the bulk keys must come after a key the table already
    // handed out.
    con.Exec(QStringLiteral("INSERT INTO Attend (EmpNum) VALUES ('first')"));
    // 250 ms is added so that the fractional seconds are checked; the comparison below allows half
    // a millisecond.
    const TDateTime in = DateTimes::EncodeDateTime(2024, 3, 10, 2, 30, 15) + 250 / DateTimes::MsPerDay;
    const QString awkward = QStringLiteral("tab\\there, line\\nbreak, back\\\\slash \\\\N and 'quotes'");
    TCopyRows rows(
        con, QStringLiteral("Attend"),
        {QStringLiteral("EmpNum"), QStringLiteral("InDateTime"), QStringLiteral("Float"), QStringLiteral("OdoStart"),
         QStringLiteral("KmsTravlld"), QStringLiteral("OnDelivery")},
        {TFieldType::String, TFieldType::DateTime, TFieldType::Currency, TFieldType::Integer, TFieldType::Float, TFieldType::Boolean},
        true);
    const qlonglong a = rows.Add({awkward, in, QVariant::fromValue(Currency::FromString(QStringLiteral("-1234.5678"))), 42, 12.75, true});
    // Add returns the key before anything is written. The second row gets the next key, and its
    // empty variants are read back as NULL.
    const qlonglong b = rows.Add({NulString(), QVariant(), QVariant(), QVariant(), QVariant(), false});
    EXPECT_EQ(rows.Pending(), 2);
    rows.Flush();
    EXPECT_EQ(rows.Pending(), 0);
    EXPECT_GT(a, Scalar(QStringLiteral("SELECT MIN(InvoiceLink) FROM Attend")));
    EXPECT_EQ(b, a + 1);

    TAdoQuery q(&con);
    q.SetSQL(QStringLiteral("SELECT * FROM Attend WHERE InvoiceLink >= :A ORDER BY InvoiceLink"));
    q.ParamByName(QStringLiteral("A")).SetInteger(a);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("EmpNum")).AsString(), awkward);
    EXPECT_NEAR(q.FieldByName(QStringLiteral("InDateTime")).AsDateTime(), in, 0.5 / DateTimes::MsPerDay);
    // The currency value is stored in ten-thousandths: -1234.5678 is a raw value of -12345678.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Float")).AsCurrency().Raw(), -12345678);
    EXPECT_EQ(q.FieldByName(QStringLiteral("OdoStart")).AsInteger(), 42);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("KmsTravlld")).AsFloat(), 12.75);
    EXPECT_TRUE(q.FieldByName(QStringLiteral("OnDelivery")).AsBoolean());
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("EmpNum")).AsString(), NulString());
    EXPECT_TRUE(q.FieldByName(QStringLiteral("InDateTime")).IsNull());
    EXPECT_TRUE(q.FieldByName(QStringLiteral("Float")).IsNull());

    // A key written by an ordinary INSERT afterwards is past those taken.
    con.Exec(QStringLiteral("INSERT INTO Attend (EmpNum) VALUES ('after')"));
    EXPECT_GT(Scalar(QStringLiteral("SELECT InvoiceLink FROM Attend WHERE EmpNum = 'after'")), b);
}
