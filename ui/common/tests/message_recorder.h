#pragma once

// Records the wParam of each message of one kind a control receives, while the recorder lives.

#include "platform/fw/controls/control.h"

#include <vector>

namespace control_test {

class TMessageRecorder
{
public:
    TMessageRecorder(TControl *AControl, UINT AMessage)
        : FControl(AControl)
        , FSaved(AControl->WindowProc())
    {
        AControl->SetWindowProc([this, AMessage](TMessage &Message) {
            if (Message.Msg == AMessage) {
                Values.push_back(Message.WParam);
            }
            FSaved(Message);
        });
    }
    ~TMessageRecorder() { FControl->SetWindowProc(FSaved); }
    TMessageRecorder(const TMessageRecorder &) = delete;
    TMessageRecorder &operator=(const TMessageRecorder &) = delete;

    std::vector<WPARAM> Values;

private:
    TControl *FControl;
    TWndMethod FSaved;
};

} // namespace control_test
