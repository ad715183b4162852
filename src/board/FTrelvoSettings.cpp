/*
 * Builds a fixed-size dialog whose two check boxes edit two global settings items, reached through
 * KeptItem so that each item exists before it is read. Each time the dialog is shown, it is
 * centred on its screen and the boxes are loaded from the items. OK writes the boxes into the
 * items and stores the whole collection. If storing throws, the items get back their earlier text
 * and the exception goes on with the dialog still open. Cancel, Escape and closing the window all
 * end in done(mrCancel).
 */
#include "FTrelvoSettings.h"

#include "base/modMsgDlgs.h"
#include "records/clsOrvikSettings.h"
#include "ui/FormSettings.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>

namespace {

// The group box takes the client height less the bottom panel: 151 - 41 = 110 pixels, and the
// panel starts at y = 110.
constexpr int ClientWidth = 382;
constexpr int ClientHeight = 151;
constexpr int BottomPanelHeight = 41;

QCheckBox *NewCheckBox(QWidget *parent, const char *name, const QString &caption, int top)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    // Every box is 201 by 17 pixels at x = 16, and only its top varies: the two boxes sit at 24
    // and 40.
    box->setGeometry(16, top, 201, 17);
    return box;
}

QPushButton *NewButton(QWidget *parent, const char *name, const QString &caption, int left)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(FormSettings().ButtonFont);
    // Buttons are 75 by 25 at y = 8 inside the 41-pixel panel, which leaves 8 pixels below each
    // one; the callers place them at x = 98 and x = 194.
    button->setGeometry(left, 8, 75, 25);
    return button;
}

// Loaded globals already hold the item; a collection loaded some other way gets it added
// with its default, and kept where the board reads it.
TSysDataItem *KeptItem(TOrvikGlobalSettings &settings, TSysDataItem *TOrvikGlobalSettings::*field, const char *key)
{
    // A reference to the member itself, so the item found or added below is stored back into the
    // settings, and later calls return that pointer without another look-up.
    TSysDataItem *&item = settings.*field;
    // The item is added with the text "0", so a new item starts unchecked.
    if (!item)
        item = settings.FindOrAddGlobal(QString::fromLatin1(key), QStringLiteral("0"));
    return item;
}

}  // namespace

TfrmTrelvoSettings::TfrmTrelvoSettings(TOrvikGlobalSettings &settings, QWidget *parent) : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("frmTrelvoSettings"));
    setWindowTitle(QStringLiteral("Trelvo Settings"));
    setFont(FormSettings().DialogFont);
    // The size is fixed because every child is placed by absolute geometry, not by a layout.
    setFixedSize(ClientWidth, ClientHeight);

    grpSettings = new QGroupBox(QStringLiteral("Settings"), this);
    grpSettings->setObjectName(QStringLiteral("grpSettings"));
    grpSettings->setGeometry(0, 0, ClientWidth, ClientHeight - BottomPanelHeight);
    chkItemsCookedActive = NewCheckBox(grpSettings, "chkItemsCookedActive", QStringLiteral("Items Cooked In Use"), 24);
    chkLogDriverReturns = NewCheckBox(grpSettings, "chkLogDriverReturns", QStringLiteral("Log Driver Return Times"), 40);

    pnlBottom = new QFrame(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    pnlBottom->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pnlBottom->setGeometry(0, ClientHeight - BottomPanelHeight, ClientWidth, BottomPanelHeight);
    btnOK = NewButton(pnlBottom, "btnOK", QStringLiteral("&Ok"), 98);
    // Enter in either check box activates OK.
    btnOK->setDefault(true);
    btnCancel = NewButton(pnlBottom, "btnCancel", QStringLiteral("&Cancel"), 194);
    // Cancel does not become the default button when it has focus, so Enter does not switch to
    // cancelling.
    btnCancel->setAutoDefault(false);

    connect(btnOK, &QPushButton::clicked, this, &TfrmTrelvoSettings::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmTrelvoSettings::btnCancelClick);
}

void TfrmTrelvoSettings::showEvent(QShowEvent *event)
{
    // The base showEvent runs first, so screen() is the one the dialog is shown on; with no screen
    // the dialog keeps its position.
    QDialog::showEvent(event);
    if (const QScreen *target = screen())
        move(target->availableGeometry().center() - rect().center());
    // The boxes are re-read on every show, so reopening the same dialog shows the stored values,
    // not what was ticked before a cancel.
    FormShow();
}

TSysDataItem *TfrmTrelvoSettings::ItemsCookedActive()
{
    return KeptItem(m_settings, &TOrvikGlobalSettings::AppItemsCookedActive, "APP_ITEMSCOOKED_ACTIVE");
}

TSysDataItem *TfrmTrelvoSettings::LogTimes()
{
    return KeptItem(m_settings, &TOrvikGlobalSettings::AppTrelvoLogTimes, "APP_TRELVO_LOGTIMES");
}

void TfrmTrelvoSettings::FormShow()
{
    chkItemsCookedActive->setChecked(ItemsCookedActive()->AsBoolean());
    chkLogDriverReturns->setChecked(LogTimes()->AsBoolean());
}

void TfrmTrelvoSettings::btnOKClick()
{
    // The old values are kept as raw text rather than as booleans, so a rollback puts back exactly
    // what was there.
    const QString cookedBefore = ItemsCookedActive()->Value(), logBefore = LogTimes()->Value();
    ItemsCookedActive()->SetAsBoolean(chkItemsCookedActive->isChecked());
    LogTimes()->SetAsBoolean(chkLogDriverReturns->isChecked());
    try {
        // The whole settings collection is stored here, after both items hold their new values.
        m_settings.UpdateAll();
    } catch (...) {
        // Not stored, so not in force: the board goes on as the database says.
        ItemsCookedActive()->SetValue(cookedBefore);
        // The items are restored before the rethrow, so memory again matches the database.
        LogTimes()->SetValue(logBefore);
        throw;  // to the error report; the dialog stays open
    }
    // Reached only when storing returned normally.
    done(mrOk);
}

void TfrmTrelvoSettings::btnCancelClick()
{
    done(mrCancel);
}

// Escape and the title-bar close both come here, so every way out without OK takes the same path
// as the Cancel button.
void TfrmTrelvoSettings::reject()
{
    btnCancelClick();
}
