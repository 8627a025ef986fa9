#include "platform/win/window/keyboard_layout.h"

#include "platform/win/window/internal/qt_keys.h"

#include <QKeySequence>

#include <array>

namespace {

struct TKeyInfo
{
    Word Key;
    UINT Scan;
    bool Extended;
    char Plain;
    char Shifted;
};

// The US layout: virtual key, scan code, extended flag and the characters typed without and
// with Shift (letters are listed in lower case; digits and punctuation as printed on the keys).
constexpr TKeyInfo Keys[] = {
    {VK_ESCAPE, 0x01, false, '\x1b', '\x1b'},
    {'1', 0x02, false, '1', '!'},
    {'2', 0x03, false, '2', '@'},
    {'3', 0x04, false, '3', '#'},
    {'4', 0x05, false, '4', '$'},
    {'5', 0x06, false, '5', '%'},
    {'6', 0x07, false, '6', '^'},
    {'7', 0x08, false, '7', '&'},
    {'8', 0x09, false, '8', '*'},
    {'9', 0x0A, false, '9', '('},
    {'0', 0x0B, false, '0', ')'},
    {VK_OEM_MINUS, 0x0C, false, '-', '_'},
    {VK_OEM_PLUS, 0x0D, false, '=', '+'},
    {VK_BACK, 0x0E, false, '\b', '\b'},
    {VK_TAB, 0x0F, false, '\t', '\t'},
    {'Q', 0x10, false, 'q', 'Q'},
    {'W', 0x11, false, 'w', 'W'},
    {'E', 0x12, false, 'e', 'E'},
    {'R', 0x13, false, 'r', 'R'},
    {'T', 0x14, false, 't', 'T'},
    {'Y', 0x15, false, 'y', 'Y'},
    {'U', 0x16, false, 'u', 'U'},
    {'I', 0x17, false, 'i', 'I'},
    {'O', 0x18, false, 'o', 'O'},
    {'P', 0x19, false, 'p', 'P'},
    {VK_OEM_4, 0x1A, false, '[', '{'},
    {VK_OEM_6, 0x1B, false, ']', '}'},
    {VK_RETURN, 0x1C, false, '\r', '\r'},
    {VK_CONTROL, 0x1D, false, 0, 0},
    {VK_LCONTROL, 0x1D, false, 0, 0},
    {'A', 0x1E, false, 'a', 'A'},
    {'S', 0x1F, false, 's', 'S'},
    {'D', 0x20, false, 'd', 'D'},
    {'F', 0x21, false, 'f', 'F'},
    {'G', 0x22, false, 'g', 'G'},
    {'H', 0x23, false, 'h', 'H'},
    {'J', 0x24, false, 'j', 'J'},
    {'K', 0x25, false, 'k', 'K'},
    {'L', 0x26, false, 'l', 'L'},
    {VK_OEM_1, 0x27, false, ';', ':'},
    {VK_OEM_7, 0x28, false, '\'', '"'},
    {VK_OEM_3, 0x29, false, '`', '~'},
    {VK_SHIFT, 0x2A, false, 0, 0},
    {VK_LSHIFT, 0x2A, false, 0, 0},
    {VK_OEM_5, 0x2B, false, '\\', '|'},
    {'Z', 0x2C, false, 'z', 'Z'},
    {'X', 0x2D, false, 'x', 'X'},
    {'C', 0x2E, false, 'c', 'C'},
    {'V', 0x2F, false, 'v', 'V'},
    {'B', 0x30, false, 'b', 'B'},
    {'N', 0x31, false, 'n', 'N'},
    {'M', 0x32, false, 'm', 'M'},
    {VK_OEM_COMMA, 0x33, false, ',', '<'},
    {VK_OEM_PERIOD, 0x34, false, '.', '>'},
    {VK_OEM_2, 0x35, false, '/', '?'},
    {VK_RSHIFT, 0x36, false, 0, 0},
    {VK_MULTIPLY, 0x37, false, '*', '*'},
    {VK_MENU, 0x38, false, 0, 0},
    {VK_LMENU, 0x38, false, 0, 0},
    {VK_SPACE, 0x39, false, ' ', ' '},
    {VK_CAPITAL, 0x3A, false, 0, 0},
    {VK_F1, 0x3B, false, 0, 0},
    {VK_F2, 0x3C, false, 0, 0},
    {VK_F3, 0x3D, false, 0, 0},
    {VK_F4, 0x3E, false, 0, 0},
    {VK_F5, 0x3F, false, 0, 0},
    {VK_F6, 0x40, false, 0, 0},
    {VK_F7, 0x41, false, 0, 0},
    {VK_F8, 0x42, false, 0, 0},
    {VK_F9, 0x43, false, 0, 0},
    {VK_F10, 0x44, false, 0, 0},
    {VK_NUMLOCK, 0x45, true, 0, 0},
    {VK_SCROLL, 0x46, false, 0, 0},
    {VK_HOME, 0x47, true, 0, 0},
    {VK_UP, 0x48, true, 0, 0},
    {VK_PRIOR, 0x49, true, 0, 0},
    {VK_SUBTRACT, 0x4A, false, '-', '-'},
    {VK_LEFT, 0x4B, true, 0, 0},
    {VK_CLEAR, 0x4C, false, 0, 0},
    {VK_RIGHT, 0x4D, true, 0, 0},
    {VK_ADD, 0x4E, false, '+', '+'},
    {VK_END, 0x4F, true, 0, 0},
    {VK_DOWN, 0x50, true, 0, 0},
    {VK_NEXT, 0x51, true, 0, 0},
    {VK_INSERT, 0x52, true, 0, 0},
    {VK_DELETE, 0x53, true, 0, 0},
    {VK_OEM_102, 0x56, false, '\\', '|'},
    {VK_F11, 0x57, false, 0, 0},
    {VK_F12, 0x58, false, 0, 0},
    {VK_LWIN, 0x5B, true, 0, 0},
    {VK_RWIN, 0x5C, true, 0, 0},
    {VK_APPS, 0x5D, true, 0, 0},
    {VK_RCONTROL, 0x1D, true, 0, 0},
    {VK_RMENU, 0x38, true, 0, 0},
    {VK_DIVIDE, 0x35, true, '/', '/'},
    {VK_SNAPSHOT, 0x37, true, 0, 0},
    {VK_PAUSE, 0x45, false, 0, 0},
    {VK_NUMPAD7, 0x47, false, '7', '7'},
    {VK_NUMPAD8, 0x48, false, '8', '8'},
    {VK_NUMPAD9, 0x49, false, '9', '9'},
    {VK_NUMPAD4, 0x4B, false, '4', '4'},
    {VK_NUMPAD5, 0x4C, false, '5', '5'},
    {VK_NUMPAD6, 0x4D, false, '6', '6'},
    {VK_NUMPAD1, 0x4F, false, '1', '1'},
    {VK_NUMPAD2, 0x50, false, '2', '2'},
    {VK_NUMPAD3, 0x51, false, '3', '3'},
    {VK_NUMPAD0, 0x52, false, '0', '0'},
    {VK_DECIMAL, 0x53, false, '.', '.'},
};

const TKeyInfo *Find(UINT key)
{
    for (const TKeyInfo &info : Keys) {
        if (info.Key == key) {
            return &info;
        }
    }
    return nullptr;
}

/// The first key of the table with that scan code: the table lists the keys of the main block
/// (navigation keys, the generic modifiers) before the numeric pad and the right-hand keys.
const TKeyInfo *FindScan(UINT scan)
{
    for (const TKeyInfo &info : Keys) {
        if (info.Scan == scan) {
            return &info;
        }
    }
    return nullptr;
}

bool Down(const Byte *state, Word key)
{
    return state != nullptr && (state[key] & 0x80) != 0;
}

bool Toggled(const Byte *state, Word key)
{
    return state != nullptr && (state[key] & 0x01) != 0;
}

} // namespace

