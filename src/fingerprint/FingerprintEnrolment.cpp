/*
 * Enrols one employee's finger from a console-style flow. It loads the employee by number, refuses
 * a blank or unknown number or a missing reader, and writes to `out` what is about to happen. It
 * then runs the reader's Enrol with a callback that turns each progress report into a line of
 * text. Finally it stores the decoded template in the FingerPrint column. Every refusal throws
 * EVxException through NothingStored before anything is written to the database.
 */
#include "FingerprintEnrolment.h"

#include "FingerprintEnroller.h"
#include "FingerprintReader.h"
#include "records/clsEmployee.h"

#include <QTextStream>

namespace {

const QString RaisedIn = QStringLiteral("EnrolFingerprint");

// Always throws EVxException with the reason and the employee number, tagged with RaisedIn.
[[noreturn]] void NothingStored(const QString &why, const QString &empNum)
{
    throw EVxException(why + QStringLiteral(": nothing stored for employee ") + empNum, RaisedIn);
}

}  // namespace

void EnrolFingerprint(TAdoConnection &connection, TFingerprintEnroller &reader, const QString &empNum, QTextStream &out)
{
    TEmployee employee;
    employee.SetAdoConnection(&connection);
    // A blank or whitespace-only number is refused before any database lookup.
    if (empNum.trimmed().isEmpty() || !employee.LoadByEmpNum(empNum))
        throw EVxException(QStringLiteral("no employee has the number \"") + empNum + QStringLiteral("\": nothing stored"), RaisedIn);
    const QString who = employee.GetFullName().trimmed() + QStringLiteral(" (") + employee.EmpNum + u')';

    const QString device = reader.DeviceName();
    if (device.isEmpty())
        NothingStored(QStringLiteral("no fingerprint reader is plugged in"), empNum);
    out << "Enrolling " << who << " on " << device << Qt::endl;
    if (!employee.FingerPrint.isEmpty())
        out << "The fingerprint on file is replaced once the new one is taken." << Qt::endl;
    if (!employee.Active)
        out << "The employee is not active: the till identifies him only once he is." << Qt::endl;

    QString stored;
    try {
        // Done 0 with no Retry is the report before the first touch and gives the instruction.
        // Later reports without Retry count the touches taken, and any Retry text explains a
        // rejected touch.
        stored = reader.Enrol(employee.EmpNum, [&out](const TFingerprintEnroller::TProgress &p) {
            if (p.Done == 0 && p.Retry.isEmpty())
                out << "Touch the reader with the same finger " << p.Stages << " times." << Qt::endl;
            else if (p.Retry.isEmpty())
                out << "Touch " << p.Done << " of " << p.Stages << " taken." << Qt::endl;
            else
                out << "That touch did not count: " << p.Retry << Qt::endl;
        });
    } catch (const EFingerprintReaderError &e) {
        NothingStored(QStringLiteral("the reader failed: ") + e.Message(), empNum);
    }
    if (stored.isEmpty())
        NothingStored(QStringLiteral("the scan was cancelled"), empNum);

    // Enrol returns the text form. Decode gives its bytes, and fromLatin1 keeps each byte as one
    // character in the column.
    employee.FingerPrint = QString::fromLatin1(FingerPrintText::Decode(stored));
    // Marked modified so that Update writes the changed column.
    employee.SetModified(true);
    employee.Update();
    out << "Stored the fingerprint of " << who << '.' << Qt::endl;
}
