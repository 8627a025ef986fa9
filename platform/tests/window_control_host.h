#pragma once

// Controls for the control tests: the host window at these tests' size, and a custom control
// that records the messages and events it gets.

#include "platform/fw/controls/custom_control.h"
#include "testing/support/test_host_window.h"

#include <string>
#include <vector>

namespace window_test {

/// The shared host window at the size these tests were drawn for.
class TTestHost : public testing_support::TTestHostWindow
{
public:
    explicit TTestHost(TComponent *AOwner)
        : TTestHostWindow(AOwner)
    {
        SetBounds(100, 100, 200, 150);
    }
};

/// Records message numbers (those it is told to watch) and the names of the events it fires.
class TRecordingControl : public TCustomControl
{
    FW_CLASS(TRecordingControl, TCustomControl)

public:
    explicit TRecordingControl(TComponent *AOwner)
        : TCustomControl(AOwner)
    {}

    std::vector<UINT> Watched;
    std::vector<UINT> Messages;
    std::vector<std::string> Events;

    void WndProc(TMessage &Message) override
    {
        for (UINT watched : Watched) {
            if (watched == Message.Msg) {
                Messages.push_back(Message.Msg);
            }
        }
        TCustomControl::WndProc(Message);
    }

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override
    {
        Events.push_back("MouseDown " + std::to_string(X) + "," + std::to_string(Y)
                         + (Shift.Contains(ssDouble) ? " double" : ""));
        TCustomControl::MouseDown(Button, Shift, X, Y);
    }
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override
    {
        Events.push_back("MouseUp");
        TCustomControl::MouseUp(Button, Shift, X, Y);
    }
    void Click() override
    {
        Events.push_back("Click");
        TCustomControl::Click();
    }
    void DblClick() override
    {
        Events.push_back("DblClick");
        TCustomControl::DblClick();
    }
    void KeyDown(Word &Key, TShiftState Shift) override
    {
        Events.push_back("KeyDown " + std::to_string(Key));
        TCustomControl::KeyDown(Key, Shift);
    }
    void KeyPress(QChar &Key) override
    {
        Events.push_back("KeyPress " + QString(Key).toStdString());
        TCustomControl::KeyPress(Key);
    }
    void KeyUp(Word &Key, TShiftState Shift) override
    {
        Events.push_back("KeyUp " + std::to_string(Key));
        TCustomControl::KeyUp(Key, Shift);
    }
    void DoEnter() override
    {
        Events.push_back("Enter");
        TCustomControl::DoEnter();
    }
    void DoExit() override
    {
        Events.push_back("Exit");
        TCustomControl::DoExit();
    }
    void DoMouseEnter() override
    {
        Events.push_back("MouseEnter");
        TCustomControl::DoMouseEnter();
    }
    void DoMouseLeave() override
    {
        Events.push_back("MouseLeave");
        TCustomControl::DoMouseLeave();
    }
};

} // namespace window_test
