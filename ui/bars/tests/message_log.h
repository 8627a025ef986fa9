/*
 * Hooks window-procedure calls for the object's lifetime and appends those for one window to a
 * list, in arrival order. The queries only scan that list, so they can be repeated between steps.
 * Nothing is dropped until the object goes, unless a test clears the list.
 */
#pragma once

// The messages that reach one window's procedure while a test looks.

#include "platform/win/window/window_hooks.h"

#include <algorithm>
#include <vector>

class TMessageLog
{
public:
    struct TEntry
    {
        UINT Message;
        WPARAM WParam;
        LPARAM LParam;
    };

    explicit TMessageLog(HWND AWindow)
        : FWindow(AWindow)
    {
        FHook = SetWindowsHookEx(
            WH_CALLWNDPROC,
            [this](Integer ACode, WPARAM AWParam, LPARAM ALParam) {
                const auto *message = reinterpret_cast<const CWPSTRUCT *>(ALParam);
                // A negative code must be passed on unprocessed; calls for other windows are
                // passed on too, unrecorded.
                if (ACode >= 0 && message != nullptr && message->hwnd == FWindow) {
                    Messages.push_back({message->message, message->wParam, message->lParam});
                }
                return CallNextHookEx(FHook, ACode, AWParam, ALParam);
            },
            nullptr,
            0);
    }
    // The hook captures this, and a copy would also unhook the same handle a second time.
    TMessageLog(const TMessageLog &) = delete;
    TMessageLog &operator=(const TMessageLog &) = delete;
    ~TMessageLog() { UnhookWindowsHookEx(FHook); }

    bool Has(UINT AMessage) const
    {
        return std::any_of(Messages.begin(), Messages.end(), [AMessage](const TEntry &AEntry) {
            return AEntry.Message == AMessage;
        });
    }
    // Both values must match in one entry; a pointer in LParam matches by address, not by content.
    bool Has(UINT AMessage, LPARAM ALParam) const
    {
        return std::any_of(Messages.begin(), Messages.end(), [=](const TEntry &AEntry) {
            return AEntry.Message == AMessage && AEntry.LParam == ALParam;
        });
    }
    /// The wParam of every AMessage, in order.
    std::vector<WPARAM> WParams(UINT AMessage) const
    {
        std::vector<WPARAM> result;
        for (const TEntry &entry : Messages) {
            if (entry.Message == AMessage) {
                result.push_back(entry.WParam);
            }
        }
        return result;
    }

    std::vector<TEntry> Messages;

private:
    HWND FWindow;
    HHOOK FHook = nullptr;
};
