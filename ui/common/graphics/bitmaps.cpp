/*
 * Implements bitmaps with a nested update lock, a 32-bit variant with whole-picture pixel access,
 * and an alpha variant that runs an operation over its pixels. Pixel work goes through
 * GetBitmapPixels into a flat array of 0xAARRGGBB values and back through SetBitmapPixels, which
 * empties the array and marks the bitmap modified. Change notices meet in TqcBitmap::Changed,
 * which holds them back while the lock count is above zero and otherwise calls the virtual Update.
 * ApplyPixelOperation hands ProcessPixel its position through FCurrentPixel, so hatch data and
 * transparent colours must be set before it runs. Free functions at the end create bitmaps, blend
 * single pixels and mix system colours.
 */
#include "ui/common/graphics/bitmaps.h"

#include "platform/fw/scope_guards.h"
#include "platform/win/arithmetic.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/window/window_painting.h"
#include "ui/common/core/core_services.h"

#include <cmath>
#include <cstring>

namespace {

inline Byte ChannelB(Cardinal p)
{
    return Byte(p);
}
inline Byte ChannelG(Cardinal p)
{
    return Byte(p >> 8);
}
inline Byte ChannelR(Cardinal p)
{
    return Byte(p >> 16);
}
inline Byte ChannelA(Cardinal p)
{
    return Byte(p >> 24);
}
// Packs the channels in the order blue, green, red, alpha. The arguments are Integer so that
// results outside 0..255 arrive intact and are clamped here instead of wrapping in a Byte.
inline Cardinal MakePixel(Integer b, Integer g, Integer r, Integer a)
{
    return Cardinal(ClampChannel(b)) | (Cardinal(ClampChannel(g)) << 8)
           | (Cardinal(ClampChannel(r)) << 16) | (Cardinal(ClampChannel(a)) << 24);
}

/// Weighted grey in single precision, rounded to nearest with halves to even.
Byte WeightedGrey(Cardinal p, float wr, float wg, float wb)
{
    // Pure red with the weights 0.299, 0.587, 0.114 gives 0.299 * 255 = 76.245, stored as 76.
    const float v = wr * float(ChannelR(p)) + wg * float(ChannelG(p)) + wb * float(ChannelB(p));
    return Byte(ClampChannel(static_cast<Integer>(std::nearbyint(v))));
}

// Replaces blue, green and red by one grey value and keeps the alpha byte: 0x80FF0000 with grey 76
// (0x4C) becomes 0x804C4C4C.
Cardinal WithGrey(Cardinal p, Byte grey)
{
    return (p & 0xFF000000u) | (Cardinal(grey) << 16) | (Cardinal(grey) << 8) | grey;
}

} // namespace

// --- TqcBitmap ---

TqcBitmap::TqcBitmap(Integer AWidth, Integer AHeight, TPixelFormat AFormat)
{
    Initialize(AWidth, AHeight, AFormat);
}

TqcBitmap::~TqcBitmap()
{
    // The wrapper points at the canvas of the base class, so it goes while that canvas still
    // exists.
    FCanvasWrapper.reset();
}

// Sets format and size under one lock, so both changes end in a single forced notification. It
// runs from the constructor, where virtual calls stop at this class: the Update reached here is
// the empty one, not the format check of TqcBitmap32.
void TqcBitmap::Initialize(Integer AWidth, Integer AHeight, TPixelFormat AFormat)
{
    FCanvasWrapper = std::make_unique<TqcCanvas>(Canvas());
    BeginUpdate();
    TFinallyScope done([&] { EndUpdate(true); });
    SetPixelFormat(AFormat);
    SetSize(AWidth, AHeight);
}

void TqcBitmap::SetSize(Integer AWidth, Integer AHeight)
{
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    if (AWidth == Width() && AHeight == Height()) {
        return;
    }
    // The lock gathers whatever notices the base class raises while resizing. EndUpdate(false)
    // passes one on if at least one arrived.
    BeginUpdate();
    TFinallyScope done([&] { EndUpdate(false); });
    TBitmap::SetSize(AWidth, AHeight);
}

