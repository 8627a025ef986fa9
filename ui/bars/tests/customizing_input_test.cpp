// Input on the bars while they are customized: the link popup's entries run on a real click,
// and links are dragged between toolbars with the mouse.

#include "customizing_drag_fixture.h"
#include "platform/fw/application.h"
#include "platform/fw/ini_files.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/mouse_capture.h"
#include "testing/support/recording_message_box.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/model/edit_items.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/bars/windows/sub_menu_control.h"

#include <QCoreApplication>

#include <functional>
#include <vector>

namespace {

class CustomizingInputTest : public TCustomizingDragFixture
{
protected:
    CustomizingInputTest()
    {
        const Integer effects = Manager->Categories()->Add(QStringLiteral("Effects"));
        for (Integer i = 0; i < EffectBar->ItemLinks()->Count(); ++i) {
            EffectBar->ItemLinks()->Links(i)->Item()->SetCategory(effects);
        }
    }

    /// What a right click on the link shows: whether the entry of that caption is enabled; then
    /// a real click on it (posted to the popup's window) when AClick.
    bool RightClickThenClick(TqxBarItemLink *ALink, const QString &AEntry, bool AClick)
    {
        bool enabled = false;
        bool found = false;
        WhenLoopRuns([&] {
            TqxBarPopupMenu *popup = BarDesignController()->CustomizingPopup();
            TqxBarItemLink *entry
                = popup != nullptr ? LinkCaptioned(popup->ItemLinks(), AEntry) : nullptr;
            if (entry == nullptr || entry->Control() == nullptr) {
                if (popup != nullptr) {
                    popup->ClosePopup();
                }
                return;
            }
            found = true;
            enabled = entry->Control()->GetEnabled();
            HWND window = entry->BarControl()->Handle();
            const TPoint point = Centre(entry->ItemRect());
            if (AClick && enabled) {
                SimulateMouse(window, WM_MOUSEMOVE, point, 0, TInputDelivery::Post);
                SimulateMouse(window, WM_LBUTTONDOWN, point, 0, TInputDelivery::Post);
                SimulateMouse(window, WM_LBUTTONUP, point, 0, TInputDelivery::Post);
            }
            if (AClick && enabled) {
                return; // The click closes the popup.
            }
            popup->ClosePopup();
        });
        RightClick(ALink);
        EXPECT_TRUE(found) << AEntry.toStdString();
        EXPECT_EQ(BarDesignController()->CustomizingPopup(), nullptr);
        return enabled;
    }

    /// A right click on the link, and the popup's loop run to its end.
    static void RightClick(TqxBarItemLink *ALink)
    {
        HWND bar = ALink->BarControl()->Handle();
        const TPoint point = Centre(ALink->ItemRect());
        SimulateMouse(bar, WM_RBUTTONDOWN, point);
        SimulateMouse(bar, WM_RBUTTONUP, point);
        Application->ProcessMessages();
    }

