#pragma once

#include "base/clsEVxException.h"

// An error passed on with the heading its report is to carry: the message is still the
// original's, the heading and the place are those of the operation that passes it on.
class ETitledError : public EVxException {
public:
    ETitledError(QString title, QString message, QString raisedIn)
        : EVxException(std::move(message), std::move(raisedIn)), m_title(std::move(title))
    {
    }
    const QString &Title() const { return m_title; }

private:
    QString m_title;
};

// The texts of the port errors.
namespace PortErrors {
inline QString OpenFailed(const QString &device)
{
    return QStringLiteral("An error occurred while opening the printer on [") + device + QStringLiteral("]");
}
inline QString WriteFailed(const QString &device)
{
    return QStringLiteral("An error occurred while writing to the printer on [") + device + QStringLiteral("]");
}
}  // namespace PortErrors
