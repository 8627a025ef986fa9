// The link popup of a manager in design mode, driven by real right clicks on the main window's
// bars: the editors that add items next to the clicked link, the design captions of the link's
// own entries, and deleting links and items.

#include "customize_fixture.h"
#include "platform/fw/application.h"
#include "platform/fw/menus/menus.h"
#include "platform/win/message_box_flags.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "testing/support/recording_message_box.h"
#include "ui/bars/customize/item_add_dialog.h"
#include "ui/bars/customize/link_customizing.h"
#include "ui/bars/customize/sub_menu_editor.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/design/link_editors.h"
#include "ui/bars/model/bar_group.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/model/combo_items.h"
#include "ui/bars/model/edit_items.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_registry.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/common/core/object_links.h"

#include <functional>

namespace {

class DesignPopupTest : public customize_testing::CustomizeTest
{
protected:
    DesignPopupTest()
    {
        // "Default" is not the first category: new items still go into it.
        Manager->Categories()->Insert(0, QStringLiteral("File"));
        SetDesigning(true);
    }
    ~DesignPopupTest() override { SetDesigning(false); }

    /// A click on the entry, posted so that the popup's loop reads it.
    static void PostClick(TqxBarItemLink *AEntry)
    {
        HWND window = AEntry->BarControl()->Handle();
        const TPoint point = Centre(AEntry->ItemRect());
        SimulateMouse(window, WM_MOUSEMOVE, point, 0, TInputDelivery::Post);
        SimulateMouse(window, WM_LBUTTONDOWN, point, 0, TInputDelivery::Post);
        SimulateMouse(window, WM_LBUTTONUP, point, 0, TInputDelivery::Post);
    }

    /// Right-clicks the link; AScript runs once the popup's loop reads its messages.
    void RunScriptOnRightClick(TqxBarItemLink *ALink, std::function<void()> AScript)
    {
        WhenLoopRuns(std::move(AScript));
        HWND bar = ALink->BarControl()->Handle();
        const TPoint point = Centre(ALink->ItemRect());
        SimulateMouse(bar, WM_RBUTTONDOWN, point);
        SimulateMouse(bar, WM_RBUTTONUP, point);
        Application->ProcessMessages();
    }

    /// Right-clicks the link; once its popup runs, AInPopup gets the popup's links and returns
    /// the caption of the entry to click with the mouse (empty: the popup just closes). Returns
    /// the captions the popup showed.
    QStringList RightClick(TqxBarItemLink *ALink,
                           std::function<QString(TqxBarItemLinks *)> AInPopup = {})
    {
        QStringList shown;
        RunScriptOnRightClick(ALink, [&] {
            TqxBarPopupMenu *popup = BarDesignController()->CustomizingPopup();
            if (popup == nullptr) {
                return;
            }
            shown = EntryCaptions(popup->ItemLinks());
            const QString caption = AInPopup ? AInPopup(popup->ItemLinks()) : QString();
            TqxBarItemLink *entry
                = caption.isEmpty() ? nullptr : LinkCaptioned(popup->ItemLinks(), caption);
            if (entry == nullptr || entry->Control() == nullptr) {
                popup->ClosePopup();
                return;
            }
            PostClick(entry);
        });
        EXPECT_EQ(BarDesignController()->CustomizingPopup(), nullptr);
        EXPECT_EQ(BarDesignController()->CustomizingLink(), nullptr);
        return shown;
    }

    /// Right-clicks the link, opens the popup's sub-menu of that caption with a click and
    /// clicks its entry.
    void RightClickInSubMenu(TqxBarItemLink *ALink, const QString &ASubMenu, const QString &AEntry)
    {
        RunScriptOnRightClick(ALink, [this, ASubMenu, AEntry] {
            TqxBarPopupMenu *popup = BarDesignController()->CustomizingPopup();
            TqxBarItemLink *sub
                = popup != nullptr ? LinkCaptioned(popup->ItemLinks(), ASubMenu) : nullptr;
            if (sub == nullptr) {
                if (popup != nullptr) {
                    popup->ClosePopup();
                }
                return;
            }
            ClickLink(sub);
            WhenLoopRuns([AEntry, sub, popup] {
                auto *menu = static_cast<TqxBarSubItem *>(sub->Item())->ItemLinks();
                TqxBarItemLink *entry = LinkCaptioned(menu, AEntry);
                if (entry == nullptr || entry->Control() == nullptr) {
                    popup->ClosePopup();
                    return;
                }
                PostClick(entry);
            });
        });
        EXPECT_EQ(BarDesignController()->CustomizingPopup(), nullptr);
    }

