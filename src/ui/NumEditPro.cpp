/*
 * Keeps a line edit's text a non-negative number within limits. Each typed key is judged by
 * NumEditProKey on a snapshot of the box, which may let the edit through, replace a lone "0", drop
 * the key, or raise the above/below signals. Every text change, typed or set, then runs FixText,
 * which repairs the text with NumEditProAfterChange. The setters keep the limits in order and move
 * the value inside a narrowed range.
 */
#include "NumEditPro.h"

#include "KitControl.h"
#include "NumericRules.h"
#include "base/modMsgDlgs.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

namespace {

const QString RangeMessage = QStringLiteral("Enter a number in the range 0 to 999999999");

}  // namespace

TNumEditPro::TNumEditPro(QWidget *parent) : QLineEdit(parent)
{
    // Connected before the first setText, so the initial "0" already passes through FixText.
    connect(this, &QLineEdit::textChanged, this, &TNumEditPro::FixText);
    setText(QStringLiteral("0"));
}

Currency TNumEditPro::Value() const
{
    return NumEditProValue(text());
}

void TNumEditPro::SetValue(Currency value)
{
    setText(GeneralNumberText(value));
}

void TNumEditPro::SetMaxValue(Currency value)
{
    if (value < Currency())
        return ShowInformation(RangeMessage);
    if (value < m_minValue)
        return ShowInformation(QStringLiteral("Cannot enter a maximum value that is smaller then the minimun value"));
    // Example: with the value at 250, lowering the maximum to 100 sets the value to 100; raising a
    // maximum never changes the value.
    if (value < m_maxValue && Value() > value)
        SetValue(value);
    m_maxValue = value;
}

void TNumEditPro::SetMinValue(Currency value)
{
    if (value < Currency())
        return ShowInformation(RangeMessage);
    if (value > m_maxValue)
        return ShowInformation(QStringLiteral("Cannot enter a minimum value that is bigger than the maximum value"));
    // Example: with the value at 3, raising the minimum to 10 sets the value to 10.
    if (value > m_minValue && Value() < value)
        SetValue(value);
    m_minValue = value;
}

void TNumEditPro::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const QChar key = event->key() == Qt::Key_Backspace ? KeyBackspace : typed.size() == 1 ? typed.at(0) : QChar();
    // Enter and the keys that type nothing (arrows, Delete, Tab) keep their usual meaning.
    if (key.isNull() || key == u'\r' || (!key.isPrint() && key != KeyBackspace))
        return QLineEdit::keyPressEvent(event);
    // nkAboveMax and nkBelowMin leave the text unchanged; only the signal tells the owner.
    switch (NumEditProKey(EditStateOf(*this), key, m_decimalPlaces, m_minValue, m_maxValue)) {
    case nkTake: return QLineEdit::keyPressEvent(event);
    case nkReplace: setText(QString(key)); break;
    case nkAboveMax: emit OnAboveMaxValue(); break;
    case nkBelowMin: emit OnBelowMinValue(); break;
    case nkDrop: break;
    }
    event->accept();
}

// After every change the text is made a number again, which may change it once more.
void TNumEditPro::FixText()
{
    if (m_fixing)
        return;
    // setText inside the loop fires textChanged again; the flag stops FixText from re-entering,
    // and the rollback clears it on every exit.
    const QScopedValueRollback<bool> fixing(m_fixing, true);
    QString current = text();
    // Example: "." becomes "0." with the caret at the end, and an empty text becomes a selected
    // "0", each in one pass. A text that is not a number loses its last character and shows a
    // message, and the loop runs again until a pass leaves the text as it is.
    for (;;) {
        const TNumEditProFix fix = NumEditProAfterChange(current);
        if (fix.invalid)
            ShowInformation(QStringLiteral("Please enter a number in the range \"") + GeneralNumberText(m_minValue) +
                            QStringLiteral(" to ") + GeneralNumberText(m_maxValue) + u'"');
        if (fix.text == current && fix.caret == cfKeep)
            break;
        setText(fix.text);
        if (fix.caret == cfSelectAll)
            selectAll();
        else if (fix.caret == cfEnd)
            end(false);
        current = fix.text;
        if (fix.caret != cfKeep && !fix.invalid)
            break;
    }
}
