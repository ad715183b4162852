#pragma once

#include <QByteArray>
#include <QString>

// The radix-64 text in which the FingerPrint column holds a template's bytes: six bits a
// character, no fill character.
namespace FingerPrintText {
QString Encode(const QByteArray &bytes);
// Stops at the first character outside the alphabet; bits left at the end are dropped.
QByteArray Decode(const QString &text);
}  // namespace FingerPrintText
