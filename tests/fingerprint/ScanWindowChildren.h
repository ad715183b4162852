#pragma once

#include "fingerprint/FFingerPrint.h"
#include "support/WidgetChild.h"

#include <QLabel>

// The prompt the scan tests identify a driver with, and the status the window shows.
inline const QString ScanPrompt = QStringLiteral("Enter Driver Password");

inline QString StatusOf(const TfrmFingerPrint &form)
{
    return Child<QLabel>(form, "lblStatus")->text();
}
