// Popup menus bound to controls of the form: the right click and the context-menu key open
// them where the program allows, children of the control count when the link says so, and the
// menu's shortcuts work while the control or one of its children has the focus. A handler that
// raises leaves the link as it was.

#include "menu_fixture.h"
#include "platform/fw/application.h"
#include "platform/fw/base_exception.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/model/popup_menu_links.h"

namespace {

class PopupMenuLinkTest : public TMenuFixture
{
protected:
    PopupMenuLinkTest()
    {
        Panel = new TPanel(Form.get());
        Panel->SetName(QStringLiteral("Panel"));
        Panel->SetParent(Form.get());
        Panel->SetBounds(10, 10, 200, 150);
        Edit = new TEdit(Form.get());
        Edit->SetParent(Panel);
        Edit->SetBounds(10, 10, 100, 24);
        Popup = new TqxBarPopupMenu(Form.get());
        Popup->SetName(QStringLiteral("Popup"));
        Popup->SetBarManager(Manager);
        TqxBarButton *command = Command(QStringLiteral("Paste"));
        command->SetShortCut(ShortCut(Word('K'), TShiftState{ssCtrl}));
        Popup->ItemLinks()->AddItem(command);
        Popup->OnPopup = [this](TObject *) {
            TqxBarSubMenuControl *window = Popup->GetBarControl();
            Shown.push_back(TPoint{window->Left(), window->Top()});
        };
        Link = Manager->PopupMenuLinks()->Add();
        Link->SetControl(Panel);
        Link->SetPopupMenu(Popup);
    }

    /// A right click at a client point of the control; the menu, when it opens, is closed by an
    /// Escape that waits in the queue.
    void RightClick(TWinControl *AControl, const TPoint &APoint)
    {
        SimulateKeyPress(Form->Handle(), VK_ESCAPE, TInputDelivery::Post);
        SimulateMouse(AControl->Handle(), WM_RBUTTONDOWN, APoint);
        SimulateMouse(AControl->Handle(), WM_RBUTTONUP, APoint);
        ProcessPendingEscape();
    }

    /// An Escape the menu did not take (it did not open) is taken out of the way.
    static void ProcessPendingEscape() { Application->ProcessMessages(); }

public:
    void
    Action(TqxBarPopupMenuLink *, Integer &X, Integer &Y, bool ClickedByMouse, bool &AllowPopup)
    {
        Actions.push_back({X, Y, ClickedByMouse});
        AllowPopup = AllowPopup && Allow;
        X += MoveBy;
    }

protected:
    struct TAction
    {
        Integer X;
        Integer Y;
        bool ClickedByMouse;
    };

    TPanel *Panel = nullptr;
    TEdit *Edit = nullptr;
    TqxBarPopupMenu *Popup = nullptr;
    TqxBarPopupMenuLink *Link = nullptr;
    std::vector<TPoint> Shown;
    std::vector<TAction> Actions;
    bool Allow = true;
    Integer MoveBy = 0;
};

TEST_F(PopupMenuLinkTest, ARightClickOnAChildOpensTheMenuOnlyWhenChildrenCount)
{
    struct Case
    {
        bool ProcessChildren;
        bool OnChild;
        bool Opens;
    };
    const Case cases[] = {
        {true, true, true},
        {false, true, false},
        {false, false, true},
        {true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.ProcessChildren << c.OnChild);
        Shown.clear();
        Link->ProcessChildren = c.ProcessChildren;
        if (c.OnChild) {
            RightClick(Edit, TPoint{5, 5});
        } else {
            RightClick(Panel, TPoint{150, 100});
        }
        ASSERT_EQ(Shown.size(), c.Opens ? 1u : 0u);
        if (c.Opens) {
            const TPoint expected = c.OnChild ? Edit->ClientToScreen(TPoint{5, 5})
                                              : Panel->ClientToScreen(TPoint{150, 100});
            EXPECT_EQ(Shown[0].X, expected.X);
            EXPECT_EQ(Shown[0].Y, expected.Y);
        }
        EXPECT_FALSE(Popup->IsShowing());
    }
}

TEST_F(PopupMenuLinkTest, TheProgramSeesTheRequestAndMayMoveOrRefuseTheMenu)
{
    Link->OnAction = TqxBarPopupMenuLinkActionEvent(this, &PopupMenuLinkTest::Action);
    // The context-menu key: no mouse, the point (-1, -1) of the control, moved by the program.
    MoveBy = 30;
    SimulateKeyPress(Form->Handle(), VK_ESCAPE, TInputDelivery::Post);
    EXPECT_EQ(Panel->Perform(WM_CONTEXTMENU, WPARAM(Panel->Handle()), LPARAM(-1)), 1);
    ProcessPendingEscape();
    ASSERT_EQ(Actions.size(), 1u);
    EXPECT_FALSE(Actions[0].ClickedByMouse);
    EXPECT_EQ(Actions[0].X, -1);
    EXPECT_EQ(Actions[0].Y, -1);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].X, Panel->ClientToScreen(TPoint{29, -1}).X);
    // A refusal leaves the message to the control.
    Allow = false;
    MoveBy = 0;
    EXPECT_EQ(Panel->Perform(WM_CONTEXTMENU, WPARAM(Panel->Handle()), LPARAM(-1)), 0);
    EXPECT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Actions.size(), 2u);
}

