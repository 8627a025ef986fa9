// Where bar windows take their backgrounds from, read back from the windows' pixels: a bar's
// own picture before its colour, the manager's pictures for all toolbars and all menus; and
// which window owns a popup menu's window.

#include "bar_painter_test_support.h"
#include "dock_fixture.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/model/popup_menu_links.h"
#include "ui/bars/windows/popup_menu.h"

using namespace dock_test;

namespace {

/// A picture of one colour.
std::unique_ptr<TBitmap> Picture(TColor AColor)
{
    auto picture = std::make_unique<TBitmap>();
    picture->SetSize(4, 4);
    picture->Canvas()->Brush()->SetColor(AColor);
    picture->Canvas()->FillRect(TRect{0, 0, 4, 4});
    return picture;
}

/// A client pixel of a window as the window paints it.
COLORREF ClientPixel(TWinControl *AWindow, TPoint APoint)
{
    HWND window = AWindow->Handle();
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    HDC dc = GetDC(window);
    const COLORREF color = GetPixel(dc, APoint.X, APoint.Y);
    ReleaseDC(window, dc);
    return color;
}

constexpr TColor PictureColor = TColor(0x1EC80A); // a green no look uses
constexpr TColor SharedColor = TColor(0x8C2864);
constexpr TColor BarColor = TColor(0x2050D0);

class BarBackgroundsTest
    : public DockFixture
    , public ::testing::WithParamInterface<TqxBarManagerStyle>
{
protected:
    BarBackgroundsTest()
    {
        Manager->SetStyle(GetParam());
        Form->SetClientWidth(320);
        Form->SetClientHeight(200);
        Bar = AddToolbar(QStringLiteral("A"), 0, {{23, 22}, {23, 22}});
        Bar->SetWholeRow(true);
        Bar->SetVisible(true);
    }

    /// An empty point of the toolbar: past its buttons, before its mark.
    COLORREF EmptyPixel() const
    {
        TqxBarControl *window = Bar->Control();
        return ClientPixel(window, TPoint{window->ClientWidth() / 2, window->ClientHeight() / 2});
    }

    TqxBar *Bar = nullptr;
};

TEST_P(BarBackgroundsTest, ABarsPictureComesBeforeItsColourAndTheColourBeforeTheLook)
{
    ASSERT_NE(Bar->Control(), nullptr);
    const COLORREF look = EmptyPixel();
    ASSERT_NE(look, ColorToRGB(PictureColor));
    ASSERT_NE(look, ColorToRGB(BarColor));

    Bar->BackgroundBitmap()->Assign(Picture(PictureColor).get());
    Bar->SetColor(BarColor);
    EXPECT_EQ(EmptyPixel(), ColorToRGB(PictureColor)) << "the picture wins over the colour";

    Bar->BackgroundBitmap()->Assign(nullptr);
    EXPECT_EQ(EmptyPixel(), ColorToRGB(BarColor));

    Bar->SetColor(clDefault);
    EXPECT_EQ(EmptyPixel(), look);
}

TEST_P(BarBackgroundsTest, AToolbarShowsANewPictureAtOnce)
{
    ASSERT_NE(Bar->Control(), nullptr);
    const COLORREF look = EmptyPixel();
    // What the window shows now, without asking it to draw anything again.
    const auto shown = [this] {
        TqxBarControl *window = Bar->Control();
        RedrawWindow(window->Handle(), nullptr, nullptr, RDW_UPDATENOW);
        HDC dc = GetDC(window->Handle());
        const COLORREF color = GetPixel(dc, window->ClientWidth() / 2, window->ClientHeight() / 2);
        ReleaseDC(window->Handle(), dc);
        return color;
    };
    Bar->BackgroundBitmap()->Assign(Picture(PictureColor).get());
    EXPECT_EQ(shown(), ColorToRGB(PictureColor)) << "a change of the picture";
    Bar->SetBackgroundBitmap(nullptr);
    EXPECT_EQ(shown(), look) << "the picture taken away";
    Bar->SetBackgroundBitmap(Picture(PictureColor).get());
    EXPECT_EQ(shown(), ColorToRGB(PictureColor)) << "a picture given";
}

TEST_P(BarBackgroundsTest, AFloatingToolbarShowsTheManagersPictureForAllToolbars)
{
    Bar->SetDockingStyle(dsNone);
    TqxBarControl *window = Bar->Control();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->IsDocked());
    // Past the buttons, where the toolbar shows its own background (the flat look fills a
    // button without an image with its brush).
    const TPoint empty{window->ClientWidth() - 1, window->ClientHeight() / 2};
    ASSERT_GE(empty.X, 2 * 23);
    const COLORREF look = ClientPixel(window, empty);
    Manager->Backgrounds()->SetBar(Picture(SharedColor).get());
    EXPECT_EQ(ClientPixel(window, empty), ColorToRGB(SharedColor));
    Manager->Backgrounds()->SetBar(nullptr);
    EXPECT_EQ(ClientPixel(window, empty), look);
}

