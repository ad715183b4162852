/*
 * Implements the money operations that need rounding: reading decimal text exactly, printing at
 * fewer decimals, rounding to cents and multiplying by a floating factor. All rounding goes half
 * to even, through RoundHalfEven or the floating version of the same rule in MulDouble.
 */
#include "Currency.h"

#include <cmath>

// Division truncates toward zero, so a negative remainder is moved into [0, step) by borrowing
// from the quotient. For raw -150 and step 100, q -1 and r -50 become q -2 and r 50. The tie then
// keeps the even q, giving -200. Step must be positive.
std::int64_t RoundHalfEven(std::int64_t raw, std::int64_t step)
{
    std::int64_t q = raw / step;
    std::int64_t r = raw % step;
    if (r < 0) {
        r += step;
        --q;
    }
    // A remainder above half rounds up; exactly half rounds up only for an odd q. For raw 10050
    // and step 100, q is 100 and r is 50, so the result stays at 10000.
    if (2 * r > step || (2 * r == step && (q & 1)))
        ++q;
    return q * step;
}

Currency Currency::FromDouble(double value)
{
    return FromRaw(static_cast<std::int64_t>(std::nearbyint(value * Scale)));
}

Currency Currency::FromString(const QString &text, bool *ok)
{
    const QString t = text.trimmed();
    bool good = !t.isEmpty();
    std::int64_t whole = 0, frac = 0;
    int fracDigits = 0;
    bool negative = false, seenPoint = false, seenDigit = false;
    std::int64_t tail = 0;  // fifth decimal, to round
    for (int i = 0; good && i < t.size(); ++i) {
        const QChar ch = t.at(i);
        if (i == 0 && (ch == u'-' || ch == u'+')) {
            negative = ch == u'-';
        } else if (ch == u'.' && !seenPoint) {
            seenPoint = true;
        } else if (ch.isDigit()) {
            seenDigit = true;
            const int d = ch.digitValue();
            if (!seenPoint) {
                whole = whole * 10 + d;
                // The whole part must stay below a tenth of the largest unit count, so the text
                // fails before whole * Scale could overflow.
                good = whole < (INT64_MAX / Scale) / 10;
            } else if (fracDigits < 4) {
                frac = frac * 10 + d;
                ++fracDigits;
            } else if (fracDigits == 4) {
                tail = d;
                ++fracDigits;
            }
        } else {
            good = false;
        }
    }
    // A sign or point alone, such as "-" or ".", fails.
    good = good && seenDigit;
    if (ok)
        *ok = good;
    if (!good)
        return {};
    // Pads the fraction to four digits: "2.5" gives frac 5000 and raw 25000.
    while (fracDigits < 4) {
        frac *= 10;
        ++fracDigits;
    }
    std::int64_t raw = whole * Scale + frac + (tail >= 5 ? 1 : 0);
    return FromRaw(negative ? -raw : raw);
}

QString Currency::ToString(int decimals) const
{
    std::int64_t step = 1;
    // step is 10 to the power of (4 - decimals), so 2 decimals round to multiples of 100. Four or
    // more decimals give step 1.
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    const std::int64_t rounded = RoundHalfEven(m_raw, step);
    const std::int64_t absRaw = rounded < 0 ? -rounded : rounded;
    QString text = QString::number(absRaw / Scale);
    if (decimals > 0) {
        // The four-digit fraction is cut to the asked number of places; rounding has already made
        // the digits beyond them zero.
        const QString frac = QStringLiteral("%1").arg(absRaw % Scale, 4, 10, QLatin1Char('0'));
        text += u'.' + frac.left(decimals);
    }
    // The sign follows the rounded value, so raw -1 at 2 decimals prints "0.00" without a minus.
    return rounded < 0 ? u'-' + text : text;
}

Currency Currency::RoundToCents() const
{
    return FromRaw(RoundHalfEven(m_raw, 100));
}

Currency Currency::MulDouble(double factor) const
{
    // The product in long double keeps four decimals exact for the amounts a shop sees.
    const long double exact = static_cast<long double>(m_raw) * factor;
    const long double floorPart = std::floor(exact);
    const long double diff = exact - floorPart;
    auto q = static_cast<std::int64_t>(floorPart);
    // floor keeps q at or below the product, including negative products. A difference within 1e-9
    // of a half counts as a tie and goes to the even q.
    if (diff > 0.5L + 1e-9L || (std::fabs(diff - 0.5L) <= 1e-9L && (q & 1)))
        ++q;
    return FromRaw(q);
}