// Locks nest: each call needs its own EndUpdate, and notification waits until the count is back at
// 0.
void TqcBitmap::BeginUpdate()
{
    ++FLockCount;
}

void TqcBitmap::EndUpdate(bool AForceUpdate)
{
    // A surplus EndUpdate is ignored, so the count cannot become negative and upset a later lock.
    if (FLockCount <= 0) {
        return;
    }
    // The count is lowered before the test, because Changed would otherwise still see a lock and
    // merely set FModified again.
    if (--FLockCount == 0 && (AForceUpdate || FModified)) {
        Changed(this);
    }
}

void TqcBitmap::Changed(TObject *Sender)
{
    if (FLockCount > 0) {
        // Remembers that a change came in during the lock; EndUpdate(false) relies on this flag to
        // decide whether to notify.
        FModified = true;
        return;
    }
    TBitmap::Changed(Sender);
    Update();
    FModified = false;
}

void TqcBitmap::CopyBitmap(TBitmap *ASource, DWORD ARop)
{
    if (ASource == nullptr) {
        return;
    }
    // The rectangle has the size of the source, placed at (0, 0). BitBlt clips whatever reaches
    // beyond this bitmap, which is not resized to fit.
    CopyFrom(ASource, {0, 0, ASource->Width(), ASource->Height()}, {0, 0}, ARop);
}

void TqcBitmap::CopyFrom(TBitmap *ASource,
                         const TRect &ADestRect,
                         const TPoint &ASrcPoint,
                         DWORD ARop)
{
    // An empty bitmap on either side ends the call without a copy and without a change notice.
    if (ASource == nullptr || ASource->Empty() || Empty()) {
        return;
    }
    // BitBlt does not stretch: the width and height of ADestRect also set the size of the area
    // read from ASrcPoint.
    BitBlt(Canvas()->Handle(),
           ADestRect.Left,
           ADestRect.Top,
           ADestRect.Width(),
           ADestRect.Height(),
           ASource->Canvas()->Handle(),
           ASrcPoint.X,
           ASrcPoint.Y,
           ARop);
    Changed(this);
}

void TqcBitmap::Rotate(Integer AAngle, bool AFlipVertically)
{
    RotateBitmapPixels(this, AAngle, AFlipVertically);
}

// --- TqcBitmap32 ---

TqcBitmap32::TqcBitmap32(Integer AWidth, Integer AHeight, bool AClear)
    : TqcBitmap(AWidth, AHeight, pf32bit)
{
    // Within this constructor Clear resolves to TqcBitmap32::Clear, also when a TqcAlphaBitmap is
    // being built, so the pixels become zero and not the transparent background colour.
    if (AClear) {
        Clear();
    }
}

// Runs after each unlocked change, so switching the format away from 32 bits outside a lock raises
// the exception at once. Inside a lock the check waits for the last EndUpdate.
void TqcBitmap32::Update()
{
    if (PixelFormat() != pf32bit) {
        throw EqxException(QStringLiteral("Wrong PixelFormat"));
    }
}

void TqcBitmap32::Clear()
{
    if (Empty()) {
        return;
    }
    TRGBColors zeros(std::size_t(Width()) * std::size_t(Height()), 0u);
    SetBitmapPixels(this, zeros, false);
}

TRGBColors TqcBitmap32::GetPixels()
{
    TRGBColors pixels;
    GetBitmapPixels(this, false, pixels);
    return pixels;
}

void TqcBitmap32::SetPixels(const TRGBColors &APixels)
{
    // SetBitmapPixels empties the array it is given, so it gets a copy and the caller's pixels
    // stay intact.
    TRGBColors copy = APixels;
    SetBitmapPixels(this, copy, false);
}

// Overwrites the alpha byte alone. Blue, green and red are not rescaled, so premultiplied pixels
// do not stay premultiplied for the new alpha.
void TqcBitmap32::SetAlpha(Byte AValue)
{
    TRGBColors pixels = GetPixels();
    if (pixels.empty()) {
        return;
    }
    for (Cardinal &p : pixels) {
        p = (p & 0x00FFFFFFu) | (Cardinal(AValue) << 24);
    }
    SetBitmapPixels(this, pixels, false);
}

