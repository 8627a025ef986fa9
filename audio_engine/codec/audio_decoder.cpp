#include "audio_engine/codec/audio_decoder.h"

#include "audio_engine/codec/container_checks.h"
#include "audio_engine/codec/ffmpeg_support.h"
#include "audio_engine/codec/limited_input.h"
#include "audio_engine/codec/read_end.h"
#include "audio_engine/codec/sample_formats.h"
#include "audio_engine/files/cd_track_source.h"
#include "vendor_audio/audio_error.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

struct THeaderless
{
    const char *Ext;
    AVCodecID Codec;
    Integer Rate;
    Integer Channels;
    Integer CodeBits; // G.726 bits per code, 0 otherwise
};

constexpr THeaderless Headerless[] = {
    {"raw", AV_CODEC_ID_PCM_S16LE, 44100, 2, 0},
    {"vox", AV_CODEC_ID_ADPCM_IMA_OKI, 8000, 1, 0},
    {"g721", AV_CODEC_ID_ADPCM_G726LE, 8000, 1, 4},
    {"g723", AV_CODEC_ID_ADPCM_G726LE, 8000, 1, 3},
    {"g726", AV_CODEC_ID_ADPCM_G726LE, 8000, 1, 4},
};

const THeaderless *FindHeaderless(const QString &ext)
{
    for (const THeaderless &h : Headerless) {
        if (ext == QLatin1String(h.Ext)) {
            return &h;
        }
    }
    return nullptr;
}

QString Meta(AVDictionary *a, AVDictionary *b, const char *key)
{
    const AVDictionaryEntry *e = av_dict_get(a, key, nullptr, 0);
    if (!e) {
        e = av_dict_get(b, key, nullptr, 0);
    }
    return e ? QString::fromUtf8(e->value).trimmed() : QString();
}

QString Describe(const QString &codec, Integer bitRate, Integer bits, Integer rate, Integer ch)
{
    const QString tail = RateText(rate) + QStringLiteral(", ") + ChannelText(ch);
    const QString kbps = QStringLiteral("%1 kbps, ").arg((Int64(bitRate) + 500) / 1000);
    if (codec.startsWith(u"pcm_")) {
        return QStringLiteral("PCM, %1 bits, ").arg(bits) + tail;
    }
    if (codec == u"mp3" || codec == u"mp3float") {
        return QStringLiteral("MPEG Layer-3, ") + kbps + tail;
    }
    if (codec == u"mp2" || codec == u"mp2float") {
        return QStringLiteral("MPEG Layer-2, ") + kbps + tail;
    }
    if (codec == u"vorbis") {
        return QStringLiteral("OGG Vorbis, ") + kbps + tail;
    }
    if (codec.startsWith(u"wmav")) {
        return QStringLiteral("Windows Media Audio, ") + kbps + tail;
    }
    if (codec.startsWith(u"adpcm_g726")) {
        return QStringLiteral("G.726 ADPCM, ") + kbps + tail;
    }
    if (codec == u"adpcm_ima_oki") {
        return QStringLiteral("Dialogic ADPCM, ") + tail;
    }
    if (codec.startsWith(u"musepack") || codec.startsWith(u"mpc")) {
        return QStringLiteral("Musepack, ") + kbps + tail;
    }
    return codec + QStringLiteral(", ") + tail;
}

/// The sample format of a PCM coding whose packets already hold interleaved samples the engine
/// converts itself, or -1 when the packets need the decoder.
int PacketSampleFormat(AVCodecID codec)
{
    if constexpr (__BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__) {
        return -1;
    }
    switch (codec) {
    case AV_CODEC_ID_PCM_U8:
        return AV_SAMPLE_FMT_U8;
    case AV_CODEC_ID_PCM_S16LE:
        return AV_SAMPLE_FMT_S16;
    case AV_CODEC_ID_PCM_S32LE:
        return AV_SAMPLE_FMT_S32;
    case AV_CODEC_ID_PCM_S64LE:
        return AV_SAMPLE_FMT_S64;
    case AV_CODEC_ID_PCM_F32LE:
        return AV_SAMPLE_FMT_FLT;
    case AV_CODEC_ID_PCM_F64LE:
        return AV_SAMPLE_FMT_DBL;
    default:
        return -1;
    }
}

