/*
 * Decides whether the employee at this station may perform an activity code, and identifies
 * employees by password or fingerprint for the rest of the program. CheckAccess drives the flow:
 * it loads the activity code, identifies the employee through the remembered last user,
 * GetPassword or GetFingerPrint, then checks rights and the active flag, clocks the employee in
 * through ClockInEmployee when clocked out, logs the activity and remembers the employee in
 * LastUser. Every query runs on the connection given to the constructor. Till and password-age
 * settings come from the global OrvikSettings, read on each call; without them there is no
 * fingerprint, no persisted user, till 0 and no password expiry.
 */
#include "clsApp.h"

#include "base/clsEVxException.h"
#include "base/modMsgDlgs.h"
#include "base/modUtils.h"
#include "clocking/FEmpClock.h"
#include "records/clsOrvikSettings.h"
#include "records/clsActCodes.h"
#include "records/clsAttend.h"

#include <QCoreApplication>
#include <cmath>
#include <memory>

TApp *App = nullptr;

namespace {

const QString PasswordColumn = QStringLiteral("Password");

// This workstation's till, whatever till the settings editor has loaded; null before start-up loads it.
const TOrvikLocalSettings *ThisTill()
{
    // Callers test the pointer before each use; a null pointer counts as a till with neither
    // fingerprints nor a persisted user.
    return OrvikSettings ? &OrvikSettings->ThisTill() : nullptr;
}

qlonglong ForcePasswordChangeDays()
{
    // Zero when settings are missing, which GetPassword treats as no expiry, as it does any value
    // of zero or below.
    return OrvikSettings ? OrvikSettings->GlobalSettings.ForcePwdChangeDays() : 0;
}

// Whole days, counted in milliseconds so that day counts held as doubles do not lose one.
qlonglong WholeDaysBetween(TDateTime from, TDateTime to)
{
    // Rounding to the nearest millisecond before the integer division absorbs floating-point
    // error: a difference meant to be exactly 30 days but stored a hair short still gives 30,
    // where truncating the day count would give 29. Partial days are dropped, so 29.6 days counts
    // as 29.
    const qlonglong ms = std::llround((to - from) * DateTimes::MsPerDay);
    return ms / static_cast<qlonglong>(DateTimes::MsPerDay);
}

}  // namespace

// The default clock-in builds a new clock form on the captured connection for each call and
// returns its result code; the member is public and can be replaced with any callable of the same
// signature.
TApp::TApp(TAdoConnection *connection)
    : ClockInEmployee([connection](const QString &empNum) { return TfrmEmpClock(connection).ClockInEmployee(empNum); }),
      m_connection(connection)
{
}

bool TApp::FingerprintInUse() const
{
    // In use only when a till is loaded and configured for fingerprints; FingerprintReady adds
    // that the window exists and has initialised.
    return ThisTill() && ThisTill()->UsesFingerprint();
}

bool TApp::FingerprintReady() const
{
    return FingerprintInUse() && FingerPrintWindow && FingerPrintWindow->Initialised();
}