// True as soon as one pixel has a non-zero alpha, which includes a fully opaque picture. An empty
// bitmap gives false.
bool TqcBitmap32::HasAlpha()
{
    for (Cardinal p : GetPixels()) {
        if (ChannelA(p) != 0) {
            return true;
        }
    }
    return false;
}

void TqcBitmap32::LoadFromStream(TStream *Stream)
{
    BeginUpdate();
    TFinallyScope done([&] {
        // The stream may bring another format. It is turned to 32 bits while the lock still holds,
        // because EndUpdate leads to Update, which raises an exception for any other format.
        SetPixelFormat(pf32bit);
        EndUpdate(true);
    });
    TqcBitmap::LoadFromStream(Stream);
}

// --- TqcAlphaBitmap ---

TqcAlphaBitmap::TqcAlphaBitmap(Integer AWidth, Integer AHeight, Cardinal ATransparentBkColor)
    : TqcBitmap32(AWidth, AHeight)
    , FTransparentBkColor(ATransparentBkColor)
{}

void TqcAlphaBitmap::Clear()
{
    // A background colour with alpha 0 counts as no fill colour: the pixels then become zero, even
    // if its blue, green or red are set.
    if (ChannelA(FTransparentBkColor) != 0) {
        ApplyPixelOperation(poFill);
    } else {
        TqcBitmap32::Clear();
    }
}

void TqcAlphaBitmap::ResizeAndClear(Integer AWidth, Integer AHeight)
{
    SetSize(AWidth, AHeight);
    // The extra transparent colours are dropped as well, so they must be added again after a
    // resize. The background colour stays.
    FTransparentPixels.clear();
    Clear();
}

// The background colour must match in all four bytes, the listed colours in blue, green and red.
// With the default background 0, opaque black 0xFF000000 is not transparent, but it becomes so
// once black is in the list.
bool TqcAlphaBitmap::IsTransparentPixel(Cardinal APixel) const
{
    if (APixel == FTransparentBkColor) {
        return true;
    }
    const Cardinal bgr = APixel & 0x00FFFFFFu;
    for (Cardinal c : FTransparentPixels) {
        if ((c & 0x00FFFFFFu) == bgr) {
            return true;
        }
    }
    return false;
}

void TqcAlphaBitmap::AddTransparentColor(TColor AColor)
{
    AddColorToList(FTransparentPixels, AColor);
}

void TqcAlphaBitmap::SetHatchData(
    TColor AColor1, TColor AColor2, Byte AStep, Byte AAlpha1, Byte AAlpha2)
{
    // Both colours get alpha 255, which turns BlendPixel into a plain mix: the constant alpha
    // alone decides how much of the hatch colour shows.
    FHatchData.Color1 = ColorToPixel(AColor1, 255);
    FHatchData.Color2 = ColorToPixel(AColor2, 255);
    FHatchData.Alpha1 = AAlpha1;
    FHatchData.Alpha2 = AAlpha2;
    FHatchData.Step = AStep;
    ApplyPixelOperation(poHatch);
}

// Reads the whole picture, changes it pixel by pixel and writes it back in one step, so there is
// one notification, not one per pixel. An empty bitmap is left alone.
void TqcAlphaBitmap::ApplyPixelOperation(Integer AOperation)
{
    TRGBColors pixels;
    if (!GetBitmapPixels(this, false, pixels)) {
        return;
    }
    const Integer w = Width();
    const Integer h = Height();
    for (Integer x = 0; x < w; ++x) {
        for (Integer y = 0; y < h; ++y) {
            // Must be set before ProcessPixel, whose hatch case reads it. The array is bottom-up,
            // so Y = 0 is the bottom row of the picture.
            FCurrentPixel = {x, y};
            ProcessPixel(pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)], AOperation);
        }
    }
    SetBitmapPixels(this, pixels, false);
}

