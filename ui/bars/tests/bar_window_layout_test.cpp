// The layout and painting frame of the bar window base: the links stacked in a column from a
// top index inside the visible items rectangle, what the column reports as its bottom, a link
// cut off at the bottom placed only when the window shows partial links, the order of the
// steps, which controls are drawn and left out of the clip, and the brush each is drawn with.

#include "bar_fixture.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/item_view_info.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

/// Records every placed link's control with its placed rectangle.
class TColumnRecord : public TCustomqxBarControlViewInfo
{
    FW_CLASS(TColumnRecord, TCustomqxBarControlViewInfo)

public:
    using TCustomqxBarControlViewInfo::TCustomqxBarControlViewInfo;
    void Calculate() override
    {
        TCustomqxBarControlViewInfo::Calculate();
        TqxBarItemLinks *links = BarControl()->ItemLinks();
        for (Integer i = 0; i < links->Count(); ++i) {
            TqxBarItemLink *link = links->Links(i);
            if (link->Control() != nullptr && !link->ItemRect().IsEmpty()) {
                AddItemControlViewInfo(link->Control()->ViewInfo());
                link->Control()->ViewInfo()->SetBounds(link->ItemRect());
            }
        }
    }
};

/// The smallest window of its own: a column of the links it is given.
class TColumnBarWindow : public TCustomqxBarControl
{
public:
    TqxBarControlViewInfoClass GetViewInfoClass() const override
    {
        return TqxBarControlViewInfoClass::Of<TColumnRecord>();
    }
    using TCustomqxBarControl::CalcVerticalItemRects;
    using TCustomqxBarControl::CanDrawItemControl;
    using TCustomqxBarControl::DrawItemControls;
    using TCustomqxBarControl::SetItemsRect;
    using TCustomqxBarControl::SetVisibleItemsRect;
    using TCustomqxBarControl::TCustomqxBarControl;

    TqxBarControlKind GetBarControlKind() const override { return bckSubMenu; }
    void UpdateFont() override {}
    HBRUSH GetBarBrush() const override { return OwnBrush; }
    void DrawItemControl(TqxBarItemControl *AControl, TCanvas *ACanvas, const TRect &ARect) override
    {
        TqxGlyphState plain;
        Drawn.push_back({(State() & bcsPaintingControl) != 0,
                         CurrentBackgroundBrush(),
                         GetPainter()->GetGlyphBackgroundBrush(AControl, 0, plain)});
        if (FailDrawing) {
            throw std::runtime_error("the control failed to draw");
        }
        TCustomqxBarControl::DrawItemControl(AControl, ACanvas, ARect);
    }
    bool CanShowPartialItem(const TRect &ARect) const override
    {
        Steps.push_back("partial?");
        return Partial && ARect.Top < VisibleItemsRect().Bottom;
    }
    void BeforeCalcItemRects() override
    {
        Steps.push_back("before");
        // A menu takes room for its top scroll button here.
        TRect visible = VisibleItemsRect();
        visible.Top += ScrollButton;
        SetVisibleItemsRect(visible);
    }
    void AfterCalcItemRects() override { Steps.push_back("after"); }

    bool Partial = false;
    Integer ScrollButton = 0;
    mutable std::vector<std::string> Steps;

    /// What a control met while it was drawn: the painting flag, the window's current
    /// background brush and the brush the look puts behind its glyph.
    struct TDrawn
    {
        bool Painting;
        HBRUSH Brush;
        HBRUSH GlyphBrush;
    };
    std::vector<TDrawn> Drawn;
    bool FailDrawing = false;
    HBRUSH OwnBrush = CreateSolidBrush(RGB(200, 10, 10));
    ~TColumnBarWindow() override { DeleteObject(OwnBrush); }
};

class BarWindowLayoutTest : public TBarFixture
{
protected:
    BarWindowLayoutTest()
    {
        Menu = AddItem<TqxBarSubItem>(QStringLiteral("Effects"));
        for (const char *caption : {"Echo", "Fade", "Normalize"}) {
            Menu->ItemLinks()->AddItem(AddItem(QString::fromLatin1(caption)));
        }
        Window = new TColumnBarWindow(Manager);
        Window->SetItemLinks(Menu->ItemLinks());
        Menu->ItemLinks()->SetBarControl(Window);
        // Its window, when made, makes the controls.
        Window->SetParent(Form.get());
        Window->HandleNeeded();
        Height = Link(0)->Control()->MeasureHeight();
    }
    ~BarWindowLayoutTest() override { Window->Free(); }

    TqxBarItemLink *Link(Integer AIndex) const { return Menu->ItemLinks()->Links(AIndex); }
    /// Which links got a rectangle.
    std::string Placed() const
    {
        std::string placed;
        for (Integer i = 0; i < Menu->ItemLinks()->Count(); ++i) {
            placed += Link(i)->ItemRect().IsEmpty() ? '-' : char('0' + i);
        }
        return placed;
    }

    TqxBarSubItem *Menu = nullptr;
    TColumnBarWindow *Window = nullptr;
    Integer Height = 0;
};

