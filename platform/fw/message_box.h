#pragma once

// Message boxes. Every box goes through one replaceable service: the program's shows a real
// box, tests install one that answers and records what was asked.

#include "platform/win/message_box_flags.h"
#include "platform/win/types.h"

#include <QString>

#include <vector>

class IMessageBoxService
{
public:
    virtual ~IMessageBoxService() = default;

    /// Shows a box with the buttons and icon of the MB_* flags, owned by the window (may be
    /// null), and returns the chosen button as an ID* answer; 0 when no box could be shown.
    virtual Integer Show(HWND owner, const QString &text, const QString &caption, UINT flags) = 0;
};

/// The installed service.
IMessageBoxService &MessageBoxService();

/// Installs a service (not owned) and returns the previous one; null reinstalls the real one.
IMessageBoxService *SetMessageBoxService(IMessageBoxService *service);

/// The answers of the buttons a style shows, left to right.
std::vector<Integer> MessageBoxButtons(UINT flags);

/// The answer of the style's default button (MB_DEFBUTTONn; the first when there is no n-th).
Integer MessageBoxDefaultAnswer(UINT flags);

/// Shows a message box through the installed service.
Integer MessageBox(HWND owner, const QString &text, const QString &caption, UINT flags);
