#pragma once

#include <QComboBox>

// A drop-down of named colours (the standard, extended and system colours), each with its
// swatch. Its value is the colour as the suite stores it: 0x00BBGGRR, or a system colour
// 0xFF0000nn read as a signed number. A stored value of no named colour shows as "Custom".
class TColourBox : public QComboBox {
    Q_OBJECT
public:
    explicit TColourBox(QWidget *parent = nullptr);

    qint32 Value() const;
    void SetValue(qint32 colour);

    // The colour a stored value shows as on this screen.
    static QColor ToQColor(qint32 colour);

private:
    void AddColour(const QString &name, qint32 colour);

    int m_namedCount = 0;
};
