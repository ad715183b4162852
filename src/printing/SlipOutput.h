#pragma once

#include "PrinterPort.h"
#include "SlipText.h"

// Writes a slip to an open port item by item: control codes as they are, texts in the
// printers' code page. A failing write names the device.
class TSlipOutput {
public:
    TSlipOutput(TPrinterPort &port, QString device) : m_port(port), m_device(std::move(device)) {}

    TSlipOutput &operator<<(const QByteArray &code)
    {
        if (!code.isEmpty())
            Write(code);
        return *this;
    }
    TSlipOutput &operator<<(const QString &text)
    {
        if (!text.isEmpty())
            Write(SlipText::Encode(text));
        return *this;
    }
    TSlipOutput &operator<<(QChar ch) { return *this << QString(ch); }
    // The same item n times.
    TSlipOutput &Repeat(const QByteArray &code, int n)
    {
        for (int i = 0; i < n; ++i)
            *this << code;
        return *this;
    }

private:
    void Write(const QByteArray &bytes);

    TPrinterPort &m_port;
    QString m_device;
};
