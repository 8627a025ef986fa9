/*
 * Paints the page area of a skinned tab sheet. PaintBackground first runs Refresh, which copies
 * the named descriptor's picture, rectangles and flags into the object's fields, and then picks
 * one source bitmap: the active picture at BgPictureIndex, or the client part cut out of Picture.
 * That source is stretched or tiled over the page, and a plain button-face fill takes over when
 * there is no usable descriptor or source.
 */
#include "ui/skin/controls/tab_sheet_background.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/win/colors.h"
#include "ui/skin/data/skin_data.h"
#include "ui/skin/data/skin_descriptor_table.h"

void TqsTabSheetSkin::Refresh(TqsSkinData *SkinData, const QString &Name)
{
    // Cleared first, because the early returns below leave the other fields as an earlier call set
    // them; test DescriptorIndex and IsTabDescriptor before using those.
    BgPictureIndex = -1;
    IsTabDescriptor = false;
    DescriptorIndex
        = SkinData == nullptr || SkinData->Empty() ? -1 : SkinData->IndexOfControlDescriptor(Name);
    if (DescriptorIndex == -1) {
        return;
    }
    auto *d = dynamic_cast<TqsTableSkinControl *>(SkinData->ControlDescriptor(DescriptorIndex));
    if (d == nullptr || d->DescriptorClassName() != QLatin1String("TqsDataSkinTabControl")) {
        return;
    }
    IsTabDescriptor = true;
    TqsSkinValueBag &v = d->Values;
    Picture = SkinData->ActivePicture(d->PictureIndex);
    SkinRect = d->SkinRect;
    ClientRect = v.RectValue(QStringLiteral("clientrect"));
    TabRect = v.RectValue(QStringLiteral("tabrect"));
    const TRect active = v.RectValue(QStringLiteral("activetabrect"));
    ActiveTabRect = active.IsEmpty() ? TabRect : active;
    const TRect focus = v.RectValue(QStringLiteral("focustabrect"));
    FocusTabRect = focus.IsEmpty() ? active : focus;
    TabsBgRect = v.RectValue(QStringLiteral("tabsbgrect"));
    BgPictureIndex = v.IntValue(QStringLiteral("bgpictureindex"));
    StretchEffect = v.BoolValue(QStringLiteral("stretcheffect"));
    StretchType = TqsStretchType(v.IntValue(QStringLiteral("stretchtype")));
    CloseButtonRect = v.RectValue(QStringLiteral("closebuttonrect"));
    CloseButtonActiveRect = v.RectValue(QStringLiteral("closebuttonactiverect"));
    CloseButtonDownRect = v.RectValue(QStringLiteral("closebuttondownrect"));
    // Later readers of the descriptor find the close-button faces filled in.
    if (CloseButtonActiveRect.IsEmpty()) {
        v.SetValue(QStringLiteral("closebuttonactiverect"), CloseButtonRect);
    }
    // Read from the bag again, so a face just filled in above carries over: with only
    // closebuttonrect given, the active and the down entry both end up equal to it.
    if (v.RectValue(QStringLiteral("closebuttondownrect")).IsEmpty()) {
        v.SetValue(QStringLiteral("closebuttondownrect"),
                   v.RectValue(QStringLiteral("closebuttonactiverect")));
    }
}

void TqsTabSheetSkin::PaintBackground(
    TqsSkinData *SkinData, const QString &Name, TCanvas *Canvas, Integer W, Integer H)
{
    if (W < 1 || H < 1) {
        return;
    }
    Refresh(SkinData, Name);
    auto buttonFace = [&] {
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(clBtnFace);
        Canvas->FillRect(TRect{0, 0, W, H});
    };
    // A descriptor of another class has nothing to cut the page from.
    if (DescriptorIndex == -1 || !IsTabDescriptor) {
        buttonFace();
        return;
    }
    // Declared outside the branch because source may point to it until the drawing is done.
    TBitmap part;
    TBitmap *source = nullptr;
    if (BgPictureIndex != -1) {
        // An index outside the list yields null, and the page then gets the button face, not the
        // client part.
        source = SkinData->ActivePicture(BgPictureIndex);
    } else if (Picture != nullptr && !Picture->Empty() && !ClientRect.IsEmpty()) {
        part.SetSize(ClientRect.Width(), ClientRect.Height());
        // ClientRect counts from the corner of SkinRect: with SkinRect.Left 40, a client part from
        // 5 to 95 is cut at 45 to 135 of Picture.
        const TRect from{ClientRect.Left + SkinRect.Left,
                         ClientRect.Top + SkinRect.Top,
                         ClientRect.Right + SkinRect.Left,
                         ClientRect.Bottom + SkinRect.Top};
        part.Canvas()->CopyRect(TRect{0, 0, part.Width(), part.Height()}, Picture->Canvas(), from);
        source = &part;
    }
    // Without a source of some area the tiling has no step: the page gets the button face.
    if (source == nullptr || source->Empty()) {
        buttonFace();
        return;
    }
    const Integer sw = source->Width();
    const Integer sh = source->Height();
    if (StretchEffect && StretchType == stFull) {
        Canvas->StretchDraw(TRect{0, 0, W, H}, source);
    } else if (StretchEffect && StretchType == stHorz) {
        // The bound rounds down and is included, so a partial last tile is covered: W 250 and sw
        // 100 give tiles at 0, 100 and 200.
        for (Integer i = 0; i <= W / sw; ++i) {
            Canvas->StretchDraw(TRect{i * sw, 0, i * sw + sw, H}, source);
        }
    } else if (StretchEffect && StretchType == stVert) {
        for (Integer j = 0; j <= H / sh; ++j) {
            Canvas->StretchDraw(TRect{0, j * sh, W, j * sh + sh}, source);
        }
    } else {
        for (Integer i = 0; i <= W / sw; ++i) {
            for (Integer j = 0; j <= H / sh; ++j) {
                Canvas->Draw(i * sw, j * sh, source);
            }
        }
    }
}
