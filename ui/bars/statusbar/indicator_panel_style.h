#pragma once

// A status-bar panel showing a row of coloured state lamps, each of which may be hidden.

#include "platform/fw/collection.h"
#include "platform/fw/graphics/bitmap.h"
#include "ui/bars/statusbar/panel_styles.h"

enum TqxStatusBarStateIndicatorType : Byte {
    sitOff,
    sitYellow,
    sitBlue,
    sitGreen,
    sitRed,
    sitTeal,
    sitPurple
};

/// One lamp: its colour and its 17 x 8 picture.
class TqxStatusBarStateIndicatorItem : public TCollectionItem
{
    FW_CLASS(TqxStatusBarStateIndicatorItem, TCollectionItem)

public:
    explicit TqxStatusBarStateIndicatorItem(TCollection *ACollection);
    ~TqxStatusBarStateIndicatorItem() override;
    /// Type and visibility of another lamp.
    void Assign(TPersistent *Source) override;

    TqxStatusBarStateIndicatorType IndicatorType() const { return FIndicatorType; }
    /// Takes the picture of the new type.
    void SetIndicatorType(TqxStatusBarStateIndicatorType Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    /// Empty for a type that has no picture.
    TBitmap *Bitmap() const { return FBitmap.get(); }

private:
    void LoadIndicatorBitmap();

    TOwnedPtr<TBitmap> FBitmap;
    TqxStatusBarStateIndicatorType FIndicatorType = sitOff;
    bool FVisible = true;
};

/// The lamps of one panel; any change is told through OnChange.
class TqxStatusBarStateIndicators : public TCollection
{
    FW_CLASS(TqxStatusBarStateIndicators, TCollection)

public:
    TqxStatusBarStateIndicators();
    TqxStatusBarStateIndicatorItem *Add()
    {
        return static_cast<TqxStatusBarStateIndicatorItem *>(TCollection::Add());
    }
    TqxStatusBarStateIndicatorItem *GetItem(Integer Index) const
    {
        return static_cast<TqxStatusBarStateIndicatorItem *>(Items(Index));
    }
    TNotifyEvent OnChange;

protected:
    void Update(TCollectionItem *Item) override;
};

class TqxStatusBarStateIndicatorPanelStyle : public TqxStatusBarPanelStyle
{
    FW_CLASS(TqxStatusBarStateIndicatorPanelStyle, TqxStatusBarPanelStyle)

public:
    explicit TqxStatusBarStateIndicatorPanelStyle(TqxStatusBarPanel *APanel);
    ~TqxStatusBarStateIndicatorPanelStyle() override;

    /// Every lamp is 17 x 8 pixels.
    static constexpr TSize IndicatorSize{17, 8};
    /// The colour of a lamp of the type.
    static TColor IndicatorColor(TqxStatusBarStateIndicatorType AType);

    Integer Spacing() const { return FSpacing; }
    void SetSpacing(Integer Value);
    TqxStatusBarStateIndicators *Indicators() const { return FIndicators.get(); }
    /// Copies of AValue's lamps.
    void SetIndicators(TqxStatusBarStateIndicators *AValue);

    bool CanSizeByUser() const override { return false; }
    /// The spacing, then each shown lamp with the spacing after it; 20 without lamps.
    Integer GetMinWidth() override;
    void DrawContent(TqcCanvas *ACanvas, TRect R, const TqxStatusBarPainter *APainter) override;
    void RestoreDefaults() override;
    void AssignFrom(const TqxStatusBarPanelStyle *AStyle) override;

private:
    void IndicatorsChanged(TObject *Sender);

    Integer FSpacing = 4;
    TOwnedPtr<TqxStatusBarStateIndicators> FIndicators;
};