// Changes one pixel in place. Transparency is judged once, on the value before the change. Opaque,
// hatch, fill and clear alpha ignore it, and an unknown operation code leaves the pixel as it is.
void TqcAlphaBitmap::ProcessPixel(Cardinal &P, Integer AOperation) const
{
    const bool transparent = IsTransparentPixel(P);
    switch (AOperation) {
    case poLighten:
        if (!transparent) {
            if (ChannelA(P) == 255) {
                // Moves an opaque channel 30% of the way to white: 55 becomes 55 + 200 * 3 / 10 =
                // 115, and 255 stays 255.
                auto up = [](Integer c) { return c + MulDiv(255 - c, 3, 10); };
                P = MakePixel(up(ChannelB(P)), up(ChannelG(P)), up(ChannelR(P)), 255);
            } else {
                // Scales alpha together with the colours, so premultiplied pixels keep their
                // proportion: 51 becomes 51 * 200 / 255 = 40.
                auto down = [](Integer c) { return MulDiv(c, 200, 255); };
                P = MakePixel(
                    down(ChannelB(P)), down(ChannelG(P)), down(ChannelR(P)), down(ChannelA(P)));
            }
        }
        break;
    case poDisable:
        if (!transparent) {
            P = WithGrey(P, WeightedGrey(P, 0.299f, 0.587f, 0.114f));
            // Lays the shadow colour over the grey. The effective alpha is 238 / 255 * 192 =
            // 179.2, so about 30% of the grey (1 - 179.2 / 255) remains.
            P = BlendPixel(ColorToPixel(clBtnShadow, 0xC0), P, 238);
        }
        break;
    case poGreyscale:
        if (!transparent) {
            P = WithGrey(P, Byte((ChannelR(P) + ChannelG(P) + ChannelB(P)) / 3));
        }
        break;
    case poOpaque:
        P |= 0xFF000000u;
        break;
    case poMask:
        P = transparent ? 0xFFFFFFFFu : 0u;
        break;
    case poFade:
        if (!transparent) {
            P = WithGrey(P, WeightedGrey(P, 0.299f, 0.587f, 0.114f));
        }
        break;
    case poGrey:
        if (!transparent) {
            P = WithGrey(P, WeightedGrey(P, 0.0729f, 0.7146f, 0.2125f));
        }
        break;
    case poRestoreAlpha:
        // Gives full alpha to pixels that have none, as GDI drawing often leaves them. Partial
        // alpha is kept, and so are the transparent colours.
        if (!transparent && ChannelA(P) == 0) {
            P |= 0xFF000000u;
        }
        break;
    case poHatch: {
        // A step of 0 is raised to 1, since it is used as a divisor below.
        const Integer step = std::max<Integer>(FHatchData.Step, 1);
        // Makes a checkerboard of squares with side step. With step 4, pixel (5, 2) gives 1 + 0 =
        // 1, which is odd and takes Color2; (5, 6) gives 1 + 1 = 2 and takes Color1.
        if ((FCurrentPixel.X / step + FCurrentPixel.Y / step) % 2 != 0) {
            P = BlendPixel(FHatchData.Color2, P, FHatchData.Alpha2);
        } else {
            P = BlendPixel(FHatchData.Color1, P, FHatchData.Alpha1);
        }
        break;
    }
    case poFill:
        P = FTransparentBkColor;
        break;
    case poClearAlpha:
        P &= 0x00FFFFFFu;
        break;
    default:
        break;
    }
}

Cardinal ColorToPixel(TColor AColor, Byte AAlpha)
{
    // ColorToRGB turns system colours into real ones. A COLORREF has red in the low byte while a
    // pixel has blue there, so red and blue change places: 0x000000FF becomes 0x00FF0000.
    const COLORREF rgb = static_cast<COLORREF>(ColorToRGB(AColor));
    return Cardinal(GetBValue(rgb)) | (Cardinal(GetGValue(rgb)) << 8)
           | (Cardinal(GetRValue(rgb)) << 16) | (Cardinal(AAlpha) << 24);
}

void AddColorToList(std::vector<Cardinal> &AList, TColor AColor)
{
    // Stored with alpha 0, which does no harm because IsTransparentPixel masks the alpha of listed
    // colours.
    AList.push_back(ColorToPixel(AColor, 0));
}

// --- pixel arrays ---

