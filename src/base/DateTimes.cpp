#include "DateTimes.h"

#include <cmath>
#include <utility>

namespace DateTimes {

namespace {
// Constant-initialised: other files' statics compute dates before dynamic initialisation here.
constexpr QDate Epoch = QDate::fromJulianDay(2'415'019);  // 30 December 1899
static_assert(Epoch.toJulianDay() == 2'415'019);
std::function<TDateTime()> &Clock()
{
    static std::function<TDateTime()> clock;
    return clock;
}
}  // namespace

TDateTime FromDate(const QDate &date)
{
    return static_cast<double>(Epoch.daysTo(date));
}

TDateTime FromQDateTime(const QDateTime &dt)
{
    // A local time in a daylight-saving gap is "invalid" but keeps its fields.
    if (!dt.date().isValid())
        return Zero;
    return FromDate(dt.date()) + dt.time().msecsSinceStartOfDay() / MsPerDay;
}

TDateTime WholeSecond(TDateTime value)
{
    constexpr double SecondsPerDay = 86'400;
    return std::floor(value * SecondsPerDay + 1e-6) / SecondsPerDay;
}

QDate DateOf(TDateTime value)
{
    // Negative values count days backwards with a positive time part, as the suite does.
    return Epoch.addDays(static_cast<qint64>(std::trunc(value)));
}

TDateTime TimeOf(TDateTime value)
{
    return std::fabs(value - std::trunc(value));
}

TDateTime DayOf(TDateTime value)
{
    return std::trunc(value);
}

namespace {

// The date and the milliseconds into it, rounded as the suite shows a value.
std::pair<QDate, int> DateAndMsecs(TDateTime value)
{
    qint64 ms = std::llround(TimeOf(value) * MsPerDay);
    QDate date = DateOf(value);
    if (ms >= 86400000) {  // rounding reached midnight
        date = date.addDays(1);
        ms = 0;
    }
    return {date, static_cast<int>(ms)};
}

// Writes value as digits zero-padded to width, at out.
void PutDigits(QChar *&out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = QChar(u'0' + value % 10);
        value /= 10;
    }
    out += width;
}

char16_t Unit(char c)
{
    return static_cast<unsigned char>(c);
}
char16_t Unit(QChar c)
{
    return c.unicode();
}

// The fields of value by a pattern: Y year, M month, D day, h hour, n minute, s second,
// z millisecond, each zero-padded; any other character stands for itself.
QString WallClockText(TDateTime value, const char *pattern)
{
    const TWallClock w = Decode(value);
    QString text;
    text.resize(32);
    QChar *out = text.data();
    for (const char *p = pattern; *p; ++p) {
        switch (*p) {
        case 'Y': PutDigits(out, w.year, 4); break;
        case 'M': PutDigits(out, w.month, 2); break;
        case 'D': PutDigits(out, w.day, 2); break;
        case 'h': PutDigits(out, w.hour, 2); break;
        case 'n': PutDigits(out, w.minute, 2); break;
        case 's': PutDigits(out, w.second, 2); break;
        case 'z': PutDigits(out, w.msec, 3); break;
        default: *out++ = QChar::fromLatin1(*p); break;
        }
    }
    text.truncate(out - text.constData());
    return text;
}

// Reads width digits at text[at]; false when one is not a digit.
template <typename Char>
bool ReadDigits(const Char *text, qsizetype size, qsizetype at, int width, int &value)
{
    if (at + width > size)
        return false;
    value = 0;
    for (int i = 0; i < width; ++i) {
        const char16_t c = Unit(text[at + i]);
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    return true;
}

template <typename Char>
bool ReadIso(const Char *text, qsizetype size, TDateTime &value)
{
    const auto at = [&](qsizetype i) { return i < size ? Unit(text[i]) : u'\0'; };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, size, 0, 4, year) || at(4) != u'-' || !ReadDigits(text, size, 5, 2, month) || at(7) != u'-' ||
        !ReadDigits(text, size, 8, 2, day))
        return false;
    const QDate date(year, month, day);
    if (!date.isValid())
        return false;
    qint64 ms = 0;
    if (size > 10 && (at(10) == u' ' || at(10) == u'T')) {
        if (!ReadDigits(text, size, 11, 2, hour) || at(13) != u':' || !ReadDigits(text, size, 14, 2, minute))
            return false;
        qsizetype i = 16;
        if (at(i) == u':') {
            if (!ReadDigits(text, size, 17, 2, second))
                return false;
            i = 19;
        }
        if (hour > 23 || minute > 59 || second > 59)
            return false;
        ms = ((hour * 60LL + minute) * 60 + second) * 1000;
        if (at(i) == u'.') {
            // A fraction of any length, rounded to the millisecond.
            double scale = 100, fraction = 0;
            for (++i; i < size && at(i) >= u'0' && at(i) <= u'9'; ++i, scale /= 10)
                fraction += (at(i) - u'0') * scale;
            ms += std::llround(fraction);
        }
    }
    value = FromDate(date) + ms / MsPerDay;
    return true;
}

}  // namespace

QDateTime ToQDateTime(TDateTime value)
{
    const auto [date, ms] = DateAndMsecs(value);
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(ms), Qt::UTC);
}

TWallClock Decode(TDateTime value)
{
    const auto [date, ms] = DateAndMsecs(value);
    TWallClock w;
    date.getDate(&w.year, &w.month, &w.day);
    w.hour = ms / 3'600'000;
    w.minute = ms / 60'000 % 60;
    w.second = ms / 1000 % 60;
    w.msec = ms % 1000;
    return w;
}

bool FromIsoText(const char *text, qsizetype size, TDateTime &value)
{
    return ReadIso(text, size, value);
}

bool FromIsoText(QStringView text, TDateTime &value)
{
    return ReadIso(text.data(), text.size(), value);
}

QString ToIsoText(TDateTime value)
{
    return WallClockText(value, "Y-M-D h:n:s.z");
}

QString HourMinuteText(TDateTime value)
{
    return WallClockText(value, "h:n");
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / MsPerDay;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second)
{
    return FromDate(QDate(year, month, day)) + EncodeTime(hour, minute, second);
}

QString ToSqlText(TDateTime value)
{
    return WallClockText(value, "YMD h:n:s");
}

TDateTime Now()
{
    if (Clock())
        return Clock()();
    return FromQDateTime(QDateTime::currentDateTime());
}

void SetClock(std::function<TDateTime()> clock)
{
    Clock() = std::move(clock);
}

}  // namespace DateTimes
