// A form shaped like the program's left side: a navigation pane with groups of links, and an
// explorer bar whose two groups host a nested bar each. LeftSideForm.DISABLED_Show keeps it on
// the screen for a look (--gtest_also_run_disabled_tests; NAVBAR_FORM_SECONDS, default 5); the
// other tests drive it by mouse and keyboard through synthetic input, as a user would.

#include "platform/fw/forms/app_forms.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_management.h"
#include "testing/support/fake_clock.h"
#include "ui/navbar/control/nav_bar_hint_window.h"
#include "ui/navbar/focus/nav_bar_focus_objects.h"
#include "ui/navbar/groupcontrol/group_control.h"
#include "ui/navbar/hints/nav_bar_hints.h"
#include "ui/navbar/tests/nav_bar_fixture.h"

#include <map>

namespace {

class LeftSideForm : public navbar_test::NavBarFixture
{
protected:
    LeftSideForm()
    {
        Form->SetBounds(40, 40, 460, 520);
        // The pane: groups of links, one open at a time.
        Bar->SetBounds(8, 8, 180, 480);
        Bar->SetView(13);
        Bar->SetTabStop(true);
        Bar->OptionsView()->SetShowOverflowPanel(false);
        Files = AddLinks(Bar, QStringLiteral("Files"), {"Open", "Save", "Close"});
        Effects = AddLinks(Bar, QStringLiteral("Effects"), {"Amplify", "Normalize", "Fade in"});
        AddLinks(Bar, QStringLiteral("Views"), {"Waveform", "Spectrum"});
        Bar->OptionsBehavior()->Common()->ShowLinksHint = true;

        // The explorer bar with a nested bar in each group's control.
        Explorer = new TqxNavBar(Form.get());
        Explorer->SetParent(Form.get());
        Explorer->SetBounds(196, 8, 240, 480);
        Explorer->SetView(16);
        Explorer->SetTabStop(true);
        Favorites = Explorer->Groups()->Add();
        Favorites->SetCaption(QStringLiteral("&Favorites"));
        QuickEdit = Explorer->Groups()->Add();
        QuickEdit->SetCaption(QStringLiteral("&Quick Edit"));
        FavoritesBar = Nest(Favorites, 150);
        AddLinks(FavoritesBar, QStringLiteral("Favorites"), {"Intro.wav", "Take 2.mp3"});
        AddLinks(FavoritesBar, QStringLiteral("Edit Favorites"), {"Edit Favorites..."});
        EditBar = Nest(QuickEdit, 180);
        AddLinks(EditBar, QStringLiteral("Edit"), {"Cut", "Copy", "Paste", "Trim"});
    }

