#pragma once

// The keyboard side of forms: dialog keys and accelerator characters, focus order, and the
// filter that offers each key to the shortcuts and dialog keys before the focused control.

#include "platform/win/messages.h"

#include <vector>

class TCustomForm;
class TWinControl;

namespace forms_internal {

/// CM_DIALOGKEY and CM_DIALOGCHAR of a form: Tab and the arrows move the focus, other keys
/// and characters go to the controls of the form, depth first, until one takes them.
void DialogKey(TCustomForm *Form, TMessage &Message);

/// The windowed controls inside Parent in tab order (each followed by its own).
std::vector<TWinControl *> TabOrderList(TWinControl *Parent);

/// The next control after CurControl in Parent's tab order that can take the focus (with
/// CheckTabStop only those with TabStop; with CheckParent only Parent's own children).
TWinControl *FindNextControl(TWinControl *Parent,
                             TWinControl *CurControl,
                             bool GoForward,
                             bool CheckTabStop,
                             bool CheckParent);

/// Key downs and characters: shortcuts, dialog keys and accelerators. True when used up.
bool FilterKeyMessage(MSG &Msg);

} // namespace forms_internal
