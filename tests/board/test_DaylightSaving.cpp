#include "BoardFixture.h"

#include <ctime>

namespace {

// The workstation in a zone with daylight saving for the length of a test.
class TZoneOfTest {
public:
    explicit TZoneOfTest(const char *zone) : m_old(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TZoneOfTest()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_old;
    bool m_had;
};

}  // namespace

// New York: 02:00 to 03:00 on 10 March 2024 does not exist, 01:00 to 02:00 on 3 November
// 2024 comes twice. Stored times are the shop's wall clock and come back as written.
class DaylightSaving : public TBoardTest {
protected:
    TZoneOfTest zone{"America/New_York"};  // set before the fixture connects
};
TRELVO_ENGINE_TEST_SUITE(DaylightSaving);

TEST_P(DaylightSaving, DateTimesInTheGapAndTheOverlapReadBackAsWritten)
{
    const TDateTime gap = DateTimes::EncodeDateTime(2024, 3, 10, 2, 30, 15) + 250 / DateTimes::MsPerDay;
    const TDateTime overlap = DateTimes::EncodeDateTime(2024, 11, 3, 1, 30);
    const TDateTime beforeGap = DateTimes::EncodeDateTime(2024, 3, 10, 1, 59, 59);
    SetClock(DateTimes::EncodeDateTime(2024, 3, 10, 4, 0));
    AddOrder(1, beforeGap, gap);
    AddOrder(2, overlap, overlap + 30.0 / 1440);
    AddOrder(3, gap, gap + 10.0 / 1440, gap + 5.0 / 1440);

    constexpr double HalfMs = 0.5 / DateTimes::MsPerDay;
    TAdoQuery q(&con);
    q.SetSQL(QStringLiteral("SELECT InvoiceNum, Date, TimeDue, TimeToDrvr FROM Invoices ORDER BY InvoiceNum"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 3);
    EXPECT_NEAR(q.FieldByName(QStringLiteral("Date")).AsDateTime(), beforeGap, HalfMs);
    EXPECT_NEAR(q.FieldByName(QStringLiteral("TimeDue")).AsDateTime(), gap, HalfMs);
    q.Next();
    EXPECT_NEAR(q.FieldByName(QStringLiteral("Date")).AsDateTime(), overlap, HalfMs);
    q.Next();
    EXPECT_NEAR(q.FieldByName(QStringLiteral("TimeToDrvr")).AsDateTime(), gap + 5.0 / 1440, HalfMs);

    TDispatchBoard &board = Board();
    board.FormShow();
    ASSERT_EQ(Shown(), (QList<qlonglong>{1, 2}));
    const TBoardRow &first = board.Model().Rows().front();
    EXPECT_NEAR(first.TimeDue, gap, HalfMs);
    EXPECT_NEAR(first.Date, beforeGap, HalfMs);
    EXPECT_NEAR(board.Model().Rows().back().Date, overlap, HalfMs);
    EXPECT_EQ(board.Model().Text(first, TBoardField::Lapsed), QStringLiteral("02:00"));

    // The trading day from 05:00 on the 9th holds the order handed over in the gap.
    SetClock(DateTimes::EncodeDateTime(2024, 3, 10, 4, 30));
    board.SwitchView();
    ASSERT_EQ(Shown(), QList<qlonglong>{3});
    EXPECT_NEAR(board.Model().Rows().front().Assigned, gap + 5.0 / 1440, HalfMs);
    EXPECT_EQ(board.Model().Text(board.Model().Rows().front(), TBoardField::Assigned), QStringLiteral("02:35"));
}