    /// A nested bar filling the group's control.
    TqxNavBar *Nest(TqxNavBarGroup *AGroup, Integer AHeight)
    {
        AGroup->SetUseControl(true);
        TqxNavBarGroupControl *control = AGroup->Control();
        control->SetOriginalHeight(AHeight);
        control->SetColor(clWhite);
        auto *inner = new TqxNavBar(Form.get());
        inner->SetParent(control);
        inner->SetAlign(alClient);
        inner->SetView(8);
        inner->SetTabStop(true);
        return inner;
    }
    /// A group of links whose items record their clicks by caption.
    TqxNavBarGroup *
    AddLinks(TqxNavBar *ABar, const QString &ACaption, std::initializer_list<const char *> ALinks)
    {
        TqxNavBarGroup *group = ABar->Groups()->Add();
        group->SetCaption(ACaption);
        for (const char *caption : ALinks) {
            TqxNavBarItem *item = ABar->Items()->Add();
            const QString text = QString::fromUtf8(caption);
            item->SetCaption(text);
            item->SetHint(text + QStringLiteral(" now|") + text);
            item->OnClick = [this, text](TObject *) { Clicks.push_back(text); };
            group->CreateLink(item);
        }
        return group;
    }
    static TqxNavBarViewInfo *LayoutOf(TqxNavBar *ABar)
    {
        ABar->Painter()->CheckViewInfo();
        ABar->Painter()->CheckViewInfoBounds();
        return ABar->ViewInfo();
    }
    static TPoint LinkPoint(TqxNavBar *ABar, TqxNavBarItemLink *ALink)
    {
        return Center(LayoutOf(ABar)->GetLinkViewInfoByLink(ALink)->CaptionBounds);
    }
    static TPoint CaptionPoint(TqxNavBar *ABar, TqxNavBarGroup *AGroup)
    {
        return Center(LayoutOf(ABar)->GetGroupViewInfoByGroup(AGroup)->CaptionBounds);
    }
    static void ClickOn(TqxNavBar *ABar, TPoint P)
    {
        LayoutOf(ABar);
        SimulateMouse(ABar->WindowHandle(), WM_MOUSEMOVE, P);
        SimulateMouse(ABar->WindowHandle(), WM_LBUTTONDOWN, P);
        SimulateMouse(ABar->WindowHandle(), WM_LBUTTONUP, P);
    }
    /// A key typed on whatever window holds the focus.
    static void Type(Word AKey)
    {
        HWND focus = GetFocus();
        ASSERT_NE(focus, nullptr);
        SimulateKeyPress(focus, AKey);
    }
    /// The bar holding the keyboard focus and what is focused in it ("bar: text").
    QString FocusedText()
    {
        for (TqxNavBar *bar : {static_cast<TqxNavBar *>(Bar), Explorer, FavoritesBar, EditBar}) {
            if (!bar->Focused()) {
                continue;
            }
            const QString name = bar == Bar            ? QStringLiteral("pane")
                                 : bar == Explorer     ? QStringLiteral("explorer")
                                 : bar == FavoritesBar ? QStringLiteral("favorites")
                                                       : QStringLiteral("edit");
            TqxNavBarCustomAccessibilityHelper *focused = bar->FocusedObject();
            QString text = QStringLiteral("(nothing)");
            if (auto *caption
                = dynamic_cast<TqxNavBarGroupCaptionPanelAccessibilityHelper *>(focused)) {
                text = caption->Group()->Caption();
            } else if (auto *link = dynamic_cast<TqxNavBarItemLinkAccessibilityHelper *>(focused)) {
                text = link->Link()->Item()->Caption();
            } else if (focused != nullptr) {
                text = focused->ClassName();
            }
            return name + QStringLiteral(": ") + text;
        }
        return QStringLiteral("(no bar)");
    }

