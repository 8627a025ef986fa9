#pragma once

// What forms keep for every control beyond the control's own properties: the popup menu a right
// click on it shows, and whether it shows its hint in a hint window (its own ShowHint, or its
// parent's while ParentShowHint is set, the default). The entries go when the control or the
// menu is freed.

#include "platform/win/types.h"

#include <QString>

class TControl;
class TPopupMenu;

TPopupMenu *ControlPopupMenu(const TControl *Control);
void SetControlPopupMenu(TControl *Control, TPopupMenu *Menu);
/// The menu a right click on the control shows: its own, or the nearest parent's.
TPopupMenu *EffectivePopupMenu(const TControl *Control);

/// Whether the control shows hint windows (with ParentShowHint: as its parent does).
bool ControlShowHint(const TControl *Control);
/// Sets ShowHint and clears ParentShowHint.
void SetControlShowHint(TControl *Control, bool Value);
bool ControlParentShowHint(const TControl *Control);
void SetControlParentShowHint(TControl *Control, bool Value);

/// The hint of a control, or of the nearest parent that has one.
QString ControlHint(const TControl *Control);
