// A control that shows scroll bars of its own class: the bar it makes replaces the shown one in
// place, and a bar class may draw its parts itself.

#include "platform/win/gdi/system_tables.h"
#include "platform/win/window/mouse_capture.h"
#include "ui/common/controls/control.h"
#include "ui/common/controls/control_scroll_bars.h"
#include "ui/common/core/object_links.h"
#include "ui/common/tests/control_test_host.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <vector>

namespace {

/// A scroll bar that records the parts it is asked to draw instead of drawing them.
class TRecordingScrollBar : public TqcControlScrollBar
{
    FW_CLASS(TRecordingScrollBar, TqcControlScrollBar)

public:
    using TqcControlScrollBar::TqcControlScrollBar;

    struct TDrawn
    {
        TqcScrollBarPart Part;
        TRect R;
        TqcElementState State;
    };
    // One entry for each DrawPart call, in call order. It grows until a test clears it, so clear
    // it before the Repaint whose parts are to be checked.
    std::vector<TDrawn> Drawn;

protected:
    void
    DrawPart(TqcCanvas *, const TRect &R, TqcScrollBarPart APart, TqcElementState AState) override
    {
        Drawn.push_back(TDrawn{APart, R, AState});
    }
};

/// A control with a vertical bar of the content's height; it makes recording bars once asked.
class TOwnBarsControl : public TqcControl
{
    FW_CLASS(TOwnBarsControl, TqcControl)

public:
    using TqcControl::RecreateScrollBar;
    using TqcControl::TqcControl;

    // Read at each CreateScrollBar call. Bars made before it was set keep their class until
    // RecreateScrollBar is called for their kind.
    bool OwnBars = false;
    std::vector<TScrollCode> Scrolled;

protected:
    TqcControlScrollBar *CreateScrollBar(TScrollBarKind AKind) override
    {
        // The recording bar gets no owner and is not told its kind here. The first test checks
        // that it still ends up with this control as parent and sbVertical as kind.
        return OwnBars ? new TRecordingScrollBar(nullptr) : TqcControl::CreateScrollBar(AKind);
    }
    void InitScrollBarsParameters() override
    {
        // The range 0 to 499 holds 500 units against a page of 100, so the bar is needed. Position
        // 40 keeps the thumb off the top, which leaves a page-up area to draw.
        SetScrollBarParams(sbVertical, 0, 499, 5, 100, 40, true, true);
    }
    bool NeedsScrollBar(TScrollBarKind AKind) const override { return AKind == sbVertical; }
    void ScrollContent(TScrollBarKind, TScrollCode ACode, Integer &) override
    {
        Scrolled.push_back(ACode);
    }
};

class OwnScrollBarClass : public ::testing::Test
{
protected:
    // The bounds are set before UpdateScrollBars, so the bar is laid out for the final 200 by 100
    // control.
    OwnScrollBarClass()
    {
        Control->SetParent(Host.get());
        Control->SetBounds(10, 10, 200, 100);
        Host->Show();
        Control->UpdateScrollBars();
    }
    ~OwnScrollBarClass() override
    {
        // Members are destroyed after this body, so the host still exists while the deferred
        // deletions run.
        ReleaseCapture();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Declared before Control, whose initializer takes the host as owner. The raw Control pointer
    // needs no delete of its own.
    TOwnedPtr<control_test::TTestHost> Host{new control_test::TTestHost(nullptr)};
    TOwnBarsControl *Control = new TOwnBarsControl(Host.get());
};

TEST_F(OwnScrollBarClass, TheNewBarTakesTheShownBarsPlaceStateAndEvents)
{
    TqcControlScrollBar *old = Control->VScrollBar();
    ASSERT_TRUE(old->Visible());
    const TRect bounds = old->BoundsRect();
    // Tells whether the old bar still exists without touching it; after the recreation the old
    // pointer must not be followed.
    TqcObjectLinkScope oldAlive(old);

    Control->OwnBars = true;
    Control->RecreateScrollBar(sbVertical);
    EXPECT_FALSE(oldAlive.Alive());
    auto *bar = dynamic_cast<TRecordingScrollBar *>(Control->VScrollBar());
    ASSERT_NE(bar, nullptr);
    // The horizontal bar is not touched.
    EXPECT_EQ(Control->HScrollBar()->ClassType(), TqcControlScrollBar::StaticClass());
    EXPECT_EQ(bar->Parent(), Control);
    EXPECT_EQ(bar->Kind(), sbVertical);
    EXPECT_TRUE(bar->Visible());
    EXPECT_EQ(bar->BoundsRect(), bounds);
    EXPECT_EQ(bar->Max(), 499);
    EXPECT_EQ(bar->PageSize(), 100);
    EXPECT_EQ(bar->Position(), 40);
    EXPECT_EQ(bar->SmallChange(), 5);
    // The bar's own look and feel must hang below the control's, or the bar would not follow the
    // control's style.
    EXPECT_EQ(bar->LookAndFeel()->GetMasterLookAndFeel(), Control->LookAndFeel());
    // Scrolling the new bar must arrive in the control's ScrollContent, which shows that its
    // events were connected too.
    bar->ScrollByCode(scLineDown);
    ASSERT_FALSE(Control->Scrolled.empty());
    EXPECT_EQ(Control->Scrolled.front(), scLineDown);
}

TEST_F(OwnScrollBarClass, ABarClassDrawsEachPartOverItsRectangleInItsState)
{
    Control->OwnBars = true;
    Control->RecreateScrollBar(sbVertical);
    auto *bar = static_cast<TRecordingScrollBar *>(Control->VScrollBar());
    // Drops whatever was recorded while the bar was being put in place, so that one repaint is
    // compared.
    bar->Drawn.clear();
    bar->Repaint();
    const TqcScrollBarViewInfo *info = bar->ViewInfo();
    ASSERT_FALSE(info->PageUpRect.IsEmpty());
    // The order counts as well as the rectangles, because the loop below compares entry by entry:
    // both arrows first, then the thumb, then the page areas.
    const std::vector<std::pair<TqcScrollBarPart, TRect>> expected
        = {{sbpLineUp, info->TopLeftArrowRect},
           {sbpLineDown, info->BottomRightArrowRect},
           {sbpThumbnail, info->ThumbRect},
           {sbpPageUp, info->PageUpRect},
           {sbpPageDown, info->PageDownRect}};
    ASSERT_EQ(bar->Drawn.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(bar->Drawn[i].Part, expected[i].first) << i;
        EXPECT_EQ(bar->Drawn[i].R, expected[i].second) << i;
        EXPECT_EQ(bar->Drawn[i].State, cesNormal) << i;
    }
    bar->SetEnabled(false);
    bar->Drawn.clear();
    bar->Repaint();
    ASSERT_FALSE(bar->Drawn.empty());
    for (const auto &drawn : bar->Drawn) {
        EXPECT_EQ(drawn.State, cesDisabled) << int(drawn.Part);
    }
}

} // namespace
