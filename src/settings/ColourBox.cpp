/*
 * A drop-down of named colours whose item data is the stored colour number. The standard and then
 * the system names are added once. A value matching neither is shown through a single trailing
 * Custom entry. ToQColor turns a stored number into a screen colour: plain numbers are read as
 * blue-green-red bytes, and system numbers are looked up for their fixed shade.
 */
#include "ColourBox.h"

#include <QPainter>
#include <QPixmap>

namespace {

// A value with all of these high bits set is a system colour whose low byte picks the System
// entry.
constexpr qint32 SystemColour = static_cast<qint32>(0xFF000000u);

struct TNamedColour {
    const char *name;
    quint32 bgr;  // a system colour: its number, and the classic look's shade below
    // Only system entries use a shade; standard colours leave it 0.
    quint32 shade = 0;
};

const TNamedColour Standard[] = {
    {"Black", 0x000000},  {"Maroon", 0x000080},      {"Green", 0x008000},    {"Olive", 0x008080},   {"Navy", 0x800000},
    {"Purple", 0x800080}, {"Teal", 0x808000},        {"Gray", 0x808080},     {"Silver", 0xC0C0C0},  {"Red", 0x0000FF},
    {"Lime", 0x00FF00},   {"Yellow", 0x00FFFF},      {"Blue", 0xFF0000},     {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},
    {"White", 0xFFFFFF},  {"Money Green", 0xC0DCC0}, {"Sky Blue", 0xF0CAA6}, {"Cream", 0xF0FBFF},   {"Medium Gray", 0xA4A0A0},
};

const TNamedColour System[] = {
    {"Scroll Bar", 0, 0xC8D0D4},
    {"Background", 1, 0x808000},
    {"Active Caption", 2, 0x6A240A},
    {"Inactive Caption", 3, 0x808080},
    {"Menu", 4, 0xC8D0D4},
    {"Window", 5, 0xFFFFFF},
    {"Window Frame", 6, 0x000000},
    {"Menu Text", 7, 0x000000},
    {"Window Text", 8, 0x000000},
    {"Caption Text", 9, 0xFFFFFF},
    {"Active Border", 10, 0xC8D0D4},
    {"Inactive Border", 11, 0xC8D0D4},
    {"App Workspace", 12, 0x808080},
    {"Highlight", 13, 0x6A240A},
    {"Highlight Text", 14, 0xFFFFFF},
    {"Button Face", 15, 0xC8D0D4},
    {"Button Shadow", 16, 0x808080},
    {"Gray Text", 17, 0x808080},
    {"Button Text", 18, 0x000000},
    {"Inactive Caption Text", 19, 0xC8D0D4},
    {"Button Highlight", 20, 0xFFFFFF},
    {"3D Dark Shadow", 21, 0x404040},
    {"3D Light", 22, 0xC8D0D4},
    {"Info Text", 23, 0x000000},
    {"Info Background", 24, 0xE1FFFF},
    {"Hot Light", 26, 0x800000},
    {"Gradient Active Caption", 27, 0xF0CAA6},
    {"Gradient Inactive Caption", 28, 0xC0C0C0},
    {"Menu Highlight", 29, 0x6A240A},
    {"Menu Bar", 30, 0xC8D0D4},
};

QColor FromBgr(quint32 bgr)
{
    // The low byte is red: Maroon 0x000080 gives QColor(0x80, 0, 0).
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

}  // namespace

TColourBox::TColourBox(QWidget *parent) : QComboBox(parent)
{
    for (const TNamedColour &c : Standard)
        AddColour(QString::fromLatin1(c.name), static_cast<qint32>(c.bgr));
    for (const TNamedColour &c : System)
        AddColour(QString::fromLatin1(c.name), SystemColour | static_cast<qint32>(c.bgr));
    // The Custom entry, when present, sits at this index.
    m_namedCount = count();
}

QColor TColourBox::ToQColor(qint32 colour)
{
    // 0xFF00000F has low byte 15 and shows as the Button Face shade; a number in no entry, such as
    // 25, shows gray.
    if ((colour & SystemColour) == SystemColour) {
        for (const TNamedColour &c : System)
            if (static_cast<qint32>(c.bgr) == (colour & 0xFF))
                return FromBgr(c.shade);
        return Qt::gray;
    }
    return FromBgr(static_cast<quint32>(colour));
}

void TColourBox::AddColour(const QString &name, qint32 colour)
{
    QPixmap swatch(16, 12);
    swatch.fill(ToQColor(colour));
    // The temporary painter draws the outline with its default pen and ends before the pixmap goes
    // into the icon.
    QPainter(&swatch).drawRect(0, 0, swatch.width() - 1, swatch.height() - 1);
    addItem(QIcon(swatch), name, colour);
}

qint32 TColourBox::Value() const
{
    return currentData().toInt();
}

void TColourBox::SetValue(qint32 colour)
{
    int index = findData(colour);
    if (index < 0) {
        // One "Custom" entry, holding the last colour of no name.
        if (count() > m_namedCount)
            removeItem(m_namedCount);
        AddColour(QStringLiteral("Custom"), colour);
        // The new Custom entry is the first after the named ones.
        index = m_namedCount;
    }
    setCurrentIndex(index);
}
