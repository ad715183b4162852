#include "SettingValues.h"

#include "base/clsEVxException.h"
#include "base/Currency.h"
#include "records/clsOrvikSettings.h"

namespace {

TOrvikLocalSettings &LocalOf(const TControlSpec &control, TOrvikSettingsData &settings)
{
    auto *local = dynamic_cast<TOrvikLocalSettings *>(&settings);
    if (!local)
        throw EVxException(QStringLiteral("%1 is a setting of a till").arg(control.Key()), QStringLiteral("WriteSettingValue"));
    return *local;
}

} // namespace

int ChoiceIndex(const TControlSpec &control, qlonglong stored)
{
    return stored >= 0 && stored < control.Choices().size() ? static_cast<int>(stored) : -1;
}

QVariant ReadSettingValue(const TControlSpec &control, TOrvikSettingsData &settings)
{
    TSysDataItem *item = settings.Setting(control.Key());
    switch (control.access) {
    case TKeyAccess::LogoPath: return LocalOf(control, settings).LogoPath();
    case TKeyAccess::FloatTextAsCurrency: return SysDataFormat::FloatToText(item->AsFloat());
    case TKeyAccess::ZeroWhenUnreadable:
        try {
            return ChoiceIndex(control, item->AsInteger());
        } catch (const EConvertError &) {
            item->SetAsInteger(0);
            return 0;
        }
    case TKeyAccess::Plain:
    case TKeyAccess::SevenBits: break;
    }
    switch (control.kind) {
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
    return {};
}

void WriteSettingValue(const TControlSpec &control, TOrvikSettingsData &settings, const QVariant &value)
{
    TSysDataItem *item = settings.Setting(control.Key());
    switch (control.access) {
    case TKeyAccess::LogoPath: return LocalOf(control, settings).SetLogoPath(value.toString());
    case TKeyAccess::FloatTextAsCurrency:
        return item->SetAsCurrency(Currency::FromDouble(SysDataFormat::TextToFloat(value.toString())));
    case TKeyAccess::SevenBits:
        if (value.toInt() >= 0)
            item->SetAsInteger(value.toInt() & 0x7F);
        return;
    case TKeyAccess::Plain:
    case TKeyAccess::ZeroWhenUnreadable: break;
    }
    switch (control.kind) {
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
