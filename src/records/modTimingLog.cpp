/*
 * Appends time-stamped lines to a timing log when this till logs times, creating the log's folder
 * as needed. The one-argument call writes to the platform's default log file.
 */
#include "modTimingLog.h"

#include "base/DateTimes.h"
#include "clsOrvikSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString OrvikDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Tessaron/Orvik");
}

QString TimingLogFile()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\OrvikLogging.txt");
#else
    return OrvikDataFolder() + QStringLiteral("/OrvikLogging.txt");
#endif
}

void WriteTimingLog(const QString &text)
{
    WriteTimingLog(text, TimingLogFile());
}

void WriteTimingLog(const QString &text, const QString &fileName)
{
    if (!OrvikSettings || !OrvikSettings->ThisTill().LogsTimes())
        return;
    // The file is opened for appending on each call and closed as it leaves scope.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    const QString line = DateTimes::ToQDateTime(DateTimes::Now()).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz ")) + text + u'\n';
    // A failed open or write throws with the native path and Qt's error text.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text) || file.write(line.toUtf8()) < 0)
        throw EInOutError(QStringLiteral("Cannot write to ") + QDir::toNativeSeparators(fileName) + QStringLiteral(": ") +
                          file.errorString());
}
