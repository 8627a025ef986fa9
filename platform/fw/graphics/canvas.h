#pragma once

// The framework's canvas: a device context with a font, a pen and a brush that are selected
// into it only when a drawing call needs them (and let go of when they change), a copy mode for
// block transfers, a pen position and a lock count.

#include "platform/fw/graphics/graphics_objects.h"

#include <vector>

class TGraphic;

enum TCanvasStateItem { csHandleValid, csFontValid, csPenValid, csBrushValid };
using TCanvasState = TSet<TCanvasStateItem>;

using TCopyMode = DWORD;
inline constexpr TCopyMode cmBlackness = BLACKNESS;
inline constexpr TCopyMode cmDstInvert = DSTINVERT;
inline constexpr TCopyMode cmMergeCopy = MERGECOPY;
inline constexpr TCopyMode cmMergePaint = MERGEPAINT;
inline constexpr TCopyMode cmNotSrcCopy = NOTSRCCOPY;
inline constexpr TCopyMode cmNotSrcErase = NOTSRCERASE;
inline constexpr TCopyMode cmPatCopy = PATCOPY;
inline constexpr TCopyMode cmPatInvert = PATINVERT;
inline constexpr TCopyMode cmPatPaint = PATPAINT;
inline constexpr TCopyMode cmSrcAnd = SRCAND;
inline constexpr TCopyMode cmSrcCopy = SRCCOPY;
inline constexpr TCopyMode cmSrcErase = SRCERASE;
inline constexpr TCopyMode cmSrcInvert = SRCINVERT;
inline constexpr TCopyMode cmSrcPaint = SRCPAINT;
inline constexpr TCopyMode cmWhiteness = WHITENESS;

class TCanvas : public TPersistent
{
    FW_CLASS(TCanvas, TPersistent)

public:
    TCanvas();
    ~TCanvas() override;

    /// The device context; a canvas without one asks CreateHandle, and raises
    /// EInvalidOperation ("Canvas does not allow drawing") when it still has none.
    HDC Handle();
    /// The device context with the canvas's font, pen and brush selected into it, for code that
    /// draws on the context directly with the canvas's objects.
    HDC DrawingHandle();
    /// Lets go of the current context (its objects are deselected) and uses another one.
    void SetHandle(HDC Value);
    bool HandleAllocated() const { return FHandle != nullptr; }

    TFont *Font() const { return FFont.get(); }
    void SetFont(TFont *Value) { FFont->Assign(Value); }
    TPen *Pen() const { return FPen.get(); }
    void SetPen(TPen *Value) { FPen->Assign(Value); }
    TBrush *Brush() const { return FBrush.get(); }
    void SetBrush(TBrush *Value) { FBrush->Assign(Value); }
    TCopyMode CopyMode() const { return FCopyMode; }
    void SetCopyMode(TCopyMode Value) { FCopyMode = Value; }
    TPoint PenPos();
    void SetPenPos(TPoint Value) { MoveTo(Value.X, Value.Y); }
    /// ETO_* options that TextOut and TextRect add.
    Integer TextFlags() const { return FTextFlags; }
    void SetTextFlags(Integer Value) { FTextFlags = Value; }

    /// The colour of a pixel (clNone... outside the visible area: the platform's CLR_INVALID).
    TColor Pixels(Integer X, Integer Y);
    void SetPixels(Integer X, Integer Y, TColor Value);
    /// The visible area in logical coordinates.
    TRect ClipRect();

    Integer LockCount() const { return FLockCount; }
    void Lock() { ++FLockCount; }
    void Unlock()
    {
        if (FLockCount > 0) {
            --FLockCount;
        }
    }
    bool TryLock();

    void MoveTo(Integer X, Integer Y);
    void LineTo(Integer X, Integer Y);
    void Rectangle(Integer X1, Integer Y1, Integer X2, Integer Y2);
    void Rectangle(const TRect &Rect) { Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
    void RoundRect(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3);
    void Ellipse(Integer X1, Integer Y1, Integer X2, Integer Y2);
    void Ellipse(const TRect &Rect) { Ellipse(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
    void Polygon(const std::vector<TPoint> &Points);
    void Polyline(const std::vector<TPoint> &Points);
    /// Fills with the brush (nothing for a clear brush).
    void FillRect(const TRect &Rect);
    void FrameRect(const TRect &Rect);
    void DrawFocusRect(const TRect &Rect);

    /// Writes text at (X, Y) and moves the pen position to its end.
    void TextOut(Integer X, Integer Y, const QString &Text);
    /// Writes text at (X, Y) clipped to Rect, filling Rect with the brush unless it is clear.
    void TextRect(const TRect &Rect, Integer X, Integer Y, const QString &Text);
    TSize TextExtent(const QString &Text);
    Integer TextWidth(const QString &Text) { return TextExtent(Text).cx; }
    Integer TextHeight(const QString &Text) { return TextExtent(Text).cy; }

    void Draw(Integer X, Integer Y, TGraphic *Graphic);
    void StretchDraw(const TRect &Rect, TGraphic *Graphic);
    /// Copies (stretching) a rectangle of another canvas with the copy mode.
    void CopyRect(const TRect &Dest, TCanvas *Canvas, const TRect &Source);
    /// Lets go of the selected font, pen and brush (they are selected again when needed).
    void Refresh();

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    /// Makes a device context for a canvas that has none; the plain canvas has no way to.
    virtual void CreateHandle() {}
    virtual void Changing();
    virtual void Changed();
    void RequiredState(TCanvasState Required);
    TCanvasState State() const { return FState; }

private:
    void DeselectHandles();
    void FontChanged(TObject *Sender);
    void PenChanged(TObject *Sender);
    void BrushChanged(TObject *Sender);

    HDC FHandle = nullptr;
    TCanvasState FState;
    TOwnedPtr<TFont> FFont;
    TOwnedPtr<TPen> FPen;
    TOwnedPtr<TBrush> FBrush;
    TCopyMode FCopyMode = cmSrcCopy;
    TPoint FPenPos;
    Integer FTextFlags = 0;
    Integer FLockCount = 0;
};
