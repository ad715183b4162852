/*
 * Holds the Tills-table helpers behind till registration and start-up, plus the float payout.
 * Computer names are compared after TrimBlanks and without regard to case. ResolveTillNumber looks
 * up this computer's number and, when it has none, shows the till list and looks it up again.
 * RowOfComputer works on a query the caller already has open and leaves its position as it was.
 * The other helpers each open their own query or command on the given connection, and apart from
 * ThisTillNumber and PayFloatFromTill, they let database errors propagate.
 */
#include "modTillID.h"

#include "base/Workstation.h"
#include "base/clsEVxException.h"
#include "base/modMsgDlgs.h"
#include "base/modUtils.h"
#include "data/AdoObjects.h"
#include "records/clsTills.h"

#include <algorithm>

namespace {

QString ComputerNameOf(const TAdoQuery &query)
{
    return TrimBlanks(query.FieldByName(QStringLiteral("Computer Name")).AsString());
}

}  // namespace

int RowOfComputer(TAdoQuery &tills, const QString &computerName)
{
    const QString wanted = TrimBlanks(computerName);
    // A blank name or a closed query returns -1 without moving the query.
    if (wanted.isEmpty() || !tills.Active())
        return -1;
    // The position is saved and restored through SeekRow, so a caller's current row survives the
    // scan.
    const int kept = tills.RecNo();
    int found = -1;
    // The loop condition stops at the first match, so duplicates after it are never reached.
    for (tills.First(); found < 0 && !tills.Eof(); tills.Next())
        if (ComputerNameOf(tills).compare(wanted, Qt::CaseInsensitive) == 0)
            found = tills.RecNo();
    SeekRow(tills, kept);
    return found;
}

int FindTillOfComputer(TAdoConnection *connection, const QString &computerName)
{
    TAdoQuery query(connection);
    query.SQL() = QStringList{QStringLiteral("SELECT * FROM Tills"), QStringLiteral("ORDER BY TillID")};
    query.Open();
    const int row = RowOfComputer(query, computerName);
    // An unregistered computer gives 0, which ResolveTillNumber treats as not found.
    if (row < 0)
        return 0;
    SeekRow(query, row);
    return static_cast<int>(query.FieldByName(QStringLiteral("TillID")).AsInteger());
}

int NextTillID(TAdoConnection *connection)
{
    TAdoQuery query(connection);
    query.SQL() =
        QStringList{QStringLiteral("SELECT DISTINCT tillid"), QStringLiteral("FROM tills"), QStringLiteral("ORDER BY tillid ASC")};
    query.Open();
    if (query.IsEmpty())
        return 1;
    int highest = 0;
    // Rows arrive in ascending order, so the last one read is the highest: ids 1, 2 and 5 give 6.
    for (query.First(); !query.Eof(); query.Next())
        highest = static_cast<int>(query.FieldByName(QStringLiteral("tillid")).AsInteger());
    // When 10 is already used, 11 clamps down to 10, a taken number that the set-up's OK then
    // refuses.
    return std::clamp(highest + 1, 1, MaxTillID);
}

QString TillHolder(TAdoConnection *connection, int tillID)
{
    TAdoQuery query(connection);
    query.SQL() = QStringList{QStringLiteral("SELECT * FROM tills"), QStringLiteral("WHERE TillID = :TillID")};
    query.ParamByName(QStringLiteral("TillID")).SetInteger(tillID);
    query.Open();
    if (query.IsEmpty())
        return {};
    // Only the first matching row's name is returned, trimmed and upper-cased.
    return ComputerNameOf(query).toUpper();
}

QString TillTakenText(int tillID, const QString &holder)
{
    return QStringLiteral("The Till ID ") + QString::number(tillID) + QStringLiteral(" has already been ") +
           QStringLiteral("registered by...") + u'\r' + QStringLiteral("Computer: ") + holder.toUpper();
}

void RegisterTill(TAdoConnection *connection, const TTillRegistration &registration)
{
    TTillsItem till;
    till.SetAdoConnection(connection);
    till.SetLoginName(registration.UserName);
    till.SetTillID(registration.TillID);
    till.SetComputerName(registration.ComputerName);
    till.SetHDSerial(registration.HDSerial);
    till.Update();
}

QString DeleteTillQuestion(const QString &computerName, int tillID)
{
    // For example, "  FRONT " with till 3 gives "Delete [FRONT : 3]".
    return QStringLiteral("Delete [") + TrimBlanks(computerName) + QStringLiteral(" : ") + QString::number(tillID) + u']';
}

void DeleteTillRow(TAdoConnection *connection, int tillsID)
{
    TAdoCommand command(connection);
    command.SetCommandText(QStringLiteral("DELETE FROM Tills WHERE TillsID = :TillsID"));
    command.ParamByName(QStringLiteral("TillsID")).SetInteger(tillsID);
    command.Execute();
}

namespace {

// This computer's till number, 0 when unregistered or unreadable (the failure is shown).
int ThisTillNumber(TAdoConnection *connection)
{
    try {
        return FindTillOfComputer(connection, GetComputerName());
    } catch (const std::exception &e) {
        ShowError(QStringLiteral("Failed to refresh the query\r\rReason: ") + ExceptionMessage(e) + QStringLiteral("\r\r") +
                  QStringLiteral("Raised In: TfrmDbSelector.DoRefresh"));
        return 0;
    }
}

}  // namespace

int ResolveTillNumber(TAdoConnection *connection)
{
    // A registered computer returns here without any window being shown.
    const int known = ThisTillNumber(connection);
    if (known >= 1)
        return known;
    // Cancel in the till list ends the lookup with -1.
    if (Prompts().SelectTill(connection) == mrCancel)
        return -1;
    // The lookup is repeated because the list can close with OK without this computer having been
    // registered, which also ends with -1.
    const int registered = ThisTillNumber(connection);
    return registered >= 1 ? registered : -1;
}

bool PayFloatFromTill(TAdoConnection *connection, int shiftNum, int number, const QString &empNum, Currency amount)
{
    try {
        TAdoCommand command(connection);
        command.SetCommandText(QStringLiteral("INSERT INTO CASHUP (SHIFTNUM, [DATE], CLASS, NUMBER, [NAME], AMOUNT) "
                                              "VALUES (:ShiftNum, :Date, 'FloatIssue', :Number, :Name, :Amount)"));
        command.ParamByName(QStringLiteral("ShiftNum")).SetInteger(shiftNum);
        // Only the day is stored, since DayOf drops the time of Now.
        command.ParamByName(QStringLiteral("Date")).SetDateTime(DateTimes::DayOf(DateTimes::Now()));
        command.ParamByName(QStringLiteral("Number")).SetInteger(number);
        command.ParamByName(QStringLiteral("Name")).SetString(QStringLiteral("Paid out to ") + empNum);
        // A float of 25.00 is stored as -25.00.
        command.ParamByName(QStringLiteral("Amount")).SetCurrency(-amount);
        // The result is true only when the insert reports at least one affected row.
        return command.Execute() > 0;
    } catch (const std::exception &e) {
        ShowInformation(QStringLiteral("Could not save the float details into the till. Reason: ") + ExceptionMessage(e) + u'\r' +
                        QStringLiteral("Raised in [modTillID] PayFloatFromTill"));
        return false;
    }
}