bool GetBitmapPixels(TBitmap *ABitmap, bool ATopDown, TRGBColors &APixels)
{
    // Returns false with an empty array for a null or empty bitmap. Otherwise the array holds
    // width * height pixels, row after row without gaps.
    APixels.clear();
    if (ABitmap == nullptr || ABitmap->Empty()) {
        return false;
    }
    TBitmap *source = ABitmap;
    TOwnedPtr<TBitmap> converted;
    // Other formats are converted in a temporary copy, so reading does not change the format of
    // the caller's bitmap.
    if (ABitmap->PixelFormat() != pf32bit) {
        converted.reset(new TBitmap);
        converted->Assign(ABitmap);
        converted->SetPixelFormat(pf32bit);
        source = converted.get();
    }
    const Integer w = source->Width();
    const Integer h = source->Height();
    APixels.resize(std::size_t(w) * std::size_t(h));
    for (Integer row = 0; row < h; ++row) {
        // Row 0 of ScanLine is the top.
        const Integer target = ATopDown ? row : h - 1 - row;
        std::memcpy(&APixels[std::size_t(target) * std::size_t(w)],
                    source->ScanLine(row),
                    std::size_t(w) * sizeof(Cardinal));
    }
    return true;
}

// Consumes APixels: the array is empty on return on every path, including those that write
// nothing. ATopDown must match the value used for reading, or the picture comes out upside down.
void SetBitmapPixels(TBitmap *ABitmap, TRGBColors &APixels, bool ATopDown)
{
    if (ABitmap == nullptr || ABitmap->Empty()) {
        APixels.clear();
        return;
    }
    const Integer w = ABitmap->Width();
    const Integer h = ABitmap->Height();
    // An array too short for the bitmap is rejected whole, since the row copies would read past
    // its end. Surplus pixels are ignored.
    if (APixels.size() < std::size_t(w) * std::size_t(h)) {
        APixels.clear();
        return;
    }
    if (ABitmap->PixelFormat() == pf32bit) {
        for (Integer row = 0; row < h; ++row) {
            const Integer source = ATopDown ? row : h - 1 - row;
            std::memcpy(ABitmap->ScanLine(row),
                        &APixels[std::size_t(source) * std::size_t(w)],
                        std::size_t(w) * sizeof(Cardinal));
        }
    } else {
        // Fills a 32-bit bitmap first and lets BitBlt convert to the target format. The inner call
        // takes the 32-bit branch, so the recursion is one level deep.
        TBitmap temp(w, h, pf32bit);
        SetBitmapPixels(&temp, APixels, ATopDown);
        BitBlt(ABitmap->Canvas()->Handle(), 0, 0, w, h, temp.Canvas()->Handle(), 0, 0, SRCCOPY);
    }
    APixels.clear();
    // One change notification (through the bitmap's own Changed).
    ABitmap->SetModified(true);
}

void SetBitmapFormatAndSize(TBitmap *ABitmap, Integer AWidth, Integer AHeight, TPixelFormat AFormat)
{
    ABitmap->SetPixelFormat(AFormat);
    ABitmap->SetWidth(AWidth);
    ABitmap->SetHeight(AHeight);
}

TOwnedPtr<TBitmap> CreateBitmapOfSize(Integer AWidth, Integer AHeight, TPixelFormat AFormat)
{
    TOwnedPtr<TBitmap> bitmap(new TBitmap);
    SetBitmapFormatAndSize(bitmap.get(), AWidth, AHeight, AFormat);
    return bitmap;
}

TOwnedPtr<TBitmap> CreateBitmapForRect(const TRect &R, TPixelFormat AFormat)
{
    return CreateBitmapOfSize(R.Width(), R.Height(), AFormat);
}

TOwnedPtr<TBitmap> CreateBitmapFromSize(const TSize &ASize, TPixelFormat AFormat)
{
    return CreateBitmapOfSize(ASize.cx, ASize.cy, AFormat);
}

