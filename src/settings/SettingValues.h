#pragma once

#include "SettingControls.h"

#include <QVariant>

class TOrvikSettingsData;

// The value a control shows for its key, in the type of its kind (see TControlKind). A
// stored index with no entry shows no selection (-1); a radio button whose value the key
// does not hold reads as nothing (it keeps its state).
QVariant ReadSettingValue(const TSettingControl &control, TOrvikSettingsData &settings);
// Writes a control's value into its key. A list without a selection leaves the key as it
// is; a text that does not convert throws EConvertError.
void WriteSettingValue(const TSettingControl &control, TOrvikSettingsData &settings, const QVariant &value);
// The index a choice shows for a stored number: -1 when the list has no such entry.
int ChoiceIndex(const TSettingControl &control, qlonglong stored);
