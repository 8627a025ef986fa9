// The bar's hints through the program's own hint cycle: the pointer rests on a link or a
// caption, the application asks the bar, and the bar's own window shows what the bar answered.

#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/screen.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_management.h"
#include "testing/support/fake_clock.h"
#include "testing/support/pixel_matcher.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/navbar/control/nav_bar_hint_window.h"
#include "ui/navbar/hints/nav_bar_hints.h"
#include "ui/navbar/tests/nav_bar_fixture.h"
#include "ui/navbar/views/nav_pane_view_info.h"

#include <functional>

namespace {

using testing_support::RgbOf;

class NavBarHintCycle : public navbar_test::NavBarFixture
{
protected:
    NavBarHintCycle()
    {
        Bar->SetView(8);
        Group = AddGroupWithLinks(QStringLiteral("Files"), {"Open", "Save"});
        Group->SetHint(QStringLiteral("All about files|Open, save and close them"));
        Group->Link(0)->Item()->SetHint(QStringLiteral("Open a file|Shows the file dialog"));
        Bar->OptionsBehavior()->Common()->ShowGroupsHint = true;
        Bar->OptionsBehavior()->Common()->ShowLinksHint = true;
        Show();
    }
    ~NavBarHintCycle() override { AppForms().CancelHint(); }

    /// The pointer comes to rest on a client point of the bar (the move sets the cursor).
    void MoveTo(TPoint P) { Mouse(WM_MOUSEMOVE, P); }
    void Wait(Integer Ms)
    {
        Clock.Advance(Ms);
        Application->ProcessMessages();
    }
    TqxNavBarHintWindow *Window()
    {
        auto *window = dynamic_cast<TqxNavBarHintWindow *>(AppForms().HintWindow());
        // The bar's window shows its window without its Visible property, as hint windows do.
        return window != nullptr && window->WindowHandle() != nullptr
                       && IsWindowVisible(window->WindowHandle())
                   ? window
                   : nullptr;
    }

    testing_support::TFakeClock Clock;
    TqxNavBarGroup *Group;
};

TEST_F(NavBarHintCycle, RestingOnALinkShowsItsHintInTheBarsWindow)
{
    const TPoint link = Center(Layout()->GetLinkViewInfoByLink(Group->Link(0))->CaptionBounds);
    MoveTo(link);
    Wait(AppForms().HintPause() - 1);
    EXPECT_EQ(Window(), nullptr);
    Wait(1);
    TqxNavBarHintWindow *window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->HintControl(), Bar);
    EXPECT_EQ(window->Caption(), QStringLiteral("Open a file"));
    // Sized by the bar and placed to the right of the pointer, below it.
    const TRect bounds = Bar->ViewInfo()->HintBounds;
    // The pointer's screen point as the window system saw it.
    TPoint screen;
    GetCursorPos(&screen);
    EXPECT_EQ(window->Width(), bounds.Width());
    EXPECT_EQ(window->Height(), bounds.Height());
    TPoint cur;
    GetCursorPos(&cur);
    EXPECT_EQ(window->Left(), screen.X + bounds.Left);
    EXPECT_GT(window->Top(), screen.Y);