/// What a demuxer's or decoder's error says of a file's data. Many answer -1 ("Operation not
/// permitted") or a number of their own for data they cannot parse; those read as what they are.
QString DataErrorText(int err)
{
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    if (err == AVERROR(EPERM) || av_strerror(err, buf, sizeof buf) < 0) {
        return AvErrorText(AVERROR_INVALIDDATA);
    }
    return QString::fromUtf8(buf);
}

[[noreturn]] void Damaged(const QString &file, const QString &why)
{
    throw EAudioFileError(audio_result::FileDamaged,
                          QStringLiteral("The file \"%1\" is damaged: %2.").arg(file, why));
}

} // namespace

bool IsDecodableExtension(const QString &extension)
{
    static const QStringList known = {QStringLiteral(".wav"),
                                      QStringLiteral(".mp3"),
                                      QStringLiteral(".mp2"),
                                      QStringLiteral(".mpga"),
                                      QStringLiteral(".wma"),
                                      QStringLiteral(".ogg"),
                                      QStringLiteral(".vox"),
                                      QStringLiteral(".raw"),
                                      QStringLiteral(".g721"),
                                      QStringLiteral(".g723"),
                                      QStringLiteral(".g726"),
                                      QStringLiteral(".aif"),
                                      QStringLiteral(".aiff"),
                                      QStringLiteral(".aifc"),
                                      QStringLiteral(".mpc")};
    return known.contains(extension.toLower());
}

struct TAudioDecoder::TImpl
{
    QString Path;
    QString Ext;
    TDecodedFacts Facts;
    // container input (read through Limited when only the file's first bytes are to be read)
    std::unique_ptr<TLimitedInput> Limited;
    AVFormatContext *Fmt = nullptr;
    int Stream = -1;
    Int64 FileBytes = 0; // the container's size when it was opened
    // a CD track
    std::unique_ptr<ICdTrackStream> CdTrack;
    // headerless input
    QFile Raw;
    qint64 RawSize = 0;
    qint64 RawRead = 0;
    std::unique_ptr<AVCodecContext, TAvCodecFree> Codec;
    std::unique_ptr<AVPacket, TAvPacketFree> Packet{av_packet_alloc()};
    std::unique_ptr<AVFrame, TAvFrameFree> Frame{av_frame_alloc()};
    // Output samples are floats, or the file's own 16-bit values for a reader that asked for them
    // (ReadPcm16); the queue and the reader's buffer hold bytes of whichever it is.
    bool Pcm16Out = false;
    bool Reading = false; // the output kind is fixed from the first read on
    std::vector<std::uint8_t> Fifo;
    std::size_t FifoPos = 0;
    // While Read waits, decoded frames go straight into its buffer as far as they fit (and
    // nothing is queued before them); the rest waits in Fifo.
    std::uint8_t *Direct = nullptr;
    std::size_t DirectRoom = 0; // bytes
    std::size_t DirectUsed = 0; // bytes

    bool InputDone = false;
    bool DecoderDone = false;
    bool Checked = false;
    TCutShort CutShort = TCutShort::Refuse;
    bool TornEnd = false; // the last packet was a piece of a frame that did not decode
    Int64 StreamEnd = 0;  // the byte after the last packet of the audio stream read
    Int64 LastPacketPos = -1;
    Int64 LastPacketSize = 0;
    // Packets that failed to decode, or decoded to no audio, and were left out (tolerant reads
    // only); the share of them that was the stream's latest packet; the bytes of the last packet
    // that decoded (what an MPEG audio frame of the file takes).
    TSkippedParts Skipped;
    TSkippedParts SkippedLast;
    int LastGoodBytes = 0;
    Int64 StreamFrames = -1; // an Ogg stream's length by its last granule position
    Integer BlockFrames = 0; // frames of the largest block the decoder gave
    bool MpegCoding = false; // the stream is MPEG audio (Layer I, II or III)
    QStringList LeftOut;     // what was left out, said when the file opens
    Int64 Missing = 0;
    Int64 Decoded = 0;
    int RawFrameBytes = 0;
    // PCM packets are converted straight into the output in this sample format (-1: decoded).
    int PcmFormat = -1;

