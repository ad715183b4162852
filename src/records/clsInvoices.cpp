/*
 * Maps the Invoices table onto a column record that owns its line items and computes its totals
 * from them. Plain columns are read through Columns. The amounts kept behind virtual setters are
 * read one at a time in Loaded, through those setters, so a subclass can pass them on. The Get
 * methods for totals recompute from Lines, store the result in the public field and return it
 * rounded to cents. Clone copies the columns, the setter-backed fields and the lines, then
 * recomputes the totals on the copy.
 */
#include "clsInvoices.h"

#include "clsOrvikSettings.h"

using namespace RecordColumns;

namespace {

// The EmptyWhenNul flag under a shorter name, used by the column tables and by the text reads in
// Loaded.
constexpr int Text = EmptyWhenNul;

// Every total a Get method returns passes through here, so the stored field can hold more
// precision than the value returned.
Currency R(Currency amount)
{
    return amount.RoundToCents();
}

}  // namespace

// The columns read as they are, in the suite's order.
const TColumn<TInvoice> TInvoice::Columns[] = {
    {"InvoiceNum", &TInvoice::m_invoiceNum},
    {"fkTablesID", &TInvoice::fkTablesID, 0, -1},
    {"OrderNum", &TInvoice::OrderNum},
    {"CustLink", &TInvoice::CustLink},
    {"ShiftNum", &TInvoice::ShiftNum},
    {"Telephone", &TInvoice::Telephone, Text},
    {"NotifyName", &TInvoice::NotifyName, Text},
    {"Date", &TInvoice::m_date, DateTime},
    {"TimeDue", &TInvoice::TimeDue, DateTime},
    {"TimeStampCooked", &TInvoice::TimeStampCooked, DateTime},
    {"TimeStampDriver", &TInvoice::TimeStampDriver, DateTime},
    {"TimeToDrvr", &TInvoice::TimeToDrvr, DateTime},
    {"Board", &TInvoice::Board},
    {"DiscountInvoice", &TInvoice::DiscountInvoice},
    {"DiscountValue", &TInvoice::DiscountValue},
    {"DiscountLine", &TInvoice::DiscountLine},
    {"DiscountP", &TInvoice::DiscountP},
    {"DiscountR", &TInvoice::DiscountR},
    {"Completed", &TInvoice::Completed},
    {"DelivChg", &TInvoice::DelivChg},
    {"TableNum", &TInvoice::TableNum, Text},
    {"DiscAmt", &TInvoice::DiscAmt},
    {"DiscountDelivChg", &TInvoice::DiscountDelivChg},
    {"TotalPrice", &TInvoice::TotalPrice},
    {"Vat", &TInvoice::Vat},
    {"NetOVat", &TInvoice::NetOVat},
    {"Cash", &TInvoice::Cash},
    {"DriverCash", &TInvoice::DriverCash},
    {"Cheque", &TInvoice::Cheque},
    {"Coupon", &TInvoice::Coupon},
    {"DscNote", &TInvoice::DscNote, Text},
    {"DriverLink", &TInvoice::DriverLink, 0, -1},
    {"Driver", &TInvoice::Driver, Text},
    {"Status", &TInvoice::Status},
    {"Comment", &TInvoice::Comment, Text},
    {"Account", &TInvoice::Account},
    {"CashierLink", &TInvoice::CashierLink, 0, -1},
    {"StaffMeal", &TInvoice::StaffMeal, Text},
    {"DiscountAuth", &TInvoice::DiscountAuth, Text},
    {"Cashier", &TInvoice::Cashier, Text},
    {"TimeAtCust", &TInvoice::TimeAtCust, DateTime},
    {"Prepared", &TInvoice::Prepared, Text},
    {"DiscountBy", &TInvoice::DiscountBy},
    {"IsLateDelivery", &TInvoice::IsLateDelivery},
    {"LastDiscountApplied", &TInvoice::LastDiscountApplied, DateTime},
    {"LastDiscountAfterDisc", &TInvoice::LastDiscountAfterDisc},
    {"DiscountCode", &TInvoice::DiscountCode, 0, -1},
    {"OverringCode", &TInvoice::OverringCode, 0, -1},
    {"Adhoc Note", &TInvoice::AdhocNote, Text},
    {"CouponFilename", &TInvoice::CouponFilename, Text},
    {"HeadCount", &TInvoice::HeadCount},
    {"ClosedTable", &TInvoice::ClosedTable},
    {"IsPaidOnline", &TInvoice::IsPaidOnline},
};

// The columns whose setters a transaction overrides: read in Loaded, copied by Clone.
const TColumn<TInvoice> TInvoice::PassedOnColumns[] = {
    {"StaffMealEmpNum", &TInvoice::m_staffMealEmpNum},
    {"TransType", &TInvoice::m_transType},
    {"AfterDisc", &TInvoice::m_afterDisc},
    {"ROUNDING", &TInvoice::m_rounding},
    {"Tendered", &TInvoice::m_tendered},
    {"Change", &TInvoice::m_change},
    {"CC_AccName", &TInvoice::m_ccAccName},
    {"CC_Amount", &TInvoice::m_ccAmount},
    {"CC_CCV", &TInvoice::m_ccCCV},
    {"CC_ExpiryDate", &TInvoice::m_ccExpiryDate},
    {"CC_Number", &TInvoice::m_ccNumber},
    {"CC_Type", &TInvoice::m_ccType},
    {"CC_Gratuity", &TInvoice::m_ccGratuity},
};