    // On to the caption: the bar is asked again after the short pause.
    MoveTo(Center(Layout()->GetGroupViewInfoByGroup(Group)->CaptionBounds));
    Wait(AppForms().HintShortPause());
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->Caption(), QStringLiteral("All about files"));

    // A press ends it (its window really goes); a link without a hint shows none.
    HWND shown = Window()->WindowHandle();
    Mouse(WM_LBUTTONDOWN, {2, 2});
    EXPECT_EQ(Window(), nullptr);
    EXPECT_FALSE(IsWindowVisible(shown));
    Mouse(WM_LBUTTONUP, {2, 2});
    MoveTo(Center(Layout()->GetLinkViewInfoByLink(Group->Link(1))->CaptionBounds));
    Wait(AppForms().HintPause());
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(NavBarHintCycle, ThePanesOwnPartsShowTheirHints)
{
    Bar->SetView(13);
    Bar->Groups()->Items(0)->SetCaption(QStringLiteral("&Files"));
    AddGroupWithLinks(QStringLiteral("Effects"), {"Amplify"});
    AddGroupWithLinks(QStringLiteral("Views"), {"Waveform"});
    Bar->OptionsView()->SetMaxVisibleGroups(1);
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    auto *pane = static_cast<TqxNavBarNavigationPaneViewInfo *>(Layout());
    struct TCase
    {
        const char *Name;
        bool PaneHints;
        std::function<TRect()> Where;
        const char *Expected; // "" for no hint
    };
    const TCase cases[] = {
        {"header sign", true, [pane] { return pane->HeaderSignRect; }, "Minimize Navigation Pane"},
        {"customize button",
         true,
         [pane] { return pane->OverflowPanel()->SignRect; },
         "Configure buttons"},
        {"overflow button",
         true,
         [pane] { return pane->OverflowPanel()->Items(0).ButtonRect; },
         "Effects"},
        {"pane hints off", false, [pane] { return pane->HeaderSignRect; }, ""},
        {"a link keeps its hint",
         false,
         [this] { return Layout()->GetLinkViewInfoByLink(Group->Link(0))->CaptionBounds; },
         "Open a file"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        AppForms().CancelHint();
        Bar->OptionsBehavior()->NavigationPane()->ShowOverflowPanelHints = c.PaneHints;
        Layout();
        MoveTo(Center(c.Where()));
        Wait(AppForms().HintPause());
        TqxNavBarHintWindow *window = Window();
        EXPECT_EQ(window != nullptr ? window->Caption() : QString(), QString::fromUtf8(c.Expected));
    }
}

TEST_F(NavBarHintCycle, ThePanesHintIsDrawnByItsOwnEventWithTheOverflowGroup)
{
    Bar->SetView(13);
    TqxNavBarGroup *effects = AddGroupWithLinks(QStringLiteral("&Effects"), {"Amplify"});
    Bar->OptionsView()->SetMaxVisibleGroups(1);
    auto *pane = static_cast<TqxNavBarNavigationPaneViewInfo *>(Layout());
    struct TRecorder
    {
        TqxNavBarGroup *Group = nullptr;
        QString Text;
        Integer Calls = 0;
        void Draw(TObject *,
                  TqcCanvas *,
                  TqxNavBarGroup *AGroup,
                  const QString &AHint,
                  const TRect &,
                  bool &AHandled)
        {
            ++Calls;
            Group = AGroup;
            Text = AHint;
            AHandled = true;
        }
    } recorder;
    Bar->OnCustomDraw()->NavigationPaneOverflowPanelHint
        = TqxNavBarCustomDrawGroupHintEvent(&recorder, &TRecorder::Draw);
    MoveTo(Center(pane->OverflowPanel()->Items(0).ButtonRect));
    Wait(AppForms().HintPause());
    ASSERT_NE(Window(), nullptr);
    Window()->Repaint();
    EXPECT_GE(recorder.Calls, 1);
    EXPECT_EQ(recorder.Group, effects);
    EXPECT_EQ(recorder.Text, QStringLiteral("Effects"));
    // The bar may size the window; the customize button's hint has no group.
    struct TSizer
    {
        TObject *Object = reinterpret_cast<TObject *>(1);
        void Calc(TObject *, TObject *AObject, TqxNavBarViewInfo *, TRect &R)
        {
            Object = AObject;
            R = TRect{0, 0, 77, 33};
        }
    } sizer;
    Bar->OnCalcNavigationPaneOverflowPanelHintRect
        = TqxNavBarCalcNavigationPaneOverflowPanelHintRectEvent(&sizer, &TSizer::Calc);
    AppForms().CancelHint();
    MoveTo(Center(pane->OverflowPanel()->SignRect));
    Wait(AppForms().HintPause());
    ASSERT_NE(Window(), nullptr);
    Window()->Repaint();
    EXPECT_EQ(recorder.Group, nullptr);
    EXPECT_EQ(recorder.Text, QStringLiteral("Configure buttons"));
    EXPECT_EQ(sizer.Object, nullptr);
    EXPECT_EQ(Window()->Width(), 77);
    EXPECT_EQ(Window()->Height(), 33);
    AppForms().CancelHint();
    MoveTo(Center(pane->OverflowPanel()->Items(0).ButtonRect));
    Wait(AppForms().HintPause());
    EXPECT_EQ(sizer.Object, effects);
}

} // namespace

