#pragma once

#include <QDateTime>
#include <functional>

// Date-times are day counts since 30 December 1899 (one hour is 1/24), because the
// suite computes with them ("[DATE]-0.5", "TimeToDrvr <= 0").
using TDateTime = double;

namespace DateTimes {

constexpr TDateTime Zero = 0.0;
constexpr double MsPerDay = 86400000.0;

// Day counts are wall-clock readings without a zone: they never go through the time-zone
// rules, so a value in a daylight-saving gap or overlap keeps its fields, and no value costs
// a look-up of the zone (glibc re-reads the zone file for each local-time call without TZ).
TDateTime FromQDateTime(const QDateTime &dt);  // its date and time fields, zone ignored
QDateTime ToQDateTime(TDateTime value);        // the same fields, in a zone-free (UTC) QDateTime

// The fields of a day count, rounded to the millisecond as the suite shows them.
struct TWallClock {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, msec = 0;
};
TWallClock Decode(TDateTime value);
// "yyyy-mm-dd hh:nn:ss[.fff]" with a blank or 'T' between, or a date alone, as engines
// write date-times as text; a zone suffix is ignored (the fields are the wall clock).
// False, value untouched, when the text does not read as one.
bool FromIsoText(const char *text, qsizetype size, TDateTime &value);
bool FromIsoText(QStringView text, TDateTime &value);
// "yyyy-mm-dd hh:nn:ss.zzz"
QString ToIsoText(TDateTime value);
// "hh:nn"
QString HourMinuteText(TDateTime value);
TDateTime FromDate(const QDate &date);
TDateTime EncodeTime(int hour, int minute, int second = 0, int msec = 0);
TDateTime EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
QDate DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);  // fraction of the day
TDateTime DayOf(TDateTime value);   // midnight of that day
// Cut to the whole second, as the suite's statement texts and stored stamps carry them.
TDateTime WholeSecond(TDateTime value);

// "yyyymmdd hh:nn:ss" as the suite writes it into statements.
QString ToSqlText(TDateTime value);

// The clock: the real one unless a test fixes it.
TDateTime Now();
void SetClock(std::function<TDateTime()> clock);  // empty restores the real clock

}  // namespace DateTimes