    /// Opens the File menu with a click, as the designer does to reach its entries.
    TqxBarItemLinks *OpenFileMenu()
    {
        ClickLink(MainMenu->ItemLinks()->Links(0));
        Application->ProcessMessages();
        return File->ItemLinks();
    }
};

using customize_testing::List;
using customize_testing::TDialogScript;

TEST_F(DesignPopupTest, AToolbarAndAMenuOfferTheEditorsTheirHelpersList)
{
    // A toolbar: the four editors, then everything the designer may change on the link but
    // what a toolbar's helper leaves out (position, view levels, button group, distributed,
    // most recently used); the paint style stays.
    TqxBarItemLink *echo = EffectBar->ItemLinks()->Links(1);
    EXPECT_EQ(RightClick(echo),
              List({"Add &SubItem",
                    "Add &Button",
                    "Add L&argeButton",
                    "Add &Item",
                    "&Reset",
                    "&Delete",
                    "Delete Item",
                    "Delete Link",
                    "&Caption:",
                    "Defa&ult style",
                    "&Text Only (Always)",
                    "Text &Only (in Menus)",
                    "Image &and Text",
                    "Begin a &Group",
                    "&Visible"}));
    // A menu adds "Add &Separator", leaves the paint style out and keeps most recently used.
    TqxBarItemLinks *file = OpenFileMenu();
    ASSERT_NE(file->BarControl(), nullptr);
    // The menu window is made by the designed manager, so it is designed itself: the release
    // of the right button opens the popup there, not the context menu.
    EXPECT_TRUE(file->BarControl()->IsDesigning());
    EXPECT_EQ(RightClick(file->Links(1)),
              List({"Add &SubItem",
                    "Add &Button",
                    "Add L&argeButton",
                    "Add &Item",
                    "Add &Separator",
                    "&Reset",
                    "&Delete",
                    "Delete Item",
                    "Delete Link",
                    "&Caption:",
                    "Begin a &Group",
                    "&Visible",
                    "&Most recently used"}));
}

TEST_F(DesignPopupTest, ADesignedItemAllowsAllOfItsLinksActionsOnlyWhileItsLinkIsCustomized)
{
    auto set = [](std::initializer_list<Integer> AActions) {
        TqxBarCustomizationActions actions = 0;
        for (Integer action : AActions) {
            actions |= CustomizationActionBit(action);
        }
        return actions;
    };
    // Every action of the link popup but the two the item classes add themselves.
    const TqxBarCustomizationActions linkActions
        = (CustomizationActionBit(caMostRecentlyUsed + 1) - 1)
          & ~set({caPaintStyle, caButtonGroup});
    auto designed = [](TqxBarItem *AItem) {
        AItem->SetDesigning(true, false);
        return AItem;
    };
    TqxBarItem *edit = designed(new TqxBarEdit(Form.get()));
    TqxBarItem *button = designed(new TqxBarButton(Form.get()));
    TqxBarItem *large = designed(new TqxBarLargeButton(Form.get()));
    TqxBarItem *separator = designed(new TqxBarSeparator(Form.get()));
    TqxBarItem *sub = designed(new TqxBarSubItem(Form.get()));
    // Selected in a list of the Customize dialog an item can only be deleted, but for what
    // its class adds; while the popup is open for a link the designer may change all of it.
    struct Case
    {
        TqxBarItem *Item;
        TqxBarCustomizationActions ClassActions;
    };
    for (const Case &c : {Case{edit, 0},
                          Case{button, set({caPaintStyle, caButtonGroup})},
                          Case{large, set({caButtonGroup})},
                          Case{separator, 0},
                          Case{sub, set({caButtonGroup})}}) {
        SCOPED_TRACE(c.Item->ClassName().toStdString());
        EXPECT_EQ(c.Item->GetAllowedActions(), set({caDelete}) | c.ClassActions);
        BarDesignController()->SetCustomizingLink(EffectBar->ItemLinks()->Links(0));
        const TqxBarCustomizationActions own
            = c.Item == separator ? linkActions & ~set({caMostRecentlyUsed}) : linkActions;
        EXPECT_EQ(c.Item->GetAllowedActions(), own | c.ClassActions);
        BarDesignController()->SetCustomizingLink(nullptr);
    }
    // At run time the same items offer what the user's popup shows.
    SetDesigning(false);
    BarDesignController()->SetCustomizingLink(EffectBar->ItemLinks()->Links(0));
    EXPECT_FALSE(edit->IsDesigning());
    EXPECT_EQ(edit->GetAllowedActions(),
              set({caReset, caDesignOrRunTime, caCaption, caBeginGroup}));
    BarDesignController()->SetCustomizingLink(nullptr);
}

TEST_F(DesignPopupTest, ATypedCaptionNamesTheItemItself)
{
    TqxBarItemLink *echo = EffectBar->ItemLinks()->Links(1);
    TqxLinkCustomizingPopup popup(echo, EffectBar->Control());
    EXPECT_TRUE(popup.CaptionEdited(QStringLiteral("Reverb")));
    EXPECT_EQ(echo->Item()->Caption(), QStringLiteral("Reverb"));
    EXPECT_TRUE(echo->UserCaption().isEmpty());
    EXPECT_FALSE(popup.CaptionEdited(QString()));
    EXPECT_EQ(echo->Item()->Caption(), QStringLiteral("Reverb"));
}

TEST_F(DesignPopupTest, AddItemListsTheClassesUsersMayAdd)
{
    QStringList classes;
    bool enabled = false;
    RightClick(EffectBar->ItemLinks()->Links(0), [&](TqxBarItemLinks *ALinks) {
        TqxBarItemLink *addItem = LinkCaptioned(ALinks, QStringLiteral("Add &Item"));
        if (addItem != nullptr) {
            enabled = addItem->Item()->GetEnabled();
            classes = EntryCaptions(static_cast<TqxBarSubItem *>(addItem->Item())->ItemLinks());
        }
        return QString();
    });
    EXPECT_TRUE(enabled);
    QStringList expected;
    for (Integer i = 0; i < BarItemList()->GetVisibleItemCount(); ++i) {
        expected << BarItemList()->GetVisibleItemClass(i)->ClassName();
    }
    EXPECT_EQ(classes, expected);
    for (const char *offered :
         {"TqxBarButton", "TqxBarLargeButton", "TqxBarEdit", "TqxBarSubItem", "TqxBarSeparator"}) {
        EXPECT_TRUE(classes.contains(QString::fromLatin1(offered))) << offered;
    }
    for (const char *internal : {"TqxBarLabel", "TqxBarQuickCustItem", "TqxBarQuickAccessItem"}) {
        EXPECT_FALSE(classes.contains(QString::fromLatin1(internal))) << internal;
    }
    // An entry of the sub-menu places an item of its class after the clicked link.
    RightClickInSubMenu(EffectBar->ItemLinks()->Links(0),
                        QStringLiteral("Add &Item"),
                        QStringLiteral("TqxBarEdit"));
    ASSERT_EQ(EffectBar->ItemLinks()->Count(), 4);
    EXPECT_EQ(EffectBar->ItemLinks()->Links(1)->Item()->ClassName(), QStringLiteral("TqxBarEdit"));
    EXPECT_EQ(EffectBar->ItemLinks()->Links(1)->Item()->Name(), QStringLiteral("qxBarEdit1"));
}

TEST_F(DesignPopupTest, AnAddEntryPlacesANewSelectedItemRightAfterTheClickedLink)
{
    struct Case
    {
        const char *Entry;
        const char *Class;
        bool InMenu;
    };
    for (const Case &c : {Case{"Add &Button", "TqxBarButton", false},
                          Case{"Add L&argeButton", "TqxBarLargeButton", false},
                          Case{"Add &SubItem", "TqxBarSubItem", false},
                          Case{"Add &Separator", "TqxBarSeparator", true}}) {
        SCOPED_TRACE(c.Entry);
        TqxBarItemLinks *links = c.InMenu ? OpenFileMenu() : EffectBar->ItemLinks();
        ASSERT_NE(links->BarControl(), nullptr);
        const Integer count = links->Count();
        const Integer items = Manager->GetItemCount();
        RightClick(links->Links(0),
                   [&](TqxBarItemLinks *) { return QString::fromLatin1(c.Entry); });
        ASSERT_EQ(links->Count(), count + 1);
        TqxBarItem *item = links->Links(1)->Item();
        EXPECT_EQ(item->ClassName(), QString::fromLatin1(c.Class));
        // A real item of the manager, in its "Default" category, with a name of its own.
        EXPECT_EQ(Manager->GetItemCount(), items + 1);
        EXPECT_EQ(item->Category(), Manager->Categories()->IndexOf(QStringLiteral("Default")));
        EXPECT_EQ(item->Name(), QString::fromLatin1(c.Class).mid(1) + QStringLiteral("1"));
        EXPECT_EQ(item->Caption(), item->GetDefaultCaption());
        EXPECT_EQ(BarDesignController()->LastSelected(), links->Links(1));
        if (TCustomqxBarControl *window = links->BarControl()) {
            ASSERT_NE(window->GetSelectedControl(), nullptr);
            EXPECT_EQ(window->GetSelectedControl()->Link(), links->Links(1));
        }
        if (c.InMenu) {
            if (TCustomqxBarControl *active = GetActiveBarControl()) {
                active->HideAll();
            }
        }
    }
}

TEST_F(DesignPopupTest, DeletingALinkOfASharedItemAsksFirstAndCtrlDelDeletesTheItem)
{
    // Amplify is placed twice: on its toolbar and in the File menu.
    TqxBarItem *amplify = EffectBar->ItemLinks()->Links(0)->Item();
    File->ItemLinks()->AddItem(amplify);
    ASSERT_EQ(amplify->GetLinkCount(), 2);
    auto deleteEntry = [](TqxBarItemLinks *) { return QStringLiteral("&Delete"); };
    // No keeps the link.
    Boxes.Answer(IDNO);
    RightClick(EffectBar->ItemLinks()->Links(0), deleteEntry);
    EXPECT_EQ(Boxes.Last().Text,
              QStringLiteral("One of the selected objects is an item which has several links. "
                             "Are you sure you want to delete these links?"));
    EXPECT_EQ(amplify->GetLinkCount(), 2);
    // Yes deletes this link only; the link after it is selected.
    Boxes.Answer(IDYES);
    RightClick(EffectBar->ItemLinks()->Links(0), deleteEntry);
    EXPECT_EQ(amplify->GetLinkCount(), 1);
    EXPECT_EQ(EffectBar->ItemLinks()->Links(0)->Item()->Caption(), QStringLiteral("Echo"));
    EXPECT_EQ(BarDesignController()->LastSelected(), EffectBar->ItemLinks()->Links(0));
    // A single link goes without a question.
    const size_t boxes = Boxes.Calls().size();
    RightClick(EffectBar->ItemLinks()->Links(0), deleteEntry);
    EXPECT_EQ(Boxes.Calls().size(), boxes);
    EXPECT_EQ(EntryCaptions(EffectBar->ItemLinks()), List({"Fade"}));
    EXPECT_NE(Manager->FindItemByName(QStringLiteral("Echo")), nullptr);
    // The Ctrl+Del of the selection frees the item with every link.
    BarDesignController()->ChangeSelection(File->ItemLinks()->Links(File->ItemLinks()->Count() - 1),
                                           soReplace);
    EXPECT_TRUE(BarDesignController()->DeleteCurrentSelection(true));
    EXPECT_EQ(Manager->FindItemByName(QStringLiteral("Amplify")), nullptr);
}

TEST_F(DesignPopupTest, DelAndCtrlDelDeleteASelectedToolbarGroupOrItemAsEachAllows)
{
    TqxBarItem *echo = EffectBar->ItemLinks()->Links(1)->Item();
    TqxBarItem *fade = EffectBar->ItemLinks()->Links(2)->Item();
    auto *group = new TqxBarGroup(Form.get());
    group->SetName(QStringLiteral("EffectGroup"));
    const struct
    {
        const char *What;
        TObject *Selected;
        bool CtrlDel;
        bool Freed;
    } cases[] = {
        {"Del on a command takes its links off the bars", echo, false, false},
        {"Ctrl+Del on a command frees it", fade, true, true},
        {"Ctrl+Del on a group frees it", group, true, true},
        {"Del on a toolbar frees it", TransportBar, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        TqcObjectLinkScope alive(c.Selected);
        BarDesignController()->ChangeSelection(c.Selected, soAlone);
        EXPECT_TRUE(BarDesignController()->DeleteCurrentSelection(c.CtrlDel));
        EXPECT_EQ(alive.Alive(), !c.Freed);
    }
    EXPECT_EQ(echo->GetLinkCount(), 0);
    EXPECT_EQ(EntryCaptions(EffectBar->ItemLinks()), List({"Amplify"}));
    EXPECT_EQ(Manager->GroupList()->Count(), 0);
}

TEST_F(DesignPopupTest, EscSelectsTheOwnerOfTheSelectedLinkAndDelDeletesIt)
{
    TqxBarItemLinks *file = OpenFileMenu();
    ASSERT_NE(file->BarControl(), nullptr);
    TqxBarItemLink *open = file->Links(1);
    // A click selects the entry; the keys go to the designed form.
    ClickLink(open);
    Application->ProcessMessages();
    ASSERT_EQ(BarDesignController()->LastSelected(), open);
    Form->SetFocus();
    SimulateKeyPress(Form->Handle(), VK_ESCAPE);
    Application->ProcessMessages();
    EXPECT_EQ(BarDesignController()->LastSelected(), File);

    BarDesignController()->ChangeSelection(EffectBar->ItemLinks()->Links(0), soReplace);
    SimulateKeyPress(Form->Handle(), VK_DELETE);
    Application->ProcessMessages();
    EXPECT_EQ(EntryCaptions(EffectBar->ItemLinks()), List({"Echo", "Fade"}));
    EXPECT_NE(Manager->FindItemByName(QStringLiteral("Amplify")), nullptr);
}

/// A helper that leaves every action of a toolbar link in its popup.
class TKeepEverythingHelper : public TCustomqxBarControlDesignHelper
{
public:
    TqxBarCustomizationActions GetExcludedActions() const override { return 0; }
};

/// A button that offers every action.
class TEveryActionButton : public TqxBarButton
{
    FW_CLASS(TEveryActionButton, TqxBarButton)

public:
    using TqxBarButton::TqxBarButton;
    TqxBarCustomizationActions GetAllowedActions() override { return 0x1FFF; }
};

TEST_F(DesignPopupTest, AHelperThatKeepsTheButtonGroupOffersItsMenuAndItsEntriesGroupTheLink)
{
    TKeepEverythingHelper helper;
    RegisterBarControlDesignHelper(TqxBarControl::StaticClass(), &helper);
    TqxBarItemLink *echo = EffectBar->ItemLinks()->Links(1);
    auto inGroupMenu = [&](const QString &AEntry) {
        RightClickInSubMenu(echo, QStringLiteral("ButtonG&roup"), AEntry);
    };
    inGroupMenu(QStringLiteral("Group"));
    EXPECT_EQ(echo->ButtonGroup(), bgpStart);
    inGroupMenu(QStringLiteral("bgpMember"));
    EXPECT_EQ(echo->ButtonGroup(), bgpMember);
    inGroupMenu(QStringLiteral("Ungroup"));
    EXPECT_EQ(echo->ButtonGroup(), bgpNone);
    UnregisterBarControlDesignHelper(TqxBarControl::StaticClass(), &helper);
}

TEST_F(DesignPopupTest, ThePositionViewLevelAndDistributedEntriesChangeTheLink)
{
    TKeepEverythingHelper helper;
    RegisterBarControlDesignHelper(TqxBarControl::StaticClass(), &helper);
    auto *button = new TEveryActionButton(Form.get());
    TqxBarPopupMenu *host = new TqxBarPopupMenu(Form.get());
    host->SetBarManager(Manager);
    TqxBarItemLink *link = host->ItemLinks()->AddItem(button);
    TqxBarPopupMenu *menu = new TqxBarPopupMenu(Form.get());
    menu->SetBarManager(Manager);
    TqxLinkCustomizingPopup popup(link, EffectBar->Control());
    popup.Fill(menu->ItemLinks());
    auto sub = [&](const char *ACaption) {
        TqxBarItemLink *entry = LinkCaptioned(menu->ItemLinks(), QString::fromLatin1(ACaption));
        return entry != nullptr ? static_cast<TqxBarSubItem *>(entry->Item())->ItemLinks()
                                : nullptr;
    };
    auto click = [&](TqxBarItemLinks *ALinks, const char *ACaption) {
        TqxBarItemLink *entry
            = ALinks != nullptr ? LinkCaptioned(ALinks, QString::fromLatin1(ACaption)) : nullptr;
        ASSERT_NE(entry, nullptr) << ACaption;
        popup.EntryClick(entry->Item());
    };
    TqxBarItemLinks *levels = sub("View&Levels");
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(EntryCaptions(levels),
              List({"ivlLargeIconWithText",
                    "ivlSmallIconWithText",
                    "ivlSmallIcon",
                    "ivlControlOnly",
                    "All",
                    "ivlLargeIconWithText ONLY",
                    "ivlSmallIconWithText ONLY",
                    "ivlSmallIcon ONLY",
                    "ivlControlOnly ONLY"}));
    click(levels, "ivlSmallIcon ONLY");
    EXPECT_EQ(link->ViewLevels(), TqxBarItemViewLevels{ivlSmallIcon});
    // The check entries follow the link.
    EXPECT_TRUE(static_cast<TqxBarButton *>(levels->Links(2)->Item())->Down());
    EXPECT_FALSE(static_cast<TqxBarButton *>(levels->Links(0)->Item())->Down());
    click(levels, "ivlControlOnly");
    EXPECT_EQ(link->ViewLevels(), (TqxBarItemViewLevels{ivlSmallIcon, ivlControlOnly}));
    click(levels, "All");
    EXPECT_EQ(link->ViewLevels(), ivlAll);

    click(sub("&Position"), "ipBeginsNewColumn");
    EXPECT_EQ(link->Position(), ipBeginsNewColumn);
    const bool distributed = link->Distributed();
    click(menu->ItemLinks(), "Dis&tributed");
    EXPECT_NE(link->Distributed(), distributed);
    UnregisterBarControlDesignHelper(TqxBarControl::StaticClass(), &helper);
}

/// The links of the selection, in selection order.
std::vector<TObject *> Selected()
{
    return BarDesignController()->GetSelection();
}

TEST_F(DesignPopupTest, ShiftAddsAndRemovesLinksAndAnyOtherPressSelectsOneAlone)
{
    TqxBarItemLinks *links = EffectBar->ItemLinks();
    TqxBarItemLink *amplify = links->Links(0);
    TqxBarItemLink *echo = links->Links(1);
    TqxBarItemLink *fade = links->Links(2);
    struct Step
    {
        TqxBarItemLink *Link;
        WPARAM Keys;
        std::vector<TObject *> Selection;
    };
    const Step steps[] = {
        {amplify, 0, {amplify}},
        {echo, MK_SHIFT, {amplify, echo}},
        {fade, MK_SHIFT, {amplify, echo, fade}},
        // Shift on a selected link takes it out again.
        {echo, MK_SHIFT, {amplify, fade}},
        // Ctrl with Shift, and a plain press, select the link alone.
        {echo, MK_SHIFT | MK_CONTROL, {echo}},
        {fade, MK_SHIFT, {echo, fade}},
        {amplify, 0, {amplify}},
    };
    for (const Step &step : steps) {
        HWND window = step.Link->BarControl()->Handle();
        const TPoint point = Centre(step.Link->ItemRect());
        SimulateMouse(window, WM_MOUSEMOVE, point, step.Keys);
        SimulateMouse(window, WM_LBUTTONDOWN, point, step.Keys);
        SimulateMouse(window, WM_LBUTTONUP, point, step.Keys);
        Application->ProcessMessages();
        EXPECT_EQ(Selected(), step.Selection) << step.Link->Item()->Caption().toStdString();
        // One selected link gets the default frame; several get focus frames.
        const bool single = step.Selection.size() == 1;
        for (TObject *object : step.Selection) {
            EXPECT_EQ(BarDesignController()->ShouldSelectByDefault(object), single);
        }
        EXPECT_EQ(BarDesignController()->IsSingleSelection(), single);
    }
}

TEST_F(DesignPopupTest, APopupSettingAndGroupFollowEveryLinkOfTheSelection)
{
    TKeepEverythingHelper helper;
    RegisterBarControlDesignHelper(TqxBarControl::StaticClass(), &helper);
    TqxBarItemLinks *links = EffectBar->ItemLinks();
    TqxBarItemLink *amplify = links->Links(0);
    TqxBarItemLink *echo = links->Links(1);
    TqxBarItemLink *fade = links->Links(2);
    BarDesignController()->ChangeSelection(fade, soAlone);
    BarDesignController()->ChangeSelection(amplify, soReplace);
    // A right click on a selected link keeps the others selected: the chosen style goes to both.
    const QStringList shown
        = RightClick(amplify, [](TqxBarItemLinks *) { return QStringLiteral("Image &and Text"); });
    // With several links selected no editor adds items next to one of them.
    EXPECT_FALSE(shown.contains(QStringLiteral("Add &Button")));
    EXPECT_EQ(Selected(), (std::vector<TObject *>{fade, amplify}));
    EXPECT_EQ(Integer(amplify->UserPaintStyle()), 3);
    EXPECT_EQ(Integer(fade->UserPaintStyle()), 3);
    EXPECT_EQ(Integer(echo->UserPaintStyle()), 0);
    BarDesignController()->ChangeSelection(fade, soAlone);
    BarDesignController()->ChangeSelection(amplify, soReplace);
    // Group: the first selected link of the list starts the group, the others join it.
    BarDesignController()->ChangeSelection(echo, soReplace);
    RightClickInSubMenu(echo, QStringLiteral("ButtonG&roup"), QStringLiteral("Group"));
    EXPECT_EQ(amplify->ButtonGroup(), bgpStart);
    EXPECT_EQ(echo->ButtonGroup(), bgpMember);
    EXPECT_EQ(fade->ButtonGroup(), bgpMember);
    RightClickInSubMenu(echo, QStringLiteral("ButtonG&roup"), QStringLiteral("Ungroup"));
    for (TqxBarItemLink *link : {amplify, echo, fade}) {
        EXPECT_EQ(link->ButtonGroup(), bgpNone);
    }
    // A right click on a link outside the selection selects it alone (Fade, wider now, has
    // gone into the toolbar's overflow).
    BarDesignController()->ChangeSelection(amplify, soAlone);
    RightClick(echo);
    EXPECT_EQ(Selected(), (std::vector<TObject *>{echo}));
}

TEST_F(DesignPopupTest, DelDeletesEverySelectedLinkAndSelectsTheOneAfterTheLast)
{
    TqxBarItemLinks *links = EffectBar->ItemLinks();
    TqxBarItem *extra = links->Links(2)->Item();
    links->AddItem(Manager->FindItemByName(QStringLiteral("Open")));
    // Amplify, Echo, Fade, Open: Amplify and Fade go, Open is selected.
    BarDesignController()->ChangeSelection(links->Links(0), soAlone);
    BarDesignController()->ChangeSelection(links->Links(2), soReplace);
    const size_t boxes = Boxes.Calls().size();
    EXPECT_TRUE(BarDesignController()->DeleteCurrentSelection());
    EXPECT_EQ(Boxes.Calls().size(), boxes);
    EXPECT_EQ(EntryCaptions(links), List({"Echo", "&Open..."}));
    EXPECT_EQ(Selected(), (std::vector<TObject *>{links->Links(1)}));
    // The items stay: only their links went.
    EXPECT_EQ(Manager->FindItemByName(QStringLiteral("Amplify"))->GetLinkCount(), 0);
    EXPECT_EQ(extra->GetLinkCount(), 0);
    // Open is placed in the File menu too: deleting its link asks first; the last link of the
    // bar leaves the bar itself selected.
    Boxes.Answer(IDYES);
    BarDesignController()->ChangeSelection(links->Links(1), soAlone);
    BarDesignController()->ChangeSelection(links->Links(0), soReplace);
    EXPECT_TRUE(BarDesignController()->DeleteCurrentSelection());
    EXPECT_EQ(Boxes.Calls().size(), boxes + 1);
    EXPECT_EQ(links->Count(), 0);
    EXPECT_EQ(Selected(), (std::vector<TObject *>{EffectBar}));
}

TEST_F(DesignPopupTest, CtrlDelOnASubItemAndAnEntryOfItsMenuFreesTheSubItemOnce)
{
    TqxBarItemLinks *file = OpenFileMenu();
    ASSERT_NE(file->BarControl(), nullptr);
    TqxBarItemLink *fileLink = MainMenu->ItemLinks()->Links(0);
    BarDesignController()->ChangeSelection(file->Links(0), soAlone);
    BarDesignController()->ChangeSelection(fileLink, soReplace);
    TqcObjectLinkScope newItem(file->Links(0)->Item());
    EXPECT_TRUE(BarDesignController()->DeleteCurrentSelection(true));
    EXPECT_EQ(Manager->FindItemByName(QStringLiteral("FileMenu")), nullptr);
    // New went only as an entry of File's menu: the item itself stays.
    EXPECT_TRUE(newItem.Alive());
}

TEST_F(DesignPopupTest, TheCustomizePopupAndTheLinksWindowsStayAboveAnAlwaysOnTopWindow)
{
    TqxBarItemLinks *file = OpenFileMenu();
    ASSERT_NE(file->BarControl(), nullptr);
    HWND menu = file->BarControl()->Handle();
    // An always-on-top window over the bars.
    auto *onTop = new TForm(nullptr);
    onTop->SetFormStyle(fsStayOnTop);
    onTop->SetBounds(0, 0, 800, 600);
    onTop->Show();
    auto topmost
        = [](HWND AWindow) { return (GetWindowLong(AWindow, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
    const auto above = &customize_testing::IsAbove;
    bool popupAbove = false;
    bool menuAbove = false;
    bool popupOverMenu = false;
    RunScriptOnRightClick(file->Links(1), [&] {
        TqxBarPopupMenu *popup = BarDesignController()->CustomizingPopup();
        if (popup == nullptr || popup->ItemLinks()->BarControl() == nullptr) {
            return;
        }
        HWND window = popup->ItemLinks()->BarControl()->Handle();
        popupAbove = topmost(window) && above(window, onTop->Handle());
        menuAbove = topmost(menu) && above(menu, onTop->Handle());

        popupOverMenu = above(window, menu);
        popup->ClosePopup();
    });
    EXPECT_TRUE(popupAbove);
    EXPECT_TRUE(menuAbove);
    EXPECT_TRUE(popupOverMenu);
    // Closed, a floating toolbar goes back among the other windows; a menu window is topmost of
    // its own.
    ASSERT_NE(file->BarControl(), nullptr);
    EXPECT_TRUE(topmost(file->BarControl()->Handle()));
    if (TCustomqxBarControl *active = GetActiveBarControl()) {
        active->HideAll();
    }

    // A floating toolbar under the always-on-top window comes up right under the popup.
    EffectBar->SetDockingStyle(dsNone);
    Application->ProcessMessages();
    ASSERT_NE(EffectBar->Control(), nullptr);
    HWND floating = EffectBar->Control()->Handle();
    SetWindowPos(onTop->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ASSERT_FALSE(topmost(floating));
    bool toolbarAbove = false;
    RunScriptOnRightClick(EffectBar->ItemLinks()->Links(1), [&] {
        TqxBarPopupMenu *popup = BarDesignController()->CustomizingPopup();
        if (popup == nullptr || popup->ItemLinks()->BarControl() == nullptr) {
            return;
        }
        toolbarAbove = topmost(floating) && above(floating, onTop->Handle())
                       && above(popup->ItemLinks()->BarControl()->Handle(), floating);
        popup->ClosePopup();
    });
    EXPECT_TRUE(toolbarAbove);
    EXPECT_FALSE(topmost(floating));
    onTop->Free();
}

TEST_F(DesignPopupTest, ASelectionMovingOutOfTheSubMenuEditorFreesItsMenu)
{
    ShowSubMenuEditor(Edit->ItemLinks());
    Application->ProcessMessages();
    TqxBarSubMenuEditor *editor = GetSubMenuEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->MenuWindow(), nullptr);
    // A click on an entry of the editor's menu keeps the menu.
    ClickLink(Edit->ItemLinks()->Links(0));
    Application->ProcessMessages();
    EXPECT_NE(editor->MenuWindow(), nullptr);
    // A click on a toolbar's button moves the selection away: the menu goes, the editor stays.
    ClickLink(EffectBar->ItemLinks()->Links(1));
    Application->ProcessMessages();
    EXPECT_EQ(GetSubMenuEditor(), editor);
    EXPECT_EQ(editor->MenuWindow(), nullptr);
    EXPECT_EQ(Selected(), (std::vector<TObject *>{EffectBar->ItemLinks()->Links(1)}));
    editor->Free();
}

TEST_F(DesignPopupTest, TheCommandsListAddsThroughTheAddItemDialogAndEditsASubItemsMenu)
{
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    form->ShowCommandsPage();
    // Design mode lists every category by its index.
    const Integer category = Manager->Categories()->IndexOf(QStringLiteral("Default"));
    form->lbCategories->SetItemIndex(category);
    form->SynchronizeList(form->lbItems, nullptr, 1);
    TDialogScript<TqxBarItemAddEditor> script([](TqxBarItemAddEditor *ADialog) {
        ADialog->Edit2->SetText(QStringLiteral("Normalize"));
        SimulateKeyPress(ADialog->Handle(), VK_RETURN, TInputDelivery::Post);
    });
    form->lbItems->SetFocus();
    SimulateKeyPress(form->lbItems->Handle(), VK_INSERT);
    Application->ProcessMessages();
    // The new command is listed and selected alone, in the bars' selection as well.
    const Integer row = Rows(form->lbItems).indexOf(QStringLiteral("Normalize"));
    ASSERT_GE(row, 0);
    auto *added = dynamic_cast<TqxBarItem *>(form->lbItems->Items()->Objects(row));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Category(), category);
    EXPECT_TRUE(form->lbItems->Selected(row));
    EXPECT_EQ(Selected(), (std::vector<TObject *>{added}));
    EXPECT_FALSE(form->aSubMenuEditor->Enabled());

    // A sub item's row: the sub-menu editor shows its entries.
    auto *tools = new TqxBarSubItem(Form.get());
    tools->SetName(QStringLiteral("ToolsMenu"));
    tools->SetCaption(QStringLiteral("&Tools"));
    tools->SetCategory(category);
    tools->ItemLinks()->AddItem(Manager->FindItemByName(QStringLiteral("Open")));
    form->SynchronizeList(form->lbItems, nullptr, 1);
    const Integer fileRow = form->lbItems->Items()->IndexOfObject(tools);
    ASSERT_GE(fileRow, 0);
    for (Integer i = 0; i < form->lbItems->Count(); ++i) {
        form->lbItems->SetSelected(i, i == fileRow);
    }
    form->lbItems->SetItemIndex(fileRow);
    form->UpdateCommandActions();
    ASSERT_TRUE(form->aSubMenuEditor->Enabled());
    form->aSubMenuEditor->Execute();
    Application->ProcessMessages();
    ASSERT_NE(GetSubMenuEditor(), nullptr);
    EXPECT_EQ(GetSubMenuEditor()->ItemLinks(), tools->ItemLinks());
    EXPECT_NE(GetSubMenuEditor()->MenuWindow(), nullptr);
    // Closing the dialog ends customizing and takes the editor with it.
    form->Close();
    Application->ProcessMessages();
    EXPECT_EQ(GetSubMenuEditor(), nullptr);
}

TEST_F(DesignPopupTest, TheCategoryCommandsAddInsertRenameShowAndDeleteCategories)
{
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    form->ShowCommandsPage();
    // In design mode the two "... modify" buttons drop the lists' popups.
    ASSERT_NE(form->CategoriesPopupButton, nullptr);
    EXPECT_EQ(form->CategoriesPopupButton->DropDownMenu(), form->CategoriesPopupMenu);
    EXPECT_EQ(form->CommandsPopupButton->DropDownMenu(), form->CommandsPopupMenu);
    EXPECT_EQ(form->CategoriesPopupButton->Caption(), QStringLiteral("... modify"));
    // Right of their labels' text, not over it, up to the right edge of the list below.
    for (auto [label, button, list] :
         {std::tuple{form->LabelCategories, form->CategoriesPopupButton, form->lbCategories},
          std::tuple{form->LabelCommands, form->CommandsPopupButton, form->lbItems}}) {
        TBitmap measure;
        measure.Canvas()->Font()->Assign(label->Font());
        const Integer textEnd
            = label->Left() + measure.Canvas()->TextWidth(RemoveAccelMarks(label->Caption()));
        EXPECT_EQ(button->Left(), textEnd + 5) << label->Caption().toStdString();
        EXPECT_EQ(button->Left() + button->Width(), list->Left() + list->Width());
    }
    const QStringList before = Manager->Categories()->ToStringList();

    // The popup's entries are enabled for the selected category as the menu opens.
    const auto menuOpens
        = [form] { form->CategoriesPopupMenu->OnPopup(form->CategoriesPopupMenu); };
    menuOpens();
    Names.Answer(QStringLiteral("Tools"));
    form->CategoriesAdd->Click();
    EXPECT_EQ(Names.Caption, QStringLiteral("Add Category"));
    EXPECT_EQ(Manager->Categories()->ToStringList(), before + QStringList{QStringLiteral("Tools")});
    EXPECT_EQ(form->lbCategories->ItemIndex(), form->lbCategories->Count() - 1);

    // Ins on the list inserts before the selected row, which keeps the new one selected.
    form->lbCategories->SetItemIndex(0);
    form->lbCategories->SetFocus();
    Names.Answer(QStringLiteral("Edit"));
    SimulateKeyPress(form->lbCategories->Handle(), VK_INSERT);
    Application->ProcessMessages();
    EXPECT_EQ(Names.Caption, QStringLiteral("Insert Category"));
    EXPECT_EQ(Manager->Categories()->Strings(0), QStringLiteral("Edit"));
    EXPECT_EQ(Rows(form->lbCategories), Manager->Categories()->ToStringList());

    const Integer tools = Manager->Categories()->IndexOf(QStringLiteral("Tools"));
    form->lbCategories->SetItemIndex(tools);
    Names.Answer(QStringLiteral("Extras"));
    menuOpens();
    form->CategoriesRename->Click();
    EXPECT_EQ(Names.ShownName, QStringLiteral("Tools"));
    EXPECT_EQ(Manager->Categories()->Strings(tools), QStringLiteral("Extras"));

    // Visible and the items' visibility change the selected category.
    menuOpens();
    const bool visible = Manager->GetCategoryVisible(tools);
    EXPECT_EQ(form->CategoriesVisible->Down(), visible);
    form->CategoriesVisible->Click();
    EXPECT_NE(Manager->GetCategoryVisible(tools), visible);
    EXPECT_EQ(form->CategoriesItemsVisible->ItemIndex(),
              Integer(Manager->GetCategoryItemsVisible(tools)));
    form->CategoriesItemsVisible->SetItemIndex(1);
    EXPECT_EQ(Manager->GetCategoryItemsVisible(tools), ivInCustomizing);

    // Del asks first; the row above the deleted last row is selected afterwards.
    form->lbCategories->SetItemIndex(tools);
    form->lbCategories->SetFocus();
    Boxes.Answer(IDOK);
    SimulateKeyPress(form->lbCategories->Handle(), VK_DELETE);
    Application->ProcessMessages();
    EXPECT_EQ(Boxes.Last().Text,
              QStringLiteral("Are you sure you want to delete the 'Extras' category?"));
    EXPECT_EQ(Manager->Categories()->ToStringList(), QStringList{QStringLiteral("Edit")} + before);
    EXPECT_EQ(form->lbCategories->ItemIndex(), tools - 1);
    // What was selected of the category is not: the manager itself is, in the designer (it
    // is no bar object the bars' selection holds).
    std::vector<TObject *> designer;
    Manager->DesignerGetSelection(designer);
    EXPECT_EQ(designer, std::vector<TObject *>{Manager});
    EXPECT_TRUE(Selected().empty());

    // A middle row deleted hands its place to the row that followed it.
    ASSERT_GE(form->lbCategories->Count(), 3);
    const QString following = form->lbCategories->Items()->Strings(2);
    form->lbCategories->SetItemIndex(1);
    form->SynchronizeList(form->lbItems, nullptr, 1);
    menuOpens();
    ASSERT_TRUE(form->CategoriesDelete->GetEnabled());
    form->CategoriesDelete->Click();
    EXPECT_EQ(form->lbCategories->ItemIndex(), 1);
    EXPECT_EQ(form->lbCategories->Items()->Strings(1), following);
}

} // namespace
