/*
 * Holds the shared dialog look and the touch-screen sizing of built forms. ApplyLook fills the
 * settings from a three-row table picked by the look: the panel height and dialog font vary, while
 * the button font, colours and sizes are the same for every look. The constructor applies the
 * normal look, and FormSettings hands out one function-static instance. ApplyTouchLook works apart
 * from these settings: it enlarges a form's font and the minimum sizes of its push buttons, combo
 * boxes and line edits.
 */
#include "FormSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <algorithm>

QFont KitFont(const QString &family, int points, bool bold)
{
    QFont font(family, points);
    font.setBold(bold);
    return font;
}

QColor ButtonFaceColour()
{
    return QApplication::palette().color(QPalette::Button);
}

TFormSettings::TFormSettings()
{
    ApplyLook(flNormal);
}

void TFormSettings::ApplyLook(TFormLook look)
{
    struct TLookValues {
        int panelHeight;
        const char *family;
        int points;
        bool bold;
    };
    // Rows are indexed by the enum's value (flKeyboard 0, flTouchScreen 1, flNormal 2), so their
    // order must follow the enum, and the look must be one of those three.
    static constexpr TLookValues Looks[] = {
        {45, "Tahoma", 8, false},  // flKeyboard
        {45, "Arial", 10, true},   // flTouchScreen
        {40, "Tahoma", 8, false},  // flNormal
    };
    const TLookValues &values = Looks[look];
    Look = look;
    ButtonPanelHeight = values.panelHeight;
    DialogFont = KitFont(QString::fromLatin1(values.family), values.points, values.bold);
    DialogFontColour = Qt::black;
    // Read from the application palette at each call, so a palette changed later is picked up on
    // the next ApplyLook.
    ButtonColour = ButtonFaceColour();
    ButtonFont = KitFont(QStringLiteral("Tahoma"), 8);
    ButtonFontColour = Qt::black;
    ButtonWidth = 64;
    ButtonHeight = 24;
}

TFormSettings &FormSettings()
{
    static TFormSettings settings;
    return settings;
}

namespace {
constexpr int TouchPointSize = 12;
constexpr int TouchButtonWidth = 100;
}  // namespace

void ApplyTouchLook(QWidget *form)
{
    QFont font = form->font();
    // The font is only raised, never lowered: 9 points becomes 12, and 14 stays 14.
    font.setPointSize(std::max(font.pointSize(), TouchPointSize));
    form->setFont(font);
    const auto children = form->findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (qobject_cast<QPushButton *>(child)) {
            child->setMinimumHeight(TouchControlHeight);
            // Example: a button whose size hint is 70 wide gets at least max(100, 86) = 100; one
            // 120 wide gets 136.
            child->setMinimumWidth(std::max(TouchButtonWidth, child->sizeHint().width() + 16));
        } else if (auto *combo = qobject_cast<QComboBox *>(child)) {
            combo->setMinimumHeight(TouchControlHeight);
            // The default popup ignores item size hints; a plain delegate honours them.
            combo->setItemDelegate(new QStyledItemDelegate(combo));
            // Only items already in the combo get the taller row; items added after this call keep
            // the default height.
            for (int i = 0; i < combo->count(); ++i)
                combo->setItemData(i, QSize(0, TouchControlHeight), Qt::SizeHintRole);
        } else if (qobject_cast<QLineEdit *>(child)) {
            child->setMinimumHeight(TouchControlHeight);
        }
    }
}
