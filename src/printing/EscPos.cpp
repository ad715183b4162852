/*
 * Reads back the bytes a port slip sends. Tokens splits them into text runs, line feeds, form
 * feeds and ESC or GS commands, with CommandLength sizing each command. Dump prints each token as
 * readable text, and Paper replays the tokens as a receipt printer would, keeping the current
 * style and wrapping at the columns PrinterColumns gives.
 */
#include "EscPos.h"

#include "SlipText.h"
#include "records/cls_Printers.h"

namespace EscPos {

namespace {

constexpr char ESC = 0x1B;
constexpr char GS = 0x1D;

// Length of the command at the start of rest (at least 2), and its name.
int CommandLength(const QByteArray &rest, QString &name)
{
    const char lead = rest.at(0);
    const char code = rest.size() > 1 ? rest.at(1) : 0;
    const QString prefix = lead == ESC ? QStringLiteral("ESC ") : QStringLiteral("GS ");
    name = prefix + (code == 0x19 ? QStringLiteral("EM") : QString(QChar::fromLatin1(code)));
    if (lead == ESC && code == '@')
        return 2;
    // GS V followed by 65 or 66 takes four bytes in all; any other GS V falls to the one-parameter
    // list and takes three.
    if (lead == GS && code == 'V' && rest.size() > 2 && (rest.at(2) == 65 || rest.at(2) == 66))
        return 4;
    static const QByteArray escWithOne = QByteArrayLiteral("!JdeCrE-aM\x19");
    static const QByteArray gsWithOne = QByteArrayLiteral("VB!");
    if ((lead == ESC && escWithOne.contains(code)) || (lead == GS && gsWithOne.contains(code)))
        return 3;
    return 2;
}

// Each byte becomes two upper-case hex digits, separated by spaces: the bytes 0x08 and 0x1B give
// "08 1B".
QString Hex(const QByteArray &bytes)
{
    QStringList parts;
    for (char b : bytes)
        parts << QStringLiteral("%1").arg(static_cast<unsigned char>(b), 2, 16, QChar(u'0')).toUpper();
    return parts.join(u' ');
}

}  // namespace

QList<TToken> Tokens(const QByteArray &bytes)
{
    QList<TToken> tokens;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const char b = bytes.at(i);
        TToken t;
        if (b == '\n') {
            t.kind = TToken::LineFeed;
            t.bytes = bytes.mid(i, 1);
        } else if (b == '\f') {
            t.kind = TToken::FormFeed;
            t.bytes = bytes.mid(i, 1);
        } else if (b == ESC || b == GS) {
            t.kind = TToken::Command;
            // Four bytes are the most a command takes. mid clips at the end of the input, so a
            // cut-off command still moves i on by one byte or more.
            const int length = CommandLength(bytes.mid(i, 4), t.name);
            t.bytes = bytes.mid(i, length);
        } else {
            // A text run holds at least one byte, since b is none of its stop bytes, so the loop
            // always ends.
            qsizetype end = i;
            while (end < bytes.size() && bytes.at(end) != '\n' && bytes.at(end) != '\f' && bytes.at(end) != ESC && bytes.at(end) != GS)
                ++end;
            t.bytes = bytes.mid(i, end - i);
        }
        i += t.bytes.size();
        tokens.append(t);
    }
    return tokens;
}

QString Dump(const QByteArray &bytes)
{
    QString out;
    for (const TToken &t : Tokens(bytes)) {
        switch (t.kind) {
        case TToken::LineFeed: out += QStringLiteral("{LF}\n"); break;
        case TToken::FormFeed: out += QStringLiteral("{FF}\n"); break;
        case TToken::Command: {
            // The parameters are the bytes after lead and code: GS V 66 0 shows as {GS V 42 00}.
            const QByteArray params = t.bytes.mid(2);
            out += u'{' + t.name + (params.isEmpty() ? QString() : u' ' + Hex(params)) + u'}';
            break;
        }
        case TToken::Text: {
            QString text = SlipText::Decode(t.bytes);
            // A tab (0x09) becomes U+2409 and DEL becomes U+2421.
            for (QChar &c : text)
                if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                    c = QChar(0x2400 + (c.unicode() == 0x7F ? 0x21 : c.unicode()));  // the control pictures
            out += u'"' + text + u'"';
            break;
        }
        }
    }
    return out;
}

