#include "net/http/http_chunked.h"

#include "net/http/url.h"

#include <algorithm>

void THttpChunkDecoder::Reset()
{
    FState = csSize;
    FChunkLength = 0;
    FChunkReceived = 0;
    FDigits = 0;
    FSkipped = 0;
    FError.clear();
}

void THttpChunkDecoder::Fail(const QString &text)
{
    FState = csError;
    FError = text;
}

bool THttpChunkDecoder::SkipLine(const char *data, Integer count, Integer &pos)
{
    while (pos < count) {
        const char c = data[pos++];
        if (c == '\n') {
            FSkipped = 0;
            return true;
        }
        if (++FSkipped > MaxLineLength) {
            Fail(QStringLiteral("Chunked body: line too long"));
            return false;
        }
    }
    return false;
}

Integer THttpChunkDecoder::Feed(const char *data,
                                Integer count,
                                const TDataProc &deliver,
                                const TSizeProc &sizeRead)
{
    Integer pos = 0;
    while (pos < count && FState != csDone && FState != csError) {
        switch (FState) {
        case csSize: {
            const char c = data[pos];
            if (IsHexChar(c)) {
                if (FChunkLength > (MaxChunkLength >> 4)) {
                    Fail(QStringLiteral("Chunked body: chunk size too large"));
                    break;
                }
                FChunkLength = FChunkLength * 16 + HexCharValue(c);
                ++FDigits;
                ++pos;
            } else if (FDigits == 0) {
                Fail(QStringLiteral("Chunked body: invalid chunk size"));
            } else {
                FState = csSizeLineEnd;
                if (sizeRead) {
                    sizeRead(FChunkLength);
                }
            }
            break;
        }
        case csSizeLineEnd:
            if (SkipLine(data, count, pos)) {
                FState = csData;
            }
            break;
        case csData: {
            const Integer n = std::min(count - pos, FChunkLength - FChunkReceived);
            if (n > 0) {
                FChunkReceived += n;
                deliver(data + pos, n);
                pos += n;
            }
            if (FChunkReceived >= FChunkLength) {
                FState = csDataLineEnd;
            }
            break;
        }
        case csDataLineEnd:
            if (SkipLine(data, count, pos)) {
                FState = FChunkLength == 0 ? csDone : csSize;
                FChunkLength = 0;
                FChunkReceived = 0;
                FDigits = 0;
            }
            break;
        case csDone:
        case csError:
            break;
        }
    }
    return pos;
}
