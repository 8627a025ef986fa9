/*
 * Checks the shadow of a bar window at three levels: where its strips lie, how their pixels fade,
 * and how the real strip windows behave. CalcShadowParts takes the owner's rectangle (empty if
 * there is none), the window's rectangle and the shadow size, and returns the strips in a fixed
 * order. CalcShadowPixels gives the pixels of one strip, and CanShowShadowPart tells whether a
 * strip is long enough for its fades. TqxBarShadow turns bounds into windows, and its opaque mode
 * is a static switch shared by all shadows, so it has to be put back after use.
 */
#include "ui/bars/windows/shadow.h"

#include "bar_fixture.h"
#include "platform/win/window/window_management.h"
#include "ui/common/core/geometry.h"

#include <vector>

namespace {

struct TPart
{
    TqxBarShadowPartKind Kind;
    Byte Fades;
    TRect Bounds;
};

void ExpectParts(const std::vector<TqxBarShadowPartPlace> &AActual,
                 const std::vector<TPart> &AExpected)
{
    // The sizes must match before the loop indexes both lists. Order counts too, as parts are
    // compared position by position.
    ASSERT_EQ(AActual.size(), AExpected.size());
    for (size_t i = 0; i < AActual.size(); ++i) {
        EXPECT_EQ(AActual[i].Kind, AExpected[i].Kind) << i;
        EXPECT_EQ(AActual[i].EndFades, AExpected[i].Fades) << i;
        EXPECT_EQ(AActual[i].Bounds, AExpected[i].Bounds) << i;
    }
}

TEST(ShadowParts, AWindowAloneCastsTwoStrips)
{
    // With size 4 the bottom strip starts 4 right of the window's left edge and runs 4 past its
    // right edge, from 14 to 214. The right strip starts 4 below the top and stops at 110, where
    // the bottom strip begins.
    ExpectParts(CalcShadowParts(TRect{}, TRect{10, 10, 210, 110}, 4),
                {{spkHorizontal, sfLeft | sfRight, {14, 110, 214, 114}},
                 {spkVertical, sfTop, {210, 14, 214, 110}}});
    ExpectParts(CalcShadowParts(TRect{}, TRect{10, 10, 210, 110}, 2),
                {{spkHorizontal, sfLeft | sfRight, {12, 110, 212, 112}},
                 {spkVertical, sfTop, {210, 12, 212, 110}}});
}

// Where the two rectangles touch, no strip is cast along the shared edge. In the first case the
// menu's bottom strip is broken at the owner's 50 to 100, leaving 14 to 50 and 100 to 214, and
// only their outer ends fade.
TEST(ShadowParts, AMenuAndItsOwnerCastOneOutline)
{
    // Opened upward above its button: the menu is the upper rectangle.
    ExpectParts(CalcShadowParts(TRect{50, 110, 100, 130}, TRect{10, 10, 210, 110}, 4),
                {{spkVertical, sfTop, {210, 14, 214, 110}},
                 {spkHorizontal, sfLeft | sfRight, {54, 130, 104, 134}},
                 {spkHorizontal, sfLeft, {14, 110, 50, 114}},
                 {spkHorizontal, sfRight, {100, 110, 214, 114}},
                 {spkVertical, 0, {100, 110, 104, 130}}});
    // Opened downward from a button wider than the menu: the button's strip continues.
    ExpectParts(CalcShadowParts(TRect{10, 0, 120, 20}, TRect{10, 20, 100, 80}, 4),
                {{spkVertical, sfTop, {120, 4, 124, 20}},
                 {spkHorizontal, sfLeft | sfRight, {14, 80, 104, 84}},
                 {spkHorizontal, sfRight, {100, 20, 124, 24}},
                 {spkVertical, 0, {100, 20, 104, 80}}});
    // A sub-menu to the right of its item.
    ExpectParts(CalcShadowParts(TRect{0, 0, 50, 20}, TRect{50, 0, 150, 80}, 4),
                {{spkVertical, sfTop, {150, 4, 154, 80}},
                 {spkHorizontal, sfLeft, {4, 20, 50, 24}},
                 {spkHorizontal, sfLeft | sfRight, {54, 80, 154, 84}}});
}

TEST(ShadowParts, AlphaFadesAwayFromTheEdgeAndAtTheEnds)
{
    auto alpha = [](const TRGBColors &APixels, Integer AWidth, Integer X, Integer Y) {
        // Pixels are stored row by row with alpha in the top byte.
        return Integer(APixels[size_t(Y * AWidth + X)] >> 24);
    };
    const TRGBColors plain = CalcShadowPixels(spkHorizontal, 0, 10, 4, 4);
    for (Integer y = 0; y < 4; ++y) {
        // With size 4 the rows go 60, 45, 30, 15, strongest next to the window.
        EXPECT_EQ(alpha(plain, 10, 5, y), 60 - 15 * y);
    }
    EXPECT_EQ(plain[0] & 0xFFFFFF, 0u);
    const TRGBColors faded = CalcShadowPixels(spkHorizontal, sfLeft | sfRight, 10, 4, 4);
    // A fading end scales alpha over the first four pixels in fifths: 60 * 1/5 = 12, then 60 * 2/5
    // = 24, with the full 60 reached at x = 4. Both fades multiply, so the last row at x = 3 gives
    // 15 * 4/5 = 12.
    EXPECT_EQ(alpha(faded, 10, 0, 0), 12);
    EXPECT_EQ(alpha(faded, 10, 1, 0), 24);
    EXPECT_EQ(alpha(faded, 10, 3, 3), 12);
    EXPECT_EQ(alpha(faded, 10, 9, 0), 12);
    EXPECT_EQ(alpha(faded, 10, 4, 0), 60);
    const TRGBColors column = CalcShadowPixels(spkVertical, sfTop, 4, 10, 4);
    EXPECT_EQ(alpha(column, 4, 0, 5), 60);
    EXPECT_EQ(alpha(column, 4, 3, 5), 15);
    EXPECT_EQ(alpha(column, 4, 0, 0), 12);

    // A fading strip 3 long is refused at size 4, a strip of that length without fades passes, and
    // a length of exactly 4 is enough.
    EXPECT_FALSE(CanShowShadowPart(sfLeft, 3, 4, 4));
    EXPECT_TRUE(CanShowShadowPart(0, 3, 4, 4));
    EXPECT_TRUE(CanShowShadowPart(sfTop, 4, 4, 4));
}

class ShadowWindowTest : public TBarFixture
{
protected:
    // Restoring the switch in the destructor also covers a test that stops early at a failed
    // ASSERT.
    ~ShadowWindowTest() override { TqxBarShadow::SetForceOpaque(false); }
};

TEST_F(ShadowWindowTest, StripsAreSmallWindowsThatLetClicksThrough)
{
    Form->Show();
    const TPoint origin = Form->ClientToScreen(TPoint{0, 0});
    TqxBarShadow shadow(nullptr);
    // Shadow bounds are in screen coordinates, so the client rectangle is moved by the form's
    // client origin.
    shadow.SetBounds(TRect{}, RectOffsetXY(TRect{40, 40, 140, 100}, origin.X, origin.Y));
    shadow.SetVisible(true);
    ASSERT_EQ(shadow.PartCount(), 2);
    TqxBarShadowPart *under = shadow.Part(0);
    EXPECT_TRUE(under->IsVisible());
    EXPECT_EQ(under->Height(), shadow.GetShadowSize());
    // The point lies inside the visible strip, so a window other than the strip's own shows that
    // hit testing passes it by.
    const TPoint onStrip{under->Left() + 20, under->Top() + 1};
    EXPECT_NE(WindowFromPoint(onStrip), under->Handle());

    shadow.SetVisible(false);
    // Hiding frees the window handle but keeps the part object, which is why the pointer can still
    // be asked.
    EXPECT_FALSE(under->HandleAllocated());
}

TEST_F(ShadowWindowTest, WithoutPerPixelAlphaTheStripsAreTwoPixelsOfButtonShadow)
{
    // The switch is set before the shadow is created and given its bounds, so the strips are laid
    // out at the opaque size.
    TqxBarShadow::SetForceOpaque(true);
    TqxBarShadow shadow(nullptr);
    shadow.SetBounds(TRect{}, TRect{10, 10, 210, 110});
    EXPECT_EQ(shadow.GetShadowSize(), 2);
    ASSERT_EQ(shadow.PartCount(), 2);
    EXPECT_EQ(shadow.Part(0)->Height(), 2);
    EXPECT_EQ(shadow.Part(1)->Width(), 2);
    EXPECT_EQ(shadow.Part(0)->Color(), clBtnShadow);
}

} // namespace
