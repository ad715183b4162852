#pragma once

#include "base/ProgramFolders.h"

#include <QList>
#include <QString>
#include <QStringList>

// The report templates a printer link can print through: "*.rpt" files in "reports/printer"
// beside the program (a build folder), then in the user's data folder, then in the
// installed data folder.
struct TReportFile {
    QString Name;  // the file name without folder and extension
    QString Path;  // the full path
};

QStringList ReportFolders(const QString &programFolder = ProgramFolder());
// The templates of those folders in name order; a name found in an earlier folder hides
// the same name in a later one.
QList<TReportFile> ListReportFiles(const QStringList &folders);
// The name a stored report file name shows as: without folder, extension or surrounding
// blanks, whichever way its folders are written.
QString ReportDisplayName(const QString &reportFileName);
