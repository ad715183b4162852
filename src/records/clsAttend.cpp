/*
 * Loads an employee together with his latest attendance row and acts on that shift: giving it
 * invoices and switching its on-delivery flag. Every select joins Employee, Attend and EmpCat,
 * newest InDateTime first, and can be limited to the trading day built from DayStart. Loaded reads
 * the shift columns only when the statement selected them. A load that falls back to the employee
 * alone therefore leaves HasAttendance false and ClockedOut true. AssignDriver and
 * ToggleOnDelivery check InvoiceLink and ClockedOut as the last load left them.
 */
#include "clsAttend.h"

#include "base/clsEVxException.h"
#include "base/modMsgDlgs.h"
#include "base/modUtils.h"

using namespace RecordColumns;

namespace {

// The shift's columns, shared by ResetFields, Clone and Loaded. Those marked DateTime are read and
// cleared as date-times.
const TColumn<TAttend> AttendColumns[] = {
    {"InvoiceLink", &TAttend::InvoiceLink},
    {"InDateTime", &TAttend::InDateTime, DateTime},
    {"OutDateTime", &TAttend::OutDateTime, DateTime},
    {"OdoEnd", &TAttend::OdoEnd},
    {"OdoStart", &TAttend::OdoStart},
    {"KmsTravlld", &TAttend::KmsTravlld},
    {"HrsWorked", &TAttend::HrsWorked, DateTime},
    {"Float", &TAttend::Float},
    {"DriverCash", &TAttend::DriverCash},
    {"TotOrders", &TAttend::TotOrders},
    {"OrderCount", &TAttend::OrderCount},
    {"TimeWages", &TAttend::TimeWages},
    {"TravlWages", &TAttend::TravlWages},
    {"ExDriver", &TAttend::ExDriver},
    {"Tips", &TAttend::Tips},
    {"PdAlready", &TAttend::PdAlready},
    {"CashedUp", &TAttend::CashedUp},
    {"ClockedOut", &TAttend::ClockedOut},
    {"TotalOwed", &TAttend::TotalOwed},
    {"DeliveryWages", &TAttend::DeliveryWages},
    {"OnDelivery", &TAttend::OnDelivery},
};

// The limits are written to the minute, as the suite compares them.
TDateTime WholeMinute(TDateTime value)
{
    const QDateTime dt = DateTimes::ToQDateTime(value);
    // Rebuilds the value from its date, hour and minute only, so 05:00:37.250 becomes 05:00.
    return DateTimes::FromQDateTime(QDateTime(dt.date(), QTime(dt.time().hour(), dt.time().minute())));
}

}  // namespace

// DayStart begins at 05:00. ResetFields does not touch it, so a value set later survives every
// reset.
TAttend::TAttend(TRootCollection *collection) : TEmployee(collection), DayStart(DateTimes::EncodeTime(5, 0)) {}

void TAttend::ResetFields()
{
    TEmployee::ResetFields();
    ClearColumns<TAttend>(*this, AttendColumns);
    // Set after the columns are cleared, so that an emptied record counts as not clocked in and
    // fails the guards of AssignDriver and ToggleOnDelivery.
    ClockedOut = true;
    HasAttendance = false;
}

void TAttend::Clone(const TRootCollectionItem &source)
{
    TEmployee::Clone(source);
    auto *s = dynamic_cast<const TAttend *>(&source);
    // A source that is not a TAttend gives only its employee part.
    if (!s)
        return;
    CopyColumns<TAttend>(*this, *s, AttendColumns);
    HasAttendance = s->HasAttendance;
    // DayStart is copied too, so the copy computes the same trading-day limits.
    DayStart = s->DayStart;
}

void TAttend::Loaded(TAdoQuery &dataset)
{
    TEmployee::Loaded(dataset);
    HasAttendance = false;
    // InvoiceLink marks a statement that selected the shift. The employee-only statement of the
    // base class does not, so no shift column is read from it.
    if (dataset.HasField(QStringLiteral("InvoiceLink"))) {
        ReadColumns<TAttend>(*this, dataset, AttendColumns);
        HasAttendance = true;
    }
}

