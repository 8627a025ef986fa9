#pragma once

// The button-shaped item controls: the common base of everything that looks like a button and
// may drop something down (buttons and sub items), the button control with its check, pressed,
// hot and dropped-down states and its arrow part, and the large button.
//
// In menus a drop-down opens and closes a moment after the selection moved (so that sweeping
// the pointer across entries does not flash their menus); in toolbars it follows presses only.

#include "ui/bars/base/item_kind_controls.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/windows/item_control.h"

class TqxBarLargeButton;

class TqxBarButtonLikeControl : public TqxBarItemControl
{
    FW_CLASS(TqxBarButtonLikeControl, TqxBarItemControl)

public:
    explicit TqxBarButtonLikeControl(TqxBarItemLink *ALink)
        : TqxBarItemControl(ALink)
    {}
    ~TqxBarButtonLikeControl() override;

    /// How long the selection must rest on a menu entry before its drop-down opens or closes.
    static constexpr UINT MenuDelay = 400;

    /// Set when the user presses the control with the mouse; the next drop-down animates.
    bool AnimateNextOpening = false;

    TqxBarItemControlDrawParamsClass GetDrawParamsClass() const override;
    TqxBarButtonLikeControlDrawParams *DrawParams() const
    {
        return static_cast<TqxBarButtonLikeControlDrawParams *>(TqxBarItemControl::DrawParams());
    }

    virtual Integer GetArrowWidth() const;
    virtual bool CanDropDown() const;
    /// The drop-down window the control opens (null when none is open).
    virtual TCustomqxBarControl *GetDropDownBarControl() const { return nullptr; }
    TCustomqxBarControl *GetChildBarControl() const override { return GetDropDownBarControl(); }
    bool CanBeInButtonGroup() const override { return true; }

    void ActivateControl(bool AAtOnce) override;
    void DeactivateControl(bool AAtOnce) override;
    bool WantsKey(Word AKey) const override;
    /// A second press on the selected control while its drop-down is open ends menu mode.
    void PressInActiveBar(bool AIsSelected, bool &AHandled) override;
    void KeyDown(Word &AKey) override;
    void OpenByKey() override;

    /// Opens the drop-down (AAnimate: with the show animation).
    virtual void DropDown(bool AAnimate) { Q_UNUSED(AAnimate) }
    /// Opens the drop-down for the keyboard: its menu opens on its first selectable entry.
    void DropDownByKey();
    /// Closes the drop-down; AHideMenu also hides its window.
    virtual void CloseUp(bool AHideMenu);

    /// Starts the delayed opening (AOpen) or closing of this control's drop-down.
    void ScheduleOpenOrClose(bool AOpen);
    /// Stops the delayed opening and closing that wait for this control.
    void CancelDelayTimers();
    /// The control waiting to open or to close (null when none waits).
    static TqxBarButtonLikeControl *PendingOpenControl();
    static TqxBarButtonLikeControl *PendingCloseControl();
    /// Opens or closes the waiting control now.
    static void RunPendingOpen();
    static void RunPendingClose();

    /// Whether the control takes the highlighted look (its caption in the highlight colour).
    virtual bool IsHighlighted();
    /// Whether the drop-down arrow takes the caption's colour.
    virtual bool IsArrowInTextColor();

    /// Fades between its normal and hot looks where the painter fades, unless it is open.
    bool CanFade() const override;
    /// The normal and hot pictures of the control on a bar, painted through the painter's
    /// fading interface; none in menus or without that interface.
    void GetFadeImages(TBitmap *&AFadeOutImage,
                       TBitmap *&AFadeInImage,
                       Integer &AFadeOutDelay,
                       Integer &AFadeOutFrameCount,
                       Integer &AFadeInDelay,
                       Integer &AFadeInFrameCount) override;

protected:
    void CalcOwnDrawParams(bool AFull) override;
    void DrawContent(TCanvas *ACanvas, const TRect &ARect, Integer APaintKind) override;

protected:
    /// Selects the first selectable entry of the open drop-down menu, where the menu does so.
    void SelectFirstEntryOfDropDown();

private:
    /// Paints the control, hot or not, into a picture of its own size.
    void PaintFadeImage(TBitmap *ABitmap, bool AHot);

    bool FPaintingFadeImage = false;
};

