#pragma once

// A window for the window-layer tests that records the messages it receives (optionally only
// some numbers) and lets a test react to them; what it does not handle goes to the default
// window procedure.

#include "platform/win/window/window_hooks.h"
#include "platform/win/window/window_management.h"

#include <functional>
#include <set>
#include <vector>

namespace window_test {

struct TRecordedMessage
{
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
};

/// Takes the program's input filter away for a test (the forms install one for the whole run)
/// and puts it back afterwards, so that only the window layer's own steps are seen.
class TNoInputFilter
{
public:
    TNoInputFilter()
        : FPrevious(SetInputMessageFilter(nullptr))
    {}
    ~TNoInputFilter() { SetInputMessageFilter(std::move(FPrevious)); }
    TNoInputFilter(const TNoInputFilter &) = delete;
    TNoInputFilter &operator=(const TNoInputFilter &) = delete;

private:
    TInputMessageFilter FPrevious;
};

class TRecordingWindow
{
public:
    /// Creates the window; Watched empty records every message.
    TRecordingWindow(DWORD Style,
                     TRect Bounds,
                     HWND Parent = nullptr,
                     DWORD ExStyle = 0,
                     const QString &ClassName = QString());
    ~TRecordingWindow();
    TRecordingWindow(const TRecordingWindow &) = delete;
    TRecordingWindow &operator=(const TRecordingWindow &) = delete;

    HWND Handle() const { return FHandle; }
    bool Alive() const { return IsWindow(FHandle); }

    /// Starts a new log that records only these numbers (empty: all).
    void Watch(std::set<UINT> Numbers)
    {
        FWatched = std::move(Numbers);
        FLog.clear();
    }
    void Clear() { FLog.clear(); }
    const std::vector<TRecordedMessage> &Log() const { return FLog; }
    /// The recorded numbers in order.
    std::vector<UINT> Numbers() const;
    /// The first recorded message with that number, or null.
    const TRecordedMessage *Find(UINT Msg) const;

    /// Runs before the default handling; setting Handled skips it.
    std::function<void(TMessage &Message, bool &Handled)> OnMessage;

private:
    void WindowProc(TMessage &Message);

    HWND FHandle = nullptr;
    std::set<UINT> FWatched;
    std::vector<TRecordedMessage> FLog;
};

} // namespace window_test
