/*
 * Converts between a settings key's stored item and the value a control of each kind shows, as a
 * QVariant. ReadSettingValue and WriteSettingValue both first switch on the control's access. A
 * special access handles the key and returns at once, while the others break out to a second
 * switch on the kind. Till-only and shop-only accessors are reached through LocalOf and GlobalOf,
 * which throw EVxException naming the key when the settings object is of the other class. Times
 * are stored as a fraction of a day and shown to the minute.
 */
#include "SettingValues.h"

#include "base/clsEVxException.h"
#include "base/Currency.h"
#include "records/clsOrvikSettings.h"

#include <QTime>
#include <cmath>

namespace {

// Casts to the till's settings class, so a LogoPath control used with the shop's settings throws
// instead of reading.
TOrvikLocalSettings &LocalOf(const TSettingControl &control, TOrvikSettingsData &settings)
{
    auto *local = dynamic_cast<TOrvikLocalSettings *>(&settings);
    if (!local)
        throw EVxException(QStringLiteral("%1 is a setting of a till").arg(control.Key()), QStringLiteral("WriteSettingValue"));
    return *local;
}

TOrvikGlobalSettings &GlobalOf(const TSettingControl &control, TOrvikSettingsData &settings)
{
    auto *global = dynamic_cast<TOrvikGlobalSettings *>(&settings);
    if (!global)
        throw EVxException(QStringLiteral("%1 is a setting of the shop").arg(control.Key()), QStringLiteral("WriteSettingValue"));
    return *global;
}

// 86,400,000 milliseconds, the unit a fraction of a day is scaled by.
constexpr qint64 DayMSecs = 24 * 60 * 60 * 1000;

// The time a stored fraction of a day stands for, to the minute the box shows.
QTime TimeOfDay(TDateTime fraction)
{
    // Fraction 0.5 gives 43,200,000 ms, which is 12:00. The modulo folds a fraction that rounds up
    // to a whole day back to 00:00. The next line then drops the seconds.
    const QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(std::llround(DateTimes::TimeOf(fraction) * DayMSecs) % DayMSecs));
    return QTime(time.hour(), time.minute());
}

}  // namespace

// With three entries, stored 2 gives 2, while stored 3 or -1 gives -1.
int ChoiceIndex(const TSettingControl &control, qlonglong stored)
{
    return stored >= 0 && stored < control.Choices().size() ? static_cast<int>(stored) : -1;
}

QVariant ReadSettingValue(const TSettingControl &control, TOrvikSettingsData &settings)
{
    TSysDataItem *item = settings.Setting(control.Key());
    switch (control.access) {
    case TKeyAccess::LogoPath: return LocalOf(control, settings).LogoPath();
    case TKeyAccess::FloatTextAsCurrency: return SysDataFormat::FloatToText(item->AsFloat());
    // Reading can change the settings: an unreadable key is rewritten as 0 and shows the first
    // entry.
    case TKeyAccess::ZeroWhenUnreadable: try { return ChoiceIndex(control, item->AsInteger());
        } catch (const EConvertError &) {
            item->SetAsInteger(0);
            return 0;
        }
    case TKeyAccess::RoundedInteger: return QVariant::fromValue(Currency::FromUnits(item->AsInteger()));
    case TKeyAccess::PicklistFlag: return GlobalOf(control, settings).PicklistColumns().test(static_cast<size_t>(control.value));
    case TKeyAccess::Plain:
    case TKeyAccess::SevenBits:
    case TKeyAccess::Absolute:
    case TKeyAccess::AtOnce: break;
    }
    switch (control.kind) {
    // With value 3, a key holding 3 gives true. Any other number gives a null QVariant, not false.
    case TControlKind::Radio: return item->AsInteger() == control.value ? QVariant(true) : QVariant();
    case TControlKind::Time: return TimeOfDay(item->AsTime());
    case TControlKind::Lines: break;
    case TControlKind::Check: return item->AsBoolean();
    case TControlKind::Text:
    case TControlKind::Device:
    case TControlKind::NumberText: return item->AsString();
    case TControlKind::Choice: return ChoiceIndex(control, item->AsInteger());
    case TControlKind::Spin:
    case TControlKind::Colour: return item->AsInteger();
    case TControlKind::FloatSpin: return item->AsFloat();
    case TControlKind::Amount: return QVariant::fromValue(item->AsCurrency());
    }
    // Lines falls through to here and reads as an empty QVariant.
    return {};
}

void WriteSettingValue(const TSettingControl &control, TOrvikSettingsData &settings, const QVariant &value)
{
    TSysDataItem *item = settings.Setting(control.Key());
    switch (control.access) {
    case TKeyAccess::LogoPath: return LocalOf(control, settings).SetLogoPath(value.toString());
    // The text is parsed as a float, which can throw EConvertError, and then stored as a currency
    // amount.
    case TKeyAccess::FloatTextAsCurrency: return item->SetAsCurrency(Currency::FromDouble(SysDataFormat::TextToFloat(value.toString())));
    case TKeyAccess::SevenBits:
        // A negative index means no selection and leaves the key unchanged. Index 130 is stored as
        // 130 & 0x7F = 2.
        if (value.toInt() >= 0)
            item->SetAsInteger(value.toInt() & 0x7F);
        return;
    // llround rounds halves away from zero, so 12.5 is saved as 13 and -12.5 as -13.
    case TKeyAccess::RoundedInteger: return item->SetAsInteger(std::llround(value.value<Currency>().ToDouble()));
    case TKeyAccess::Absolute: return item->SetAsFloat(std::fabs(value.value<Currency>().ToDouble()));
    // Flag 2 is set on every save, whatever the control's own flag is.
    case TKeyAccess::PicklistFlag: {
        TOrvikGlobalSettings &global = GlobalOf(control, settings);
        TPicklistColumns columns = global.PicklistColumns();
        columns[2] = true;
        columns[static_cast<size_t>(control.value)] = value.toBool();
        if (columns != global.PicklistColumns())  // the same flags leave the key untouched
            global.SetPicklistColumns(columns);
        return;
    }
    case TKeyAccess::Plain:
    case TKeyAccess::ZeroWhenUnreadable:
    case TKeyAccess::AtOnce: break;
    }
    switch (control.kind) {
    case TControlKind::Radio:
        // Only the ticked button writes, so an unticked one never overwrites the number its ticked
        // partner stores.
        if (value.toBool())
            item->SetAsInteger(control.value);
        return;
    case TControlKind::Time: {
        // The box shows minutes: a stored time it shows unchanged stays as written.
        const QTime time = value.toTime();
        // Stored 08:30:45 shows as 08:30. If the box still holds 08:30, the seconds are kept, and
        // a new 12:00 is saved as 0.5.
        if (time.isValid() && time != TimeOfDay(item->AsTime()))
            item->SetAsTime(time.msecsSinceStartOfDay() / static_cast<double>(DayMSecs));
        return;
    }
    // Lines controls are never written here.
    case TControlKind::Lines: return;
    case TControlKind::Check: return item->SetAsBoolean(value.toBool());
    case TControlKind::Text:
    case TControlKind::Device:
    case TControlKind::NumberText: return item->SetAsString(value.toString());
    case TControlKind::Choice:
        if (value.toInt() >= 0)  // no selection: the stored number stays
            item->SetAsInteger(value.toInt());
        return;
    case TControlKind::Spin:
    case TControlKind::Colour: return item->SetAsInteger(value.toLongLong());
    case TControlKind::FloatSpin: return item->SetAsFloat(value.toDouble());
    case TControlKind::Amount: return item->SetAsCurrency(value.value<Currency>());
    }
}
