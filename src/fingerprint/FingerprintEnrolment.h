#pragma once

#include <QString>

class QTextStream;
class TAdoConnection;
class TFingerprintEnroller;

// Takes the finger of employee empNum on the reader, telling `out` how it goes, and stores
// its template in his FingerPrint column, replacing any there. Stores nothing, and throws
// EVxException saying why, when there is no such employee, the scan was cancelled or the
// reader failed. Database errors propagate.
void EnrolFingerprint(TAdoConnection &connection, TFingerprintEnroller &reader, const QString &empNum, QTextStream &out);
