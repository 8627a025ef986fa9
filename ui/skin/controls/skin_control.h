#pragma once

// The base of the skinned controls. TqsSkinControl binds a windowed control to a loaded skin and
// to one control descriptor of it by name, composes every paint off-screen and copies it in one
// step (optionally blended over the parent's background). TqsSkinCustomControl adds the skin
// rectangle model: the descriptor's picture rectangle, client rectangle and corner points give a
// resize kind, by which the control draws the picture at any allowed size and fits its own size.

#include "platform/fw/controls/custom_control.h"
#include "ui/skin/data/skin_data.h"
#include "ui/skin/drawing/skin_drawing.h"

#include <functional>

class TBitmap;
class TCustomImageList;
class TTimer;

/// Sent to a control whose parent's background changed (lParam and wParam 0).
inline constexpr UINT WM_SKINBACKGROUNDCHANGED = 0x0400 + 260;

/// Resize kinds of a skinned element.
inline constexpr Integer rkSkinNone = -1;
inline constexpr Integer rkSkinFixed = 0;
inline constexpr Integer rkSkinBoth = 1;
inline constexpr Integer rkSkinHorizontal = 2;
inline constexpr Integer rkSkinVertical = 3;

class TqsSkinControl : public TCustomControl
{
    FW_CLASS(TqsSkinControl, TCustomControl)

public:
    explicit TqsSkinControl(TComponent *AOwner);
    ~TqsSkinControl() override;

    TqsSkinData *SkinData() const { return FSkinData; }
    void SetSkinData(TqsSkinData *Value);
    QString SkinDataName() const { return FSkinDataName; }
    /// Takes effect at the next paint or skin change.
    void SetSkinDataName(const QString &Value) { FSkinDataName = Value; }
    bool DrawDefault() const { return FDrawDefault; }
    void SetDrawDefault(bool Value) { FDrawDefault = Value; }
    bool AlphaBlend() const { return FAlphaBlend; }
    void SetAlphaBlend(bool Value);
    Byte AlphaBlendValue() const { return FAlphaBlendValue; }
    void SetAlphaBlendValue(Byte Value);
    bool UseSkinCursor() const { return FUseSkinCursor; }
    void SetUseSkinCursor(bool Value) { FUseSkinCursor = Value; }
    /// Index of the descriptor found at the last lookup, -1 for none.
    Integer DescriptorIndex() const { return FDescriptorIndex; }
    /// Re-reads the descriptor and fits the control to it.
    virtual void ApplySkinChange();
    void ResetSkinDescriptor() { FDescriptorIndex = -1; }
    /// Sends the background notification to every child.
    void NotifyChildrenBackground();

    QString AreaName;
    QString HintTitle;
    Integer HintImageIndex = 0;
    /// Stored with the hint title and image index for the program's hints; forgotten when the
    /// image list goes.
    TCustomImageList *HintImageList() const { return FHintImageList; }
    void SetHintImageList(TCustomImageList *Value);

    void Dispatch(TMessage &Message) override;

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;
    void Paint() override;
    /// Resolves and copies the descriptor (descendants copy their own values after the base).
    virtual void LoadSkinDescriptor();
    virtual void PaintWithoutSkin(TBitmap *) {}
    virtual void PaintFromSkin(TBitmap *) {}
    virtual void ParentBackgroundChanged();
    /// Whether an erase request from outside the control's own painting is answered by painting
    /// the control into the given device context.
    virtual bool PaintsIntoEraseRequests() const { return true; }
    /// Draws Image at (0, 0) of the canvas, blended over the parent's background with AlphaBlend.
    void DrawComposed(TBitmap *Image, TCanvas *Target);
    /// The descriptor found at the last lookup, or null.
    TqsDataSkinControl *Descriptor() const;
    bool EffectsEnabled() const;
    /// Takes the focus before a left click on an unfocused control; true when the message is
    /// to be dropped (the focus did not arrive, or a reflected command came while taking it).
    bool DropWhileTakingFocus(const TMessage &Message);

