/*
 * Converts bytes to and from radix-64 text, most significant bits first, with no fill characters.
 * The encoder pads the last character with zero bits and the decoder drops leftover bits, so n
 * bytes give ceil(8n/6) characters and decode back to the same n bytes.
 */
#include "FingerPrintText.h"

#include <cstring>

namespace {
const char Alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/";
}  // namespace

namespace FingerPrintText {

QString Encode(const QByteArray &bytes)
{
    QString text;
    // Reserves ceil(4n/3) characters for n bytes.
    text.reserve((bytes.size() * 4 + 2) / 3);
    quint32 accumulator = 0;
    int bits = 0;
    for (const char byte : bytes) {
        accumulator = (accumulator << 8) | static_cast<quint8>(byte);
        bits += 8;
        // At most 13 bits ever wait in the accumulator, and the mask drops bits already written.
        // The byte 0xFF gives index 63 ('/'), then the two leftover bits shifted to 48 ('m'), so
        // the text is "/m".
        while (bits >= 6) {
            bits -= 6;
            text += QLatin1Char(Alphabet[accumulator >> bits]);
            accumulator &= (1u << bits) - 1;
        }
    }
    if (bits > 0)
        text += QLatin1Char(Alphabet[accumulator << (6 - bits)]);
    return text;
}

QByteArray Decode(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 3 / 4);
    quint32 accumulator = 0;
    int bits = 0;
    for (const QChar c : text) {
        // Non-ASCII characters and the null character are screened out first, since strchr would
        // match the terminating null.
        const char *found = c.unicode() < 128 && c.unicode() != 0 ? std::strchr(Alphabet, static_cast<char>(c.unicode())) : nullptr;
        if (!found)
            break;
        accumulator = (accumulator << 6) | static_cast<quint32>(found - Alphabet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>(accumulator >> bits);
            accumulator &= (1u << bits) - 1;
        }
    }
    return bytes;
}

}  // namespace FingerPrintText
