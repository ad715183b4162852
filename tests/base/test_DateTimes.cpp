/*
 * Checks how DateTimes reads ISO-style engine text into a day-count TDateTime and writes such
 * values back as ISO, SQL and hour-minute text. Reading accepts a T or a blank as separator,
 * fractions, zone suffixes and missing parts, but refuses impossible dates. Writing rounds to the
 * millisecond.
 */
#include "base/DateTimes.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// Half a millisecond as a fraction of a day; a value read from text must be within this of the
// expected one.
constexpr double HalfMs = 0.5 / DateTimes::MsPerDay;

struct TTextCase {
    const char *name;
    const char *text;
    std::optional<TDateTime> expected;  // nullopt: does not read
};

}  // namespace

TEST(DateTimes, TextFromTheEnginesReadsAsTheWallClock)
{
    const TDateTime base = DateTimes::EncodeDateTime(2024, 3, 10, 2, 30, 15);
    // Fractions are seconds turned into milliseconds: .5 is 500 ms, and .0006 is 0.6 ms, which
    // rounds to 1 ms. A text without seconds reads 15 s before base.
    const TTextCase cases[] = {
        {"blank between", "2024-03-10 02:30:15", base},
        {"T between", "2024-03-10T02:30:15", base},
        {"milliseconds", "2024-03-10 02:30:15.250", base + 250 / DateTimes::MsPerDay},
        {"one digit of fraction", "2024-03-10 02:30:15.5", base + 500 / DateTimes::MsPerDay},
        {"microseconds rounded", "2024-03-10 02:30:15.0006", base + 1 / DateTimes::MsPerDay},
        {"zone suffix ignored", "2024-03-10 02:30:15+02", base},
        {"UTC suffix ignored", "2024-03-10T02:30:15Z", base},
        {"no seconds", "2024-03-10 02:30", base - 15 / 86400.0},
        {"a date alone", "2024-03-10", DateTimes::EncodeDateTime(2024, 3, 10)},
        {"the zero date", "1899-12-30 00:00:00", DateTimes::Zero},
        {"no such day", "2024-02-30 10:00:00", std::nullopt},
        {"no such hour", "2024-03-10 24:00:00", std::nullopt},
        {"not a date", "yesterday", std::nullopt},
        {"cut short", "2024-03-1", std::nullopt},
    };
    // Each case is read twice, from Latin-1 bytes with a length and from a QString, and both
    // overloads must agree on success and on the value.
    for (const TTextCase &c : cases) {
        SCOPED_TRACE(c.name);
        // -1 marks the output, so the test can show that a failed read leaves it unchanged.
        TDateTime value = -1;
        const bool read = DateTimes::FromIsoText(c.text, qstrlen(c.text), value);
        ASSERT_EQ(read, c.expected.has_value());
        if (read)
            EXPECT_NEAR(value, *c.expected, HalfMs);
        else
            EXPECT_EQ(value, -1) << "left untouched";
        TDateTime wide = -1;
        EXPECT_EQ(DateTimes::FromIsoText(QString::fromLatin1(c.text), wide), read);
        EXPECT_EQ(wide, value);
    }
}

TEST(DateTimes, TextsWrittenFromADayCountKeepItsFields)
{
    const TDateTime gap = DateTimes::EncodeDateTime(2024, 3, 10, 2, 30, 15) + 250 / DateTimes::MsPerDay;
    EXPECT_EQ(DateTimes::ToIsoText(gap), QStringLiteral("2024-03-10 02:30:15.250"));
    // SQL text drops the dashes in the date and the milliseconds.
    EXPECT_EQ(DateTimes::ToSqlText(gap), QStringLiteral("20240310 02:30:15"));
    EXPECT_EQ(DateTimes::HourMinuteText(gap), QStringLiteral("02:30"));
    EXPECT_EQ(DateTimes::ToQDateTime(gap).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")), QStringLiteral("2024-03-10 02:30:15.250"));
    // Half a millisecond before midnight rounds into the next day, as the fields show it.
    const TDateTime late = DateTimes::EncodeDateTime(2024, 12, 31) - 0.4 / DateTimes::MsPerDay;
    EXPECT_EQ(DateTimes::ToIsoText(late), QStringLiteral("2024-12-31 00:00:00.000"));
    // 0.75 of a day is 18 hours.
    EXPECT_EQ(DateTimes::HourMinuteText(0.75), QStringLiteral("18:00"));
    TDateTime back = 0;
    ASSERT_TRUE(DateTimes::FromIsoText(DateTimes::ToIsoText(gap), back));
    EXPECT_NEAR(back, gap, HalfMs);
}
