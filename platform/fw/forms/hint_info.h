#pragma once

// What a control is asked with CM_HINTSHOW (LParam points to it) before its hint appears: the
// control may change the text, the rectangle the pointer may move in without the hint going,
// the hint window's class and data the window reads back when it sizes itself. A result of 0
// shows the hint, anything else suppresses it.

#include "platform/fw/object.h"
#include "platform/win/types.h"

#include <QString>

class TControl;

struct THintInfo
{
    TControl *HintControl = nullptr;
    /// The class of the window that shows the hint (THintWindow unless a control asks for its
    /// own).
    TClass HintWindowClass = nullptr;
    /// Screen point where the hint appears.
    TPoint HintPos{};
    Integer HintMaxWidth = 0;
    TColor HintColor = 0;
    /// The hint stays while the pointer stays in this rectangle (control coordinates).
    TRect CursorRect{};
    /// The pointer in control coordinates.
    TPoint CursorPos{};
    Integer ReshowTimeout = 0;
    Integer HideTimeout = 0;
    QString HintStr;
    void *HintData = nullptr;
};
