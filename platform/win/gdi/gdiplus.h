#pragma once

// The flat calls of the desktop's second graphics library (GDI+) that the program makes: images
// from encoded data, from pixels and from bitmaps, PNG encoding, drawing images with alpha and
// scaling, and solid or linear-gradient fills, all on a graphics object bound to a device
// context. Images live in Qt's image classes; stream arguments are byte arrays.

#include "platform/win/gdi/gdi_types.h"

#include <QByteArray>

enum GpStatus : Integer {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    ValueOverflow = 11,
    UnknownImageFormat = 13,
    GdiplusNotInitialized = 18,
};

using ARGB = DWORD;
using GpPixelFormat = Integer;
inline constexpr GpPixelFormat PixelFormat32bppRGB = 0x00022009;
inline constexpr GpPixelFormat PixelFormat32bppARGB = 0x0026200A;
inline constexpr GpPixelFormat PixelFormat32bppPARGB = 0x000E200B;

enum GpUnit : Integer { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2 };
enum LinearGradientMode : Integer {
    LinearGradientModeHorizontal = 0,
    LinearGradientModeVertical = 1,
    LinearGradientModeForwardDiagonal = 2,
    LinearGradientModeBackwardDiagonal = 3,
};
enum GpWrapMode : Integer {
    WrapModeTile = 0,
    WrapModeTileFlipX = 1,
    WrapModeTileFlipY = 2,
    WrapModeTileFlipXY = 3,
    WrapModeClamp = 4
};
/// How a scaled image is sampled: nearest neighbour copies whole source pixels; every other mode
/// draws smoothly.
enum InterpolationMode : Integer {
    InterpolationModeInvalid = -1,
    InterpolationModeDefault = 0,
    InterpolationModeLowQuality = 1,
    InterpolationModeHighQuality = 2,
    InterpolationModeBilinear = 3,
    InterpolationModeBicubic = 4,
    InterpolationModeNearestNeighbor = 5,
    InterpolationModeHighQualityBilinear = 6,
    InterpolationModeHighQualityBicubic = 7
};
inline constexpr UINT ImageLockModeRead = 1;
inline constexpr UINT ImageLockModeWrite = 2;

struct GpRect
{
    Integer X = 0;
    Integer Y = 0;
    Integer Width = 0;
    Integer Height = 0;
};

struct CLSID
{
    DWORD Data1 = 0;
    Word Data2 = 0;
    Word Data3 = 0;
    Byte Data4[8] = {};
    friend bool operator==(const CLSID &, const CLSID &) = default;
};

struct ImageCodecInfo
{
    CLSID Clsid;
    CLSID FormatID;
    QString CodecName;
    QString FormatDescription;
    QString FilenameExtension;
    QString MimeType;
    DWORD Flags = 0;
    DWORD Version = 1;
};

struct GdiplusStartupInput
{
    UINT GdiplusVersion = 1;
    void *DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = 0;
    BOOL SuppressExternalCodecs = 0;
};

using TGdiplusHookProc = GpStatus (*)(std::uintptr_t *token);
using TGdiplusUnhookProc = void (*)(std::uintptr_t token);
struct GdiplusStartupOutput
{
    TGdiplusHookProc NotificationHook = nullptr;
    TGdiplusUnhookProc NotificationUnhook = nullptr;
};

struct BitmapData
{
    UINT Width = 0;
    UINT Height = 0;
    Integer Stride = 0;
    GpPixelFormat PixelFormat = 0;
    void *Scan0 = nullptr;
    std::uintptr_t Reserved = 0;
};

class GpGraphics;
class GpImage;
class GpBrush;
using GpBitmap = GpImage;
using GpSolidFill = GpBrush;
using GpLineGradient = GpBrush;

/// Whether the library can be used: yes (tests can switch it off to cover the fallbacks).
bool GdiPlusAvailable();
void SetGdiPlusAvailable(bool available);

GpStatus GdiplusStartup(std::uintptr_t *token,
                        const GdiplusStartupInput *input,
                        GdiplusStartupOutput *output);
void GdiplusShutdown(std::uintptr_t token);
void *GdipAlloc(std::size_t size);
void GdipFree(void *pointer);

