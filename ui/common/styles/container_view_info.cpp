/*
 * Draws a container's border and background from values that have already been worked out.
 * InternalPaint either hands over to PaintNative or grows BorderRect by the border width, lays an
 * optional shadow, draws the border through the overridable DrawBorder and fills BorderRect last.
 * The shadow and the native frame are kept apart from the other fills by the canvas clip region,
 * so the order of the drawing steps matters.
 */
#include "ui/common/styles/container_view_info.h"

#include "platform/win/colors.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/composition.h"

// TqcContainerViewInfo

void TqcContainerViewInfo::Assign(TqcContainerViewInfo *Source)
{
    // Takes over the client rectangle alone; colours, border values and the other rectangles stay
    // as they are.
    ClientRect = Source->ClientRect;
}

std::unique_ptr<TqcRegion> TqcContainerViewInfo::GetUpdateRegion() const
{
    return std::make_unique<TqcRegion>();
}

void TqcContainerViewInfo::Offset(Integer DX, Integer DY)
{
    for (TRect *r : {&BorderRect, &Bounds, &ClientRect}) {
        *r = TRect{r->Left + DX, r->Top + DY, r->Right + DX, r->Bottom + DY};
    }
}

void TqcContainerViewInfo::DrawBorder(TqcCanvas *ACanvas, TRect R)
{
    const TqcContainerBorderStyle style = GetContainerBorderStyle();
    if (Painter != nullptr || style == cbsSingle || style == cbsThick) {
        ACanvas->DrawBorderStrips(R, BorderColor, BorderWidth);
        return;
    }
    if (style == cbsFlat) {
        ACanvas->Draw3DEdge(R, true, true, Edges);
        // R is a copy, so stepping one pixel inside the edge just drawn leaves the caller's
        // rectangle alone.
        R = TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
        ACanvas->DrawBorderStrips(R, clBtnFace, 1);
    } else if (style == cbs3D) {
        ACanvas->Draw3DEdge(R, true, true, Edges);
        R = TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
        ACanvas->DrawTwoColorFrame(R, cl3DDkShadow, cl3DLight, Edges);
    }
}

void TqcContainerViewInfo::InternalPaint(TqcCanvas *ACanvas)
{
    if (NativeStyle) {
        PaintNative(ACanvas);
        return;
    }
    // An edge that is off adds no width yet, so on that side the shadow starts right at
    // BorderRect; the width is added after the shadow.
    TRect r{BorderRect.Left - BorderWidth,
            BorderRect.Top - BorderWidth,
            BorderRect.Right + ((Edges & qcBorderRight) != 0 ? BorderWidth : 0),
            BorderRect.Bottom + ((Edges & qcBorderBottom) != 0 ? BorderWidth : 0)};
    // With r at 8,8,52,32 the bands are 11,32,52,35 and 52,11,55,35. They meet without
    // overlapping, and excluding them from the clip keeps the border drawn next from painting over
    // the shadow.
    if (Shadow) {
        const TRect below{r.Left + 3, r.Bottom, r.Right, r.Bottom + 3};
        const TRect right{r.Right, r.Top + 3, r.Right + 3, r.Bottom + 3};
        for (const TRect &band : {below, right}) {
            ACanvas->FillRectWithColor(band, clBtnShadow);
            ACanvas->ExcludeFromClip(band);
        }
    }
    // The sides without an edge grow as well, so that no border is drawn inside them.
    if ((Edges & qcBorderRight) == 0) {
        r.Right += BorderWidth;
    }
    if ((Edges & qcBorderBottom) == 0) {
        r.Bottom += BorderWidth;
    }
    DrawBorder(ACanvas, r);
    ACanvas->FillRectWithColor(BorderRect, BackgroundColor);
}

namespace {

constexpr Integer ThemeBorderColorProperty = 3801;
constexpr Integer ListBoxBorderPart = 3;
constexpr Integer ComboBoxBorderPart = 1;

} // namespace

// The visual style's frame: the content rectangle of the object's background takes the
// background colour, the band around it the frame colour of a list box (with desktop
// composition) or of a combo box. Without a border the background fills the bounds.
void TqcContainerViewInfo::PaintNative(TqcCanvas *ACanvas)
{
    if (BorderStyle == cbsNone) {
        ACanvas->FillRectWithColor(Bounds, BackgroundColor);
        return;
    }
    TRect content = Bounds;
    if (HTHEME theme = OpenThemeForType(ThemedObjectType)) {
        UxGetThemeBackgroundContentRect(
            theme, ACanvas->GetHandle(), 1, NativeState, &Bounds, &content);
    }
    ACanvas->FillRectWithColor(content, BackgroundColor);
    const bool composition = IsDwmCompositionEnabled();
    // Remains the frame colour when no theme can be opened.
    COLORREF frame = ColorToRGB(BorderColor);
    if (HTHEME theme = OpenThemeForType(composition ? totListBox : totComboBox)) {
        UxGetThemeColor(theme,
                        composition ? ListBoxBorderPart : ComboBoxBorderPart,
                        1,
                        ThemeBorderColorProperty,
                        &frame);
    }
    ACanvas->PushClipRegion();
    // Leaves just the band between Bounds and content paintable; the push and pop around it give
    // the canvas its clip back.
    ACanvas->ExcludeFromClip(content);
    ACanvas->FillRectWithColor(Bounds, TColor(frame));
    ACanvas->PopClipRegion();
}
