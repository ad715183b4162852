/*
 * Holds a line edit for numbers that filters keys, checks its text on leaving, and can send focus
 * back to itself. A key press is first reported through OnKeyDown, and then printable characters
 * that the shared rules refuse are dropped. On leaving, the text is parsed into m_value. A bad
 * number or too short a text sets m_refused and schedules an error message and a refocus;
 * otherwise the text may be reformatted. With permitted letters set, the value is stored without
 * any check.
 */
#include "NEdit.h"

#include "NumericRules.h"
#include "base/modMsgDlgs.h"

#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <utility>

TNumEdit::TNumEdit(QWidget *parent) : QLineEdit(parent) {}

double TNumEdit::Value() const
{
    // An empty box reads 0, whatever value was last stored.
    return text().isEmpty() ? 0 : m_value;
}

void TNumEdit::SetValue(double value)
{
    m_value = value;
    setText(GeneralNumberText(value));
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    if (NumEditKeyReported(event->key(), typed, m_permittedAlpha)) {
        // A slot on OnKeyDown may delete the box, so the guard stops the handler before it touches
        // a destroyed object.
        QPointer<TNumEdit> self(this);
        emit OnKeyDown(event->key(), event->modifiers());
        if (!self)
            return;
    }
    const QChar key = event->key() == Qt::Key_Backspace ? KeyBackspace : typed.size() == 1 ? typed.at(0) : QChar();
    // A refused printable key is accepted and so swallowed; keys with no character, such as
    // arrows, always reach the line edit.
    if (!key.isNull() && (key.isPrint() || key == KeyBackspace) && !NumEditCharAllowed(key, m_allowNegative, m_permittedAlpha)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Back after a refusal, the text stays for the user to mend.
    if (m_permittedAlpha.isEmpty() && !std::exchange(m_refused, false))
        setText(GeneralNumberText(Value()));
    // Queued, so the selection is made after the focus change has finished.
    QMetaObject::invokeMethod(this, &QLineEdit::selectAll, Qt::QueuedConnection);
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    const std::optional<double> value = NumEditParse(text());
    if (!m_permittedAlpha.isEmpty()) {
        // With letters permitted, a text that is not a number is stored as 0, and focus is never
        // refused.
        m_value = value.value_or(0);
        return;
    }
    if (!value)
        return RefuseLeaving(u'\'' + text() + QStringLiteral("' is not a valid number."));
    m_value = *value;
    // Too short is checked only for a non-empty text; an empty box always passes.
    if (m_minLength > 0 && !text().isEmpty() && text().size() < m_minLength)
        return RefuseLeaving(QStringLiteral("A minimum of ") + QString::number(m_minLength) +
                             QStringLiteral(" character(s) must be entered."));
    if (m_formatOnExit)
        setText(NumEditExitText(m_value, m_decimalPlaces, m_isPercent, m_isCurrency));
}

void TNumEdit::RefuseLeaving(const QString &message)
{
    m_refused = true;
    // The message and the refocus run on the next pass of the event loop, not inside the focus-out
    // handler itself.
    QTimer::singleShot(0, this, [this, message] {
        ShowError(message);
        setFocus();
    });
}
