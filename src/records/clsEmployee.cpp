/*
 * Maps the Employee table onto a column record. EmployeeColumns handles the plain fields. The
 * passwords, their change dates, the fingerprint and the category description are handled in
 * Loaded, in Clone and in the parameter callback of Update. Loads go through EmployeeSelect, which
 * joins EmpCat for Descriptn, and LookupColumn limits which columns a lookup may use. Access codes
 * come from Permiss by category and stay cached in AccessCodes until refreshed. A loaded record is
 * marked not new, so its next save runs UpdateSql; a new one is inserted under its own EmpNum.
 */
#include "clsEmployee.h"

#include "base/clsEVxException.h"

using namespace RecordColumns;

namespace {

// The columns read and written as they are; the four password fields, the fingerprint and
// the category description have their own steps.
const TColumn<TEmployee> EmployeeColumns[] = {
    {"MaxDiscPctAny", &TEmployee::MaxDiscPctAny, MoneyAsFloat},
    {"MaxDiscValueAny", &TEmployee::MaxDiscValueAny, MoneyReadAsFloat},
    {"KIColour", &TEmployee::KIColour},
    {"Waiter", &TEmployee::Waiter},
    {"Active", &TEmployee::Active},
    {"Category", &TEmployee::Category, EmptyWhenNul},
    {"Date", &TEmployee::Date, DateTime},
    {"DiscDate", &TEmployee::DiscDate, DateTime},
    {"DoesDeliveries", &TEmployee::DoesDeliveries},
    {"EmpNum", &TEmployee::EmpNum, EmptyWhenNul},
    {"FirstName", &TEmployee::FirstName, EmptyWhenNul},
    {"Flat", &TEmployee::Flat, EmptyWhenNul},
    {"HourlyRate", &TEmployee::HourlyRate},
    {"KmRate", &TEmployee::KmRate},
    {"KmsPrDeliv", &TEmployee::KmsPrDeliv},
    {"LastName", &TEmployee::LastName, EmptyWhenNul},
    {"LastWorked", &TEmployee::LastWorked, DateTime},
    {"MtdDelAmt", &TEmployee::MtdDelAmt},
    {"MtdKms", &TEmployee::MtdKms},
    {"MtdNumDel", &TEmployee::MtdNumDel},
    {"MtdHrs", &TEmployee::MtdHrs},
    {"MtdTimeW", &TEmployee::MtdTimeW},
    {"MtdTips", &TEmployee::MtdTips, MoneyReadAsFloat},
    {"MtdTravelW", &TEmployee::MtdTravelW},
    {"PayRatePerDelivery", &TEmployee::PayRatePerDelivery},
    {"PctDisc", &TEmployee::PctDisc},
    {"PctMax", &TEmployee::PctMax},
    {"PostCode", &TEmployee::PostCode, EmptyWhenNul},
    {"RandDisc", &TEmployee::RandDisc},
    {"ShiftDisc", &TEmployee::ShiftDisc},
    {"Street", &TEmployee::Street, EmptyWhenNul},
    {"Suburb", &TEmployee::Suburb, EmptyWhenNul},
    {"Telephone", &TEmployee::Telephone, EmptyWhenNul},
    {"Telephone2", &TEmployee::Telephone2, EmptyWhenNul},
    {"ShToDate", &TEmployee::ShToDate},
    {"YtdHrs", &TEmployee::YtdHrs},
    {"YtdKms", &TEmployee::YtdKms},
    {"YtdNumDel", &TEmployee::YtdNumDel},
    {"YtdDelAmt", &TEmployee::YtdDelAmt},
    {"YtdTimeW", &TEmployee::YtdTimeW},
    {"YtdTips", &TEmployee::YtdTips},
    {"YtdTravelW", &TEmployee::YtdTravelW},
    {"MonthlyMaxSpend", &TEmployee::MonthlyMaxSpend},
    {"MaxDiscValue", &TEmployee::MaxDiscValue},
    {"MaxDiscPct", &TEmployee::MaxDiscPct},
};

// The passwords, their two dates and FingerPrint have no entry in EmployeeColumns; the callback in
// Update binds those parameters.
const QString UpdateSql = QStringLiteral(
    "UPDATE Employee SET Active=:Active,Category=:Category,Date=:Date,DateInvoicePasswordChanged=:DateInvoicePasswordChanged,"
    "DatePasswordChanged=:DatePasswordChanged,DiscDate=:DiscDate,DoesDeliveries=:DoesDeliveries,Waiter=:Waiter,FirstName=:FirstName,"
    "Flat=:Flat,HourlyRate=:HourlyRate,InvoicePassword=:InvoicePassword,KmRate=:KmRate,KmsPrDeliv=:KmsPrDeliv,Lastname=:Lastname,"
    "LastWorked=:LastWorked,MtdDelAmt=:MtdDelAmt,MtdKms=:MtdKms,MtdNumDel=:MtdNumDel,MtdHrs=:MtdHrs,MtdTimeW=:MtdTimeW,"
    "MtdTips=:MtdTips,MtdTravelW=:MtdTravelW,Password=:Password,PayRatePerDelivery=:PayRatePerDelivery,PctDisc=:PctDisc,"
    "PctMax=:PctMax,PostCode=:PostCode,RandDisc=:RandDisc,ShiftDisc=:ShiftDisc,Street=:Street,Suburb=:Suburb,Telephone=:Telephone,"
    "Telephone2=:Telephone2,ShToDate=:ShToDate,YtdHrs=:YtdHrs,YtdKms=:YtdKms,YtdNumDel=:YtdNumDel,YtdDelAmt=:YtdDelAmt,"
    "YtdTimeW=:YtdTimeW,YtdTips=:YtdTips,YtdTravelW=:YtdTravelW, MonthlyMaxSpend=:MonthlyMaxSpend, MaxDiscPct=:MaxDiscPct, "
    "MaxDiscValue=:MaxDiscValue, MaxDiscValueAny=:MaxDiscValueAny, MaxDiscPctAny=:MaxDiscPctAny, FingerPrint=:FingerPrint, "
    "KIColour=:KIColour WHERE EmpNum=:EmpNum");

// Employee has no identity column: a new row is written under the EmpNum the record holds.
const QString InsertSql = QStringLiteral(
    "INSERT INTO Employee (Active,Category,Date,DateInvoicePasswordChanged,DatePasswordChanged,DiscDate,DoesDeliveries,Waiter, "
    "EmpNum,FirstName,Flat,HourlyRate,InvoicePassword,KmRate,KmsPrDeliv,Lastname,LastWorked,MtdDelAmt,MtdKms,MtdNumDel,MtdHrs,"
    "MtdTimeW,MtdTips,MtdTravelW,Password,PayRatePerDelivery,PctDisc,PctMax,PostCode,RandDisc,ShiftDisc,Street,Suburb,Telephone,"
    "Telephone2,ShToDate,YtdHrs,YtdKms,YtdNumDel,YtdDelAmt,YtdTimeW,YtdTips,YtdTravelW, MonthlyMaxSpend,MaxDiscPct,MaxDiscValue, "
    "MaxDiscPctAny, MaxDiscValueAny, FingerPrint, KIColour) VALUES (:Active,:Category,:Date,:DateInvoicePasswordChanged,"
    ":DatePasswordChanged,:DiscDate,:DoesDeliveries,:Waiter,:EmpNum,:FirstName,:Flat,:HourlyRate,:InvoicePassword,:KmRate,"
    ":KmsPrDeliv,:Lastname,:LastWorked,:MtdDelAmt,:MtdKms,:MtdNumDel,:MtdHrs,:MtdTimeW,:MtdTips,:MtdTravelW,:Password,"
    ":PayRatePerDelivery,:PctDisc,:PctMax,:PostCode,:RandDisc,:ShiftDisc,:Street,:Suburb,:Telephone,:Telephone2,:ShToDate,:YtdHrs,"
    ":YtdKms,:YtdNumDel,:YtdDelAmt,:YtdTimeW,:YtdTips,:YtdTravelW, :MonthlyMaxSpend,:MaxDiscPct, :MaxDiscValue, :MaxDiscPctAny, "
    ":MaxDiscValueAny, :FingerPrint, :KIColour)");

// Builds the join with the qualified column compared to :Value. The column name is pasted into the
// SQL, so LoadByField passes only a name LookupColumn accepted. Because this is an inner JOIN, an
// employee whose Category has no EmpCat row is not found.
QStringList EmployeeSelect(const QString &column)
{
    return {QStringLiteral("SELECT Employee.*, EmpCat.Descriptn"), QStringLiteral("FROM Employee JOIN EmpCat"),
            QStringLiteral("ON Employee.Category = EmpCat.Category"), QStringLiteral("WHERE ") + column + QStringLiteral(" = :Value")};
}

}  // namespace

