#pragma once

// Decoding of a chunked response body: hexadecimal size lines (extensions skipped), chunk data,
// the line end after each chunk, and the last chunk of size 0. The sizes come from the peer, so
// a size beyond what an Integer holds, a size line without digits and overlong lines are
// errors instead of being trusted.

#include "platform/win/types.h"

#include <QString>

#include <functional>

class THttpChunkDecoder
{
public:
    enum TChunkState : Byte {
        csSize,        ///< reading the hexadecimal size
        csSizeLineEnd, ///< skipping the rest of the size line (extensions) up to its LF
        csData,        ///< chunk data
        csDataLineEnd, ///< skipping to the LF after the data
        csDone,        ///< the last chunk and its line end have been read
        csError        ///< malformed input; nothing more is read
    };

    /// Largest chunk accepted.
    static constexpr Integer MaxChunkLength = 0x7FFFFFFF;
    /// Most bytes skipped in a size line or after chunk data before the LF must come.
    static constexpr Integer MaxLineLength = 4096;

    using TDataProc = std::function<void(const char *data, Integer count)>;
    using TSizeProc = std::function<void(Integer chunkLength)>;

    void Reset();

    /// Reads from `data` until it is used up, the body is complete or an error is found; chunk
    /// data go to `deliver`, each chunk's size to `sizeRead` (when set). Answers the bytes
    /// consumed; bytes after the end of the body are left alone.
    Integer
    Feed(const char *data, Integer count, const TDataProc &deliver, const TSizeProc &sizeRead = {});

    TChunkState State() const { return FState; }
    bool Done() const { return FState == csDone; }
    bool Failed() const { return FState == csError; }
    const QString &ErrorText() const { return FError; }
    Integer ChunkLength() const { return FChunkLength; }
    Integer ChunkReceived() const { return FChunkReceived; }

private:
    bool SkipLine(const char *data, Integer count, Integer &pos);
    void Fail(const QString &text);

    TChunkState FState = csSize;
    Integer FChunkLength = 0;
    Integer FChunkReceived = 0;
    Integer FDigits = 0;
    Integer FSkipped = 0;
    QString FError;
};
