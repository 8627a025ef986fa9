// How a menu window paints: an entry whose look changes (the pointer moves onto it or off it)
// is drawn at once, without waiting for a paint of the whole window, and looks exactly as a
// full paint draws it, in the looks that fill their entries and in those that lay them over the
// menu's background; group lines as the look draws them; hosted controls only where their
// entries are drawn.

#include "bar_painter_test_support.h"
#include "case_names.h"
#include "menu_fixture.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/control_container_item.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/popup_menu_links.h"
#include "ui/bars/windows/bar_view_info.h"

#include <memory>
#include <vector>

namespace {

/// Every pixel of a client rectangle of the window, row by row.
std::vector<COLORREF> Pixels(HWND AWindow, const TRect &ARect)
{
    std::vector<COLORREF> result;
    HDC dc = GetDC(AWindow);
    for (Integer y = ARect.Top; y < ARect.Bottom; ++y) {
        for (Integer x = ARect.Left; x < ARect.Right; ++x) {
            result.push_back(GetPixel(dc, x, y));
        }
    }
    ReleaseDC(AWindow, dc);
    return result;
}

struct TLookCase
{
    const char *Name;
    TqxBarManagerStyle Style;
    bool Picture;
};

/// A picture whose stripes show whether it lines up with the window: a copy of the background
/// that starts at the wrong point shows the stripes shifted.
std::unique_ptr<TBitmap> StripedPicture()
{
    auto picture = std::make_unique<TBitmap>();
    picture->SetSize(7, 5);
    TCanvas *canvas = picture->Canvas();
    canvas->Brush()->SetColor(TColor(0x1EC80A));
    canvas->FillRect(TRect{0, 0, 7, 5});
    canvas->Brush()->SetColor(TColor(0x8C2864));
    canvas->FillRect(TRect{0, 0, 3, 2});
    return picture;
}

class MenuPaintTest
    : public TMenuFixture
    , public testing::WithParamInterface<TLookCase>
{
protected:
    MenuPaintTest()
    {
        Manager->SetStyle(GetParam().Style);
        Popup = new TqxBarPopupMenu(Form.get());
        for (const char *caption : {"&Cut", "C&opy", "&Paste"}) {
            Popup->ItemLinks()->AddItem(Command(QString::fromLatin1(caption)));
        }
        // Copy starts a group: its separator is part of what is drawn with it.
        Popup->ItemLinks()->Links(1)->SetBeginGroup(true);
        if (GetParam().Picture) {
            Popup->SetBackgroundBitmap(StripedPicture().get());
        }
    }
    ~MenuPaintTest() override { CloseActiveBarControl(); }

    TqxBarPopupMenu *Popup = nullptr;
};

TEST_P(MenuPaintTest, AnEntryTheSelectionEntersOrLeavesIsDrawnAtOnceAsAFullPaintDrawsIt)
{
    TqxBarSubMenuControl *menu = OpenAt(Popup, 100, 100);
    ASSERT_NE(menu, nullptr);
    HWND window = menu->Handle();
    UpdateWindow(window);
    TqxBarItemLinks *links = Popup->ItemLinks();
    TqxBarItemLink *cut = links->Links(0);
    TqxBarItemLink *copy = links->Links(1);
    HoverLink(cut);
    ASSERT_EQ(menu->GetSelectedControl(), cut->Control());
    UpdateWindow(window);
    const TRect copyRect = copy->ItemRect();
    const std::vector<COLORREF> copyPlain = Pixels(window, copyRect);

    // The selection moves from Cut to Copy: both are drawn now, nothing waits for a paint.
    HoverLink(copy);
    ASSERT_EQ(menu->GetSelectedControl(), copy->Control());
    TRect pending;
    EXPECT_FALSE(GetUpdateRect(window, &pending, false))
        << "invalidated " << pending.Left << "," << pending.Top << "," << pending.Right << ","
        << pending.Bottom;
    const TRect cutRect = cut->ItemRect();
    const std::vector<COLORREF> cutAtOnce = Pixels(window, cutRect);
    const std::vector<COLORREF> copyAtOnce = Pixels(window, copyRect);
    EXPECT_NE(copyAtOnce, copyPlain) << "the selected entry shows no highlight";

    // What a paint of the whole window draws there is the same, pixel for pixel.
    InvalidateRect(window, nullptr, true);
    UpdateWindow(window);
    EXPECT_EQ(Pixels(window, cutRect), cutAtOnce) << "the entry left keeps a trace";
    EXPECT_EQ(Pixels(window, copyRect), copyAtOnce);
}

// Standard and Flat fill their entries; Office 2003 and XP lay them over the background, and
// every look lays them over a background picture.
INSTANTIATE_TEST_SUITE_P(Looks,
                         MenuPaintTest,
                         testing::Values(TLookCase{"Standard", bmsStandard, false},
                                         TLookCase{"Flat", bmsFlat, false},
                                         TLookCase{"Office11", bmsOffice11, false},
                                         TLookCase{"XP", bmsXP, false},
                                         TLookCase{"Standard picture", bmsStandard, true},
                                         TLookCase{"Office11 picture", bmsOffice11, true}),
                         TCaseName());

class MenuPaintPartsTest : public TMenuFixture
{};

TEST_F(MenuPaintPartsTest, TheClassicLooksRaiseTheRingInsideTheFrame)
{
    auto *popup = new TqxBarPopupMenu(Form.get());
    popup->ItemLinks()->AddItem(Command(QStringLiteral("Cut")));
    for (const TqxBarManagerStyle style : {bmsStandard, bmsEnhanced}) {
        SCOPED_TRACE(int(style));
        Manager->SetStyle(style);
        TqxBarSubMenuControl *menu = OpenAt(popup, 100, 100);
        ASSERT_NE(menu, nullptr);
        HWND window = menu->Handle();
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        // One pixel in from the window's edge: light at the top and left, dark at the right
        // and bottom.
        const Integer w = menu->Width();
        const Integer h = menu->Height();
        HDC dc = GetDC(window);
        EXPECT_EQ(GetPixel(dc, w / 2, 1), ColorToRGB(clBtnHighlight));
        EXPECT_EQ(GetPixel(dc, 1, h / 2), ColorToRGB(clBtnHighlight));
        EXPECT_EQ(GetPixel(dc, w - 2, h / 2), ColorToRGB(clBtnShadow));
        EXPECT_EQ(GetPixel(dc, w / 2, h - 2), ColorToRGB(clBtnShadow));
        ReleaseDC(window, dc);
        popup->ClosePopup();
    }
}

TEST_F(MenuPaintPartsTest, AnEntryUnderAScrollButtonLeavesTheButtonAlone)
{
    auto *popup = new TqxBarPopupMenu(Form.get());
    for (Integer i = 0; i < 60; ++i) {
        popup->ItemLinks()->AddItem(Command(QStringLiteral("Take %1").arg(i)));
    }
    TqxBarSubMenuControl *menu = OpenAt(popup, 100, 100);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsBottomScrollButtonVisible());
    HWND window = menu->Handle();
    UpdateWindow(window);
    // The entry laid out at the last position is the one the bottom button covers.
    TqxBarItemLink *covered = popup->ItemLinks()->GetShownLink(menu->GetLastVisibleIndex() + 1);
    ASSERT_FALSE(covered->ItemRect().IsEmpty());
    const TRect button = menu->GetBottomScrollButtonRect();
    const std::vector<COLORREF> before = Pixels(window, button);

