// The main window's bars: the designed ones, with hints that name their commands' keys; the
// drop-down buttons on the real window: what each drops down, the check
// marks their entries and the buttons show, and what a click on a button's own part does; and
// the categories the Customize dialog lists its commands under.

#include "app/tests/main_form_fixture.h"
#include "platform/fw/application.h"
#include "platform/fw/forms/hint_info.h"
#include "platform/fw/framework_messages.h"
#include "platform/win/window/input_simulation.h"
#include "program/tests/scripted_modal_dialogs.h"
#include "ui/bars/hints/bar_hint_window.h"
#include "ui/bars/hints/bar_hints.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/graphics/png/png_speed_button.h"
#include "ui/navbar/control/nav_bar.h"
#include "ui/navbar/groupcontrol/group_control.h"
#include "ui/navbar/model/nav_bar_model.h"
#include "ui/navbar/options/nav_bar_options.h"
#include "ui/navbar/styles/nav_bar_styles.h"
#include "ui/navbar/viewinfo/view_info.h"
#include "ui/navbar/views/nav_pane_view_info.h"

#include <gtest/gtest.h>

namespace {

TqxBarButton *Button(TMainForm &Form, QStringView Name)
{
    return dynamic_cast<TqxBarButton *>(Form.BarItemNamed(Name));
}

/// The names of the items a link list shows, "-" before a group.
QStringList Entries(TqxBarItemLinks *Links)
{
    QStringList names;
    for (Integer i = 0; i < Links->Count(); ++i) {
        if (Links->Links(i)->GetBeginGroup()) {
            names << QStringLiteral("-");
        }
        names << Links->Links(i)->Item()->Name();
    }
    return names;
}

QStringList DropDown(TMainForm &Form, QStringView Name)
{
    TqxBarButton *button = Button(Form, Name);
    if (button == nullptr || !button->IsDropDownStyle() || button->DropDownMenu() == nullptr) {
        return {};
    }
    return Entries(button->DropDownMenu()->ItemLinks());
}

/// A navigation bar laid out as its next paint would.
TqxNavBarViewInfo *NavBarLayout(TqxNavBar *Bar)
{
    Application->ProcessMessages();
    Bar->Painter()->CheckViewInfo();
    Bar->Painter()->CheckViewInfoBounds();
    return Bar->ViewInfo();
}

TPoint Middle(const TRect &R)
{
    return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
}

/// Where a press grabs a link of a navigation bar: the middle of its caption.
TPoint OnLinkCaption(TqxNavBar *Bar, TqxNavBarItemLink *Link)
{
    TqxNavBarLinkViewInfo *info = NavBarLayout(Bar)->GetLinkViewInfoByLink(Link);
    EXPECT_NE(info, nullptr);
    return info == nullptr ? TPoint{} : Middle(info->CaptionBounds);
}

/// The captions of a group's links in order, joined with "|".
std::string LinkCaptions(TqxNavBarGroup *Group)
{
    QStringList captions;
    for (Integer i = 0; i < Group->LinkCount(); ++i) {
        captions << Group->Link(i)->Item()->Caption();
    }
    return captions.join(u'|').toStdString();
}

/// The hint a bar offers for a point, asked as the platform asks; "(none)" when it offers none.
QString NavBarHintAt(TqxNavBar *Bar, TPoint P)
{
    THintInfo info{};
    info.HintControl = Bar;
    info.HintWindowClass = THintWindow::StaticClass();
    info.CursorPos = P;
    const LRESULT result = Bar->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
    return result == 0 ? info.HintStr : QStringLiteral("(none)");
}

} // namespace