bool TApp::CheckAccess(const QString &code)
{
    TAttend attend;
    attend.SetAdoConnection(m_connection);
    attend.DayStart = ConfiguredDayStart();
    TActCodesItem actCode;
    actCode.SetAdoConnection(m_connection);

    // An unknown code stops the check before anyone is asked for a password.
    if (!actCode.LoadByCode(code)) {
        ShowInformation(QStringLiteral("There are no activities associated with Activity Code: ") + code);
        return false;
    }
    const QString activity = actCode.Descriptn();

    // Identification order: a till that persists its user reuses LastUser without asking;
    // otherwise a password when fingerprints are off, else a fingerprint scan. A cancelled or
    // failed prompt returns false here with no further message, since the prompt functions show
    // any message themselves.
    if (ThisTill() && ThisTill()->PersistsUser() && !LastUser.isEmpty()) {
        attend.LoadByField(QStringLiteral("Employee.EmpNum"), LastUser);
    } else if (!FingerprintInUse()) {
        if (GetPassword(ProperCase(activity), &attend).isEmpty())
            return false;
    } else {
        // The fingerprint path can be chosen before the window exists, so its absence is reported
        // here and the scan is not attempted.
        if (!FingerPrintWindow) {
            ShowInformation(QStringLiteral("Fingerprints not available at this time"));
            return false;
        }
        if (GetFingerPrint(ProperCase(activity), &attend).isEmpty())
            return false;
    }

    // Also reached through the persisted-user path, which checks nothing itself; an empty record
    // means no employee was identified.
    if (attend.Empty()) {
        ShowInformation(QStringLiteral("Failed to load an attendance record for the current employee for one of the following reasons\r\r"
                                       "1: The employee does not exist.\r2: The employee has not clocked in yet\r"
                                       "3: The entered password does not belong to any employee"));
        return false;
    }
    const QString who = QStringLiteral("User ") + attend.LastName + QStringLiteral(", ") + attend.FirstName + QStringLiteral(" [") +
                        attend.Category + QStringLiteral("]");
    // Rights are checked before the active flag and before the clock state, so an inactive
    // employee without rights is told only about the rights.
    if (!attend.HasAccessCode(code)) {
        ShowInformation(who + QStringLiteral(" does not have rights ") + u'\r' + actCode.Descriptn());
        return false;
    }
    if (!attend.Active) {
        ShowInformation(who + QStringLiteral(" is marked inactive."));
        return false;
    }
    // A clocked-out employee is clocked in on the spot; any result other than ciClockedIn denies
    // access.
    if (attend.ClockedOut && ClockInEmployee(attend.EmpNum) != ciClockedIn)
        return false;
    if (attend.InvoiceLink == 0)
        attend.LoadByEmpNum(attend.EmpNum);
    // Only codes flagged for logging write an Activity row; the station is the till ID, or 0
    // without settings.
    if (actCode.LogThis())
        LogActivity(OrvikSettings ? OrvikSettings->TillID : 0, activity, code, attend.EmpNum);

    // Events are processed only when a Qt application object exists, so the check also runs
    // without one.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    // Set only on success, so a persisting till keeps reusing the last employee who passed.
    LastUser = attend.EmpNum;
    return true;
}

bool TApp::HasAccess(const QString &code)
{
    try {
        // Only std::exception is caught; anything else thrown reaches the caller.
        return CheckAccess(code);
    } catch (const std::exception &e) {
        ShowInformation(QStringLiteral("Could not get employee access.\rReason: ") + ExceptionMessage(e) + u'\r' +
                        QStringLiteral("Raised in TApp.HasAccess"));
        return false;
    }
}

void TApp::LogActivity(int till, const QString &text, const QString &code, const QString &empNum)
{
    // Without an employee number nothing is logged, and no message is shown.
    if (empNum.isEmpty())
        return;
    const TDateTime now = DateTimes::Now();
    TAdoCommand command(m_connection);
    // Date receives the full timestamp and Time only the time of day; the activity text is cut to
    // 50 characters and the station number goes in as text.
    command.SetCommandText(QStringLiteral("INSERT INTO Activity (Employee, Station, ActCode, Activity, Date, Time ) "
                                          "VALUES(:Employee, :Station, :ActCode, :Activity, :Date, :Time)"));
    command.ParamByName(QStringLiteral("Employee")).SetString(empNum);
    command.ParamByName(QStringLiteral("Station")).SetString(QString::number(till));
    command.ParamByName(QStringLiteral("ActCode")).SetString(code);
    command.ParamByName(QStringLiteral("Activity")).SetString(LeftStr(text, 50));
    command.ParamByName(QStringLiteral("Date")).SetDateTime(now);
    // The time of day alone, as the suite's time columns hold it.
    command.ParamByName(QStringLiteral("Time")).SetDateTime(DateTimes::TimeOf(now));
    command.Execute();
}