    covered->Control()->Repaint();
    EXPECT_EQ(Pixels(window, button), before);
}

TEST_F(MenuPaintPartsTest, APictureBehindTheEntriesIsTheMenusOwnBackground)
{
    auto *popup = new TqxBarPopupMenu(Form.get());
    popup->ItemLinks()->AddItem(Command(QStringLiteral("Cut")));
    const auto shared = StripedPicture();
    const auto own = StripedPicture();
    struct TCase
    {
        const char *What;
        TBitmap *Manager;
        TBitmap *Popup;
        TBitmap *Shown; // the picture the menu shows: the popup's before the manager's
    };
    const TCase cases[] = {
        {"no picture", nullptr, nullptr, nullptr},
        {"the manager's", shared.get(), nullptr, Manager->Backgrounds()->SubMenu()},
        {"the popup's first", shared.get(), own.get(), popup->BackgroundBitmap()},
        {"the popup's alone", nullptr, own.get(), popup->BackgroundBitmap()},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        Manager->Backgrounds()->SetSubMenu(c.Manager);
        popup->SetBackgroundBitmap(c.Popup);
        TqxBarSubMenuControl *menu = OpenAt(popup, 100, 100);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->GetBackgroundBitmap(), c.Shown);
        EXPECT_EQ(menu->HasOwnBackground(), c.Shown != nullptr);
        popup->ClosePopup();
    }
    Manager->Backgrounds()->SetSubMenu(nullptr);
}

