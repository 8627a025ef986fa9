/*
 * Supplies the colours, default styles and popup size grip that set this view apart from the
 * explorer bar it derives from. Captions and borders read the Office 2003 scheme on each call, so
 * no colour is stored here. Painter and controller share one test for being in a popup and one
 * grip rectangle, which keeps the drawn grip and the area that answers the mouse the same.
 */
#include "ui/navbar/views/office11_explorer_view.h"

#include "ui/common/graphics/office11_colors.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/groupcontrol/group_control.h"
#include "ui/navbar/groupcontrol/popup_size_grip.h"
#include "ui/navbar/viewinfo/default_style_writer.h"
#include "ui/navbar/views/shared_element_painter.h"

void TqxNavBarOffice11ExplorerBarViewInfo::AssignDefaultStyle(TqxNavBarDefaultStyle *AStyle)
{
    TqxNavBarDefaultStyleWriter style(AStyle, NavBar()->GetDefaultStyles());
    // A false result means the writer did not handle this style, so the inherited explorer bar
    // defaults fill it instead.
    if (!style.AssignNavigationPaneStyle()) {
        TqxNavBarExplorerBarViewInfo::AssignDefaultStyle(AStyle);
    }
}

TqxNavBarStyleValues TqxNavBarOffice11ExplorerBarGroupViewInfo::GetCaptionValues() const
{
    TqxNavBarStyleValues values = TqxNavBarExplorerBarGroupViewInfo::GetCaptionValues();
    // One missing colour replaces the pair: with Color red and Color2 clNone, red is dropped too,
    // so a gradient never mixes a style's colour with a scheme colour.
    if (values.Color == clNone || values.Color2 == clNone) {
        const TqxOffice11ColorSet &colors = Office11Colors();
        values.Color = colors.Office11NavPaneColor2;
        values.Color2 = colors.Office11NavPaneColor3;
        values.Alpha = 255;
        values.Alpha2 = 255;
        values.GradientMode = gmVertical;
    }
    return values;
}

TColor TqxNavBarOffice11ExplorerBarGroupViewInfo::GetBorderColor() const
{
    return Office11Colors().Office11NavPaneColor1;
}

const TqxNavBarOffice11ExplorerBarSignPainter &TqxNavBarOffice11ExplorerBarSignPainter::Instance()
{
    return SharedElementPainter<TqxNavBarOffice11ExplorerBarSignPainter>();
}

const TqxNavBarCustomSignPainter &TqxNavBarOffice11ExplorerBarPainter::GetSignPainter() const
{
    return TqxNavBarOffice11ExplorerBarSignPainter::Instance();
}

namespace {

/// The group control holding the bar, when that control is shown in a popup; else null.
TqxNavBarGroupControl *PopupGroupControlOf(TqxNavBarBase *ABar)
{
    auto *control = dynamic_cast<TqxNavBarGroupControl *>(ABar->Parent());
    // The cast gives null for a parent of another type, and the null test must come first to keep
    // that from reaching IsInNavBarPopup.
    return control != nullptr && IsInNavBarPopup(control) ? control : nullptr;
}

} // namespace

void TqxNavBarOffice11ExplorerBarPainter::DrawNavBarControl()
{
    // The bar is painted first because the grip goes onto the same buffer canvas and would
    // otherwise be covered.
    TqxNavBarExplorerBarPainter::DrawNavBarControl();
    TqxNavBarBase *bar = NavBar();
    if (TqxNavBarGroupControl *control = PopupGroupControlOf(bar)) {
        DrawNavBarPopupSizeGrip(
            control, bar->Buffer()->Canvas(), GetNavBarPopupSizeGripRect(control, bar));
    }
}

TRect TqxNavBarOffice11ExplorerBarController::PopupSizeGripRect()
{
    TqxNavBarBase *bar = NavBar();
    TqxNavBarGroupControl *control = PopupGroupControlOf(bar);
    return control != nullptr ? GetNavBarPopupSizeGripRect(control, bar) : TRect{};
}

bool TqxNavBarOffice11ExplorerBarController::BeginPopupSizing(TPoint P)
{
    TqxNavBarBase *bar = NavBar();
    TqxNavBarGroupControl *control = PopupGroupControlOf(bar);
    // Returns false before any resize starts, telling the caller that the press was not used for
    // sizing.
    if (control == nullptr) {
        return false;
    }
    BeginNavBarPopupResize(control, bar, P);
    return true;
}