    ~TImpl()
    {
        if (Fmt) {
            avformat_close_input(&Fmt);
        }
    }

    void AllocateCodec(const AVCodec *codec)
    {
        if (!codec) {
            CodingUnreadable();
        }
        Codec.reset(avcodec_alloc_context3(codec));
        if (!Codec || !Packet || !Frame) {
            throw EAudioError(audio_result::OutOfMemory, QStringLiteral("Out of memory."));
        }
    }

    void OpenCodec(const AVCodec *codec)
    {
        if (avcodec_open2(Codec.get(), codec, nullptr) < 0) {
            CodingUnreadable();
        }
    }

    [[noreturn]] void CodingUnreadable() const
    {
        throw EAudioFileError(
            audio_result::FileFormat,
            QStringLiteral("The file \"%1\" uses an audio coding that cannot be read.").arg(Path));
    }

    void Convert(const AVFrame *frame)
    {
        const int ch = Facts.Channels;
        if (frame->ch_layout.nb_channels != ch || frame->sample_rate != Facts.SampleRate) {
            Damaged(Path, QStringLiteral("its audio format changes inside the file"));
        }
        if (!CanConvertToFloat(frame->format, ch)) {
            Damaged(Path, QStringLiteral("its samples cannot be converted"));
        }
        const std::size_t frames = std::size_t(std::max(frame->nb_samples, 0));
        BlockFrames = std::max(BlockFrames, Integer(frames));
        // A frame of MPEG audio whose side information is damaged may decode without an error to
        // values no audio holds: it is damage like a frame that fails.
        if (MpegCoding
            && HoldsValuesFarBeyondFullScale(frame->extended_data, frame->format, frames, ch)) {
            if (CutShort != TCutShort::Read) {
                Damaged(Path,
                        QStringLiteral("a frame %1 s from the start decodes to values far beyond "
                                       "full scale")
                            .arg(QString::number(double(Decoded) / Facts.SampleRate, 'f', 3)));
            }
            Skipped.Add(1, Int64(frames), Decoded);
            SkippedLast = {};
            SkippedLast.Add(1, Int64(frames), Decoded);
            return;
        }
        Put(frame->extended_data, frame->format, frames);
    }

    /// Converts the samples of a PCM packet straight from the packet (no decoder, no copy);
    /// a partial frame at the end is dropped, as the decoder would. A packet of less than a frame
    /// is damage, but for the last bytes of a file that may be cut short (`cutEnd`; the final
    /// check judges the file's end).
    void ConvertPcm(const std::uint8_t *data, int size, bool cutEnd)
    {
        const int frameBytes = av_get_bytes_per_sample(AVSampleFormat(PcmFormat)) * Facts.Channels;
        if (size < frameBytes && cutEnd) {
            return;
        }
        if (size < frameBytes) {
            Damaged(Path,
                    QStringLiteral("its audio cannot be decoded (%1)")
                        .arg(DataErrorText(AVERROR_INVALIDDATA)));
        }
        Put(&data, PcmFormat, std::size_t(size / frameBytes));
    }

    /// Converts `frames` frames into the waiting Read's buffer as far as they fit (when nothing is
    /// queued before them) and the rest into the queue.
    void Put(const std::uint8_t *const *planes, int format, std::size_t frames)
    {
        const int ch = Facts.Channels;
        const std::size_t frameBytes = std::size_t(ch) * (Pcm16Out ? 2 : sizeof(float));
        if (Pcm16Out && format != AV_SAMPLE_FMT_S16) {
            throw EAudioError(audio_result::Unexpected,
                              QStringLiteral("16-bit samples were asked of a file without them."));
        }
        auto emit = [&](std::size_t first, std::size_t n, std::uint8_t *to) {
            if (Pcm16Out) {
                std::memcpy(to, planes[0] + first * frameBytes, n * frameBytes);
            } else {
                ToInterleavedFloat(planes, format, first, n, ch, reinterpret_cast<float *>(to));
            }
        };
        std::size_t direct = 0;
        if (Direct && Fifo.size() == FifoPos) {
            direct = std::min(frames, (DirectRoom - DirectUsed) / frameBytes);
            emit(0, direct, Direct + DirectUsed);
            DirectUsed += direct * frameBytes;
        }
        if (direct < frames) {
            const std::size_t old = Fifo.size();
            Fifo.resize(old + (frames - direct) * frameBytes);
            emit(direct, frames - direct, Fifo.data() + old);
        }
        Decoded += Int64(frames);
    }

