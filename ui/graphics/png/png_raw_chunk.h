#pragma once

// What every chunk object of both PNG readers (the picture's chunks and the skin image's layers)
// holds and does alike: its type letters and body as read, reading the body with the checks of
// length and CRC, writing length, type, body and CRC, and making the chunk object of the class
// that stands for a type. Each reader decides whether a failed read raises its own error or
// reports failure.

#include "platform/fw/object.h"
#include "platform/win/types.h"

#include <QByteArray>

#include <vector>

class TStream;

class TPngRawChunk
{
public:
    void ResizeBody(Cardinal Size) { Body.resize(qsizetype(Size)); }
    Cardinal BodySize() const { return Cardinal(Body.size()); }
    /// Writes length, type, body and CRC as they are; a type of fewer than four letters is
    /// padded with zero bytes.
    bool WriteRaw(TStream *Stream);

    QByteArray Body;
    QByteArray ChunkType;

protected:
    /// Reads the body of `Size` bytes and the CRC. False when the stream holds fewer bytes than
    /// the length says (checked before anything is allocated) or the CRC over type and body
    /// does not match.
    bool ReadRawBody(TStream *Stream, const QByteArray &Type, Cardinal Size);
};

/// A new chunk of the class, owned by `Owner` (not yet in its list), typed by its class.
template<class TBase, class TOwner>
TBase *NewPngChunkOfClass(TClassOf<TBase> AClass, TOwner *Owner)
{
    // The type comes from the class here: while the base is built, the object is no more than
    // a TBase.
    TBase *chunk = AClass.Create(Owner);
    chunk->ChunkType = TBase::ClassChunkType(AClass);
    return chunk;
}

/// A new chunk of the first of `Classes` that stands for the type (case-sensitive), or a TBase,
/// owned by `Owner` (not yet in its list), with `ChunkType` set to the letters read.
template<class TBase, class TOwner>
TBase *NewPngChunkForType(const std::vector<TClassOf<TBase>> &Classes,
                          const QByteArray &Type,
                          TOwner *Owner)
{
    TClassOf<TBase> found = TClassOf<TBase>::template Of<TBase>();
    for (TClassOf<TBase> c : Classes) {
        if (TBase::ClassChunkType(c) == Type) {
            found = c;
            break;
        }
    }
    TBase *chunk = found.Create(Owner);
    chunk->ChunkType = Type;
    return chunk;
}
