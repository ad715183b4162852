#pragma once

#include "data/AdoObjects.h"
#include "fingerprint/FingerprintMatcher.h"
#include "records/clsEmployee.h"

// A finger by name, as the FingerPrint column stores its template.
inline QString Finger(const char *name)
{
    return FingerPrintText::Encode(QByteArray(name));
}

// The category the enrolled employees belong to.
inline void AddDriverCategory(TAdoConnection &con)
{
    con.Exec(QStringLiteral("INSERT INTO EmpCat (Category, Descriptn) VALUES ('DRIVER', 'Driver')"));
}

// An employee of category DRIVER (AddDriverCategory) with that template; none when the
// text is empty.
inline void AddEnrolledEmployee(TAdoConnection &con, const char *empNum, const char *lastName, bool active, const QString &print)
{
    TAdoCommand cmd(&con);
    cmd.SetCommandText(QStringLiteral("INSERT INTO Employee (EmpNum, Category, FirstName, LastName, Active, FingerPrint) "
                                      "VALUES (:EmpNum, 'DRIVER', 'Sam', :LastName, :Active, :FingerPrint)"));
    cmd.ParamByName(QStringLiteral("EmpNum")).SetString(QString::fromLatin1(empNum));
    cmd.ParamByName(QStringLiteral("LastName")).SetString(QString::fromLatin1(lastName));
    cmd.ParamByName(QStringLiteral("Active")).SetBoolean(active);
    if (print.isEmpty())
        cmd.ParamByName(QStringLiteral("FingerPrint")).SetNull(TFieldType::String);
    else
        cmd.ParamByName(QStringLiteral("FingerPrint")).SetString(print);
    cmd.Execute();
}

// Candidates in a known order, as a search finds them: number and template text.
inline void SetCandidates(TFingerprintMatcher &matcher, std::initializer_list<std::pair<const char *, QString>> candidates)
{
    matcher.Employees.Clear();
    for (const auto &[empNum, print] : candidates) {
        TEmployee *e = matcher.Employees.Add();
        e->EmpNum = QString::fromLatin1(empNum);
        e->FingerPrint = QString::fromLatin1(FingerPrintText::Decode(print));
    }
}

inline QStringList CandidateOrder(const TFingerprintMatcher &matcher)
{
    QStringList order;
    for (int i = 0; i < matcher.Employees.Count(); ++i)
        order << matcher.Employees.Items(i)->EmpNum;
    return order;
}