UINT MapVirtualKey(UINT code, UINT mapType)
{
    switch (mapType) {
    case MAPVK_VK_TO_VSC: {
        const TKeyInfo *info = Find(code);
        return info != nullptr ? info->Scan : 0;
    }
    case MAPVK_VSC_TO_VK:
    case MAPVK_VSC_TO_VK_EX: {
        if (mapType == MAPVK_VSC_TO_VK_EX) {
            switch (code) {
            case 0x2A:
                return VK_LSHIFT;
            case 0x36:
                return VK_RSHIFT;
            case 0x1D:
                return VK_LCONTROL;
            case 0x38:
                return VK_LMENU;
            default:
                break;
            }
        }
        if (code == 0x36) {
            return VK_SHIFT; // the right Shift key shares the generic key
        }
        const TKeyInfo *info = FindScan(code);
        return info != nullptr ? info->Key : 0;
    }
    case MAPVK_VK_TO_CHAR: {
        const TKeyInfo *info = Find(code);
        if (info == nullptr || info->Plain == 0) {
            return 0;
        }
        const char c = info->Plain;
        return static_cast<UINT>(c >= 'a' && c <= 'z' ? c - 'a' + 'A'
                                                      : static_cast<unsigned char>(c));
    }
    default:
        return 0;
    }
}

