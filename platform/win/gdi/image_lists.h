#pragma once

// Image lists: images of one size kept side by side in an image strip, with a monochrome mask
// strip beside it (1 = transparent), drawn masked, with a background colour, or with alpha for
// 32-bit images that carry it.

#include "platform/win/gdi/gdi_types.h"

class TImageListData;
using HIMAGELIST = TImageListData *;

inline constexpr UINT ILC_MASK = 0x0001;
inline constexpr UINT ILC_COLOR = 0x0000;
inline constexpr UINT ILC_COLORDDB = 0x00FE;
inline constexpr UINT ILC_COLOR4 = 0x0004;
inline constexpr UINT ILC_COLOR8 = 0x0008;
inline constexpr UINT ILC_COLOR16 = 0x0010;
inline constexpr UINT ILC_COLOR24 = 0x0018;
inline constexpr UINT ILC_COLOR32 = 0x0020;

inline constexpr UINT ILD_NORMAL = 0x0000;
inline constexpr UINT ILD_TRANSPARENT = 0x0001;
inline constexpr UINT ILD_BLEND25 = 0x0002;
inline constexpr UINT ILD_FOCUS = ILD_BLEND25;
inline constexpr UINT ILD_BLEND50 = 0x0004;
inline constexpr UINT ILD_SELECTED = ILD_BLEND50;
inline constexpr UINT ILD_MASK = 0x0010;
inline constexpr UINT ILD_IMAGE = 0x0020;

struct IMAGEINFO
{
    HBITMAP hbmImage = nullptr; // the list's strips: owned by the list, valid until it changes
    HBITMAP hbmMask = nullptr;
    TRect rcImage;
};

/// A list of width x height images; flags give the colour depth and whether it keeps masks.
/// Null for sizes outside 1..4096.
HIMAGELIST
ImageList_Create(Integer width, Integer height, UINT flags, Integer initial, Integer grow);
BOOL ImageList_Destroy(HIMAGELIST list);
Integer ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, Integer *width, Integer *height);
/// Changes the image size and removes every image.
BOOL ImageList_SetIconSize(HIMAGELIST list, Integer width, Integer height);
/// Adds the images of a bitmap (its width in whole images; a narrower bitmap gives one image);
/// mask may be null. Returns the first new index, -1 on failure.
Integer ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
/// Adds with a mask made from one colour: pixels of that colour become transparent.
Integer ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor);
BOOL ImageList_Replace(HIMAGELIST list, Integer index, HBITMAP image, HBITMAP mask);
/// Removes one image, or every image for -1.
BOOL ImageList_Remove(HIMAGELIST list, Integer index);
BOOL ImageList_GetImageInfo(HIMAGELIST list, Integer index, IMAGEINFO *info);
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color);
COLORREF ImageList_GetBkColor(HIMAGELIST list);
BOOL ImageList_Draw(HIMAGELIST list, Integer index, HDC dc, Integer x, Integer y, UINT style);
/// As Draw, with a size (0 = the image size), a background colour (CLR_NONE, CLR_DEFAULT or a
/// colour) and a blend colour for ILD_BLEND25/50 (CLR_DEFAULT = the highlight colour).
BOOL ImageList_DrawEx(HIMAGELIST list,
                      Integer index,
                      HDC dc,
                      Integer x,
                      Integer y,
                      Integer width,
                      Integer height,
                      COLORREF background,
                      COLORREF foreground,
                      UINT style);
