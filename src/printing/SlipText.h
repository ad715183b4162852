#pragma once

#include "base/Currency.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

// Text as it goes on a slip: the workstation's formats and the code page of the printers.
namespace SlipText {

// Windows-1252, the code page the tills' printers were set to. Line breaks and tabs inside
// a text become blanks; anything else the code page lacks becomes "?", one per character.
QByteArray Encode(const QString &text);
// The inverse, for dumps and previews: bytes of that code page as text (undefined ones "?").
QString Decode(const QByteArray &bytes);

// An amount in the workstation's currency format, rounded to cents (halves to even).
QString Money(Currency amount, const QLocale &locale = QLocale());
// A quantity in its shortest decimal form ("1", "0.5").
QString Quantity(double quantity, const QLocale &locale = QLocale());
// A decimal number with two places, without grouping, as the order check code writes it.
QString Fixed2(double value, const QLocale &locale = QLocale());

// A number right-aligned in width columns; one wider than its column is printed whole.
QString RightNumber(const QString &number, int width);

// A stored blank (the one-character NUL text) is no text on a slip.
QString Field(const QString &text);

}  // namespace SlipText
