/*
 * Builds the ordered list of picture folders and finds a picture's file in the first folder
 * holding its name, exact spelling first, then any case.
 */
#include "SlipPictures.h"

#include "records/modTimingLog.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString ImageSubfolder = QStringLiteral("images");

}  // namespace

QStringList ImageFolders(const QString &programFolder)
{
    return {QDir(OrvikDataFolder()).filePath(ImageSubfolder), QDir(programFolder).filePath(ImageSubfolder),
            QDir(InstalledDataFolder(programFolder)).filePath(ImageSubfolder)};
}

QString FindImage(const QString &name, const QStringList &folders)
{
    // Backslashes become slashes so that fileName drops a Windows folder: "C:\pics\logo.bmp "
    // gives "logo.bmp"; a bare folder gives empty, which finds nothing.
    const QString file = QFileInfo(QString(name).replace(u'\\', u'/').trimmed()).fileName();
    if (file.isEmpty())
        return {};
    for (const QString &folder : folders) {
        const QDir dir(folder);
        if (dir.exists(file))
            return dir.filePath(file);
        // Pictures copied from Windows keep their own case ("header.BMP").
        const QStringList same = dir.entryList({file}, QDir::Files, QDir::Name);
        if (!same.isEmpty())
            return dir.filePath(same.first());
    }
    return {};
}
