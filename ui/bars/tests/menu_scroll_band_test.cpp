// Scroll buttons of a menu taller than the work area, in a look that lays them over the first
// and last entry positions and in one that gives them bands of their own above and below the
// entries: which entries show, where the buttons are hit and drawn, how fast they scroll and
// how high the menu asks to be.

#include "fading_look.h"
#include "menu_fixture.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/windows/bar_view_info.h"

namespace {

/// The plain look with the scroll buttons in bands of their own, half a text line high, so that
/// a row can be cut off by the bottom band.
class TBandedScrollLook : public TqxBarPainter
{
    FW_CLASS(TBandedScrollLook, TqxBarPainter)

public:
    using TqxBarPainter::TqxBarPainter;
    bool HasSeparateScrollButtons(const TqxSubMenuPaintInfo &) const override { return true; }
    Integer GetScrollButtonHeight(const TqxSubMenuPaintInfo &AMenu) const override
    {
        return AMenu.TextSize / 2;
    }
};

/// The plain look as it is: the buttons lie over the entries.
class TOverlaidScrollLook : public TqxBarPainter
{
    FW_CLASS(TOverlaidScrollLook, TqxBarPainter)

public:
    using TqxBarPainter::TqxBarPainter;
};

/// Thirty entries in a work area ten rows high, in a look the test chooses.
class MenuScrollBandTest
    : public TMenuEnvironment
    , public ::testing::Test
{
protected:
    MenuScrollBandTest()
    {
        InitializeBarUnit();
        Form.reset(new TForm(nullptr));
        Form->SetBounds(20, 20, 400, 300);
        Manager = new TLookManager(Form.get());
        Form->Show();
        Popup = new TqxBarPopupMenu(Form.get());
        for (Integer i = 0; i < 30; ++i) {
            auto *button = new TqxBarButton(Form.get());
            button->SetCaption(QStringLiteral("Entry %1").arg(i));
            Popup->ItemLinks()->AddItem(button);
        }
    }
    ~MenuScrollBandTest() override
    {
        Form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FinalizeBarUnit();
    }

    /// Opens the menu at the top of a work area ten of its rows high.
    TqxBarSubMenuControl *OpenInTenRows(TqxBarPainterClass ALook)
    {
        Manager->UseLook(ALook);
        Layout.SetMonitors({{TRect{0, 0, 800, 600}, TRect{0, 0, 800, 600}}});
        TqxBarSubMenuControl *menu = Open();
        RowHeight = Popup->ItemLinks()->Links(0)->ItemRect().Height();
        const TRect margins = menu->GetItemsMargins();
        Popup->ClosePopup();
        Layout.SetMonitors({{TRect{0, 0, 800, 600},
                             TRect{0, 0, 800, 10 * RowHeight + margins.Top + margins.Bottom}}});
        return Open();
    }
    TqxBarSubMenuControl *Open()
    {
        Popup->PopupWithOwner(100, 0, nullptr, false, TRect{}, false, 0, 0);
        return Popup->GetBarControl();
    }
    TRect RowOf(Integer AIndex) const { return Popup->ItemLinks()->Links(AIndex)->ItemRect(); }
    std::string SelectedCaption(TqxBarSubMenuControl *AMenu) const
    {
        TqxBarItemControl *control = AMenu->GetSelectedControl();
        return control != nullptr ? control->GetItem()->Caption().toStdString() : std::string();
    }

    /// Whether the painted menu holds a pixel of the text colour in the rectangle.
    static bool HasInk(TqxBarSubMenuControl *AMenu, const TRect &ARect)
    {
        RedrawWindow(AMenu->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        HDC dc = GetDC(AMenu->Handle());
        bool found = false;
        for (Integer y = ARect.Top; y < ARect.Bottom && !found; ++y) {
            for (Integer x = ARect.Left; x < ARect.Right && !found; ++x) {
                found = GetPixel(dc, x, y) == COLORREF(ColorToRGB(clMenuText));
            }
        }
        ReleaseDC(AMenu->Handle(), dc);
        return found;
    }

    /// Whether the menu's pixels in the rectangle are all of one colour, as they stand.
    static bool IsPlain(TqxBarSubMenuControl *AMenu, const TRect &ARect)
    {
        HDC dc = GetDC(AMenu->Handle());
        const COLORREF first = GetPixel(dc, ARect.Left, ARect.Top);
        bool plain = true;
        for (Integer y = ARect.Top; y < ARect.Bottom && plain; ++y) {
            for (Integer x = ARect.Left; x < ARect.Right && plain; ++x) {
                plain = GetPixel(dc, x, y) == first;
            }
        }
        ReleaseDC(AMenu->Handle(), dc);
        return plain;
    }
    /// A button's band left of its arrow, where an entry's caption would show.
    static TRect LeftOfArrow(const TRect &AButton)
    {
        return TRect{
            AButton.Left, AButton.Top, (AButton.Left + AButton.Right) / 2 - 8, AButton.Bottom};
    }

    TOwnedPtr<TForm> Form;
    TLookManager *Manager = nullptr;
    TqxBarPopupMenu *Popup = nullptr;
    Integer RowHeight = 0;
};

struct TScrollLookCase
{
    const char *What;
    TqxBarPainterClass Look;
    bool Banded;
    Integer Interval;
    /// The top index once the bottom button has scrolled to the end.
    Integer EndIndex;
};

const TScrollLookCase ScrollLookCases[] = {
    {"buttons over the entries", TqxBarPainterClass::Of<TOverlaidScrollLook>(), false, 80, 20},
    // Nine whole rows and the top band fill the ten rows at the end.
    {"buttons in bands", TqxBarPainterClass::Of<TBandedScrollLook>(), true, 200, 21},
};

TEST_F(MenuScrollBandTest, TheButtonsCoverTheEdgeEntriesOrTakeBandsOfTheirOwn)
{
    for (const TScrollLookCase &c : ScrollLookCases) {
        SCOPED_TRACE(c.What);
        TqxBarSubMenuControl *menu = OpenInTenRows(c.Look);
        ASSERT_GT(RowHeight, 0);
        ASSERT_EQ(menu->HasSeparateScrollButtons(), c.Banded);
        const TRect items = menu->GetItemsRect();
        const Integer band = menu->GetScrollButtonHeight();
        ASSERT_GT(band, 0);
        EXPECT_EQ(menu->GetScrollInterval(), c.Interval);

        // At the start only the bottom button shows.
        EXPECT_FALSE(menu->IsTopScrollButtonVisible());
        ASSERT_TRUE(menu->IsBottomScrollButtonVisible());
        EXPECT_EQ(menu->GetFirstVisibleIndex(), 0);
        EXPECT_EQ(menu->VisibleItemsRect().Top, items.Top);
        const TRect bottomButton = menu->GetBottomScrollButtonRect();
        if (c.Banded) {
            ASSERT_LT(band, RowHeight);
            // Nine whole rows and the top of the tenth above the band; the tenth is cut there.
            EXPECT_EQ(menu->VisibleItemsRect().Bottom, items.Bottom - band);
            EXPECT_EQ(bottomButton,
                      (TRect{items.Left, items.Bottom - band, items.Right, items.Bottom}));
            EXPECT_EQ(menu->GetLastVisibleIndex(), 9);
            EXPECT_LT(RowOf(9).Top, bottomButton.Top);
            EXPECT_TRUE(RowOf(10).IsEmpty());
            EXPECT_EQ(menu->ViewInfo()->GetItemControlViewInfo(9)->GetBounds().Bottom,
                      bottomButton.Top);
            // The cut entry, highlighted under the pointer, stays out of the band.
            RedrawWindow(menu->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            SimulateMouse(
                menu->Handle(), WM_MOUSEMOVE, TPoint{RowOf(9).Left + 10, RowOf(9).Top + 2});
            ASSERT_EQ(SelectedCaption(menu), "Entry 9");
            EXPECT_TRUE(IsPlain(menu, LeftOfArrow(bottomButton)));
        } else {
            EXPECT_EQ(menu->VisibleItemsRect(), items);
            EXPECT_EQ(menu->GetLastVisibleIndex(), 8);
            EXPECT_EQ(bottomButton.Top, RowOf(9).Top);
        }

        // Resting on the bottom button scrolls one row per interval.
        SimulateMouse(menu->Handle(),
                      WM_MOUSEMOVE,
                      TPoint{(bottomButton.Left + bottomButton.Right) / 2,
                             (bottomButton.Top + bottomButton.Bottom) / 2});
        ASSERT_TRUE(menu->IsScrolling());
        Clock.Advance(c.Interval - 1);
        EXPECT_EQ(menu->ScrollIndex(), 0);
        Clock.Advance(1);
        ASSERT_EQ(menu->ScrollIndex(), 1);
        ASSERT_TRUE(menu->IsTopScrollButtonVisible());
        const TRect topButton = menu->GetTopScrollButtonRect();
        if (c.Banded) {
            // The entry at the top index shows whole below the top band.
            EXPECT_EQ(menu->VisibleItemsRect().Top, items.Top + band);
            EXPECT_EQ(topButton, (TRect{items.Left, items.Top, items.Right, items.Top + band}));
            EXPECT_EQ(menu->GetFirstVisibleIndex(), 1);
            EXPECT_EQ(RowOf(1).Top, items.Top + band);
            EXPECT_TRUE(
                menu->ViewInfo()->HasItemControlViewInfo(Popup->ItemLinks()->Links(1)->Control()));
            const TRect caption{RowOf(1).Left, RowOf(1).Top, RowOf(1).Right / 2, RowOf(1).Bottom};
            EXPECT_TRUE(HasInk(menu, caption)) << "the top entry's caption is drawn";
            EXPECT_TRUE(IsPlain(menu, LeftOfArrow(topButton))) << "no entry is drawn in the band";
            // The menu asks for the top band besides its rows.
            EXPECT_EQ(menu->CalcItemsSize().cy, 29 * RowHeight + band);
        } else {
            EXPECT_EQ(menu->GetFirstVisibleIndex(), 2);
            EXPECT_EQ(topButton.Bottom, RowOf(1).Bottom);
            EXPECT_EQ(menu->CalcItemsSize().cy, 29 * RowHeight);
        }

        Clock.Advance(c.Interval * 30);
        EXPECT_EQ(menu->ScrollIndex(), c.EndIndex);
        EXPECT_FALSE(menu->IsScrolling());
        EXPECT_FALSE(menu->IsBottomScrollButtonVisible());
        EXPECT_EQ(menu->GetLastVisibleIndex(), 29);
        EXPECT_EQ(menu->VisibleItemsRect().Bottom, items.Bottom);

        // Keys bring the selection into view, whole, in either look.
        SimulateKeyPress(Form->Handle(), VK_HOME);
        EXPECT_EQ(SelectedCaption(menu), "Entry 0");
        EXPECT_EQ(menu->ScrollIndex(), 0);
        SimulateKeyPress(Form->Handle(), VK_END);
        EXPECT_EQ(SelectedCaption(menu), "Entry 29");
        EXPECT_EQ(menu->ScrollIndex(), c.EndIndex);
        SimulateKeyPress(Form->Handle(), VK_HOME);
        for (Integer i = 0; i < 10; ++i) {
            SimulateKeyPress(Form->Handle(), VK_DOWN);
        }
        EXPECT_EQ(SelectedCaption(menu), "Entry 10");
        EXPECT_LE(RowOf(10).Bottom, menu->VisibleItemsRect().Bottom);
        EXPECT_GE(menu->GetLastVisibleIndex(), 10);
        Popup->ClosePopup();
    }
}

TEST_F(MenuScrollBandTest, TheEntryJustBelowABandedTopButtonKeepsItsGroupLine)
{
    // Scrolled by one, the third entry (which begins a group) is the first in view below an
    // overlaid top button, but the second below a button in a band of its own.
    Popup->ItemLinks()->Links(2)->SetBeginGroup(true);
    for (const TScrollLookCase &c : ScrollLookCases) {
        SCOPED_TRACE(c.What);
        TqxBarSubMenuControl *menu = OpenInTenRows(c.Look);
        menu->SetScrollIndex(1);
        TqxBarItemControl *third = Popup->ItemLinks()->Links(2)->Control();
        Integer separator = -1;
        EXPECT_EQ(menu->ViewInfo()->FindSeparatorOfControl(third, separator), c.Banded);
        EXPECT_EQ(RowOf(2).Top > RowOf(1).Bottom, c.Banded);
        Popup->ClosePopup();
    }
}

} // namespace
