#pragma once

#include <QByteArray>

// The control codes of one receipt-printer model, by the role the slips give them.
struct TPrinterCodes {
    QByteArray PageLengthCode;
    QByteArray LineFeed;
    QByteArray Cut;
    QByteArray FeedShort;
    QByteArray FeedLong;
    QByteArray BoldOn, BoldOff;
    QByteArray ItemOn, ItemOff;
    QByteArray SizeOn, SizeOff;
    QByteArray HeaderOn, HeaderOff;
    QByteArray OptionOn, OptionOff;
    QByteArray HighlightOn, HighlightOff;
    QByteArray FormFeed;
    QByteArray Reset;

    // The set of that model (TPrinterModel). The TSP700 speaks the Epson codes; an unknown
    // model gets them too. A role a model has no code for is empty.
    static TPrinterCodes ForModel(int model);
};

// Codes that do not depend on the model.
namespace FixedCodes {
// The wide slip's page lengths: the voucher page and the continuation page.
inline const QByteArray VoucherPageCode = QByteArray("\x1b\x43\x11", 3);
inline const QByteArray ContinuePageCode = QByteArray("\x1b\x43\x12", 3);
// The impact slip's ending: feed 3 and 4 lines, then back 2.
inline const QByteArray ImpactFeed3 = QByteArray("\x1b\x64\x03", 3);
inline const QByteArray ImpactFeed4 = QByteArray("\x1b\x64\x04", 3);
inline const QByteArray ImpactBack2 = QByteArray("\x1b\x65\x02", 3);
}  // namespace FixedCodes
