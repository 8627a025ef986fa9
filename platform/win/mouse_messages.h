#pragma once

// Kinds of mouse messages, for code that watches the message stream (hooks, menu loops) rather
// than handling one window's input.

#include "platform/win/messages.h"

/// Whether the message presses or double-clicks a mouse button, in the client or the non-client
/// area.
inline constexpr bool IsMouseButtonDownMessage(UINT AMessage)
{
    switch (AMessage) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}
