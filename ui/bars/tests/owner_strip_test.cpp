// The one-pixel strip of a window's border that touches the item it hangs from is filled with
// the owner's brush, and nothing else of the border is.

#include "menu_fixture.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/base/bar_painter.h"

namespace {

// Opens a popup menu at a fixed point, once below an owner rectangle and once without one, and
// lets a plain painter fill the border on an off-screen surface of the menu's size. The menu
// itself supplies the strip through GetOwnerEdgeRect, and the surface is then compared with it
// pixel by pixel.
class OwnerStripTest : public TMenuFixture
{
protected:
    OwnerStripTest()
    {
        Popup = new TqxBarPopupMenu(Form.get());
        Popup->ItemLinks()->AddItem(Command(QStringLiteral("&Cut")));
        Popup->ItemLinks()->AddItem(Command(QStringLiteral("&Paste")));
    }

    TqxBarPopupMenu *Popup = nullptr;
};

TEST_F(OwnerStripTest, TheBaseLookFillsExactlyTheStripTowardTheOwnerWithTheOwnersBrush)
{
    const TqxBarPainter look{nullptr};
    // Must differ from the owner's colour, or a pixel wrongly filled outside the strip would go
    // unnoticed.
    const COLORREF background = RGB(1, 2, 3);
    const COLORREF owner = ColorToRGB(Manager->GetFlatToolbarsColor());
    ASSERT_NE(owner, background);
    const struct
    {
        const char *Name;
        TRect Owner;
    } cases[] = {
        {"hanging from a button above", TRect{100, 80, 160, 100}},
        {"opened with no owner", TRect{}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Popup->PopupWithOwner(100, 100, nullptr, false, c.Owner, false, 0, 0);
        TqxBarSubMenuControl *menu = Popup->GetBarControl();
        ASSERT_NE(menu, nullptr);
        const TRect strip = menu->GetOwnerEdgeRect(false);
        // A strip along the top edge, under the button.
        EXPECT_EQ(strip.IsEmpty(), c.Owner.IsEmpty());
        EXPECT_EQ(strip.Height(), c.Owner.IsEmpty() ? 0 : 1);

        TTestSurface surface(menu->Width(), menu->Height(), background);
        look.FillNonClientBackground(menu, surface.Dc());
        Integer wrong = 0;
        TPoint firstWrong{-1, -1};
        for (Integer y = 0; y < surface.Height(); ++y) {
            for (Integer x = 0; x < surface.Width(); ++x) {
                // Right and bottom are exclusive. With no owner the strip is empty, so this is
                // false throughout and the whole surface must keep its background.
                const bool inStrip
                    = x >= strip.Left && x < strip.Right && y >= strip.Top && y < strip.Bottom;
                // The increment runs only on a mismatch, so wrong counts them all while firstWrong
                // keeps the first in row order.
                if (surface.Color(x, y) != (inStrip ? owner : background) && wrong++ == 0) {
                    firstWrong = TPoint{x, y};
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "first at (" << firstWrong.X << ", " << firstWrong.Y << ")";
        Popup->ClosePopup();
    }
}

} // namespace
