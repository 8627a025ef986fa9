#pragma once

// The drawing surface every painter of the libraries receives: a wrapper around a framework
// canvas with save and restore stacks for the device context, the clip region and the drawing
// objects, frames, edges and strips on chosen sides, tiled background fills aligned to the
// canvas origin, text output with the libraries' own text flags (and an embossed disabled look),
// and clip-region arithmetic through TqcRegion. Two shared descendants measure text on the
// screen (GetScreenCanvas) and draw on foreign device contexts in nested paint levels
// (GetPaintCanvas).

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/win/gdi/gdi_types.h"

#include <memory>
#include <vector>

// Text flags of the libraries.
inline constexpr Integer qcAlignLeft = 0x0001;
inline constexpr Integer qcAlignRight = 0x0002;
inline constexpr Integer qcAlignHCenter = 0x0004;
inline constexpr Integer qcAlignTop = 0x0008;
inline constexpr Integer qcAlignBottom = 0x0010;
inline constexpr Integer qcAlignVCenter = 0x0020;
inline constexpr Integer qcSingleLine = 0x0040;
inline constexpr Integer qcDontClip = 0x0080;
inline constexpr Integer qcExpandTabs = 0x0100;
inline constexpr Integer qcShowPrefix = 0x0200;
inline constexpr Integer qcWordBreak = 0x0400;
inline constexpr Integer qcShowEndEllipsis = 0x0800;
inline constexpr Integer qcCalcRect = 0x1000;
inline constexpr Integer qcShowPathEllipsis = 0x2000;
inline constexpr Integer qcDontBreakChars = 0x4000;
inline constexpr Integer qcNoFullWidthCharBreak = 0x8000;

/// The platform's text-drawing flags of a set of library text flags.
UINT QcTextFlagsToDrawTextFlags(Integer Flags);

// Borders as a mask.
inline constexpr Integer qcBorderLeft = 1;
inline constexpr Integer qcBorderTop = 2;
inline constexpr Integer qcBorderRight = 4;
inline constexpr Integer qcBorderBottom = 8;
inline constexpr Integer qcBordersAll = 15;

enum TqcRegionOperation { roSet, roAdd, roSubtract, roIntersect };

/// The owner of one platform region.
class TqcRegion
{
public:
    /// An empty region.
    TqcRegion();
    /// Takes ownership of the handle.
    explicit TqcRegion(HRGN AHandle);
    explicit TqcRegion(const TRect &R);
    TqcRegion(Integer Left, Integer Top, Integer Right, Integer Bottom);
    ~TqcRegion();
    TqcRegion(const TqcRegion &) = delete;
    TqcRegion &operator=(const TqcRegion &) = delete;

    HRGN Handle() const { return FHandle; }
    bool IsEmpty() const;
    /// Combines the other region into this one; with ADestroyOther the other region is deleted
    /// (the caller gives up its pointer).
    void CombineWith(TqcRegion *ARegion, TqcRegionOperation AOperation, bool ADestroyOther = false);
    bool IsEqual(const TqcRegion *ARegion) const;
    bool IsEqualHandle(HRGN ARegion) const;
    void OffsetBy(Integer DX, Integer DY);
    TRect BoundsRect() const;

private:
    HRGN FHandle;
};

/// Parameters of a bordered background: a colour and an optional bitmap tiled over it.
struct TqcViewParams
{
    TColor Color = clDefault;
    TBitmap *Bitmap = nullptr;
};

class TqcCanvas
{
public:
    explicit TqcCanvas(TCanvas *ACanvas);
    virtual ~TqcCanvas();
    TqcCanvas(const TqcCanvas &) = delete;
    TqcCanvas &operator=(const TqcCanvas &) = delete;

    TCanvas *Canvas() const { return FCanvas; }
    HDC GetHandle() const { return FCanvas->Handle(); }
    TBrush *GetBrush() const { return FCanvas->Brush(); }
    TFont *GetFont() const { return FCanvas->Font(); }
    TPen *GetPen() const { return FCanvas->Pen(); }
    void SetFont(TFont *AFont) { FCanvas->SetFont(AFont); }
    TCopyMode GetCopyMode() const { return FCanvas->CopyMode(); }
    void SetCopyMode(TCopyMode Value) { FCanvas->SetCopyMode(Value); }

    void SetPixel(Integer X, Integer Y, TColor AColor);
    TPoint GetViewportOrigin() const;
    TPoint GetWindowOrigin() const;
    void SetViewportOrigin(const TPoint &P);
    void SetWindowOrigin(const TPoint &P);
    /// Viewport origin minus window origin.
    TPoint GetDCOrigin() const;
    void MovePenTo(Integer X, Integer Y);
    void DrawLineTo(Integer X, Integer Y);
    void DrawPolygon(const std::vector<TPoint> &Points);
    void DrawPolyline(const std::vector<TPoint> &Points);
    void CopyRectFrom(const TRect &Dest, TCanvas *ASource, const TRect &ASourceRect);
    void DrawGraphic(Integer X, Integer Y, TGraphic *AGraphic);
    /// Sets the brush colour only when it differs (the brush is not remade otherwise).
    void SetBrushColor(TColor AColor);
    void InvertRect(const TRect &R);

