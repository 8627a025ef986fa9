// Managers on an MDI frame and on its children: each child's bars are active while it is the
// active child, the frame's manager hears every change of the active child, its system-menu
// item is none of the frame's commands, and a key pressed in a child reaches the frame's bars
// before the frame's other managers, the inactive children's never; a search that starts at an
// inactive child's manager ends.

#include "platform/fw/ini_files.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/fw/string_list.h"
#include "platform/win/messages.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/system_menu_item.h"
#include "ui/bars/tests/mdi_frame_fixture.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/system_menu_item_control.h"

#include <QTemporaryDir>

#include <vector>

namespace {

// Both children are made but left hidden, so each test chooses when they appear; the one shown
// last is expected to be active. Child managers carry no bars of their own until a test adds them,
// which lets a test tell whether a key was answered by the child or passed on.
class MDIManagersTest : public TMDIFrameFixture
{
protected:
    MDIManagersTest()
    {
        // Each child is owned by the frame's form and each manager by its child, so the pointers
        // below are plain ones and nothing here deletes them. The children's managers are made
        // before any manager a test body adds.
        First = MakeChild(QStringLiteral("Take 1"));
        FirstManager = new TqxBarManager(First);
        Second = MakeChild(QStringLiteral("Take 2"));
        SecondManager = new TqxBarManager(Second);
    }

    /// A shown toolbar of AManager with one button, docked at the top or floating.
    TqxBar *AddShownBar(TqxBarManager *AManager,
                        TComponent *AOwner,
                        const QString &AButton,
                        TqxBarDockingStyle AStyle)
    {
        // The button is owned by AOwner and reaches the bar only through a link, so tests get it
        // back as Links(0)->Item(). An ampersand in AButton marks the accelerator letter: "&Play"
        // answers to P.
        TqxBar *bar = AManager->Bars()->Add();
        bar->SetCaption(AButton + QStringLiteral(" bar"));
        auto *button = new TqxBarButton(AOwner);
        button->SetCaption(AButton);
        bar->ItemLinks()->AddItem(button);
        bar->SetDockingStyle(AStyle);
        bar->Show();
        return bar;
    }
    void Activate(TForm *AChild)
    {
        // The message goes to the frame's MDI client window, which does the switching, with the
        // child to activate in wParam. SendMessage returns only once it has been handled, so a
        // test can check the outcome on its next line.
        SendMessage(MDIClientOf(Form.get())->Handle(),
                    WM_MDIACTIVATE,
                    reinterpret_cast<WPARAM>(AChild->Handle()),
                    0);
    }
    static bool Shows(TqxBar *ABar)
    {
        // This asks the window and not the bar's Visible(), because a bar of an inactive child
        // stays Visible() while its window is hidden. The null check comes first since Handle() is
        // called through the control.
        return ABar->Control() != nullptr && IsWindowVisible(ABar->Control()->Handle());
    }

    TForm *First = nullptr;
    TqxBarManager *FirstManager = nullptr;
    TForm *Second = nullptr;
    TqxBarManager *SecondManager = nullptr;
};

} // namespace

TEST_F(MDIManagersTest, TheActiveChildsFloatingToolbarsShowAndTheOthersHide)
{
    // The bars are shown while both children are still hidden, so what is visible later follows
    // from which child is active and not from the order of the Show calls on the bars.
    TqxBar *firstFloating = AddShownBar(FirstManager, First, QStringLiteral("Cut"), dsNone);
    TqxBar *secondFloating = AddShownBar(SecondManager, Second, QStringLiteral("Copy"), dsNone);
    First->Show();
    Second->Show();
    ASSERT_EQ(GetActiveMDIChildHandle(), Second->Handle());
    EXPECT_TRUE(SecondManager->MainFormActive());
    EXPECT_FALSE(FirstManager->MainFormActive());
    EXPECT_TRUE(Shows(secondFloating));
    EXPECT_FALSE(Shows(firstFloating));

    Activate(First);
    EXPECT_TRUE(FirstManager->MainFormActive());
    EXPECT_FALSE(SecondManager->MainFormActive());
    EXPECT_TRUE(Shows(firstFloating));
    EXPECT_FALSE(Shows(secondFloating));
    EXPECT_TRUE(secondFloating->Visible()) << "only its window hides";
}