Integer GetBitmapBitsPerPixel(TBitmap *ABitmap)
{
    switch (ABitmap->PixelFormat()) {
    case pf1bit:
        return 1;
    case pf4bit:
        return 4;
    case pf8bit:
        return 8;
    // Pixels of 15 bits are stored in 16.
    case pf15bit:
    case pf16bit:
        return 16;
    case pf24bit:
        return 24;
    case pf32bit:
        return 32;
    default:
        // Formats without a fixed depth, such as pfDevice, take theirs from the bitmap's device
        // context.
        return GetDeviceCaps(ABitmap->Canvas()->Handle(), BITSPIXEL);
    }
}

TOwnedPtr<TBitmap> CopyDCToBitmap32(HDC ASourceDC, const TRect &ASourceRect)
{
    TOwnedPtr<TBitmap> bitmap = CreateBitmapForRect(ASourceRect, pf32bit);
    if (bitmap->Empty()) {
        return bitmap;
    }
    HDC dc = bitmap->Canvas()->Handle();
    // Blackened first, so that parts the copy does not reach, such as an area beyond the source
    // surface, have a defined content.
    PatBlt(dc, 0, 0, bitmap->Width(), bitmap->Height(), BLACKNESS);
    BitBlt(dc,
           0,
           0,
           bitmap->Width(),
           bitmap->Height(),
           ASourceDC,
           ASourceRect.Left,
           ASourceRect.Top,
           SRCCOPY);
    return bitmap;
}

// --- blending ---

Cardinal BlendPixel(Cardinal ASource, Cardinal ADest, Byte AConstantAlpha)
{
    // The colours of ASource already contain its alpha, so they are scaled by the constant alpha
    // alone, while the destination is scaled by what the source leaves uncovered. Source
    // 0x80800000 over white with constant alpha 255 gives c = 1, d = 128 and e = 127 / 255: red
    // 128 + 127 = 255, green and blue 127, alpha 255, so 0xFFFF7F7F.
    const double c = AConstantAlpha / 255.0;
    const double d = c * ChannelA(ASource);
    const double e = 1.0 - d / 255.0;
    auto mix = [&](Byte s, Byte t) {
        // The clamp matters for sources that are not premultiplied, whose sum can exceed 255.
        return ClampChannel(static_cast<Integer>(std::nearbyint(c * s + e * t)));
    };
    const Integer alpha
        = ClampChannel(static_cast<Integer>(std::nearbyint(d + e * ChannelA(ADest))));
    return MakePixel(mix(ChannelB(ASource), ChannelB(ADest)),
                     mix(ChannelG(ASource), ChannelG(ADest)),
                     mix(ChannelR(ASource), ChannelR(ADest)),
                     alpha);
}

// --- colours ---

Integer ClampChannel(Integer AValue)
{
    return std::clamp(AValue, 0, 255);
}

TColor NearestScreenColor(TColor AColor)
{
    // A null window means the screen. The context is borrowed and must be released after the
    // query.
    HDC dc = GetDC(nullptr);
    const COLORREF c = GetNearestColor(dc, static_cast<COLORREF>(ColorToRGB(AColor)));
    ReleaseDC(nullptr, dc);
    return static_cast<TColor>(c);
}

TColor MixSystemColors(Integer AFacePercent, Integer AHighlightPercent, Integer AWindowPercent)
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    if (face == 0 || face == 0xFFFFFF) {
        return static_cast<TColor>(highlight);
    }
    auto channel = [&](Byte f, Byte h, Byte w) {
        // Percentages may be negative, so the sum can leave 0..255 and is clamped. With -2, 30 and
        // 72, a face of 200, a highlight of 50 and a window of 250 give -4 + 15 + 180 = 191.
        return ClampChannel(MulDiv(f, AFacePercent, 100) + MulDiv(h, AHighlightPercent, 100)
                            + MulDiv(w, AWindowPercent, 100));
    };
    return static_cast<TColor>(
        RGB(Byte(channel(GetRValue(face), GetRValue(highlight), GetRValue(window))),
            Byte(channel(GetGValue(face), GetGValue(highlight), GetGValue(window))),
            Byte(channel(GetBValue(face), GetBValue(highlight), GetBValue(window)))));
}

TColor GetLightPressedColor()
{
    return NearestScreenColor(MixSystemColors(14, 44, 40));
}

TColor GetLightSelectionColor()
{
    return NearestScreenColor(MixSystemColors(-2, 30, 72));
}
