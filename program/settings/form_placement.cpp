/*
 * Keeps a window's position, size and maximized flag in one section of an INI file. Loading takes
 * the window's current bounds as defaults, replaces unusable sizes, clamps the rectangle to the
 * installed screen and only then applies it; saving writes the same five values back. The screen
 * comes from a replaceable slot, so the clamping can run against a size other than the primary
 * screen's.
 */
#include "program/settings/form_placement.h"

#include "platform/fw/ini_files.h"
#include "platform/fw/sys_utils.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/replaceable_service.h"
#include "program/settings/settings_store.h"

#include <algorithm>

namespace {

class TPrimaryScreen : public IPlacementScreen
{
public:
    TSize ScreenSize() const override
    {
        return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
};

TPrimaryScreen PrimaryScreen;
constinit TReplaceableService<IPlacementScreen> InstalledScreen(PrimaryScreen);

// The name is trimmed only for the test; one that is not blank is used exactly as given.
QString PlacementFile(const QString &FileName)
{
    return Trim(FileName).isEmpty() ? SettingsFileName() : FileName;
}

} // namespace

IPlacementScreen &PlacementScreen()
{
    return InstalledScreen.Get();
}

IPlacementScreen *SetPlacementScreen(IPlacementScreen *Screen)
{
    return InstalledScreen.Set(Screen);
}

TRect ClampPlacement(Integer X, Integer Y, Integer Width, Integer Height, TSize Screen)
{
    // The size is cut first because the position depends on it. On a 1920 by 1080 screen, X 1800
    // with width 400 moves to 1520, while width 2500 becomes 1920 and X ends at 0.
    const Integer width = std::min(Width, Screen.cx);
    const Integer height = std::min(Height, Screen.cy);
    // In 64 bits: a damaged file may hold any 32-bit position.
    if (Int64(X) + width > Screen.cx) {
        X = Screen.cx - width;
    }
    if (Int64(Y) + height > Screen.cy) {
        Y = Screen.cy - height;
    }
    return Bounds(std::max(X, 0), std::max(Y, 0), width, height);
}

void LoadFormPlacement(const QString &Section, IPlacedWindow &Form, const QString &FileName)
{
    TMemIniFile ini(PlacementFile(FileName));
    const TRect current = Form.BoundsRect();
    const bool maximized = ini.ReadBool(Section, QStringLiteral("maximized"), false);
    const Integer x = ini.ReadInteger(Section, QStringLiteral("x"), current.Left);
    const Integer y = ini.ReadInteger(Section, QStringLiteral("y"), current.Top);
    Integer height = ini.ReadInteger(Section, QStringLiteral("height"), current.Height());
    Integer width = ini.ReadInteger(Section, QStringLiteral("width"), current.Width());
    // A size that is not positive comes from a damaged file and would hide the window.
    if (height <= 0) {
        height = current.Height();
    }
    if (width <= 0) {
        width = current.Width();
    }
    const TRect placed = ClampPlacement(x, y, width, height, PlacementScreen().ScreenSize());
    // The bounds go in before the state, so the saved rectangle is already in place as the normal
    // one when the window is maximized.
    Form.SetBounds(placed.Left, placed.Top, placed.Width(), placed.Height());
    Form.SetMaximized(maximized);
}

void SaveFormPlacement(const QString &Section, const IPlacedWindow &Form, const QString &FileName)
{
    TMemIniFile ini(PlacementFile(FileName));
    const TRect bounds = Form.BoundsRect();
    ini.WriteInteger(Section, QStringLiteral("x"), bounds.Left);
    ini.WriteInteger(Section, QStringLiteral("y"), bounds.Top);
    ini.WriteInteger(Section, QStringLiteral("height"), bounds.Height());
    ini.WriteInteger(Section, QStringLiteral("width"), bounds.Width());
    ini.WriteBool(Section, QStringLiteral("maximized"), Form.Maximized());
    // TMemIniFile holds its changes in memory; without this call nothing reaches the disk.
    ini.UpdateFile();
}