    /// Reads up to `maxFrames` frames of `frameBytes` bytes into `out`.
    Integer ReadBytes(std::uint8_t *out, Integer maxFrames, std::size_t frameBytes)
    {
        Reading = true;
        const std::size_t want = std::size_t(std::max(maxFrames, 0)) * frameBytes;
        std::size_t have = 0;
        while (have < want) {
            const std::size_t queued = Fifo.size() - FifoPos;
            if (queued > 0) {
                const std::size_t take = std::min(queued, want - have);
                std::memcpy(out + have, Fifo.data() + FifoPos, take);
                FifoPos += take;
                have += take;
                if (FifoPos == Fifo.size()) {
                    Fifo.clear();
                    FifoPos = 0;
                }
                continue;
            }
            if (DecoderDone) {
                break;
            }
            Direct = out + have;
            DirectRoom = want - have;
            DirectUsed = 0;
            try {
                Step();
            } catch (...) {
                Direct = nullptr;
                throw;
            }
            have += DirectUsed;
            Direct = nullptr;
        }
        if (have == 0 && DecoderDone && !Checked) {
            FinalCheck();
        }
        return Integer(have / frameBytes);
    }

    void Drain()
    {
        for (;;) {
            const int r = avcodec_receive_frame(Codec.get(), Frame.get());
            if (r == AVERROR(EAGAIN)) {
                return;
            }
            if (r == AVERROR_EOF) {
                DecoderDone = true;
                return;
            }
            if (r < 0) {
                Damaged(Path,
                        QStringLiteral("its audio cannot be decoded (%1)").arg(DataErrorText(r)));
            }
            Convert(Frame.get());
            av_frame_unref(Frame.get());
        }
    }

    void Send(AVPacket *pkt)
    {
        const int r = avcodec_send_packet(Codec.get(), pkt);
        if (r < 0 && r != AVERROR(EAGAIN) && r != AVERROR_EOF) {
            Damaged(Path, QStringLiteral("its audio cannot be decoded (%1)").arg(DataErrorText(r)));
        }
        Drain();
    }

    bool IsMpegAudio() const { return Ext == u"mp3" || Ext == u"mp2" || Ext == u"mpga"; }

    /// True when the MPEG audio frame that starts at byte `at` of the file declares more than the
    /// `held` bytes the file has of it: a frame broken off by the file's end, which the parser
    /// hands on as the last packet, or drops, without a word (and the decoder may decode without
    /// one), so that a file cut short that declares no length would open as if whole. A tag after
    /// the frames starts with no frame header.
    bool IsTornFrame(Int64 at, Int64 held) const
    {
        QFile file(Path);
        if (held <= 0 || !file.open(QIODevice::ReadOnly) || !file.seek(at)) {
            return false;
        }
        const QByteArray head = file.read(4);
        return head.size() == 4
               && MpegFrameBytes(reinterpret_cast<const unsigned char *>(head.constData())) > held;
    }

    /// True when the MPEG audio file ends inside a frame (see IsTornFrame).
    bool EndsInATornFrame() const
    {
        if (!Fmt || !IsMpegAudio() || LastPacketPos < 0) {
            return false;
        }
        return IsTornFrame(LastPacketPos, LastPacketSize)
               || (StreamEnd < FileBytes && IsTornFrame(StreamEnd, FileBytes - StreamEnd));
    }

