#include "ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ProgramFolder()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QString InstalledDataFolder(const QString &programFolder)
{
    // The install rules give the data folder's place relative to the programs' folder.
    return QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(TRELVO_DATA_FROM_PROGRAM)));
}

QString ProgramWritableFolder(const QString &programFolder)
{
    return QFileInfo(InstalledDataFolder(programFolder)).isDir() ? QString() : programFolder;
}
