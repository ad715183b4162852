/*
 * Checks SlipText's conversion between Unicode text and the till's single-byte code page, and its
 * locale-formatted money and numbers. It also checks how EscPos turns printer bytes into paper
 * lines and a readable dump. Encoding is checked against hand-written byte strings built by Bytes.
 * Decoding is checked only on the cases that round-trip.
 */
#include "SlipFixture.h"
#include "printing/EscPos.h"
#include "printing/SlipText.h"

#include <gtest/gtest.h>

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// Bytes written as text with "<E9>" for a byte by its value.
QByteArray Bytes(const char *text)
{
    QByteArray out;
    for (const char *p = text; *p; ++p) {
        // A '<' is read as a byte only when '>' sits three characters later. The p[1] and p[2]
        // checks stop at the terminator before p[3] is read. "<E9>" yields byte 0xE9, and p moves
        // past the '>'.
        if (*p == '<' && p[1] && p[2] && p[3] == '>') {
            out.append(static_cast<char>(QByteArray(p + 1, 2).toInt(nullptr, 16)));
            p += 3;
        } else {
            out.append(*p);
        }
    }
    return out;
}

}  // namespace

TEST(SlipText, TheTillsCodePage)
{
    const struct {
        const char *text;
        QByteArray bytes;
    } cases[] = {
        {"Plain ASCII 123", Bytes("Plain ASCII 123")},
        {"Café Ñandú", Bytes("Caf<E9> <D1>and<FA>")},
        {"€5 – “quoted” …", Bytes("<80>5 <96> <93>quoted<94> <85>")},
        {"Œuvre Šest Žito Ÿ", Bytes("<8C>uvre <8A>est <8E>ito <9F>")},
        {"Ωmega 東京", Bytes("?mega ??")},
        {"pizza 🍕!", Bytes("pizza ?!")},
        {"two\r\nlines\tand\x1b"
         "esc",
         Bytes("two  lines and?esc")},
        {"R1\u00A0185,40", Bytes("R1<A0>185,40")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SlipText::Encode(S(c.text)), c.bytes) << c.text;
        // Decode is checked only where encoding lost nothing. Cases with '?' replaced characters.
        // In the CR/LF case each of the two characters became a space. Neither can round-trip.
        if (!c.bytes.contains('?') && !S(c.text).contains(u'\r')) {
            EXPECT_EQ(SlipText::Decode(c.bytes), S(c.text)) << c.text;
        }
    }
}

TEST(SlipText, TheWorkstationsFormats)
{
    const TFixedLocale locale;
    EXPECT_EQ(SlipText::Money(Rand("185.40")), S("R185,40"));
    // 1234.565 rounds to 1234.56 because the half goes to the even digit. Thousands are grouped
    // with a no-break space.
    EXPECT_EQ(SlipText::Money(Rand("1234.565")), S("R1\u00A0234,56")) << "cents, halves to even";
    EXPECT_EQ(SlipText::Money(Rand("0")), S("R0,00"));
    EXPECT_EQ(SlipText::Quantity(1), S("1"));
    EXPECT_EQ(SlipText::Quantity(0.5), S("0,5"));
    EXPECT_EQ(SlipText::Quantity(1000), S("1000"));
    EXPECT_EQ(SlipText::Fixed2(1234.5), S("1234,50"));
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // An explicit locale overrides the fixed one for this call.
    EXPECT_EQ(SlipText::Money(Rand("1234.5"), us), S("$1,234.50"));
}

TEST(EscPosPaper, LinesAsTheReceiptPrinterFeedsThem)
{
    const struct {
        const char *name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"a full line and its line feed are one line", QByteArray(42, 'x') + '\n' + "next\n", {QString(42, u'x'), S("next")}},
        {"a longer text goes on in the next line", QByteArray(45, 'y') + '\n', {QString(42, u'y'), S("yyy")}},
        {"double width takes two columns", QByteArrayLiteral("\x1b!\x30") + QByteArray(22, 'W') + '\n', {QString(21, u'W'), S("W")}},
        {"an empty line feed is a blank line", QByteArrayLiteral("a\n\nb\n"), {S("a"), QString(), S("b")}},
        {"feed three lines",
         QByteArrayLiteral("a\x1b"
                           "d\x03"
                           "b\n"),
         {S("a"), QString(), QString(), S("b")}},
    };
    for (const auto &c : cases) {
        QStringList lines;
        for (const EscPos::TPaperLine &line : EscPos::Paper(c.bytes, 42))
            lines << line.Text();
        EXPECT_EQ(lines, c.lines) << c.name;
    }
    // One text line, then the cut, then the page end make the three paper lines. cells[4] is the
    // 's' printed after ESC ! 0 reset the style.
    const QList<EscPos::TPaperLine> paper = EscPos::Paper(QByteArrayLiteral("\x1b@\x1b!\x18"
                                                                            "Big\x1b!\x00 small\n\x1dV\x01\f"),
                                                          42);
    ASSERT_EQ(paper.size(), 3);
    EXPECT_TRUE(paper[0].cells[0].style.bold && paper[0].cells[0].style.doubleHeight);
    EXPECT_FALSE(paper[0].cells[4].style.bold);
    EXPECT_EQ(paper[1].mark, EscPos::TPaperLine::Cut);
    EXPECT_EQ(paper[2].mark, EscPos::TPaperLine::PageEnd);
}

TEST(EscPosPaper, TheDumpNamesEveryCode)
{
    EXPECT_EQ(EscPos::Dump(Bytes("<1B>@<1B>!<08>Caf<E9><0A><1D>V<01><1B>C$<0C>")),
              S("{ESC @}{ESC ! 08}\"Café\"{LF}\n{GS V 01}{ESC C 24}{FF}\n"));
}
