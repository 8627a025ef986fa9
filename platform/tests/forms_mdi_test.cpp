// Multiple-document forms: the client inside the parent form, the active child, the children's
// system commands (maximize, minimize, restore, close), clicks that activate a child, and the
// system menu whose entries follow the child's state.

#include "platform/fw/exceptions.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/mdi_forms.h"
#include "platform/win/menus/system_menu.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FormsMDI : public ::testing::Test
{
protected:
    FormsMDI()
    {
        AppForms().CreateForm(Main);
        MainOwner.reset(Main); // owned by the application; freed here for the test
        Main->SetFormStyle(fsMDIForm);
        Main->SetBounds(100, 100, 640, 480);
        Main->Show();
        Client = MDIClientOf(Main);
    }
    ~FormsMDI() override
    {
        MainOwner.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    /// A shown MDI child at the given place, recording the activation messages it gets.
    TForm *AddChild(const std::string &Name, TRect Bounds)
    {
        auto *child = new TForm(Main);
        child->SetFormStyle(fsMDIChild);
        child->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
        child->Show();
        HWND window = child->Handle();
        SetWindowProc(window, [this, Name, window, next = GetWindowProc(window)](TMessage &m) {
            if (m.Msg == WM_MDIACTIVATE) {
                const bool gains = reinterpret_cast<HWND>(m.LParam) == window;
                Activations.push_back(Name + (gains ? " gains" : " loses"));
            }
            m.Result = CallWindowProc(next, window, m.Msg, m.WParam, m.LParam);
        });
        return child;
    }

    HWND ActiveWindow(BOOL *Maximized = nullptr) const
    {
        return reinterpret_cast<HWND>(
            SendMessage(Client->Handle(), WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(Maximized)));
    }

    static TRect WindowRectIn(HWND Window, HWND Parent)
    {
        TRect r;
        GetWindowRect(Window, &r);
        TPoint origin{0, 0};
        ClientToScreen(Parent, &origin);
        return TRect{r.Left - origin.X, r.Top - origin.Y, r.Right - origin.X, r.Bottom - origin.Y};
    }

    /// The child's client rectangle in the MDI client's client coordinates.
    TRect ClientRectIn(TForm *Child) const
    {
        TRect r;
        GetClientRect(Child->Handle(), &r);
        TPoint origin{0, 0};
        ClientToScreen(Child->Handle(), &origin);
        TPoint clientOrigin{0, 0};
        ClientToScreen(Client->Handle(), &clientOrigin);
        return Bounds(origin.X - clientOrigin.X, origin.Y - clientOrigin.Y, r.Width(), r.Height());
    }

    TForm *Main = nullptr;
    TOwnedPtr<TForm> MainOwner;
    TMDIClient *Client = nullptr;
    std::vector<std::string> Activations;
};

TEST_F(FormsMDI, TheClientFillsTheParentAndTheShownChildIsActive)
{
    ASSERT_NE(Client, nullptr);
    EXPECT_EQ(GetClassName(Client->Handle()), QStringLiteral("MDICLIENT"));
    EXPECT_EQ(Client->BoundsRect(), Main->ClientRect());
    EXPECT_EQ(ActiveWindow(), nullptr);

    TForm *first = AddChild("first", Bounds(10, 10, 200, 150));
    EXPECT_EQ(GetParent(first->Handle()), Client->Handle());
    EXPECT_NE(GetWindowLong(first->Handle(), GWL_EXSTYLE) & WS_EX_MDICHILD, 0);
    EXPECT_EQ(ActiveWindow(), first->Handle());
    EXPECT_EQ(ActiveMDIChild(Main), first);

    TForm *second = AddChild("second", Bounds(40, 40, 200, 150));
    EXPECT_EQ(ActiveWindow(), second->Handle());
    // A click inside the first child gives it the activation back; both are told.
    Activations.clear();
    SimulateMouse(first->Handle(), WM_LBUTTONDOWN, TPoint{5, 5});
    SimulateMouse(first->Handle(), WM_LBUTTONUP, TPoint{5, 5});
    EXPECT_EQ(ActiveWindow(), first->Handle());
    EXPECT_EQ(Activations, (std::vector<std::string>{"second loses", "first gains"}));
    EXPECT_EQ(Client->Children(), (std::vector<TCustomForm *>{second, first}));
}

TEST_F(FormsMDI, SystemCommandsMaximizeMinimizeAndRestoreInsideTheClient)
{
    const TRect placed = Bounds(20, 30, 240, 160);
    TForm *child = AddChild("child", placed);
    HWND window = child->Handle();
    ASSERT_EQ(WindowRectIn(window, Client->Handle()), placed);

    SendMessage(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    BOOL maximized = false;
    EXPECT_EQ(ActiveWindow(&maximized), window);
    EXPECT_TRUE(maximized);
    EXPECT_EQ(child->WindowState(), wsMaximized);
    TRect clientArea;
    GetClientRect(Client->Handle(), &clientArea);
    EXPECT_EQ(ClientRectIn(child), clientArea);
    // The maximized child follows the client's size.
    Main->SetBounds(100, 100, 700, 500);
    GetClientRect(Client->Handle(), &clientArea);
    EXPECT_EQ(ClientRectIn(child), clientArea);

    SendMessage(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_EQ(child->WindowState(), wsNormal);
    EXPECT_EQ(WindowRectIn(window, Client->Handle()), placed);

    SendMessage(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_EQ(child->WindowState(), wsMinimized);
    const TRect strip = WindowRectIn(window, Client->Handle());
    EXPECT_EQ(strip.Left, 0);
    EXPECT_EQ(strip.Bottom, clientArea.Bottom);
    EXPECT_LT(strip.Height(), placed.Height());
    ActiveWindow(&maximized);
    EXPECT_FALSE(maximized);
    SendMessage(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_EQ(WindowRectIn(window, Client->Handle()), placed);
}

TEST_F(FormsMDI, TheMaximizedStatePassesToTheNextActiveChild)
{
    TForm *first = AddChild("first", Bounds(10, 10, 200, 150));
    TForm *second = AddChild("second", Bounds(40, 40, 200, 150));
    SendMessage(Client->Handle(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(second->Handle()), 0);
    ASSERT_TRUE(IsZoomed(second->Handle()));
    SendMessage(Client->Handle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(first->Handle()), 0);
    EXPECT_EQ(ActiveWindow(), first->Handle());
    EXPECT_TRUE(IsZoomed(first->Handle()));
    EXPECT_FALSE(IsZoomed(second->Handle()));
    EXPECT_EQ(WindowRectIn(second->Handle(), Client->Handle()), Bounds(40, 40, 200, 150));
}

TEST_F(FormsMDI, ClosingTheActiveChildActivatesTheOneBeforeIt)
{
    TForm *first = AddChild("first", Bounds(10, 10, 200, 150));
    TForm *second = AddChild("second", Bounds(40, 40, 200, 150));
    second->OnClose = [](TObject *, TCloseAction &Action) { Action = caFree; };
    HWND window = second->Handle();
    SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    Application->ProcessMessages(); // the release message frees it
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(ActiveWindow(), first->Handle());
    EXPECT_EQ(Client->Children(), (std::vector<TCustomForm *>{first}));
}

TEST_F(FormsMDI, AChildNeedsAnMDIParentAsMainForm)
{
    TOwnedPtr<TForm> plain(new TForm(nullptr));
    Main->SetFormStyle(fsNormal);
    try {
        plain->SetFormStyle(fsMDIChild);
        FAIL() << "no exception";
    } catch (const EInvalidOperation &e) {
        EXPECT_EQ(e.Message(), QString::fromUtf16(SNoMDIForm));
    }
    EXPECT_EQ(plain->FormStyle(), fsNormal);
    EXPECT_EQ(plain->Parent(), nullptr);
}

TEST_F(FormsMDI, TheSystemMenuFollowsTheChildsState)
{
    TForm *child = AddChild("child", Bounds(10, 10, 200, 150));
    HWND window = child->Handle();
    HMENU menu = GetSystemMenu(window, false);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(GetMenuItemCount(menu), 9);
    MENUITEMINFO info;
    info.fMask = MIIM_STRING | MIIM_ID | MIIM_BITMAP | MIIM_FTYPE;
    ASSERT_TRUE(GetMenuItemInfo(menu, 6, true, &info));
    EXPECT_EQ(info.dwTypeData, QStringLiteral("&Close\tCtrl+F4"));
    EXPECT_EQ(info.wID, SC_CLOSE);
    EXPECT_EQ(info.hbmpItem, HBMMENU_POPUP_CLOSE);
    EXPECT_EQ(GetMenuItemID(menu, 5), 0u);
    EXPECT_EQ(GetMenuState(menu, 5, MF_BYPOSITION), MF_SEPARATOR);

    struct TCase
    {
        WPARAM Command;
        UINT Restore, Move, Size, Minimize, Maximize;
        UINT Default;
    };
    const TCase cases[] = {
        {SC_RESTORE, MF_GRAYED, 0, 0, 0, 0, SC_CLOSE},
        {SC_MAXIMIZE, 0, MF_GRAYED, MF_GRAYED, 0, MF_GRAYED, SC_CLOSE},
        {SC_MINIMIZE, 0, 0, MF_GRAYED, MF_GRAYED, 0, SC_RESTORE},
    };
    for (const TCase &c : cases) {
        SendMessage(window, WM_SYSCOMMAND, c.Command, 0);
        menu = GetSystemMenu(window, false);
        auto grayed
            = [&](WPARAM id) { return GetMenuState(menu, UINT(id), MF_BYCOMMAND) & MF_GRAYED; };
        EXPECT_EQ(grayed(SC_RESTORE), c.Restore) << c.Command;
        EXPECT_EQ(grayed(SC_MOVE), c.Move) << c.Command;
        EXPECT_EQ(grayed(SC_SIZE), c.Size) << c.Command;
        EXPECT_EQ(grayed(SC_MINIMIZE), c.Minimize) << c.Command;
        EXPECT_EQ(grayed(SC_MAXIMIZE), c.Maximize) << c.Command;
        EXPECT_EQ(GetMenuDefaultItem(menu, false, 0), c.Default) << c.Command;
    }
    // Close keeps what it is given; a fresh menu forgets it.
    EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_GRAYED), 0u);
    EXPECT_EQ(GetMenuState(GetSystemMenu(window, false), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED,
              MF_GRAYED);
    EXPECT_EQ(GetMenuState(GetSystemMenu(window, true), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(GetMenuState(menu, 0xABCD, MF_BYCOMMAND), UINT(-1));
    // A window without a system menu has none.
    child->SetBorderIcons({});
    EXPECT_EQ(GetSystemMenu(window, false), nullptr);
}

} // namespace
