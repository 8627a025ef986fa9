#pragma once

// Builders for stored skins in tests: BMP files, the stored-skin layout and its compressed form.

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/streams.h"
#include "ui/skin/compression/zlib_streams.h"
#include "ui/skin/data/stored_skin.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>

namespace skin_test {

/// A 24-bit BMP file of the size, filled with one colour.
inline QByteArray BmpFile(Integer W, Integer H, TColor Color = 0x00336699)
{
    TBitmap b(W, H, pf24bit);
    b.Canvas()->Brush()->SetColor(Color);
    b.Canvas()->FillRect(TRect{0, 0, W, H});
    TMemoryStream out;
    b.SaveToStream(&out);
    return out.Bytes();
}

inline QByteArray Int32(Integer V)
{
    return QByteArray(reinterpret_cast<const char *>(&V), 4);
}

/// Tag, picture records (each a BMP or, when empty, the flag 1), active pictures, text.
inline QByteArray RawSkin(Integer Tag,
                          std::initializer_list<QByteArray> Records,
                          std::initializer_list<QByteArray> Active,
                          const QByteArray &Text)
{
    QByteArray raw = Int32(Tag);
    for (const QByteArray &r : Records) {
        raw += r.isEmpty() ? QByteArray(1, '\1') : QByteArray(1, '\0') + r;
    }
    raw += Int32(Integer(Active.size()));
    for (const QByteArray &a : Active) {
        raw += a;
    }
    return raw + Text;
}

inline QByteArray Compress(const QByteArray &Raw)
{
    TMemoryStream in;
    TMemoryStream out;
    if (!Raw.isEmpty()) {
        in.WriteBuffer(Raw.constData(), Integer(Raw.size()));
    }
    CompressStreamData(&in, &out);
    return out.Bytes();
}

inline QByteArray Inflate(const QByteArray &Compressed)
{
    TMemoryStream in;
    TMemoryStream out;
    in.WriteBuffer(Compressed.constData(), Integer(Compressed.size()));
    DecompressStreamData(&out, &in);
    return out.Bytes();
}

/// Description lines joined with CR LF.
inline QByteArray Text(std::initializer_list<const char *> Lines)
{
    QByteArray text;
    for (const char *l : Lines) {
        text += QByteArray(l) + "\r\n";
    }
    return text;
}

/// Block (C, R) of a blocks picture: a colour of its own, none of them black, white or the
/// usual key colour.
inline TColor BlockColor(Integer C, Integer R)
{
    return TColor(RGB(Byte(30 + C * 25), Byte(40 + R * 40), Byte(220 - C * 20)));
}

/// A picture of Columns x Rows square blocks of Size pixels, each of its BlockColor.
inline void PaintBlocks(TBitmap &Picture, Integer Columns, Integer Rows, Integer Size)
{
    Picture.SetSize(Columns * Size, Rows * Size);
    for (Integer c = 0; c < Columns; ++c) {
        for (Integer r = 0; r < Rows; ++r) {
            Picture.Canvas()->Brush()->SetColor(BlockColor(c, r));
            Picture.Canvas()->FillRect(TRect{c * Size, r * Size, c * Size + Size, r * Size + Size});
        }
    }
}

/// A compressed stored skin of one picture and the description text.
inline QByteArray PictureSkin(TBitmap &Picture, const QByteArray &Text)
{
    TMemoryStream bmp;
    Picture.SaveToStream(&bmp);
    return Compress(RawSkin(0, {{}, {}}, {bmp.Bytes()}, Text));
}

} // namespace skin_test
