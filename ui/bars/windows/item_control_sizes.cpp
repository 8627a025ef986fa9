// How an item control measures itself: its widths and heights on bars and in menus, its large
// form, its picture's size, and the item's own font selected around all of it.

#include "platform/fw/graphics/canvas.h"
#include "platform/fw/scope_guards.h"
#include "platform/win/gdi/gdi_objects.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/graphics/drawing.h"

// --- sizes ---

Integer TqxBarItemControl::GetTextSize() const
{
    if (GetItem() != nullptr && GetItem()->GetStyleViewParams().Font != nullptr) {
        return FTextSize;
    }
    return FBarControl != nullptr ? FBarControl->TextSize() : 0;
}

Integer TqxBarItemControl::MeasureWidth()
{
    TqxBarItemControlSavedFont saved;
    SelectFont(nullptr, GetItem() != nullptr ? GetItem()->Style() : nullptr, saved);
    TFinallyScope restore([&] { RestoreFont(saved); });
    CalcDrawParams(false);
    if (GetAlign() == iaClient && FBarControl != nullptr
        && (FBarControl->GetBehaviorFlags() & 16) != 0 && !FBarControl->IsVertical()) {
        return GetMinWidth();
    }
    return std::max(CalcWidth(), GetMinWidth());
}

Integer TqxBarItemControl::MeasureHeight()
{
    TqxBarItemControlSavedFont saved;
    SelectFont(nullptr, GetItem() != nullptr ? GetItem()->Style() : nullptr, saved);
    TFinallyScope restore([&] { RestoreFont(saved); });
    CalcDrawParams(false);
    if (GetAlign() == iaClient && FBarControl != nullptr && FBarControl->IsVertical()) {
        return FBarControl->IsRotated() ? GetMinWidth() : GetMinHeight();
    }
    return CalcHeight();
}

// --- fonts ---

void TqxBarItemControl::SelectFont(HFONT AFont,
                                   TqcStyle *AStyle,
                                   TqxBarItemControlSavedFont &ASaved)
{
    ASaved.Active = false;
    TFont *styleFont = GetViewParamsOfStyle(AStyle).Font;
    TCanvas *canvas = GetCanvas();
    if (canvas == nullptr || (styleFont == nullptr && AFont == nullptr)) {
        return;
    }
    GetObject(canvas->Font()->Handle(), &ASaved.Font);
    ASaved.Active = true;
    LOGFONT base;
    GetObject(AFont != nullptr ? AFont : canvas->Font()->Handle(), &base);
    LOGFONT description = base;
    if (styleFont != nullptr) {
        GetObject(styleFont->Handle(), &description);
        // The style gives the face and size; the direction stays the window's.
        description.lfEscapement = base.lfEscapement;
        description.lfOrientation = base.lfEscapement;
        description.lfOutPrecision = base.lfOutPrecision;
    }
    HFONT font = CreateFontIndirect(&description);
    canvas->Font()->SetHandle(font);
    DeleteObject(font);
}

void TqxBarItemControl::RestoreFont(const TqxBarItemControlSavedFont &ASaved)
{
    TCanvas *canvas = GetCanvas();
    if (!ASaved.Active || canvas == nullptr) {
        return;
    }
    HFONT font = CreateFontIndirect(&ASaved.Font);
    canvas->Font()->SetHandle(font);
    DeleteObject(font);
}

void TqxBarItemControl::CalcStyleMetrics()
{
    TqxBarItemControlSavedFont saved;
    SelectFont(nullptr, GetItem() != nullptr ? GetItem()->Style() : nullptr, saved);
    TFinallyScope restore([&] { RestoreFont(saved); });
    DoCalcStyleMetrics();
}

void TqxBarItemControl::DoCalcStyleMetrics()
{
    TCanvas *canvas = GetCanvas();
    TqxBarPainter *painter = Painter();
    if (canvas == nullptr || painter == nullptr) {
        FTextSize = GetTextSize();
        return;
    }
    // Measured as the window measures its own lines (a menu by the look's menu text height),
    // so that an entry whose font is the window's is as high as its neighbours.
    FTextSize = FBarControl != nullptr ? FBarControl->MeasureTextSize(painter, canvas)
                                       : painter->GetTextLineHeight(canvas);
}

// --- large and glyph sizes ---

Integer TqxBarItemControl::GetLengthAlongBar(TSize ASize) const
{
    return IsRotated() ? ASize.cy : ASize.cx;
}