TEST_F(PopupMenuLinkTest, TheControlsOwnContextHandlerIsAskedFirstAndKeepsItsPlace)
{
    struct TAsked
    {
        TPoint Point;
        size_t ShownBefore;
    };
    std::vector<TAsked> asked;
    bool take = false;
    Panel->OnContextPopup = [&](TObject *Sender, TPoint MousePos, bool &Handled) {
        EXPECT_EQ(Sender, Panel);
        asked.push_back({MousePos, Shown.size()});
        Handled = take;
    };
    struct Case
    {
        const char *Name;
        bool Take;
        bool ByKey;
        bool Opens;
    };
    const Case cases[] = {
        {"the control takes the click", true, false, false},
        {"the control leaves the click", false, false, true},
        {"the control takes the key", true, true, false},
        {"the control leaves the key", false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        asked.clear();
        Shown.clear();
        take = c.Take;
        if (c.ByKey) {
            SimulateKeyPress(Form->Handle(), VK_ESCAPE, TInputDelivery::Post);
            EXPECT_EQ(Panel->Perform(WM_CONTEXTMENU, WPARAM(Panel->Handle()), LPARAM(-1)), 1);
            ProcessPendingEscape();
        } else {
            RightClick(Panel, TPoint{150, 100});
        }
        ASSERT_EQ(asked.size(), 1u);
        const TPoint expected = c.ByKey ? TPoint{-1, -1} : TPoint{150, 100};
        EXPECT_EQ(asked[0].Point.X, expected.X);
        EXPECT_EQ(asked[0].Point.Y, expected.Y);
        EXPECT_EQ(asked[0].ShownBefore, 0u) << "the menu came before the control's own handler";
        EXPECT_EQ(Shown.size(), c.Opens ? 1u : 0u);
    }
    // The control keeps its own handler: unlinked, it alone is asked.
    Link->SetControl(nullptr);
    asked.clear();
    Shown.clear();
    take = false;
    RightClick(Panel, TPoint{150, 100});
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(Shown.empty());
}

TEST_F(PopupMenuLinkTest, AHandlerThatRaisesLeavesTheNextRequestWorking)
{
    Integer ownAsked = 0;
    bool raiseInOwn = false;
    bool raiseInAction = false;
    Panel->OnContextPopup = [&](TObject *, TPoint, bool &) {
        ++ownAsked;
        if (raiseInOwn) {
            raiseInOwn = false;
            throw Exception(QStringLiteral("own handler failed"));
        }
    };
    Link->OnAction = [&](TqxBarPopupMenuLink *, Integer &, Integer &, bool, bool &) {
        if (raiseInAction) {
            raiseInAction = false;
            throw Exception(QStringLiteral("action failed"));
        }
    };
    struct Case
    {
        const char *Name;
        bool *Raise;
    };
    for (const Case &c : {Case{"the control's own handler", &raiseInOwn},
                          Case{"the program's action", &raiseInAction}}) {
        SCOPED_TRACE(c.Name);
        *c.Raise = true;
        Shown.clear();
        ownAsked = 0;
        EXPECT_THROW(Panel->Perform(WM_CONTEXTMENU, WPARAM(Panel->Handle()), LPARAM(-1)),
                     Exception);
        EXPECT_TRUE(Shown.empty());
        // The next request opens the menu, and asks the control's handler once, as before.
        ownAsked = 0;
        SimulateKeyPress(Form->Handle(), VK_ESCAPE, TInputDelivery::Post);
        EXPECT_EQ(Panel->Perform(WM_CONTEXTMENU, WPARAM(Panel->Handle()), LPARAM(-1)), 1);
        ProcessPendingEscape();
        EXPECT_EQ(Shown.size(), 1u);
        EXPECT_EQ(ownAsked, 1);
    }
    // The control's handler is its own again once unlinked.
    Link->SetControl(nullptr);
    ownAsked = 0;
    Shown.clear();
    RightClick(Panel, TPoint{150, 100});
    EXPECT_EQ(ownAsked, 1);
    EXPECT_TRUE(Shown.empty());
}

TEST_F(PopupMenuLinkTest, ARequestArrivingWhileTheLinkHandlesOneIsDropped)
{
    // The control's own handler passes the request on again (as a menu loop may): the link
    // answers the first one only, and the handler is not asked again from within itself.
    Integer ownAsked = 0;
    Panel->OnContextPopup = [&](TObject *, TPoint, bool &) {
        if (++ownAsked == 1) {
            Panel->Perform(WM_CONTEXTMENU, WPARAM(Panel->Handle()), LPARAM(-1));
        }
    };
    Shown.clear();
    SimulateKeyPress(Form->Handle(), VK_ESCAPE, TInputDelivery::Post);
    EXPECT_EQ(Panel->Perform(WM_CONTEXTMENU, WPARAM(Panel->Handle()), LPARAM(-1)), 1);
    ProcessPendingEscape();
    EXPECT_EQ(ownAsked, 1);
    EXPECT_EQ(Shown.size(), 1u);
}

TEST_F(PopupMenuLinkTest, ShortcutsReachTheMenuOfTheFocusedControlOrItsContainer)
{
    const TShortCut key = ShortCut(Word('K'), TShiftState{ssCtrl});
    TqxBarPopupMenuLinks *links = Manager->PopupMenuLinks();
    struct Case
    {
        const char *Name;
        TComponent *Focused;
        bool ProcessChildren;
        bool Allow;
        bool Handled;
    };
    const Case cases[] = {
        {"the control itself", Panel, false, true, true},
        {"a child, children counting", Edit, true, true, true},
        {"a child, children not counting", Edit, false, true, false},
        {"another control", Form.get(), true, true, false},
        {"refused by the program", Panel, true, false, false},
    };
    Link->OnAction = TqxBarPopupMenuLinkActionEvent(this, &PopupMenuLinkTest::Action);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Log.clear();
        Link->ProcessChildren = c.ProcessChildren;
        Allow = c.Allow;
        EXPECT_EQ(links->HandleShortCut(c.Focused, key), c.Handled);
        EXPECT_EQ(Log.size(), c.Handled ? 1u : 0u);
    }
    // The manager offers the focused control's links first.
    Allow = true;
    Edit->SetFocus();
    ASSERT_EQ(FindControl(GetFocus()), Edit);
    Log.clear();
    Link->ProcessChildren = true;
    EXPECT_TRUE(Manager->HandleShortCut(key));
    EXPECT_EQ(Log, std::vector<std::string>{"Paste"});
}

