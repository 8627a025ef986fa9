// A form's icon: its window takes the icon's handle, or while the form has none the application's
// icon, or the desktop's default application icon while the program has set none.

#include "platform/fw/application.h"
#include "platform/fw/forms/forms.h"
#include "platform/win/window/window_management.h"

HICON TCustomForm::GetIconHandle()
{
    if (HICON icon = FIcon->Handle()) {
        return icon;
    }
    if (HICON icon = Application->Icon()->Handle()) {
        return icon;
    }
    return LoadIcon(nullptr, IDI_APPLICATION);
}

void TCustomForm::IconChanged(TObject *)
{
    if (HandleAllocated()) {
        SendMessage(
            WindowHandle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(GetIconHandle()));
    }
}
