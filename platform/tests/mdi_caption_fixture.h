#pragma once

// The window that holds an MDI child for the tests of its caption and system menu, and the mouse
// on the caption as the window system delivers it.

#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/mdi_forms.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace mdi_test {

/// An MDI parent form with one restored child, "Take 1", at (20, 30) sized 300 by 200.
class TMDICaption : public ::testing::Test
{
protected:
    TMDICaption()
    {
        AppForms().CreateForm(Main);
        MainOwner.reset(Main); // owned by the application; freed here for the test
        Main->SetFormStyle(fsMDIForm);
        Main->SetBounds(100, 100, 640, 480);
        Main->Show();
        SetActiveWindow(Main->Handle());
        Child = new TForm(Main);
        Child->SetFormStyle(fsMDIChild);
        Child->SetCaption(QStringLiteral("Take 1"));
        Child->SetBounds(20, 30, 300, 200);
        Child->Show();
        Window = Child->Handle();
    }
    ~TMDICaption() override
    {
        MainOwner.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    /// A point in window coordinates as the client coordinates the mouse input takes.
    TPoint ToClient(TPoint AWindowPoint) const
    {
        TRect outer;
        GetWindowRect(Window, &outer);
        TPoint p{outer.Left + AWindowPoint.X, outer.Top + AWindowPoint.Y};
        ScreenToClient(Window, &p);
        return p;
    }
    LRESULT HitAt(TPoint AWindowPoint) const
    {
        TRect outer;
        GetWindowRect(Window, &outer);
        return SendMessage(
            Window,
            WM_NCHITTEST,
            0,
            MAKELPARAM(Word(outer.Left + AWindowPoint.X), Word(outer.Top + AWindowPoint.Y)));
    }
    /// The centre of the button that hit-tests as AHit, scanning the caption's row.
    TPoint ButtonCentre(LRESULT AHit) const
    {
        TRect outer;
        GetWindowRect(Window, &outer);
        const Integer y = Frame() + GetSystemMetrics(SM_CYCAPTION) / 2;
        Integer first = -1;
        Integer last = -1;
        for (Integer x = 0; x < outer.Width(); ++x) {
            if (HitAt(TPoint{x, y}) == AHit) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        return TPoint{(first + last) / 2, y};
    }
    /// Presses at a window point; once the button's press loop holds the capture, the move to
    /// the release point and the release are posted for it.
    void Click(TPoint AWindowPoint, TPoint AReleasePoint)
    {
        SimulateMouse(Window, WM_MOUSEMOVE, ToClient(AWindowPoint));
        HWND window = Window;
        const TPoint release = ToClient(AReleasePoint);
        std::function<void()> script;
        Integer tries = 0;
        bool posted = false;
        script = [&] {
            if (GetCapture() != window && ++tries < 20) {
                QTimer::singleShot(0, script);
                return;
            }
            SimulateMouse(window, WM_MOUSEMOVE, release, 0, TInputDelivery::Post);
            SimulateMouse(window, WM_LBUTTONUP, release, 0, TInputDelivery::Post);
            posted = true;
        };
        QTimer::singleShot(0, script);
        SimulateMouse(Window, WM_LBUTTONDOWN, ToClient(AWindowPoint));
        // A press that starts no loop of its own: the release follows here.
        while (!posted) {
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
    }
    void DoubleClick(TPoint AWindowPoint)
    {
        Click(AWindowPoint, AWindowPoint); // a press on the caption starts moving the window
        SimulateMouse(Window, WM_LBUTTONDBLCLK, ToClient(AWindowPoint));
        SimulateMouse(Window, WM_LBUTTONUP, ToClient(AWindowPoint));
    }
    static Integer Frame() { return GetSystemMetrics(SM_CXFRAME); }

    TForm *Main = nullptr;
    TOwnedPtr<TForm> MainOwner;
    TForm *Child = nullptr;
    HWND Window = nullptr;
};

} // namespace mdi_test