    bool FPainting = false;
    Integer FDescriptorIndex = -1;
    Integer FSkinCursorIndex = -1;

private:
    bool FFocusGuard = false;
    TqsSkinData *FSkinData = nullptr;
    TCustomImageList *FHintImageList = nullptr;
    QString FSkinDataName;
    bool FDrawDefault = true;
    bool FAlphaBlend = false;
    Byte FAlphaBlendValue = 200;
    bool FUseSkinCursor = false;
};

class TqsSkinCustomControl : public TqsSkinControl
{
    FW_CLASS(TqsSkinCustomControl, TqsSkinControl)

public:
    explicit TqsSkinCustomControl(TComponent *AOwner);
    ~TqsSkinCustomControl() override;

    bool UseSkinFont() const { return FUseSkinFont; }
    void SetUseSkinFont(bool Value);
    Integer DefaultWidth() const { return FDefaultWidth; }
    void SetDefaultWidth(Integer Value);
    Integer DefaultHeight() const { return FDefaultHeight; }
    void SetDefaultHeight(Integer Value);
    TFont *DefaultFont() const { return FDefaultFont.get(); }
    void SetDefaultFont(TFont *Value);
    Integer ResizeKind() const { return FResizeKind; }
    double MorphFactor() const { return FMorphFactor; }
    bool MorphTimerRunning() const;
    TRect SizedClientRect() const { return FSizedClientRect; }

    void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
    void ApplySkinChange() override;

protected:
    /// A control bound to its skin before it had a window gets its shape with the window.
    void CreateWnd() override;
    void Paint() override;
    void LoadSkinDescriptor() override;
    void PaintWithoutSkin(TBitmap *B) override;
    void PaintFromSkin(TBitmap *B) override;
    virtual void DefaultFontChanged() {}
    /// Fits W and H to what the skin allows and updates the sized points.
    virtual void AdjustSkinSize(Integer &W, Integer &H);
    virtual void UpdateWindowRegion();
    /// Draws rectangle R of Picture at the control's size into B by the resize kind.
    void BuildSkinImage(TBitmap *B, TBitmap *Picture, const TRect &R);
    /// The skin's font (or DefaultFont) on the canvas, with the character set of the skin's
    /// strings when it has them.
    /// Morphing between the normal look (factor 0) and the hot look (1), a fifth every 20 ms.
    bool MorphEnabled() const { return FMorphing && EffectsEnabled(); }
    /// Whether the morph runs toward the hot look.
    virtual bool MorphTowardsHot() const { return false; }
    void MorphOrRepaint();
    void StopMorph();
    /// B becomes the morph between the normal and the hot face PaintFace draws.
    void PaintMorphFrame(TBitmap *B, const std::function<void(TBitmap *, bool Active)> &PaintFace);
    void SelectSkinFont(
        TCanvas *Canvas, const QString &Name, Integer Height, TFontStyles Style, TColor Color);

    bool FUseSkinFont = true;
    TPoint FLeftTopPoint, FRightTopPoint, FLeftBottomPoint, FRightBottomPoint;
    TRect FSkinRect;
    TRect FSkinClientRect;
    TPoint FSizedLeftTopPoint, FSizedRightTopPoint, FSizedLeftBottomPoint, FSizedRightBottomPoint;
    TRect FSizedClientRect;
    TBitmap *FSkinPicture = nullptr;
    TBitmap *FSkinMask = nullptr;
    Integer FResizeKind = rkSkinFixed;
    bool FStretchEffect = false;
    bool FLeftStretch = false;
    bool FTopStretch = false;
    bool FRightStretch = false;
    bool FBottomStretch = false;
    TqsStretchType FStretchType = stFull;
    bool FMorphing = false;
    Integer FMorphKind = 0;
    double FMorphFactor = 0;

private:
    void FontChanged(TObject *Sender);
    void MorphTimerTick(TObject *Sender);

    Integer FDefaultWidth = 0;
    Integer FDefaultHeight = 0;
    TOwnedPtr<TFont> FDefaultFont;
    HRGN FWindowRegion = nullptr;
    TOwnedPtr<TTimer> FMorphTimer;
};
