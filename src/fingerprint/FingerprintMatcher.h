#pragma once

#include "records/clsEmployee.h"

#include <QSet>

class TAdoConnection;
class TFingerprintReader;

// The active employees with their stored templates, in the order a search tries them; a
// match moves to the front so that the next search tries it first.
class TFingerprintMatcher {
public:
    // Reads the active employees anew. Throws on a database error, keeping those read so far.
    void Populate(TAdoConnection *connection);
    // Hands the reader each enrolled candidate's template, in search order. Those it cannot
    // read (made by another kind of reader, or damaged) are left out of the next searches,
    // each with a line in the timing log.
    void OfferCandidates(TFingerprintReader &reader);
    // The employee number of the first candidate whose template the reader verifies against
    // the live one, or empty. Candidates without a template, or with one the reader refused,
    // are skipped. Reader errors propagate.
    QString Search(TFingerprintReader &reader, const QString &liveFeatures);

    TEmployees Employees;

private:
    QSet<QString> m_refused;  // employee numbers
};