TEST_F(MainFormTest, TheDropDownButtonsOfferTheirCommands)
{
    // "-" begins a group; "Button" names the bar button made for an action.
    const std::pair<const char16_t *, const char *> cases[] = {
        {u"qxBarButtonSelect", "SelectAll SelectToStart SelectToEnd SelectSpecifiedTime"},
        {u"qxBarButtonQuickBar", "ShowCommandBar - BarOntheLeft BarOntheRight"},
        {u"qxBarButtonHorizontalScale",
         "HorizontalFormatDecimcal HorizontalFormatSample - HorizontalFormatVisible"},
        {u"qxBarButtonVerticalScale",
         "VerticalFormatSample VerticalFormatNormalized VerticalFormatDecibel - "
         "VerticalFormatVisiable"},
    };
    for (const auto &[button, entries] : cases) {
        QStringList expected;
        for (const QString &entry : QString::fromLatin1(entries).split(u' ')) {
            expected << (entry == u"-" ? entry : QStringLiteral("qxBarButton") + entry);
        }
        EXPECT_EQ(DropDown(*Form, button), expected) << entries;
    }
    const auto *effects = dynamic_cast<TqxBarSubItem *>(Form->BarItemNamed(u"qxBarSubItemEffects"));
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(DropDown(*Form, u"qxBarButtonEffect"), Entries(effects->ItemLinks()));
    // The large bar shows the selection and effect buttons at the large size.
    for (const char16_t *name : {u"qxBarButtonSelect", u"qxBarButtonEffect"}) {
        EXPECT_NE(dynamic_cast<TqxBarLargeButton *>(Form->BarItemNamed(name)), nullptr)
            << QString::fromUtf16(name).toStdString();
    }
}

TEST_F(MainFormTest, TheWindowHasTheDesignedBarsAndTheirHintsNameTheKeys)
{
    TqxBarManager *manager = Form->BarManager;
    EXPECT_TRUE(manager->ShowShortCutInHint());
    EXPECT_FALSE(manager->UseSystemFont());
    EXPECT_EQ(manager->Font()->Name(), QStringLiteral("Tahoma"));
    EXPECT_EQ(manager->LookAndFeel()->GetKind(), lfOffice11);
    QStringList bars;
    for (Integer i = 0; i < manager->Bars()->Count(); ++i) {
        bars << manager->Bars()->Items(i)->Name();
    }
    EXPECT_EQ(bars, QString::fromLatin1("MainMenu File Effect Transport").split(u' '));
    EXPECT_FALSE(Form->MainMenuBar->AllowClose());
    EXPECT_FALSE(Form->MainMenuBar->AllowCustomizing());
    EXPECT_FALSE(Form->MainMenuBar->AllowReset());
    EXPECT_TRUE(Form->FileBar->AllowReset());
    EXPECT_EQ(Form->FileBar->GetRow(), 1);
    EXPECT_EQ(Form->EffectBar->GetRow(), 2);
    EXPECT_EQ(Form->TransportBar->GetRow(), 2);

    // The pointer resting on a button shows its command and the command's key.
    GlobalVars.ShowStartDialog = false;
    Form->Show();
    struct Case
    {
        TqxBar *Bar;
        const char16_t *Item;
        const char *Hint;
    };
    const Case cases[] = {
        {Form->TransportBar, u"qxBarButtonPlay", "Play (F9)"},
        {Form->FileBar, u"qxBarLargeButtonSaveFile", "Save File (Ctrl+S)"},
        {Form->TransportBar, u"qxBarButtonHorizontalScale", "Horizontal Scale"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Hint);
        TqxBarItemLinks *links = c.Bar->ItemLinks();
        const Integer index = links->IndexOfItemName(QString::fromUtf16(c.Item));
        ASSERT_GE(index, 0);
        TqxBarItemLink *link = links->Links(index);
        const TRect rect = link->ItemRect();
        SimulateMouse(c.Bar->Control()->Handle(),
                      WM_MOUSEMOVE,
                      TPoint{(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2});
        Clock.Advance(1000);
        ASSERT_TRUE(manager->IsHintShowing());
        auto *view = dynamic_cast<TqxBarHintViewInfo *>(BarHintWindow()->ViewInfo());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Text(), QString::fromLatin1(c.Hint));
        SimulateMouseLeave(c.Bar->Control()->Handle());
        manager->HideHint();
        Clock.Advance(1000);
    }
}