// ---- TEmployee

TEmployee::TEmployee(TRootCollection *collection) : TColumnRecord(collection, EmployeeColumns) {}

void TEmployee::ResetFields()
{
    // The members no column describes are cleared here, assigned directly rather than through the
    // setters. AccessCodes is left as it is.
    TColumnRecord::ResetFields();
    m_password.clear();
    m_invoicePassword.clear();
    m_datePasswordChanged = 0;
    m_dateInvoicePasswordChanged = 0;
    FingerPrint.clear();
    Descriptn.clear();
}

void TEmployee::Clone(const TRootCollectionItem &source)
{
    CloneColumns(source);
    // When source is not a TEmployee, only the columns are copied.
    auto *s = dynamic_cast<const TEmployee *>(&source);
    if (!s)
        return;
    m_password = s->m_password;
    m_invoicePassword = s->m_invoicePassword;
    m_datePasswordChanged = s->m_datePasswordChanged;
    m_dateInvoicePasswordChanged = s->m_dateInvoicePasswordChanged;
    FingerPrint = s->FingerPrint;
    AccessCodes = s->AccessCodes;
    Descriptn = s->Descriptn;
}

void TEmployee::Loaded(TAdoQuery &dataset)
{
    const auto field = [&dataset](const char *name) { return dataset.FieldByName(QLatin1String(name)); };
    const auto text = [&field](const char *name) { return ReadText(field(name), EmptyWhenNul); };
    // Through the setters: a loaded password or password date marks the record modified.
    SetDateInvoicePasswordChanged(field("DateInvoicePasswordChanged").AsDateTime());
    SetDatePasswordChanged(field("DatePasswordChanged").AsDateTime());
    SetInvoicePassword(text("InvoicePassword"));
    SetPassword(text("Password"));
    const QString print = text("FingerPrint");
    // The stored text is decoded to bytes and kept as one Latin-1 character per byte;
    // StoredFingerPrint reverses this on save. An empty column gives an empty FingerPrint.
    FingerPrint = print.isEmpty() ? QString() : QString::fromLatin1(FingerPrintText::Decode(print));
    // Only queries that join EmpCat supply Descriptn; otherwise this step leaves Descriptn
    // untouched.
    if (dataset.HasField(QStringLiteral("Descriptn")))
        Descriptn = text("Descriptn");
    SetIsNew(false);  // read from the database: a save updates this row
}

