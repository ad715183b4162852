/*
 * A QLineEdit for money amounts. Each printable key or Backspace is checked by CurrencyKeyTaken
 * against the edit state, the decimal places, the maximum and the locale separator. The value
 * lives in m_value apart from the text: gaining focus rewrites the text in general form and
 * selects it, and losing focus parses it back, resets to zero on failure, and may show a formatted
 * picture.
 */
#include "dbiCurrency.h"

#include "KitControl.h"
#include "NumericRules.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>

TdbiCurrency::TdbiCurrency(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textChanged, this, &TdbiCurrency::OnChange);
    SetValue(Currency());
}

namespace {

QChar FirstOr(const QString &text, QChar fallback)
{
    return text.isEmpty() ? fallback : text.at(0);
}

}  // namespace

QChar TdbiCurrency::Separator()
{
    // Falls back to '.' and ',' when the locale gives an empty string.
    return FirstOr(QLocale().decimalPoint(), u'.');
}

QChar TdbiCurrency::ThousandsSeparator()
{
    return FirstOr(QLocale().groupSeparator(), u',');
}

void TdbiCurrency::SetValue(Currency value)
{
    m_value = value;
    setText(GeneralNumberText(value, Separator()));
}

void TdbiCurrency::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    // Backspace maps to KeyBackspace because its text is not a printable character. Text longer
    // than one character, such as input-method output, becomes null and goes straight to the base
    // class.
    const QChar key = event->key() == Qt::Key_Backspace ? KeyBackspace : typed.size() == 1 ? typed.at(0) : QChar();
    // Keys that type nothing (arrows, Delete, Tab, Enter) are the box's own business.
    if (key.isNull() || (!key.isPrint() && key != KeyBackspace))
        return QLineEdit::keyPressEvent(event);
    if (!CurrencyKeyTaken(EditStateOf(*this), key, m_decimalPlaces, m_maxValue, Separator())) {
        // A refused key is accepted so that it does not travel on to the parent.
        QApplication::beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TdbiCurrency::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    setText(GeneralNumberText(m_value, Separator()));
    // After the click that gave the focus has placed the caret.
    QMetaObject::invokeMethod(this, &QLineEdit::selectAll, Qt::QueuedConnection);
}

void TdbiCurrency::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    const std::optional<Currency> parsed = ParseCurrencyText(text(), Separator());
    if (!parsed)
        SetValue(Currency());  // a lone separator, say: nothing worth keeping
    else
        m_value = *parsed;
    // The picture is for display only. m_value keeps the parsed number, and focusInEvent replaces
    // the text again.
    if (m_isCurrency && !m_formatOnExit.isEmpty())
        setText(FormatFloat(m_formatOnExit, m_value, Separator(), ThousandsSeparator()));
}
