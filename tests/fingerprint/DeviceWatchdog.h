#pragma once

#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// A finger that never reaches the device fails the test, through `abort` ending the wait,
// instead of hanging it.
class TDeviceWatchdog {
public:
    explicit TDeviceWatchdog(std::function<void()> abort)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [abort = std::move(abort)] {
            ADD_FAILURE() << "the device waited too long";
            abort();
        });
        m_timer.start(30'000);
    }

private:
    QTimer m_timer;
};