// The command bar is the designed navigation pane: 217 pixels wide at the left, links selectable
// with one selection a group, and its two groups' controls white at their designed heights.
TEST_F(MainFormTest, TheCommandBarIsThePaneAsDesigned)
{
    Form->SetBounds(0, 0, 1000, 700);
    Form->Show();
    TqxNavBar *pane = Form->qxNavBarQuick;
    EXPECT_EQ(pane->Width(), 217);
    EXPECT_EQ(pane->Left(), 0);
    EXPECT_TRUE(pane->OptionsBehavior()->NavigationPane()->AdjustWidthByPopup);
    EXPECT_FALSE(pane->OptionsBehavior()->NavigationPane()->Collapsible());
    EXPECT_TRUE(pane->OptionsBehavior()->SideBar()->AllowSelectLinks());
    EXPECT_TRUE(pane->OptionsBehavior()->SideBar()->EachGroupHasSelectedLink());
    const Integer heights[] = {93, 239};
    for (Integer i = 0; i < 2; ++i) {
        TqxNavBarGroupControl *control = pane->Groups()->Items(i)->Control();
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->OriginalHeight(), heights[i]) << i;
        EXPECT_EQ(control->Color(), clWhite) << i;
        EXPECT_FALSE(control->UseStyle()) << i;
    }
}

// The command bar gives all its height to the open group and the group buttons: no header band
// above, no overflow panel below.
TEST_F(MainFormTest, TheCommandBarShowsNeitherAHeaderNorAnOverflowPanel)
{
    TqxNavBar *pane = Form->qxNavBarQuick;
    EXPECT_FALSE(pane->OptionsView()->ShowHeader());
    EXPECT_FALSE(pane->OptionsView()->ShowOverflowPanel());
    Form->SetBounds(0, 0, 1000, 700);
    Form->Show();
    auto *info = dynamic_cast<TqxNavBarNavigationPaneViewInfo *>(NavBarLayout(pane));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->HeaderRect.Height(), 0);
    EXPECT_TRUE(info->OverflowPanel()->Rect.IsEmpty());
    ASSERT_TRUE(info->HasContentArea());
    EXPECT_EQ(info->ContentArea()->Bounds.Top, 0);
    ASSERT_EQ(info->ButtonCount(), 2);
    EXPECT_EQ(info->Button(1)->Bounds.Bottom, info->GetClientHeight());
}

// Both hosted bars name what a link does when the pointer rests on it; a favourite's link stays
// where it is when pulled, since the list's order is the favourites file's.
TEST_F(MainFormTest, TheHostedBarsHintTheirLinksAndTheFavouritesCannotBeDragged)
{
    TqxNavBar *favorites = Form->qxNavBarF;
    TqxNavBar *edit = Form->qxNavBarEdit;
    EXPECT_TRUE(favorites->OptionsBehavior()->Common()->ShowLinksHint);
    EXPECT_TRUE(edit->OptionsBehavior()->Common()->ShowLinksHint);
    EXPECT_TRUE(favorites->OptionsBehavior()->Common()->DragDropFlags.Empty());

    GlobalVars.ShowStartDialog = false;
    Form->SetBounds(0, 0, 1000, 700);
    Form->Show();
    TqxNavBarGroup *list = favorites->Groups()->Items(0);
    ASSERT_GE(list->LinkCount(), 3);
    TqxNavBarItemLink *first = list->Link(0);
    EXPECT_EQ(NavBarHintAt(favorites, OnLinkCaption(favorites, first)), first->Item()->Hint());
    EXPECT_TRUE(first->Item()->Hint().contains(QStringLiteral("[Effect: ")))
        << first->Item()->Hint().toStdString();

    // The quick-edit bar's links hint their commands.
    Form->qxNavBarQuick->SetActiveGroupIndex(1);
    TqxNavBarItemLink *command = edit->Groups()->Items(0)->Link(0);
    const QString hint = NavBarHintAt(edit, OnLinkCaption(edit, command));
    EXPECT_FALSE(command->Item()->Hint().isEmpty());
    EXPECT_EQ(hint, command->Item()->Hint());

    // Pressing the first favourite and moving onto the third starts no drag and moves nothing.
    Form->qxNavBarQuick->SetActiveGroupIndex(0);
    const std::string before = LinkCaptions(list);
    const TPoint from = OnLinkCaption(favorites, first);
    const TPoint to = OnLinkCaption(favorites, list->Link(2));
    const HWND window = favorites->WindowHandle();
    SimulateMouse(window, WM_MOUSEMOVE, from);
    SimulateMouse(window, WM_LBUTTONDOWN, from);
    NavBarLayout(favorites);
    SimulateMouse(window, WM_MOUSEMOVE, to, MK_LBUTTON);
    SimulateMouse(window, WM_MOUSEMOVE, to, MK_LBUTTON);
    EXPECT_FALSE(favorites->IsDragging());
    SimulateMouse(window, WM_LBUTTONUP, to);
    EXPECT_EQ(LinkCaptions(list), before);
}

