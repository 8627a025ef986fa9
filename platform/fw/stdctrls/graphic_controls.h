#pragma once

// Controls without a window of their own, painted on their parent: the label, the bevel, the
// image and the speed button.
//
// A label shows its caption in its font and colour (underline and colour are the program's to
// change, for links), sizes itself to the text with AutoSize, and passes its accelerator to its
// FocusControl. A speed button of a group (GroupIndex above 0) stays down when clicked and
// releases the other down button of its group (same parent, same group); with AllowAllUp a
// second click releases it again.

#include "platform/fw/controls/custom_control.h"
#include "platform/fw/stdctrls/control_actions.h"
#include "platform/fw/stdctrls/std_types.h"

class TBitmap;
class TPicture;

class TCustomLabel : public TGraphicControl
{
    FW_CLASS(TCustomLabel, TGraphicControl)

public:
    explicit TCustomLabel(TComponent *AOwner);

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    /// Without a background of its own the parent shows through.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);
    TWinControl *FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl *Value);
    void Loaded() override;

protected:
    void Paint() override;
    void Dispatch(TMessage &Message) override;
    void Notification(TComponent *AComponent, TOperation Operation) override;
    /// Sizes the label to its text (AutoSize).
    void AdjustBounds();

private:
    UINT TextFlags() const;

    TWinControl *FFocusControl = nullptr;
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FAutoSize = true;
    bool FWordWrap = false;
    bool FTransparent = false;
    bool FShowAccelChar = true;
};

class TLabel : public TCustomLabel
{
    FW_CLASS(TLabel, TCustomLabel)

public:
    explicit TLabel(TComponent *AOwner)
        : TCustomLabel(AOwner)
    {}
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

class TBevel : public TGraphicControl
{
    FW_CLASS(TBevel, TGraphicControl)

public:
    explicit TBevel(TComponent *AOwner);

    TBevelShape Shape() const { return FShape; }
    void SetShape(TBevelShape Value);
    TBevelStyle Style() const { return FStyle; }
    void SetStyle(TBevelStyle Value);

protected:
    void Paint() override;

private:
    TBevelShape FShape = bsBox;
    TBevelStyle FStyle = bsLowered;
};

class TImage : public TGraphicControl
{
    FW_CLASS(TImage, TGraphicControl)

public:
    explicit TImage(TComponent *AOwner);
    ~TImage() override;

    TPicture *Picture() const { return FPicture.get(); }
    void SetPicture(TPicture *Value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool Value);
    bool Center() const { return FCenter; }
    void SetCenter(bool Value);
    bool Proportional() const { return FProportional; }
    void SetProportional(bool Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    /// Where the picture is drawn, in the image's coordinates.
    TRect DestRect() const;

protected:
    void Paint() override;

private:
    void PictureChanged(TObject *Sender);

    TOwnedPtr<TPicture> FPicture;
    bool FStretch = false;
    bool FCenter = false;
    bool FProportional = false;
    bool FTransparent = false;
    bool FAutoSize = false;
};

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

class TSpeedButton : public TGraphicControl
{
    FW_CLASS(TSpeedButton, TGraphicControl)

public:
    explicit TSpeedButton(TComponent *AOwner);
    ~TSpeedButton() override;

    /// Its picture; a strip of NumGlyphs images (up, disabled, down, held down), the colour of
    /// the lower-left pixel transparent.
    TBitmap *Glyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap *Value);
    Integer NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(Integer Value);
    bool Down() const { return FDown; }
    void SetDown(bool Value);
    Integer GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(Integer Value);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout Value);
    Integer Spacing() const { return FSpacing; }
    void SetSpacing(Integer Value);
    Integer Margin() const { return FMargin; }
    void SetMargin(Integer Value);
    TButtonState State() const { return FState; }

    TBasicAction *Action() const { return FActionClient.Action(); }
    void SetAction(TBasicAction *Value) { FActionClient.SetAction(Value); }

    void Click() override;

protected:
    void Paint() override;
    /// Called when the action is set and whenever its image changes; nothing here.
    virtual void ActionChange(TObject *Sender, bool CheckDefaults);
    void Dispatch(TMessage &Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
    void UpdateExclusive();
    void DrawGlyph(TCanvas *Canvas, TPoint At);

    TOwnedPtr<TBitmap> FGlyph;
    TControlActionClient FActionClient;
    Integer FNumGlyphs = 1;
    Integer FGroupIndex = 0;
    Integer FSpacing = 4;
    Integer FMargin = -1;
    TButtonLayout FLayout = blGlyphLeft;
    TButtonState FState = bsUp;
    bool FDown = false;
    bool FAllowAllUp = false;
    bool FFlat = false;
    bool FDragging = false;
    bool FMouseInControl = false;
};
