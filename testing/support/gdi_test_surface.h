#pragma once

// A memory device context over a 32-bit top-down bitmap for painting tests. Pixels are compared
// with ASCII pictures through the shared pixel matcher; the legends map colours (0x00BBGGRR) to
// characters.

#include "platform/win/gdi/gdi.h"
#include "testing/support/pixel_matcher.h"

#include <map>
#include <string>
#include <vector>

class TTestSurface
{
public:
    TTestSurface(Integer width, Integer height, COLORREF fill = 0xFFFFFF)
        : FWidth(width)
        , FHeight(height)
    {
        BITMAPINFO info;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biBitCount = 32;
        FDc = CreateCompatibleDC(nullptr);
        FBitmap = CreateDIBSection(FDc, &info, DIB_RGB_COLORS, &FBits);
        FOld = SelectObject(FDc, FBitmap);
        Fill(fill);
    }
    ~TTestSurface()
    {
        SelectObject(FDc, FOld);
        DeleteObject(FBitmap);
        DeleteDC(FDc);
    }
    TTestSurface(const TTestSurface &) = delete;
    TTestSurface &operator=(const TTestSurface &) = delete;

    HDC Dc() const { return FDc; }
    HBITMAP Bitmap() const { return FBitmap; }
    Integer Width() const { return FWidth; }
    Integer Height() const { return FHeight; }

    void Fill(COLORREF color)
    {
        HBRUSH brush = CreateSolidBrush(color);
        const TRect all{0, 0, FWidth, FHeight};
        SaveDC(FDc);
        SelectClipRgn(FDc, nullptr);
        SetViewportOrgEx(FDc, 0, 0, nullptr);
        SetWindowOrgEx(FDc, 0, 0, nullptr);
        FillRect(FDc, &all, brush);
        RestoreDC(FDc, -1);
        DeleteObject(brush);
    }

    /// The raw 32-bit pixel (blue, green, red, alpha in memory) at (x, y).
    DWORD Raw(Integer x, Integer y) const
    {
        return static_cast<const DWORD *>(
            FBits)[std::size_t(y) * std::size_t(FWidth) + std::size_t(x)];
    }
    /// The pixel's colour as 0x00BBGGRR, read straight from memory (no clip).
    COLORREF Color(Integer x, Integer y) const
    {
        const DWORD v = Raw(x, y);
        return RGB(Byte(v >> 16), Byte(v >> 8), Byte(v));
    }

    /// Compares the pixels from the rectangle's top-left corner with the picture.
    ::testing::AssertionResult Matches(const TRect &r,
                                       const std::map<COLORREF, char> &legend,
                                       const std::vector<std::string> &picture) const
    {
        testing_support::TPixelLegend byChar;
        for (const auto &[color, ch] : legend) {
            byChar[ch] = (DWORD(GetRValue(color)) << 16) | (DWORD(GetGValue(color)) << 8)
                         | GetBValue(color);
        }
        return testing_support::PixelsMatch(static_cast<const std::uint32_t *>(FBits),
                                            FWidth,
                                            FHeight,
                                            FWidth,
                                            r.Left,
                                            r.Top,
                                            picture,
                                            byChar);
    }
    ::testing::AssertionResult Matches(const std::map<COLORREF, char> &legend,
                                       const std::vector<std::string> &picture) const
    {
        return Matches(TRect{0, 0, FWidth, FHeight}, legend, picture);
    }

    /// Rows of the rectangle, one character per pixel, each row ending with '\n'.
    std::string Picture(const TRect &r, const std::map<COLORREF, char> &legend) const
    {
        std::string out;
        for (Integer y = r.Top; y < r.Bottom; ++y) {
            for (Integer x = r.Left; x < r.Right; ++x) {
                const auto it = legend.find(Color(x, y));
                out += it == legend.end() ? '?' : it->second;
            }
            out += '\n';
        }
        return out;
    }
    std::string Picture(const std::map<COLORREF, char> &legend) const
    {
        return Picture(TRect{0, 0, FWidth, FHeight}, legend);
    }

    /// Bounding box of the pixels that are not the given colour (empty when none).
    TRect InkBounds(COLORREF background) const
    {
        return InkBounds(TRect{0, 0, FWidth, FHeight}, background);
    }
    TRect InkBounds(const TRect &area, COLORREF background) const
    {
        TRect b{FWidth, FHeight, 0, 0};
        bool any = false;
        for (Integer y = area.Top; y < area.Bottom; ++y) {
            for (Integer x = area.Left; x < area.Right; ++x) {
                if (Color(x, y) != background) {
                    any = true;
                    b.Left = std::min(b.Left, x);
                    b.Top = std::min(b.Top, y);
                    b.Right = std::max(b.Right, x + 1);
                    b.Bottom = std::max(b.Bottom, y + 1);
                }
            }
        }
        return any ? b : TRect{};
    }

private:
    Integer FWidth;
    Integer FHeight;
    HDC FDc = nullptr;
    HBITMAP FBitmap = nullptr;
    HGDIOBJ FOld = nullptr;
    void *FBits = nullptr;
};

/// The rows of a picture written as one string with a line break after each row.
inline std::vector<std::string> Lines(const std::string &picture)
{
    std::vector<std::string> rows;
    std::string row;
    for (char ch : picture) {
        if (ch == '\n') {
            rows.push_back(row);
            row.clear();
        } else {
            row += ch;
        }
    }
    if (!row.empty()) {
        rows.push_back(row);
    }
    return rows;
}