TEST_F(MenuPaintPartsTest, TheGroupLineAboveAnEntryIsDrawnTheWayTheLookDrawsIt)
{
    auto *popup = new TqxBarPopupMenu(Form.get());
    popup->ItemLinks()->AddItem(Command(QStringLiteral("Cut")));
    popup->ItemLinks()->AddItem(Command(QStringLiteral("Copy")))->SetBeginGroup(true);
    // Points of the group's band, from its left edge, in the row of its line: the looks indent
    // the line, and the flat look leaves the glyph column in the bar's colour.
    struct TCase
    {
        const char *Name;
        TqxBarManagerStyle Style;
        Integer X;
        Integer Row; // from the band's top
        TColor Expected;
    };
    const TCase cases[] = {
        {"Enhanced: before the indent", bmsEnhanced, 1, 4, ColorToRGB(clBtnFace)},
        {"Enhanced: the line", bmsEnhanced, 20, 4, ColorToRGB(clBtnShadow)},
        {"Flat: the glyph column",
         bmsFlat,
         1,
         2,
         TColor(bar_painter_tests::BrushColour(Manager->FlatBarBrush()))},
        {"Flat: the line", bmsFlat, 60, 2, ColorToRGB(clBtnShadow)},
        {"Flat: above the line", bmsFlat, 60, 1, ColorToRGB(clWindow)},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Manager->SetStyle(c.Style);
        TqxBarSubMenuControl *menu = OpenAt(popup, 100, 100);
        ASSERT_NE(menu, nullptr);
        HWND window = menu->Handle();
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        Integer index = -1;
        ASSERT_TRUE(menu->ViewInfo()->FindSeparatorOfControl(
            popup->ItemLinks()->Links(1)->Control(), index));
        const TRect band = menu->ViewInfo()->Separator(index).Bounds;
        HDC dc = GetDC(window);
        EXPECT_EQ(TColor(GetPixel(dc, band.Left + c.X, band.Top + c.Row)), c.Expected);
        ReleaseDC(window, dc);
        popup->ClosePopup();
    }
}

TEST_F(MenuPaintPartsTest, AnEntrysEdgesTakeTheLooksEntryBrushNotTheBarColour)
{
    // The flat look fills its entries with the window colour beside a glyph column in the bar's
    // colour: the entry's edges right of the column belong to the entry, and a full paint and
    // a repaint of the entry alone draw them alike.
    Manager->SetStyle(bmsFlat);
    auto *popup = new TqxBarPopupMenu(Form.get());
    popup->ItemLinks()->AddItem(Command(QStringLiteral("Cut")));
    popup->ItemLinks()->AddItem(Command(QStringLiteral("Copy")));
    TqxBarSubMenuControl *menu = OpenAt(popup, 100, 100);
    ASSERT_NE(menu, nullptr);
    HWND window = menu->Handle();
    TqxBarItemLink *cut = popup->ItemLinks()->Links(0);
    const TRect entry = cut->ItemRect();
    const auto check = [&](const char *AWhen) {
        SCOPED_TRACE(AWhen);
        HDC dc = GetDC(window);
        const Integer middle = (entry.Top + entry.Bottom) / 2;
        EXPECT_EQ(TColor(GetPixel(dc, entry.Right - 1, middle)), ColorToRGB(clWindow)) << "right";
        EXPECT_EQ(TColor(GetPixel(dc, entry.Right - 10, entry.Top)), ColorToRGB(clWindow)) << "top";
        EXPECT_EQ(TColor(GetPixel(dc, entry.Right - 10, entry.Bottom - 1)), ColorToRGB(clWindow))
            << "bottom";
        ReleaseDC(window, dc);
    };
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    check("painted whole");
    // The pointer passes over the entry and leaves it for the next one.
    HoverLink(cut);
    HoverLink(popup->ItemLinks()->Links(1));
    check("drawn again alone");
    popup->ClosePopup();
}

TEST_F(MenuPaintPartsTest, AHostedControlShowsOnlyWhileItsEntryIsDrawn)
{
    auto *panel = new TPanel(Form.get());
    panel->SetParent(Form.get());
    panel->SetBounds(0, 0, 70, 18);
    auto *host = new TqxBarControlContainerItem(Form.get());
    host->SetName(QStringLiteral("Level"));
    auto *popup = new TqxBarPopupMenu(Form.get());
    popup->ItemLinks()->AddItem(Command(QStringLiteral("Take 0")));
    popup->ItemLinks()->AddItem(host);
    for (Integer i = 1; i < 60; ++i) {
        popup->ItemLinks()->AddItem(Command(QStringLiteral("Take %1").arg(i)));
    }
    host->SetControl(panel);
    TqxBarSubMenuControl *menu = OpenAt(popup, 100, 100);
    ASSERT_NE(menu, nullptr);
    HWND window = menu->Handle();
    TPlaceForm *form = host->PlaceForm();
    // Each layout takes the hosted control away and drawing its entry puts it back: an entry
    // the menu does not draw leaves nothing over the scroll button or the entries.
    // Scrolled by one, the entry lies under the top scroll button; by two, above the window.
    struct TCase
    {
        Integer ScrollIndex;
        bool Shown;
    };
    for (const TCase c : {TCase{0, true}, TCase{1, false}, TCase{2, false}, TCase{0, true}}) {
        SCOPED_TRACE(c.ScrollIndex);
        menu->SetScrollIndex(c.ScrollIndex);
        UpdateWindow(window);
        EXPECT_EQ(form->Visible(), c.Shown);
        if (c.Shown) {
            EXPECT_EQ(form->BoundsRect(), popup->ItemLinks()->Links(1)->ItemRect());
        }
    }
}

} // namespace
