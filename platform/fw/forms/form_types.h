#pragma once

// The values forms are described with: modal results, styles, border styles and icons,
// positions, window states and close actions, and the events of a form's life.

#include "platform/fw/events.h"
#include "platform/fw/sets.h"
#include "platform/win/message_box_flags.h"
#include "platform/win/types.h"

class TObject;

/// How a modal form ended: 0 while it runs, otherwise the answer of the button or call that
/// ended it (the message-box answers for the first seven).
using TModalResult = Integer;

inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = IDOK;
inline constexpr TModalResult mrCancel = IDCANCEL;
inline constexpr TModalResult mrAbort = IDABORT;
inline constexpr TModalResult mrRetry = IDRETRY;
inline constexpr TModalResult mrIgnore = IDIGNORE;
inline constexpr TModalResult mrYes = IDYES;
inline constexpr TModalResult mrNo = IDNO;
inline constexpr TModalResult mrAll = mrNo + 1;
inline constexpr TModalResult mrNoToAll = mrAll + 1;
inline constexpr TModalResult mrYesToAll = mrNoToAll + 1;

enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;

enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;

enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};

enum TWindowState { wsNormal, wsMinimized, wsMaximized };

/// What happens to a form that is closed: nothing, hidden, freed or minimized.
enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TCloseEvent = TMethod<void(TObject *Sender, TCloseAction &Action)>;
using TCloseQueryEvent = TMethod<void(TObject *Sender, bool &CanClose)>;