TEST_F(PopupMenuLinkTest, ALinkTakesOnlyControlsOfItsFormAndGivesTheWindowProcedureBack)
{
    TForm other(nullptr);
    auto *foreign = new TPanel(&other);
    foreign->SetParent(&other);
    Link->SetControl(foreign);
    EXPECT_EQ(Link->Control(), nullptr);
    // Unlinked, the panel's right click goes its own way again.
    RightClick(Panel, TPoint{150, 100});
    EXPECT_TRUE(Shown.empty());
    Link->SetControl(Panel);
    RightClick(Panel, TPoint{150, 100});
    EXPECT_EQ(Shown.size(), 1u);
    // A freed control or menu is forgotten.
    TqxBarPopupMenuLink *second = Manager->PopupMenuLinks()->Add();
    second->SetControl(Edit);
    second->SetPopupMenu(Popup);
    Edit->Free();
    Edit = nullptr;
    EXPECT_EQ(second->Control(), nullptr);
    Popup->Free();
    Popup = nullptr;
    EXPECT_EQ(Link->PopupMenu(), nullptr);
}

TEST_F(PopupMenuLinkTest, AnEmptyBarBackgroundClearedAgainDoesNotRestyleTheBars)
{
    TqxBarPainter *painter = Manager->DefaultPainter();
    Manager->Backgrounds()->SetBar(nullptr);
    EXPECT_EQ(Manager->DefaultPainter(), painter);
    EXPECT_TRUE(Manager->Backgrounds()->Bar()->Empty());
    TBitmap picture;
    picture.SetSize(4, 4);
    Manager->Backgrounds()->SetBar(&picture);
    EXPECT_EQ(Manager->Backgrounds()->Bar()->Width(), 4);
}

} // namespace