TEST_F(MDIManagersTest, TheFramesManagerTellsItsHandlersEveryChangeOfTheActiveChild)
{
    First->Show();
    Second->Show();
    // Changes are kept in the order they arrive, so the comparison at the end checks sequence and
    // number as well as content. The handler is added after both children are shown, which keeps
    // their first activations out of the list.
    std::vector<std::pair<TqxBarMDIStateChange, HWND>> told;
    Manager->MDIStateChangedHandlers().Add(TqcEventHandler([&](TObject *ASender, void *AArgs) {
        EXPECT_EQ(ASender, Manager);
        const auto *data = static_cast<TqxBarMDIStateChangeEventData *>(AArgs);
        told.emplace_back(data->Change, data->Window);
    }));
    // Three steps should give four entries: maximizing Second gives one, switching to First gives
    // two, a deactivation and then an activation, and restoring First gives the last. The switch
    // itself must add no mscMaximizeChanged.
    SendMessage(Second->Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    Activate(First); // the maximized state passes on
    SendMessage(First->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_EQ(told,
              (std::vector<std::pair<TqxBarMDIStateChange, HWND>>{
                  {mscMaximizeChanged, Second->Handle()},
                  {mscDeactivated, Second->Handle()},
                  {mscActivated, First->Handle()},
                  {mscMaximizeChanged, First->Handle()}}));
}

TEST_F(MDIManagersTest, TheSystemMenuItemAndItsEntriesAreNoneOfTheFramesCommands)
{
    TqxBar *menu = Manager->Bars()->Add();
    menu->SetIsMainMenu(true);
    auto *file = AddItem<TqxBarSubItem>(QStringLiteral("&File"));
    file->SetName(QStringLiteral("File"));
    menu->ItemLinks()->AddItem(file);
    menu->SetDockingStyle(dsTop);
    menu->Show();
    First->Show();
    // The baseline is taken while the child is shown but not yet maximized, before the system-menu
    // item exists; the later counts must equal it.
    const Integer commands = Manager->GetItemCount();

    // Maximizing the child brings the item in at the front of the main menu, so it takes link 0
    // and File moves behind it.
    SendMessage(First->Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    auto *item = dynamic_cast<TSystemMenuSubItem *>(Manager->SystemMenuItem());
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(Manager->HasInternalItems());
    EXPECT_EQ(menu->ItemLinks()->Links(0)->Item(), item);
    item->RebuildFromSystemMenu(); // as its menu opens
    // An assertion and not an expectation, because Links(0) of the item is read below and needs at
    // least one entry.
    ASSERT_GT(item->ItemLinks()->Count(), 0);
    EXPECT_EQ(Manager->GetItemCount(), commands);
    EXPECT_LT(Manager->ItemList()->IndexOf(item), 0);
    EXPECT_LT(Manager->ItemList()->IndexOf(item->ItemLinks()->Links(0)->Item()), 0);
    // Nor does a stored layout know them.
    QTemporaryDir dir;
    const QString store = dir.filePath(QStringLiteral("layout.ini"));
    Manager->SaveToIniFile(store);
    // TMemIniFile reads the file when it is constructed, so it has to be made after the layout is
    // saved.
    TOwnedPtr<TMemIniFile> ini(new TMemIniFile(store));
    // The default of -1 can never equal a count, so a missing section or key fails here instead of
    // passing as zero.
    EXPECT_EQ(ini->ReadInteger(Manager->GetIniBaseSection() + QStringLiteral("Items"),
                               QStringLiteral("ItemCount"),
                               -1),
              commands);
    TOwnedPtr<TStringList> names(new TStringList);
    ini->ReadSection(Manager->GetIniBaseSection() + QStringLiteral("Items"), names.get());
    EXPECT_EQ(names->Count(), commands + 1) << "ItemCount and one name a command";

    // Restoring takes the item out again, leaving File as the menu's single link.
    SendMessage(First->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(Manager->HasInternalItems());
    EXPECT_EQ(Manager->SystemMenuItem(), nullptr);
    EXPECT_EQ(menu->ItemLinks()->Count(), 1);
}

TEST_F(MDIManagersTest, TheManagersOfAFormAreItsFramesAndItsActiveChilds)
{
    First->Show();
    Second->Show();
    TqxBarManagerList *list = BarManagerList();
    ASSERT_EQ(GetActiveMDIChildHandle(), Second->Handle());
    // With the frame's and the active child's manager as the only two, each is the other's next,
    // so both values of the flag lead from SecondManager to Manager.
    EXPECT_EQ(list->FindNextManager(SecondManager, true), Manager);
    EXPECT_EQ(list->FindNextManager(Manager, true), SecondManager)
        << "the inactive child's is skipped";
    EXPECT_EQ(list->FindNextManager(SecondManager, false), Manager);
    EXPECT_FALSE(IsManagerOfActiveFormPart(FirstManager, Form.get()));
    EXPECT_TRUE(IsManagerOfActiveFormPart(SecondManager, Form.get()));
    // After the switch the same question from Manager gives the other child's manager, so the
    // answer follows the active child at the time of the call.
    Activate(First);
    EXPECT_EQ(list->FindNextManager(Manager, true), FirstManager);
}

TEST_F(MDIManagersTest, AKeyPressedInAChildReachesTheFramesBarsBeforeTheFramesOtherManagers)
{
    // A panel of the frame with a manager of its own, registered after the children's.
    auto *panel = new TPanel(Form.get());
    panel->SetParent(Form.get());
    panel->SetAlign(alTop);
    panel->SetHeight(60);
    auto *panelManager = new TqxBarManager(panel);
    TqxBar *frameBar = AddShownBar(Manager, Form.get(), QStringLiteral("&Play"), dsTop);
    TqxBar *panelBar = AddShownBar(panelManager, panel, QStringLiteral("&Pause"), dsTop);
    TqxBar *firstBar = AddShownBar(FirstManager, First, QStringLiteral("&Punch"), dsTop);
    std::vector<QString> clicked;
    // All three buttons share both Ctrl+P and the accelerator P, so the caption recorded shows
    // which manager was reached first.
    for (TqxBar *bar : {frameBar, panelBar, firstBar}) {
        TqxBarItem *item = bar->ItemLinks()->Links(0)->Item();
        item->SetShortCut(TShortCut(scCtrl | 'P'));
        // The item is captured by value because the loop variable is gone by the time a click
        // comes; the list is shared by reference.
        item->OnClick = [&clicked, item](TObject *) { clicked.push_back(item->Caption()); };
    }
    First->Show();
    Second->Show();
    ASSERT_EQ(GetActiveMDIChildHandle(), Second->Handle());

    // SecondManager has no bars, so the key must travel on to be handled. A single "&Play" in the
    // list shows that neither the panel's button nor the inactive child's ran as well.
    EXPECT_TRUE(SecondManager->HandleShortCut(TShortCut(scCtrl | 'P')));
    EXPECT_EQ(clicked, std::vector<QString>{QStringLiteral("&Play")});
    EXPECT_EQ(SecondManager->FindAccelLink('P', 0), frameBar->ItemLinks()->Links(0));
}

TEST_F(MDIManagersTest, AKeySearchFromAnInactiveChildVisitsTheFramesManagersOnceAndEnds)
{
    // The walk over the form's managers never comes back to an inactive child's manager: it
    // has to end where it began instead.
    auto *panel = new TPanel(Form.get());
    panel->SetParent(Form.get());
    panel->SetAlign(alTop);
    panel->SetHeight(60);
    auto *panelManager = new TqxBarManager(panel);
    TqxBar *panelBar = AddShownBar(panelManager, panel, QStringLiteral("&Rewind"), dsTop);
    TqxBarItem *rewind = panelBar->ItemLinks()->Links(0)->Item();
    rewind->SetShortCut(TShortCut(scCtrl | 'R'));
    Integer rewound = 0;
    rewind->OnClick = [&rewound](TObject *) { ++rewound; };
    First->Show();
    Second->Show();
    ASSERT_EQ(GetActiveMDIChildHandle(), Second->Handle());
    // The search has to start outside the managers of the active form, or it would not test the
    // case at all.
    ASSERT_FALSE(IsManagerOfActiveFormPart(FirstManager, Form.get()));

    // No item has Ctrl+Q or the letter Q, so the search finds nothing to stop at and must visit
    // every manager it can reach. If it waited to meet FirstManager again, the test would hang
    // here and not fail.
    EXPECT_FALSE(FirstManager->HandleShortCut(TShortCut(scCtrl | 'Q')));
    EXPECT_EQ(FirstManager->FindAccelLink('Q', 0), nullptr);
    // What the frame's other managers know is still found on the way.
    EXPECT_TRUE(FirstManager->HandleShortCut(TShortCut(scCtrl | 'R')));
    // A count, not a flag, so that a manager visited twice would show up as 2.
    EXPECT_EQ(rewound, 1);
    EXPECT_EQ(FirstManager->FindAccelLink('R', 0), panelBar->ItemLinks()->Links(0));
}

TEST_F(MDIManagersTest, AControlOnAChildFindsTheChildOrTheFrameByTheKindAsked)
{
    auto *panel = new TPanel(First);
    panel->SetParent(First);
    struct TCase
    {
        TqxFormKind Kind;
        TCustomForm *Expected;
    };
    // The search starts from a panel inside the child. Only fkMain has to pass over First and go
    // on to the frame; the other two kinds stop at the child.
    for (const TCase &c :
         {TCase{fkMainOrMDIChild, First}, TCase{fkMain, Form.get()}, TCase{fkAny, First}}) {
        // The trace adds the kind's number to a failure message, since the three cases share one
        // expectation.
        SCOPED_TRACE(Integer(c.Kind));
        EXPECT_EQ(FindParentFormOfKind(panel, c.Kind), c.Expected);
    }
}
