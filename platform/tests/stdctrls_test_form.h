#pragma once

// A shown form for the standard-control tests, a recorder of event names, and the clean-up
// the tests share (keyboard state, deferred widget deletes).

#include "platform/fw/forms/forms.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stdctrls_test {

class StdCtrls : public ::testing::Test
{
protected:
    StdCtrls()
    {
        Byte keys[256] = {};
        SetKeyboardState(keys);
        Form->SetBounds(50, 40, 400, 300);
        Form->Show();
    }
    ~StdCtrls() override
    {
        ReleaseCapture();
        Form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    /// A control of class T on the form at the given place.
    template<class T>
    T *Add(Integer X, Integer Y, Integer W, Integer H)
    {
        auto *control = new T(Form.get());
        control->SetParent(Form.get());
        control->SetBounds(X, Y, W, H);
        return control;
    }

    /// Types a key on the focused window as the window system would.
    static void Press(TWinControl *Control, Word Key) { SimulateKeyPress(Control->Handle(), Key); }
    static void Click(TWinControl *Control, TPoint Point)
    {
        SimulateMouse(Control->Handle(), WM_LBUTTONDOWN, Point);
        SimulateMouse(Control->Handle(), WM_LBUTTONUP, Point);
    }

    /// The recorded event names, and a handler that records one.
    std::vector<std::string> Events;
    TNotifyEvent Record(const std::string &Name)
    {
        return [this, Name](TObject *) { Events.push_back(Name); };
    }

    TOwnedPtr<TForm> Form{new TForm(nullptr)};
};

} // namespace stdctrls_test