TEST_F(BarWindowLayoutTest, TheColumnStacksFromTheTopIndexAndReportsItsBottom)
{
    ASSERT_GT(Height, 0);
    struct Case
    {
        const char *Name;
        Integer TopIndex;
        Integer VisibleHeight;
        bool Partial;
        const char *Placed;
        Integer Bottom; // in link heights below the visible top; -1: the visible bottom
    };
    const Case cases[] = {
        {"all fit", 0, 10, false, "012", 3},
        {"from the second link", 1, 10, false, "-12", 2},
        {"top index past the last link", 3, 10, false, "---", 0},
        {"the third is cut off", 0, 2, false, "01-", 2},
        {"the third is cut off but shown in part", 0, 2, true, "012", -1},
        {"not even the first fits", 0, 0, false, "---", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Menu->ItemLinks()->ClearItemRects();
        Window->Partial = c.Partial;
        // Half a link more than asked for, so that a partial link has something to show.
        const Integer extra = c.Partial ? Height / 2 : 0;
        const TRect visible{4, 10, 104, 10 + c.VisibleHeight * Height + extra};
        Window->SetVisibleItemsRect(visible);
        Integer bottom = -100;
        Window->CalcVerticalItemRects(c.TopIndex, bottom);
        EXPECT_EQ(Placed(), c.Placed);
        EXPECT_EQ(bottom, c.Bottom < 0 ? visible.Bottom : visible.Top + c.Bottom * Height);
        if (c.Placed[0] == '0') {
            EXPECT_EQ(Link(0)->ItemRect(), (TRect{4, 10, 104, 10 + Height}));
        }
    }
}

TEST_F(BarWindowLayoutTest, PlacingTheLinksRunsItsStepsInsideTheVisibleItemsRectangle)
{
    Window->SetItemsRect(TRect{0, 0, 100, 3 * Height});
    Window->ScrollButton = 5;
    Window->CalcItemRects(1, 0);
    EXPECT_EQ(Window->Steps, (std::vector<std::string>{"before", "partial?", "after"}));
    EXPECT_EQ(Window->VisibleItemsRect(), (TRect{0, 5, 100, 3 * Height}));
    EXPECT_EQ(Link(0)->ItemRect().Top, 5);
    EXPECT_EQ(Placed(), "01-");

    // A paint type the window does not know places nothing, and the old rectangles go.
    Window->Steps.clear();
    Window->CalcItemRects(7, 0);
    EXPECT_EQ(Window->Steps, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(Placed(), "---");
}

TEST_F(BarWindowLayoutTest, OnlyPlacedControlsAreDrawnAndWhatTheyCoverLeavesTheClip)
{
    Window->SetItemsRect(TRect{0, 0, 100, 2 * Height});
    Window->CalcItemRects(1, 0);
    Window->CalcViewInfo();
    ASSERT_EQ(Placed(), "01-");
    TqxBarItemControl *first = Link(0)->Control();
    EXPECT_TRUE(Window->CanDrawItemControl(first));
    EXPECT_FALSE(Window->CanDrawItemControl(Link(2)->Control())) << "not placed";
    EXPECT_FALSE(Window->CanDrawItemControl(nullptr));
    Manager->BeginUpdate();
    EXPECT_FALSE(Window->CanDrawItemControl(first)) << "while the update is locked";
    Manager->EndUpdate();

    TBitmap bitmap;
    bitmap.SetSize(100, 3 * Height);
    HDC dc = bitmap.Canvas()->Handle();
    Window->DrawItemControls(bitmap.Canvas());
    EXPECT_FALSE(PtVisible(dc, 50, Height / 2));
    EXPECT_FALSE(PtVisible(dc, 50, Height + Height / 2));
    EXPECT_TRUE(PtVisible(dc, 50, 2 * Height + Height / 2)) << "below the placed controls";
}

TEST_F(BarWindowLayoutTest, EachControlIsDrawnWithTheWindowsBrushWhichTheLookFillsWith)
{
    Window->SetItemsRect(TRect{0, 0, 100, 2 * Height});
    Window->CalcItemRects(1, 0);
    Window->CalcViewInfo();
    TBitmap bitmap;
    bitmap.SetSize(100, 3 * Height);
    Window->DrawItemControls(bitmap.Canvas());
    ASSERT_EQ(Window->Drawn.size(), 2u);
    for (const auto &drawn : Window->Drawn) {
        EXPECT_TRUE(drawn.Painting);
        EXPECT_EQ(drawn.Brush, Window->OwnBrush);
        EXPECT_EQ(drawn.GlyphBrush, Window->OwnBrush) << "not the look's own bar brush";
    }
    EXPECT_EQ(Window->State() & bcsPaintingControl, 0);

    // A control that fails to draw leaves the window free to draw again.
    Window->Drawn.clear();
    Window->FailDrawing = true;
    EXPECT_THROW(Window->DrawItemControls(bitmap.Canvas()), std::runtime_error);
    EXPECT_EQ(Window->State() & bcsPaintingControl, 0);
    Window->FailDrawing = false;
    Window->DrawItemControls(bitmap.Canvas());
    EXPECT_EQ(Window->Drawn.size(), 3u);
}

TEST_F(BarWindowLayoutTest, HitTestsReadTheLayoutRecordWhichForgetsControlsThatGo)
{
    Window->SetItemsRect(TRect{0, 0, 100, 2 * Height});
    Window->CalcItemRects(1, 0);
    Window->CalcViewInfo();
    ASSERT_EQ(Placed(), "01-");
    EXPECT_EQ(Window->GetControlAtPos(TPoint{50, Height / 2}), Link(0)->Control());
    EXPECT_EQ(Window->GetControlAtPos(TPoint{50, Height + 1}), Link(1)->Control());
    // A rectangle the record does not hold is not hit.
    Link(2)->SetItemRect(TRect{0, 2 * Height, 100, 3 * Height});
    EXPECT_EQ(Window->GetControlAtPos(TPoint{50, 2 * Height + 1}), nullptr);
    // Controls freed before the record is filled anew leave it.
    Window->DestroyItemControls();
    EXPECT_EQ(Window->ViewInfo()->GetItemControlCount(), 0);
    EXPECT_EQ(Window->GetControlAtPos(TPoint{50, Height / 2}), nullptr);
}

} // namespace
