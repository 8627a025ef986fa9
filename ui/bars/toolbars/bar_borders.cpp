// What a bar's window frame looks like to its painter, for a bar and a docking style, and
// whether a status-bar-like bar carries the grip that sizes its form.

#include "ui/bars/toolbars/bar_borders.h"

#include "platform/fw/forms/forms.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/toolbars/toolbar_control.h"

TqxToolbarFrameInfo MakeToolbarFrameInfo(TqxBar *ABar, TqxBarDockingStyle AStyle)
{
    TqxToolbarFrameInfo info;
    // The docking values of the frame record follow the order of the docking styles.
    info.DockingStyle = Integer(AStyle);
    TqxBarControl *window = ABar != nullptr ? ABar->Control() : nullptr;
    info.BarWindow = window;
    info.HasWindow = window != nullptr;
    info.ShowsFloatingCaption = window == nullptr || window->HasFloatingCaption();
    info.SingleBorder = ABar == nullptr || ABar->BorderStyle() == bbsSingle;
    info.StatusBarLike = ABar != nullptr && ABar->IsStatusBarLike();
    info.MainMenu = ABar != nullptr && ABar->IsMainMenu();
    // Only a window can show a grip; a bar without one is measured with the plain indent.
    info.ShowsGrip = window != nullptr;
    info.Manager = ABar != nullptr ? ABar->BarManager() : nullptr;
    if (window != nullptr) {
        info.ClientSize = TSize{window->ClientWidth(), window->ClientHeight()};
    }
    return info;
}

TRect CalcBarNonClientMargins(TqxBarPainter *APainter,
                              TqxBar *ABar,
                              TqxBarDockingStyle AStyle,
                              bool AHasSizeGrip)
{
    return APainter->CalcNonClientMargins(MakeToolbarFrameInfo(ABar, AStyle), AHasSizeGrip);
}

namespace {

TRect BarBorders(TqxBar *ABar, TqxBarDockingStyle AStyle)
{
    TqxBarControl *window = ABar != nullptr ? ABar->Control() : nullptr;
    TqxBarPainter *painter = window != nullptr ? window->GetPainter() : nullptr;
    return painter != nullptr ? CalcBarNonClientMargins(painter, ABar, AStyle, ABar->HasSizeGrip())
                              : TRect{};
}

} // namespace

Integer GetBarBorderWidth(TqxBar *ABar, TqxBarDockingStyle AStyle)
{
    const TRect m = BarBorders(ABar, AStyle);
    return m.Left + m.Right;
}

Integer GetBarBorderHeight(TqxBar *ABar, TqxBarDockingStyle AStyle)
{
    const TRect m = BarBorders(ABar, AStyle);
    return m.Top + m.Bottom;
}

bool TqxBar::IsStatusBarLike() const
{
    return FBorderStyle == bbsNone && GetDockingStyle() == dsBottom && FWholeRow;
}

bool TqxBar::HasSizeGrip() const
{
    if (!IsStatusBarLike() || !FSizeGrip) {
        return false;
    }
    // A maximized form cannot be sized by its corner.
    if (TCustomForm *form
        = FBarManager != nullptr ? GetManagerFormOfKind(FBarManager, fkAny) : nullptr;
        form != nullptr && form->WindowState() == wsMaximized) {
        return false;
    }
    if (FControl == nullptr || FControl->Parent() == nullptr) {
        return true;
    }
    // Only a bar whose bottom edge lies on its form's bottom can size the form: an MDI child
    // is sized within its frame, so the walk ends there.
    for (TControl *control = FControl; control->Parent() != nullptr; control = control->Parent()) {
        TWinControl *parent = control->Parent();
        if (control->Top() + control->Height() != parent->ClientHeight()) {
            return false;
        }
        auto *form = dynamic_cast<TCustomForm *>(parent);
        if (parent->Parent() == nullptr || (form != nullptr && form->FormStyle() == fsMDIChild)) {
            break;
        }
    }
    return true;
}