GpStatus GdipCreateFromHDC(HDC dc, GpGraphics **graphics);
GpStatus GdipDeleteGraphics(GpGraphics *graphics);
GpStatus GdipGetDC(GpGraphics *graphics, HDC *dc);
/// The graphics object's sampling of scaled images (InterpolationModeDefault when made).
GpStatus GdipSetInterpolationMode(GpGraphics *graphics, InterpolationMode mode);
GpStatus GdipGetInterpolationMode(GpGraphics *graphics, InterpolationMode *mode);
GpStatus GdipReleaseDC(GpGraphics *graphics, HDC dc);
GpStatus GdipGraphicsClear(GpGraphics *graphics, ARGB color);

GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill **brush);
GpStatus GdipCreateLineBrushFromRectI(const GpRect *rect,
                                      ARGB color1,
                                      ARGB color2,
                                      LinearGradientMode mode,
                                      GpWrapMode wrap,
                                      GpLineGradient **brush);
GpStatus GdipSetLineWrapMode(GpLineGradient *brush, GpWrapMode wrap);
GpStatus GdipCloneBrush(GpBrush *brush, GpBrush **clone);
GpStatus GdipDeleteBrush(GpBrush *brush);
GpStatus GdipFillRectangleI(
    GpGraphics *graphics, GpBrush *brush, Integer x, Integer y, Integer width, Integer height);

/// Decodes PNG, BMP, JPEG (whatever Qt reads) from encoded bytes.
GpStatus GdipCreateBitmapFromStream(const QByteArray &data, GpBitmap **bitmap);
/// A bitmap over the caller's pixels (kept, not copied): 32-bit rows of stride bytes.
GpStatus GdipCreateBitmapFromScan0(Integer width,
                                   Integer height,
                                   Integer stride,
                                   GpPixelFormat format,
                                   Byte *scan0,
                                   GpBitmap **bitmap);
GpStatus GdipCreateBitmapFromHBITMAP(HBITMAP source, HPALETTE palette, GpBitmap **bitmap);
/// A new 32-bit top-down bitmap with premultiplied pixels composed over the background.
GpStatus GdipCreateHBITMAPFromBitmap(GpBitmap *bitmap, HBITMAP *result, ARGB background);
GpStatus GdipCloneImage(GpImage *image, GpImage **clone);
GpStatus GdipDisposeImage(GpImage *image);
GpStatus GdipGetImageWidth(GpImage *image, UINT *width);
GpStatus GdipGetImageHeight(GpImage *image, UINT *height);
GpStatus GdipGetImageDimension(GpImage *image, float *width, float *height);
GpStatus GdipBitmapLockBits(
    GpBitmap *bitmap, const GpRect *rect, UINT flags, GpPixelFormat format, BitmapData *data);
GpStatus GdipBitmapUnlockBits(GpBitmap *bitmap, BitmapData *data);

/// Draws the source rectangle of the image scaled into the destination (alpha-blended, sampled
/// as the graphics object's interpolation mode says).
GpStatus GdipDrawImageRectRect(GpGraphics *graphics,
                               GpImage *image,
                               float dx,
                               float dy,
                               float dw,
                               float dh,
                               float sx,
                               float sy,
                               float sw,
                               float sh,
                               GpUnit unit);
GpStatus GdipDrawImageRectRectI(GpGraphics *graphics,
                                GpImage *image,
                                Integer dx,
                                Integer dy,
                                Integer dw,
                                Integer dh,
                                Integer sx,
                                Integer sy,
                                Integer sw,
                                Integer sh,
                                GpUnit unit);
GpStatus GdipDrawImageRectI(
    GpGraphics *graphics, GpImage *image, Integer x, Integer y, Integer width, Integer height);
GpStatus GdipDrawImage(GpGraphics *graphics, GpImage *image, float x, float y);

GpStatus GdipGetImageEncodersSize(UINT *count, UINT *size);
GpStatus GdipGetImageEncoders(UINT count, UINT size, ImageCodecInfo *encoders);
/// Encodes the image with the encoder's format (PNG) and appends the bytes to stream.
GpStatus GdipSaveImageToStream(GpImage *image,
                               QByteArray *stream,
                               const CLSID *encoder,
                               const void *parameters);
