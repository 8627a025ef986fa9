// Fading of a toolbar's mark and of the main menu's child-window buttons: the looks of this library do not fade, so the mark switches at
// once; a painter that offers fading gets the normal and hot pictures it paints, never for a
// pressed mark, and a window that goes stops its fades.

#include "ui/bars/toolbars/toolbar_fading.h"

#include "bar_fixture.h"
#include "fading_look.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/painters/standard_painter.h"
#include "ui/bars/toolbars/toolbar_control.h"

namespace {

/// A look derived from the Office 2003 one, with fading; it counts the marks it draws in a
/// floating caption.
class TOffice11FadingPainter
    : public TqxBarOffice11Painter
    , public TRedBlueFadeSupport
{
    FW_CLASS(TOffice11FadingPainter, TqxBarOffice11Painter)

public:
    using TqxBarOffice11Painter::TqxBarOffice11Painter;
    void DrawCaptionMenuButton(const TqxToolbarFrameInfo &AInfo,
                               HDC DC,
                               const TRect &ARect) const override
    {
        // Counting happens before the base look draws, so the mark is still painted as usual and
        // the test only gains a number.
        ++CaptionMarksDrawn;
        TqxBarOffice11Painter::DrawCaptionMenuButton(AInfo, DC, ARect);
    }
    // Mutable because the drawing methods are const. It runs on over all paints, so a test sets it
    // to 0 just before the repaint it wants to measure.
    mutable Integer CaptionMarksDrawn = 0;
};

class ToolbarFadingTest : public TFadingBarFixture
{
protected:
    ToolbarFadingTest()
    {
        auto *button = new TqxBarButton(Form.get());
        button->SetCaption(QStringLiteral("Go"));
        Bar->ItemLinks()->AddItem(button);
    }

    void UseFadingLook() { Manager->UseLook(TqxBarPainterClass::Of<TFadingPainter>()); }

