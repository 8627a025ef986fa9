#pragma once

// The framework's drawing objects: font, pen and brush. Each holds its description, makes the
// platform object (Handle) on first use and tells its owner through OnChange whenever a value
// really changes (the canvas then lets go of the old platform object). Colours are TColor values;
// system colours resolve through the fixed colour table.

#include "platform/fw/classes.h"
#include "platform/fw/events.h"
#include "platform/fw/sets.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/gdi_types.h"

class TBitmap;

class TGraphicsObject : public TPersistent
{
    FW_CLASS(TGraphicsObject, TPersistent)

public:
    TGraphicsObject() = default;

    TNotifyEvent OnChange;

protected:
    virtual void Changed();
};

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
enum TFontQuality { fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType };
using TFontCharset = Byte;

class TFont : public TGraphicsObject
{
    FW_CLASS(TFont, TGraphicsObject)

public:
    /// "MS Sans Serif", 8 points (height -11), clWindowText, default charset.
    TFont();
    ~TFont() override;

    void Assign(TPersistent *Source) override;

    /// The platform font; made on first use and remade after a change.
    HFONT Handle();
    /// Takes over the description of a platform font (the caller keeps its handle).
    void SetHandle(HFONT Value);
    bool HandleAllocated() const { return FHandle != nullptr; }

    QString Name() const;
    void SetName(const QString &Value);
    /// Negative: character height in pixels; positive: cell height.
    Integer Height() const { return FData.lfHeight; }
    void SetHeight(Integer Value);
    /// Size in points at PixelsPerInch.
    Integer Size() const;
    void SetSize(Integer Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TFontStyles Style() const;
    void SetStyle(TFontStyles Value);
    TFontCharset Charset() const { return FData.lfCharSet; }
    void SetCharset(TFontCharset Value);
    TFontPitch Pitch() const;
    void SetPitch(TFontPitch Value);
    /// Angle of the text in tenths of a degree, counter-clockwise.
    Integer Orientation() const { return FData.lfOrientation; }
    void SetOrientation(Integer Value);
    TFontQuality Quality() const { return TFontQuality(FData.lfQuality); }
    void SetQuality(TFontQuality Value);
    Integer PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(Integer Value) { FPixelsPerInch = Value > 0 ? Value : 96; }

    /// The whole logical description (what Handle is made from).
    const LOGFONT &LogFont() const { return FData; }

protected:
    void Changed() override;

private:
    void Update(const LOGFONT &Data);
    void FreeHandle();

    LOGFONT FData;
    TColor FColor = clWindowText;
    Integer FPixelsPerInch = 96;
    HFONT FHandle = nullptr;
};

enum TPenStyle {
    psSolid,
    psDash,
    psDot,
    psDashDot,
    psDashDotDot,
    psClear,
    psInsideFrame,
    psUserStyle,
    psAlternate
};
enum TPenMode {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};

/// The binary raster operation (R2_*) of a pen mode, and back (pmCopy for an unknown code).
Integer PenModeToRop2(TPenMode Mode);
TPenMode Rop2ToPenMode(Integer Rop2);

class TPen : public TGraphicsObject
{
    FW_CLASS(TPen, TGraphicsObject)

public:
    /// A solid black pen one pixel wide that copies.
    TPen();
    ~TPen() override;

    void Assign(TPersistent *Source) override;

    HPEN Handle();
    /// Takes over the style, width and colour of a platform pen.
    void SetHandle(HPEN Value);
    bool HandleAllocated() const { return FHandle != nullptr; }

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    Integer Width() const { return FWidth; }
    void SetWidth(Integer Value);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle Value);
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode Value);

private:
    void FreeHandle();

    TColor FColor = clBlack;
    Integer FWidth = 1;
    TPenStyle FStyle = psSolid;
    TPenMode FMode = pmCopy;
    HPEN FHandle = nullptr;
};

enum TBrushStyle {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};

class TBrush : public TGraphicsObject
{
    FW_CLASS(TBrush, TGraphicsObject)

public:
    /// A solid white brush.
    TBrush();
    ~TBrush() override;

    void Assign(TPersistent *Source) override;

    HBRUSH Handle();
    /// Takes over the style, colour and hatch of a platform brush.
    void SetHandle(HBRUSH Value);
    bool HandleAllocated() const { return FHandle != nullptr; }

    TColor Color() const { return FColor; }
    /// Setting a colour makes a clear brush solid.
    void SetColor(TColor Value);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle Value);
    /// A pattern bitmap (not owned); the brush paints with it while it is set.
    TBitmap *Bitmap() const { return FBitmap; }
    void SetBitmap(TBitmap *Value);

private:
    void FreeHandle();

    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
    TBitmap *FBitmap = nullptr;
    HBRUSH FHandle = nullptr;
};

/// A TColor as the platform colour value (system colours resolved).
COLORREF ColorToColorRef(TColor Color);
