#include "platform/fw/controls/control_types.h"

#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"

TShiftState KeysToShiftState(WPARAM Keys)
{
    TShiftState shift;
    if ((Keys & MK_SHIFT) != 0) {
        shift.Include(ssShift);
    }
    if ((Keys & MK_CONTROL) != 0) {
        shift.Include(ssCtrl);
    }
    if ((Keys & MK_LBUTTON) != 0) {
        shift.Include(ssLeft);
    }
    if ((Keys & MK_RBUTTON) != 0) {
        shift.Include(ssRight);
    }
    if ((Keys & MK_MBUTTON) != 0) {
        shift.Include(ssMiddle);
    }
    if (GetKeyState(VK_MENU) < 0) {
        shift.Include(ssAlt);
    }
    return shift;
}

TShiftState KeyDataToShiftState(LPARAM KeyData)
{
    TShiftState shift;
    if (GetKeyState(VK_SHIFT) < 0) {
        shift.Include(ssShift);
    }
    if (GetKeyState(VK_CONTROL) < 0) {
        shift.Include(ssCtrl);
    }
    if ((KeyData & (LPARAM(1) << 29)) != 0) {
        shift.Include(ssAlt);
    }
    return shift;
}

TShiftState KeyboardStateToShiftState(const Byte *KeyboardState)
{
    TShiftState shift;
    if (KeyboardState == nullptr) {
        return shift;
    }
    const std::pair<Word, TShiftStateItem> keys[] = {{VK_SHIFT, ssShift},
                                                     {VK_CONTROL, ssCtrl},
                                                     {VK_MENU, ssAlt},
                                                     {VK_LBUTTON, ssLeft},
                                                     {VK_RBUTTON, ssRight},
                                                     {VK_MBUTTON, ssMiddle}};
    for (const auto &[key, item] : keys) {
        if ((KeyboardState[key] & 0x80) != 0) {
            shift.Include(item);
        }
    }
    return shift;
}

TShiftState GetShiftState()
{
    Byte state[256];
    GetKeyboardState(state);
    return KeyboardStateToShiftState(state);
}