QString TApp::GetPassword(const QString &prompt, TAttend *record)
{
    // When the caller passes no record, one is owned here for the call and destroyed on return, so
    // only the returned password reaches the caller.
    std::unique_ptr<TAttend> own;
    if (!record) {
        own = std::make_unique<TAttend>();
        own->DayStart = ConfiguredDayStart();
        record = own.get();
    }
    record->SetAdoConnection(m_connection);
    try {
        // A cancelled prompt returns empty at once, without touching the record or showing a
        // message.
        const std::optional<QString> entered = Prompts().Password(prompt);
        if (!entered)
            return {};
        // A blank entry would match every employee whose password was left blank.
        if (entered->trimmed().isEmpty() || !record->LoadByField(PasswordColumn, *entered)) {
            record->SetEmpty(true);
            // A non-blank entry that matches no normal password is checked against invoice
            // passwords, so that an employee who typed the wrong one is told which one to use.
            if (!entered->trimmed().isEmpty() && !record->PasswordIsUnused(*entered, TPasswordKind::Invoice))
                ShowError(QStringLiteral("The password entered is your Invoice password.\r\rPlease use your normal password."));
            else
                ShowError(QStringLiteral("The password entered is not associated with any existing employee\r\r"
                                         "Check your password and try again"));
            return {};
        }
        // Expiry applies only when the setting is positive: with 90 days, a password changed
        // exactly 90 whole days ago must be changed now.
        const qlonglong maxAge = ForcePasswordChangeDays();
        if (maxAge > 0 && WholeDaysBetween(record->DatePasswordChanged(), DateTimes::Now()) >= maxAge) {
            const int answer = MessageDialog(QStringLiteral("Your password needs to be changed\rIf you don't change it now you will not be "
                                                            "able to continue\r\rChange it now"),
                                             mtConfirmation, {mbYes, mbNo, mbCancel});
            // Refused or failed: the employee is not identified, so nothing stays loaded.
            if (answer != mrYes || !ChangePassword(*record)) {
                record->SetEmpty(true);
                return {};
            }
            // After a successful change the new password, read back from the record, is returned
            // instead of the one typed.
            return record->Password();
        }
        return *entered;
    } catch (const std::exception &e) {
        // A failure in the prompt, the loads or the change leaves the record empty, shows the
        // error and returns empty.
        record->SetEmpty(true);
        ShowError(FailureText(QStringLiteral("Orvik failed to get the employee password"), ExceptionMessage(e),
                              QStringLiteral("TApp.GetPassword")));
        return {};
    }
}

bool TApp::ChangePassword(TEmployee &record)
{
    QString password;
    // Loops until a non-blank password that no employee uses as a normal or invoice password is
    // entered, or the prompt is cancelled; cancelling returns false with the record untouched.
    for (;;) {
        const std::optional<QString> entered = Prompts().ConfirmNewPassword();
        if (!entered)
            return false;
        password = *entered;
        // Any employee's password, normal or invoice, would make the typed one ambiguous.
        if (!password.trimmed().isEmpty() && record.PasswordIsUnused(password, TPasswordKind::Normal) &&
            record.PasswordIsUnused(password, TPasswordKind::Invoice))
            break;
        ShowError(QStringLiteral("The password entered is invalid"));
    }
    // Password, change date and modified flag are set before Update writes the record; errors from
    // Update reach the caller.
    record.SetPassword(password);
    record.SetDatePasswordChanged(DateTimes::Now());
    record.SetModified(true);
    record.Update();
    return true;
}

QString TApp::GetFingerPrint(const QString &prompt, TEmployee *record)
{
    std::unique_ptr<TEmployee> own;
    if (!record) {
        own = std::make_unique<TEmployee>();
        record = own.get();
    }
    record->SetAdoConnection(m_connection);
    try {
        // A missing window is thrown so that the shared handler below shows it and the record is
        // emptied.
        if (!FingerPrintWindow)
            throw EVxException(QStringLiteral("Fingerprints not available at this time"), QStringLiteral("TApp.GetFingerPrint"));
        QString empNum;
        // Results follow TFingerprintWindow: 1 loads the matched employee and returns that
        // employee's password; 0, 2, any other value, an empty number or a failed load fall
        // through to emptying the record.
        switch (FingerPrintWindow->GetUser(prompt, empNum)) {
        case 0: ShowError(QStringLiteral("The fingerprint detected is not associated with\rany existing or active employee")); break;
        case 2: ShowInformation(QStringLiteral("Scan cancelled!")); break;
        case 1:
            if (!empNum.isEmpty() && record->LoadByEmpNum(empNum))
                return record->Password();
            break;
        }
    } catch (const std::exception &e) {
        ShowError(FailureText(QStringLiteral("Orvik failed to match the employee fingerprint"), ExceptionMessage(e),
                              QStringLiteral("TApp.GetFingerPrint")));
    }
    // Every path that does not return a loaded employee's password ends here with the record
    // emptied.
    record->SetEmpty(true);
    return {};
}