bool TPaperLine::Tall() const
{
    for (const TCell &c : cells)
        if (c.style.doubleHeight)
            return true;
    return false;
}

QString TPaperLine::Text() const
{
    QString text;
    for (const TCell &c : cells)
        text += c.ch;
    return text;
}

QList<TPaperLine> Paper(const QByteArray &bytes, int columns)
{
    QList<TPaperLine> paper;
    TPaperLine line;
    bool lineStarted = false;  // something was put on the line, or it was fed
    int used = 0;
    TStyle style;
    // endLine appends the line even when it is empty, so each line feed adds a line and two in a
    // row leave a blank one.
    const auto endLine = [&] {
        paper.append(line);
        line = TPaperLine();
        lineStarted = false;
        used = 0;
    };
    const auto endIfStarted = [&] {
        if (lineStarted)
            endLine();
    };
    const auto mark = [&](TPaperLine::Mark kind) {
        endIfStarted();
        TPaperLine m;
        m.mark = kind;
        paper.append(m);
    };

    for (const TToken &t : Tokens(bytes)) {
        if (t.kind == TToken::LineFeed) {
            endLine();
            continue;
        }
        if (t.kind == TToken::FormFeed) {
            mark(TPaperLine::PageEnd);
            continue;
        }
        if (t.kind == TToken::Text) {
            for (QChar ch : SlipText::Decode(t.bytes)) {
                const int width = style.doubleWidth ? 2 : 1;
                // The wrap comes before the character that would overflow, never on an empty line:
                // on 42 columns a double-width character at used 41 starts the next line.
                if (used + width > columns && used > 0)
                    endLine();
                line.cells.append({ch.unicode() < 0x20 ? QChar(u'?') : ch, style});
                used += width;
                lineStarted = true;
            }
            continue;
        }
        // n is the first parameter byte, or 0 for a two-byte command.
        const unsigned char n = t.bytes.size() > 2 ? static_cast<unsigned char>(t.bytes.at(2)) : 0;
        if (t.name == QLatin1String("ESC @")) {
            style = TStyle();
        } else if (t.name == QLatin1String("ESC !")) {
            // ESC ! sets bold, double height, double width and underline from n's bits and clears
            // the rest of the style, but keeps inverse and red, which other commands set: n = 0x38
            // gives bold, double height and double width.
            const bool inverse = style.inverse, red = style.red;
            style = TStyle();
            style.bold = n & 0x08;
            style.doubleHeight = n & 0x10;
            style.doubleWidth = n & 0x20;
            style.underline = n & 0x80;
            style.inverse = inverse;
            style.red = red;
        } else if (t.name == QLatin1String("ESC E")) {
            style.bold = n & 1;
        } else if (t.name == QLatin1String("ESC -")) {
            // Both 0 and the character '0' turn underline off; any other n turns it on.
            style.underline = n != 0 && n != '0';
        } else if (t.name == QLatin1String("GS B")) {
            style.inverse = n & 1;
        } else if (t.name == QLatin1String("ESC r")) {
            style.red = n & 1;
        } else if (t.name == QLatin1String("ESC J")) {
            // With no paper yet, an empty line is made to hold the fed dots.
            endIfStarted();
            if (paper.isEmpty())
                paper.append(TPaperLine());
            paper.last().feedDots += n;
        } else if (t.name == QLatin1String("ESC d")) {
            // Prints the line and feeds n lines in all.
            for (int k = 0; k < n; ++k)
                endLine();
            // With n = 0 a line holding text is still ended; with n = 3 the current line and two
            // blank ones are appended.
            endIfStarted();
        } else if (t.name == QLatin1String("GS V")) {
            mark(TPaperLine::Cut);
        }
    }
    endIfStarted();
    return paper;
}

int PrinterColumns(int type, int model)
{
    if (type == ptWide)
        return 160;  // a 15-inch carriage at 12 characters an inch
    // Impact narrow printers and the Epson impact model have 33 columns and other printers 42,
    // with six more on a Posiflex: a Posiflex receipt printer is 48 wide.
    const int extra = model == pmPosiflex ? 6 : 0;
    if (type == ptImpactNarrow || model == pmEpsonImpact)
        return 33 + extra;
    return 42 + extra;
}

}  // namespace EscPos
