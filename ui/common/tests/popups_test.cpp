/*
 * Checks where hint and popup windows land, how they are drawn and when they close, on a simulated
 * 1000 x 800 screen. The fixture swaps in a fixed screen layout before a test body runs and puts
 * the previous one back afterwards, so the expected coordinates don't depend on the real monitor.
 * Hint tests also override the tooltip animation settings and record animation requests instead of
 * playing them. Popup tests compare calculated positions, child layout, painted pixels and the
 * activation messages the owner form receives.
 */
#include "platform/fw/controls/custom_control.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/window/screens.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "ui/common/popups/hint_window.h"
#include "ui/common/popups/popup_window.h"
#include "ui/common/tests/message_recorder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

/// One 1000 x 800 monitor whose work area leaves out a 40-pixel panel at the bottom.
class FakeScreen : public ::testing::Test
{
protected:
    FakeScreen()
        : FPrevious(SetScreenLayout(&Layout))
    {}
    ~FakeScreen() override
    {
        // The old layout goes back while Layout still exists, because members are destroyed only
        // after this body. Deferred deletions are then delivered, so objects queued by one test
        // don't linger into the next.
        SetScreenLayout(FPrevious);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Must stay declared above FPrevious: members are initialised in declaration order, and the
    // initialiser of FPrevious installs the address of this layout.
    TFixedScreenLayout Layout{{TMonitorDesc{TRect{0, 0, 1000, 800}, TRect{0, 0, 1000, 760}}}};

private:
    IScreenLayout *FPrevious;
};

class TRecordingHint : public TqcBaseHintWindow
{
    FW_CLASS(TRecordingHint, TqcBaseHintWindow)

public:
    using TqcBaseHintWindow::TqcBaseHintWindow;
    std::vector<DWORD> Animations;

protected:
    // Records the flags without calling the base, so a test can see whether an animation was
    // requested and which one.
    void Animate(DWORD AFlags) override { Animations.push_back(AFlags); }
};

// Sets the two tooltip settings for its own lifetime and then restores them. They belong to the
// system rather than to this process, so a lasting change would reach beyond the test.
class SystemFlags
{
public:
    SystemFlags(bool AAnimation, bool AFade)
    {
        // Both values are read before Set changes them; otherwise the destructor would restore the
        // test's values.
        SystemParametersInfo(SPI_GETTOOLTIPANIMATION, 0, &FAnimation, 0);
        SystemParametersInfo(SPI_GETTOOLTIPFADE, 0, &FFade, 0);
        Set(AAnimation, AFade);
    }
    ~SystemFlags() { Set(FAnimation != 0, FFade != 0); }
    static void Set(bool AAnimation, bool AFade)
    {
        // These calls take the value in the pointer argument itself: non-null means on, null means
        // off. The address of on serves only as a non-null value.
        BOOL on = 1;
        SystemParametersInfo(SPI_SETTOOLTIPANIMATION, 0, AAnimation ? &on : nullptr, 0);
        SystemParametersInfo(SPI_SETTOOLTIPFADE, 0, AFade ? &on : nullptr, 0);
    }

private:
    BOOL FAnimation = 0;
    BOOL FFade = 0;
};

using HintWindow = FakeScreen;

TEST_F(HintWindow, EffectiveAnimationStyle)
{
    struct TCase
    {
        TqcHintAnimationStyle Style;
        bool Animation;
        bool Fade;
        TqcHintAnimationStyle Expected;
    };
    // With animation off the result is hasNone, even for an explicit hasCenter. With it on,
    // hasAuto becomes a fade or a top-to-bottom slide depending on the fade setting, while
    // explicit styles pass through.
    const TCase cases[] = {
        {hasAuto, true, true, hasFade},
        {hasAuto, true, false, hasTopToBottom},
        {hasAuto, false, true, hasNone},
        {hasCenter, false, false, hasNone},
        {hasCenter, true, true, hasCenter},
        {hasNone, true, true, hasNone},
    };
    TOwnedPtr<TqcBaseHintWindow> hint(new TqcBaseHintWindow(nullptr));
    for (const TCase &c : cases) {
        // Scoped to one pass, so the settings are restored before the next case saves them again.
        SystemFlags flags(c.Animation, c.Fade);
        hint->SetAnimationStyle(c.Style);
        EXPECT_EQ(hint->GetEffectiveAnimationStyle(), c.Expected)
            << int(c.Style) << c.Animation << c.Fade;
    }
}

TEST_F(HintWindow, ShowingAnimatesShortHintsAndStaysInTheWorkArea)
{
    SystemFlags flags(true, true);
    TOwnedPtr<TRecordingHint> hint(new TRecordingHint(nullptr));
    // The 100 x 40 rectangle overhangs the work area by 50 on the right and 20 at the bottom, so
    // it moves to 900, 720 with its size unchanged.
    hint->ActivateHint(TRect{950, 740, 1050, 780}, QStringLiteral("Short"));
    EXPECT_EQ(hint->Animations, std::vector<DWORD>{AW_BLEND | AW_SLIDE});
    EXPECT_EQ(hint->BoundsRect(), (TRect{900, 720, 1000, 760}));
    EXPECT_TRUE(IsWindowVisible(hint->Handle()));

    // The 100-character text is shown without animation: the count stays at the one entry left by
    // the short hint.
    hint->ActivateHint(TRect{10, 10, 110, 30}, QString(100, QLatin1Char('x')));
    EXPECT_EQ(hint->Animations.size(), 1u);
    EXPECT_EQ(hint->BoundsRect(), (TRect{10, 10, 110, 30}));
}

TEST_F(HintWindow, APointOnNoMonitorShowsNothing)
{
    TOwnedPtr<TRecordingHint> hint(new TRecordingHint(nullptr));
    hint->ActivateHint(TRect{3000, 3000, 3100, 3020}, QStringLiteral("Nowhere"));
    EXPECT_TRUE(hint->Animations.empty());
    // Either outcome passes: no window was created, or one exists but is hidden.
    EXPECT_FALSE(hint->HandleAllocated() && IsWindowVisible(hint->WindowHandle()));
}

using PopupWindow = FakeScreen;

TEST_F(PopupWindow, PlacementFlipsAndClamps)
{
    // For pdVertical, Vert picks the side (pahEnd below, pahStart above) and Horz aligns across;
    // pdHorizontal swaps the roles. A side without room flips: below an owner ending at 720 the
    // popup would reach 820, past 760, so it goes above at 700 - 100 = 600. Across the direction
    // it is clamped instead: a left edge of 900 would end at 1100, so it becomes 800.
    struct TCase
    {
        const char *Name;
        TqcPopupDirection Direction;
        TqcPopupAlignment Horz;
        TqcPopupAlignment Vert;
        TRect Owner;
        TPoint Expected;
    };
    // The popup is 200 x 100.
    const TCase cases[] = {
        {"below", pdVertical, pahStart, pahEnd, TRect{100, 100, 180, 120}, TPoint{100, 120}},
        {"below flips above",
         pdVertical,
         pahStart,
         pahEnd,
         TRect{100, 700, 180, 720},
         TPoint{100, 600}},
        {"above flips below",
         pdVertical,
         pahStart,
         pahStart,
         TRect{100, 50, 180, 70},
         TPoint{100, 70}},
        {"above with more room stays",
         pdVertical,
         pahStart,
         pahStart,
         TRect{100, 500, 180, 520},
         TPoint{100, 400}},
        {"clamped across", pdVertical, pahEnd, pahEnd, TRect{-50, 100, 100, 120}, TPoint{0, 120}},
        {"right edge", pdVertical, pahStart, pahEnd, TRect{900, 100, 980, 120}, TPoint{800, 120}},
        {"centred pushed back",
         pdVertical,
         pahCenter,
         pahCenter,
         TRect{0, 740, 40, 760},
         TPoint{0, 660}},
        {"right", pdHorizontal, pahEnd, pahStart, TRect{100, 100, 180, 120}, TPoint{180, 100}},
        {"right flips left",
         pdHorizontal,
         pahEnd,
         pahStart,
         TRect{850, 100, 900, 120},
         TPoint{650, 100}},
        {"left flips right",
         pdHorizontal,
         pahStart,
         pahStart,
         TRect{50, 100, 90, 120},
         TPoint{90, 100}},
        {"horizontal clamped down",
         pdHorizontal,
         pahEnd,
         pahStart,
         TRect{100, 700, 180, 720},
         TPoint{180, 660}},
    };
    TOwnedPtr<TqcPopupWindow> popup(new TqcPopupWindow);
    popup->SetBounds(0, 0, 200, 100);
    for (const TCase &c : cases) {
        popup->SetDirection(c.Direction);
        popup->SetAlignHorz(c.Horz);
        popup->SetAlignVert(c.Vert);
        popup->SetOwnerBounds(c.Owner);
        EXPECT_EQ(popup->CalculatePosition(), c.Expected) << c.Name;
        // A flip affects only the calculated position. The stored alignment must survive, or a
        // later placement would start from the flipped side.
        EXPECT_EQ(popup->AlignVert(), c.Vert) << c.Name;
    }
}

TEST_F(PopupWindow, BordersAndSpaceSurroundTheChildren)
{
    TOwnedPtr<TqcPopupWindow> popup(new TqcPopupWindow);
    popup->SetPopupBorderStyle(pbsDoubleRaised);
    popup->SetBorderSpace(2);
    auto *child = new TCustomControl(popup.get());
    child->SetParent(popup.get());
    child->SetBounds(0, 0, 50, 30);
    popup->AdjustSize();
    // Two pixels of double raised edge plus two of border space give 4 on each side, so the 50 x
    // 30 child makes the popup 58 x 38.
    EXPECT_EQ(child->BoundsRect(), (TRect{4, 4, 54, 34}));
    EXPECT_EQ(popup->Width(), 58);
    EXPECT_EQ(popup->Height(), 38);
    EXPECT_EQ(popup->GetInnerRect(), (TRect{4, 4, 54, 34}));
}

TEST_F(PopupWindow, ItsBorderStylesDrawAFrameOrRaisedEdges)
{
    struct TCase
    {
        // The third pixel is already the face colour, which also pins the edge width: one pixel
        // for pbsFrame and pbsRaised, two for pbsDoubleRaised.
        TqcPopupBorderStyle Style;
        // From the top-left corner inwards, then from the bottom-right corner inwards.
        TColor TopLeft[3];
        TColor BottomRight[3];
    };
    const TCase cases[] = {
        {pbsFrame, {clRed, clBtnFace, clBtnFace}, {clRed, clBtnFace, clBtnFace}},
        {pbsRaised, {clBtnHighlight, clBtnFace, clBtnFace}, {clBtnShadow, clBtnFace, clBtnFace}},
        {pbsDoubleRaised,
         {cl3DLight, clBtnHighlight, clBtnFace},
         {cl3DDkShadow, clBtnShadow, clBtnFace}},
    };
    TOwnedPtr<TqcPopupWindow> popup(new TqcPopupWindow);
    popup->SetColor(clBtnFace);
    popup->SetFrameColor(clRed);
    popup->SetBounds(0, 0, 20, 10);
    popup->SetOwnerBounds(TRect{100, 100, 150, 120});
    popup->ShowPopup();
    for (const TCase &c : cases) {
        popup->SetPopupBorderStyle(c.Style);
        popup->Repaint();
        HDC dc = GetDC(popup->Handle());
        for (Integer i = 0; i < 3; ++i) {
            EXPECT_EQ(GetPixel(dc, i, i), ColorToRGB(c.TopLeft[i])) << int(c.Style) << i;
            // In the 20 x 10 window the last pixel is 19, 9, so i steps diagonally inwards from
            // that corner.
            EXPECT_EQ(GetPixel(dc, 19 - i, 9 - i), ColorToRGB(c.BottomRight[i]))
                << int(c.Style) << i;
        }
        ReleaseDC(popup->Handle(), dc);
    }
}

TEST_F(PopupWindow, TheWindowActiveBeforeItKeepsItsCaptionUntilTheApplicationIsLeft)
{
    TOwnedPtr<TForm> owner(new TForm(nullptr));
    owner->SetBounds(100, 100, 200, 100);
    owner->Show();
    // Attached after Show, so the owner's own first activation isn't recorded.
    control_test::TMessageRecorder recorder(owner.get(), WM_NCACTIVATE);
    std::vector<WPARAM> &captions = recorder.Values;
    TOwnedPtr<TqcPopupWindow> popup(new TqcPopupWindow);
    popup->SetBounds(0, 0, 50, 50);
    popup->SetOwnerBounds(TRect{100, 100, 150, 120});
    // Shown, the popup takes the activation from the owner and gives its caption back.
    popup->ShowPopup();
    ASSERT_EQ(GetActiveWindow(), popup->Handle());
    // Fatal on failure, because back() on an empty vector is undefined.
    ASSERT_FALSE(captions.empty());
    // Only the last message counts: 1 draws the caption as active, whatever came before it.
    EXPECT_EQ(captions.back(), 1u);
    captions.clear();
    // A wParam of 0 says the application is being deactivated. The owner must then get exactly one
    // message, drawing its caption inactive, and the popup must hide.
    popup->Perform(WM_ACTIVATEAPP, 0, 0);
    EXPECT_EQ(captions, std::vector<WPARAM>{0});
    EXPECT_FALSE(popup->Visible());
}

TEST_F(PopupWindow, LosingTheApplicationCloses)
{
    TOwnedPtr<TqcPopupWindow> popup(new TqcPopupWindow);
    popup->SetBounds(0, 0, 50, 50);
    popup->SetOwnerBounds(TRect{100, 100, 150, 120});
    popup->ShowPopup();
    EXPECT_TRUE(popup->Visible());
    // With the alignment left at its defaults, the popup sits directly below the owner with left
    // edges level.
    EXPECT_EQ(popup->BoundsRect(), (TRect{100, 120, 150, 170}));
    popup->Perform(WM_ACTIVATEAPP, 0, 0);
    EXPECT_FALSE(popup->Visible());
}

} // namespace