    TqxNavBar *Explorer;
    TqxNavBar *FavoritesBar;
    TqxNavBar *EditBar;
    TqxNavBarGroup *Files;
    TqxNavBarGroup *Effects;
    TqxNavBarGroup *Favorites;
    TqxNavBarGroup *QuickEdit;
    QStringList Clicks;
};

TEST_F(LeftSideForm, DISABLED_Show)
{
    testing_support::TFakeClock clock; // the test program's time stands still otherwise
    Show();
    // The keyboard focus on the pane's second link, and the pointer resting on a link of the
    // quick-edit bar, whose hint shows after the pause.
    Bar->SetFocus();
    Type(VK_DOWN);
    {
        // The window system settles the activation first: it hides tool windows on the way.
        QEventLoop loop;
        QTimer::singleShot(500, &loop, &QEventLoop::quit);
        loop.exec();
    }
    EditBar->OptionsBehavior()->Common()->ShowLinksHint = true;
    const TPoint link = LinkPoint(EditBar, EditBar->Groups()->Items(0)->Link(1));
    // The pointer itself goes there too: the hint shows only while it is over the link.
    const TPoint screen = EditBar->ClientToScreen(link);
    SetCursorPos(screen.X, screen.Y);
    SimulateMouse(EditBar->WindowHandle(), WM_MOUSEMOVE, link);
    clock.Advance(AppForms().HintPause());
    KeepOnScreen();
    AppForms().CancelHint();
}

TEST_F(LeftSideForm, TheMouseOpensGroupsAndRunsLinks)
{
    Show();
    // A group button of the pane opens that group.
    ASSERT_EQ(Bar->GetActiveGroup(), Files);
    ClickOn(Bar, CaptionPoint(Bar, Effects));
    EXPECT_EQ(Bar->GetActiveGroup(), Effects);
    ClickOn(Bar, LinkPoint(Bar, Effects->Link(1)));
    EXPECT_EQ(Clicks, QStringList{QStringLiteral("Normalize")});

    // The explorer bar's caption closes and opens its group and the nested bar with it.
    ASSERT_TRUE(QuickEdit->Expanded());
    EXPECT_TRUE(QuickEdit->Control()->Showing());
    ClickOn(Explorer, CaptionPoint(Explorer, QuickEdit));
    EXPECT_FALSE(QuickEdit->Expanded());
    LayoutOf(Explorer);
    EXPECT_FALSE(QuickEdit->Control()->Showing());
    ClickOn(Explorer, CaptionPoint(Explorer, QuickEdit));
    EXPECT_TRUE(QuickEdit->Expanded());
    LayoutOf(Explorer);
    EXPECT_TRUE(QuickEdit->Control()->Showing());

    // A link of a nested bar runs its click.
    Clicks.clear();
    ClickOn(EditBar, LinkPoint(EditBar, EditBar->Groups()->Items(0)->Link(2)));
    ClickOn(FavoritesBar, LinkPoint(FavoritesBar, FavoritesBar->Groups()->Items(0)->Link(0)));
    EXPECT_EQ(Clicks, (QStringList{QStringLiteral("Paste"), QStringLiteral("Intro.wav")}));
}

TEST_F(LeftSideForm, TheKeyboardWalksIntoTheBarsAndActs)
{
    Show();
    Bar->SetFocus();
    // Entering the pane focuses the first link of its open group; the arrows walk the links.
    EXPECT_EQ(FocusedText(), QStringLiteral("pane: Open"));
    Type(VK_DOWN);
    EXPECT_EQ(FocusedText(), QStringLiteral("pane: Save"));
    Type(VK_RETURN);
    EXPECT_EQ(Clicks, QStringList{QStringLiteral("Save")});

    // Tab goes on to the explorer bar, where Space closes and opens a group.
    Type(VK_TAB);
    EXPECT_EQ(FocusedText(), QStringLiteral("explorer: &Favorites"));
    Type(VK_SPACE);
    EXPECT_FALSE(Favorites->Expanded());
    Type(VK_SPACE);
    EXPECT_TRUE(Favorites->Expanded());
    LayoutOf(Explorer); // the next paint shows the group's control again

    // And on into the nested bars, whose links Enter and Space run.
    Type(VK_TAB);
    EXPECT_EQ(FocusedText(), QStringLiteral("favorites: Favorites"));
    Type(VK_DOWN);
    Type(VK_DOWN);
    EXPECT_EQ(FocusedText(), QStringLiteral("favorites: Take 2.mp3"));
    Type(VK_SPACE);
    EXPECT_EQ(Clicks, (QStringList{QStringLiteral("Save"), QStringLiteral("Take 2.mp3")}));
    Type(VK_TAB);
    EXPECT_EQ(FocusedText(), QStringLiteral("edit: Edit"));
    Type(VK_DOWN);
    Type(VK_RETURN);
    EXPECT_EQ(Clicks.back(), QStringLiteral("Cut"));
}

TEST_F(LeftSideForm, ANestedBarsLinkShowsItsHintAfterThePause)
{
    testing_support::TFakeClock clock;
    EditBar->OptionsBehavior()->Common()->ShowLinksHint = true;
    Show();
    const TPoint p = LinkPoint(EditBar, EditBar->Groups()->Items(0)->Link(1));
    SimulateMouse(EditBar->WindowHandle(), WM_MOUSEMOVE, p);
    clock.Advance(AppForms().HintPause());
    Application->ProcessMessages();
    auto *window = dynamic_cast<TqxNavBarHintWindow *>(AppForms().HintWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->HintControl(), EditBar);
    EXPECT_EQ(window->Caption(), QStringLiteral("Copy now"));
    AppForms().CancelHint();
}

} // namespace
