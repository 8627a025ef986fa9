#include "ui/common/graphics/composition.h"

#include "platform/win/gdi/gdi.h"

#include <array>

namespace {

struct TDwmState
{
    bool Bound = false;
    bool Loaded = false;
};

TDwmState &Dwm()
{
    static TDwmState state;
    return state;
}

} // namespace

bool BindDwm(DWORD MajorVersion)
{
    TDwmState &state = Dwm();
    state.Bound = true;
    // The stand-in composition service is always there from version 6 on.
    state.Loaded = MajorVersion > 5;
    return state.Loaded;
}

bool DwmLoaded()
{
    if (!Dwm().Bound) {
        BindDwm(Win32MajorVersion());
    }
    return Dwm().Loaded;
}

bool IsDwmCompositionEnabled()
{
    if (!DwmLoaded()) {
        return false;
    }
    BOOL enabled = 0;
    return DwmIsCompositionEnabled(&enabled) == S_OK && enabled != 0;
}

HBRUSH CreatePatternBrush8x8(bool APlain)
{
    // One 16-bit word per row.
    std::array<Word, 8> rows{};
    if (!APlain) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i] = i % 2 == 0 ? Word(0x5555) : Word(0xAAAA);
        }
    }
    HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, rows.data());
    HBRUSH brush = CreatePatternBrush(bitmap);
    DeleteObject(bitmap);
    return brush;
}

HBRUSH QcCheckerBrush()
{
    static HBRUSH brush = CreatePatternBrush8x8(false);
    return brush;
}

HBRUSH QcPlainBrush()
{
    static HBRUSH brush = CreatePatternBrush8x8(true);
    return brush;
}