TEST_F(MainFormTest, TheCommandBarsAreSetAsDesigned)
{
    TqxNavBar *quick = Form->qxNavBarQuick;
    EXPECT_TRUE(quick->OptionsBehavior()->NavigationPane()->AdjustWidthByPopup);
    EXPECT_TRUE(quick->OptionsBehavior()->SideBar()->AllowSelectLinks());
    EXPECT_TRUE(quick->OptionsBehavior()->SideBar()->EachGroupHasSelectedLink());
    // Every default style of the three bars: 11 pixels, the group headers bold, the pane's
    // header 15 pixels and bold; "Tahoma" where the window leaves the name as designed (the
    // quick-edit bar's take the hint font when the window starts).
    for (TqxNavBar *bar : {quick, Form->qxNavBarF, Form->qxNavBarEdit}) {
        TqxNavBarDefaultStyles *styles = bar->GetDefaultStyles();
        for (Integer i = 0; i < styles->Count(); ++i) {
            const TFont *font = styles->GetStyle(i)->Font();
            const bool paneHeader = i == nbsNavigationPaneHeader;
            const bool bold = paneHeader || (i >= nbsGroupHeader && i <= nbsGroupHeaderPressed);
            EXPECT_EQ(font->Height(), paneHeader ? -15 : -11) << bar->Name().toStdString() << i;
            EXPECT_EQ(font->Style().Contains(fsBold), bold) << bar->Name().toStdString() << i;
            // The explorer-style bars underline the link under the pointer, and only that one.
            const bool underlined = bar != quick && i == nbsItemHotTracked;
            EXPECT_EQ(font->Style().Contains(fsUnderline), underlined)
                << bar->Name().toStdString() << i;
            // The quick-edit bar's styles take the system's status font, the hint font.
            EXPECT_EQ(font->Name(),
                      bar == Form->qxNavBarEdit ? QStringLiteral("Segoe UI")
                                                : QStringLiteral("Tahoma"))
                << bar->Name().toStdString() << i;
        }
    }
    // The hosted bars open at their first group (the command bar at the one saved last).
    EXPECT_EQ(Form->qxNavBarF->GetActiveGroupIndex(), 0);
    EXPECT_EQ(Form->qxNavBarEdit->GetActiveGroupIndex(), 0);
}

TEST_F(MainFormTest, TheZoomButtonsShowTheGlyphsBesideTheProgram)
{
    const struct
    {
        TSpeedButton *Button;
        TCommandId Command;
    } buttons[] = {{Form->ButtonZoomIn, TCommandId::ZoomIn},
                   {Form->ButtonZoomOut, TCommandId::ZoomOut},
                   {Form->ButtonZoomSelection, TCommandId::ZoomToSelection},
                   {Form->ButtonZoomFull, TCommandId::ZoomFull}};
    for (const auto &b : buttons) {
        auto *button = dynamic_cast<TPngSpeedButton *>(b.Button);
        ASSERT_NE(button, nullptr);
        SCOPED_TRACE(button->Name().toStdString());
        EXPECT_EQ(button->Width(), 25);
        EXPECT_EQ(button->Height(), 28);
        EXPECT_TRUE(button->Flat());
        // Designed with a one-space caption, which the window clears when it starts.
        EXPECT_TRUE(button->Caption().isEmpty());
        EXPECT_EQ(button->Action(), Form->Action(b.Command));
        // The glyph is the 20 by 20 colour picture with alpha read from its file, not the
        // action's image-list picture.
        EXPECT_TRUE(button->IsPngImageStored());
        ASSERT_FALSE(button->PngImage()->Empty());
        EXPECT_EQ(button->PngImage()->Width(), 20);
        EXPECT_EQ(button->PngImage()->Height(), 20);
        EXPECT_EQ(button->PngImage()->HeaderChunk()->ColorType, 6);
    }
}

