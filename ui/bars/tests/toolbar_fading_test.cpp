// Fading of a toolbar's mark: the looks of this library do not fade, so the mark switches at
// once; a painter that offers fading gets the normal and hot pictures it paints, never for a
// pressed mark, and a window that goes stops its fades.

#include "ui/bars/toolbars/toolbar_fading.h"

#include "bar_fixture.h"
#include "fading_look.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/painters/standard_painter.h"
#include "ui/bars/toolbars/toolbar_control.h"

namespace {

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
    mark->GetFadeImages(normal, hot, delay, delay, delay, delay);
    EXPECT_EQ(normal, nullptr);
    EXPECT_EQ(hot, nullptr);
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
    TOwnedPtr<TBitmap> normalOwner(normal);
    TOwnedPtr<TBitmap> hotOwner(hot);
    EXPECT_FALSE(normal->Empty());
    const auto pixel = [](TBitmap *ABitmap) {
        const auto *row = static_cast<const Byte *>(ABitmap->ScanLine(0));
        return std::vector<Byte>{row[0], row[1], row[2], row[3]};
    };
    // Blue-green-red-alpha, made opaque as the painter asks.
    EXPECT_EQ(pixel(normal), (std::vector<Byte>{0, 0, 255, 255}));
    EXPECT_EQ(pixel(hot), (std::vector<Byte>{255, 0, 0, 255}));
    Window()->SetMarkState(2);
    EXPECT_FALSE(mark->AllowsFading());
}

TEST_F(ToolbarFadingTest, AWindowThatGoesStopsItsFadesAtOnce)
{
    UseFadingLook();
    GetFader()->FadeIn(Window()->MarkFadingHelper());
    ASSERT_EQ(GetFader()->ElementCount(), 1);
    EXPECT_FALSE(Window()->MarkFadingHelper()->IsIdle());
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
        GetFader()->Clear();
        Window()->SetMarkState(c.To);
        EXPECT_EQ(GetFader()->ElementCount(), c.Fades) << c.FadingLook << c.From << c.To;
        Window()->SetMarkState(0);
        GetFader()->Clear();
    }
}

} // namespace