    /// The names of the items the stored layout keeps on the bar of that caption.
    QStringList StoredItemNames(const QString &ACaption)
    {
        TMemIniFile ini{QString()};
        Manager->WriteLayout(&ini, QStringLiteral("Layout."), false);
        const Integer count
            = ini.ReadInteger(QStringLiteral("Layout.Main"), QStringLiteral("BarCount"), 0);
        QStringList names;
        for (Integer i = 0; i < count; ++i) {
            const QString section = QStringLiteral("Layout.Bar") + QString::number(i);
            if (ini.ReadString(section, QStringLiteral("Caption"), QString()) != ACaption) {
                continue;
            }
            const Integer links = ini.ReadInteger(section, QStringLiteral("ItemLinkCount"), 0);
            for (Integer j = 0; j < links; ++j) {
                names << ini.ReadString(section + QStringLiteral(".ItemLink") + QString::number(j),
                                        QStringLiteral("ItemName"),
                                        QString());
            }
        }
        return names;
    }
};

QStringList List(std::initializer_list<const char *> ATexts)
{
    QStringList list;
    for (const char *text : ATexts) {
        list << QString::fromLatin1(text);
    }
    return list;
}

TEST_F(CustomizingInputTest, TheLinkPopupsEntriesRunOnAClickAndShowTheirOwnState)
{
    TqxBarItemLink *first = EffectBar->ItemLinks()->Links(0);
    TqxBarItemLink *echo = EffectBar->ItemLinks()->Links(1);
    ASSERT_FALSE(echo->StoredBeginGroup());
    // A group begins before the second link...
    EXPECT_TRUE(RightClickThenClick(echo, QStringLiteral("Begin a &Group"), true));
    EXPECT_TRUE(echo->StoredBeginGroup());
    // ...and a paint style is chosen for it...
    EXPECT_TRUE(RightClickThenClick(echo, QStringLiteral("Image &and Text"), true));
    EXPECT_EQ(Integer(echo->UserPaintStyle()), 3);
    // ...and Reset brings the designed style back.
    EXPECT_TRUE(RightClickThenClick(echo, QStringLiteral("&Reset"), true));
    EXPECT_EQ(Integer(echo->UserPaintStyle()), 0);
    // The first link has nothing before it: its begin-group entry is off.
    EXPECT_FALSE(RightClickThenClick(first, QStringLiteral("Begin a &Group"), true));
    EXPECT_FALSE(first->StoredBeginGroup());
    // The bars themselves stay in customizing.
    EXPECT_TRUE(EffectBar->Control()->IsCustomizing());
}

TEST_F(CustomizingInputTest, AnEmptyNameClosesThePopupBeforeItIsRefused)
{
    testing_support::TRecordingMessageBoxService boxes;
    TqxBarItemLink *echo = EffectBar->ItemLinks()->Links(1);
    const QString designed = echo->GetDisplayCaption();
    bool closedBeforeTheBox = false;
    WhenLoopRuns([&] {
        TqxBarPopupMenu *popup = BarDesignController()->CustomizingPopup();
        TqxBarItemLink *entry = popup != nullptr
                                    ? LinkCaptioned(popup->ItemLinks(), QStringLiteral("&Name:"))
                                    : nullptr;
        auto *edit = entry != nullptr ? dynamic_cast<TqxBarEdit *>(entry->Item()) : nullptr;
        if (edit == nullptr) {
            if (popup != nullptr) {
                popup->ClosePopup();
            }
            return;
        }
        edit->SetText(QString());
        closedBeforeTheBox = !popup->IsShowing();
        if (popup->IsShowing()) {
            popup->ClosePopup();
        }
    });
    RightClick(echo);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Last().Text,
              QStringLiteral("A command name cannot be blank. Please enter a name."));
    EXPECT_TRUE(closedBeforeTheBox);
    EXPECT_EQ(echo->GetDisplayCaption(), designed);
    EXPECT_EQ(BarDesignController()->CustomizingPopup(), nullptr);
}

