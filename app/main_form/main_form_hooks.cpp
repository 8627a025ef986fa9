/*
 * Routes the application's message and hint events to the main form while the object lives.
 * Messages for windows other than the waveform's leave at the first test with Handled untouched.
 * Hint text goes straight on to the status display.
 */
#include "app/main_form/main_form_hooks.h"

#include "app/main_form/main_form.h"
#include "app/main_form/status_display.h"
#include "audio_engine/display/audio_editor_control.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/win/window/input_state.h"
#include "ui/bars/windows/popup_menu.h"

TMainFormHooks::TMainFormHooks(TMainForm &Form)
    : FForm(Form)
{
    AppForms().OnMessage = TMessageEvent(this, &TMainFormHooks::AppMessageHook);
    AppForms().OnHint = TNotifyEvent(this, &TMainFormHooks::AppHintHook);
}

TMainFormHooks::~TMainFormHooks()
{
    // Each handler is cleared only while it is still this object's, so one installed later by
    // other code stays in place.
    if (AppForms().OnMessage == TMessageEvent(this, &TMainFormHooks::AppMessageHook)) {
        AppForms().OnMessage = nullptr;
    }
    if (AppForms().OnHint == TNotifyEvent(this, &TMainFormHooks::AppHintHook)) {
        AppForms().OnHint = nullptr;
    }
}

void TMainFormHooks::AppMessageHook(MSG &Msg, bool &Handled)
{
    // The order matters: Handle() is asked for only once the editor exists and its window has been
    // allocated.
    if (FForm.AudioEditor == nullptr || !FForm.AudioEditor->HandleAllocated()
        || Msg.hwnd != FForm.AudioEditor->Handle()) {
        return;
    }
    switch (Msg.message) {
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        Handled = true;
        break;
    case WM_RBUTTONUP: {
        TPoint cursor;
        GetCursorPos(&cursor);
        FForm.PopupMenu->Popup(cursor.X, cursor.Y);
        Handled = true;
        break;
    }
    default:
        break;
    }
}

void TMainFormHooks::AppHintHook(TObject *)
{
    FForm.Status().ShowHint(AppForms().Hint());
}
