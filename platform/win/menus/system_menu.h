#pragma once

// Window menus: the system menu of a window with WS_SYSMENU (Restore, Move, Size, Minimize,
// Maximize, Close; an MDI child's adds Next), the calls that read a menu's entries, and the one
// that shows a menu on screen and waits for the choice.
//
// A window's system menu is made on first request and lives as long as the window. Each
// request brings the entries' states up to date with the window (as the default handling of
// the menu's opening does): Restore is grayed for a window that is neither minimized nor
// maximized, Move for a maximized one, Size for a minimized or maximized one or one without a
// sizing frame, Minimize and Maximize when the window is already so or lacks the box. Close
// keeps what EnableMenuItem gave it. The default entry is Restore for a minimized window and
// Close otherwise.

#include "platform/win/types.h"

#include <QString>

struct TNativeMenu;
using HMENU = TNativeMenu *;

// Menu entry flags (MF_*): states, kinds, and how an entry is named.
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_DEFAULT = 0x1000;

// MENUITEMINFO masks and kinds.
constexpr UINT MIIM_STATE = 0x0001;
constexpr UINT MIIM_ID = 0x0002;
constexpr UINT MIIM_SUBMENU = 0x0004;
constexpr UINT MIIM_STRING = 0x0040;
constexpr UINT MIIM_BITMAP = 0x0080;
constexpr UINT MIIM_FTYPE = 0x0100;
constexpr UINT MFT_STRING = 0x0000;
constexpr UINT MFT_SEPARATOR = 0x0800;
constexpr UINT MFS_GRAYED = 0x0003;
constexpr UINT MFS_CHECKED = 0x0008;
constexpr UINT MFS_DEFAULT = 0x1000;

// The standard bitmaps of the system menu's entries (MENUITEMINFO::hbmpItem values).
constexpr UINT_PTR HBMMENU_POPUP_CLOSE = 8;
constexpr UINT_PTR HBMMENU_POPUP_RESTORE = 9;
constexpr UINT_PTR HBMMENU_POPUP_MAXIMIZE = 10;
constexpr UINT_PTR HBMMENU_POPUP_MINIMIZE = 11;

// TrackPopupMenu flags.
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_RETURNCMD = 0x0100;

/// What GetMenuItemInfo fills in (the text is a string instead of a caller's buffer).
struct MENUITEMINFO
{
    UINT fMask = 0;
    UINT fType = 0;
    UINT fState = 0;
    UINT wID = 0;
    HMENU hSubMenu = nullptr;
    UINT_PTR hbmpItem = 0;
    QString dwTypeData;
};

/// The window's system menu brought up to date with its state; null for an invalid window or
/// one without WS_SYSMENU. With Revert the menu is made anew (EnableMenuItem's changes go).
HMENU GetSystemMenu(HWND window, BOOL revert);
/// Number of entries, or -1 for an invalid menu.
Integer GetMenuItemCount(HMENU menu);
/// The command of the entry at a position; 0 for a separator, -1 for none.
UINT GetMenuItemID(HMENU menu, Integer position);
/// The state flags of an entry (MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_SEPARATOR, MF_DEFAULT)
/// named by command or by position (MF_BYPOSITION); (UINT)-1 when there is no such entry.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
/// Fills what Info's mask asks for about an entry; FALSE when there is none.
BOOL GetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFO *info);
/// Sets an entry's MF_GRAYED and MF_DISABLED bits and returns the previous ones; (UINT)-1 when
/// there is no such entry.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
/// The command of the default entry, or (UINT)-1 when there is none.
UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags);

/// Shows the menu with its top left corner at the screen point (moved to stay on the screen)
/// and waits in a local message loop until it closes: an entry is chosen with the mouse or the
/// keys, or Escape or a press outside it closes it. Input for the program's windows meanwhile
/// goes to the menu (a press on one of them only closes it). With TPM_RETURNCMD the chosen
/// entry's command is returned (0 for none); otherwise WM_COMMAND with it is posted to Window
/// and the answer is whether an entry was chosen. FALSE at once for an invalid menu or window.
BOOL TrackPopupMenu(
    HMENU menu, UINT flags, Integer x, Integer y, Integer reserved, HWND window, const TRect *rect);
