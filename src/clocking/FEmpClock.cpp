/*
 * Clocks an employee in. ClockInEmployee makes sure m_details holds the employee, looking them up
 * and offering a pick list when the number is unknown. It refuses when the day's last attendance
 * row is still open, asks a driver for the odometer reading and float, inserts the attend row, and
 * pays the float from the chosen till shift. m_details stays cached between calls, and qryEmployee
 * and qryStatus are reused for every look-up.
 */
#include "FEmpClock.h"

#include "base/clsEVxException.h"
#include "base/modMsgDlgs.h"
#include "base/modUtils.h"
#include "records/clsOrvikSettings.h"
#include "tills/modTillID.h"

#include <cmath>

namespace {

}  // namespace

// The trading-day start is read once, when the form is made, and used for every status check.
TfrmEmpClock::TfrmEmpClock(TAdoConnection *connection)
    : DayStart(ConfiguredDayStart()), qryEmployee(connection), qryStatus(connection), m_connection(connection)
{
}

bool TfrmEmpClock::FindEmployee(const QString &empNum)
{
    qryEmployee.Close();
    qryEmployee.SetSQL(QStringLiteral("SELECT * FROM employee WHERE empnum = :EmpNum"));
    qryEmployee.ParamByName(QStringLiteral("EmpNum")).SetString(empNum);
    qryEmployee.Open();
    // With no row, m_details is left as it was.
    if (qryEmployee.IsEmpty())
        return false;
    qryEmployee.First();
    auto field = [this](const char *name) { return qryEmployee.FieldByName(QLatin1String(name)); };
    // Names are shown as "Last, First".
    m_details.Name = TrimBlanks(field("LASTNAME").AsString()) + QStringLiteral(", ") + TrimBlanks(field("FIRSTNAME").AsString());
    m_details.EmpNum = field("EMPNUM").AsString();
    m_details.HourlyRate = field("HOURLYRATE").AsCurrency();
    m_details.KmRate = field("KMRATE").AsCurrency();
    m_details.DoesDeliveries = field("DOESDELIVERIES").AsBoolean();
    // A row whose number is blank counts as not found, although m_details already holds that row's
    // other fields.
    return !TrimBlanks(m_details.EmpNum).isEmpty();
}

bool TfrmEmpClock::LookupEmployee(const QString &empNum)
{
    if (FindEmployee(empNum))
        return true;
    ShowError(QStringLiteral("The employee ") + empNum + QStringLiteral(" could not be found"));
    // A pick that finds nobody leaves no employee: a row is never written without one.
    const std::optional<QString> picked = Prompts().PickEmployee(m_connection);
    // A cancelled or blank pick returns false without querying.
    return picked && !TrimBlanks(*picked).isEmpty() && FindEmployee(*picked);
}

int TfrmEmpClock::GetClockStatus(const QString &empNum, bool closeAfterwards)
{
    qryStatus.Close();
    // Rows are taken strictly inside the trading day and ordered by InvoiceLink, so the last row
    // is the latest attendance.
    qryStatus.SetSQL(QStringLiteral("SELECT * FROM Attend WHERE EmpNum = :EmpNum AND (InDateTime > :DayStart AND InDateTime < :DayEnd) "
                                    "ORDER BY InvoiceLink"));
    qryStatus.ParamByName(QStringLiteral("EmpNum")).SetString(empNum);
    qryStatus.ParamByName(QStringLiteral("DayStart")).SetDateTime(DateTimes::WholeSecond(TradingDayStart(DayStart)));
    qryStatus.ParamByName(QStringLiteral("DayEnd")).SetDateTime(DateTimes::WholeSecond(TradingDayEnd(DayStart)));
    qryStatus.Open();
    int status = csNoShift;
    if (!qryStatus.IsEmpty()) {
        // No rows gives csNoShift; otherwise the ClockedOut flag of the last row gives
        // csClockedOut or csClockedIn.
        SeekRow(qryStatus, qryStatus.RecordCount() - 1);  // the last row decides
        status = qryStatus.FieldByName(QStringLiteral("ClockedOut")).AsBoolean() ? csClockedOut : csClockedIn;
    }
    // With closeAfterwards false, qryStatus stays open on that last row for the caller.
    if (closeAfterwards)
        qryStatus.Close();
    return status;
}