    /// Sends the current packet of a tolerant read, leaving it out when it fails to decode: a
    /// packet of a compressed stream stands alone as far as damage goes, so one that fails (a
    /// damaged MPEG frame header or side information, a WMA packet of junk, an ADPCM block whose
    /// header is out of range) is left out as a player leaves it out, instead of refusing a long
    /// recording over it; what was left out is said when the file opens.
    void SendOrSkip()
    {
        const Int64 before = Decoded;
        const int skippedBefore = Skipped.Parts;
        SkippedLast = {};
        try {
            Send(Packet.get());
        } catch (const EAudioFileError &) {
            // A packet of several blocks may fail after the first ones gave their output: what
            // it lacks of its own length was left out.
            const AVStream *st = Fmt->streams[Stream];
            const Int64 length
                = Packet->duration > 0 ? av_rescale_q(
                      Packet->duration, st->time_base, AVRational{1, Facts.SampleRate})
                                       : std::max({Codec->frame_size, BlockFrames, 1});
            const int parts = MpegCoding ? MpegFramesIn(Packet->size, LastGoodBytes) : 1;
            const Int64 lost = parts * length - (Decoded - before);
            if (lost > 0) {
                Skipped.Add(parts, lost, Decoded);
                SkippedLast.Add(parts, lost, Decoded);
            }
            return;
        }
        if (Skipped.Parts == skippedBefore) {
            LastGoodBytes = Packet->size;
        }
    }

    void OpenCdTrack()
    {
        try {
            CdTrack = CdTrackSource().Open(Path);
        } catch (const EAudioError &) {
            throw;
        } catch (const Exception &E) {
            throw EAudioFileError(audio_result::FileNotFound, E.Message());
        }
        PcmFormat = AV_SAMPLE_FMT_S16;
        Facts.SampleRate = 44100;
        Facts.Channels = 2;
        Facts.BitsPerSample = 16;
        Facts.BitRate = 16 * 44100 * 2;
        Facts.CodecName = QStringLiteral("pcm_s16le");
        Facts.Frames = CdTrack->Frames();
        Facts.Description = Describe(
            Facts.CodecName, Facts.BitRate, Facts.BitsPerSample, Facts.SampleRate, Facts.Channels);
    }

    // The next frames of a CD track, as 16-bit PCM.
    void StepCdTrack()
    {
        constexpr int ChunkFrames = 4096;
        std::int16_t chunk[ChunkFrames * 2];
        int frames = 0;
        try {
            frames = CdTrack->Read(chunk, ChunkFrames);
        } catch (const EAudioError &) {
            throw;
        } catch (const Exception &E) {
            throw EAudioFileError(audio_result::FileDamaged, E.Message());
        }
        if (frames <= 0) {
            InputDone = true;
            DecoderDone = true;
            return;
        }
        const auto *bytes = reinterpret_cast<const std::uint8_t *>(chunk);
        Put(&bytes, AV_SAMPLE_FMT_S16, std::size_t(frames));
    }

    // Feeds one more packet (or the end) into the decoder.
    void Step()
    {
        if (InputDone) {
            DecoderDone = true;
            return;
        }
        if (CdTrack) {
            StepCdTrack();
            return;
        }
        if (Raw.isOpen()) {
            QByteArray chunk = Raw.read(16384);
            if (chunk.isEmpty() && Raw.error() != QFileDevice::NoError) {
                Damaged(Path, QStringLiteral("it cannot be read (%1)").arg(Raw.errorString()));
            }
            if (chunk.isEmpty()) {
                InputDone = true;
                Send(nullptr);
                return;
            }
            RawRead += chunk.size();
            if (PcmFormat >= 0) {
                ConvertPcm(reinterpret_cast<const std::uint8_t *>(chunk.constData()),
                           int(chunk.size()),
                           false);
                return;
            }
            av_packet_unref(Packet.get());
            if (av_new_packet(Packet.get(), int(chunk.size())) < 0) {
                throw EAudioError(audio_result::OutOfMemory, QStringLiteral("Out of memory."));
            }
            std::memcpy(Packet->data, chunk.constData(), std::size_t(chunk.size()));
            Send(Packet.get());
            return;
        }
        const int r = av_read_frame(Fmt, Packet.get());
        if (r == AVERROR_EOF) {
            InputDone = true;
            Send(nullptr);
            return;
        }
        if (r < 0) {
            Damaged(Path, QStringLiteral("it cannot be read (%1)").arg(DataErrorText(r)));
        }
        if (Packet->stream_index == Stream) {
            if (Packet->pos >= 0) {
                StreamEnd = std::max<Int64>(StreamEnd, Packet->pos + Packet->size);
                LastPacketPos = Packet->pos;
                LastPacketSize = Packet->size;
            }
            // The last bytes of a file that may be cut short: a piece of a frame is no damage.
            const bool cutEnd = CutShort == TCutShort::Read && CanBeCutShort(Ext) && FileBytes > 0
                                && Packet->pos >= 0 && Packet->pos + Packet->size >= FileBytes;
            if (PcmFormat >= 0) {
                ConvertPcm(Packet->data, Packet->size, cutEnd);
            } else if (cutEnd) {
                SendLast();
            } else if (CutShort == TCutShort::Read) {
                SendOrSkip();
            } else {
                Send(Packet.get());
            }
        }
        av_packet_unref(Packet.get());
    }