TEST_F(NavBarHintCycle, AToolBoxTipIsACopyOfTheLinkLaidOverIt)
{
    Bar->SetView(5);
    struct TRecorder
    {
        Integer Calls = 0;
        void
        Draw(TObject *, TqcCanvas *, TqxNavBarItemLink *, const QString &, const TRect &, bool &)
        {
            ++Calls;
        }
    } recorder;
    Bar->OnCustomDraw()->LinkHint = TqxNavBarCustomDrawLinkHintEvent(&recorder, &TRecorder::Draw);
    struct TCase
    {
        const char *Name;
        Integer Link;
        const char *Expected;
        bool Fits;            // the tip's text fits the link's caption
        bool Picture = false; // the group's background has a lime picture under clear colours
    };
    const TCase cases[] = {
        {"a link without a hint shows its caption", 1, "Save", true},
        {"a hint longer than the caption widens the tip", 0, "Open a file", false},
        {"the group's picture stays out of the tip", 1, "Save", true, true},
    };
    TBitmap tile;
    tile.SetSize(4, 4);
    tile.Canvas()->Brush()->SetColor(clLime);
    tile.Canvas()->FillRect({0, 0, 4, 4});
    TqxNavBarDefaultStyle *background = Bar->GetDefaultStyles()->GetStyle(nbsGroupBackground);
    Wait(0); // the form settles on the screen
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Picture) {
            background->Image()->SetGraphic(&tile);
            background->SetAlphaBlending(0);
            background->SetAlphaBlending2(0);
        }
        AppForms().CancelHint();
        TqxNavBarLinkViewInfo *link = Layout()->GetLinkViewInfoByLink(Group->Link(c.Link));
        MoveTo(Center(link->CaptionBounds));
        Wait(AppForms().HintPause());
        TqxNavBarHintWindow *window = Window();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Caption(), QString::fromUtf8(c.Expected));
        // Laid exactly over the link's selection frame; a text wider than the caption sets the
        // tip's right edge past the caption's.
        const TRect frame = link->GetSelectionRect();
        const TPoint origin = Bar->ClientOrigin();
        EXPECT_EQ(window->Left(), origin.X + frame.Left);
        EXPECT_EQ(window->Top(), origin.Y + frame.Top);
        EXPECT_EQ(window->Height(), frame.Height());
        if (c.Fits) {
            EXPECT_EQ(window->Width(), frame.Width());
        } else {
            EXPECT_GT(window->Left() + window->Width(), origin.X + link->CaptionBounds.Right);
        }
        // Drawn as the link in its hot look: the raised frame's light corner on the face.
        window->Repaint();
        const QImage tip = framework_bridge::WindowBackBuffer(window->WindowHandle());
        EXPECT_EQ(tip.pixel(0, 0) & 0xFFFFFF, RgbOf(MixWithWhite(ColorToRGB(clBtnFace), 20)));
        Integer lime = 0;
        for (int y = 0; y < tip.height(); ++y) {
            for (int x = 0; x < tip.width(); ++x) {
                lime += (tip.pixel(x, y) & 0xFFFFFF) == RgbOf(clLime) ? 1 : 0;
            }
        }
        EXPECT_EQ(lime, 0);
    }
    EXPECT_EQ(recorder.Calls, 0);
}
