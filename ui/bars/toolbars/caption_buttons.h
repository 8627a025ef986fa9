#pragma once

// The small extra buttons a toolbar may carry in its caption area, each with its own glyph,
// hint, key tip and click event. The toolbar window lays them out (it sets each button's
// bounds), paints them by state, asks the collection which button is under the pointer and
// lets it follow the pointer's hot and pressed states.

#include "platform/fw/collection.h"
#include "platform/fw/graphics/bitmap.h"
#include "ui/bars/base/bar_hint_provider.h"
#include "ui/common/core/lists_and_registries.h"
#include "ui/common/core/object_links.h"

class TqxBar;
class TqxBarControl;

/// States of a caption button.
enum TqxBarCaptionButtonState : Integer {
    cbsNormal = 0,
    cbsDisabled = 1,
    cbsHot = 2,
    cbsPressed = 4
};

/// A caption button is the hint object of its own hint: the bar hint asks it for the text, lets
/// the toolbar window make the view (with the button's screen tip) and places the hint by the
/// button's bounds.
class TqxBarCaptionButton
    : public TCollectionItem
    , public IqxBarItemHintProvider
{
    FW_CLASS(TqxBarCaptionButton, TCollectionItem)

public:
    explicit TqxBarCaptionButton(TCollection *ACollection);
    ~TqxBarCaptionButton() override;

    void Assign(TPersistent *Source) override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    TBitmap *Glyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap *Value) { FGlyph->Assign(Value); }
    QString Hint() const { return FHint; }
    void SetHint(const QString &Value) { FHint = Value; }
    QString KeyTip() const { return FKeyTip; }
    void SetKeyTip(const QString &Value) { FKeyTip = Value; }
    /// The screen tip component (not owned); cleared when it is freed.
    TComponent *ScreenTip() const { return FScreenTip; }
    void SetScreenTip(TComponent *Value);
    TRect Bounds() const { return FBounds; }
    void SetBounds(const TRect &Value) { FBounds = Value; }
    Integer State() const { return FState; }
    /// A new state; the button's hint shows while it is hot and goes when it is not.
    void SetState(Integer Value);
    TNotifyEvent OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent Value);
    void DoClick();

    /// Chosen by keyboard navigation: it shows hot wherever the pointer is.
    bool KeyboardSelected() const { return FKeyboardSelected; }
    void SetKeyboardSelected(bool Value) { FKeyboardSelected = Value; }

    /// The hint while the button is hot; false otherwise.
    bool GetHintText(QString &AHint, QString &AShortCut) const;
    bool IsHintEnabled() const { return FState != cbsDisabled; }
    // The hint's questions to its object.
    bool GetHintInfo(bool &AVetoed, QString &AHint, QString &AShortCut) override;
    TqxBarCustomHintViewInfo *CreateHintViewInfo(TqxBarManager *AManager,
                                                 const QString &AHint,
                                                 const QString &AShortCut) override;
    bool GetEnabled() const override { return IsHintEnabled(); }
    TPoint CalcHintPosition(TPoint ACursor, TSize AHintSize) override;
    /// The window of the owning bar, null when not shown.
    TqxBarControl *GetBarControl() const;
    TqxBar *GetBar() const;

private:
    void GlyphChanged(TObject *Sender);
    void ScreenTipFreed(TComponent *AComponent);

    bool FEnabled = true;
    TOwnedPtr<TBitmap> FGlyph;
    QString FHint;
    QString FKeyTip;
    TOwnedPtr<TqcFreeNotificator> FFreeNotificator;
    TRect FBounds;
    TComponent *FScreenTip = nullptr;
    Integer FState = cbsNormal;
    TNotifyEvent FOnClick;
    bool FKeyboardSelected = false;
};

class TqxBarCaptionButtons : public TqcOwnedInterfacedCollection
{
    FW_CLASS(TqxBarCaptionButtons, TqcOwnedInterfacedCollection)

public:
    explicit TqxBarCaptionButtons(TqxBar *ABar);
    ~TqxBarCaptionButtons() override;

    TqxBar *Bar() const { return FBar; }
    TqxBarCaptionButton *Add() { return static_cast<TqxBarCaptionButton *>(TCollection::Add()); }
    TqxBarCaptionButton *Buttons(Integer Index) const;
    /// Follows the pointer: hot over a button (pressed with APressed), normal elsewhere unless
    /// chosen by keyboard; disabled buttons stay disabled.
    void RefreshStates(const TPoint &APoint, bool APressed);
    /// The first enabled button under the point, -1 for none.
    Integer GetButtonAtPos(const TPoint &APoint) const;
    /// The union of the laid-out buttons' bounds.
    TRect GetBoundsRect() const;

private:
    TqxBar *FBar;
};

TqxBarCaptionButton *GetCaptionButton(const TqxBarCaptionButtons *AButtons, Integer Index);