TEST_F(CustomizingInputTest, ResetTakesBackWhatTheUserChangedOnTheLink)
{
    TqxBarItemLink *echo = EffectBar->ItemLinks()->Links(1);
    const QString designed = echo->GetDisplayCaption();
    struct TCase
    {
        const char *Name;
        std::function<void()> Change;
    };
    const TCase cases[] = {
        {"its name", [&] { echo->SetUserCaption(QStringLiteral("Mine")); }},
        {"its paint style", [&] { echo->SetUserPaintStyle(TqxBarPaintStyle(3)); }},
        {"both",
         [&] {
             echo->SetUserCaption(QStringLiteral("Mine"));
             echo->SetUserPaintStyle(TqxBarPaintStyle(2));
         }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        c.Change();
        ASSERT_FALSE(echo->UserDefine() == TqxBarUserDefines());
        EXPECT_TRUE(RightClickThenClick(echo, QStringLiteral("&Reset"), true));
        EXPECT_TRUE(echo->UserDefine() == TqxBarUserDefines());
        EXPECT_EQ(echo->GetDisplayCaption(), designed);
        EXPECT_EQ(Integer(echo->UserPaintStyle()), 0);
    }
    // A group is where the link stands on the bar, not one of its own settings: it stays.
    echo->SetBeginGroup(true);
    EXPECT_TRUE(RightClickThenClick(echo, QStringLiteral("&Reset"), true));
    EXPECT_TRUE(echo->StoredBeginGroup());
}

TEST_F(CustomizingInputTest, APressSelectsALinkAndRunsNothing)
{
    TqxBarItemLink *echo = EffectBar->ItemLinks()->Links(1);
    ClickLink(echo);
    EXPECT_EQ(BarDesignController()->LastSelected(), echo);
    // The Customize dialog shows the command of the link.
    TqxBarCustomCustomizationForm *form = GetActiveCustomizationForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->SelectionController()->SelectedItem(), echo->Item());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(Captions(EffectBar->ItemLinks()), List({"Amplify", "Echo", "Fade"}));
    // A move inside the drag threshold keeps the press a selection.
    HWND bar = EffectBar->Control()->Handle();
    const TPoint fade = Centre(EffectBar->ItemLinks()->Links(2)->ItemRect());
    SimulateMouse(bar, WM_LBUTTONDOWN, fade);
    EXPECT_TRUE(EffectBar->Control()->DragPending());
    SimulateMouse(bar, WM_MOUSEMOVE, TPoint{fade.X + 1, fade.Y - 2});
    EXPECT_FALSE(BarDesignController()->Dragging);
    SimulateMouse(bar, WM_LBUTTONUP, TPoint{fade.X + 1, fade.Y - 2});
    EXPECT_FALSE(EffectBar->Control()->DragPending());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(BarDesignController()->LastSelected(), EffectBar->ItemLinks()->Links(2));
    EXPECT_EQ(Captions(EffectBar->ItemLinks()), List({"Amplify", "Echo", "Fade"}));
    // A press on empty space of a toolbar selects the toolbar.
    const TRect last = EffectBar->ItemLinks()->Links(2)->ItemRect();
    SimulateMouse(EffectBar->Control()->Handle(), WM_LBUTTONDOWN, TPoint{last.Right + 4, 4});
    SimulateMouse(EffectBar->Control()->Handle(), WM_LBUTTONUP, TPoint{last.Right + 4, 4});
    EXPECT_EQ(BarDesignController()->LastSelected(), EffectBar);
}

TEST_F(CustomizingInputTest, ALinkOfAnotherManagersItemIsNotDragged)
{
    TOwnedPtr<TForm> other(new TForm(nullptr));
    new TqxBarManager(other.get());
    auto *foreign = new TqxBarButton(other.get());
    foreign->SetCaption(QStringLiteral("Elsewhere"));
    TqxBarItemLinks *transport = TransportBar->ItemLinks();
    TqxBarItemLink *link = transport->AddItem(foreign);
    Application->ProcessMessages();
    ASSERT_NE(link->Control(), nullptr);
    const QStringList before = Captions(transport);
    bool dragged = false;
    HWND form = Form->Handle();
    WhenLoopRuns([&] {
        dragged = BarDesignController()->Dragging;
        SimulateMouse(form, WM_LBUTTONUP, TPoint{150, 200}, 0, TInputDelivery::Post);
    });
    HWND bar = link->BarControl()->Handle();
    const TPoint from = Centre(link->ItemRect());
    SimulateMouse(bar, WM_MOUSEMOVE, from);
    SimulateMouse(bar, WM_LBUTTONDOWN, from);
    SimulateMouse(bar, WM_MOUSEMOVE, TPoint{from.X + 8, from.Y + 8});
    SimulateMouse(bar, WM_LBUTTONUP, TPoint{from.X + 8, from.Y + 8});
    Application->ProcessMessages();
    EXPECT_FALSE(dragged);
    EXPECT_FALSE(BarDesignController()->Dragging);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Captions(transport), before);
}

