/*
 * Looks up the composition functions by name and makes two small monochrome brushes, all held in
 * one static record. The accessors reach that record through RunningUnit, which starts the unit on
 * first use, while BindDwm and the start and end functions use it directly. After
 * FinalizeCompositionUnit the accessors no longer start anything; only an explicit
 * InitializeCompositionUnit does.
 */
#include "ui/common/graphics/composition.h"

#include "platform/win/gdi/gdi.h"

#include <array>

namespace {

// Must keep the order of TDwmEntryPoint, whose values index the pointers filled from this table:
// dwmIsCompositionEnabled is 7, and so is the position of its name here.
constexpr std::array<const char *, dwmEntryPointCount> EntryPointNames{
    "DwmDefWindowProc",
    "DwmEnableBlurBehindWindow",
    "DwmEnableComposition",
    "DwmEnableMMCSS",
    "DwmExtendFrameIntoClientArea",
    "DwmGetColorizationColor",
    "DwmGetWindowAttribute",
    "DwmIsCompositionEnabled",
    "DwmSetWindowAttribute",
};

struct TCompositionUnit
{
    bool Started = false;
    // Tells "ended" from "not yet started": RunningUnit starts the unit only while both flags are
    // false.
    bool Ended = false;
    bool Loaded = false;
    std::array<void *, dwmEntryPointCount> EntryPoints{};
    HBRUSH CheckerBrush = nullptr;
    HBRUSH PlainBrush = nullptr;
};

TCompositionUnit &Unit()
{
    static TCompositionUnit unit;
    return unit;
}

/// The unit as it is, started first when it has neither started nor ended yet.
TCompositionUnit &RunningUnit()
{
    TCompositionUnit &unit = Unit();
    if (!unit.Started && !unit.Ended) {
        InitializeCompositionUnit();
    }
    return unit;
}

void FreeLibrary(TCompositionUnit &AUnit)
{
    AUnit.Loaded = false;
    AUnit.EntryPoints.fill(nullptr);
}

} // namespace

bool BindDwm(DWORD MajorVersion)
{
    TCompositionUnit &unit = Unit();
    // Clearing first means that a version of 5 or lower leaves no pointers from an earlier
    // binding.
    FreeLibrary(unit);
    if (MajorVersion <= 5) {
        return false;
    }
    // The stand-in library is always there from version 6 on; it lacks most entry points.
    for (std::size_t i = 0; i < EntryPointNames.size(); ++i) {
        unit.EntryPoints[i] = GetCompositionLibraryExport(EntryPointNames[i]);
    }
    unit.Loaded = true;
    return true;
}

bool DwmLoaded()
{
    return RunningUnit().Loaded;
}

void *DwmEntryPoint(TDwmEntryPoint AEntryPoint)
{
    const TCompositionUnit &unit = RunningUnit();
    if (!unit.Loaded || AEntryPoint < 0 || AEntryPoint >= dwmEntryPointCount) {
        return nullptr;
    }
    return unit.EntryPoints[static_cast<std::size_t>(AEntryPoint)];
}

bool IsDwmCompositionEnabled()
{
    auto query
        = reinterpret_cast<TDwmIsCompositionEnabledProc>(DwmEntryPoint(dwmIsCompositionEnabled));
    if (query == nullptr) {
        return false;
    }
    // Starts at 0, so a call that fails without writing it reads as disabled.
    BOOL enabled = 0;
    query(&enabled);
    return enabled != 0;
}

HBRUSH CreatePatternBrush8x8(bool APlain)
{
    // One 16-bit word per row.
    std::array<Word, 8> rows{};
    if (!APlain) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // The bitmap is 8 pixels wide, so one byte of each word counts; both bytes are equal,
            // giving 01010101 on even rows and 10101010 on odd ones.
            rows[i] = i % 2 == 0 ? Word(0x5555) : Word(0xAAAA);
        }
    }
    HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, rows.data());
    HBRUSH brush = CreatePatternBrush(bitmap);
    // The brush keeps its own copy of the pattern, so the bitmap can be deleted at once.
    DeleteObject(bitmap);
    return brush;
}

HBRUSH QcCheckerBrush()
{
    return RunningUnit().CheckerBrush;
}

HBRUSH QcPlainBrush()
{
    return RunningUnit().PlainBrush;
}

void InitializeCompositionUnit()
{
    TCompositionUnit &unit = Unit();
    if (unit.Started) {
        return;
    }
    unit.Started = true;
    unit.Ended = false;
    BindDwm(Win32MajorVersion());
    unit.CheckerBrush = CreatePatternBrush8x8(false);
    unit.PlainBrush = CreatePatternBrush8x8(true);
}

void FinalizeCompositionUnit()
{
    TCompositionUnit &unit = Unit();
    if (unit.CheckerBrush != nullptr) {
        DeleteObject(unit.CheckerBrush);
        unit.CheckerBrush = nullptr;
    }
    if (unit.PlainBrush != nullptr) {
        DeleteObject(unit.PlainBrush);
        unit.PlainBrush = nullptr;
    }
    FreeLibrary(unit);
    unit.Started = false;
    unit.Ended = true;
}
