/*
 * Provides a numeric keypad dialog on TfrmPosForm: a top panel, a TNumberPad, and OK and Cancel in
 * the bottom panel. SetFormLook switches between the touch look, with the pad shown and counted in
 * the height, and the normal look, with the pad hidden and the keyboard alone. Key presses on the
 * form and on every child pass through eventFilter, which runs FormKeyDown once per key.
 * FormKeyDown handles Esc and hands other keys to the pad when ForwardKeys is set.
 */
#include "FNumPad.h"

#include "TchButton.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

constexpr int PadWidth = 300;
constexpr int PadHeight = 320;  // rows of 64: a fingertip each

}  // namespace

TfrmNumPad::TfrmNumPad(QWidget *parent) : TfrmPosForm(parent)
{
    pnlTop = new TVxPanel(pnlMain);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    pnlTop->SetBevelOuter(bvNone);
    pnlTop->setFixedHeight(40);
    AddContent(pnlTop);

    numPad = new TNumberPad(pnlMain);
    numPad->setObjectName(QStringLiteral("numPad"));
    numPad->setFocusPolicy(Qt::NoFocus);  // the form forwards the keys
    numPad->SetColours(QColor(Qt::darkBlue), QApplication::palette().color(QPalette::ToolTipBase));
    numPad->setFont(KitFont(QStringLiteral("Arial"), 14, true));
    numPad->setFixedHeight(PadHeight);
    AddContent(numPad, 1);

    btnOK = NewKitButton(pnlBottom, "btnOK", QStringLiteral("OK"), mrOk, kbDefault);
    btnCancel = NewKitButton(pnlBottom, "btnCancel", QStringLiteral("Cancel"), mrCancel);  // Esc is the form's
    setFixedWidth(PadWidth);
    // The form filters its own events; its children are added by WatchKeys when the form is shown.
    installEventFilter(this);
}

void TfrmNumPad::SetFormLook(TFormLook look)
{
    TfrmPosForm::SetFormLook(look);
    QFont padFont = FormSettings().ButtonFont;
    padFont.setFamily(QStringLiteral("Arial"));
    if (FormSettings().Look == flTouchScreen) {
        SetDialogFrame(ShowBorder());
        pnlMain->SetBorderStyle(bsSingle);
        numPad->show();
        padFont.setPointSize(14);
        padFont.setBold(true);
        numPad->setFont(padFont);
        // The height is pnlTop (40) plus the pad (320) plus the bottom panel.
        SetClientHeight(pnlTop->height() + numPad->height() + pnlBottom->height());
    } else {
        SetDialogFrame(true);
        pnlMain->SetBorderStyle(bsNone);
        numPad->hide();
        numPad->setFont(padFont);
        SetClientHeight(pnlTop->height() + pnlBottom->height());
    }
}

void TfrmNumPad::showEvent(QShowEvent *event)
{
    TfrmPosForm::showEvent(event);
    // Done at show time, so children that subclasses create after this constructor are watched
    // too; installing the same filter again does not duplicate it.
    WatchKeys();
}

void TfrmNumPad::WatchKeys()
{
    const auto children = findChildren<QWidget *>();
    for (QWidget *child : children)
        child->installEventFilter(this);
}

bool TfrmNumPad::FormKeyDown(QKeyEvent &event)
{
    const int key = VirtualKeyOf(event);
    if (key == vkEscape) {
        // Esc closes when there is no pad or its value is 0; otherwise the pad takes Esc, and a
        // later Esc, once the value is 0, closes.
        if (numPad->isHidden() || numPad->Value() == 0)
            done(mrCancel);
        else
            numPad->HandleKey(key);
        return true;  // else the dialog's own Esc would cancel after the clearing
    }
    if (ForwardKeys)
        numPad->HandleKey(key);
    // false lets the key go on to the focused widget as well.
    return false;
}

bool TfrmNumPad::eventFilter(QObject *watched, QEvent *event)
{
    // A key reaches the filter once per widget it passes; the first one is the focus widget.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        const QWidget *target = focusWidget() ? focusWidget() : this;
        // Each key is handled once: at the focus widget, or at the form itself when the focus lies
        // outside the form.
        if (widget == target || (widget == this && !isAncestorOf(target)))
            return FormKeyDown(*static_cast<QKeyEvent *>(event));
    }
    return TfrmPosForm::eventFilter(watched, event);
}
