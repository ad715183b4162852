/*
 * Reads this machine's identity: the host name, the effective user's login name and the root
 * volume id. The free getters route through a replaceable TWorkstation pointer, which starts at a
 * local instance and returns to it when set to null.
 */
#include "Workstation.h"

#include <QSysInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <pwd.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>
#endif

namespace {

TLocalWorkstation g_local;
TWorkstation *g_workstation = &g_local;

}  // namespace

QString FormatVolumeSerial(quint32 serial)
{
    const QString hex = QString::number(serial, 16).toUpper();
    // A serial of fewer than eight hex digits gives a shorter second part: 0xABC gives "ABC-".
    return hex.left(4) + u'-' + hex.mid(4, 4);
}

QString ComputerNameFromHost(const QString &hostName)
{
    // The system's own limit for a name; a name that long means it was not read.
    constexpr qsizetype NameLimit = 253;
    if (hostName.size() >= NameLimit)
        return {};
    return hostName.toUpper();
}

QString TLocalWorkstation::ComputerName() const
{
    return ComputerNameFromHost(QSysInfo::machineHostName());
}

QString TLocalWorkstation::LoginName() const
{
#ifdef Q_OS_WIN
    wchar_t name[257];
    DWORD size = 257;
    return GetUserNameW(name, &size) ? QString::fromWCharArray(name) : QString();
#else
    // The reentrant look-up uses a fixed buffer. A failing call, or no entry for the effective
    // user, gives an empty name.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd *found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return {};
#endif
}

QString TLocalWorkstation::VolumeSerial() const
{
#ifdef Q_OS_WIN
    DWORD serial = 0;
    if (!GetVolumeInformationW(L"C:\\", nullptr, 0, &serial, nullptr, nullptr, nullptr, 0))
        return QStringLiteral("0");
    return FormatVolumeSerial(serial);
#else
    struct statvfs info {};
    if (statvfs("/", &info) != 0)
        return QStringLiteral("0");
    // Only the low 32 bits of the file-system id are kept, matching the width of the Windows
    // serial.
    return FormatVolumeSerial(static_cast<quint32>(info.f_fsid & 0xFFFFFFFFu));
#endif
}

TWorkstation &Workstation()
{
    return *g_workstation;
}

// The pointer is not owned; the caller keeps a workstation it sets alive while it is in use.
void SetWorkstation(TWorkstation *workstation)
{
    g_workstation = workstation ? workstation : &g_local;
}

// Each getter asks the current workstation at call time, so a replacement takes effect at once.
QString GetComputerName()
{
    return Workstation().ComputerName();
}

QString GetLoginName()
{
    return Workstation().LoginName();
}

QString GetVolumeSerial()
{
    return Workstation().VolumeSerial();
}