class TqxBarButtonControl
    : public TqxBarButtonLikeControl
    , public IqxBarButtonItemControl
{
    FW_CLASS(TqxBarButtonControl, TqxBarButtonLikeControl)

public:
    explicit TqxBarButtonControl(TqxBarItemLink *ALink)
        : TqxBarButtonLikeControl(ALink)
    {}
    /// A button that goes while its drop-down is open takes the drop-down with it.
    ~TqxBarButtonControl() override;

    TqxBarButton *GetButtonItem() const;
    bool IsItemDown() const;
    bool GetDropDownEnabled() const;
    /// The item's ButtonStyle (bsDefault for other items): bit 0 a check button, bit 1 an arrow
    /// part with a drop-down.
    TqxBarButtonStyle GetButtonStyle() const;
    bool IsCheckButton() const { return (GetButtonStyle() & 1) != 0; }
    /// The open drop-down is drawn joined to the button (the flat looks).
    bool CalcFlatDropDownOpen() const;
    /// The arrow part is hot.
    bool IsArrowHot() const { return IsDropDown() && HotPart() == 1; }
    bool IsArrowPressedByMouse() const { return IsPressedByMouse() && IsArrowHot(); }
    /// Whether the button is drawn pushed in.
    bool CalcPressedLook() const;
    bool DroppedDownFlag() const { return FDroppedDown; }
    /// The item's Lowered: the button is drawn sunk into the bar and is larger by the painter's
    /// drop-down extra on each side.
    bool GetLowered() const;
    /// The link's paint style; on a toolbar a standard one goes through AdjustPaintStyle.
    TqxBarPaintStyle GetPaintStyle() override;
    /// A standard style shows the caption when the control has no image to show.
    virtual void AdjustPaintStyle(TqxBarPaintStyle &AStyle);

    TShortCut GetShortCut() const override;
    bool ClosesMenusOnClick() const override;
    bool IsDropDown() const override;
    bool IsDroppedDown() const override;
    bool GetDrawSelected() const override;
    TCustomqxBarControl *GetDropDownBarControl() const override;
    Integer GetPartCount() const override { return IsDropDown() ? 2 : 1; }
    TRect GetPartRect(Integer AIndex) const override;
    /// With room for the arrow part, and larger by the painter's drop-down extra when Lowered.
    Integer CalcWidth() override;
    Integer CalcHeight() override;
    /// At least the picture's button across, also with the caption alone.
    Integer GetNormalHeight() override;
    void PressControl(bool AByMouse) override;
    void ClickControl(bool AByMouse) override;
    /// A press on the main part of the button whose drop-down is open selects it again.
    void PressInActiveBar(bool AIsSelected, bool &AHandled) override;
    /// On the quick-customization bar a press captures the mouse until the release, so that
    /// the button is clicked only when the release comes back over it.
    bool NeedsMouseCapture() const override;
    void OpenByKey() override;
    void DropDown(bool AAnimate) override;
    void CloseUp(bool AHideMenu) override;
    bool IsHighlighted() override;
    bool IsArrowInTextColor() override;
    Byte GetDefaultViewStructure() override;
    /// What the button shows changed: its bar lays out again.
    void PaintStyleChanged() override { RebuildParentBar(); }

protected:
    void CalcOwnDrawParams(bool AFull) override;
    /// Twice the painter's drop-down extra for a Lowered button, else 0.
    Integer LoweredExtra() const;

private:
    bool FDroppedDown = false;
};

class TqxBarLargeButtonControl : public TqxBarButtonControl
{
    FW_CLASS(TqxBarLargeButtonControl, TqxBarButtonControl)

public:
    explicit TqxBarLargeButtonControl(TqxBarItemLink *ALink)
        : TqxBarButtonControl(ALink)
    {}

    /// The item's Width along and Height across the bar when set, else the measured sizes.
    Integer GetSizeAlong() override;
    Integer GetSizeAcross() override;
    Integer GetArrowWidth() const override;
    Byte GetDefaultViewStructure() override;
    Byte GetDefaultViewSize() const override;
    /// A large button may also show its large picture with its caption.
    TqxBarItemViewLevels GetPossibleViewLevels() const override;
    void AdjustPaintStyle(TqxBarPaintStyle &AStyle) override { AStyle = psCaption; }
    /// The hot picture when hot is asked (HotGlyph, else HotImages at HotImageIndex), else the
    /// large one (LargeGlyph, else LargeImages at LargeImageIndex), each trying the other next.
    bool GetImageInfo(Integer ASizeKind,
                      bool AHot,
                      Integer &AIndex,
                      TCustomImageList *&AImages,
                      TBitmap *&AGlyph) const override;
    void HotGlyphChanged() override { LargeGlyphChanged(); }
    /// A button of fixed size (or in a menu) only repaints; otherwise its bar lays out again.
    void LargeGlyphChanged() override;

    TqxBarLargeButton *GetLargeButtonItem() const;
    /// The item's HotGlyph (null for other items).
    TBitmap *GetHotGlyph() const;
    /// Gray while idle: not drawn selected, enabled, and the item asks for it (AutoGrayScale).
    bool IsGrayScaled() const override;
    /// The item has both Width and Height set.
    bool HasFixedSize() const;
    bool IsInMenu() const { return GetPaintType() == ptMenu; }
    /// Turned with a rotated bar only when it shows its caption.
    bool IsRotated() const override;
};