Integer TqxBarItemControl::GetLengthAcrossBar(TSize ASize) const
{
    return IsRotated() ? ASize.cx : ASize.cy;
}

TSize TqxBarItemControl::GetGlyphSize(Integer ASizeKind, bool AHot)
{
    Integer index = -1;
    TCustomImageList *images = nullptr;
    TBitmap *glyph = nullptr;
    if (GetImageInfo(ASizeKind, AHot, index, images, glyph)) {
        if (glyph != nullptr) {
            return TSize{glyph->Width(), glyph->Height()};
        }
        return TSize{images->Width(), images->Height()};
    }
    if (ASizeKind == 2) {
        return TSize{20, 20};
    }
    TqxBarManager *manager = GetBarManager();
    const Integer size = manager != nullptr ? manager->GetGlyphSize() : 16;
    return TSize{size, size};
}

Integer TqxBarItemControl::GetCaptionWidth()
{
    TqxBarPainter *painter = Painter();
    if (painter == nullptr || GetCanvas() == nullptr) {
        return 0;
    }
    TqxBarItemControlSavedFont saved;
    SelectFont(nullptr, GetItem() != nullptr ? GetItem()->Style() : nullptr, saved);
    TFinallyScope restore([&] { RestoreFont(saved); });
    DrawParams()->TargetCanvas = GetCanvas();
    return painter->CalcCaptionTextRect(*DrawParams()).Width();
}

Integer TqxBarItemControl::GetTextHeight()
{
    TCanvas *canvas = GetCanvas();
    if (canvas == nullptr) {
        return 0;
    }
    TqxBarItemControlSavedFont saved;
    SelectFont(nullptr, GetItem() != nullptr ? GetItem()->Style() : nullptr, saved);
    TFinallyScope restore([&] { RestoreFont(saved); });
    return canvas->TextHeight(QStringLiteral("Qq"));
}

static bool IsCaptionUnderGlyph(const TqxBarItem *AItem)
{
    return AItem != nullptr && (AItem->GlyphLayout() == glTop || AItem->GlyphLayout() == glBottom);
}

Integer TqxBarItemControl::GetLargeWidth()
{
    const Integer glyph = GetLengthAlongBar(GetGlyphSize(2, false));
    if ((DrawParams()->ContentParts & qxContentText) == 0) {
        return glyph + 10;
    }
    if (IsCaptionUnderGlyph(GetItem())) {
        return std::max(glyph, GetCaptionWidth() + 6) + 10;
    }
    return glyph + GetCaptionWidth() + 16;
}

Integer TqxBarItemControl::GetLargeHeight()
{
    const Integer glyph = GetLengthAcrossBar(GetGlyphSize(2, false));
    if ((DrawParams()->ContentParts & qxContentText) == 0) {
        return glyph + 6;
    }
    if (IsCaptionUnderGlyph(GetItem())) {
        return glyph + GetTextHeight() + 7;
    }
    return std::max(glyph, GetTextHeight()) + 6;
}

Integer TqxBarItemControl::CalcWidth()
{
    if (GetPaintType() == ptMenu) {
        return GetMenuWidth();
    }
    return IsRotated() ? GetSizeAcross() : GetSizeAlong();
}

Integer TqxBarItemControl::GetMenuWidth()
{
    Integer width = GetNormalWidth();
    if (TqxBarPainter *painter = Painter()) {
        // The look may widen its menu entries (the flat looks leave room after the shortcut).
        painter->AdjustMenuItemWidth(width);
    }
    return width;
}

Integer TqxBarItemControl::CalcHeight()
{
    if (FBarControl == nullptr) {
        return 0;
    }
    if (FBarControl->GetBarControlKind() == bckSubMenu) {
        return GetMenuHeight();
    }
    return IsRotated() ? GetSizeAlong() : GetSizeAcross();
}

Integer TqxBarItemControl::GetMenuHeight()
{
    if (FBarControl == nullptr) {
        return 0;
    }
    Integer height = FBarControl->GetItemTextSize(this);
    if (TqxBarPainter *painter = Painter()) {
        painter->AdjustItemHeight(height);
    }
    return height;
}

Integer TqxBarItemControl::GetSizeAlong()
{
    return DrawParams()->ImageSizeKind == 2 ? GetLargeWidth() : GetNormalWidth();
}