void TAttend::PrepareAttendanceSelect(const QString &condition, bool currentDayOnly)
{
    QStringList lines{
        QStringLiteral("SELECT TOP 1 Employee.*, EmpCat.Descriptn,"),
        QStringLiteral("Attend.InvoiceLink, Attend.InDateTime, Attend.OutDateTime,"),
        QStringLiteral("Attend.HrsWorked, Attend.KmsTravlld, Attend.OdoStart, Attend.OdoEnd,"),
        QStringLiteral("Attend.Float, Attend.DriverCash, Attend.TotOrders, Attend.OrderCount,"),
        QStringLiteral("Attend.TimeWages, Attend.TravlWages, Attend.ExDriver, Attend.Tips,"),
        QStringLiteral("Attend.PdAlready, Attend.CashedUp, Attend.ClockedOut, Attend.TotalOwed,"),
        QStringLiteral("Attend.DeliveryWages, Attend.KmsTravlld, Attend.OnDelivery"),
        QStringLiteral("FROM Employee JOIN Attend ON"),
        QStringLiteral("Employee.Empnum = Attend.Empnum"),
        QStringLiteral("JOIN EmpCat ON"),
        QStringLiteral("Employee.Category = EmpCat.Category"),
    };
    // The condition must begin with WHERE, because the day limit is appended after it with AND.
    // For example, "WHERE Attend.InvoiceLink = :InvoiceLink" with the day limit gives "... AND
    // (indatetime > :TradingDayStart AND indatetime < :TradingDayEnd)".
    if (!condition.isEmpty())
        lines << condition;
    if (currentDayOnly)
        lines << (condition.isEmpty() ? QStringLiteral("WHERE") : QStringLiteral("AND")) << QStringLiteral("(indatetime > :TradingDayStart")
              << QStringLiteral("AND indatetime < :TradingDayEnd)");
    // Together with TOP 1, this keeps only the latest shift when the employee clocked in more than
    // once.
    lines << QStringLiteral("ORDER BY InDateTime DESC");
    // The query is closed before its text is replaced, and the limits are bound only after the
    // text holds their placeholders.
    AdoQuery.Close();
    AdoQuery.SQL() = lines;
    if (currentDayOnly) {
        AdoQuery.ParamByName(QStringLiteral("TradingDayStart")).SetDateTime(WholeMinute(TradingDayStart(DayStart)));
        AdoQuery.ParamByName(QStringLiteral("TradingDayEnd")).SetDateTime(WholeMinute(TradingDayEnd(DayStart)));
    }
}

bool TAttend::LoadByField(QString column, QString value)
{
    RequireConnection();
    // The record is emptied first, so any false result leaves an empty record.
    SetEmpty(true);
    if (column.isEmpty())
        return false;
    const QString qualified = LookupColumn(column, QStringLiteral("TAttend.LoadByField"));
    PrepareAttendanceSelect(QStringLiteral("WHERE ") + qualified + QStringLiteral(" = :Value"), true);
    AdoQuery.ParamByName(QStringLiteral("Value")).SetString(value);
    AdoQuery.Open();
    // No shift inside the trading day: the base load finds the employee alone, and HasAttendance
    // stays false. This search is always limited to the current day.
    const bool found = AdoQuery.IsEmpty() ? TEmployee::LoadByField(column, value) : Populate(&AdoQuery);
    AdoQuery.Close();
    return found;
}

bool TAttend::LoadByEmpNum(QString number)
{
    return LoadByField(QStringLiteral("Employee.EmpNum"), std::move(number));
}

// Unlike LoadByField, this has no fallback to the employee alone. A link of 0 or less gives false
// without any query.
bool TAttend::LoadByInvoiceLink(int invoiceLink, bool currentDayOnly)
{
    RequireConnection();
    SetEmpty(true);
    if (invoiceLink <= 0)
        return false;
    PrepareAttendanceSelect(QStringLiteral("WHERE Attend.InvoiceLink = :InvoiceLink"), currentDayOnly);
    AdoQuery.ParamByName(QStringLiteral("InvoiceLink")).SetInteger(invoiceLink);
    const bool found = LoadFromQuery();
    AdoQuery.Close();
    return found;
}

bool TAttend::Refresh()
{
    if (EmpNum.isEmpty())
        throw EVxException(QStringLiteral("EmpNum property is not set in TClocking"), QStringLiteral("TAttend.Refresh"));
    return LoadByEmpNum(EmpNum);
}

