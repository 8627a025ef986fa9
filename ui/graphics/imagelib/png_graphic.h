#pragma once

// The image library's PNG reader. It reads the file chunk by chunk, inflates the image data row by
// row, reverses the row filters and lets the colour manager write each row into the bitmap in a
// pixel format chosen from the colour type and bit depth: 32-bit blue-green-red-alpha for RGB with
// alpha, 24 bits for RGB, indexes with a colour table for palette and grey images.

#include "ui/graphics/imagelib/deflate_decoder.h"
#include "ui/graphics/imagelib/image_lib_graphic.h"

#include <array>
#include <memory>
#include <vector>

class TPNGGraphic : public TImageLibGraphic
{
    FW_CLASS(TPNGGraphic, TImageLibGraphic)

public:
    TPNGGraphic();
    ~TPNGGraphic() override;

    /// Whether the stream holds more than the 8 bytes of a PNG signature and starts with it; the
    /// stream position is kept. Class operation.
    static bool CanLoadStream(TStream *Stream);
    static bool CanLoadFile(const QString &FileName);
    bool ReadImageInfo(TStream *Stream, Integer ImageIndex) override;
    void LoadFromStream(TStream *Stream) override;

    /// The predictor of the Paeth row filter.
    static Byte PaethValue(Byte Left, Byte Above, Byte UpperLeft);
    /// Reverses one row filter in place over `Count` bytes; `Previous` is the row above after its
    /// filter byte, `Distance` the bytes of one complete pixel.
    static void
    UnfilterRow(Byte Filter, Byte *Data, const Byte *Previous, Integer Distance, Integer Count);

private:
    struct TChunkHeader
    {
        Cardinal DataLength = 0;
        std::array<Byte, 4> TypeCode{};
    };
    struct TImageHeader
    {
        Cardinal Width = 0;
        Cardinal Height = 0;
        Byte BitDepth = 0;
        Byte ColorType = 0;
        Byte Compression = 0;
        Byte Filter = 0;
        Byte Interlace = 0;
    };

    bool ChunkIs(const char (&Code)[5]) const;
    void NextChunkHeader();
    void ReadChunkData();
    void SkipChunkData();
    void ReadExact(void *Buffer, Integer Count);
    Int64 BytesLeft() const;
    bool TakeImageHeader();
    Integer SetupTarget(Byte ColorType, Byte BitDepth);
    void ReadPalette();
    void ReadGamma();
    void ReadBackground();
    void ReadTransparency();
    void FillBackground();
    void DecodeRows();
    bool DecodeRow(Integer Row, Integer RowSize, Byte Mask);
    Integer InflateRow(Byte *Buffer, Integer Size);
    [[noreturn]] void RaiseInvalid(const char16_t *Text) const;

    std::unique_ptr<TLZ77Decoder> FInflater;
    Integer FDataSize = 0;
    std::vector<Byte> FChunkData;
    const Byte *FInputPos = nullptr;
    TChunkHeader FChunk;
    Cardinal FRunningCRC = 0;
    Integer FPixelBytes = 1;
    TImageHeader FHeader;

    TPaletteEntries FPalette;
    bool FHasPalette = false;
    TColor FTransparentValue = 0;
    /// A grey key names an index of the grey table; it becomes that entry's colour at decoding.
    bool FTransparentIsIndex = false;
    TColor FBackgroundValue = 0;
    /// Backgrounds of grey and palette images are indexes into the bitmap's table.
    bool FBackgroundIsIndex = false;

    std::array<std::vector<Byte>, 2> FRows;
    Integer FCurrentRow = 0;
    /// Set once the image data has run out; later rows keep the background.
    bool FDataExhausted = false;
};
