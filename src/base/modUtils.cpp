/*
 * Stateless helpers that shape text and place a moment within a trading day. The text functions
 * pad, cut, wrap, recase, replace characters and fill "%n" placeholders. WrapText uses TrimBlanks
 * and the file-local LeadingBlanks and IsBlankAt. The trading-day functions compare times of day
 * through TimeOfDayMs, at millisecond precision. TradingDayStart and TradingDayEnd read the clock
 * and pass the start through DayStartOrDefault before calling TradingDayBound.
 */
#include "modUtils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int MaxAlignWidth = 255;
const TDateTime DefaultDayStart = DateTimes::EncodeTime(5, 0);

bool StartsWord(QChar previous)
{
    static const QString separators = QStringLiteral("\n\r !#$%&()*+-@^");
    return separators.contains(previous);
}

// Blanks and control characters, as the suite's Trim removes them.
int LeadingBlanks(const QString &text)
{
    int n = 0;
    // Every code unit at or below U+0020 counts, so tabs, NULs and line breaks are skipped as well
    // as spaces.
    while (n < text.size() && text.at(n).unicode() <= 0x20)
        ++n;
    return n;
}

bool IsBlankAt(const QString &text, int index)
{
    // An index at or past the end counts as not blank, so WrapText treats the end of the text like
    // a letter.
    return index < text.size() && text.at(index) == u' ';
}

// Time of day in whole milliseconds, so 05:00 computed two ways compares equal.
qint64 TimeOfDayMs(TDateTime value)
{
    // Rounding the fraction of a day to milliseconds hides floating-point noise: two doubles for
    // 05:00 that differ in their last bits give the same count.
    return std::llround(DateTimes::TimeOf(value) * DateTimes::MsPerDay);
}

}  // namespace

TDateTime DayStartOrDefault(TDateTime start)
{
    // Only an exact 0 is replaced; any other start, even one whose time of day is midnight, is
    // kept.
    return start == 0.0 ? DefaultDayStart : start;
}

QString ProperCase(const QString &text)
{
    QString out = text;
    for (int i = 0; i < out.size(); ++i) {
        const char16_t c = out.at(i).unicode();
        // The test looks at the unchanged input, so an earlier case change does not affect the
        // next letter. Only ASCII letters change: "mc-DONALD x" becomes "Mc-Donald X".
        if (i == 0 || StartsWord(text.at(i - 1))) {
            if (c >= u'a' && c <= u'z')
                out[i] = QChar(c - u'a' + u'A');
        } else if (c >= u'A' && c <= u'Z') {
            out[i] = QChar(c - u'A' + u'a');
        }
    }
    return out;
}

QString LeftStr(const QString &text, int n)
{
    return text.left(std::max(n, 0));
}

QString RightStr(const QString &text, int n)
{
    return text.right(std::max(n, 0));
}

QString Spaces(int n)
{
    return QString(std::max(n, 0), u' ');
}

QString CentreText(const QString &text, int width)
{
    if (text.size() > width)
        return text;
    // Both sides get the same pad, rounded up: "ab" in width 5 gives p = 3 and a pad of (3 + 1) /
    // 2 = 2, so 6 characters.
    const QString pad = Spaces((width - static_cast<int>(text.size()) + 1) / 2);
    return pad + text + pad;
}

QString LeftAlign(const QString &text, int width)
{
    // With truncation on, leftJustified cuts a longer text to exactly k characters as well as
    // padding a shorter one.
    const int k = std::clamp(width, 0, MaxAlignWidth);
    return text.leftJustified(k, u' ', true);
}

QString RightAlign(const QString &text, int width)
{
    const int k = std::clamp(width, 0, MaxAlignWidth);
    // Padding first and then taking the left k characters keeps the start of a longer text:
    // "abcdef" at width 4 gets no pad and gives "abcd".
    return QString(Spaces(k - static_cast<int>(text.size())) + text).left(k);
}

