#pragma once

#include <QString>
#include <QStringList>
#include <span>

// The settings editor's pages, groups and controls as data: each control is declared once,
// and the window, the display, the save and the change tracking all walk these tables.

// What a control is, and the type of the value it holds.
enum class TControlKind {
    Check,       // bool
    Text,        // QString
    Choice,      // int: the index of the chosen entry, -1 for none
    Device,      // QString: an editable list of the system's printers
    Spin,        // int, within Min to Max (no limits when both are 0)
    FloatSpin,   // double, within Min to Max by Step
    Amount,      // Currency
    Colour,      // int: a colour value as the suite stores it
    NumberText,  // QString: a number box whose text is kept as typed
    Time,        // QTime: a time of day shown "HH:MM"
    Radio,       // bool: ticked when the key holds the control's value
    Lines,       // QString: a multi-line box, one entry a line
};

// How a control's key is read and written beyond the accessor of its kind.
enum class TKeyAccess {
    Plain,
    SevenBits,            // an index written as its low seven bits ("FORM LOOK", "OPENING FORM")
    ZeroWhenUnreadable,   // a key that does not read as a number is set to 0 ("INV POLE")
    FloatTextAsCurrency,  // shown as the float reading, saved as an amount ("TILL FLOAT")
    LogoPath,             // the two-column path of "LOGO PATH"
    RoundedInteger,       // an integer shown in an amount box, saved rounded to a whole number
    Absolute,             // an amount saved through the float writer as its absolute value
    PicklistFlag,         // the flag `value` of "PICKLIST COLUMNS"; saving always stores flag 2
    AtOnce,               // written by the edit itself, at once, and not by the save
};

struct TSettingControl {
    const char *group;    // object name of the group it sits in
    const char *name;     // object name of the control
    const char *caption;  // nullptr: the control has none
    TControlKind kind;
    const char *key = nullptr;  // the settings key; nullptr for a record's field
    TKeyAccess access = TKeyAccess::Plain;
    const char *choices = nullptr;  // the entries, separated by '|'
    double min = 0;
    double max = 0;  // Text: the longest text; Amount: the largest amount (0: none)
    double step = 1;
    const char *hint = nullptr;
    bool hidden = false;
    const char *suffix = nullptr;      // a word after the box ("seconds")
    const char *prefix = nullptr;      // a word before the box
    const char *note = nullptr;        // a line of text under the control
    int value = 0;                     // Radio: the key's value it stands for; PicklistFlag: the flag
    const char *visibleKey = nullptr;  // shown only while this shop key is true

    bool HasKey() const { return key != nullptr; }
    QString Name() const { return QString::fromLatin1(name); }
    QString Key() const { return QString::fromLatin1(key); }
    QStringList Choices() const;
};

// A page of one of the page controls.
struct TSettingsPage {
    const char *pageControl;  // object name of the page control holding it
    const char *name;
    const char *caption;
};

// A group box on a page, or inside another group. Child groups sit in columns; a group's
// own controls fill `columns` columns in table order.
struct TSettingsGroup {
    const char *container;  // a page's or a group's object name
    const char *name;
    const char *title;  // empty: no frame or title
    int column = 0;
    int columns = 1;
    const char *hint = nullptr;
    bool hidden = false;
    const char *visibleKey = nullptr;  // shown only while this shop key is true
    const char *note = nullptr;        // a line of text above its controls
};

// The page controls: the top one, then those inside its pages.
namespace SettingPages {
inline constexpr const char *Top = "PageControl";
inline constexpr const char *SpecificComputer = "pagectrlSpecificComputer";
inline constexpr const char *AllComputers = "pagectrlAllComputers";
inline constexpr const char *Program = "pgcProgram";
inline constexpr const char *PrinterDefinitions = "pagectrlPrinters";
}  // namespace SettingPages

std::span<const TSettingsPage> SettingsPages();
std::span<const TSettingsGroup> SettingsGroups();
// The keys of the displayed till, and those of the whole shop (class "GLOBAL").
std::span<const TSettingControl> TillSettingControls();
std::span<const TSettingControl> ShopSettingControls();
// The control of that name in either table, or nullptr.
const TSettingControl *FindSettingControl(const QString &name);
