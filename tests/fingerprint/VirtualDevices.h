#pragma once

#include <QByteArray>
#include <QtGlobal>

// libfprint finds its virtual devices by these variables: a test uses the one it names (or
// none), whatever the environment it was started in, and leaves none behind.
inline void UseVirtualDevice(const char *variable, const QByteArray &socket)
{
    for (const char *name : {"FP_VIRTUAL_DEVICE", "FP_VIRTUAL_IMAGE", "FP_VIRTUAL_DEVICE_STORAGE"})
        qunsetenv(name);
    if (variable)
        qputenv(variable, socket);
}

inline void UseNoVirtualDevice()
{
    UseVirtualDevice(nullptr, {});
}
