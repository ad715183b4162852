/*
 * Lets the user register this computer under a till number. Each time the dialog is shown, it
 * reads the login name, volume serial and computer name, then proposes the next free-looking
 * number from NextTillID. OK accepts the number only when TillHolder finds no computer holding it;
 * the dialog then stores it and closes with 1. Escape or closing the window ends it with 2. The
 * caller must call SetAdoConnection before showing the dialog and reads the result through its
 * accessors.
 */
#include "FTillIDSetup.h"

#include "base/Workstation.h"
#include "base/clsEVxException.h"
#include "base/modMsgDlgs.h"
#include "modTillID.h"
#include "ui/FPosForm.h"
#include "ui/TchButton.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>

TfrmTillIDSetup::TfrmTillIDSetup(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTillIDSetup"));
    setWindowTitle(QStringLiteral("Till Identification Setup"));
    setFont(KitFont(QStringLiteral("Arial"), 11));
    auto *form = new QFormLayout;
    form->setVerticalSpacing(10);
    spin = new QSpinBox(this);
    spin->setObjectName(QStringLiteral("spin"));
    // The range matches NextTillID's clamp of 1 to MaxTillID, so every proposed number fits in the
    // box.
    spin->setRange(1, MaxTillID);
    spin->setValue(1);
    spin->setMinimumSize(140, 56);  // arrows a finger can hit
    spin->setFont(KitFont(QStringLiteral("Arial"), 14, true));
    spin->setStyleSheet(QStringLiteral("QSpinBox::up-button, QSpinBox::down-button { width: 44px; }"));
    form->addRow(QStringLiteral("Unique Till ID"), spin);
    auto addValue = [&](QLabel *&label, const char *name, const QString &caption) {
        label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(KitFont(QStringLiteral("Arial"), 11, true));
        form->addRow(caption, label);
    };
    addValue(lblUserName, "lblUserName", QStringLiteral("Logged In As:"));
    addValue(lblComputerName, "lblComputerName", QStringLiteral("Computer:"));
    addValue(lblHDSerial, "lblHDSerial", QStringLiteral("Hard Drive Serial #"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = NewKitButton(this, "btnOK", QStringLiteral("&OK"), 0, kbDefault);
    btnCancel = NewKitButton(this, "btnCancel", QStringLiteral("&Cancel"), 2, kbCancel);
    for (TTchButton *button : {btnOK, btnCancel}) {
        button->setFixedSize(TouchButtonMinWidth, TouchButtonMinHeight);
        button->setFont(KitFont(QStringLiteral("Arial"), 10, true));
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    connect(btnOK, &TTchButton::OnClick, this, &TfrmTillIDSetup::btnOKClick);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(form);
    layout->addSpacing(12);
    layout->addLayout(buttons);
}

void TfrmTillIDSetup::showEvent(QShowEvent *event)
{
    // Identity and number are read on every show, not in the constructor, so the connection set
    // after construction is already in place.
    QDialog::showEvent(event);
    ReadIdentity();
    GetNextTillID();
}

void TfrmTillIDSetup::ReadIdentity()
{
    m_userName = GetLoginName();
    m_hdSerial = GetVolumeSerial();
    m_computerName = GetComputerName();
    lblUserName->setText(m_userName);
    lblComputerName->setText(m_computerName);
    lblHDSerial->setText(m_hdSerial);
    // Without a name the registration could never be found again.
    const bool identified = m_hdSerial != QStringLiteral("0") && !m_computerName.trimmed().isEmpty();
    // With OK disabled, the only way out is Cancel, so a computer that cannot be identified is
    // never registered.
    btnOK->setEnabled(identified);
    if (!identified)
        QTimer::singleShot(0, this, [] { ShowInformation(QStringLiteral("The specified computer could not be found")); });
}

void TfrmTillIDSetup::GetNextTillID()
{
    try {
        // A database error leaves the box at its previous value, which is 1 on first show.
        spin->setValue(NextTillID(m_connection));
    } catch (const std::exception &e) {
        // Shown once the dialog is up; the box keeps its number.
        const QString text = QStringLiteral("Failed to locate the list of used till ID's\r\rError: ") + ExceptionMessage(e) +
                             QStringLiteral("\r\r") + QStringLiteral("Exception Raised In: TfrmTillIDSetup.GetNextTillID");
        QTimer::singleShot(0, this, [text] { ShowError(text); });
    }
}

void TfrmTillIDSetup::btnOKClick()
{
    const int number = spin->value();
    try {
        // A null result means the number is free. Any row found, even one with a blank name, gives
        // a non-null text and counts as taken: number 3 held by "front" is refused, naming
        // "FRONT".
        const QString holder = TillHolder(m_connection, number);
        if (!holder.isNull()) {
            ShowInformation(TillTakenText(number, holder));
            return;
        }
    } catch (const std::exception &e) {
        ShowError(QStringLiteral("Failed to update the till ID\r\rError: ") + ExceptionMessage(e) + QStringLiteral("\r\r") +
                  QStringLiteral("Exception Raised In: TfrmTillIDSetup.btnOKClick"));
        // On either refusal the dialog stays open and the stored number is unchanged.
        return;
    }
    // The number is stored only once it has been checked as free, so TillID reads 0 after a
    // cancel.
    m_tillID = number;
    done(1);
}

void TfrmTillIDSetup::reject()
{
    // Escape and closing the window end with 2 rather than QDialog's usual 0.
    done(2);
}
