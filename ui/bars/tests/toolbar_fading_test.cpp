// Fading of a toolbar's mark and of the main menu's child-window buttons: the looks of this library do not fade, so the mark switches at
// once; a painter that offers fading gets the normal and hot pictures it paints, never for a
// pressed mark, and a window that goes stops its fades.

#include "ui/bars/toolbars/toolbar_fading.h"

#include "bar_fixture.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_objects.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/painters/standard_painter.h"
#include "ui/bars/toolbars/toolbar_control.h"

namespace {

/// The Enhanced look with fading: the mark's background is red when normal, blue when hot.
class TFadingPainter
    : public TqxBarEnhancedPainter
    , public IqxBarPainterFadeSupport
{
    FW_CLASS(TFadingPainter, TqxBarEnhancedPainter)

public:
    using TqxBarEnhancedPainter::TqxBarEnhancedPainter;
    bool SupportsFading() const override { return true; }
    bool FadeImagesOpaque() const override { return true; }
    void DrawMarkFadeBackground(TCustomqxBarControl *,
                                HDC DC,
                                Integer AState,
                                const TRect &ARect) override
    {
        HBRUSH brush = CreateSolidBrush(AState == 1 ? RGB(0, 0, 255) : RGB(255, 0, 0));
        FillRect(DC, &ARect, brush);
        DeleteObject(brush);
    }
    /// The child-window buttons: green when hot (state 2), red otherwise; each call recorded.
    void DrawMDIButton(TCustomqxBarControl *,
                       HDC DC,
                       Integer AButton,
                       Integer AState,
                       const TRect &ARect) const override
    {
        MDIButtonsDrawn.push_back({AButton, AState});
        HBRUSH brush = CreateSolidBrush(AState == 2 ? RGB(0, 255, 0) : RGB(255, 0, 0));
        FillRect(DC, &ARect, brush);
        DeleteObject(brush);
    }
    mutable std::vector<std::pair<Integer, Integer>> MDIButtonsDrawn;
};

class TFadingManager : public TqxBarManager
{
    FW_CLASS(TFadingManager, TqxBarManager)

public:
    using TqxBarManager::TqxBarManager;
    TqxBarPainterClass GetPainterClass() const override
    {
        return FadingLook ? TqxBarPainterClass::Of<TFadingPainter>()
                          : TqxBarManager::GetPainterClass();
    }
    bool FadingLook = false;
};

class ToolbarFadingTest : public ::testing::Test
{
protected:
    ToolbarFadingTest()
    {
        InitializeBarUnit();
        Form.reset(new TForm(nullptr));
        Form->SetBounds(20, 20, 400, 300);
        Manager = new TFadingManager(Form.get());
        Form->Show();
        Bar = Manager->Bars()->Add();
        Bar->SetCaption(QStringLiteral("Tools"));
        auto *button = new TqxBarButton(Form.get());
        button->SetCaption(QStringLiteral("Go"));
        Bar->ItemLinks()->AddItem(button);
        Bar->SetDockingStyle(dsTop);
        Bar->SetVisible(true);
        GetFader()->SetMode(fmAlways);
    }
    ~ToolbarFadingTest() override
    {
        Form.reset();
        FinalizeFader();
        FinalizeBarUnit();
    }

    void UseFadingLook()
    {
        Manager->FadingLook = true;
        Manager->StyleChanged();
    }

    TqxBarControl *Window() const { return Bar->Control(); }

    TOwnedPtr<TForm> Form;
    TFadingManager *Manager = nullptr;
    TqxBar *Bar = nullptr;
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
        Manager->FadingLook = c.FadingLook;
        Manager->StyleChanged();
        Window()->SetMarkState(c.From);
        GetFader()->Clear();
        Window()->SetMarkState(c.To);
        EXPECT_EQ(GetFader()->ElementCount(), c.Fades) << c.FadingLook << c.From << c.To;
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
    auto *painter = static_cast<TFadingPainter *>(Window()->GetPainter());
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
    const auto *row = static_cast<const Byte *>(hot->ScanLine(0));
    EXPECT_EQ((std::vector<Byte>{row[0], row[1], row[2], row[3]}),
              (std::vector<Byte>{0, 255, 0, 255}));
    // In and out through the window's fader; a window that goes stops the fade at once.
    close->FadeIn();
    EXPECT_EQ(GetFader()->ElementCount(), 1);
    EXPECT_FALSE(close->IsIdle());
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
    close->FadeIn();
    EXPECT_EQ(GetFader()->ElementCount(), 0);
    EXPECT_TRUE(close->IsIdle());
}

} // namespace