QString TEmployee::StoredFingerPrint() const
{
    return FingerPrint.isEmpty() ? QString() : FingerPrintText::Encode(FingerPrint.toLatin1());
}

int TEmployee::Delete()
{
    // An empty EmpNum is refused with an exception before any SQL runs.
    if (EmpNum.isEmpty())
        throw EVxException(QStringLiteral("Cannot delete when the TEmployee.EmpNum has not been set"), QStringLiteral("TEmployee.Delete"));
    return DeleteWhere(QStringLiteral("DELETE FROM Employee WHERE EmpNum = :EmpNum"), "EmpNum", EmpNum);
}

int TEmployee::Update()
{
    // An unmodified record that is already stored writes nothing and reports 0 rows.
    if (!Modified() && !IsNew())
        return 0;
    // This check comes after the early return, so an unmodified stored record with no EmpNum
    // returns 0 instead of throwing.
    if (EmpNum.isEmpty())
        throw EVxException(QStringLiteral("TEmployee.EmpNum property not set"), QStringLiteral("TEmployee.Update"));
    // Save takes an out value for an identity read back; an Employee save leaves it unused.
    int unused = 0;
    return Save(IsNew() ? InsertSql : UpdateSql, nullptr, unused, TReadBack::Always, [this](TAdoCommand &command) {
        command.ParamByName(QStringLiteral("Password")).SetString(m_password);
        command.ParamByName(QStringLiteral("InvoicePassword")).SetString(m_invoicePassword);
        command.ParamByName(QStringLiteral("DatePasswordChanged")).SetDateTime(m_datePasswordChanged);
        command.ParamByName(QStringLiteral("DateInvoicePasswordChanged")).SetDateTime(m_dateInvoicePasswordChanged);
        TParameter &print = command.ParamByName(QStringLiteral("FingerPrint"));
        // An absent fingerprint is written as a NULL typed as string, not as an empty string.
        if (FingerPrint.isEmpty())
            print.SetNull(TFieldType::String);
        else
            print.SetString(StoredFingerPrint());
    });
}

