#pragma once

// Qt's key codes and the virtual keys of key messages. Only the window layer includes this
// header.

#include "platform/win/types.h"

#include <Qt>

namespace window_internal {

/// The virtual key of a Qt key (keypad keys by the keypad modifier); 0 when there is none.
Word VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers);
/// A Qt key for a virtual key and whether it lies on the keypad (for synthetic input).
int QtKeyFromVirtualKey(Word virtualKey, bool *keypad);

} // namespace window_internal
