/*
 * Builds the Qt widget for each control kind and moves values between it and the QVariant types
 * that ReadSettingValue and WriteSettingValue use. CreateSettingWidget makes the widget, and the
 * other functions cast it back by the kind passed in, so each call must pass the kind the widget
 * was built for. SetSettingWidgetValue and SetSettingWidgetEntries block the widget's signals
 * while they change it. As a result, the callbacks connected by OnSettingWidgetEdited hear only
 * edits made some other way.
 */
#include "SettingWidgets.h"

#include "ColourBox.h"
#include "base/Currency.h"
#include "ui/NumericRules.h"
#include "ui/dbiCurrency.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimeEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <limits>

namespace {

using K = TControlKind;

// A spin box without limits of its own still needs a range.
constexpr int Unlimited = std::numeric_limits<int>::max() / 2;

// Each kind gets its own widget, set up from the control's limits, choices and step.
QWidget *NewWidget(const TSettingControl &control, QWidget *parent)
{
    switch (control.kind) {
    case K::Check: return new QCheckBox(QString::fromLatin1(control.caption), parent);
    case K::Radio: return new QRadioButton(QString::fromLatin1(control.caption), parent);
    case K::Text: {
        auto *box = new QLineEdit(parent);
        // A longest text of 0 leaves the line edit's own length limit.
        if (control.max > 0)
            box->setMaxLength(static_cast<int>(control.max));
        return box;
    }
    case K::Time: {
        auto *box = new QTimeEdit(parent);
        box->setDisplayFormat(QStringLiteral("HH:mm"));
        return box;
    }
    case K::Lines: return new QPlainTextEdit(parent);
    case K::Choice:
    case K::Device: {
        auto *list = new QComboBox(parent);
        // A device list can be edited so a name not in the list can be typed. A choice list stays
        // fixed because its index is the value.
        list->setEditable(control.kind == K::Device);
        list->addItems(control.Choices());
        list->setMaxVisibleItems(12);
        return list;
    }
    case K::Spin: {
        auto *spin = new QSpinBox(parent);
        // Min and max both 0 mean no limits, and the range becomes ±1,073,741,823.
        const bool limited = control.min != 0 || control.max != 0;
        spin->setRange(limited ? static_cast<int>(control.min) : -Unlimited, limited ? static_cast<int>(control.max) : Unlimited);
        return spin;
    }
    case K::FloatSpin: {
        auto *spin = new QDoubleSpinBox(parent);
        // One decimal is shown, and the range is taken from min and max as they stand.
        spin->setDecimals(1);
        spin->setRange(control.min, control.max);
        spin->setSingleStep(control.step);
        return spin;
    }
    case K::Amount: {
        auto *box = new TdbiCurrency(parent);
        // An amount maximum of 0 sets no upper bound.
        if (control.max > 0)
            box->SetMaxValue(Currency::FromDouble(control.max));
        return box;
    }
    case K::Colour: return new TColourBox(parent);
    case K::NumberText: {
        auto *box = new QLineEdit(parent);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Accepts an optional sign, digits and one '.' or ',' part, such as "-12,5" or "3.". An
        // empty text is accepted too.
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+]?[0-9]*([.,][0-9]*)?")), box));
        return box;
    }
    }
    return nullptr;
}

}  // namespace

QWidget *CreateSettingWidget(const TSettingControl &control, QWidget *parent)
{
    QWidget *widget = NewWidget(control, parent);
    widget->setObjectName(control.Name());
    if (control.hint)
        SetSettingHint(widget, QString::fromLatin1(control.hint));
    return widget;
}

void SetSettingHint(QWidget *widget, const QString &hint)
{
    // The same hint serves as tooltip and status-bar text.
    widget->setToolTip(hint);
    widget->setStatusTip(hint);
}

QVariant SettingWidgetValue(const QWidget *widget, TControlKind kind)
{
    switch (kind) {
    case K::Check:
    // Check and radio both derive from QAbstractButton, so one cast reads either.
    case K::Radio: return static_cast<const QAbstractButton *>(widget)->isChecked();
    case K::Time: return static_cast<const QTimeEdit *>(widget)->time();
    case K::Lines: return static_cast<const QPlainTextEdit *>(widget)->toPlainText();
    case K::Text:
    case K::NumberText: return static_cast<const QLineEdit *>(widget)->text();
    case K::Choice: return static_cast<const QComboBox *>(widget)->currentIndex();
    case K::Device: return static_cast<const QComboBox *>(widget)->currentText();
    case K::Spin: return static_cast<const QSpinBox *>(widget)->value();
    case K::FloatSpin: return static_cast<const QDoubleSpinBox *>(widget)->value();
    case K::Amount: {
        const auto *box = static_cast<const TdbiCurrency *>(widget);
        // The typed text is parsed with the box's separator. Text that does not parse reads as a
        // default Currency.
        return QVariant::fromValue(ParseCurrencyText(box->text(), TdbiCurrency::Separator()).value_or(Currency()));
    }
    case K::Colour: return static_cast<const TColourBox *>(widget)->Value();
    }
    return {};
}

