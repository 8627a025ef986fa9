// A form's icon: its window takes the icon's handle, or the desktop's application icon while the
// form has none.

#include "platform/fw/forms/forms.h"
#include "platform/win/window/window_management.h"

HICON TCustomForm::GetIconHandle()
{
    HICON icon = FIcon->Handle();
    return icon != nullptr ? icon : LoadIcon(nullptr, IDI_APPLICATION);
}

void TCustomForm::IconChanged(TObject *)
{
    if (HandleAllocated()) {
        SendMessage(
            WindowHandle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(GetIconHandle()));
    }
}