TEST_F(CustomizingInputTest, ToolbarLinksAreDraggedWithTheMouse)
{
    TqxBarItemLinks *effects = EffectBar->ItemLinks();
    TqxBarItemLinks *transport = TransportBar->ItemLinks();
    // Along its own bar: behind the last link.
    DragWithMouse(effects->Links(0), At(effects->Links(2), 5));
    EXPECT_EQ(Captions(effects), List({"Echo", "Fade", "Amplify"}));
    // Onto another bar: in front of the link whose first half takes it.
    DragWithMouse(effects->Links(1), At(transport->Links(1), -5));
    EXPECT_EQ(Captions(effects), List({"Echo", "Amplify"}));
    EXPECT_EQ(Captions(transport), List({"Play", "Fade", "Stop", "Pause"}));
    EXPECT_EQ(BarDesignController()->LastSelected(), transport->Links(1));
    // With Ctrl a copy goes there and the link stays.
    DragWithMouse(effects->Links(0), At(transport->Links(0), -5), true);
    EXPECT_EQ(Captions(effects), List({"Echo", "Amplify"}));
    EXPECT_EQ(Captions(transport), List({"Echo", "Play", "Fade", "Stop", "Pause"}));
    // Pulled a little further than the drag threshold along its bar, a link gains its
    // separator.
    DragWithMouse(transport->Links(2), At(transport->Links(2), 8));
    EXPECT_EQ(Captions(transport), List({"Echo", "Play", "|Fade", "Stop", "Pause"}));
    // Off the bars the link goes.
    DragWithMouse(transport->Links(3), Form->ClientToScreen(TPoint{150, 200}));
    EXPECT_EQ(Captions(transport), List({"Echo", "Play", "|Fade", "Pause"}));
    // The layout kept for the next start is the one on screen.
    Manager->SetIsCustomizing(false);
    EXPECT_EQ(StoredItemNames(QStringLiteral("EffectBar")), List({"Echo", "Amplify"}));
    EXPECT_EQ(StoredItemNames(QStringLiteral("TransportBar")),
              List({"Echo", "Play", "Fade", "Pause"}));
}

TEST_F(CustomizingInputTest, APressOnAMenuOpensOrClosesItAndItsEntriesAreDragged)
{
    TqxBarItemLink *file = MainMenu->ItemLinks()->Links(0);
    ClickLink(file);
    ASSERT_NE(MenuOf(File), nullptr);
    EXPECT_EQ(BarDesignController()->LastSelected(), file);
    TqxBarItemLinks *entries = File->ItemLinks();
    // "New" goes behind "Save": the rest of the menu keeps its groups.
    DragWithMouse(entries->Links(0), At(entries->Links(2), 0, 3));
    EXPECT_EQ(Captions(entries), List({"&Open...", "&Save", "&New", "|Recent files", "|E&xit"}));
    EXPECT_TRUE(Log.empty());
    ASSERT_NE(MenuOf(File), nullptr);
    // An entry dragged onto a toolbar beside the menu leaves the menu, which closes, and a
    // button dragged into the open menu joins it.
    TqxBarItemLinks *transport = TransportBar->ItemLinks();
    DragWithMouse(entries->Links(2), At(transport->Links(0), -5));
    EXPECT_EQ(Captions(transport), List({"&New", "Play", "Stop", "Pause"}));
    EXPECT_EQ(Captions(entries), List({"&Open...", "&Save", "|Recent files", "|E&xit"}));
    EXPECT_EQ(MenuOf(File), nullptr);
    // A press on another toolbar's button leaves the open menu open for the drop.
    ClickLink(file);
    ASSERT_NE(MenuOf(File), nullptr);
    DragWithMouse(transport->Links(3), At(entries->Links(0), 0, -3));
    EXPECT_EQ(Captions(entries), List({"Pause", "&Open...", "&Save", "|Recent files", "|E&xit"}));
    EXPECT_EQ(Captions(transport), List({"&New", "Play", "Stop"}));
    // Back onto the toolbar; the menu closes behind it.
    DragWithMouse(entries->Links(0), At(transport->Links(2), 5));
    ASSERT_EQ(Captions(transport), List({"&New", "Play", "Stop", "Pause"}));
    EXPECT_EQ(MenuOf(File), nullptr);
    // Over the menu's title the drag opens it, and the button goes in.
    DragAlong(transport->Links(3),
              {[&] { return At(file); },
               [&] { return MenuOf(File) != nullptr ? At(entries->Links(0), 0, -3) : At(file); }},
              false);
    EXPECT_EQ(Captions(entries), List({"Pause", "&Open...", "&Save", "|Recent files", "|E&xit"}));
    EXPECT_EQ(Captions(transport), List({"&New", "Play", "Stop"}));
    // A press on the open menu's entry closes it.
    ASSERT_NE(MenuOf(File), nullptr);
    ClickLink(file);
    EXPECT_EQ(MenuOf(File), nullptr);
    EXPECT_EQ(BarDesignController()->LastSelected(), file);
}

