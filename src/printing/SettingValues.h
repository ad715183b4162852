#pragma once

#include "base/Currency.h"
#include "base/clsEVxException.h"
#include "data/clsSysData.h"

#include <type_traits>

// A setting read into value as value's type; a missing setting, or one whose text does not
// read as that type, leaves value as it was (its default).
template <class T>
void ReadSetting(TSysDataItem *item, T &value)
{
    if (!item)
        return;
    try {
        if constexpr (std::is_same_v<T, bool>)
            value = item->AsBoolean();
        else if constexpr (std::is_same_v<T, Currency>)
            value = item->AsCurrency();
        else if constexpr (std::is_floating_point_v<T>)
            value = item->AsFloat();
        else
            value = static_cast<T>(item->AsInteger());
    } catch (const EConvertError &) {
    }
}
