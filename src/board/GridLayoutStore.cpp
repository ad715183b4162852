/*
 * Decides where the column-layout INI file lives and reads or writes its single "Grid/Columns"
 * value through QSettings. The path is chosen again on every call: the program folder when it can
 * be written, otherwise the user folder.
 */
#include "GridLayoutStore.h"

#include "base/ProgramFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString FileName = QStringLiteral("Trevlo.INI");
const QString Key = QStringLiteral("Grid/Columns");

// The folder must be a writable directory, and an existing INI file must itself be writable; a
// read-only file there sends the store to the user folder.
bool CanWrite(const QString &folder)
{
    const QFileInfo dir(folder);
    if (!dir.isDir() || !dir.isWritable())
        return false;
    const QFileInfo file(QDir(folder).filePath(FileName));
    return !file.exists() || file.isWritable();
}

}  // namespace

TGridLayoutStore::TGridLayoutStore(QString programFolder, QString userFolder)
    : m_programFolder(std::move(programFolder)), m_userFolder(std::move(userFolder))
{
}

TGridLayoutStore TGridLayoutStore::ForProgram()
{
    return TGridLayoutStore(ProgramWritableFolder(),
                            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Tessaron"));
}

QString TGridLayoutStore::Path() const
{
    return QDir(CanWrite(m_programFolder) ? m_programFolder : m_userFolder).filePath(FileName);
}

TGridLayout TGridLayoutStore::Read() const
{
    const QSettings ini(Path(), QSettings::IniFormat);
    const QString saved = ini.value(Key).toString();
    // A missing key or empty text gives the default layout.
    return saved.isEmpty() ? TGridLayout::Default() : TGridLayout::Parse(saved);
}

bool TGridLayoutStore::Write(const TGridLayout &layout) const
{
    const QString path = Path();
    // This creates the user folder on first use; if it cannot be created, nothing is written.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(Key, layout.ToText());
    ini.sync();
    // sync() flushes the file now, so status() reports a write or format error to the caller.
    return ini.status() == QSettings::NoError;
}
