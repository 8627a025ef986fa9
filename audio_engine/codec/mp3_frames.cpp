#include "audio_engine/codec/mp3_frames.h"

#include "audio_engine/codec/internal/mp3_frame_decoder.h"
#include "audio_engine/codec/sample_formats.h"
#include "vendor_audio/audio_error.h"

#include <algorithm>

// Reading the frames again: a piece decoded from a few frames before the one wanted, and the
// cache of pieces. The first pass that makes the frame index is mp3_frames_scan.cpp.

namespace {

/// Frames decoded ahead when a frame is wanted: a block's worth, so that reading a block in
/// pieces decodes it once.
constexpr Int64 PieceFrames = 65536;
/// Decoded pieces kept (playback and the editor each read their own part of the file).
constexpr std::size_t CachedPieces = 4;
/// Bytes of the frames before the two whose output overlaps the wanted one that are decoded too:
/// the bit reservoir reaches 511 bytes back, less the frame headers and side information.
constexpr std::size_t ReservoirBytes = 1024;

} // namespace

TMp3Frames::TMp3Frames(std::shared_ptr<const TLeasedFile> file)
    : FFile(std::move(file))
{}

TMp3Frames::~TMp3Frames() = default;

std::size_t TMp3Frames::PrerollStart(std::size_t target) const
{
    std::size_t from = target;
    std::size_t bytes = 0;
    for (int back = 0; from > 0 && (back < PrerollFrames || bytes < ReservoirBytes);) {
        --from;
        if (++back > 2) {
            bytes += std::size_t(FPackets[from].Size);
        }
    }
    return from;
}

Int64 TMp3Frames::SamplesOf(std::size_t packet) const
{
    const Int64 end = packet + 1 < FPackets.size() ? FPackets[packet + 1].First : FStreamSamples;
    return end - FPackets[packet].First;
}

std::size_t TMp3Frames::PacketAt(Int64 sample) const
{
    const auto after
        = std::upper_bound(FPackets.begin(), FPackets.end(), sample, [](Int64 s, const TPacket &p) {
              return s < p.First;
          });
    return std::size_t(std::max<std::ptrdiff_t>(after - FPackets.begin() - 1, 0));
}

void TMp3Frames::DecodePiece(Int64 sample, Int64 count, TPiece &piece) const
{
    const auto unreadable = [this] {
        return EAudioFileError(
            audio_result::FileDamaged,
            QStringLiteral("The file \"%1\" could not be decoded again.").arg(FFileName));
    };
    if (!FDecoder) {
        auto decoder = std::make_unique<TDecoder>();
        if (!decoder->Open()) {
            throw unreadable();
        }
        FDecoder = std::move(decoder);
    }
    const std::size_t target = PacketAt(sample);
    const std::size_t from = PrerollStart(target);
    avcodec_flush_buffers(FDecoder->Codec.get());
    piece.First = -1; // nothing valid until the piece is complete
    piece.Count = 0;
    const Int64 first = FPackets[target].First;
    const Int64 want = std::max(sample - first + count, PieceFrames);
    const std::size_t ch = std::size_t(FChannels);
    for (std::size_t k = from; k < FPackets.size() && (k <= target || piece.Count < want); ++k) {
        Int64 got = 0;
        const TPacket &p = FPackets[k];
        auto take = [&](const AVFrame *frame) {
            if (frame->ch_layout.nb_channels != FChannels
                || !CanConvertToFloat(frame->format, FChannels)) {
                return false;
            }
            if (p.Damaged) {
                return true;
            }
            const std::size_t n = std::size_t(std::max(frame->nb_samples, 0));
            if (k >= target) {
                const std::size_t end = (std::size_t(piece.Count) + n) * ch;
                if (piece.Samples.size() < end) {
                    piece.Samples.resize(std::max(end, std::size_t(want + 1152) * ch));
                }
                ToInterleavedFloat(frame->extended_data,
                                   frame->format,
                                   0,
                                   n,
                                   FChannels,
                                   piece.Samples.data() + std::size_t(piece.Count) * ch);
                piece.Count += Int64(n);
            }
            got += Int64(n);
            return true;
        };
        const bool decoded = FDecoder->Decode(FFile->Data() + p.Pos, p.Size, take);
        if (!p.Damaged && (!decoded || got != SamplesOf(k))) {
            throw unreadable();
        }
    }
    if (first + piece.Count <= sample) {
        throw unreadable();
    }
    piece.First = first;
}

void TMp3Frames::ReadFrames(Int64 first, Integer count, float *out) const
{
    if (count <= 0) {
        return;
    }
    if (first < 0 || first + count > FFrames) {
        throw EAudioError(
            audio_result::Unexpected,
            QStringLiteral("Frames beyond the end of \"%1\" were asked for.").arg(FFileName));
    }
    const std::size_t ch = std::size_t(FChannels);
    std::lock_guard guard(FLock);
    Int64 sample = FStart + first;
    Int64 left = count;
    float *to = out;
    while (left > 0) {
        TPiece *piece = nullptr;
        for (TPiece &p : FPieces) {
            if (p.First >= 0 && sample >= p.First && sample < p.First + p.Count) {
                piece = &p;
                break;
            }
        }
        if (!piece) {
            if (FPieces.size() < CachedPieces) {
                FPieces.emplace_back();
                piece = &FPieces.back();
            } else {
                piece = &*std::min_element(
                    FPieces.begin(), FPieces.end(), [](const TPiece &x, const TPiece &y) {
                        return x.Used < y.Used;
                    });
            }
            DecodePiece(sample, left, *piece);
        }
        piece->Used = ++FUses;
        const Int64 n = std::min(left, piece->First + piece->Count - sample);
        std::copy_n(piece->Samples.data() + std::size_t(sample - piece->First) * ch,
                    std::size_t(n) * ch,
                    to);
        to += std::size_t(n) * ch;
        sample += n;
        left -= n;
    }
}