TInvoice::TInvoice(TRootCollection *collection) : TColumnRecord(collection, Columns)
{
    // Without settings, or without that setting, VatRate stays 0.
    if (OrvikSettings && OrvikSettings->GlobalSettings.VatRate)
        VatRate = OrvikSettings->GlobalSettings.VatRate->AsFloat();
    // The lines take the invoice's rate, so line totals use the same VAT as the invoice.
    Lines.VatRate = VatRate;
    ResetFields();
}

void TInvoice::ResetFields()
{
    TColumnRecord::ResetFields();
    // The lines are emptied along with the fields. Mode and VatRate are not touched here.
    Lines.Clear();
    DiscountPercent = 0;
    Prepared = QStringLiteral("0");
    m_rounding = 0;
    m_isPrepared = false;
    m_isClosed = false;
    m_chequeAmount = {};
    m_chequeName.clear();
    InvoiceDiscountDescription.clear();
    // The setter-backed amounts are reset through their virtual setters, so a subclass override
    // sees the reset too.
    SetCC_AccName({});
    SetCC_Amount({});
    SetCC_CCV(0);
    SetCC_ExpiryDate({});
    SetCC_Number({});
    SetCC_Type(0);
    SetCC_Gratuity({});
    SetAfterDisc({});
    SetTendered({});
    SetChange({});
    SetTransType(0);
    SetStaffMealEmpNum({});
}

void TInvoice::Loaded(TAdoQuery &dataset)
{
    // The lines of this row replace any others, so a record loaded twice is not doubled.
    Lines.Clear();
    Lines.LoadForInvoice(m_invoiceNum);
    const auto field = [&dataset](const char *name) { return dataset.FieldByName(QLatin1String(name)); };
    const auto text = [&field](const char *name) { return ReadText(field(name), Text); };
    // Read as a currency, then converted to double for DiscountPercent.
    DiscountPercent = field("DiscountPercent").AsCurrency().ToDouble();
    SetTransType(static_cast<int>(field("TransType").AsInteger()));
    SetAfterDisc(field("AfterDisc").AsCurrency());
    m_rounding = field("ROUNDING").AsFloat();  // after the amount due: see SetAfterDisc of a transaction
    SetTendered(field("Tendered").AsCurrency());
    SetChange(field("Change").AsCurrency());
    SetStaffMealEmpNum(text("StaffMealEmpNum"));
    SetCC_Amount(field("CC_Amount").AsCurrency());
    SetCC_CCV(static_cast<int>(field("CC_CCV").AsInteger()));
    SetCC_Type(static_cast<int>(field("CC_Type").AsInteger()));
    SetCC_ExpiryDate(text("CC_ExpiryDate"));
    SetCC_AccName(text("CC_AccName"));
    SetCC_Number(text("CC_Number"));
    SetCC_Gratuity(field("CC_Gratuity").AsCurrency());
    // Prepared "1" means prepared; any other text, "0" included, does not. Any Status above 0
    // marks the invoice closed.
    SetIsPrepared(Prepared == QStringLiteral("1"));
    SetIsClosed(Status > 0);
    // Only the query in LoadByInvoiceNum supplies this column; other queries leave the description
    // untouched.
    if (dataset.HasField(QStringLiteral("InvoiceDiscountDescription")))
        InvoiceDiscountDescription = text("InvoiceDiscountDescription");
}

void TInvoice::Clone(const TRootCollectionItem &source)
{
    CloneColumns(source);
    auto *s = dynamic_cast<const TInvoice *>(&source);
    if (!s)
        return;
    // Copies the setter-backed members through their column table, which is not used for reading.
    CopyColumns<TInvoice>(*this, *s, PassedOnColumns);
    Mode = s->Mode;
    DiscountPercent = s->DiscountPercent;
    VatRate = s->VatRate;
    InvoiceDiscountDescription = s->InvoiceDiscountDescription;
    m_isPrepared = s->m_isPrepared;
    m_isClosed = s->m_isClosed;
    m_chequeAmount = s->m_chequeAmount;
    m_chequeName = s->m_chequeName;
    // Skipped when cloning from itself, since clearing Lines would also empty the source.
    if (&s->Lines != &Lines) {
        Lines.Clear();
        Lines.VatRate = s->Lines.VatRate;
        Lines.AppendCopies(s->Lines);
    }
    // The copy holds the same fields and lines: its own computations are the source's.
    TotalPrice = GetTotalPrice();
    m_afterDisc = GetAfterDisc();
    // Rounded to cents again, for example 0.004 becomes 0.
    m_rounding = Currency::FromDouble(m_rounding).RoundToCents().ToDouble();
    DiscountInvoice = GetDiscountInvoice();
    DiscountLine = GetDiscountLine();
    // NetOVat must be computed before GetVat, which subtracts it from m_afterDisc.
    NetOVat = GetNetOVat();
    Vat = GetVat();
    DelivChg = GetDelivChg();
}

