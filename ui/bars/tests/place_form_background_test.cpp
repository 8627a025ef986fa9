// A form hosted on a toolbar stands on the toolbar's background: where that background is a
// plain fill, the form's own brush fills it; the bar's picture and a look's gradient still show.

#include "dock_fixture.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/messages.h"
#include "platform/win/window/window_painting.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/control_container_item.h"

using namespace dock_test;

namespace {

constexpr TColor PictureColor = TColor(0x1EC80A); // a green no look uses
const COLORREF Lime = RGB(0, 255, 0);

class PlaceFormBackgroundTest : public DockFixture
{
protected:
    PlaceFormBackgroundTest()
    {
        Bar = AddToolbar(QStringLiteral("A"), 0, {{23, 22}, {23, 22}});
        Bar->SetVisible(true);
        LimeBrush = CreateSolidBrush(Lime);
    }
    ~PlaceFormBackgroundTest() override { DeleteObject(LimeBrush); }

    /// The middle of a rectangle of the toolbar's client area, as the painter fills a hosted
    /// form's background there with ABrush.
    COLORREF FormBackground(HBRUSH ABrush) const
    {
        TqxBarControl *window = Bar->Control();
        TTestSurface surface(window->ClientWidth(), window->ClientHeight(), RGB(255, 0, 255));
        TCanvas canvas;
        canvas.SetHandle(surface.Dc());
        window->GetPainter()->FillPlaceFormBackground(window, &canvas, ABrush, Area);
        canvas.SetHandle(nullptr);
        return surface.Color(Area.Left + 4, Area.Top + 4);
    }

    const TRect Area{2, 2, 14, 14};
    TqxBar *Bar = nullptr;
    HBRUSH LimeBrush = nullptr;
};

TEST_F(PlaceFormBackgroundTest, TheFormsBrushFillsWhereTheBarsBackgroundIsPlain)
{
    enum class TExpect { TheBrush, Picture, OwnBackground };
    struct TCase
    {
        const char *Name;
        TqxBarManagerStyle Style;
        bool Floating;
        bool Picture;
        TExpect Expect;
    };
    const TCase cases[] = {
        {"standard, docked: the site's plain fill", bmsStandard, false, false, TExpect::TheBrush},
        {"standard, floating: no picture", bmsStandard, true, false, TExpect::TheBrush},
        {"standard, docked, the bar's picture", bmsStandard, false, true, TExpect::Picture},
        {"gradient look, floating", bmsOffice11, true, false, TExpect::OwnBackground},
        {"gradient look, docked", bmsOffice11, false, false, TExpect::OwnBackground},
    };
    TBitmap picture;
    picture.SetSize(4, 4);
    picture.Canvas()->Brush()->SetColor(PictureColor);
    picture.Canvas()->FillRect(TRect{0, 0, 4, 4});
    for (const TCase &c : cases) {
        Manager->SetStyle(c.Style);
        Bar->SetDockingStyle(c.Floating ? dsNone : dsTop);
        Bar->BackgroundBitmap()->Assign(c.Picture ? &picture : nullptr);
        TqxBarControl *window = Bar->Control();
        ASSERT_NE(window, nullptr) << c.Name;
        ASSERT_EQ(window->IsDocked(), !c.Floating) << c.Name;
        ASSERT_TRUE(Area.Right <= window->ClientWidth() && Area.Bottom <= window->ClientHeight())
            << c.Name;
        const COLORREF shown = FormBackground(LimeBrush);
        switch (c.Expect) {
        case TExpect::TheBrush:
            EXPECT_EQ(shown, Lime) << c.Name;
            break;
        case TExpect::Picture:
            EXPECT_EQ(shown, ColorToRGB(PictureColor)) << c.Name;
            break;
        case TExpect::OwnBackground:
            // The look's gradient takes no brush: the form shows what the bar shows.
            EXPECT_NE(shown, Lime) << c.Name;
            EXPECT_EQ(shown, FormBackground(window->GetBarBrush())) << c.Name;
            break;
        }
    }
}

TEST_F(PlaceFormBackgroundTest, AHostedFormErasesToItsOwnColourOnAPlainToolbar)
{
    Manager->SetStyle(bmsStandard);
    auto *panel = new TPanel(Form.get());
    panel->SetParent(Form.get());
    panel->SetBounds(0, 0, 40, 18);
    auto *container = AddItem<TqxBarControlContainerItem>(QStringLiteral("Volume"));
    Bar->ItemLinks()->AddItem(container);
    container->SetControl(panel);
    RedrawWindow(Bar->Control()->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    TPlaceForm *place = container->PlaceForm();
    ASSERT_NE(place->BarItemControl, nullptr) << "the toolbar placed the form";
    place->SetColor(clLime);
    // What the form's erase draws, on a surface of its size.
    TTestSurface surface(place->Width(), place->Height(), RGB(255, 0, 255));
    EXPECT_EQ(SendMessage(place->Handle(), WM_ERASEBKGND, WPARAM(surface.Dc()), 0), 1);
    EXPECT_EQ(surface.Color(1, 1), Lime);
    EXPECT_EQ(surface.Color(place->Width() - 1, place->Height() - 1), Lime);
}

} // namespace
