// Stacking of top-level windows: owned windows above their owner, the topmost band, a modal
// window over the program's topmost windows, and the enabled popup of a disabled owner.

#include "platform/fw/dialogs/choose_dialogs.h"
#include "platform/fw/dialogs/file_dialog_service.h"
#include "platform/fw/message_box.h"
#include "platform/tests/window_recorder.h"
#include "platform/win/framework_bridge.h"
#include "platform/win/window/internal/visual_window.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using window_test::TRecordingWindow;

namespace {

/// The given windows in the program's z-order, topmost first.
std::vector<HWND> Order(const std::vector<HWND> &Windows)
{
    std::vector<HWND> order;
    EnumWindows([&](HWND Window) {
        if (std::find(Windows.begin(), Windows.end(), Window) != Windows.end()) {
            order.push_back(Window);
        }
        return true;
    });
    return order;
}

constexpr DWORD Popup = WS_POPUP | WS_VISIBLE | WS_CAPTION;

TEST(WindowStacking, OwnedWindowsStayAboveTheirOwnerWhateverRaisesIt)
{
    TRecordingWindow main(Popup, Bounds(0, 0, 300, 200));
    TRecordingWindow dialog(Popup, Bounds(50, 50, 100, 80), main.Handle());
    TRecordingWindow question(Popup, Bounds(60, 60, 80, 40), dialog.Handle());
    TRecordingWindow other(Popup, Bounds(400, 0, 100, 100));
    const std::vector<HWND> all{main.Handle(), dialog.Handle(), question.Handle(), other.Handle()};
    // Raising the owner (as a command of the program may) brings its tree along, in order.
    for (const auto &raise :
         {+[](HWND w) { SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); },
          +[](HWND w) { SetActiveWindow(w); },
          +[](HWND w) { BringWindowToTop(w); }}) {
        SetWindowPos(other.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        raise(main.Handle());
        EXPECT_EQ(
            Order(all),
            (std::vector<HWND>{question.Handle(), dialog.Handle(), main.Handle(), other.Handle()}));
    }
    // Put at the bottom, it still stays under what it owns.
    SetWindowPos(dialog.Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    const std::vector<HWND> order = Order(all);
    EXPECT_LT(std::find(order.begin(), order.end(), question.Handle()) - order.begin(),
              std::find(order.begin(), order.end(), dialog.Handle()) - order.begin());
}

TEST(WindowStacking, ATopmostWindowsOwnedWindowsAndAModalOverItStackWithTheTopmostOnes)
{
    TRecordingWindow main(Popup, Bounds(0, 0, 300, 200));
    TRecordingWindow list(
        Popup, Bounds(100, 100, 200, 100), main.Handle(), WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
    TRecordingWindow listDialog(Popup, Bounds(120, 120, 100, 80), list.Handle());
    TRecordingWindow mainDialog(Popup, Bounds(50, 50, 100, 80), main.Handle());
    const std::vector<HWND> all{
        main.Handle(), list.Handle(), listDialog.Handle(), mainDialog.Handle()};
    // A dialog of the always-on-top list is above it; one of the main window is not, unless modal.
    SetActiveWindow(mainDialog.Handle());
    EXPECT_EQ(Order(all),
              (std::vector<HWND>{
                  listDialog.Handle(), list.Handle(), mainDialog.Handle(), main.Handle()}));
    SetWindowModal(mainDialog.Handle(), true);
    EXPECT_EQ(Order(all).front(), mainDialog.Handle());
    SetActiveWindow(list.Handle());
    EXPECT_EQ(Order(all).front(), mainDialog.Handle());
    SetWindowModal(mainDialog.Handle(), false);
    SetActiveWindow(list.Handle());
    EXPECT_EQ(Order(all),
              (std::vector<HWND>{
                  listDialog.Handle(), list.Handle(), mainDialog.Handle(), main.Handle()}));
}

TEST(WindowStacking, AWindowPlacedRightUnderATopmostOneJoinsTheTopmostBandThere)
{
    TRecordingWindow onTop(Popup, Bounds(0, 0, 300, 200), nullptr, WS_EX_TOPMOST);
    TRecordingWindow popup(Popup, Bounds(10, 10, 50, 50), nullptr, WS_EX_TOPMOST);
    TRecordingWindow plain(Popup, Bounds(20, 20, 50, 50));
    const std::vector<HWND> all{onTop.Handle(), popup.Handle(), plain.Handle()};
    constexpr UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    SetWindowPos(popup.Handle(), HWND_TOPMOST, 0, 0, 0, 0, keep);
    SetWindowPos(plain.Handle(), popup.Handle(), 0, 0, 0, 0, keep);
    EXPECT_NE(GetWindowLong(plain.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(Order(all), (std::vector<HWND>{popup.Handle(), plain.Handle(), onTop.Handle()}));
    // Taken out of the band it goes under every topmost window.
    SetWindowPos(plain.Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, keep);
    EXPECT_EQ(GetWindowLong(plain.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(Order(all), (std::vector<HWND>{popup.Handle(), onTop.Handle(), plain.Handle()}));
}

TEST(WindowStacking, TheEnabledPopupOfADisabledOwnerIsItsTopmostEnabledOwnedWindow)
{
    TRecordingWindow main(Popup, Bounds(0, 0, 300, 200));
    TRecordingWindow list(Popup, Bounds(100, 100, 200, 100), main.Handle(), WS_EX_TOPMOST);
    TRecordingWindow dialog(Popup, Bounds(50, 50, 100, 80), main.Handle());
    TRecordingWindow hint(
        Popup, Bounds(0, 0, 10, 10), main.Handle(), WS_EX_NOACTIVATE | WS_EX_TOPMOST);
    TRecordingWindow stranger(Popup, Bounds(0, 0, 10, 10));
    EnableWindow(main.Handle(), false);
    EnableWindow(list.Handle(), false);
    EXPECT_EQ(GetWindow(main.Handle(), GW_ENABLEDPOPUP), dialog.Handle());
    EXPECT_EQ(GetWindow(list.Handle(), GW_ENABLEDPOPUP), nullptr); // it owns nothing
    EXPECT_EQ(GetWindow(stranger.Handle(), GW_ENABLEDPOPUP), nullptr);
    ShowWindow(dialog.Handle(), SW_HIDE);
    EXPECT_EQ(GetWindow(main.Handle(), GW_ENABLEDPOPUP), nullptr);
}

TEST(WindowStacking, AnActivationTheWindowSystemReportsIsTakenWithoutAskingForItAgain)
{
    // Answering the report with a request of our own, while a request for the other window is
    // still on its way, makes the two windows take the activation from each other endlessly.
    TRecordingWindow first(Popup, Bounds(0, 0, 300, 200));
    TRecordingWindow second(Popup, Bounds(400, 0, 300, 200));
    SetActiveWindow(first.Handle());
    QApplication::processEvents();
    QWidget *firstWidget = framework_bridge::WidgetOfWindow(first.Handle());
    ASSERT_EQ(QApplication::activeWindow(), firstWidget);

    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(framework_bridge::WidgetOfWindow(second.Handle()), &activate);
    QApplication::processEvents();
    EXPECT_EQ(GetActiveWindow(), second.Handle());
    EXPECT_EQ(Order({first.Handle(), second.Handle()}).front(), second.Handle());
    // Nothing went back to the window system: its own record is untouched.
    EXPECT_EQ(QApplication::activeWindow(), firstWidget);
}

/// Once the toolkit's modal dialog is up, notes whether it stays on top and closes it.
void WhenTheDialogIsUp(bool &OnTop)
{
    QTimer::singleShot(0, [&OnTop] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || !dialog->isVisible()) {
            WhenTheDialogIsUp(OnTop); // not shown yet: look again on the next turn
            return;
        }
        OnTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
}

// The toolkit's dialogs (file dialogs, message boxes, colour and font choosers) opened while an
// always-on-top list of the program shows stack with the topmost windows, as the program's own
// modal windows do; otherwise the list would hide the dialog's buttons. With the list hidden they
// are ordinary windows over their owner.
TEST(WindowStacking, TheToolkitsDialogsComeAboveATopmostWindowOfTheProgram)
{
    TRecordingWindow main(Popup, Bounds(0, 0, 300, 200));
    TRecordingWindow list(
        Popup, Bounds(100, 100, 200, 100), main.Handle(), WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
    // A hint (no activation) is topmost too, but covers nothing for long.
    TRecordingWindow hint(
        Popup, Bounds(0, 0, 10, 10), main.Handle(), WS_EX_NOACTIVATE | WS_EX_TOPMOST);
    const std::pair<const char *, std::function<void()>> dialogs[] = {
        {"message box",
         [&] {
             MessageBox(main.Handle(), QStringLiteral("Save?"), QStringLiteral("Q"), MB_YESNO);
         }},
        {"file dialog",
         [&] {
             TFileDialogRequest request;
             request.Kind = TFileDialogKind::Save;
             request.Owner = main.Handle();
             TFileDialogAnswer answer;
             FileDialogService().Execute(request, answer);
         }},
        {"colour dialog",
         [&] {
             TColor colour = clRed;
             ChooseDialogService().ChooseColor(main.Handle(), colour);
         }},
    };
    for (const auto &[name, show] : dialogs) {
        SCOPED_TRACE(name);
        for (const bool listShows : {true, false}) {
            ShowWindow(list.Handle(), listShows ? SW_SHOWNOACTIVATE : SW_HIDE);
            bool onTop = !listShows;
            WhenTheDialogIsUp(onTop);
            show();
            EXPECT_EQ(onTop, listShows);
        }
    }
}

} // namespace

TEST(WindowStacking, TheWindowManagerIsToldOfEveryOwnedWindowsOwner)
{
    // A dialog or utility window carries its owner to the window manager, which keeps it above;
    // a normal window does not.
    constexpr DWORD Single = WS_CAPTION | WS_BORDER | WS_SYSMENU;
    const struct
    {
        DWORD Style;
        DWORD ExStyle;
        bool Owned;
        bool SystemFrame;
        Qt::WindowType Type;
    } cases[] = {
        {Single, 0, true, true, Qt::Dialog},                 // a single-border owned form
        {Single | WS_THICKFRAME, 0, true, true, Qt::Dialog}, // a sizeable one
        {WS_POPUP | WS_CAPTION, 0, true, true, Qt::Dialog},  // a dialog-border form
        {WS_POPUP | WS_CAPTION, 0, false, true, Qt::Dialog}, // a message box without owner
        {Single, WS_EX_TOOLWINDOW, true, true, Qt::Tool},    // a tool window
        {WS_POPUP, 0, true, false, Qt::Tool},                // a frameless popup
        {Single, 0, false, true, Qt::Window},                // the main window
        {Single, WS_EX_APPWINDOW, true, true, Qt::Window},   // a taskbar window of its own
    };
    for (const auto &c : cases) {
        EXPECT_EQ(window_internal::TopLevelWindowType(c.Style, c.ExStyle, c.Owned, c.SystemFrame),
                  c.Type)
            << std::hex << c.Style << " " << c.ExStyle << " " << c.Owned;
    }
}