std::int16_t VkKeyScan(QChar character)
{
    const char16_t c = character.unicode();
    if (c >= 1 && c <= 26) {
        return static_cast<std::int16_t>(0x0200 | ('A' + c - 1)); // Ctrl and a letter
    }
    for (const TKeyInfo &info : Keys) {
        // The main block types a character before the numeric pad does.
        if (info.Key >= VK_NUMPAD0 && info.Key <= VK_DIVIDE) {
            continue;
        }
        if (info.Plain != 0 && static_cast<unsigned char>(info.Plain) == c) {
            return static_cast<std::int16_t>(info.Key);
        }
        if (info.Shifted != 0 && info.Shifted != info.Plain
            && static_cast<unsigned char>(info.Shifted) == c) {
            return static_cast<std::int16_t>(0x0100 | info.Key);
        }
    }
    return -1;
}

Integer ToAscii(UINT virtualKey, UINT, const Byte *keyState, Word *character, UINT)
{
    const TKeyInfo *info = Find(virtualKey);
    if (info == nullptr || info->Plain == 0) {
        return 0;
    }
    const bool ctrl = Down(keyState, VK_CONTROL);
    const bool alt = Down(keyState, VK_MENU);
    bool shift = Down(keyState, VK_SHIFT);
    Word result = 0;
    if (ctrl && !alt) {
        // Control characters: Ctrl with a letter, brackets and backslash, Enter and Backspace.
        if (virtualKey >= 'A' && virtualKey <= 'Z') {
            result = static_cast<Word>(virtualKey - 'A' + 1);
        } else if (virtualKey == VK_OEM_4) {
            result = 0x1B;
        } else if (virtualKey == VK_OEM_5) {
            result = 0x1C;
        } else if (virtualKey == VK_OEM_6) {
            result = 0x1D;
        } else if (virtualKey == VK_RETURN) {
            result = 0x0A;
        } else if (virtualKey == VK_BACK) {
            result = 0x7F;
        } else if (virtualKey == VK_ESCAPE || virtualKey == VK_SPACE) {
            result = static_cast<Word>(static_cast<unsigned char>(info->Plain));
        } else {
            return 0;
        }
    } else {
        const bool letter = virtualKey >= 'A' && virtualKey <= 'Z';
        if (letter && Toggled(keyState, VK_CAPITAL)) {
            shift = !shift;
        }
        if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9 && keyState != nullptr
            && !Toggled(keyState, VK_NUMLOCK)) {
            return 0;
        }
        result = static_cast<Word>(static_cast<unsigned char>(shift ? info->Shifted : info->Plain));
    }
    if (character != nullptr) {
        *character = result;
    }
    return 1;
}

bool IsExtendedKey(UINT virtualKey)
{
    const TKeyInfo *info = Find(virtualKey);
    return info != nullptr && info->Extended;
}

QString KeyNameText(UINT virtualKey)
{
    switch (virtualKey) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_LMENU:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
        return QString();
    default:
        break;
    }
    const UINT character = MapVirtualKey(virtualKey, MAPVK_VK_TO_CHAR);
    if (character > 0x20) {
        return QString(QChar(char16_t(character)));
    }
    const int qtKey = window_internal::QtKeyFromVirtualKey(Word(virtualKey), nullptr);
    if (qtKey == 0) {
        return QString();
    }
    // The portable form is the same on every desktop, so a stored shortcut reads back anywhere.
    return QKeySequence(qtKey).toString(QKeySequence::PortableText);
}