TEST_F(CustomizingInputTest, AMenuClosedWhileCustomizingGivesTheSelectionBackToItsEntry)
{
    TqxBarItemLink *file = MainMenu->ItemLinks()->Links(0);
    ClickLink(file);
    auto *menu = dynamic_cast<TqxBarSubMenuControl *>(MenuOf(File));
    ASSERT_NE(menu, nullptr);
    ClickLink(File->ItemLinks()->Links(0));
    ASSERT_EQ(Manager->SelectedItemControl(), File->ItemLinks()->Links(0)->Control());
    // Closed otherwise than by a press on its entry.
    menu->Hide();
    ASSERT_EQ(MenuOf(File), nullptr);
    EXPECT_EQ(Manager->SelectedItemControl(), file->Control());
    EXPECT_FALSE(file->Control()->Active());
    // So a selection on another toolbar makes the main menu let go of its own.
    ClickLink(TransportBar->ItemLinks()->Links(1));
    EXPECT_EQ(MainMenu->Control()->GetSelectedControl(), nullptr);
}

TEST_F(CustomizingInputTest, APressOnTheToolbarALinksPopupWasOpenedForKeepsThePopupOpen)
{
    TqxBarItemLink *play = TransportBar->ItemLinks()->Links(1);
    TqxBarItemLink *stop = TransportBar->ItemLinks()->Links(2);
    bool openAfterPress = false;
    const std::function<void()> check = [&] {
        TqxBarPopupMenu *popup = BarDesignController()->CustomizingPopup();
        openAfterPress = popup != nullptr && popup->IsShowing();
        if (popup != nullptr) {
            popup->ClosePopup();
        }
    };
    WhenLoopRuns([&] {
        // A click on another link of the toolbar the popup belongs to, then a look.
        HWND bar = TransportBar->Control()->Handle();
        const TPoint point = Centre(stop->ItemRect());
        SimulateMouse(bar, WM_LBUTTONDOWN, point, 0, TInputDelivery::Post);
        SimulateMouse(bar, WM_LBUTTONUP, point, 0, TInputDelivery::Post);
        QMetaObject::invokeMethod(
            qApp, [&] { WhenLoopRuns(check); }, Qt::QueuedConnection);
    });
    HWND bar = TransportBar->Control()->Handle();
    SimulateMouse(bar, WM_RBUTTONDOWN, Centre(play->ItemRect()));
    SimulateMouse(bar, WM_RBUTTONUP, Centre(play->ItemRect()));
    Application->ProcessMessages();
    EXPECT_TRUE(openAfterPress);
    EXPECT_TRUE(Log.empty());
}

TEST_F(CustomizingInputTest, AToolbarLeavingMenuModeLetsGoOfItsSelectionAndTheFocus)
{
    TqxBarItemLink *play = TransportBar->ItemLinks()->Links(1);
    ClickLink(play);
    TqxBarControl *window = TransportBar->Control();
    ASSERT_TRUE(window->IsActive());
    ASSERT_EQ(Manager->SelectedItemControl(), play->Control());
    ASSERT_EQ(Manager->FocusedBarControl(), window);
    window->HideAll();
    EXPECT_FALSE(window->IsActive());
    EXPECT_EQ(window->GetSelectedControl(), nullptr);
    // The manager no longer counts the button as selected, nor the window as holding the keys;
    // the item stays selected for the Customize dialog.
    EXPECT_EQ(Manager->SelectedItemControl(), nullptr);
    EXPECT_EQ(Manager->FocusedBarControl(), nullptr);
    EXPECT_EQ(BarDesignController()->LastSelected(), play);
}