TAttend::TAssignResult TAttend::AssignDriver(int invoiceNumber, std::optional<int> seenDriverLink)
{
    const QString number = QString::number(invoiceNumber);
    const QString raisedIn = QStringLiteral("TAttend.AssignDriver");
    if (EmpNum.isEmpty())
        throw EVxException(QStringLiteral("Cannot assign invoice# ") + number + u'\r' + QStringLiteral("TEmployee.EmpNum property not set"),
                           raisedIn);
    if (ClockedOut)
        throw EVxException(QStringLiteral("Cannot assign an invoice to an employee that has not clocked in"), raisedIn);
    if (InvoiceLink <= 0)
        throw EVxException(QStringLiteral("It appears the employee has not clocked in yet"), raisedIn);
    if (invoiceNumber < 1)
        throw EVxException(QStringLiteral("Cannot assign an invoice number smaller than 1"), raisedIn);
    try {
        // Two stations may hand the same order out at once: the condition makes the first
        // one win and the other see that nothing was written.
        const QString zero = AdoConnection()->Dialect().ZeroDateLiteral();
        // With a seen driver, the row must already carry a driver time and a DriverLink equal to
        // the one seen, a null link counting as 0. Without one, the row must have no driver time.
        // For example, if the dispatcher saw shift 57 but another station has since set 63, no row
        // matches and Skipped is given.
        const QString stillAsSeen =
            seenDriverLink
                ? QString(QStringLiteral(" AND TimeToDrvr > ") + zero + QStringLiteral(" AND COALESCE(DriverLink, 0) = :SeenDriverLink"))
                : QString(QStringLiteral(" AND (TimeToDrvr IS NULL OR TimeToDrvr <= ") + zero + u')');
        AdoCommand.ParamCheck = true;
        // TransType 4 is kept, and any other value becomes 3. DriverLink holds this shift's
        // InvoiceLink, and Driver holds the employee number.
        AdoCommand.SetCommandText(
            QStringLiteral(
                "UPDATE invoices SET TimeToDrvr = GetDate(),  DriverLink = :DriverLink,  TransType = CASE WHEN TRANSTYPE=4 THEN 4 ELSE 3 END ,"
                "  Driver = :Driver WHERE invoicenum = :InvoiceNum") +
            stillAsSeen);
        AdoCommand.ParamByName(QStringLiteral("DriverLink")).SetInteger(InvoiceLink);
        AdoCommand.ParamByName(QStringLiteral("Driver")).SetString(EmpNum);
        AdoCommand.ParamByName(QStringLiteral("InvoiceNum")).SetInteger(invoiceNumber);
        if (seenDriverLink)
            AdoCommand.ParamByName(QStringLiteral("SeenDriverLink")).SetInteger(*seenDriverLink);
        // Execute gives the rows written: 0 means the condition no longer held or there is no such
        // invoice.
        return AdoCommand.Execute() > 0 ? TAssignResult::Assigned : TAssignResult::Skipped;
    } catch (const EDatabaseError &e) {
        ShowError(QStringLiteral("Failed to assign invoice ") + number + QStringLiteral(" to ") + QStringLiteral("employee ") + EmpNum +
                  QStringLiteral("\r\r") + QStringLiteral("Reason: ") + e.Message() + QStringLiteral("\r\r") +
                  QStringLiteral("Exception Raised In: TAttend.AssignDriver"));
        return TAssignResult::Failed;
    }
}

bool TAttend::ToggleOnDelivery()
{
    RequireConnection();
    const QString raisedIn = QStringLiteral("TAttend.ToggleOnDelivery");
    if (InvoiceLink <= 0)
        throw EVxException(QStringLiteral("TAttend.InvoiceLink has not been set"), raisedIn);
    if (ClockedOut)
        throw EVxException(QStringLiteral("Employee ") + EmpNum + QStringLiteral(" is not clocked in"), raisedIn);
    // The new value is taken from memory and written as a literal of the connection's dialect.
    const bool leaving = !OnDelivery;
    AdoCommand.ParamCheck = true;
    AdoCommand.SetCommandText(QStringLiteral("UPDATE attend SET OnDelivery = ") + AdoConnection()->Dialect().BoolLiteral(leaving) +
                              QStringLiteral(" WHERE InvoiceLink = :InvoiceLink"));
    AdoCommand.ParamByName(QStringLiteral("InvoiceLink")).SetInteger(InvoiceLink);
    // When no attend row has this link, memory keeps the old OnDelivery, and false is given.
    if (AdoCommand.Execute() == 0)
        return false;
    OnDelivery = leaving;
    return true;
}
