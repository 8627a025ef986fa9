/*
 * Checks static and progress items of the bars at three levels. The first tests need just a form
 * and read values back from the setters. The StaticOnBarTest group links an item to a toolbar on a
 * shown form, then follows it through its link to the control and rectangle, driving it with
 * simulated mouse messages, repaints and update regions. The ExtendedPaintTest group leaves
 * windows out: it hands a painter a canvas over an off-screen surface and compares pixels or
 * calculated rectangles. Expected numbers of the later groups build on facts checked early, such
 * as the default maximum of 100.
 */
#include "bar_fixture.h"
#include "bar_painter_test_support.h"
#include "case_names.h"
#include "platform/fw/application.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/static_items.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/item_view_info.h"
#include "ui/bars/windows/static_controls.h"
#include "ui/common/styles/styles.h"

#include <climits>
#include <string>

using namespace bar_painter_tests;

namespace {

// --- the item's values ---

struct TRangeCase
{
    const char *Name;
    Integer Min, Max, Position;
    // A plain function pointer suffices because the lambdas in the table capture nothing. It runs
    // after the starting range and position are in place, so it is the single change whose effect
    // is checked.
    void (*Change)(TqxBarProgressItem *);
    Integer WantMin, WantMax, WantPosition;
};

// The bound set last wins and pushes the other one along: SetMax(-10) on 0..100 moves the minimum
// to -10 too, and the position of 0 follows to -10. SetPosition, by contrast, leaves the bounds
// alone and is itself cut, so 150 becomes 100.
const TRangeCase RangeCases[] = {
    {"max below min pulls min down",
     0,
     100,
     0,
     [](TqxBarProgressItem *I) { I->SetMax(-10); },
     -10,
     -10,
     -10},
    {"min above max pushes max up",
     0,
     100,
     50,
     [](TqxBarProgressItem *I) { I->SetMin(200); },
     200,
     200,
     200},
    {"position above max is clamped",
     0,
     100,
     0,
     [](TqxBarProgressItem *I) { I->SetPosition(150); },
     0,
     100,
     100},
    {"position below min is clamped",
     0,
     100,
     40,
     [](TqxBarProgressItem *I) { I->SetPosition(-5); },
     0,
     100,
     0},
    {"an empty range holds its one position",
     50,
     50,
     50,
     [](TqxBarProgressItem *I) { I->SetPosition(70); },
     50,
     50,
     50},
    {"a shrinking range drags the position",
     0,
     100,
     90,
     [](TqxBarProgressItem *I) { I->SetRange(10, 60); },
     10,
     60,
     60},
};

// TBarFixture supplies the form and WithParamInterface supplies GetParam, so each table row runs
// as a separate test on a fixture of its own.
class ProgressRangeTest
    : public TBarFixture
    , public ::testing::WithParamInterface<TRangeCase>
{};

TEST_P(ProgressRangeTest, BoundsAndPositionStayOrdered)
{
    const TRangeCase &c = GetParam();
    auto *item = new TqxBarProgressItem(Form.get());
    // The range goes in before the position because SetPosition clamps to the bounds in force. The
    // other way round, a starting position outside the default range would be cut before the row's
    // own range applied.
    item->SetRange(c.Min, c.Max);
    item->SetPosition(c.Position);
    c.Change(item);
    EXPECT_EQ(item->Min(), c.WantMin);
    EXPECT_EQ(item->Max(), c.WantMax);
    EXPECT_EQ(item->Position(), c.WantPosition);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressRangeTest, ::testing::ValuesIn(RangeCases), TCaseName());

TEST(ProgressFilledLengthTest, FillsInProportionAndNeverDividesByAnEmptyRange)
{
    struct
    {
        // The expected length is Extent * (Position - Min) / (Max - Min): 150 * 20 / 100 = 30, and
        // 10 * 1 / 4 = 2.5 rounds to 3. The INT_MIN..INT_MAX rows matter because that span does
        // not fit in an int, so the subtraction needs a wider type; position 0 lies just past the
        // middle of it and gives 50.
        Integer Extent, Position, Min, Max, Want;
    } const cases[] = {
        {100, 50, 0, 100, 50},
        {150, 20, 0, 100, 30},
        // The share is rounded, a half away from zero.
        {10, 1, 0, 4, 3},
        {10, 1, 0, 3, 3},
        {10, 2, 0, 3, 7},
        {100, 5, 5, 5, 0},       // empty range: nothing filled
        {100, 200, 0, 100, 100}, // never past the end
        {100, INT_MAX, INT_MIN, INT_MAX, 100},
        {100, 0, INT_MIN, INT_MAX, 50},
        {0, 50, 0, 100, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ProgressFilledLength(c.Extent, c.Position, c.Min, c.Max), c.Want)
            << c.Extent << " " << c.Position << " " << c.Min << ".." << c.Max;
    }
}

TEST_F(TBarFixture, StaticSizesClampAndClicksNeedAllowClick)
{
    auto *item = new TqxBarStatic(Form.get());
    // Negative sizes are stored as 0 rather than rejected, so later layout sums can take them as
    // they are.
    item->SetLeftIndent(-5);
    item->SetWidth(-1);
    EXPECT_EQ(item->LeftIndent(), 0);
    EXPECT_EQ(item->GetWidth(), 0);
    EXPECT_EQ(item->Alignment(), taCenter);
    EXPECT_TRUE(item->ShowCaption());
    EXPECT_FALSE(item->CanBeClicked());
    // The link is null here, so with clicks disallowed the answer has to be false without a link
    // to consult.
    EXPECT_FALSE(item->CanSelectLink(nullptr));
    item->SetAllowClick(true);
    EXPECT_TRUE(item->CanBeClicked());
    auto *progress = new TqxBarProgressItem(Form.get());
    // Later tests lean on these defaults: the lowered border accounts for one pixel in the bar's
    // placement, and a maximum of 100 makes position 10 fill 15 of 150 pixels.
    EXPECT_EQ(progress->BorderStyle(), sbsLowered);
    EXPECT_EQ(progress->Max(), 100);
    EXPECT_EQ(progress->Step(), 10);
}

// --- on a toolbar ---

/// The plain look that repaints only the changed strip of a progress bar.
class TFramedProgressPainter : public TqxBarPainter
{
    FW_CLASS(TFramedProgressPainter, TqxBarPainter)

public:
    TFramedProgressPainter()
        : TqxBarPainter(nullptr)
    {}
    // This is the one answer that differs from TqxBarPainter. The test that steps the position
    // installs this painter to get an update region as narrow as the change.
    bool HasProgressFrame() const override { return true; }
};

// Shares one shown form and one toolbar per test. A test calls Place first and then looks at the
// result through ControlOf and RectOf.
class StaticOnBarTest : public TBarFixture
{
protected:
    StaticOnBarTest()
    {
        Form->Show();
        Bar = AddBar(QStringLiteral("Status"));
    }

