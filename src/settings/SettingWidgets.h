#pragma once

#include "SettingControls.h"

#include <QVariant>
#include <functional>

class QWidget;

// The widgets of the settings editor's controls, one kind at a time: the window builds
// every control from its table row and moves values through these few functions.

// The widget of a control: its object name, entries, limits and hint set.
QWidget *CreateSettingWidget(const TSettingControl &control, QWidget *parent);
// The hint shown over a widget and in the status bar while it has the focus.
void SetSettingHint(QWidget *widget, const QString &hint);
// The value a widget holds, in the type of its kind.
QVariant SettingWidgetValue(const QWidget *widget, TControlKind kind);
// Shows a value without reporting it as an edit; an unchanged value leaves the widget as it is.
void SetSettingWidgetValue(QWidget *widget, TControlKind kind, const QVariant &value);
// Replaces a list's entries (devices, report templates), keeping what it shows.
void SetSettingWidgetEntries(QWidget *widget, const QStringList &entries);
// Calls edited when the user changes the widget.
void OnSettingWidgetEdited(QWidget *widget, TControlKind kind, const std::function<void()> &edited);