QStringList WrapText(const QString &text, int width)
{
    // Positions count from the first non-blank character; a width below 1 would never advance.
    const int w = std::max(width, 1);
    QStringList lines;
    // Leading blanks are dropped before any position is counted, so the first line starts at the
    // first visible character.
    QString rest = text.mid(LeadingBlanks(text));
    while (!rest.isEmpty()) {
        // A remainder shorter than the width is the last line; it is trimmed and ends the loop. A
        // remainder of exactly w characters still goes through the split below.
        if (rest.size() < w) {
            lines.append(TrimBlanks(rest));
            break;
        }
        QString line;
        // When neither the last character of the window nor the one after it is a blank, a word
        // straddles the boundary. The line then breaks at the last blank inside the window, or is
        // cut hard at w when the window has no blank. "hello world" at width 8 has 'o' and 'r' at
        // 7 and 8 and its last blank at 5, so it gives "hello", then "world".
        if (!IsBlankAt(rest, w - 1) && !IsBlankAt(rest, w)) {
            const int blank = static_cast<int>(rest.left(w).lastIndexOf(u' '));
            if (blank >= 0) {
                line = rest.left(blank);
                rest.remove(0, blank + 1);
            } else {
                line = rest.left(w);
                rest.remove(0, w);
            }
        } else {
            // The window ends on a blank or just before one, so it is taken whole and trimmed.
            line = TrimBlanks(rest.left(w));
            rest.remove(0, w);
        }
        lines.append(line);
        // Trimming the remainder drops the blanks at the break, so the next line starts on a
        // character; it also ends the loop when only blanks are left.
        rest = TrimBlanks(rest);
    }
    return lines;
}

QString ReplaceChar(const QString &text, QChar from, QChar to, int last, int first)
{
    QString out = text;
    // Positions are 1-based: last is capped at the length and first raised to 1. The defaults
    // cover the whole text, and a reversed range changes nothing.
    const int end = std::min(last, static_cast<int>(out.size()));
    for (int i = std::max(first, 1); i <= end; ++i)
        if (out.at(i - 1) == from)
            out[i - 1] = to;
    return out;
}

QString FormatArgs(const QString &text, const QVariantList &arguments)
{
    QStringList placeholders;
    // With no arguments the list is empty and the text is copied unchanged.
    for (int n = 1; n <= arguments.size(); ++n)
        placeholders.append(QStringLiteral("%") + QString::number(n));
    // One pass over the text: at each place the placeholders are tried in order 1, 2, ... (so
    // "%1" also takes the front of "%10"), and a value put in is never searched again.
    QString out;
    for (int i = 0; i < text.size();) {
        const QStringView here = QStringView(text).mid(i);
        const auto found = std::find_if(placeholders.cbegin(), placeholders.cend(), [&](const QString &p) { return here.startsWith(p); });
        // Text that matches no placeholder, such as "%0" or a number past the argument count, is
        // copied one character at a time.
        if (found == placeholders.cend()) {
            out += text.at(i++);
            continue;
        }
        out += arguments.at(found - placeholders.cbegin()).toString();
        i += static_cast<int>(found->size());
    }
    return out;
}

QString TrimBlanks(const QString &text)
{
    const int start = LeadingBlanks(text);
    int end = static_cast<int>(text.size());
    // The loop stops at start, so an all-blank text gives an empty result, not a negative length.
    while (end > start && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(start, end - start);
}

QString NowText()
{
    return DateTimes::ToSqlText(DateTimes::Now());
}

TDateTime TradingDayBound(TTradingDayBound which, TDateTime start, TDateTime moment)
{
    TDateTime day = DateTimes::DayOf(moment);
    // A moment earlier in the day than the start belongs to the trading day that began on the
    // previous date. With start 05:00, 03:00 on the 10th gives the 9th, so tdbStart returns the
    // 9th 05:00 and tdbNext the 10th 05:00. A moment exactly at the start time opens the new day.
    if (TimeOfDayMs(moment) < TimeOfDayMs(start))
        day -= 1;
    if (which == tdbNext)
        day += 1;
    // Only the time-of-day part of start is used; its date part makes no difference.
    return day + DateTimes::TimeOf(start);
}

TDateTime TradingDayStart(TDateTime start)
{
    // The clock is read on each call, so separate Start and End calls can fall on either side of a
    // day boundary.
    return TradingDayBound(tdbStart, DayStartOrDefault(start), DateTimes::Now());
}

TDateTime TradingDayEnd(TDateTime start)
{
    return TradingDayBound(tdbNext, DayStartOrDefault(start), DateTimes::Now());
}

QString TradingDayStartText(TDateTime start)
{
    return DateTimes::ToSqlText(TradingDayStart(start));
}

QString TradingDayEndText(TDateTime start)
{
    return DateTimes::ToSqlText(TradingDayEnd(start));
}
