#include "ui/navbar/views/office11_explorer_view.h"

#include "ui/common/graphics/office11_colors.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/viewinfo/default_style_writer.h"
#include "ui/navbar/views/shared_element_painter.h"

void TqxNavBarOffice11ExplorerBarViewInfo::AssignDefaultStyle(TqxNavBarDefaultStyle *AStyle)
{
    TqxNavBarDefaultStyleWriter style(AStyle, NavBar()->GetDefaultStyles());
    if (!style.AssignNavigationPaneStyle()) {
        TqxNavBarExplorerBarViewInfo::AssignDefaultStyle(AStyle);
    }
}

TqxNavBarStyleValues TqxNavBarOffice11ExplorerBarGroupViewInfo::GetCaptionValues() const
{
    TqxNavBarStyleValues values = TqxNavBarExplorerBarGroupViewInfo::GetCaptionValues();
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