void SetSettingWidgetValue(QWidget *widget, TControlKind kind, const QVariant &value)
{
    // An unchanged value returns before any setter runs, so a refresh leaves the widget's text as
    // it is.
    if (SettingWidgetValue(widget, kind) == value)
        return;
    // The blocker lasts to the end of the function, so the setters below emit no signals to the
    // edit callbacks.
    const QSignalBlocker quiet(widget);
    switch (kind) {
    case K::Check:
    case K::Radio: return static_cast<QAbstractButton *>(widget)->setChecked(value.toBool());
    case K::Time: return static_cast<QTimeEdit *>(widget)->setTime(value.toTime());
    case K::Lines: return static_cast<QPlainTextEdit *>(widget)->setPlainText(value.toString());
    case K::Text:
    case K::NumberText: return static_cast<QLineEdit *>(widget)->setText(value.toString());
    // An index of -1 leaves the list with no current entry.
    case K::Choice: return static_cast<QComboBox *>(widget)->setCurrentIndex(value.toInt());
    case K::Device: return static_cast<QComboBox *>(widget)->setCurrentText(value.toString());
    case K::Spin: return static_cast<QSpinBox *>(widget)->setValue(value.toInt());
    case K::FloatSpin: return static_cast<QDoubleSpinBox *>(widget)->setValue(value.toDouble());
    case K::Amount: return static_cast<TdbiCurrency *>(widget)->SetValue(value.value<Currency>());
    case K::Colour: return static_cast<TColourBox *>(widget)->SetValue(value.toInt());
    }
}

// Only for combo boxes. An identical list is left alone. Otherwise an editable list keeps its
// typed text, and a fixed list keeps its index only while it exists, so index 4 with three new
// entries becomes -1.
void SetSettingWidgetEntries(QWidget *widget, const QStringList &entries)
{
    auto *list = static_cast<QComboBox *>(widget);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown.append(list->itemText(i));
    if (shown == entries)
        return;
    const QSignalBlocker quiet(list);
    const QString text = list->currentText();
    const int index = list->currentIndex();
    list->clear();
    list->addItems(entries);
    if (list->isEditable())
        list->setCurrentText(text);
    else
        list->setCurrentIndex(index < list->count() ? index : -1);
}

void OnSettingWidgetEdited(QWidget *widget, TControlKind kind, const std::function<void()> &edited)
{
    switch (kind) {
    // The widget is the connection's context, so the connection ends when the widget is destroyed.
    case K::Check: QObject::connect(static_cast<QCheckBox *>(widget), &QCheckBox::toggled, widget, edited); return;
    // Only the button clicked reports: the one it unticks follows the editor.
    case K::Radio: QObject::connect(static_cast<QRadioButton *>(widget), &QRadioButton::clicked, widget, edited); return;
    case K::Time: QObject::connect(static_cast<QTimeEdit *>(widget), &QTimeEdit::timeChanged, widget, edited); return;
    case K::Lines: QObject::connect(static_cast<QPlainTextEdit *>(widget), &QPlainTextEdit::textChanged, widget, edited); return;
    case K::Text:
    case K::NumberText:
    // textEdited fires only for typing, not for setText, so code-driven changes never report here.
    case K::Amount: QObject::connect(static_cast<QLineEdit *>(widget), &QLineEdit::textEdited, widget, edited); return;
    case K::Choice:
    case K::Colour: QObject::connect(static_cast<QComboBox *>(widget), &QComboBox::currentIndexChanged, widget, edited); return;
    case K::Device: QObject::connect(static_cast<QComboBox *>(widget), &QComboBox::currentTextChanged, widget, edited); return;
    case K::Spin: QObject::connect(static_cast<QSpinBox *>(widget), &QSpinBox::valueChanged, widget, edited); return;
    case K::FloatSpin: QObject::connect(static_cast<QDoubleSpinBox *>(widget), &QDoubleSpinBox::valueChanged, widget, edited); return;
    }
}
