#pragma once

// The keyboard layout: a US layout whose virtual keys, scan codes and characters the key
// messages, shortcut routines and character tests use.

#include "platform/win/virtual_keys.h"

#include <QChar>
#include <QString>

#include <cstdint>

constexpr UINT MAPVK_VK_TO_VSC = 0;
constexpr UINT MAPVK_VSC_TO_VK = 1;
constexpr UINT MAPVK_VK_TO_CHAR = 2;
constexpr UINT MAPVK_VSC_TO_VK_EX = 3;

/// A virtual key's scan code, a scan code's virtual key (left and right keys apart with
/// MAPVK_VSC_TO_VK_EX) or a key's unshifted character (upper-case letters); 0 when none.
UINT MapVirtualKey(UINT code, UINT mapType);

/// The name the layout gives a key: the character it types without Shift (letters in upper case)
/// for a key that types one, else the key's untranslated name ("Volume Up", "Media Next"). Empty
/// for the modifier keys (Shift, Ctrl, Alt, the Windows keys) and for keys the layout lacks.
QString KeyNameText(UINT virtualKey);

/// The virtual key in the low byte and the shift state in the high byte (1 Shift, 2 Ctrl, 4 Alt)
/// that type a character; -1 when no key types it.
std::int16_t VkKeyScan(QChar character);

/// The character a key types with the given key state (256 bytes as GetKeyboardState gives,
/// Shift, Ctrl and Caps Lock counted): answers 1 and stores it, or 0 when the key types none.
Integer ToAscii(UINT virtualKey, UINT scanCode, const Byte *keyState, Word *character, UINT flags);

/// Whether the key is one of the extended keys (lParam bit 24 of key messages).
bool IsExtendedKey(UINT virtualKey);