TEST_F(CustomizingInputTest, APressOffTheLinksSelectsTheBarAndEndsItsMenuMode)
{
    ClickLink(TransportBar->ItemLinks()->Links(1));
    TqxBarControl *window = TransportBar->Control();
    ASSERT_TRUE(window->IsActive());
    window->SelectInDesign(nullptr, mbLeft, TShiftState());
    EXPECT_FALSE(window->IsActive());
    EXPECT_EQ(window->GetSelectedControl(), nullptr);
    EXPECT_EQ(BarDesignController()->LastSelected(), TransportBar);
}

TEST_F(CustomizingInputTest, ALinkDraggedOntoAMenusScrollButtonIsNotDroppedUnderIt)
{
    TqxBarSubMenuControl *menu = OpenLongFileMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsBottomScrollButtonVisible());
    const Integer count = File->ItemLinks()->Count();
    const TRect button = menu->GetBottomScrollButtonRect();
    const TPoint centre = Centre(button);

    DragWithMouse(TransportBar->ItemLinks()->Links(2), menu->ClientToScreen(centre));
    EXPECT_EQ(File->ItemLinks()->Count(), count) << "dropped under the button";
}

TEST_F(CustomizingInputTest, ALinkThatTakesNoSelectionOnlyFollowsTheDraggedPointer)
{
    auto *find = new TqxBarEdit(Form.get());
    find->SetName(QStringLiteral("Find"));
    find->SetWidth(40);
    find->CanSelect = false;
    TqxBarItemLinks *transport = TransportBar->ItemLinks();
    TqxBarItemLink *findLink = transport->AddItem(find);
    TCustomqxBarControl *window = TransportBar->Control();
    Application->ProcessMessages();
    bool tracked = false;
    TqxBarItemControl *selected = nullptr;
    DragAlong(EffectBar->ItemLinks()->Links(0),
              {[&] { return At(findLink); },
               [&] {
                   tracked = window->TrackedLink() == findLink;
                   selected = window->GetSelectedControl();
                   return At(transport->Links(1), 3);
               }},
              false);
    EXPECT_TRUE(tracked);
    EXPECT_NE(selected, findLink->Control());
    // Past it, the next link takes the selection and the edit is left.
    EXPECT_NE(window->TrackedLink(), findLink);
}

TEST_F(CustomizingInputTest, ADoubleClickSelectsAButtonAndKeepsAMenuOpen)
{
    // A button is selected and runs nothing; its toolbar stays where it is.
    TqxBarItemLink *play = TransportBar->ItemLinks()->Links(1);
    DoubleClickLink(play);
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(BarDesignController()->LastSelected(), play);
    EXPECT_TRUE(TransportBar->Control()->IsDocked());
    // A menu's entry opens its menu on the first press; the double click on the now selected
    // entry that can expand only asks its menu to expand (nothing to expand while customizing),
    // so the menu stays open. A plain press on it then closes it.
    TqxBarItemLink *file = MainMenu->ItemLinks()->Links(0);
    DoubleClickLink(file);
    EXPECT_NE(MenuOf(File), nullptr);
    EXPECT_EQ(BarDesignController()->LastSelected(), file);
    ClickLink(file);
    EXPECT_EQ(MenuOf(File), nullptr);
    EXPECT_TRUE(Log.empty());
}

TEST_F(CustomizingInputTest, ARightClickOnAMenuEntryShowsItsPopupOverTheOpenMenu)
{
    ClickLink(MainMenu->ItemLinks()->Links(0));
    ASSERT_NE(MenuOf(File), nullptr);
    TqxBarItemLink *open = File->ItemLinks()->Links(1);
    ASSERT_FALSE(open->StoredBeginGroup());
    EXPECT_TRUE(RightClickThenClick(open, QStringLiteral("Begin a &Group"), true));
    EXPECT_TRUE(open->StoredBeginGroup());
    EXPECT_NE(MenuOf(File), nullptr);
    EXPECT_EQ(BarDesignController()->LastSelected(), open);
}

