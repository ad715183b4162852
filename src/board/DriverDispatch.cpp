/*
 * Identifies delivery drivers and records when they leave with their orders and when they come
 * back, working on the Invoices and Employee tables through one shared connection. IdentifyDriver
 * and DriverInOut both build attendance records through NewAttend, and both clock the employee in
 * through EnsureClockedIn before going on. DriverInOut then checks that the driver was handed
 * invoices since the start of the departure trading day. When asked to log, it stamps departure or
 * return times on those invoices and flips his on-delivery state. Employee actions go through the
 * application-wide TApp when one exists, and otherwise through one this object creates for itself.
 */
#include "DriverDispatch.h"

#include "access/clsApp.h"
#include "base/modMsgDlgs.h"
#include "base/modUtils.h"
#include "clocking/FEmpClock.h"
#include "data/AdoObjects.h"
#include "records/clsAttend.h"

#include <QLocale>

namespace {

QString DriverTitle(const TAttend &driver)
{
    // Builds the full name followed by the employee number in brackets, so a driver numbered 12
    // shows as his full name then " [12]".
    return driver.GetFullName() + QStringLiteral(" [") + driver.EmpNum + u']';
}

void ShowForTenSeconds(const QString &text)
{
    // Shows an information box with a single OK button; the trailing 10 is the time limit the
    // function's name describes.
    MessageDialog(text, mtInformation, {mbOK}, 10);
}

}  // namespace

// Only a reference to the connection is kept, so the connection must outlive this object and every
// record and query built from it.
TDriverDispatch::TDriverDispatch(TAdoConnection &connection, TDateTime attendDayStart)
    : m_connection(connection), m_attendDayStart(attendDayStart)
{
}

TDriverDispatch::~TDriverDispatch() = default;

TDateTime TDriverDispatch::DepartureDayStart(TDateTime now)
{
    // The 05:00 boundary is fixed here rather than taken from m_attendDayStart, which only the
    // attendance records use.
    return TradingDayBound(tdbStart, DateTimes::EncodeTime(5, 0), now);
}

TApp &TDriverDispatch::Access()
{
    // The global application object is preferred; the private one is created only when no global
    // exists, on first use, and is then kept for the object's life.
    if (App)
        return *App;
    if (!m_ownApp)
        m_ownApp = std::make_unique<TApp>(&m_connection);
    return *m_ownApp;
}

std::unique_ptr<TAttend> TDriverDispatch::NewAttend() const
{
    // Every attendance record shares this object's connection and attendance day start, so records
    // loaded here agree on which trading day a shift belongs to.
    auto record = std::make_unique<TAttend>();
    record->SetAdoConnection(&m_connection);
    record->DayStart = m_attendDayStart;
    return record;
}

bool TDriverDispatch::EnsureClockedIn(TAttend &record)
{
    // An employee already clocked in needs nothing. Any clock-in result other than the two
    // accepted ones leaves him out, and the caller stops.
    if (!record.ClockedOut)
        return true;
    const quint8 result = Access().ClockInEmployee(record.EmpNum);
    if (result != ciClockedIn && result != ciAlreadyClockedIn)
        return false;
    // The record is refreshed after a clock-in so that callers read his state after the clock-in,
    // not the state loaded before it.
    record.Refresh();
    return true;
}

std::unique_ptr<TAttend> TDriverDispatch::IdentifyDriver()
{
    std::unique_ptr<TAttend> driver = NewAttend();
    if (!Access().IdentifyEmployee(DriverPrompt, *driver))
        return nullptr;
    if (!driver->DoesDeliveries) {
        ShowInformation(QStringLiteral("This employee does not do deliveries"));
        return nullptr;
    }
    if (!EnsureClockedIn(*driver))
        return nullptr;
    return driver;
}

