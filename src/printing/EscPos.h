#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Reading back what the port slips send, for people: a text dump of the bytes and the
// paper a receipt printer would feed out.
namespace EscPos {

struct TToken {
    enum Kind { Text, LineFeed, FormFeed, Command } kind = Text;
    QByteArray bytes;  // as sent
    QString name;      // of a command: "ESC !", "GS V", ...
};

// The bytes as text runs, line feeds, form feeds and commands with their parameters.
QList<TToken> Tokens(const QByteArray &bytes);

// One line a token, text in quotes: commands as "{ESC ! 08}", a line feed as "{LF}" that
// ends the dump line, text decoded from the printers' code page.
QString Dump(const QByteArray &bytes);

struct TStyle {
    bool bold = false;
    bool doubleWidth = false;
    bool doubleHeight = false;
    bool underline = false;
    bool inverse = false;  // white on black
    bool red = false;      // the impact printers' second colour
    bool operator==(const TStyle &) const = default;
};

struct TCell {
    QChar ch;
    TStyle style;
};

struct TPaperLine {
    enum Mark { Printed, Cut, PageEnd } mark = Printed;
    QList<TCell> cells;
    int feedDots = 0;  // extra paper fed after the line, in motion units (1/180 inch)
    bool Tall() const;
    QString Text() const;
};

// The paper of a printer that is columns characters wide. A text that reaches the edge
// goes on at the start of the next line when its next character comes, as the printers do.
QList<TPaperLine> Paper(const QByteArray &bytes, int columns);

// The columns of a printer (TPrinterType, TPrinterModel).
int PrinterColumns(int type, int model);

}  // namespace EscPos
