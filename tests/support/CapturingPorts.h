#pragma once

#include "printing/PrinterPort.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

// Printer ports that keep what is written, installed for the life of the object. Each
// port opened is one job: its device, its bytes and whether it was closed.
class TCapturingPorts : public TPrinterPorts {
public:
    struct TJob {
        QString device;
        QByteArray bytes;
        bool closed = false;
    };

    TCapturingPorts();
    ~TCapturingPorts() override;

    std::unique_ptr<TPrinterPort> Open(const QString &device) override;

    // Opening a device for which this gives a reason fails with it.
    std::function<QString(const QString &device)> RefuseOpen;
    // A write that would take a job past this many bytes fails (negative: never).
    qsizetype FailAfterBytes = -1;

    QList<TJob> Jobs;
    QByteArray AllBytes() const;  // every job's bytes, in order
};
