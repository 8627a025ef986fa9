// Transfers between bitmaps and caller memory in device-independent and device-dependent form.

#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/internal/dib_format.h"
#include "platform/win/gdi/internal/object_store.h"

#include <algorithm>
#include <cstring>

using namespace gdi_internal;

namespace {

// Fills the header fields that describe a bitmap of the given format.
void DescribeFormat(
    BITMAPINFO &info, const TPixelBuffer &format, Integer width, Integer height, bool topDown)
{
    BITMAPINFOHEADER &h = info.bmiHeader;
    h.biWidth = width;
    h.biHeight = topDown ? -height : height;
    h.biPlanes = 1;
    h.biBitCount = Word(format.BitCount());
    h.biSizeImage = DWORD(DibRowBytes(width, format.BitCount())) * DWORD(height);
    if (format.IsIndexed()) {
        h.biCompression = BI_RGB;
        h.biClrUsed = 0;
        std::copy(format.ColorTable().begin(), format.ColorTable().end(), info.bmiColors.begin());
    } else if (format.BitCount() == 16 || (format.BitCount() == 32 && !format.IsRaw32())) {
        h.biCompression = BI_BITFIELDS;
        for (std::size_t i = 0; i < 3; ++i) {
            info.bmiColors[i] = QuadFromDword(format.Masks()[i]);
        }
    } else {
        h.biCompression = BI_RGB;
    }
}

// Bitmap row (from the top) that a DIB scan line (counted in the buffer's memory order) maps to.
Integer BitmapRowOfScan(const TPixelBuffer &bitmap, bool dibTopDown, Integer scan)
{
    return dibTopDown ? scan : bitmap.Height() - 1 - scan;
}

} // namespace

Integer GetDIBits(HDC dc,
                  HBITMAP bitmap,
                  UINT startScan,
                  UINT scanLines,
                  void *bits,
                  BITMAPINFO *info,
                  UINT usage)
{
    (void)dc;
    TBitmapObject *object = AsBitmap(bitmap);
    if (object == nullptr || info == nullptr || info->bmiHeader.biSize < 40) {
        return 0;
    }
    const TPixelBuffer &src = object->Pixels;
    BITMAPINFOHEADER &h = info->bmiHeader;
    if (bits == nullptr && h.biBitCount == 0) {
        DescribeFormat(*info, src, src.Width(), src.Height(), false);
        return src.Height() > 0 ? src.Height() : 1;
    }
    // The destination format: the caller's bit count; its colour table is the bitmap's own
    // when the depths agree, the default one otherwise.
    TPixelBuffer format;
    const bool sameIndexed = src.IsIndexed() && src.BitCount() == h.biBitCount;
    const std::vector<RGBQUAD> table
        = sameIndexed ? src.ColorTable() : TPixelBuffer::DefaultColorTable(h.biBitCount);
    const bool topDown = h.biHeight < 0;
    if (!format.Create(src.Width(),
                       1,
                       h.biBitCount,
                       false,
                       table.empty() ? nullptr : table.data(),
                       Integer(table.size()))) {
        return 0;
    }
    DescribeFormat(*info, format, src.Width(), src.Height(), topDown);
    (void)usage;
    if (bits == nullptr) {
        return src.Height() > 0 ? src.Height() : 1;
    }
    if (startScan >= UINT(src.Height())) {
        return 0;
    }
    const Integer lines = Integer(std::min<UINT>(scanLines, UINT(src.Height()) - startScan));
    const Integer stride = DibRowBytes(src.Width(), format.BitCount());
    auto *out = static_cast<Byte *>(bits);
    for (Integer k = 0; k < lines; ++k) {
        const Integer row = BitmapRowOfScan(src, topDown, Integer(startScan) + k);
        std::memset(format.Row(0), 0, std::size_t(stride));
        for (Integer x = 0; x < src.Width(); ++x) {
            format.PutNative(x, 0, ConvertNative(src, src.GetNative(x, row), format));
        }
        std::memcpy(out + std::size_t(k) * std::size_t(stride), format.Row(0), std::size_t(stride));
    }
    return lines;
}

Integer SetDIBits(HDC dc,
                  HBITMAP bitmap,
                  UINT startScan,
                  UINT scanLines,
                  const void *bits,
                  const BITMAPINFO *info,
                  UINT usage)
{
    (void)dc;
    TBitmapObject *object = AsBitmap(bitmap);
    if (object == nullptr || bits == nullptr || IsStockObject(bitmap)) {
        return 0;
    }
    TPixelBuffer format;
    if (!BufferForDibInfo(info, usage, format)) {
        return 0;
    }
    TPixelBuffer &dst = object->Pixels;
    const bool topDown = format.TopDown();
    if (startScan >= UINT(format.Height())) {
        return 0;
    }
    const Integer lines = Integer(std::min<UINT>(scanLines, UINT(format.Height()) - startScan));
    const Integer stride = format.Stride();
    const auto *in = static_cast<const Byte *>(bits);
    TPixelBuffer line;
    line.Create(format.Width(),
                1,
                format.BitCount(),
                true,
                format.ColorTable().data(),
                Integer(format.ColorTable().size()),
                format.Masks().data());
    for (Integer k = 0; k < lines; ++k) {
        const Integer scan = Integer(startScan) + k;
        // Scan lines of the caller's picture map onto the bitmap from the same end.
        const Integer row = topDown ? scan : dst.Height() - 1 - scan;
        if (row < 0 || row >= dst.Height()) {
            continue;
        }
        std::memcpy(line.Row(0), in + std::size_t(k) * std::size_t(stride), std::size_t(stride));
        const Integer width = std::min(dst.Width(), line.Width());
        for (Integer x = 0; x < width; ++x) {
            dst.PutNative(x, row, ConvertNative(line, line.GetNative(x, 0), dst));
        }
    }
    return lines;
}

LONG GetBitmapBits(HBITMAP bitmap, LONG byteCount, void *bits)
{
    TBitmapObject *object = AsBitmap(bitmap);
    if (object == nullptr || bits == nullptr || byteCount <= 0) {
        return 0;
    }
    const TPixelBuffer &p = object->Pixels;
    const Integer rowBytes = ((p.Width() * p.BitCount() + 15) / 16) * 2;
    LONG copied = 0;
    auto *out = static_cast<Byte *>(bits);
    for (Integer y = 0; y < p.Height() && copied < byteCount; ++y) {
        const LONG n = std::min<LONG>(rowBytes, byteCount - copied);
        std::memcpy(out + copied, p.Row(y), std::size_t(n));
        copied += n;
    }
    return copied;
}

LONG SetBitmapBits(HBITMAP bitmap, DWORD byteCount, const void *bits)
{
    TBitmapObject *object = AsBitmap(bitmap);
    if (object == nullptr || bits == nullptr || IsStockObject(bitmap)) {
        return 0;
    }
    TPixelBuffer &p = object->Pixels;
    const Integer rowBytes = ((p.Width() * p.BitCount() + 15) / 16) * 2;
    LONG copied = 0;
    const auto *in = static_cast<const Byte *>(bits);
    for (Integer y = 0; y < p.Height() && DWORD(copied) < byteCount; ++y) {
        const LONG n = std::min<LONG>(rowBytes, LONG(byteCount) - copied);
        std::memcpy(p.Row(y), in + copied, std::size_t(n));
        copied += n;
    }
    return copied;
}