    // Fills, frames and strips.
    /// clNone draws nothing; clDefault fills with the current brush.
    void FillRectWithColor(const TRect &R, TColor AColor);
    /// Tiles the bitmap on the grid anchored at (0, 0), or fills with the brush without one;
    /// AExcludeRect then removes the rectangle from the clip region.
    void FillRectTiled(const TRect &R, TBitmap *ABitmap, bool AExcludeRect = false);
    void DrawTwoColorFrame(const TRect &R,
                           TColor ALeftTopColor,
                           TColor ARightBottomColor,
                           Integer ABorders = qcBordersAll,
                           Integer AWidth = 1);
    void Draw3DEdge(const TRect &R, bool ASunken, bool AOuter, Integer ABorders = qcBordersAll);
    void DrawBorderStrips(const TRect &R,
                          TColor AColor,
                          Integer AWidth,
                          Integer ABorders = qcBordersAll,
                          bool AExcludeRect = false);
    void DrawBorderedBackground(const TRect &R,
                                const TqcViewParams &AViewParams,
                                Integer ABorders,
                                TColor ABorderColor,
                                Integer ABorderWidth,
                                bool AExcludeRect = false);

    // Text.
    void OutputText(const QString &AText, const TRect &R, Integer AFlags, bool AEnabled = true);
    void CalcTextRect(const QString &AText, TRect &R, Integer AFlags);
    /// Vertical alignment: 0 none, 1 bottom, 2 centre.
    void AlignTextRectVertically(TRect &R,
                                 const QString &AText,
                                 Integer AVertAlignment,
                                 bool AWordBreak,
                                 bool AShowPrefix,
                                 bool AEnabled,
                                 bool ADontBreakChars);
    TSize GetTextExtent(const QString &AText);
    Integer GetTextWidth(const QString &AText) { return GetTextExtent(AText).cx; }
    Integer GetTextHeight(const QString &AText) { return GetTextExtent(AText).cy; }
    /// Sets the font and returns the height of "Qq".
    Integer GetFontHeight(TFont *AFont);
    /// Remakes the font with the escapement of the angle (degrees).
    void SetFontAngle(Integer ADegrees);

    // Stacks and clipping.
    void PushDC();
    void PopDC();
    void PushState();
    void PopState();
    void PushClipRegion();
    void PopClipRegion();
    /// A copy of the clip region (the 30000 x 30000 square without one); the caller owns it.
    std::unique_ptr<TqcRegion> GetClipRegionCopy(bool AConsiderOrigin = true);
    /// Takes ownership of the region when ADestroyRegion is set; otherwise leaves it unchanged.
    void ApplyClipRegion(TqcRegion *ARegion,
                         TqcRegionOperation AOperation = roSet,
                         bool ADestroyRegion = true,
                         bool AConsiderOrigin = true);
    void ExcludeFromClip(const TRect &R);
    void IntersectClip(const TRect &R);
    /// Makes the canvas's font, brush and pen copies of the ones selected into the context.
    void TakeObjectsFromDC(HDC DC);

    Integer SavedDCCount() const { return static_cast<Integer>(FSavedDCs.size()); }
    Integer SavedStateCount() const { return static_cast<Integer>(FSavedStates.size()); }

protected:
    /// Used by the paint canvas, which switches the wrapped canvas between paint levels.
    void SetCanvas(TCanvas *ACanvas) { FCanvas = ACanvas; }

private:
    struct TState
    {
        TOwnedPtr<TFont> Font;
        TOwnedPtr<TBrush> Brush;
        TOwnedPtr<TPen> Pen;
    };

    TCanvas *FCanvas;
    std::vector<Integer> FSavedDCs;
    std::vector<std::unique_ptr<TqcRegion>> FSavedRegions;
    std::vector<TState> FSavedStates;
};

/// Measures text on the screen's device context, which it fetches on demand and lets go of
/// after each measurement (ReleaseHandle).
class TqcScreenCanvas : public TqcCanvas
{
public:
    TqcScreenCanvas();
    ~TqcScreenCanvas() override;
    void ReleaseHandle();

private:
    std::unique_ptr<TCanvas> FScreenCanvas;
};

/// One shared canvas switched onto foreign device contexts or canvases in nested paint levels.
class TqcPaintCanvas : public TqcCanvas
{
public:
    TqcPaintCanvas();
    ~TqcPaintCanvas() override;

    void BeginPaintDC(HDC DC);
    void BeginPaintCanvas(TCanvas *ACanvas);
    /// Closes the most recent level; nothing without one.
    void EndPaintLevel();

private:
    struct TLevel
    {
        TCanvas *PrevCanvas = nullptr;
        HDC PrevHandle = nullptr;
        HDC DC = nullptr;
        Integer SavedDC = 0;
        bool IsCanvasLevel = false;
    };
    std::unique_ptr<TCanvas> FOwnCanvas;
    std::vector<TLevel> FLevels;
};

/// The shared instances (null once the graphics unit has shut down).
TqcScreenCanvas *GetScreenCanvas();
TqcPaintCanvas *GetPaintCanvas();
/// Ends the shared canvases; later requests answer null.
void FinalizeSharedCanvases();