void TDriverDispatch::DriverInOut(QString empNum, bool logTimes)
{
    // An empty number prompts for the driver; cancelling the prompt yields an empty number again,
    // and the method then does nothing.
    if (empNum.isEmpty())
        empNum = Access().GetEmployeeNumber(DriverPrompt);
    if (empNum.isEmpty())
        return;
    std::unique_ptr<TAttend> driver = NewAttend();
    driver->LoadByEmpNum(empNum);
    if (!EnsureClockedIn(*driver))
        return;

    // The time is cut to a whole second, and the same value is stamped on every invoice touched by
    // this call.
    const TDateTime now = DateTimes::WholeSecond(DateTimes::Now());
    const TDateTime dayStart = DepartureDayStart(now);
    if (!HasAssignedOrders(*driver, dayStart)) {
        ShowForTenSeconds(QStringLiteral("Employee ") + DriverTitle(*driver) + QStringLiteral(" hasn't any assigned invoices.") + u'\r' +
                          QStringLiteral("For date: ") +
                          QLocale::c().toString(DateTimes::DateOf(DateTimes::Now()), QStringLiteral("dddd - dd/MM/yyyy")));
        return;
    }
    // Without logTimes, the call only clocks the driver in and checks his orders.
    if (!logTimes)
        return;

    if (!driver->OnDelivery) {
        // On departure the invoices are stamped before the on-delivery state is flipped.
        StampDeparture(*driver, now);
        ShowForTenSeconds(QStringLiteral("Driver ") + DriverTitle(*driver) + QStringLiteral(" has left"));
        driver->ToggleOnDelivery();
    } else {
        // On return the state is flipped first, and the message appears only when the toggle
        // reports success. The record is then refreshed before the return stamp is written.
        if (driver->ToggleOnDelivery())
            ShowForTenSeconds(QStringLiteral("Driver ") + DriverTitle(*driver) + QStringLiteral(" has returned"));
        driver->Refresh();
        StampReturn(*driver, now, dayStart);
    }
}

QString TDriverDispatch::HolderOf(qlonglong invoiceNum)
{
    TAdoQuery query(&m_connection);
    query.SetSQL(QStringLiteral("SELECT Invoices.Driver, Invoices.TimeToDrvr, Employee.FirstName, Employee.LastName FROM Invoices "
                                "LEFT OUTER JOIN Employee ON Invoices.Driver = Employee.EmpNum WHERE Invoices.InvoiceNum = :InvoiceNum"));
    query.ParamByName(QStringLiteral("InvoiceNum")).SetInteger(invoiceNum);
    query.Open();
    // An unknown invoice, or one whose TimeToDrvr is zero or earlier, has no holder and yields an
    // empty string.
    if (query.IsEmpty() || query.FieldByName(QStringLiteral("TimeToDrvr")).AsDateTime() <= 0)
        return {};
    TAttend holder;
    // The left outer join keeps the invoice row even when no employee matches the driver number;
    // the names then come back empty and only the number shows.
    holder.EmpNum = query.FieldByName(QStringLiteral("Driver")).AsString().trimmed();
    holder.FirstName = query.FieldByName(QStringLiteral("FirstName")).AsString().trimmed();
    holder.LastName = query.FieldByName(QStringLiteral("LastName")).AsString().trimmed();
    return DriverTitle(holder);
}

bool TDriverDispatch::HasAssignedOrders(const TAttend &driver, TDateTime dayStart)
{
    TAdoQuery query(&m_connection);
    query.SQL() = QStringList{QStringLiteral("SELECT Invoices.DriverLink, Invoices.Date, Invoices.TimeToDrvr FROM Invoices "),
                              QStringLiteral("WHERE Invoices.DriverLink = :DriverLink"), QStringLiteral("AND TimeToDrvr >= :DayStart ")};
    // Invoices are matched through the driver's InvoiceLink, not through his employee number.
    query.ParamByName(QStringLiteral("DriverLink")).SetInteger(driver.InvoiceLink);
    query.ParamByName(QStringLiteral("DayStart")).SetDateTime(dayStart);
    query.Open();
    const bool found = !query.IsEmpty();
    query.Close();
    return found;
}

void TDriverDispatch::StampDeparture(const TAttend &driver, TDateTime now)
{
    TAdoCommand command(&m_connection);
    // Only invoices not yet stamped are updated, so a second departure keeps the first departure
    // time.
    command.SetCommandText(QStringLiteral("UPDATE Invoices SET TimeStampDriver = :Now WHERE Invoices.DriverLink = :DriverLink "
                                          "AND Invoices.TimeStampDriver is null"));
    command.ParamByName(QStringLiteral("Now")).SetDateTime(now);
    command.ParamByName(QStringLiteral("DriverLink")).SetInteger(driver.InvoiceLink);
    command.Execute();
}

void TDriverDispatch::StampReturn(const TAttend &driver, TDateTime now, TDateTime dayStart)
{
    TAdoCommand command(&m_connection);
    // Only invoices that left since the day start and have no return yet are stamped, so older
    // trips and earlier returns stay untouched.
    command.SetCommandText(QStringLiteral("UPDATE Invoices SET DriverReturn = :Now WHERE Invoices.DriverLink = :DriverLink "
                                          "AND TimeStampDriver >= :DayStart AND Invoices.DriverReturn is null"));
    command.ParamByName(QStringLiteral("Now")).SetDateTime(now);
    command.ParamByName(QStringLiteral("DriverLink")).SetInteger(driver.InvoiceLink);
    command.ParamByName(QStringLiteral("DayStart")).SetDateTime(dayStart);
    command.Execute();
}