TEST_F(MainFormTest, TheDropDownEntriesAndButtonsShowTheViewChoices)
{
    auto down = [this](QStringView Name) { return Button(*Form, Name)->Down(); };
    OpenTone(4410);
    Form->RunCommand(u"ActionHorizontalFormatSample");
    Form->RunCommand(u"ActionVerticalFormatNormalized");
    EXPECT_TRUE(down(u"qxBarButtonHorizontalFormatSample"));
    EXPECT_FALSE(down(u"qxBarButtonHorizontalFormatDecimcal"));
    EXPECT_TRUE(down(u"qxBarButtonVerticalFormatNormalized"));
    EXPECT_FALSE(down(u"qxBarButtonVerticalFormatDecibel"));
    // Choosing the checked entry again keeps it checked.
    Button(*Form, u"qxBarButtonHorizontalFormatSample")->Click();
    EXPECT_TRUE(down(u"qxBarButtonHorizontalFormatSample"));

    // The ruler and command-bar buttons are down while what they show is shown.
    EXPECT_TRUE(down(u"qxBarButtonHorizontalScale"));
    EXPECT_TRUE(down(u"qxBarButtonQuickBar"));
    Button(*Form, u"qxBarButtonQuickBar")->Click();
    EXPECT_FALSE(Form->qxNavBarQuick->Visible());
    EXPECT_FALSE(down(u"qxBarButtonQuickBar"));
    EXPECT_FALSE(down(u"qxBarButtonShowCommandBar"));
    Form->RunCommand(u"ActionHorizontalFormatVisible");
    EXPECT_FALSE(down(u"qxBarButtonHorizontalScale"));
    EXPECT_FALSE(down(u"qxBarButtonHorizontalFormatVisible"));
    Form->RunCommand(u"ActionBarOntheRight");
    EXPECT_TRUE(down(u"qxBarButtonBarOntheRight"));
    EXPECT_FALSE(down(u"qxBarButtonBarOntheLeft"));
}

TEST_F(MainFormTest, TheSelectionButtonsOwnPartAsksForTheTimeAndTheEffectButtonsDoesNothing)
{
    TScriptedModalDialogs dialogs;
    UpdateActionLists();
    EXPECT_FALSE(Button(*Form, u"qxBarButtonSelect")->GetEnabled());
    EXPECT_FALSE(Button(*Form, u"qxBarButtonEffect")->GetEnabled());

    OpenTone(4410);
    UpdateActionLists();
    ASSERT_TRUE(Button(*Form, u"qxBarButtonSelect")->GetEnabled());
    EXPECT_TRUE(Button(*Form, u"qxBarButtonEffect")->GetEnabled());
    Button(*Form, u"qxBarButtonSelect")->Click();
    ASSERT_EQ(dialogs.Shown().size(), 1U);
    EXPECT_EQ(dialogs.Shown()[0], QStringLiteral("Set Selection"));

    // The effect button's face does nothing: no menu, no dialog, no edit; its arrow has the menu.
    TqxBarButton *effect = Button(*Form, u"qxBarButtonEffect");
    effect->Click();
    EXPECT_FALSE(effect->DropDownMenu()->IsShowing());
    EXPECT_EQ(dialogs.Shown().size(), 1U);
    EXPECT_FALSE(Form->IsModified());
    EXPECT_TRUE(effect->GetEnabled());
}

TEST_F(MainFormTest, EveryCommandOfTheBarsIsListedUnderADesignedCategory)
{
    TqxBarManager *manager = Form->BarManager;
    EXPECT_EQ(manager->Categories()->Text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
              QString::fromLatin1("File Editing Effect Transport View Tools Options Bookmark Help "
                                  "Menu Toolbar")
                  .split(u' '));
    for (Integer i = 0; i < manager->GetItemCount(); ++i) {
        EXPECT_GE(manager->GetItem(i)->Category(), 0) << manager->GetItem(i)->Name().toStdString();
    }
    const std::pair<const char16_t *, const char *> cases[] = {
        {u"qxBarButtonOpenFile", "File"},
        {u"qxBarButtonPaste", "Editing"},
        {u"qxBarButtonPlay", "Transport"},
        {u"qxBarSubItemEffects", "Menu"},
    };
    for (const auto &[name, category] : cases) {
        TqxBarItem *item = Form->BarItemNamed(name);
        ASSERT_NE(item, nullptr) << category;
        EXPECT_EQ(manager->Categories()->Strings(item->Category()), QLatin1String(category));
    }
    // The Customize dialog shows the commands of a category.
    std::vector<TqxBarItem *> transport;
    EXPECT_GT(manager->GetVisibleItemsOfCategory(3, transport), 0);
}
