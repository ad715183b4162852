/*
 * Ties the invoice to the records its slip needs: loading, cloning, resetting and the database
 * connection reach the customer, both shifts, the staff-meal employee and the payment along with
 * the invoice. Values pass both ways with the payment. The invoice number and the amount after
 * discount are pushed into it, and its recalculation hook copies card, cheque, tendered and change
 * values back. Collect and delivery types become counter sales here.
 */
#include "clsTransactions.h"

#include "base/modUtils.h"
#include "clsOrvikSettings.h"

namespace {

// This station takes no delivery orders of its own.
constexpr bool DeliveryTypesAllowed = false;

}  // namespace

TTransaction::TTransaction(TRootCollection *collection) : TInvoice(collection)
{
    // The cashier's shift gets the configured day start only when settings are loaded and a global
    // day start is set; otherwise it keeps its own.
    if (OrvikSettings && OrvikSettings->GlobalSettings.DayStart)
        CashierAttend.DayStart = ConfiguredDayStart();
    // Each recalculation of the payment calls TakeFromPayment, so the invoice's payment fields
    // follow it.
    Payment.OnCalc = [this] { TakeFromPayment(); };
}

void TTransaction::TakeFromPayment()
{
    // The fields are written directly rather than through the Set* overrides, which would hand
    // each value back to the payment.
    const TCreditCard &card = Payment.CreditCard;
    m_ccAccName = card.AccName();
    m_ccNumber = card.Number();
    m_ccType = card.CardType();
    m_ccCCV = card.CCV();
    m_ccExpiryDate = card.ExpiryDate();
    m_ccGratuity = card.Gratuity();
    m_ccAmount = card.Amount();
    m_chequeName = Payment.Cheque.Name();
    m_chequeAmount = Payment.Cheque.Amount();
    m_tendered = Payment.Tendered();
    m_change = Payment.Change();
}

void TTransaction::ResetFields()
{
    // The invoice's own fields go first, then every owned record, including the payment.
    TInvoice::ResetFields();
    Customer.Clear();
    CashierAttend.Clear();
    DriverAttend.Clear();
    Payment.Reset();
    StaffMealEmployee.Clear();
    AltCustomerName.clear();
}

void TTransaction::ClearAll()
{
    Clear();  // the owned records with it
}

void TTransaction::Clone(const TRootCollectionItem &source)
{
    // The owned records first: the invoice's totals are computed from them.
    if (auto *s = dynamic_cast<const TTransaction *>(&source)) {
        // A source that is not a TTransaction skips this block, and only the invoice part is
        // copied.
        Customer.Clone(s->Customer);
        CashierAttend.Clone(s->CashierAttend);
        DriverAttend.Clone(s->DriverAttend);
        StaffMealEmployee.Clone(s->StaffMealEmployee);
        Payment.Assign(s->Payment);
        Reprint = s->Reprint;
        PaidOnline = s->PaidOnline;
        AltCustomerName = s->AltCustomerName;
    }
    TInvoice::Clone(source);
}

void TTransaction::SetAdoConnection(TAdoConnection *connection)
{
    // The payment's account customer gets the same connection as the owned records, so all of them
    // load through one connection.
    TInvoice::SetAdoConnection(connection);
    Customer.SetAdoConnection(connection);
    CashierAttend.SetAdoConnection(connection);
    DriverAttend.SetAdoConnection(connection);
    StaffMealEmployee.SetAdoConnection(connection);
    Payment.AccountCustomer.SetAdoConnection(connection);
}

QString TTransaction::GetStaffMealEmpNum() const
{
    return StaffMealEmployee.EmpNum;
}

void TTransaction::SetStaffMealEmpNum(const QString &value)
{
    TInvoice::SetStaffMealEmpNum(value);
    // A number that is blank after trimming clears the employee instead of loading one.
    if (TrimBlanks(value).isEmpty())
        StaffMealEmployee.Clear();
    else
        StaffMealEmployee.LoadByEmpNum(value);
}

void TTransaction::SetAfterDisc(Currency amount)
{
    // Any mode other than 2 zeroes the rounding first. In mode 2 the stored rounding is
    // subtracted: an amount of 10.00 with rounding 0.05 gives 9.95.
    if (Mode != 2)
        SetRounding(0);
    m_afterDisc = amount - Currency::FromDouble(m_rounding);
    Payment.SetAmountDue(m_afterDisc);
}

void TTransaction::SetInvoiceNum(int value)
{
    TInvoice::SetInvoiceNum(value);
    // The payment always carries the invoice's number.
    Payment.InvoiceNum = value;
}

Currency TTransaction::GetDelivChg()
{
    if (TransType() != ttDelivery) {
        // A non-delivery has its charge cleared on every read.
        DelivChg = {};
    } else if (!Completed && !Customer.Empty() && Customer.DelivChg != DelivChg) {
        // A customer that was not found has no charge to give: the stored one stays.
        DelivChg = Customer.DelivChg;
        // Taking the customer's charge counts as a change to the invoice; a completed invoice
        // keeps the charge it has.
        SetModified(true);
    }
    return TInvoice::GetDelivChg();
}

bool TTransaction::LoadByInvoiceNum(int number)
{
    // Clearing first means a failed load leaves an empty transaction, not the previous one's
    // records.
    ClearAll();
    if (!TInvoice::LoadByInvoiceNum(number))
        return false;
    Customer.LoadByInvLink(CustLink);
    CashierAttend.LoadByInvoiceLink(CashierLink, true);
    DriverAttend.LoadByInvoiceLink(DriverLink, false);
    // The staff-meal employee was loaded with the row (SetStaffMealEmpNum).
    return true;
}

void TTransaction::ChangeTransType(int type)
{
    if ((type == ttCollect || type == ttDelivery) && !DeliveryTypesAllowed)
        type = ttCounter;
    SetTransType(type);
    // The type is set before the driver is cleared.
    if (type == ttCounter)
        DriverAttend.Clear();
}

QString TTransaction::GetWaiterName() const
{
    if (DriverAttend.EmpNum.isEmpty())
        return QStringLiteral("<Waiter not assigned>");
    return DriverAttend.FirstName + u' ' + DriverAttend.LastName;
}

bool TTransaction::HasNewLines() const
{
    for (int i = 0; i < Lines.Count(); ++i)
        if (Lines.Items(i)->NewItem())
            return true;
    return false;
}

bool TTransaction::HasModifiedLines() const
{
    for (int i = 0; i < Lines.Count(); ++i)
        if (Lines.Items(i)->Modified())
            return true;
    return false;
}

bool TTransaction::IsModifiedOrder() const
{
    // A transaction not yet stored never counts, even with new lines.
    if (IsNew())
        return false;
    return Modified() || HasNewLines() || HasModifiedLines();
}
