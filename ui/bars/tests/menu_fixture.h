#pragma once

// A form with a bar manager for the menu tests: a fake clock that drives the menu delays and
// timers, and one monitor whose work area the test chooses.

#include "bar_fixture.h"
#include "platform/win/message_queue.h"
#include "platform/win/replaceable_service.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/screens.h"
#include "platform/win/window/window_management.h"
#include "testing/support/fake_clock.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/bars/windows/sub_menu_control.h"
#include "ui/common/core/object_links.h"

#include <functional>
#include <string>
#include <thread>
#include <vector>

/// Made before the bar fixture and ended after it, so that every window meets the fake clock
/// and the fake monitors.
struct TMenuEnvironment
{
    testing_support::TFakeClock Clock;
    TFixedScreenLayout Layout{{TMonitorDesc{TRect{0, 0, 800, 600}, TRect{0, 0, 800, 600}}}};
    TServiceScope<IScreenLayout> InstalledLayout{&SetScreenLayout, Layout};

    /// Serves the window's own posted messages until AShown holds: an unfolding or sliding
    /// menu's worker hands each frame over as such a message. Nothing else is served, so the
    /// window system's own events (activation changes) cannot close the menu meanwhile.
    static void ServeWindowUntil(TCustomqxBarControl *AWindow, const std::function<bool()> &AShown)
    {
        TqcObjectLinkScope alive(AWindow);
        HWND window = AWindow->Handle();
        while (alive.Alive() && !AShown()) {
            MSG message;
            if (PeekMessage(&message, window, 0, 0, PM_REMOVE)) {
                DispatchMessage(&message);
            } else {
                std::this_thread::yield();
            }
        }
        ASSERT_TRUE(alive.Alive()) << "the window closed while the test waited for it";
    }
    /// Until the first frame has put the window on the screen.
    static void WaitUntilShown(TCustomqxBarControl *AWindow)
    {
        ServeWindowUntil(AWindow, [AWindow] { return IsWindowVisible(AWindow->Handle()) != 0; });
    }
};

class TMenuFixture
    : public TMenuEnvironment
    , public TBarFixture
{
protected:
    TMenuFixture()
    {
        Form->Show();
        Manager->SetStyle(bmsOffice11);
    }

    static TPoint Centre(const TRect &R)
    {
        return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    }

    /// A button that logs its clicks.
    TqxBarButton *Command(const QString &ACaption)
    {
        TqxBarButton *button = AddItem(ACaption);
        button->OnClick = [this](TObject *Sender) {
            Log.push_back(static_cast<TqxBarItem *>(Sender)->Caption().toStdString());
        };
        return button;
    }

    /// Opens a popup menu without its own message loop, so that the test drives it.
    static TqxBarSubMenuControl *OpenAt(TqxBarPopupMenu *APopup, Integer X, Integer Y)
    {
        APopup->PopupWithOwner(X, Y, nullptr, false, TRect{}, false, 0, 0);
        return APopup->GetBarControl();
    }

    /// Moves the pointer over a link of its window (the pointer's screen position follows).
    static void HoverLink(TqxBarItemLink *ALink)
    {
        SimulateMouse(ALink->BarControl()->Handle(), WM_MOUSEMOVE, Centre(ALink->ItemRect()));
    }

    static void ClickLink(TqxBarItemLink *ALink)
    {
        HWND window = ALink->BarControl()->Handle();
        const TPoint point = Centre(ALink->ItemRect());
        SimulateMouse(window, WM_MOUSEMOVE, point);
        SimulateMouse(window, WM_LBUTTONDOWN, point);
        SimulateMouse(window, WM_LBUTTONUP, point);
    }

    /// A key pressed on the form while a menu chain runs: the menus take it from there (they
    /// never hold the focus themselves).
    void PressKey(Word AKey)
    {
        ASSERT_NE(GetActiveBarControl(), nullptr);
        SimulateKeyPress(Form->Handle(), AKey);
    }

    static std::string SelectedCaption(TCustomqxBarControl *AWindow)
    {
        TqxBarItemControl *control = AWindow != nullptr ? AWindow->GetSelectedControl() : nullptr;
        return control != nullptr ? control->GetItem()->Caption().toStdString() : std::string();
    }

    std::vector<std::string> Log;
};