    /// Sends the packet that holds the file's last bytes. A file broken off inside a frame ends in
    /// a piece of one that may not decode: that piece is left out and the file counts as cut
    /// short (the final check says by how much, where the header tells).
    void SendLast()
    {
        try {
            Send(Packet.get());
        } catch (const EAudioFileError &) {
            TornEnd = true;
            InputDone = true;
            Send(nullptr);
        }
    }

    void FinalCheck()
    {
        Checked = true;
        TReadSeen seen;
        seen.Decoded = Decoded;
        seen.Skipped = Skipped;
        // A demuxer whose packets do not end where the file's bytes do (ASF's fixed-size packets)
        // hands out the torn last one of a file cut short without telling.
        seen.SkippedLast = SkippedLast;
        seen.MpegFrames = MpegCoding;
        seen.TornEnd = TornEnd;
        seen.StreamFrames = StreamFrames;
        seen.BlockFrames = BlockFrames;
        const TReadOutcome outcome = JudgeReadEnd(
            Path, Ext, RawFrameBytes, Facts.SampleRate, CutShort == TCutShort::Read, seen, [this] {
                return EndsInATornFrame();
            });
        if (!outcome.Refusal.isEmpty()) {
            Damaged(Path, outcome.Refusal);
        }
        LeftOut.append(outcome.LeftOut);
        Missing = outcome.Missing;
    }
};