    // Creates the item, links it to the bar and shows the bar. ControlOf and RectOf read the
    // item's first link, so they may be used only after this or another AddItem on the bar's
    // links.
    template<class T>
    T *Place(const QString &ACaption)
    {
        T *item = AddItem<T>(ACaption);
        Bar->ItemLinks()->AddItem(item);
        Bar->Show();
        return item;
    }

    // Looks the control up through the link on every call. Tests that change an item call it again
    // instead of keeping the pointer, except where they mean to check that the control stayed the
    // same.
    TqxBarItemControl *ControlOf(TqxBarItem *AItem) const { return AItem->GetLink(0)->Control(); }
    // Returns a copy, so a rectangle kept from before a caption, width or border change still
    // holds the old layout.
    TRect RectOf(TqxBarItem *AItem) const { return AItem->GetLink(0)->ItemRect(); }

    TqxBar *Bar = nullptr;
};

TEST_F(StaticOnBarTest, AStaticGrowsWithItsCaptionUnlessItsWidthIsFixed)
{
    TqxBarStatic *item = Place<TqxBarStatic>(QStringLiteral("Ready"));
    const Integer shortWidth = RectOf(item).Width();
    item->SetCaption(QStringLiteral("Ready to record a long take"));
    // The width is read straight after the caption change with no messages processed between, so
    // the new layout must be there as soon as it is asked for.
    const Integer longWidth = RectOf(item).Width();
    EXPECT_GT(longWidth, shortWidth);
    item->SetWidth(120);
    EXPECT_EQ(RectOf(item).Width(), 120);
    // The shorter caption would shrink an automatic width; staying at 120 shows that the fixed
    // width takes precedence.
    item->SetCaption(QStringLiteral("Ok"));
    EXPECT_EQ(RectOf(item).Width(), 120);
}

TEST_F(StaticOnBarTest, ABorderChangeRelaysTheBarOnlyWithoutFixedSizes)
{
    TqxBarStatic *item = Place<TqxBarStatic>(QStringLiteral("Level"));
    const Integer plainWidth = RectOf(item).Width();
    item->SetBorderStyle(sbsBump);
    // The 2-pixel border on each side is measured in at once.
    EXPECT_EQ(RectOf(item).Width(), plainWidth + 4);
    // Both sizes are fixed before the next border change, because then a border can no longer
    // alter the room the item takes.
    item->SetWidth(80);
    item->SetHeight(20);
    TqxBarItemControl *before = ControlOf(item);
    item->SetBorderStyle(sbsEtched);
    // The same pointer before and after shows that the control was kept and not rebuilt for the
    // new border.
    EXPECT_EQ(ControlOf(item), before);
    EXPECT_EQ(RectOf(item).Width(), 80);
}

TEST_F(StaticOnBarTest, AClickRunsOnClickOnlyWithAllowClick)
{
    TqxBarStatic *item = Place<TqxBarStatic>(QStringLiteral("Time"));
    Integer clicks = 0;
    item->OnClick = [&clicks](TObject *) { ++clicks; };
    // The release waits in the queue: a press on a static that takes no clicks is the bar's,
    // which drags the toolbar until the release.
    const auto click = [&] {
        HWND window = Bar->Control()->Handle();
        // The rectangle is read anew for each click, so the centre is right even if SetAllowClick
        // has caused a new layout.
        const TRect r = RectOf(item);
        const TPoint p{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
        SimulateMouse(window, WM_LBUTTONUP, p, 0, TInputDelivery::Post);
        SimulateMouse(window, WM_LBUTTONDOWN, p);
        // When the static does take clicks, no toolbar drag has used up the posted release, and it
        // is delivered here to complete the click.
        Application->ProcessMessages();
    };
    click();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(ControlOf(item)->CanSelect());
    EXPECT_FALSE(ControlOf(item)->AcceptsMouse());
    item->SetAllowClick(true);
    click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(StaticOnBarTest, AStaticInAColouredStyleFillsWithABrushOfItsOwn)
{
    TqxBarStatic *label = Place<TqxBarStatic>(QStringLiteral("Level"));
    TqxBarButton *button = Place<TqxBarButton>(QStringLiteral("Record"));
    TOwnedPtr<TqcStyle> style(new TqcStyle(nullptr));
    style->SetColor(clLime);
    label->SetStyle(style.get());
    button->SetStyle(style.get());
    HWND window = Bar->Control()->Handle();
    const auto paint = [&] {
        // RDW_UPDATENOW paints before the call returns, so the brushes and draw parameters
        // examined afterwards belong to this paint.
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    };
    paint();
    TqxBarItemControl *control = ControlOf(label);
    TqxBarPainter *look = Bar->Control()->GetPainter();
    const COLORREF windowBrush = BrushColour(Bar->Control()->GetBarBrush());
    ASSERT_TRUE(control->HasBackgroundBrush());
    EXPECT_TRUE(control->DrawParams()->HasBackgroundBrush);
    EXPECT_EQ(BrushColour(control->GetBackgroundBrush()), ColorToRGB(clLime));
    // The look puts the static's own brush behind its picture and its arrow part.
    EXPECT_EQ(BrushColour(look->GetGlyphBackgroundBrush(control, ptHorz, {})), ColorToRGB(clLime));
    EXPECT_EQ(BrushColour(look->GetDropDownPartBrush(*control->DrawParams())), ColorToRGB(clLime));
    // A button in the same style keeps its window's brush.
    EXPECT_FALSE(ControlOf(button)->HasBackgroundBrush());
    EXPECT_EQ(BrushColour(ControlOf(button)->GetBackgroundBrush()), windowBrush);

    // The style's colour changes, then goes: the brush follows, then the window's serves.
    style->SetColor(clAqua);
    paint();
    // The control is fetched again rather than taken from the variable above, so the check does
    // not depend on the old control outliving the style's change.
    EXPECT_EQ(BrushColour(ControlOf(label)->GetBackgroundBrush()), ColorToRGB(clAqua));
    style->RestoreDefaults();
    paint();
    EXPECT_FALSE(ControlOf(label)->HasBackgroundBrush());
    EXPECT_EQ(BrushColour(ControlOf(label)->GetBackgroundBrush()), windowBrush);
    // The style is a local and is destroyed at the end of this body, while the fixture still holds
    // both items. Clearing it first keeps them from referring to a style that is gone.
    label->SetStyle(nullptr);
    button->SetStyle(nullptr);
}

TEST_F(StaticOnBarTest, AProgressBarIs150PixelsAtTheTrailingEnd)
{
    TqxBarProgressItem *item = Place<TqxBarProgressItem>(QStringLiteral("Saving"));
    auto *control = dynamic_cast<TqxBarProgressControl *>(ControlOf(item));
    ASSERT_NE(control, nullptr);
    const TRect rect = RectOf(item);
    const TRect bar = control->GetBarRect();
    EXPECT_EQ(bar.Width(), 150);
    // Lowered border (1) + bar + no right indent + 2.
    EXPECT_EQ(bar.Right, rect.Right - 1 - 2);
    // Equal gaps above and below mean the bar is centred vertically in the item.
    EXPECT_EQ((bar.Top - rect.Top), (rect.Bottom - bar.Bottom));
    // The caption keeps its room before the bar.
    EXPECT_GE(rect.Width(), 150 + 1 + 2 + 1);
}

TEST_F(StaticOnBarTest, AProgressBarFillsWithItsOwnColourOrTheLooks)
{
    TqxBarProgressItem *item = Place<TqxBarProgressItem>(QStringLiteral("Saving"));
    // A stepped bar has gaps between its blocks, and the sampled pixel could fall into one. Smooth
    // filling makes the filled half a solid colour.
    item->SetSmooth(true);
    item->SetPosition(50);
    auto *control = dynamic_cast<TqxBarProgressControl *>(ControlOf(item));
    ASSERT_NE(control, nullptr);
    HWND window = Bar->Control()->Handle();
    // A pixel a quarter into the bar: inside the filled half, whatever frame the look draws.
    const auto filled = [&] {
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        const TRect bar = control->GetBarRect();
        HDC dc = GetDC(window);
        // A quarter of a 150-pixel bar is pixel 37, well inside the roughly 75 filled at position
        // 50 and clear of any frame at the edge.
        const COLORREF color = GetPixel(dc, bar.Left + bar.Width() / 4, (bar.Top + bar.Bottom) / 2);
        ReleaseDC(window, dc);
        return color;
    };
    // The expected colour is asked of the current painter, so the test holds for whichever look
    // the bar uses.
    const COLORREF looks = ColorToRGB(Bar->Control()->GetPainter()->GetProgressBarColor());
    EXPECT_EQ(filled(), looks);
    item->SetColor(clLime);
    EXPECT_EQ(control->GetBarColor(), ColorToRGB(clLime));
    EXPECT_EQ(filled(), ColorToRGB(clLime));
    // clDefault takes the item's own colour back, and the painter's colour serves again.
    item->SetColor(clDefault);
    EXPECT_EQ(filled(), looks);
}

TEST_F(StaticOnBarTest, AProgressLinkMayShowItsBarAlone)
{
    // A link kept to the control alone: the progress bar can be that, a plain static cannot
    // and falls back to the levels it has.
    TqxBarProgressItem *item = Place<TqxBarProgressItem>(QStringLiteral("Saving"));
    TqxBarStatic *label = Place<TqxBarStatic>(QStringLiteral("Level"));
    // The casts give both pointers the common base type, which the braced list needs to have a
    // single element type.
    for (TqxBarItem *placed : {static_cast<TqxBarItem *>(item), static_cast<TqxBarItem *>(label)}) {
        placed->GetLink(0)->SetViewLevels({ivlControlOnly});
        // The control is rebuilt after its link's levels change, so that the view info examined
        // below was made under the new setting.
        placed->GetLink(0)->RecreateControl();
    }
    ASSERT_NE(ControlOf(item), nullptr);
    EXPECT_EQ(ControlOf(item)->ViewInfo()->GetAllowedViewLevels(),
              TqxBarItemViewLevels{ivlControlOnly});
    ASSERT_NE(ControlOf(label), nullptr);
    EXPECT_FALSE(ControlOf(label)->ViewInfo()->GetAllowedViewLevels().Contains(ivlControlOnly));
}

TEST_F(StaticOnBarTest, AStaticOfAnotherManagerDoesNotLightUpWhileTheBarsAreCustomized)
{
    // A label merged in from another form's manager stands on this manager's bar.
    TOwnedPtr<TForm> other(new TForm(nullptr));
    auto *otherManager = new TqxBarManager(other.get());
    auto *foreign = new TqxBarStatic(other.get());
    foreign->SetCaption(QStringLiteral("Take"));
    // The rest of the test means nothing unless the item really belongs to the other manager,
    // hence an assertion that stops here.
    ASSERT_EQ(foreign->GetBarManager(), otherManager);
    TqxBarStatic *own = Place<TqxBarStatic>(QStringLiteral("Level"));
    Bar->ItemLinks()->AddItem(foreign);
    ASSERT_NE(ControlOf(foreign), nullptr);
    EXPECT_TRUE(ControlOf(foreign)->CanHotTrack());
    Manager->SetIsCustomizing(true);
    EXPECT_FALSE(ControlOf(foreign)->CanHotTrack());
    // The own item still tracks during customizing, so the refusal above comes from the foreign
    // manager and not from the mode alone.
    EXPECT_TRUE(ControlOf(own)->CanHotTrack());
    Manager->SetIsCustomizing(false);
    EXPECT_TRUE(ControlOf(foreign)->CanHotTrack());
    // The other form is destroyed at the end of this body, before the fixture's bar, so the bar
    // must let go of the foreign item's link first.
    Bar->ItemLinks()->Clear();
}

TEST_F(StaticOnBarTest, SteppingThePositionInvalidatesOnlyTheNewStrip)
{
    TqxBarProgressItem *item = Place<TqxBarProgressItem>(QStringLiteral("Saving"));
    TFramedProgressPainter painter;
    TCustomqxBarControl *window = Bar->Control();
    window->SetOwnPainter(&painter);
    window->RepaintBar();
    item->SetPosition(10);
    auto *control = dynamic_cast<TqxBarProgressControl *>(ControlOf(item));
    ASSERT_NE(control, nullptr);
    // Invalidating the whole window and updating it forces a full paint now. That paint records
    // the filled length, 150 * 10 / 100 = 15, against which the next change is measured.
    InvalidateRect(window->Handle(), nullptr, 0);
    UpdateWindow(window->Handle());
    EXPECT_EQ(control->PrevFilledLength, 15);
    // Empties the update region, so what GetUpdateRect reports next can come only from the
    // following SetPosition.
    ValidateRect(window->Handle(), nullptr);

    item->SetPosition(20);
    const TRect bar = control->GetBarRect();
    TRect update;
    ASSERT_TRUE(GetUpdateRect(window->Handle(), &update, 0));
    // Position 20 fills 30 pixels, and 15 were filled before, so the strip runs from 15 to 30 over
    // the bar's full height.
    EXPECT_EQ(update, (TRect{bar.Left + 15, bar.Top, bar.Left + 30, bar.Bottom}));

    // The same value again, and an empty range, repaint nothing.
    ValidateRect(window->Handle(), nullptr);
    item->SetPosition(20);
    EXPECT_FALSE(GetUpdateRect(window->Handle(), &update, 0));
    UpdateWindow(window->Handle());
    item->SetRange(0, 0);
    InvalidateRect(window->Handle(), nullptr, 0);
    UpdateWindow(window->Handle());
    // SetRange(0, 0) pulls the position to 0 and an empty range fills nothing, so the paint
    // replaces the earlier length with 0.
    EXPECT_EQ(control->PrevFilledLength, 0);
    // The painter is a local of this test; the window must drop it before it goes out of scope.
    window->SetOwnPainter(nullptr);
}

// --- painting ---

class ExtendedPaintTest : public TBarFixture
{
protected:
    // Returns a reference to the fixture's one parameter object. Canvas, paint kind and enabled
    // state are set afresh on each call, while other fields keep what an earlier call left in
    // them.
    TqxBarItemControlDrawParams &Params(TCanvas &ACanvas, Integer APaintKind = 0)
    {
        P.TargetCanvas = &ACanvas;
        P.PaintKind = APaintKind;
        P.IsEnabled = true;
        return P;
    }
    TqxBarItemControlDrawParams P;
    TqxBarPainter Painter{nullptr};
};

/// Which pixels of a row (or column) carry the colour, as a run string.
std::string
Runs(const TTestSurface &ASurface, bool AVertical, Integer AAt, Integer ALength, COLORREF AColor)
{
    std::string s;
    for (Integer i = 0; i < ALength; ++i) {
        // For a vertical run AAt is the column and the index goes down; otherwise AAt is the row
        // and the index goes right.
        const COLORREF c = AVertical ? ASurface.Color(AAt, i) : ASurface.Color(i, AAt);
        s += c == AColor ? '#' : '.';
    }
    return s;
}

TEST_F(ExtendedPaintTest, ProgressStepsAreTwoThirdsOfTheThicknessWithTwoPixelGaps)
{
    // A COLORREF keeps red in its lowest byte, so this is the value clRed leaves on the surface.
    const COLORREF red = 0x0000FF;
    struct
    {
        // The surface is 12 pixels thick, so a step is 8 long and repeats every 10. Position 25
        // therefore gives 8, a gap of 2, 8, a gap of 2 and a last step cut to 5.
        const char *Name;
        bool Smooth;
        Integer PaintKind;
        Integer Min, Max, Position;
        std::string Want;
    } const cases[] = {
        {"stepped", false, 0, 0, 100, 50, "########..########..########..########..########"},
        {"smooth", true, 0, 0, 100, 50, std::string(50, '#')},
        {"cut step", false, 0, 0, 100, 25, "########..########..#####"},
        {"vertical", false, 2, 0, 100, 10, "########"},
        {"empty range", false, 0, 7, 7, 7, ""},
    };
    for (const auto &c : cases) {
        const bool vertical = c.PaintKind == 2;
        // The sides are swapped for the vertical case, so the length stays 100 and the thickness
        // 12, and one set of step sizes serves both directions.
        TTestSurface surface(vertical ? 12 : 100, vertical ? 100 : 12, Back);
        TCanvas canvas;
        canvas.SetHandle(surface.Dc());
        TqxBarItemControlDrawParams &p = Params(canvas, c.PaintKind);
        TqxBarProgressControlDrawParams progress;
        progress.Smooth = c.Smooth;
        progress.Min = c.Min;
        progress.Max = c.Max;
        progress.Position = c.Position;
        Painter.DrawProgressBar(p, progress, TRect{0, 0, surface.Width(), surface.Height()}, clRed);
        std::string want = c.Want;
        // Padding to the full length makes the comparison also catch paint beyond the filled part;
        // the empty range thus expects 100 background pixels.
        want.resize(100, '.');
        EXPECT_EQ(Runs(surface, vertical, 6, 100, red), want) << c.Name;
        canvas.SetHandle(nullptr);
    }
}

TEST_F(ExtendedPaintTest, StaticBordersTakeTheirWidthOnEverySide)
{
    struct
    {
        TqxBarStaticBorderStyle Style;
        Integer Width;
    } const cases[] = {{sbsNone, 0}, {sbsLowered, 1}, {sbsRaised, 1}, {sbsEtched, 2}, {sbsBump, 2}};
    for (const auto &c : cases) {
        // The rectangle returned is really four border widths, one for each side, not a position.
        EXPECT_EQ(Painter.GetStaticBorderSize(nullptr, c.Style),
                  (TRect{c.Width, c.Width, c.Width, c.Width}));
        TTestSurface surface(20, 20, Back);
        TCanvas canvas;
        canvas.SetHandle(surface.Dc());
        TqxBarStaticLikeControlDrawParams s;
        s.BorderStyle = c.Style;
        s.BorderWidths = Painter.GetStaticBorderSize(nullptr, c.Style);
        TRect rect{0, 0, 20, 20};
        // The border shrinks the rectangle in place to what is left inside: a 2-pixel style turns
        // 0, 0, 20, 20 into 2, 2, 18, 18.
        Painter.DrawStaticBorder(Params(canvas), s, rect);
        EXPECT_EQ(rect, (TRect{c.Width, c.Width, 20 - c.Width, 20 - c.Width})) << int(c.Style);
        // The border leaves no background pixel on the outer ring, and nothing inside.
        EXPECT_EQ(surface.Color(0, 10) != Back, c.Width > 0) << int(c.Style);
        EXPECT_EQ(surface.Color(10, 10), Back);
        canvas.SetHandle(nullptr);
    }
}

TEST_F(ExtendedPaintTest, SpinButtonsFollowTheButtonHeight)
{
    EXPECT_EQ(Painter.CalcSpinArrowSize(20), (TSize{7, 4}));
    EXPECT_EQ(Painter.GetSpinButtonsWidth(0, TRect{0, 0, 50, 20}), 17);
    // 17 + the margins (1 + 1) = 19 wide, at the right end, split in halves.
    const TRect upper = Painter.CalcSpinButtonRect(0, TRect{0, 0, 100, 20}, 100, 1);
    const TRect lower = Painter.CalcSpinButtonRect(0, TRect{0, 0, 100, 20}, 100, 2);
    // One margin pixel stays at the right, so the buttons end at 99 and begin at 99 - 17 = 82. The
    // last argument picks the half: 1 the upper, 2 the lower.
    EXPECT_EQ(upper, (TRect{82, 0, 99, 10}));
    EXPECT_EQ(lower, (TRect{82, 10, 99, 20}));
    // A spin part at least half as wide as the edit is dropped.
    EXPECT_TRUE(Painter.CalcSpinButtonRect(0, TRect{0, 0, 100, 20}, 38, 1).IsEmpty());
    TRect edit{0, 0, 100, 20};
    Painter.CalcSpinButtonsOffset(upper, edit);
    // The edit gives up the buttons and their left margin: 82 - 1 = 81.
    EXPECT_EQ(edit.Right, 81);
}

TEST_F(ExtendedPaintTest, ADisabledSpinArrowHasAHighlightCopyBehindIt)
{
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    TTestSurface surface(10, 8, Back);
    TCanvas canvas;
    canvas.SetHandle(surface.Dc());
    TqxBarItemControlDrawParams &p = Params(canvas);
    // The point is the left end of the arrow's base, and the arrow rises from there: five pixels
    // wide in row 4, narrowing to one in row 2.
    Painter.DrawSpinArrow(p, TSize{5, 3}, TPoint{1, 4}, 3);
    EXPECT_TRUE(
        surface.Matches(TRect{0, 0, 8, 6},
                        {{Back, '.'}, {text, 'T'}},
                        {"........", "........", "...T....", "..TTT...", ".TTTTT..", "........"}));
    // The same surface serves both drawings, so the first arrow has to be wiped out before the
    // second is compared.
    surface.Fill(Back);
    p.IsEnabled = false;
    // The highlight copy lies one pixel right and down, and the shadow arrow covers its upper
    // rows. Just its base in row 5, columns 2 to 6, remains visible.
    Painter.DrawSpinArrow(p, TSize{5, 3}, TPoint{1, 4}, 3);
    EXPECT_TRUE(
        surface.Matches(TRect{0, 0, 8, 6},
                        {{Back, '.'}, {shadow, 's'}, {light, 'w'}},
                        {"........", "........", "...s....", "..sss...", ".sssss..", "..wwwww."}));
    canvas.SetHandle(nullptr);
}

} // namespace
