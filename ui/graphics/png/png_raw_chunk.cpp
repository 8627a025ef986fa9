#include "ui/graphics/png/png_raw_chunk.h"

#include "ui/graphics/png/png_codec.h"

bool TPngRawChunk::WriteRaw(TStream *Stream)
{
    WritePngChunk(Stream, ChunkType.leftJustified(4, '\0').constData(), Body);
    return true;
}

bool TPngRawChunk::ReadRawBody(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    return ReadPngChunkBody(Stream, Type, Size, Body);
}
