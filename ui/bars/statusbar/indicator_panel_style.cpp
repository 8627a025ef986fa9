/*
 * Shows a row of coloured lamps in a status-bar panel. Each lamp owns a bitmap filled with its
 * type's colour, and a change to a lamp passes through the collection's Update and OnChange to the
 * style, which tells the panel through Changed. GetMinWidth and DrawContent walk the same lamps
 * with the same skip test and the same step, so the two must be altered together.
 */
#include "ui/bars/statusbar/indicator_panel_style.h"

#include "ui/bars/statusbar/status_bar.h"
#include "ui/common/graphics/canvas.h"

// --- one lamp ---

TqxStatusBarStateIndicatorItem::TqxStatusBarStateIndicatorItem(TCollection *ACollection)
    : TCollectionItem(nullptr)
    , FBitmap(new TBitmap)
{
    // The lamp joins with its picture: the panel is measured again when it does.
    LoadIndicatorBitmap();
    // The base constructor was given no collection, so this call is what makes the lamp a member.
    TCollectionItem::SetCollection(ACollection);
}

TqxStatusBarStateIndicatorItem::~TqxStatusBarStateIndicatorItem() = default;

void TqxStatusBarStateIndicatorItem::Assign(TPersistent *Source)
{
    if (auto *item = dynamic_cast<TqxStatusBarStateIndicatorItem *>(Source)) {
        SetIndicatorType(item->FIndicatorType);
        SetVisible(item->FVisible);
        return;
    }
    TCollectionItem::Assign(Source);
}

void TqxStatusBarStateIndicatorItem::SetIndicatorType(TqxStatusBarStateIndicatorType Value)
{
    if (Value != FIndicatorType) {
        FIndicatorType = Value;
        // Redrawn before Changed, so whoever measures or paints in answer finds the new picture.
        LoadIndicatorBitmap();
        Changed(false);
    }
}

void TqxStatusBarStateIndicatorItem::SetVisible(bool Value)
{
    if (Value != FVisible) {
        FVisible = Value;
        Changed(false);
    }
}

void TqxStatusBarStateIndicatorItem::LoadIndicatorBitmap()
{
    // A lamp is a bar of its type's colour.
    const TSize size = TqxStatusBarStateIndicatorPanelStyle::IndicatorSize;
    FBitmap->SetSize(size.cx, size.cy);
    FBitmap->Canvas()->Brush()->SetColor(
        TqxStatusBarStateIndicatorPanelStyle::IndicatorColor(FIndicatorType));
    FBitmap->Canvas()->FillRect(TRect{0, 0, size.cx, size.cy});
}

// --- the lamps of a panel ---

TqxStatusBarStateIndicators::TqxStatusBarStateIndicators()
    : TCollection(TqxStatusBarStateIndicatorItem::StaticClass())
{}

void TqxStatusBarStateIndicators::Update(TCollectionItem *)
{
    // Unset until the style's constructor hooks it. The item is ignored, so one lamp and the whole
    // list are reported alike.
    if (OnChange) {
        OnChange(this);
    }
}

// --- the style ---

TqxStatusBarStateIndicatorPanelStyle::TqxStatusBarStateIndicatorPanelStyle(
    TqxStatusBarPanel *APanel)
    : TqxStatusBarPanelStyle(APanel)
    , FIndicators(new TqxStatusBarStateIndicators)
{
    FIndicators->OnChange
        = TNotifyEvent(this, &TqxStatusBarStateIndicatorPanelStyle::IndicatorsChanged);
}

TqxStatusBarStateIndicatorPanelStyle::~TqxStatusBarStateIndicatorPanelStyle()
{
    // The collection is destroyed after this body; unhooked, it can no longer call into a style
    // that is being torn down.
    FIndicators->OnChange = nullptr;
}

TColor TqxStatusBarStateIndicatorPanelStyle::IndicatorColor(TqxStatusBarStateIndicatorType AType)
{
    static constexpr TColor Colors[] = {clGray, clYellow, clBlue, clLime, clRed, clTeal, clPurple};
    // The table follows the order of the enum: sitRed is 4 and gives clRed. A value past sitPurple
    // (6), such as 9, falls back to the grey of sitOff.
    return Colors[AType <= sitPurple ? AType : sitOff];
}

void TqxStatusBarStateIndicatorPanelStyle::IndicatorsChanged(TObject *)
{
    Changed();
}

void TqxStatusBarStateIndicatorPanelStyle::SetIndicators(TqxStatusBarStateIndicators *AValue)
{
    FIndicators->Assign(AValue);
}

void TqxStatusBarStateIndicatorPanelStyle::SetSpacing(Integer Value)
{
    if (Value != FSpacing) {
        FSpacing = Value;
        Changed();
    }
}

void TqxStatusBarStateIndicatorPanelStyle::RestoreDefaults()
{
    FSpacing = 4;
    TqxStatusBarPanelStyle::RestoreDefaults();
}

void TqxStatusBarStateIndicatorPanelStyle::AssignFrom(const TqxStatusBarPanelStyle *AStyle)
{
    // The base goes first because it calls RestoreDefaults, which puts the spacing back to 4; a
    // spacing copied earlier would be lost.
    TqxStatusBarPanelStyle::AssignFrom(AStyle);
    if (const auto *lamps = dynamic_cast<const TqxStatusBarStateIndicatorPanelStyle *>(AStyle)) {
        SetSpacing(lamps->FSpacing);
        SetIndicators(lamps->FIndicators.get());
    }
}

Integer TqxStatusBarStateIndicatorPanelStyle::GetMinWidth()
{
    if (FIndicators->Count() == 0) {
        return 20;
    }
    // With spacing 4 and two of three lamps shown the width is 4 + 21 + 21 = 46. When lamps exist
    // but all are hidden it is just the spacing, not 20.
    Integer width = FSpacing;
    for (Integer i = 0; i < FIndicators->Count(); ++i) {
        const TqxStatusBarStateIndicatorItem *item = FIndicators->GetItem(i);
        if (item->Visible() && !item->Bitmap()->Empty()) {
            width += item->Bitmap()->Width() + FSpacing;
        }
    }
    return width;
}

void TqxStatusBarStateIndicatorPanelStyle::DrawContent(TqcCanvas *ACanvas,
                                                       TRect R,
                                                       const TqxStatusBarPainter *APainter)
{
    TqxStatusBarPanelStyle::DrawContent(ACanvas, R, APainter);
    Integer x = R.Left + FSpacing;
    for (Integer i = 0; i < FIndicators->Count(); ++i) {
        TqxStatusBarStateIndicatorItem *item = FIndicators->GetItem(i);
        TBitmap *bitmap = item->Bitmap();
        if (!item->Visible() || bitmap->Empty()) {
            continue;
        }
        // Centred vertically: between 0 and 20 a lamp 8 high starts at 10 - 4 = 6.
        ACanvas->DrawGraphic(x, (R.Top + R.Bottom) / 2 - bitmap->Height() / 2, bitmap);
        x += bitmap->Width() + FSpacing;
    }
}
