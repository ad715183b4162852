/*
 * Converts slip text to and from the printers' single-byte code page and formats numbers for
 * slips. Encode and Decode share the HighControls table for bytes 0x80 to 0x9F, while every other
 * byte maps to the code point of the same number.
 */
#include "SlipText.h"

#include "base/modUtils.h"

#include <array>

namespace SlipText {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; 0 where the code page defines none.
constexpr std::array<char16_t, 32> HighControls = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                                   0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                                   0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char EncodeOne(char32_t c)
{
    if (c == u'\t' || c == u'\n' || c == u'\r')
        return ' ';
    // Printable ASCII and 0xA0 to 0xFF keep their number as the byte; other characters are
    // searched in the table, whose index plus 0x80 is the byte, and zero entries never match, so
    // NUL gives "?".
    if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (size_t i = 0; i < HighControls.size(); ++i)
        if (HighControls[i] != 0 && HighControls[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

QByteArray Encode(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        // A character beyond the first plane is one "?", not two.
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            out.append('?');
            ++i;
            continue;
        }
        out.append(EncodeOne(u));
    }
    return out;
}

QString Decode(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u >= 0x80 && u < 0xA0)
            out.append(HighControls[u - 0x80] ? QChar(HighControls[u - 0x80]) : QChar(u'?'));
        else
            out.append(QChar::fromLatin1(static_cast<char>(u)));
    }
    return out;
}

QString Money(Currency amount, const QLocale &locale)
{
    // Rounding happens on the Currency before the conversion to double, so the double only carries
    // whole cents.
    return locale.toCurrencyString(amount.RoundToCents().ToDouble(), locale.currencySymbol(), 2);
}

QString Quantity(double quantity, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // Format 'g' with 15 significant digits drops trailing zeros, so 2.0 gives "2" and 0.5 gives
    // "0.5".
    return plain.toString(quantity, 'g', 15);
}

QString Fixed2(double value, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'f', 2);
}

QString RightNumber(const QString &number, int width)
{
    return number.size() > width ? number : RightAlign(number, width);
}

QString Field(const QString &text)
{
    return text == QString(QChar(0)) ? QString() : text;
}

}  // namespace SlipText
