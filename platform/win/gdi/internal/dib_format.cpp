#include "platform/win/gdi/internal/dib_format.h"

#include <cstring>

namespace gdi_internal {

Integer DibColorCount(const BITMAPINFOHEADER &header)
{
    if (header.biBitCount > 8) {
        return 0;
    }
    const Integer full = 1 << header.biBitCount;
    if (header.biClrUsed == 0 || header.biClrUsed > DWORD(full)) {
        return full;
    }
    return Integer(header.biClrUsed);
}

bool BufferForDibInfo(const BITMAPINFO *info, UINT usage, TPixelBuffer &out)
{
    if (info == nullptr) {
        return false;
    }
    const BITMAPINFOHEADER &h = info->bmiHeader;
    if (h.biSize < 40 || h.biWidth <= 0 || h.biHeight == 0 || h.biPlanes != 1) {
        return false;
    }
    const Integer bits = h.biBitCount;
    const bool fields = h.biCompression == BI_BITFIELDS;
    if (h.biCompression != BI_RGB && !(fields && (bits == 16 || bits == 32))) {
        return false;
    }
    const bool topDown = h.biHeight < 0;
    const Integer height = topDown ? -h.biHeight : h.biHeight;
    if (height <= 0) { // -INT_MIN
        return false;
    }
    DWORD masks[3] = {0, 0, 0};
    if (fields) {
        for (std::size_t i = 0; i < 3; ++i) {
            masks[i] = DwordFromQuad(info->bmiColors[i]);
        }
    }
    if (bits <= 8 && usage == DIB_RGB_COLORS) {
        return out.Create(
            h.biWidth, height, bits, topDown, info->bmiColors.data(), DibColorCount(h));
    }
    return out.Create(h.biWidth, height, bits, topDown, nullptr, 0, fields ? masks : nullptr);
}

void LoadDibBits(TPixelBuffer &buffer, const void *bits)
{
    if (bits != nullptr && buffer.SizeBytes() > 0) {
        std::memcpy(buffer.Bits(), bits, std::size_t(buffer.SizeBytes()));
    }
}

DWORD ConvertNative(const TPixelBuffer &src, DWORD value, const TPixelBuffer &dst)
{
    if (src.SameNativeFormat(dst)) {
        return value;
    }
    return dst.NativeFromColor(src.ColorFromNative(value));
}

} // namespace gdi_internal