TEST_F(CustomizingInputTest, AMenuEntryUnderADraggedLinkOpensItsMenuWhenItCanTakeTheLink)
{
    TqxBarItemLink *edit = MainMenu->ItemLinks()->Links(1);
    // A button goes into the closed Edit menu: pointing at Edit opens it.
    bool opened = false;
    DragAlong(TransportBar->ItemLinks()->Links(0),
              {[&] { return At(edit); },
               [&] {
                   opened = MenuOf(Edit) != nullptr;
                   return opened ? At(Edit->ItemLinks()->Links(0), 0, -3) : At(edit);
               }},
              false);
    EXPECT_TRUE(opened);
    EXPECT_EQ(Captions(Edit->ItemLinks()), List({"Play", "&Undo", "|Cu&t", "&Paste"}));
    EXPECT_EQ(Captions(TransportBar->ItemLinks()), List({"Stop", "Pause"}));
    // Passing a menu on the way to a toolbar leaves no menu open behind the drop.
    DragAlong(TransportBar->ItemLinks()->Links(0),
              {[&] { return At(edit); }, [&] { return At(EffectBar->ItemLinks()->Links(0), -5); }},
              false);
    EXPECT_EQ(Captions(EffectBar->ItemLinks()), List({"Stop", "Amplify", "Echo", "Fade"}));
    EXPECT_EQ(MenuOf(Edit), nullptr);

    // A menu that sits in File's menu cannot take File: Edit stays shut under it, and File
    // moves along the main menu.
    File->ItemLinks()->AddItem(Edit);
    ClickLink(MainMenu->ItemLinks()->Links(2));
    bool shut = false;
    DragAlong(MainMenu->ItemLinks()->Links(0),
              {[&] { return At(edit, 5); },
               [&] {
                   shut = MenuOf(Edit) == nullptr;
                   return At(edit, 5);
               }},
              false);
    EXPECT_TRUE(shut);
    EXPECT_EQ(MainMenu->ItemLinks()->Links(0), edit);
    EXPECT_EQ(MainMenu->ItemLinks()->Links(1)->Item(), File);
}

TEST_F(CustomizingInputTest, ABarThatMayNotBeCustomizedOffersAndTakesNothing)
{
    TransportBar->SetAllowCustomizing(false);
    TqxBarItemLinks *transport = TransportBar->ItemLinks();
    // A press on its button selects the bar (and takes hold of it, let go where it was made);
    // the button runs nothing.
    HWND bar = TransportBar->Control()->Handle();
    const TPoint play = Centre(transport->Links(0)->ItemRect());
    SimulateMouse(bar, WM_LBUTTONUP, play, 0, TInputDelivery::Post);
    SimulateMouse(bar, WM_LBUTTONDOWN, play);
    EXPECT_EQ(BarDesignController()->LastSelected(), TransportBar);
    EXPECT_TRUE(Log.empty());
    // A link released over it is dropped off the bars.
    DragWithMouse(EffectBar->ItemLinks()->Links(0), At(transport->Links(1), -5));
    EXPECT_EQ(Captions(transport), List({"Play", "Stop", "Pause"}));
    EXPECT_EQ(Captions(EffectBar->ItemLinks()), List({"Echo", "Fade"}));
}

} // namespace

namespace {

TEST_F(CustomizingInputTest, ARebuiltToolbarKeepsTheLinkSelectedAndALockedOneWaitsForTheLock)
{
    TqxBarItemLink *echo = EffectBar->ItemLinks()->Links(1);
    ClickLink(echo);
    TqxBarControl *window = EffectBar->Control();
    ASSERT_EQ(Manager->SelectedItemControl(), echo->Control());
    TqxBarItemControl *before = echo->Control();

    // While the manager's update is locked the controls stay as they are.
    Manager->BeginUpdate();
    window->RepaintBar();
    EXPECT_EQ(echo->Control(), before);
    Manager->EndUpdate(false);
    EXPECT_EQ(echo->Control(), before);

    // Rebuilt, the link's new control is the selected one, in the window and the manager.
    window->RepaintBar();
    ASSERT_NE(echo->Control(), nullptr);
    EXPECT_EQ(window->GetSelectedControl(), echo->Control());
    EXPECT_EQ(Manager->SelectedItemControl(), echo->Control());
}

} // namespace
