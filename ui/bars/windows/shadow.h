#pragma once

// The drop shadow of a bar window: up to five small borderless windows, strips along the right
// and bottom edges, placed right below the bar window and transparent to the mouse. With
// per-pixel alpha each strip fades out over four pixels; on a palette screen it is a plain
// two-pixel strip in the button-shadow colour. When a menu hangs from the item that opened it,
// the strips follow the outline of both, so that the two read as one shape.

#include "platform/fw/controls/custom_control.h"
#include "ui/common/graphics/bitmaps.h"

#include <array>
#include <memory>
#include <vector>

class TCustomqxBarControl;
class TqxBarShadow;

/// Ends of a strip that fade in instead of starting with a hard edge.
enum TqxBarShadowFade : Byte { sfLeft = 1, sfRight = 2, sfTop = 4 };
/// A horizontal strip under an edge (alpha varies with y) or a vertical strip right of one.
enum TqxBarShadowPartKind : Byte { spkHorizontal = 0, spkVertical = 1 };

/// Where one strip goes: its kind, the ends that fade and its screen rectangle.
struct TqxBarShadowPartPlace
{
    TqxBarShadowPartKind Kind = spkHorizontal;
    Byte EndFades = 0;
    TRect Bounds;
};

/// The strips around a window and the rectangle of its owner (empty for none) for a shadow of
/// thickness S, in the order they are made; empty rectangles make no strip.
std::vector<TqxBarShadowPartPlace>
CalcShadowParts(const TRect &AOwnerRect, const TRect &AWindowRect, Integer S);
/// Whether a strip of that size can carry its fades (each fade needs S by S).
bool CanShowShadowPart(Byte AEndFades, Integer AWidth, Integer AHeight, Integer S);
/// The premultiplied black pixels of a strip, rows from the top: alpha 15 per pixel line away
/// from the far edge, faded at its ends.
TRGBColors CalcShadowPixels(
    TqxBarShadowPartKind AKind, Byte AEndFades, Integer AWidth, Integer AHeight, Integer S);

class TqxBarShadowPart : public TCustomControl
{
    FW_CLASS(TqxBarShadowPart, TCustomControl)

public:
    TqxBarShadowPart(TqxBarShadow *AShadow, Byte AEndFades, TqxBarShadowPartKind AKind);
    ~TqxBarShadowPart() override;

    TqxBarShadow *Shadow() const { return FShadow; }
    Byte EndFades() const { return FEndFades; }
    TqxBarShadowPartKind Kind() const { return FKind; }
    TqcBitmap32 *Image() const { return FImage.get(); }
    TCustomqxBarControl *GetOwnerControl() const;
    bool CanShow() const;
    void SetPartBounds(const TRect &ARect);
    void UpdateImage();
    void ShowPart();
    void HidePart();

protected:
    void CreateParams(TCreateParams &Params) override;
    bool ShowsAsTopLevel() const override { return true; }
    void WndProc(TMessage &Message) override;
    void Paint() override;

private:
    void UpdateLayered();

    Byte FEndFades;
    std::unique_ptr<TqcBitmap32> FImage;
    TqxBarShadowPartKind FKind;
    TqxBarShadow *FShadow;
};

class TqxBarShadow : public TObject
{
    FW_CLASS(TqxBarShadow, TObject)

public:
    explicit TqxBarShadow(TCustomqxBarControl *AOwner);
    ~TqxBarShadow() override;

    TCustomqxBarControl *Owner() const { return FOwner; }
    bool Horizontal() const { return FHorizontal; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    /// The owner's rectangle (empty when not linked) and the window's bounds, in screen
    /// coordinates; every call makes all strips anew.
    void SetBounds(const TRect &AOwnerRect, const TRect &AWindowRect);
    void Refresh();
    void Show();
    void Hide();
    Integer PartCount() const;
    TqxBarShadowPart *Part(Integer Index) const { return FParts.at(size_t(Index)).get(); }

    /// 4 with per-pixel alpha, else 2.
    Integer GetShadowSize() const { return GetTransparent() ? 4 : 2; }
    /// Per-pixel alpha windows exist and the screen has more than 8 bits per pixel.
    static bool GetTransparent();
    /// Tests switch the opaque fallback on (true) or back to the screen's answer (false).
    static void SetForceOpaque(bool Value);

private:
    void CreateParts();
    void DestroyParts();
    void AddPart(const TqxBarShadowPartPlace &APlace);

    bool FHorizontal = true;
    TCustomqxBarControl *FOwner;
    std::array<std::unique_ptr<TqxBarShadowPart>, 5> FParts;
    bool FVisible = false;
    TRect FFirstRect;
    TRect FSecondRect;
};