void TInvoice::SetAdoConnection(TAdoConnection *connection)
{
    TColumnRecord::SetAdoConnection(connection);
    // The lines share the invoice's connection, so they load from the same database.
    Lines.SetAdoConnection(connection);
}

void TInvoice::SetRounding(double amount)
{
    // For example, 0.126 is stored as 0.13.
    m_rounding = Currency::FromDouble(amount).RoundToCents().ToDouble();
}

void TInvoice::SetDate(TDateTime value)
{
    m_date = value;
    // Each line's date follows the invoice's, so after this call no line carries a different date.
    for (int i = 0; i < Lines.Count(); ++i)
        Lines.Items(i)->Date = value;
}

void TInvoice::SetInvoiceNum(int value)
{
    m_invoiceNum = value;
    for (int i = 0; i < Lines.Count(); ++i)
        Lines.Items(i)->InvoiceNum = value;
}

Currency TInvoice::GetDiscountInvoice()
{
    // A negative discount is written back as zero, so this getter also changes the field.
    if (DiscountInvoice < Currency())
        DiscountInvoice = {};
    return DiscountInvoice;
}

// The lines' amounts before their line discounts.
Currency TInvoice::GetTotalPrice()
{
    // LinesTotal is after line discounts, so adding LinesDisc back gives the gross: lines worth 90
    // after a 10 discount give 100.
    TotalPrice = Lines.LinesTotal() + Lines.LinesDisc();
    return R(TotalPrice);
}

Currency TInvoice::GetDelivChg()
{
    return R(DelivChg);
}

// The amount due: the lines less their discounts and the invoice discount, plus the
// delivery charge; never below 0.
Currency TInvoice::GetAfterDisc()
{
    const Currency total = GetTotalPrice();
    const Currency delivery = GetDelivChg();
    // For example, total 100, line discounts 10, invoice discount 5 and delivery 20 give 105. The
    // unrounded amount goes through SetAfterDisc; only the returned value is clamped at 0, so
    // m_afterDisc may stay negative.
    SetAfterDisc(total - Lines.LinesDisc() - GetDiscountInvoice() + delivery);
    const Currency due = R(m_afterDisc);
    return due < Currency() ? Currency() : due;
}

Currency TInvoice::GetDiscountLine()
{
    DiscountLine = Lines.LinesDisc();
    return R(DiscountLine);
}

// The delivery charge carries no VAT.
Currency TInvoice::ComputeNetOVat()
{
    return Lines.ExclTotal() + DelivChg - Lines.InvDiscExclTotal();
}

Currency TInvoice::GetNetOVat()
{
    // The line totals are recomputed first, so ExclTotal and InvDiscExclTotal are current.
    Lines.RecomputeTotals(false);
    NetOVat = ComputeNetOVat();
    return R(NetOVat);
}

// From whatever the amount due and the amount net of VAT hold now.
Currency TInvoice::GetVat()
{
    // Uses m_afterDisc and NetOVat as they stand, without recomputing them, so call GetAfterDisc
    // and GetNetOVat first. For example, 115 due and 100 net give 15.
    Vat = m_afterDisc - NetOVat;
    return R(Vat);
}

bool TInvoice::LoadByInvoiceNum(int number)
{
    // The record is emptied first, so a refused number or a missing row leaves it empty.
    SetEmpty(true);
    if (number < 1)
        return false;
    // The LEFT JOIN keeps invoices whose DiscountCode matches no discount; the description then
    // comes back null and is read as empty.
    return LoadWhere({QStringLiteral("SELECT Invoices.*, Discount.Description AS InvoiceDiscountDescription"),
                      QStringLiteral("\tFROM Invoices"), QStringLiteral("\t\tLEFT JOIN Discount ON"),
                      QStringLiteral("\t\t\tInvoices.DiscountCode = Discount.Code"), QStringLiteral("WHERE InvoiceNum = :InvoiceNum")},
                     {{"InvoiceNum", number}});
}

// ---- TInvoices

TDateTime TInvoices::GetMaxOpenInvoiceDate()
{
    // The shared query is closed before its SQL is replaced and again on every exit, so it is
    // always left closed.
    AdoQuery.Close();
    AdoQuery.SQL() = QStringList{QStringLiteral("Select MAX(Date) AS Date FROM Invoices WHERE Status = 0")};
    TDateTime newest = 0;
    try {
        AdoQuery.Open();
        if (!AdoQuery.IsEmpty())
            newest = AdoQuery.FieldByName(QStringLiteral("Date")).AsDateTime();
    } catch (...) {
        AdoQuery.Close();
        throw;
    }
    AdoQuery.Close();
    return newest;
}
