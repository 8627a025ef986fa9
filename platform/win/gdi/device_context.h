#pragma once

// Device contexts: creation, selected objects, colours and modes, origins, the save/restore stack
// and device capabilities. Coordinates are logical pixels (MM_TEXT): device = logical - window
// origin + viewport origin.

#include "platform/win/gdi/gdi_types.h"

/// A memory context (with a one-pixel monochrome bitmap selected) compatible with dc (may be null).
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);

/// Selects a pen, brush, font, bitmap (memory contexts only) or region (as the clip region).
/// Returns the previous object, or for a region the clip type; null on failure.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);

/// Saves the whole state; returns the new depth (1 for the first save), 0 on failure.
Integer SaveDC(HDC dc);
/// Restores the state saved at the given depth (positive) or that many saves back (negative).
BOOL RestoreDC(HDC dc, Integer savedDc);

COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
Integer SetBkMode(HDC dc, Integer mode);
Integer GetBkMode(HDC dc);
Integer SetROP2(HDC dc, Integer rop2);
Integer GetROP2(HDC dc);
Integer SetPolyFillMode(HDC dc, Integer mode);
Integer GetPolyFillMode(HDC dc);
Integer SetStretchBltMode(HDC dc, Integer mode);
Integer GetStretchBltMode(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
Integer SetTextCharacterExtra(HDC dc, Integer extra);
Integer GetTextCharacterExtra(HDC dc);
COLORREF SetDCBrushColor(HDC dc, COLORREF color);
COLORREF GetDCBrushColor(HDC dc);
COLORREF SetDCPenColor(HDC dc, COLORREF color);
COLORREF GetDCPenColor(HDC dc);
Integer SetMapMode(HDC dc, Integer mode); // only MM_TEXT exists
Integer GetMapMode(HDC dc);
Integer SetGraphicsMode(HDC dc, Integer mode);
Integer GetGraphicsMode(HDC dc);

BOOL SetWindowOrgEx(HDC dc, Integer x, Integer y, TPoint *previous);
BOOL GetWindowOrgEx(HDC dc, TPoint *origin);
BOOL OffsetWindowOrgEx(HDC dc, Integer dx, Integer dy, TPoint *previous);
BOOL SetViewportOrgEx(HDC dc, Integer x, Integer y, TPoint *previous);
BOOL GetViewportOrgEx(HDC dc, TPoint *origin);
BOOL OffsetViewportOrgEx(HDC dc, Integer dx, Integer dy, TPoint *previous);
BOOL SetBrushOrgEx(HDC dc, Integer x, Integer y, TPoint *previous);
BOOL GetBrushOrgEx(HDC dc, TPoint *origin);
BOOL GetCurrentPositionEx(HDC dc, TPoint *position);
BOOL LPtoDP(HDC dc, TPoint *points, Integer count);
BOOL DPtoLP(HDC dc, TPoint *points, Integer count);

/// Answers of a 32-bit display at 96 pixels per inch.
Integer GetDeviceCaps(HDC dc, Integer index);
/// At 32 bits every colour exists; for an indexed bitmap the nearest table colour.
COLORREF GetNearestColor(HDC dc, COLORREF color);

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC dc);

/// Colour table of the indexed bitmap selected into a memory context.
UINT GetDIBColorTable(HDC dc, UINT first, UINT count, RGBQUAD *colors);
UINT SetDIBColorTable(HDC dc, UINT first, UINT count, const RGBQUAD *colors);

/// Drawing is immediate; kept for callers that flush before touching bitmap bits.
BOOL GdiFlush();