QString TApp::GetEmployeeNumber(const QString &prompt)
{
    // The fingerprint path also yields a password, so both paths end in the same password lookup;
    // the scan is used only when the window is ready.
    QString password = FingerprintReady() ? GetFingerPrint(ProperCase(prompt), nullptr) : GetPassword(ProperCase(prompt), nullptr);
    if (password.isEmpty())
        return {};
    // A password with no active owner is cleared inside LookUpByPassword, which shows its own
    // message, and the empty number is returned.
    const TPasswordOwner owner = LookUpByPassword(password);
    if (owner.EmpNum.isEmpty() && !password.isEmpty())
        ShowInformation(QStringLiteral("Invalid password"));
    return owner.EmpNum;
}

TPasswordOwner TApp::LookUpByPassword(QString &password)
{
    TAdoQuery query(m_connection);
    query.CursorLocation = TCursorLocation::Client;
    query.SetSQL(QStringLiteral("SELECT empnum, category, active FROM employee WHERE password = :Password"));
    query.ParamByName(QStringLiteral("Password")).SetString(password);
    query.Open();
    TPasswordOwner owner;
    // Only the first row is examined; Category and EmpNum are filled only for an active owner,
    // otherwise both stay empty and the caller's password string is cleared.
    if (!query.IsEmpty() && query.FieldByName(QStringLiteral("active")).AsBoolean()) {
        owner.Category = query.FieldByName(QStringLiteral("category")).AsString();
        owner.EmpNum = query.FieldByName(QStringLiteral("empnum")).AsString();
    } else {
        ShowInformation(QStringLiteral("This employee record has been marked inactive."));
        password.clear();
    }
    query.Close();
    return owner;
}

bool TApp::IdentifyEmployee(const QString &prompt, TAttend &record)
{
    if (FingerprintReady())
        GetFingerPrint(ProperCase(prompt), &record);
    else
        GetPassword(ProperCase(prompt), &record);
    // The result comes from the record, not from the returned password: the identification
    // functions leave it empty on failure, and an inactive employee also fails.
    return !record.Empty() && record.Active;
}

int TApp::GetNoOfDeliveries(const QString &empNum)
{
    TAdoQuery query(m_connection);
    try {
        // Counts invoices whose driver link equals the invoice link of the employee's attendance
        // rows.
        query.SQL() =
            QStringList{QStringLiteral("SELECT COUNT(*) as deliveries"), QStringLiteral("From invoices JOIN attend ON"),
                        QStringLiteral("invoices.driverlink = attend.invoicelink"), QStringLiteral("WHERE attend.empnum = :EmpNum")};
        query.ParamByName(QStringLiteral("EmpNum")).SetString(empNum);
        query.Open();
        const int count = query.IsEmpty() ? 0 : static_cast<int>(query.FieldByName(QStringLiteral("DELIVERIES")).AsInteger());
        query.Close();
        return count;
    } catch (const std::exception &e) {
        // Any error closes the query, shows a message naming the employee and answers 0, the same
        // answer as no deliveries.
        query.Close();
        ShowError(QStringLiteral("Failed to determine the number of deliveries employee ") + empNum + QStringLiteral(" has done") +
                  QStringLiteral("\r\r") + QStringLiteral("Error: ") + ExceptionMessage(e) + QStringLiteral("\r\r") +
                  QStringLiteral("Exception Raised In: TApp.GetNoOfDeliveries"));
        return 0;
    }
}

bool CheckAccessOn(TAdoConnection &connection, const QString &code)
{
    // The global object is used whenever it exists, and the connection argument is then ignored;
    // otherwise a temporary object checks on that connection, and its LastUser is lost when it
    // goes out of scope.
    if (App)
        return App->CheckAccess(code);
    TApp app(&connection);
    return app.CheckAccess(code);
}
