/*
 * Lists the Tills table so that a user can see, register, delete and choose till registrations.
 * The label at the top shows the till number found for this computer's name, or "Not Set" on red.
 * Insert opens the set-up dialog, registers the till it returns and refreshes. Delete asks first,
 * then removes the current row by its TillsID. OK copies the current row into SelectedTill before
 * the dialog closes.
 */
#include "FTillIDSelect.h"

#include "FTillIDSetup.h"
#include "base/Workstation.h"
#include "modTillID.h"
#include "ui/TchButton.h"

#include <QHBoxLayout>
#include <QLabel>

// The computer name is read once, when the form is built, and used for every later lookup.
TfrmTillIDSelect::TfrmTillIDSelect(QWidget *parent) : TfrmDbSelector(parent), ComputerName(GetComputerName())
{
    setWindowTitle(QStringLiteral("Orvik Till ID's"));
    auto *top = new QHBoxLayout(pnlTop);
    top->setContentsMargins(12, 4, 12, 4);
    lblThisTill = new QLabel(QStringLiteral("This Till ID:"), pnlTop);
    lblThisTill->setObjectName(QStringLiteral("lblThisTill"));
    lblTillNumber = new QLabel(pnlTop);
    lblTillNumber->setObjectName(QStringLiteral("lblTillNumber"));
    lblTillNumber->setAlignment(Qt::AlignCenter);
    lblTillNumber->setMinimumWidth(120);
    lblTillNumber->setAutoFillBackground(true);
    top->addWidget(lblThisTill);
    top->addWidget(lblTillNumber);
    top->addStretch(1);
    GridColumns = {QStringLiteral("TillID"), QStringLiteral("Computer Name"), QStringLiteral("Login Name")};
    SelectedTill.SetAdoConnection(nullptr);
    // The query is not open yet, so the label reads "Not Set" until a refresh finds this computer.
    UpdateThisTillID();
}

bool TfrmTillIDSelect::DoRefresh()
{
    // The connection and SQL are set on every refresh, so the base class's empty-QryStrings check
    // never fires here.
    qry.SetConnection(AdoConnection());
    QryStrings = QStringList{QStringLiteral("SELECT * FROM Tills"), QStringLiteral("ORDER BY TillID")};
    const bool result = TfrmDbSelector::DoRefresh();
    // This runs even when the refresh failed, so the label and the OK button still match the
    // query's current state.
    UpdateThisTillID();
    return result;
}

void TfrmTillIDSelect::TakeRow(int row, TTillsItem &till)
{
    SeekRow(qry, row);
    till.Populate(&qry);
}

void TfrmTillIDSelect::UpdateThisTillID()
{
    ThisTill.Clear();
    if (qry.Active()) {
        const int row = RowOfComputer(qry, ComputerName);
        if (row >= 0)
            TakeRow(row, ThisTill);
    }
    btnOK->setEnabled(qry.RecordCount() > 0);
    QPalette palette = lblTillNumber->palette();
    // A till number of 0 or less counts as unregistered.
    if (ThisTill.TillID() > 0) {
        lblTillNumber->setText(QString::number(ThisTill.TillID()));
        palette.setColor(QPalette::Window, FormSettings().ButtonColour);
    } else {
        lblTillNumber->setText(QStringLiteral("Not Set"));
        palette.setColor(QPalette::Window, Qt::red);
    }
    lblTillNumber->setPalette(palette);
}

void TfrmTillIDSelect::DoInsert()
{
    TfrmTillIDSetup setup(this);
    setup.SetAdoConnection(AdoConnection());
    if (setup.exec() == mrOk) {
        RegisterTill(AdoConnection(), {setup.TillID(), setup.ComputerName(), setup.HDSerial(), setup.UserName()});
        DoRefresh();
    }
}

void TfrmTillIDSelect::DoDelete()
{
    const int row = CurrentRow();
    if (row < 0 || qry.IsEmpty())
        return;
    TTillsItem till;
    TakeRow(row, till);
    // Only Yes deletes; No and Cancel both leave the row in place.
    if (MessageDialog(DeleteTillQuestion(till.ComputerName(), till.TillID()), mtConfirmation, {mbYes, mbNo, mbCancel}) != mrYes)
        return;
    // The row is deleted by its TillsID key, not by its till number.
    DeleteTillRow(AdoConnection(), till.TillsID());
    DoRefresh();
}

void TfrmTillIDSelect::btnOKClick()
{
    const int row = CurrentRow();
    // With no current row, SelectedTill keeps whatever it held before.
    if (row >= 0)
        TakeRow(row, SelectedTill);
    TfrmDbSelector::btnOKClick();
}