TAudioDecoder::TAudioDecoder(const QString &fileName, TCutShort cutShort, const TRawAssumption &raw)
    : F(std::make_unique<TImpl>())
{
    QuietFfmpegLog();
    F->Path = fileName;
    F->CutShort = cutShort;
    const QFileInfo info(fileName);
    F->Ext = info.suffix().toLower();
    // A CD track is no file: it is read from its drive.
    if (F->Ext == u"cda") {
        F->OpenCdTrack();
        return;
    }
    if (!info.exists() || !info.isFile()) {
        throw EAudioFileError(audio_result::FileNotFound,
                              QStringLiteral("The file \"%1\" was not found.").arg(fileName));
    }

    if (const THeaderless *h = FindHeaderless(F->Ext)) {
        F->Raw.setFileName(fileName);
        if (!F->Raw.open(QIODevice::ReadOnly)) {
            throw EAudioFileError(audio_result::FileNotFound,
                                  QStringLiteral("The file \"%1\" cannot be read.").arg(fileName));
        }
        F->RawSize = F->Raw.size();
        const AVCodec *codec = avcodec_find_decoder(h->Codec);
        F->AllocateCodec(codec);
        const bool pcm = h->Codec == AV_CODEC_ID_PCM_S16LE;
        const Integer rate = pcm ? raw.SampleRate : h->Rate;
        const Integer ch = pcm ? raw.Channels : h->Channels;
        F->Codec->sample_rate = rate;
        F->Codec->ch_layout = DefaultLayout(ch);
        if (h->CodeBits) {
            F->Codec->bits_per_coded_sample = h->CodeBits;
            F->Codec->bit_rate = Int64(h->CodeBits) * rate;
        }
        F->OpenCodec(codec);
        F->PcmFormat = PacketSampleFormat(h->Codec);
        F->RawFrameBytes = pcm ? 2 * ch : 0;
        F->Facts.SampleRate = rate;
        F->Facts.Channels = ch;
        F->Facts.CodecName = QString::fromLatin1(codec->name);
        F->Facts.BitsPerSample = pcm ? 16 : h->CodeBits ? h->CodeBits : 4;
        F->Facts.BitRate = pcm ? 16 * rate * ch : h->CodeBits ? h->CodeBits * rate : 4 * rate;
        F->Facts.Frames
            = F->Facts.BitRate > 0 ? F->RawSize * 8 / (Int64(F->Facts.BitsPerSample) * ch) : 0;
    } else {
        const TWaveChunkSizes chunks = CheckWaveChunkSizes(fileName);
        if (!chunks.Problem.isEmpty()) {
            if (chunks.StrayAfterAudio < 0 || cutShort != TCutShort::Read) {
                Damaged(fileName, chunks.Problem);
            }
            F->Limited = std::make_unique<TLimitedInput>(fileName, chunks.StrayAfterAudio);
            F->Fmt = avformat_alloc_context();
            if (!F->Limited->Avio() || !F->Fmt) {
                throw EAudioError(audio_result::OutOfMemory, QStringLiteral("Out of memory."));
            }
            F->Fmt->pb = F->Limited->Avio();
            F->Fmt->flags |= AVFMT_FLAG_CUSTOM_IO;
            F->LeftOut.append(chunks.Problem + QStringLiteral(", and was left out"));
        }
        const QByteArray path = fileName.toUtf8();
        int r = avformat_open_input(&F->Fmt, path.constData(), nullptr, nullptr);
        if (r >= 0) {
            r = avformat_find_stream_info(F->Fmt, nullptr);
        }
        // Demuxers answer -1 (which reads as "Operation not permitted") for data they cannot
        // parse; only a file this process may not read is a matter of permission.
        if (r == AVERROR(EPERM) && QFile(fileName).open(QIODevice::ReadOnly)) {
            r = AVERROR_INVALIDDATA;
        }
        if (r == AVERROR(EACCES) || r == AVERROR(EPERM)) {
            throw EAudioFileError(audio_result::FileNotFound,
                                  QStringLiteral("The file \"%1\" cannot be read (%2).")
                                      .arg(fileName, AvErrorText(r)));
        }
        if (r < 0) {
            throw EAudioFileError(
                audio_result::FileDamaged,
                QStringLiteral("The file \"%1\" is damaged or its format is not supported (%2).")
                    .arg(fileName, DataErrorText(r)));
        }
        F->FileBytes = F->Fmt->pb ? avio_size(F->Fmt->pb) : 0;
        F->Stream = av_find_best_stream(F->Fmt, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        if (F->Stream < 0) {
            throw EAudioFileError(audio_result::FileFormat,
                                  QStringLiteral("The file \"%1\" holds no audio.").arg(fileName));
        }
        AVStream *st = F->Fmt->streams[F->Stream];
        const AVCodec *codec = avcodec_find_decoder(st->codecpar->codec_id);
        F->AllocateCodec(codec);
        r = avcodec_parameters_to_context(F->Codec.get(), st->codecpar);
        if (r < 0) {
            Damaged(
                fileName,
                QStringLiteral("its audio parameters cannot be used (%1)").arg(DataErrorText(r)));
        }
        F->OpenCodec(codec);
        F->PcmFormat = PacketSampleFormat(codec->id);
        F->MpegCoding = codec->id == AV_CODEC_ID_MP1 || codec->id == AV_CODEC_ID_MP2
                        || codec->id == AV_CODEC_ID_MP3;
        const Integer rate = F->Codec->sample_rate;
        const Integer ch = F->Codec->ch_layout.nb_channels;
        if (rate < 1000 || rate > 768000 || ch < 1 || ch > 16) {
            Damaged(fileName, QStringLiteral("its header gives an impossible format"));
        }
        F->Facts.SampleRate = rate;
        F->Facts.Channels = ch;
        F->Facts.CodecName = QString::fromLatin1(codec->name);
        F->Facts.BitsPerSample = st->codecpar->bits_per_coded_sample > 0
                                     ? st->codecpar->bits_per_coded_sample
                                     : av_get_bytes_per_sample(F->Codec->sample_fmt) * 8;
        Int64 bitRate = st->codecpar->bit_rate > 0 ? st->codecpar->bit_rate : F->Fmt->bit_rate;
        F->Facts.BitRate = Integer(std::clamp<Int64>(bitRate, 0, 0x7FFFFFFF));
        if (st->duration != AV_NOPTS_VALUE && st->duration > 0) {
            F->Facts.Frames = av_rescale_q(st->duration, st->time_base, AVRational{1, rate});
            // An Ogg stream's duration comes from its last granule position, which counts the
            // samples a decoder gives, and the ones it drops at the start.
            if (F->Ext == u"ogg") {
                F->StreamFrames = F->Facts.Frames - std::max(st->codecpar->initial_padding, 0);
            }
        } else if (F->Fmt->duration > 0) {
            F->Facts.Frames = av_rescale(F->Fmt->duration, rate, AV_TIME_BASE);
        }
        AVDictionary *a = F->Fmt->metadata;
        AVDictionary *b = st->metadata;
        TAudioTags &t = F->Facts.Tags;
        t.Title = Meta(a, b, "title");
        t.Artist = Meta(a, b, "artist");
        t.Album = Meta(a, b, "album");
        t.Comment = Meta(a, b, "comment");
        if (t.Comment.isEmpty()) {
            t.Comment = Meta(a, b, "description");
        }
        t.Year = Meta(a, b, "date").left(4).toInt();
        const QString genre = Meta(a, b, "genre");
        t.Genre = genre.isEmpty() ? -1 : GenreIndex(genre);
    }
    F->Facts.Description = Describe(F->Facts.CodecName,
                                    F->Facts.BitRate,
                                    F->Facts.BitsPerSample,
                                    F->Facts.SampleRate,
                                    F->Facts.Channels);
}

TAudioDecoder::~TAudioDecoder() = default;

const TDecodedFacts &TAudioDecoder::Facts() const
{
    return F->Facts;
}

Integer TAudioDecoder::Read(float *out, Integer maxFrames)
{
    if (F->Pcm16Out) {
        throw EAudioError(audio_result::Unexpected,
                          QStringLiteral("The decoder was asked for 16-bit samples."));
    }
    return F->ReadBytes(reinterpret_cast<std::uint8_t *>(out),
                        maxFrames,
                        std::size_t(F->Facts.Channels) * sizeof(float));
}

bool TAudioDecoder::HoldsPcm16() const
{
    return F->PcmFormat == AV_SAMPLE_FMT_S16;
}

Integer TAudioDecoder::ReadPcm16(std::int16_t *out, Integer maxFrames)
{
    if (!HoldsPcm16() || (F->Reading && !F->Pcm16Out)) {
        throw EAudioError(audio_result::Unexpected,
                          QStringLiteral("The file's samples cannot be read as 16-bit values."));
    }
    F->Pcm16Out = true;
    return F->ReadBytes(reinterpret_cast<std::uint8_t *>(out),
                        maxFrames,
                        std::size_t(F->Facts.Channels) * sizeof(std::int16_t));
}

double TAudioDecoder::Progress() const
{
    if (F->CdTrack) {
        return F->CdTrack->Progress();
    }
    if (F->Raw.isOpen()) {
        return F->RawSize > 0 ? double(F->RawRead) / double(F->RawSize) : 1.0;
    }
    if (!F->Fmt || !F->Fmt->pb) {
        return 0.0;
    }
    const int64_t size = avio_size(F->Fmt->pb);
    return size > 0 ? std::clamp(double(avio_tell(F->Fmt->pb)) / double(size), 0.0, 1.0) : 0.0;
}

void TAudioDecoder::CheckComplete(Int64 frames, const TSkippedParts &skipped)
{
    F->Decoded = frames;
    F->Skipped = skipped;
    F->FinalCheck();
}

Int64 TAudioDecoder::MissingFrames() const
{
    return F->Missing;
}

QString TAudioDecoder::LeftOut() const
{
    return F->LeftOut.join(QStringLiteral("; "));
}