QString TEmployee::LookupColumn(const QString &column, const QString &raisedIn)
{
    static const char *const columns[] = {"EmpNum", "Password", "InvoicePassword"};
    // mid(9) strips the nine-character "Employee." prefix, matched in any letter case. For
    // example, "employee.password" becomes "password", which matches "Password" and returns
    // "Employee.Password".
    const QString bare = column.startsWith(QLatin1String("Employee."), Qt::CaseInsensitive) ? column.mid(9) : column;
    for (const char *known : columns)
        if (bare.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return QStringLiteral("Employee.") + QLatin1String(known);
    // Any other name throws, and the message quotes the column exactly as the caller gave it.
    throw EVxException(QStringLiteral("Employees cannot be looked up by the column \"") + column + u'"', raisedIn);
}

bool TEmployee::LoadByEmpNum(QString number)
{
    // The name is already qualified, so LookupColumn accepts it. The call is qualified with
    // TEmployee, so it runs this class's LoadByField, not a subclass override.
    return TEmployee::LoadByField(QStringLiteral("Employee.EmpNum"), std::move(number));
}

bool TEmployee::LoadByField(QString column, QString value)
{
    RequireConnection();  // a missing connection is reported before a refused column
    const QString qualified = LookupColumn(column, QStringLiteral("TEmployee.LoadByField"));
    // The value is always bound as a parameter; only the vetted column name is part of the SQL
    // text.
    return LoadWhere(EmployeeSelect(qualified), {{"Value", value}});
}

QString TEmployee::GetFullName() const
{
    // When either name is empty, the two are joined with no separator. For example, LastName "Ray"
    // with no first name gives "Ray"; both empty give an empty string.
    if (LastName.isEmpty() || FirstName.isEmpty())
        return LastName + FirstName;
    return LastName + QStringLiteral(", ") + FirstName;
}

void TEmployee::RefreshAccessCodes()
{
    // The list is cleared first, so a failed check leaves it empty and the next HasAccessCode
    // queries again.
    AccessCodes.clear();
    const QString raisedIn = QStringLiteral("TEmployee.RefreshAccessCodes");
    if (!AdoConnection())
        throw EVxException(QStringLiteral("TEmployee.AdoConnection property not set\rRaised in : TEmployee.RefreshAccessCodes"), raisedIn);
    if (Category.isEmpty())
        throw EVxException(QStringLiteral("TEmployee.Category is not set\rRaised in : TEmployee.RefreshAccessCodes"), raisedIn);
    // Uses its own query object rather than the shared AdoQuery, so an open AdoQuery is not
    // disturbed.
    TAdoQuery query(AdoConnection());
    query.SQL() = QStringList{QStringLiteral("SELECT AccessCode"), QStringLiteral("FROM Permiss"), QStringLiteral("WHERE EmpCat = :EmpCat"),
                              QStringLiteral("ORDER BY AccessCode")};
    query.ParamByName(QStringLiteral("EmpCat")).SetString(Category);
    query.Open();
    for (query.First(); !query.Eof(); query.Next())
        AccessCodes.append(ReadText(query.FieldByName(QStringLiteral("AccessCode")), EmptyWhenNul));
}

bool TEmployee::HasAccessCode(const QString &code)
{
    // An empty list counts as not loaded, so a category that grants no codes queries Permiss on
    // every call.
    if (AccessCodes.isEmpty())
        RefreshAccessCodes();
    return AccessCodes.contains(code, Qt::CaseInsensitive);
}

bool TEmployee::PasswordIsUnused(const QString &password, TPasswordKind which)
{
    // Any kind other than Invoice checks the Password column.
    const QString column = which == TPasswordKind::Invoice ? QStringLiteral("InvoicePassword") : QStringLiteral("Password");
    // The shared AdoQuery is closed before its SQL is replaced, and closed again on every exit,
    // including a failed Open, so no result set stays open.
    AdoQuery.Close();
    // The column is one of two fixed names, so only the password itself is a parameter.
    AdoQuery.SQL() = QStringList{QStringLiteral("SELECT NULL FROM Employee WHERE ") + column + QStringLiteral(" = :Password")};
    AdoQuery.ParamByName(QStringLiteral("Password")).SetString(password);
    try {
        AdoQuery.Open();
    } catch (...) {
        AdoQuery.Close();
        throw;
    }
    // SELECT NULL returns one row per match; only whether any row came back matters.
    const bool unused = AdoQuery.IsEmpty();
    AdoQuery.Close();
    return unused;
}
