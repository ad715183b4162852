/*
 * Finds report templates. It builds the three candidate folders in order, lists their .rpt files
 * with the earlier folder winning a name clash, and reduces a stored report file name to the name
 * it shows as.
 */
#include "ReportFiles.h"

#include "records/modTimingLog.h"
#include "base/modUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

const QString ReportSubfolder = QStringLiteral("reports/printer");

}  // namespace

QStringList ReportFolders(const QString &programFolder)
{
    return {QDir(programFolder).filePath(ReportSubfolder), QDir(OrvikDataFolder()).filePath(ReportSubfolder),
            QDir(InstalledDataFolder(programFolder)).filePath(ReportSubfolder)};
}

QList<TReportFile> ListReportFiles(const QStringList &folders)
{
    QList<TReportFile> files;
    QSet<QString> seen;
    for (const QString &folder : folders) {
        const QFileInfoList found =
            QDir(folder).entryInfoList({QStringLiteral("*.rpt")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo &file : found) {
            const QString name = file.completeBaseName();
            // Names are compared in lower case, so "Sales.rpt" in the first folder hides
            // "sales.rpt" in a later one.
            if (!seen.contains(name.toLower())) {
                seen.insert(name.toLower());
                files.append({name, file.absoluteFilePath()});
            }
        }
    }
    std::stable_sort(files.begin(), files.end(),
                     [](const TReportFile &a, const TReportFile &b) { return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0; });
    return files;
}

QString ReportDisplayName(const QString &reportFileName)
{
    // Backslashes become slashes, so a name stored with Windows folders, such as "C:\r\Sales.rpt",
    // still shows as "Sales" here.
    const QString path = TrimBlanks(reportFileName).replace(u'\\', u'/');
    return path.isEmpty() ? QString() : QFileInfo(path).completeBaseName();
}