TEST_P(BarBackgroundsTest, ADockSiteShowsItsOwnPictureElseTheManagersForAllToolbars)
{
    Bar->SetWholeRow(false);
    // A point of the top site past the toolbar.
    const auto sitePixel = [this] { return ClientPixel(Top, TPoint{Top->ClientWidth() - 5, 5}); };
    ASSERT_GT(Top->ClientHeight(), 5);
    ASSERT_LT(Bar->Control()->Left() + Bar->Control()->Width(), Top->ClientWidth() - 5);
    const COLORREF look = sitePixel();
    ASSERT_NE(look, ColorToRGB(SharedColor));
    Manager->Backgrounds()->SetBar(Picture(SharedColor).get());
    EXPECT_TRUE(Top->HasOwnBackground());
    EXPECT_EQ(sitePixel(), ColorToRGB(SharedColor));
    Top->SetBackgroundBitmap(Picture(PictureColor).get());
    EXPECT_EQ(sitePixel(), ColorToRGB(PictureColor)) << "the site's own picture wins";
    Top->SetBackgroundBitmap(nullptr);
    Manager->Backgrounds()->SetBar(nullptr);
    EXPECT_EQ(sitePixel(), look);
}

TEST_P(BarBackgroundsTest, ADockedToolbarShowsItsSitesPictureRunningOnUnderIt)
{
    ASSERT_NE(Bar->Control(), nullptr);
    const COLORREF look = EmptyPixel();
    ASSERT_NE(look, ColorToRGB(PictureColor));
    if (GetParam() != bmsOffice11) {
        // Without a picture the site fills the toolbar's part with the toolbar's own brush.
        EXPECT_EQ(look, bar_painter_tests::BrushColour(Bar->Control()->GetBarBrush()));
    }
    Top->SetBackgroundBitmap(Picture(PictureColor).get());
    EXPECT_EQ(EmptyPixel(), ColorToRGB(PictureColor));
    Top->SetBackgroundBitmap(nullptr);
    EXPECT_EQ(EmptyPixel(), look);
}

TEST_P(BarBackgroundsTest, AMenuShowsItsOwnPictureOrTheManagersForAllMenusAndItsFormOwnsIt)
{
    if (GetParam() == bmsFlat) {
        GTEST_SKIP() << "the flat look's menu entries fill their own background";
    }
    auto *popup = new TqxBarPopupMenu(Form.get());
    popup->SetBarManager(Manager);
    popup->ItemLinks()->AddItem(AddItem<TqxBarButton>(QStringLiteral("Zoom")));
    popup->ItemLinks()->AddItem(AddItem<TqxBarButton>(QStringLiteral("Trim")));
    // The right end of the first entry, past its caption.
    const auto menuPixel = [&] {
        popup->PopupWithOwner(100, 100, nullptr, false, TRect{}, false, 0, 0);
        TqxBarSubMenuControl *menu = popup->GetBarControl();
        EXPECT_NE(menu, nullptr);
        if (menu == nullptr) {
            return COLORREF(0);
        }
        // The form owns the menu's window.
        EXPECT_EQ(GetWindow(menu->Handle(), GW_OWNER), Form->Handle());
        const TRect item = popup->ItemLinks()->Links(0)->ItemRect();
        const COLORREF color = ClientPixel(menu, TPoint{item.Right - 3, item.Bottom - 3});
        popup->ClosePopup();
        return color;
    };
    const COLORREF look = menuPixel();
    ASSERT_NE(look, ColorToRGB(SharedColor));

    Manager->Backgrounds()->SetSubMenu(Picture(SharedColor).get());
    EXPECT_EQ(menuPixel(), ColorToRGB(SharedColor));

    // The popup menu's own picture comes before the manager's.
    popup->BackgroundBitmap()->Assign(Picture(PictureColor).get());
    EXPECT_EQ(menuPixel(), ColorToRGB(PictureColor));
    popup->SetBackgroundBitmap(nullptr);
    EXPECT_EQ(menuPixel(), ColorToRGB(SharedColor));

    Manager->Backgrounds()->SetSubMenu(nullptr);
    EXPECT_EQ(menuPixel(), look);
    popup->SetBackgroundBitmap(Picture(PictureColor).get());
    EXPECT_EQ(menuPixel(), ColorToRGB(PictureColor)) << "without the manager's picture too";
}

INSTANTIATE_TEST_SUITE_P(Looks,
                         BarBackgroundsTest,
                         ::testing::Values(bmsStandard, bmsFlat, bmsOffice11));

} // namespace
