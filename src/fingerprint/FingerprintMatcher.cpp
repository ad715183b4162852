/*
 * Keeps the active employees as identification candidates. Populate reloads them from the
 * database. Before each capture, OfferCandidates hands the enrolled templates to the reader and
 * remembers the refused ones in m_refused. Search then verifies each remaining template against
 * the live one, in list order.
 */
#include "FingerprintMatcher.h"

#include "FingerprintReader.h"
#include "records/modTimingLog.h"

void TFingerprintMatcher::Populate(TAdoConnection *connection)
{
    // Both are emptied before the query, so a failing query leaves no candidates.
    Employees.Clear();
    m_refused.clear();
    TAdoQuery query(connection);
    query.SQL() = QStringList{QStringLiteral("SELECT EMPNUM FROM EMPLOYEE"), QStringLiteral("WHERE ACTIVE<>0")};
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) {
        TEmployee *employee = Employees.Add();
        employee->SetAdoConnection(connection);
        employee->LoadByEmpNum(query.FieldByName(QStringLiteral("EMPNUM")).AsString());
    }
    query.Close();
}

void TFingerprintMatcher::OfferCandidates(TFingerprintReader &reader)
{
    // Refusals from the previous offer are discarded; each offer decides afresh.
    m_refused.clear();
    for (int i = 0; i < Employees.Count(); ++i) {
        const TEmployee &candidate = *Employees.Items(i);
        if (candidate.FingerPrint.isEmpty())
            continue;
        const QString why = reader.OfferCandidate(candidate.StoredFingerPrint());
        if (why.isEmpty())
            continue;
        m_refused.insert(candidate.EmpNum);
        try {
            WriteTimingLog(QStringLiteral("Fingerprint of employee ") + candidate.EmpNum + QStringLiteral(" skipped: ") + why);
        } catch (const EInOutError &) {
            // A log that cannot be written must not keep anyone from being identified.
        }
    }
}

// Each candidate is set as the stored template with the same live one before Verify. The first
// match is moved to index 0 and its number returned.
QString TFingerprintMatcher::Search(TFingerprintReader &reader, const QString &liveFeatures)
{
    for (int i = 0; i < Employees.Count(); ++i) {
        const TEmployee &candidate = *Employees.Items(i);
        if (candidate.FingerPrint.isEmpty() || m_refused.contains(candidate.EmpNum))
            continue;
        reader.SetStoredTemplate(candidate.StoredFingerPrint());
        reader.SetLiveTemplate(liveFeatures);
        if (!reader.Verify())
            continue;
        const QString empNum = candidate.EmpNum;
        Employees.Move(i, 0);
        return empNum;
    }
    return {};
}
