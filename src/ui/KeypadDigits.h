#pragma once

#include <QObject>

class QKeyEvent;

// With Num Lock off the keypad sends arrows, Home, End and so on. Installed on the
// application, this turns them back into the digits printed on the keys before any window
// sees them, so the board and every number entry work whatever the lock's state.
class TKeypadDigits : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The digit (or decimal point) key printed on that keypad key, or 0 when it has none.
    static int DigitKey(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