Integer TqxBarItemControl::GetNormalWidth()
{
    return GetIconAreaWidth() + GetCaptionAreaWidth() + GetExtraAreaWidth();
}

Integer TqxBarItemControl::GetMenuIconAreaSize() const
{
    TqxBarPainter *painter = Painter();
    return painter != nullptr && FBarControl != nullptr ? painter->GetGlyphAreaWidth(FBarControl)
                                                        : 0;
}

Integer TqxBarItemControl::GetIconAreaWidth() const
{
    if (DrawParams()->PaintKind == ptMenu) {
        // Every entry keeps the column, so that the captions of a menu start in one line.
        return GetMenuIconAreaSize();
    }
    return (DrawParams()->ContentParts & qxContentIcon) != 0
               ? GetLengthAlongBar(DrawParams()->ButtonSize)
               : 0;
}

Integer TqxBarItemControl::GetCaptionAreaWidth() const
{
    TqxBarPainter *painter = Painter();
    if ((DrawParams()->ContentParts & qxContentText) == 0 || painter == nullptr) {
        return 0;
    }
    // Measuring selects the item's font into the window's canvas and puts it back; the control
    // itself does not change.
    auto *self = const_cast<TqxBarItemControl *>(this);
    if (DrawParams()->PaintKind == ptMenu) {
        return self->GetMenuCaptionAreaWidth();
    }
    // Shown alone the caption has room on both sides; after a picture only the look's indent.
    if ((DrawParams()->ContentParts & qxContentIcon) == 0) {
        return self->GetCaptionWidth() + 2 * GetTextIndent();
    }
    return self->GetCaptionWidth() + painter->GetCaptionIndents().Left;
}

Integer TqxBarItemControl::GetMenuCaptionAreaWidth()
{
    TCanvas *canvas = GetCanvas();
    TqxBarPainter *painter = Painter();
    if (canvas == nullptr || painter == nullptr) {
        return 0;
    }
    Integer width = GetCaptionWidth();
    // The shortcut ends in the window's shortcut column, its gap after the caption in step with
    // the window's text size, as the entries draw it. Only the text the entry draws is measured
    // (buttons show their item's shortcut); the gap is kept for any entry with a shortcut.
    if (GetShortCut() != 0 && FLink != nullptr && FLink->Links() != nullptr
        && FLink->Links()->GetShowShortCuts()) {
        const Integer windowTextSize = FBarControl != nullptr ? FBarControl->TextSize() : 0;
        width += canvas->TextWidth(DrawParams()->ShortCutText) + windowTextSize - 6;
    }
    // A large entry shows its description in up to two lines under the caption; the entry is
    // as wide as the wider of the two.
    const QString description = GetItem() != nullptr ? GetItem()->Description() : QString();
    if (GetItemSize() == misLarge && IsMultiLineDescriptionMenu() && !description.isEmpty()) {
        TRect lines{0, 0, 0, 0};
        CalcTextRectForLines(canvas->Handle(), description, 2, false, lines);
        width = std::max(width, lines.Width());
    }
    const TRect margins = GetContentOffsets(1);
    return width + margins.Left + margins.Right + painter->GetItemGlyphAreaWidth(*DrawParams());
}

TRect TqxBarItemControl::GetContentOffsets(Integer APart)
{
    Q_UNUSED(APart)
    return Painter() != nullptr ? Painter()->GetItemContentMargins() : TRect{};
}

bool TqxBarItemControl::IsDrawnFlat() const
{
    TqxBarPainter *painter = Painter();
    return FBarControl != nullptr && painter != nullptr
           && FBarControl->GetBarControlKind() != bckSubMenu && painter->HasFlatItems(FBarControl);
}

Integer TqxBarItemControl::GetTextIndent() const
{
    return FBarControl != nullptr ? FBarControl->Font()->Size() / 2 : 0;
}

Integer TqxBarItemControl::GetSizeAcross()
{
    return DrawParams()->ImageSizeKind == 2 ? GetLargeHeight() : GetNormalHeight();
}

Integer TqxBarItemControl::GetNormalHeight()
{
    const Byte parts = DrawParams()->ContentParts;
    Integer height = 0;
    if ((parts & qxContentText) != 0) {
        height = GetTextSize();
    }
    if ((parts & qxContentIcon) != 0) {
        height = std::max(height, GetLengthAcrossBar(DrawParams()->ButtonSize));
    }
    return height;
}
