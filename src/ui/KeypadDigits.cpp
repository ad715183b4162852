/*
 * Turns keypad navigation keys back into the digit keys printed on them. DigitKey maps a key code
 * and its modifiers to a digit or point key. For presses, releases and shortcut overrides that
 * map, eventFilter sends a rebuilt event with the digit's key and text to the same object and
 * swallows the original.
 */
#include "KeypadDigits.h"

#include <QCoreApplication>
#include <QKeyEvent>

int TKeypadDigits::DigitKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Only keys flagged as coming from the keypad are translated, so the separate arrow block and
    // Home/End keep their meaning.
    if (!(modifiers & Qt::KeypadModifier))
        return 0;
    switch (key) {
    case Qt::Key_Insert: return Qt::Key_0;
    case Qt::Key_End: return Qt::Key_1;
    case Qt::Key_Down: return Qt::Key_2;
    case Qt::Key_PageDown: return Qt::Key_3;
    case Qt::Key_Left: return Qt::Key_4;
    case Qt::Key_Clear: return Qt::Key_5;
    case Qt::Key_Right: return Qt::Key_6;
    case Qt::Key_Home: return Qt::Key_7;
    case Qt::Key_Up: return Qt::Key_8;
    case Qt::Key_PageUp: return Qt::Key_9;
    case Qt::Key_Delete: return Qt::Key_Period;
    default: return 0;
    }
}

bool TKeypadDigits::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Shortcut overrides are translated as well, so the shortcut check sees the same digit as the
    // key press that follows.
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const int digit = DigitKey(key->key(), key->modifiers());
    if (!digit)
        return QObject::eventFilter(watched, event);
    // The text is made from the digit: Key_0 + 3 gives "3", and Key_Period gives ".".
    QKeyEvent translated(type, digit, key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(), key->nativeModifiers(),
                         QString(QChar(digit == Qt::Key_Period ? u'.' : char16_t(u'0' + (digit - Qt::Key_0)))), key->isAutoRepeat(),
                         key->count());
    QCoreApplication::sendEvent(watched, &translated);
    // The original event is consumed, but its accepted flag copies the translated one's, so the
    // sender sees the same outcome.
    event->setAccepted(translated.isAccepted());
    return true;
}
