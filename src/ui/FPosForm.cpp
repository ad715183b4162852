/*
 * Base for the touch-screen dialogs: pnlMain fills the window, with content stacked above the
 * pnlBottom button panel. SetFormLook applies a look through FormSettings, setting the font, the
 * frame and the button sizes. ShowModal applies the current global look before exec. m_showBorder
 * keeps a frame even in the touch look until done resets it. NewKitButton and ArrangeButtonPanel
 * are shared helpers for building and sizing buttons.
 */
#include "FPosForm.h"

#include "TchButton.h"
#include "base/clsEVxException.h"
#include "modWindows.h"
#include "records/clsOrvikSettings.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

TTchButton *NewKitButton(QWidget *parent, const char *name, const QString &caption, int modalResult, TKitButtonRole role)
{
    auto *button = new TTchButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->SetModalResult(modalResult);
    if (role == kbDefault)
        button->SetDefault(true);
    else if (role == kbCancel)
        button->SetCancel(true);
    return button;
}

void ArrangeButtonPanel(TVxControlsPanel *panel)
{
    if (!panel)
        return;
    // ArrangeControls runs when the function ends, after the sizes and fonts below are set, even
    // if a step throws.
    struct TRearrange {
        TVxControlsPanel *panel;
        ~TRearrange() { panel->ArrangeControls(); }
    } rearrange{panel};
    const TFormSettings &look = FormSettings();
    // Buttons are never smaller than the touch minimums. The panel is at least 10 pixels taller
    // than a button.
    const int height = std::max(look.ButtonHeight, TouchButtonMinHeight);
    const int width = std::max(look.ButtonWidth, TouchButtonMinWidth);
    QFont font = look.ButtonFont;
    // A pixel-sized font reports -1 points, which also becomes 10.
    font.setPointSize(std::max(font.pointSize(), 10));  // readable on a finger-sized button
    panel->setFixedHeight(std::max(look.ButtonPanelHeight, height + 10));
    panel->SetHorizSpacing(look.ButtonSpacing);
    panel->SetVertAlignment(vaMiddle);
    // Only direct children are sized, not widgets nested inside them.
    const auto children = panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        child->resize(width, height);
        if (auto *speed = qobject_cast<QToolButton *>(child)) {
            QFont bold = speed->font();
            bold.setBold(true);
            speed->setFont(bold);
        } else if (auto *button = qobject_cast<TTchButton *>(child)) {
            button->setFont(font);
            button->SetColor(look.ButtonColour);
        } else {
            child->setFont(font);
        }
    }
}

TfrmPosForm::TfrmPosForm(QWidget *parent) : QDialog(parent)
{
    setFont(KitFont(QStringLiteral("Arial"), 10, true));
    auto *formLayout = new QVBoxLayout(this);
    formLayout->setContentsMargins(0, 0, 0, 0);
    pnlMain = new TVxPanel(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    pnlMain->SetBevelOuter(bvNone);
    pnlMain->SetAlign(alClient);
    formLayout->addWidget(pnlMain);
    m_mainLayout = new QVBoxLayout(pnlMain);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(0);
    pnlBottom = new TVxControlsPanel(pnlMain);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    pnlBottom->SetAlign(alBottom);
    pnlBottom->SetHorizAlignment(taCenter);
    pnlBottom->SetVertAlignment(vaMiddle);
    pnlBottom->setFixedHeight(45);
    m_mainLayout->addWidget(pnlBottom);
}

void TfrmPosForm::AddContent(QWidget *widget, int stretch)
{
    // Inserting before the last item keeps pnlBottom last: adding pnlTop and then numPad gives
    // [pnlTop, numPad, pnlBottom].
    m_mainLayout->insertWidget(m_mainLayout->count() - 1, widget, stretch);
}

void TfrmPosForm::SetEmpNum(const QString &number)
{
    // Throws without a connection, even for an empty number.
    if (!m_connection)
        throw EVxException(QStringLiteral("TfrmPosForm.AdoConnection property has not been set"), QStringLiteral("TfrmPosForm.SetEmpNum"));
    m_empNum = number;
    // An empty number is stored but loads nothing, so m_emp keeps what it held before.
    if (number.isEmpty())
        return;
    m_emp.SetAdoConnection(m_connection);
    m_emp.LoadByEmpNum(number);
}

void TfrmPosForm::SetDialogFrame(bool framed)
{
    const bool wasVisible = isVisible();
    // Changing window flags hides a visible widget, so it is shown again.
    setWindowFlag(Qt::FramelessWindowHint, !framed);
    if (wasVisible)
        show();
}

void TfrmPosForm::SetClientHeight(int height)
{
    setFixedHeight(height);
}

void TfrmPosForm::SetFormLook(TFormLook look)
{
    m_formLook = look;
    FormSettings().ApplyLook(look);
    if (look == flNormal)
        setFont(KitFont(QStringLiteral("Arial"), 8));
    else
        setFont(KitFont(QStringLiteral("Arial"), 10, true));
    // The touch look is frameless unless m_showBorder is set.
    SetDialogFrame(look != flTouchScreen || m_showBorder);
    ArrangeButtonPanel(pnlBottom);
}

void TfrmPosForm::SetShowBorder(bool value)
{
    m_showBorder = value;
    // false removes no frame now; the next SetFormLook decides.
    if (value)
        SetDialogFrame(true);
}

void TfrmPosForm::ArrangeButtonPanel(TVxControlsPanel *panel)
{
    ::ArrangeButtonPanel(panel);
}

void TfrmPosForm::ApplyFormLook()
{
    SetFormLook(FormSettings().Look);
}

int TfrmPosForm::ShowModal()
{
    ApplyFormLook();
    // Reapplied after ApplyFormLook, which makes the touch look frameless.
    if (m_showBorder)
        SetDialogFrame(true);
    return exec();
}

void TfrmPosForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ArrangeButtonPanel(pnlBottom);
    // Centres on the till's invoice monitor only when asked to and when the till settings are
    // loaded.
    if (m_centreOnInvMonitor && OrvikSettings && OrvikSettings->ThisTill().Loaded())
        CentreOnMonitor(OrvikSettings->ThisTill().InvoiceMonitor(), this);
}

void TfrmPosForm::done(int result)
{
    // Cleared so the next showing follows the look again unless the border is asked for anew.
    m_showBorder = false;
    QDialog::done(result);
}

void TfrmPosForm::reject()
{
    // Esc and the close box end with mrCancel, not QDialog::Rejected, and go through subclasses'
    // done.
    done(mrCancel);
}