int TfrmEmpClock::InsertAttendance(double reading, Currency floatAmount)
{
    TAdoCommand command(m_connection);
    // The insert and the identity read go in one batch, and the new ID comes back through the
    // IDField output parameter.
    command.SetCommandText(QStringLiteral("INSERT INTO attend (empnum, indatetime, hourlyrate, kmrate, odostart, float) "
                                          "VALUES (:EmpNum, :InDateTime, :HourlyRate, :KmRate, :OdoStart, :Float) "
                                          "SELECT :IDField = @@Identity"));
    command.ParamByName(QStringLiteral("EmpNum")).SetString(m_details.EmpNum);
    command.ParamByName(QStringLiteral("InDateTime")).SetDateTime(ClockTime);
    command.ParamByName(QStringLiteral("HourlyRate")).SetCurrency(m_details.HourlyRate);
    command.ParamByName(QStringLiteral("KmRate")).SetCurrency(m_details.KmRate);
    // The reading is rounded to a whole number: 12345.6 is stored as 12346.
    command.ParamByName(QStringLiteral("OdoStart")).SetInteger(std::llround(reading));
    command.ParamByName(QStringLiteral("Float")).SetCurrency(floatAmount);
    command.ParamByName(QStringLiteral("IDField")).Direction = TParamDirection::Output;
    // Fewer than one row written is raised as an error and reported by ClockInEmployee.
    if (command.Execute() < 1)
        throw EDatabaseError(QStringLiteral("No row was written"));
    return command.ParamByName(QStringLiteral("IDField")).Value.toInt();
}

quint8 TfrmEmpClock::ClockInEmployee(const QString &empNum)
{
    // The cached details are reused for the same number. After a pick, m_details may hold a
    // different employee than empNum, and the status check uses that employee.
    if (m_details.EmpNum.isEmpty() || m_details.EmpNum != empNum)
        if (!LookupEmployee(empNum))
            return ciNotClockedIn;
    // Only an open shift blocks; a clocked-out employee or one without a shift today gets a new
    // row.
    if (GetClockStatus(m_details.EmpNum, true) == csClockedIn)
        return ciAlreadyClockedIn;
    // ClockTime becomes the InDateTime of the new row.
    ClockTime = DateTimes::WholeSecond(DateTimes::Now());
    TOdometerEntry entry;
    if (m_details.DoesDeliveries) {
        const std::optional<TOdometerEntry> answer = Prompts().OdometerAndFloat(m_connection, m_details.EmpNum);
        // Cancelling the odometer prompt writes nothing.
        if (!answer)
            return ciNotClockedIn;
        entry = *answer;
    }
    // invoiceLink receives the new row's ID, which the float payment below refers to.
    int invoiceLink = 0;
    try {
        invoiceLink = InsertAttendance(entry.Reading, entry.Float);
    } catch (const std::exception &e) {
        ShowError(FailureText(QStringLiteral("Could not create a new entry for employee number: ") + empNum, ExceptionMessage(e),
                              QStringLiteral("TfrmEmpClock.ClockInEmployee")));
        return ciNotClockedIn;
    }
    // The float goes to the shift just opened, so the cash-up row names that shift.
    if (m_details.DoesDeliveries && entry.Tillshift > 0 &&
        !PayFloatFromTill(m_connection, entry.Tillshift, invoiceLink, m_details.EmpNum, entry.Float))
        ShowInformation(QStringLiteral("Error: The float was not paid from the till!"));
    // A float that could not be paid only brings a message; the clock-in still stands.
    return ciClockedIn;
}