    // Asked anew at each use: the bar has no window while it is hidden, and this then gives null,
    // so a pointer kept from before a visibility change must not be used after it.
    TqxBarControl *Window() const { return Bar->Control(); }
};

TEST_F(ToolbarFadingTest, TheLibrarysOwnLooksSwitchTheMarkAtOnce)
{
    ASSERT_NE(Window(), nullptr);
    ASSERT_TRUE(Window()->IsMarkVisible());
    TqxBarControlMarkFadingHelper *mark = Window()->MarkFadingHelper();
    EXPECT_FALSE(mark->AllowsFading());
    TBitmap *normal = nullptr;
    TBitmap *hot = nullptr;
    Integer delay = 0;
    // One variable serves all four delay arguments, as the test looks at the pictures alone. Both
    // picture pointers went in null and must come back null.
    mark->GetFadeImages(normal, hot, delay, delay, delay, delay);
    EXPECT_EQ(normal, nullptr);
    EXPECT_EQ(hot, nullptr);
    // Asking the fader directly must not get round the helper's refusal: no element may be added,
    // so the count stays 0.
    GetFader()->FadeIn(mark);
    EXPECT_EQ(GetFader()->ElementCount(), 0);
    for (Integer i = 0; i < 3; ++i) {
        EXPECT_FALSE(Window()->MDIButtonFadingHelper(i)->AllowsFading());
    }
}

TEST_F(ToolbarFadingTest, AFadingLookPaintsBothPicturesButNeverFadesAPressedMark)
{
    UseFadingLook();
    TqxBarControlMarkFadingHelper *mark = Window()->MarkFadingHelper();
    ASSERT_TRUE(mark->AllowsFading());
    TBitmap *normal = nullptr;
    TBitmap *hot = nullptr;
    Integer delay = 0;
    mark->GetFadeImages(normal, hot, delay, delay, delay, delay);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(hot, nullptr);
    // The caller owns the pictures it gets from GetFadeImages, so both are handed to owners that
    // free them at the end of the test.
    TOwnedPtr<TBitmap> normalOwner(normal);
    TOwnedPtr<TBitmap> hotOwner(hot);
    EXPECT_FALSE(normal->Empty());
    // Reads the first pixel of the top row as four bytes, which relies on the pictures having 32
    // bits per pixel.
    const auto pixel = [](TBitmap *ABitmap) {
        const auto *row = static_cast<const Byte *>(ABitmap->ScanLine(0));
        return std::vector<Byte>{row[0], row[1], row[2], row[3]};
    };
    // Blue-green-red-alpha, made opaque as the painter asks.
    EXPECT_EQ(pixel(normal), (std::vector<Byte>{0, 0, 255, 255}));
    // The two pictures must differ: normal is red (0, 0, 255 with alpha 255) and hot is blue (255,
    // 0, 0 with alpha 255), so swapped pictures would fail here.
    EXPECT_EQ(pixel(hot), (std::vector<Byte>{255, 0, 0, 255}));
    // State 2 is the pressed mark. The helper fetched earlier is asked again, so its answer has to
    // follow the window's present state and not the one it had when it was fetched.
    Window()->SetMarkState(2);
    EXPECT_FALSE(mark->AllowsFading());
}

TEST_F(ToolbarFadingTest, ThePicturesFillTheMarkWhereverTheWindowPaintsItAndAFrameRepaintsIt)
{
    struct TCase
    {
        const char *Name;
        TqxBarPainterClass Look;
        TqxBarDockingStyle Docking;
    };
    const TCase cases[] = {
        {"enhanced, floating", TqxBarPainterClass::Of<TFadingPainter>(), dsNone},
        // The Office 2003 look paints the mark out into the docked frame.
        {"office 2003, docked", TqxBarPainterClass::Of<TOffice11FadingPainter>(), dsTop},
        {"office 2003, floating", TqxBarPainterClass::Of<TOffice11FadingPainter>(), dsNone},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Look and docking are both set before the window, its helper and the mark's rectangle are
        // fetched, because all three are read for the case at hand.
        Manager->UseLook(c.Look);
        Bar->SetDockingStyle(c.Docking);
        ASSERT_NE(Window(), nullptr);
        ASSERT_TRUE(Window()->IsMarkVisible());
        TqxBarControlMarkFadingHelper *mark = Window()->MarkFadingHelper();
        ASSERT_TRUE(mark->AllowsFading());
        // This rectangle gives the expected picture size. It must not be empty, or two empty
        // pictures would pass the comparisons below.
        const TRect rect = Window()->GetMarkRect();
        ASSERT_FALSE(rect.IsEmpty());
        TBitmap *normal = nullptr;
        TBitmap *hot = nullptr;
        Integer delay = 0;
        mark->GetFadeImages(normal, hot, delay, delay, delay, delay);
        // Owners are set up before the null check, so if just one of the two pictures was made it
        // is still freed when the loop goes on to the next case.
        TOwnedPtr<TBitmap> normalOwner(normal);
        TOwnedPtr<TBitmap> hotOwner(hot);
        if (normal == nullptr || hot == nullptr) {
            // A recorded failure with continue, where an ASSERT would leave the test and skip the
            // remaining looks.
            ADD_FAILURE() << "no pictures to fade between";
            continue;
        }
        EXPECT_EQ(normal->Width(), rect.Width());
        EXPECT_EQ(normal->Height(), rect.Height());
        EXPECT_EQ(hot->Width(), rect.Width());
        EXPECT_EQ(hot->Height(), rect.Height());
        // A floating mark lives in the caption, which a frame repaints at once.
        if (auto *look = dynamic_cast<TOffice11FadingPainter *>(Window()->GetPainter())) {
            // The enhanced look fails the cast above and skips this block. For the others the
            // count starts at 0, so marks drawn by earlier paints do not count.
            look->CaptionMarksDrawn = 0;
            mark->RepaintFadeFrame();
            // Compares two truth values: floating (dsNone) needs at least one caption mark, while
            // docked at the top needs exactly none, as there false must equal false.
            EXPECT_EQ(look->CaptionMarksDrawn > 0, c.Docking == dsNone);
        }
    }
}

TEST_F(ToolbarFadingTest, AWindowThatGoesStopsItsFadesAtOnce)
{
    UseFadingLook();
    GetFader()->FadeIn(Window()->MarkFadingHelper());
    ASSERT_EQ(GetFader()->ElementCount(), 1);
    EXPECT_FALSE(Window()->MarkFadingHelper()->IsIdle());
    // Hiding the bar takes its window away. No time passes and no messages are handled before the
    // checks, so the fade must be gone by the time this call returns.
    Bar->SetVisible(false);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(GetFader()->ElementCount(), 0);
}

TEST_F(ToolbarFadingTest, HotChangesOfTheMarkStartFadesOnlyWhereThePainterFades)
{
    struct TCase
    {
        bool FadingLook;
        Integer From;
        Integer To;
        // How many elements the fader holds after the change from From to To, counted from an
        // empty fader.
        Integer Fades;
    } cases[] = {
        {false, 0, 1, 0},
        {true, 0, 1, 1},
        {true, 1, 0, 1},
        // A pressed mark never fades.
        {true, 0, 2, 0},
    };
    for (const TCase &c : cases) {
        Manager->UseLook(c.FadingLook ? TqxBarPainterClass::Of<TFadingPainter>()
                                      : TqxBarPainterClass());
        Window()->SetMarkState(c.From);
        // Reaching the From state can itself start a fade. In the row from 1 to 0, going hot first
        // adds an element; unless it is dropped here, the expected 1 would not show that the
        // change back to 0 started anything.
        GetFader()->Clear();
        Window()->SetMarkState(c.To);
        EXPECT_EQ(GetFader()->ElementCount(), c.Fades) << c.FadingLook << c.From << c.To;
        // Back to the plain mark with an empty fader, so that the next row does not inherit this
        // one's state; going back may start a fade too, hence the second Clear.
        Window()->SetMarkState(0);
        GetFader()->Clear();
    }
}

TEST_F(ToolbarFadingTest, TheCloseButtonOfAMainMenuFadesWithItsOwnPicturesUntilItsWindowGoes)
{
    Bar->SetIsMainMenu(true);
    Manager->SetShowCloseButton(true);
    UseFadingLook();
    ASSERT_TRUE(Window()->HasMDIOrCloseButtons());
    TqxBarControlMDIButtonFadingHelper *close = Window()->MDIButtonFadingHelper(2);
    ASSERT_TRUE(close->AllowsFading());
    // The cast relies on UseFadingLook having put TFadingPainter in place above.
    auto *painter = static_cast<TFadingPainter *>(Window()->GetPainter());
    // Drops what ordinary paints have recorded, so that the list compared below holds just the two
    // draws made by GetFadeImages. Mind the numbers: state 2 means hot for these buttons, but
    // pressed for the mark.
    painter->MDIButtonsDrawn.clear();
    TBitmap *normal = nullptr;
    TBitmap *hot = nullptr;
    Integer delay = 0;
    close->GetFadeImages(normal, hot, delay, delay, delay, delay);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(hot, nullptr);
    TOwnedPtr<TBitmap> normalOwner(normal);
    TOwnedPtr<TBitmap> hotOwner(hot);
    // Both pictures are the close button (index 2), normal (state 0) and hot (state 2), at the
    // button's size.
    EXPECT_EQ(painter->MDIButtonsDrawn, (std::vector<std::pair<Integer, Integer>>{{2, 0}, {2, 2}}));
    const TRect rect = Window()->GetMDIButtonRect(2);
    EXPECT_EQ(normal->Width(), rect.Width());
    EXPECT_EQ(normal->Height(), rect.Height());
    // The hot button is green (0, 255, 0), where the hot mark is blue, which shows that the button
    // does not borrow the mark's picture.
    const auto *row = static_cast<const Byte *>(hot->ScanLine(0));
    EXPECT_EQ((std::vector<Byte>{row[0], row[1], row[2], row[3]}),
              (std::vector<Byte>{0, 255, 0, 255}));
    // In and out through the window's fader; a window that goes stops the fade at once.
    close->FadeIn();
    EXPECT_EQ(GetFader()->ElementCount(), 1);
    EXPECT_FALSE(close->IsIdle());
    // Fading out takes over the running fade: the count stays 1, neither 2 for a second entry nor
    // 0 for one dropped at once.
    close->FadeOut();
    EXPECT_EQ(GetFader()->ElementCount(), 1);
    Bar->SetVisible(false);
    EXPECT_EQ(GetFader()->ElementCount(), 0);
}

TEST_F(ToolbarFadingTest, ChildWindowButtonsDoNotFadeWithTheLibrarysOwnLooks)
{
    Bar->SetIsMainMenu(true);
    Manager->SetShowCloseButton(true);
    ASSERT_TRUE(Window()->HasMDIOrCloseButtons());
    TqxBarControlMDIButtonFadingHelper *close = Window()->MDIButtonFadingHelper(2);
    // FadeIn is called without asking AllowsFading first, so the call itself has to do nothing
    // under a look that does not fade: no element is added and the helper stays idle.
    close->FadeIn();
    EXPECT_EQ(GetFader()->ElementCount(), 0);
    EXPECT_TRUE(close->IsIdle());
}

} // namespace
