#pragma once

// What the bar painter tests share: fixed colours, the plain look with test switches, and the
// pixels a drawing left.

#include "platform/win/gdi/gdi_objects.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/bars/windows/sub_menu_control.h"

#include <vector>

namespace bar_painter_tests {

inline constexpr COLORREF Back = 0x204060;
inline constexpr COLORREF Brush = 0x00A0B0;

/// The colour a solid brush paints with.
inline COLORREF BrushColour(HBRUSH ABrush)
{
    LOGBRUSH brush{};
    GetObject(ABrush, &brush);
    return brush.lbColor;
}

/// The plain look with the answers a test needs changed.
class TTestPainter : public TqxBarPainter
{
    FW_CLASS(TTestPainter, TqxBarPainter)

public:
    TTestPainter()
        : TqxBarPainter(nullptr)
    {}
    bool QuickCustomizing = true;
    Integer DownShift = 0;
    bool AllowsQuickCustomizing() const override { return QuickCustomizing; }
    Integer GetDownGlyphShift(TqxBarItemControl *) const override { return DownShift; }
};

/// A popup menu of the manager (owned by AOwner) shown at (100, 100) with two entries, the
/// second opening a group; its window, or null when it did not open.
inline TqxBarSubMenuControl *ShowGroupedPopup(TComponent *AOwner,
                                              TqxBarManager *AManager,
                                              TqxBarItem *AFirst,
                                              TqxBarItem *ASecond)
{
    auto *popup = new TqxBarPopupMenu(AOwner);
    popup->SetBarManager(AManager);
    popup->ItemLinks()->AddItem(AFirst);
    popup->ItemLinks()->AddItem(ASecond)->SetBeginGroup(true);
    popup->PopupWithOwner(100, 100, nullptr, false, TRect{}, false, 0, 0);
    return popup->GetBarControl();
}

/// Pixels that are not the background, as a set of points.
inline std::vector<TPoint> Ink(const TTestSurface &ASurface, COLORREF ABackground)
{
    std::vector<TPoint> points;
    for (Integer y = 0; y < ASurface.Height(); ++y) {
        for (Integer x = 0; x < ASurface.Width(); ++x) {
            if (ASurface.Color(x, y) != ABackground) {
                points.push_back(TPoint{x, y});
            }
        }
    }
    return points;
}

// --- metrics ---

} // namespace bar_painter_tests
