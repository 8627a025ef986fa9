/*
 * Encodes interleaved float frames, or 16-bit values taken as they are, into WAV, MP3, OGG Vorbis
 * or WMA through FFmpeg. A table row per output kind picks container, codec and settings; the
 * constructor opens them and writes the header. On the plain path, samples go through clipping,
 * channel mapping, the converter and a queue to the codec, whose packets reach the container; with
 * UseAllCores they go to a stretch encoder instead of the converter and queue. Finish must run
 * last, as it drains what is held and closes the file. TSafeFileWriter supplies a temporary name
 * beside the target and renames it over the target on Commit.
 */
#include "audio_engine/codec/audio_encoder.h"

#include "audio_engine/codec/ffmpeg_support.h"
#include "audio_engine/codec/mp3_stretch_encoder.h"
#include "audio_engine/codec/packet_stretch_encoder.h"
#include "audio_engine/codec/sample_converter.h"
#include "vendor_audio/audio_error.h"

extern "C" {
#include <libavutil/audio_fifo.h>
#include <libavutil/opt.h>
}

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

/// The temporary files being written by a TSafeFileWriter, each with the name the user chose.
struct TTemporaryNames
{
    // Guards Chosen, since several writers may register, look up and erase names on different
    // threads.
    std::mutex Lock;
    // Keyed by the temporary path; the value is the absolute path of the target. An entry lives as
    // long as its TSafeFileWriter.
    std::map<QString, QString> Chosen;
};

TTemporaryNames &TemporaryNames()
{
    // Built on the first call, which the language makes safe across threads, so no start-up order
    // matters.
    static TTemporaryNames names;
    return names;
}

/// The name the user chose for a file written through a temporary file beside it (see
/// TSafeFileWriter); other names as they are.
QString ChosenName(const QString &file)
{
    // The lock is taken here and the mutex is not recursive, so neither this nor WriteFailed,
    // which calls it, may run while the caller holds it.
    TTemporaryNames &names = TemporaryNames();
    const std::lock_guard<std::mutex> hold(names.Lock);
    const auto found = names.Chosen.find(file);
    return found != names.Chosen.end() ? found->second : file;
}

/// The longest name, in bytes, the folder takes.
qsizetype LongestName(const QString &folder)
{
    // pathconf gives -1 both on an error and where there is no limit; either way 255 bytes is
    // assumed.
    const long longest = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return longest > 0 ? qsizetype(longest) : 255;
}

/// What the temporary files of `fileName` in `folder` are named after: the name itself, cut at a
/// character's end when ".<it>.<pid>-<n>.part" could pass the longest name the folder takes (a pid
/// has at most 7 digits, a count at most 10), so that every name the folder takes can be saved.
QString TemporaryStem(const QString &fileName, const QString &folder)
{
    // Adds up to 25, so a folder that takes 255 bytes leaves 230 for the stem.
    constexpr qsizetype Around = 2 + 7 + 1 + 10 + 5; // the dots, the pid, "-", the count, ".part"
    const qsizetype room = std::max<qsizetype>(LongestName(folder) - Around, 1);
    // Measured in the encoded bytes the file system counts, not in QString's 16-bit units: an
    // accented letter can take two bytes or more.
    if (QFile::encodeName(fileName).size() <= room) {
        return fileName;
    }
    QString stem;
    // Grapheme boundaries keep a letter and its combining marks together, so the cut name stays
    // readable and encodes cleanly.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, fileName);
    qsizetype from = 0;
    // Appends one character at a time while the result still fits. toNextBoundary gives -1 past
    // the end, which stops the loop. The stem stays empty when even the first character is too
    // long, and the pid and count still make the temporary name distinct.
    for (qsizetype to = characters.toNextBoundary(); to > 0; to = characters.toNextBoundary()) {
        const QString next = stem + fileName.mid(from, to - from);
        if (QFile::encodeName(next).size() > room) {
            break;
        }
        stem = next;
        from = to;
    }
    return stem;
}

// Goes through ChosenName so that a message about a temporary ".part" file shows the name the user
// picked.
[[noreturn]] void WriteFailed(const QString &file, const QString &why)
{
    throw EAudioFileError(
        audio_result::FileWrite,
        QStringLiteral("The file \"%1\" cannot be written: %2.").arg(ChosenName(file), why));
}

[[noreturn]] void OutOfMemory()
{
    throw EAudioError(audio_result::OutOfMemory, QStringLiteral("Out of memory."));
}

/// Throws when an encoder option cannot be set (an encoder built without it).
void SetCodecOption(AVCodecContext &codec, const char *name, std::int64_t value)
{
    // Search flags 0 limit the lookup to the encoder's private options. These are read when the
    // encoder opens, so this has to run before avcodec_open2.
    const int result = av_opt_set_int(codec.priv_data, name, value, 0);
    if (result < 0) {
        throw EAudioArgumentError(
            audio_result::InvalidArg,
            QStringLiteral("The encoder %1 does not take the option %2 (%3).")
                .arg(QLatin1String(codec.codec->name), QLatin1String(name), AvErrorText(result)));
    }
}

// The nine sampling rates MPEG audio Layer III defines, counting its low-rate extensions; the
// constructor replaces other rates for MP3.
bool IsMp3Rate(Integer rate)
{
    return rate == 8000 || rate == 11025 || rate == 12000 || rate == 16000 || rate == 22050
           || rate == 24000 || rate == 32000 || rate == 44100 || rate == 48000;
}

// The division drops the remainder: 192000 gives "192 kbps, ". A rate of zero or less means the
// codec reports no fixed rate and reads as "VBR, ".
QString BitRateText(Integer bitRate)
{
    return bitRate > 0 ? QStringLiteral("%1 kbps, ").arg(bitRate / 1000) : QStringLiteral("VBR, ");
}

// ---- the per-format choices ---------------------------------------------------------------

void ConfigureWave(AVCodecContext &, const TOutputFormat &) {}

// Variable rate is asked for by quality and constant or average rate by bits per second, so Kbps
// has no effect when Vbr is set. FFmpeg expects quality scaled by FF_QP2LAMBDA (118): LAME quality
// 2 is passed as 236. The clamp keeps to LAME's range, where 0 is best and 9 smallest.
void ConfigureMp3(AVCodecContext &codec, const TOutputFormat &format)
{
    if (format.Vbr) {
        codec.flags |= AV_CODEC_FLAG_QSCALE;
        codec.global_quality = FF_QP2LAMBDA * std::clamp(format.LameQuality, 0, 9);
    } else {
        codec.bit_rate = Int64(format.Kbps) * 1000;
        if (format.Abr) {
            SetCodecOption(codec, "abr", 1);
        }
    }
    SetCodecOption(codec, "joint_stereo", format.JointStereo ? 1 : 0);
}

// Quality mode returns early, so the bit-rate fields are ignored there; PacketsJoin relies on the
// same rule. Quality 5 is passed as 590. A minimum or maximum of zero leaves that side of the
// window open.
void ConfigureOgg(AVCodecContext &codec, const TOutputFormat &format)
{
    if (format.OggQualityMode) {
        codec.flags |= AV_CODEC_FLAG_QSCALE;
        codec.global_quality = int(FF_QP2LAMBDA * format.OggQuality);
        return;
    }
    codec.bit_rate = Int64(format.Kbps) * 1000;
    if (format.MinKbps > 0) {
        codec.rc_min_rate = Int64(format.MinKbps) * 1000;
    }
    if (format.MaxKbps > 0) {
        codec.rc_max_rate = Int64(format.MaxKbps) * 1000;
    }
}

void ConfigureWma(AVCodecContext &codec, const TOutputFormat &format)
{
    codec.bit_rate = Int64(format.Kbps) * 1000;
}

QString DescribeWave(const TOutputFormat &format, Integer)
{
    return QStringLiteral("PCM, %1 bits, ").arg(format.Bits);
}

QString DescribeMp3(const TOutputFormat &, Integer bitRate)
{
    return QStringLiteral("MPEG Layer-3, ") + BitRateText(bitRate);
}

QString DescribeOgg(const TOutputFormat &, Integer bitRate)
{
    return QStringLiteral("OGG Vorbis, ") + BitRateText(bitRate);
}

QString DescribeWma(const TOutputFormat &, Integer bitRate)
{
    return QStringLiteral("Windows Media Audio, ") + BitRateText(bitRate);
}

/// Container, codec and settings of one output kind.
struct TEncoderChoice
{
    // The key ChoiceFor searches by; the first row with a matching kind wins.
    TOutputKind Kind;
    const char *Muxer;
    /// Empty for WAV, whose codec follows the bits (WaveCodecs).
    const char *Codec;
    // What the codec is fed. MakeCodec ignores it for WAV and takes the format from WaveCodecs
    // instead.
    AVSampleFormat SampleFormat;
    /// The encoder takes only the MPEG rates (others are written at 44100 Hz).
    bool MpegRatesOnly;
    /// The encoder writes one or two channels.
    bool StereoAtMost;
    /// The muxer writes the Xing/LAME header when the format asks for it.
    bool XingOption;
    /// Rate control and the encoder's own options.
    void (*Configure)(AVCodecContext &codec, const TOutputFormat &format);
    /// The start of the file's description, before its rate and channels.
    QString (*Describe)(const TOutputFormat &format, Integer bitRate);
};

// Rows are filled by position, so they must follow the order of TEncoderChoice's fields. A new
// output kind needs a row here, or ChoiceFor throws for it.
constexpr TEncoderChoice EncoderChoices[] = {
    {TOutputKind::Wave,
     "wav",
     "",
     AV_SAMPLE_FMT_S16,
     false,
     false,
     false,
     ConfigureWave,
     DescribeWave},
    {TOutputKind::Mp3,
     "mp3",
     "libmp3lame",
     AV_SAMPLE_FMT_FLTP,
     true,
     true,
     true,
     ConfigureMp3,
     DescribeMp3},
    {TOutputKind::Ogg,
     "ogg",
     "libvorbis",
     AV_SAMPLE_FMT_FLTP,
     false,
     false,
     false,
     ConfigureOgg,
     DescribeOgg},
    {TOutputKind::Wma,
     "asf",
     "wmav2",
     AV_SAMPLE_FMT_FLTP,
     false,
     true,
     false,
     ConfigureWma,
     DescribeWma},
};

// Ties a PCM width to its encoder and to the sample format that encoder accepts.
struct TWaveCodec
{
    Integer Bits;
    const char *Codec;
    // Not always the width in the file: 24-bit samples are handed over in 32-bit ones, of which
    // pcm_s24le keeps the upper three bytes.
    AVSampleFormat SampleFormat;
};

/// 16 bits unless the format names another width.
constexpr TWaveCodec WaveCodecs[] = {
    {16, "pcm_s16le", AV_SAMPLE_FMT_S16},
    {8, "pcm_u8", AV_SAMPLE_FMT_U8},
    {24, "pcm_s24le", AV_SAMPLE_FMT_S32},
    {32, "pcm_s32le", AV_SAMPLE_FMT_S32},
};

// The reference points into a constant table, so it stays valid for the whole run and may be kept
// by callbacks.
const TEncoderChoice &ChoiceFor(TOutputKind kind)
{
    for (const TEncoderChoice &choice : EncoderChoices) {
        if (choice.Kind == kind) {
            return choice;
        }
    }
    throw EAudioArgumentError(audio_result::InvalidArg,
                              QStringLiteral("The output format is not supported."));
}

const TWaveCodec &WaveCodecFor(Integer bits)
{
    for (const TWaveCodec &codec : WaveCodecs) {
        if (codec.Bits == bits) {
            return codec;
        }
    }
    // The fallback is the first row, so the 16-bit entry has to stay first in the table.
    return WaveCodecs[0];
}

} // namespace

// State of one output file. Container, Codec and Converter are set up by the constructor;
// afterwards Converter is the one SetInput replaces, while Facts keeps the output rate and
// channels fixed.
struct TAudioEncoder::TImpl
{
    QString Path;
    TOutputFormat Format;
    TEncodedFacts Facts;
    // Owned here and freed by hand in the destructor, together with its open file.
    AVFormatContext *Container = nullptr;
    // Belongs to Container and goes with it; it is not freed separately.
    AVStream *Stream = nullptr;
    std::unique_ptr<AVCodecContext, TAvCodecFree> Codec;
    std::unique_ptr<SwrContext, TSwrFree> Converter;
    // Converted samples waiting until they fill a codec frame. It stays empty for PCM, which Push
    // sends on directly.
    AVAudioFifo *Fifo = nullptr;
    std::unique_ptr<AVFrame, TAvFrameFree> Frame{av_frame_alloc()};
    std::unique_ptr<AVPacket, TAvPacketFree> Packet{av_packet_alloc()};
    Integer InputRate = 0;
    Integer InputChannels = 0;
    // Scratch buffers for Write, kept as members so that their memory is reused from call to call.
    std::vector<float> Mapped;
    std::vector<float> Clipped;
    // Timestamp of the next frame, counted in samples at the output rate. The stretch encoders
    // bring their own timestamps, so it stays 0 while they are in use.
    Int64 Pts = 0;
    bool Finished = false;
    // MP3, OGG Vorbis and WMA encoded on every core (UseAllCores); what they write still
    // reaches the container here.
    std::unique_ptr<TMp3StretchEncoder> Stretches;
    std::unique_ptr<TPacketStretchEncoder> Packets;

    ~TImpl()
    {
        // Runs still encoding open encoders from this object's settings: they end first.
        Packets.reset();
        Stretches.reset();
        if (Fifo) {
            av_audio_fifo_free(Fifo);
        }
        if (Container) {
            // Finish closes the file and leaves pb null, so this closes it just for an encoder
            // dropped before that; such a file has no trailer, and an error on closing goes
            // unreported.
            if (Container->pb) {
                avio_closep(&Container->pb);
            }
            avformat_free_context(Container);
        }
    }

    [[noreturn]] void Failed(const QString &why) const { WriteFailed(Path, why); }

    std::unique_ptr<AVCodecContext, TAvCodecFree> MakeCodec(const TEncoderChoice &choice) const;
    void WriteFrame(const TMp3Frame &frame);
    /// Whether the format's stretches join into one encoder's packets (packet_stretch_encoder.h):
    /// OGG Vorbis unless a bit-rate window manages it (its reservoir then carries over), WMA.
    bool PacketsJoin() const;
    /// Writes Packet, in the codec's time base, to the container.
    void WritePacket();
    void OpenContainer(const TEncoderChoice &choice, const TAudioTags &tags);
    void BuildConverter();
    /// Prepares Frame for `frames` frames of the codec's format.
    void PrepareFrame(int frames);
    // A null frame tells the codec that the input has ended and makes it give out what it still
    // holds.
    void SendFrame(AVFrame *frame);
    void EncodeFromFifo(bool last);
    void Push(const float *in, Integer frames);
};

// MakeCodec looks the encoder up under this same name. A kind without a row in EncoderChoices
// throws from ChoiceFor.
const char *EncoderName(const TOutputFormat &format)
{
    return format.Kind == TOutputKind::Wave ? WaveCodecFor(format.Bits).Codec
                                            : ChoiceFor(format.Kind).Codec;
}

// Opens a fresh encoder from Format, Facts and the container's flags without changing this object,
// so it can be called again: once for Codec, then by the stretch encoders for their own. Container
// and Facts must be set before the first call.
std::unique_ptr<AVCodecContext, TAvCodecFree>
TAudioEncoder::TImpl::MakeCodec(const TEncoderChoice &choice) const
{
    const char *codecName = EncoderName(Format);
    const AVSampleFormat sampleFormat = choice.Kind == TOutputKind::Wave
                                            ? WaveCodecFor(Format.Bits).SampleFormat
                                            : choice.SampleFormat;
    const AVCodec *codec = avcodec_find_encoder_by_name(codecName);
    if (!codec) {
        throw EAudioArgumentError(
            audio_result::NotImplemented,
            QStringLiteral("The encoder %1 is not available.").arg(QLatin1String(codecName)));
    }
    std::unique_ptr<AVCodecContext, TAvCodecFree> made(avcodec_alloc_context3(codec));
    if (!made) {
        OutOfMemory();
    }
    AVCodecContext &context = *made;
    context.sample_rate = Facts.SampleRate;
    context.ch_layout = DefaultLayout(Facts.Channels);
    context.sample_fmt = sampleFormat;
    // One tick is one sample, which is why Pts can be a plain count of samples.
    context.time_base = AVRational{1, Facts.SampleRate};
    // Rate control and options must be in place before avcodec_open2, which reads them once.
    choice.Configure(context, Format);
    // Some containers store the codec's headers once at the front instead of in the packets; the
    // encoder has to know that before it opens.
    if (Container->oformat->flags & AVFMT_GLOBALHEADER) {
        context.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    const int result = avcodec_open2(&context, codec, nullptr);
    if (result < 0) {
        // Thrown as an argument error, not a write failure: the settings are at fault and the disk
        // is not involved.
        throw EAudioArgumentError(
            audio_result::InvalidArg,
            QStringLiteral("The encoder refuses %1 Hz, %2 channel(s) for \"%3\" (%4).")
                .arg(Facts.SampleRate)
                .arg(Facts.Channels)
                .arg(ChosenName(Path), AvErrorText(result)));
    }
    return made;
}

// Copies the frame's bytes into a packet of its own, because the container may hold on to a packet
// after the call returns and the frame belongs to the caller.
void TAudioEncoder::TImpl::WriteFrame(const TMp3Frame &frame)
{
    av_packet_unref(Packet.get());
    if (av_new_packet(Packet.get(), int(frame.Head.size())) < 0) {
        OutOfMemory();
    }
    std::memcpy(Packet->data, frame.Head.data(), frame.Head.size());
    Packet->pts = frame.Pts;
    // Audio frames are not reordered, so decoding and presentation times are the same.
    Packet->dts = frame.Pts;
    Packet->duration = frame.Duration;
    if (!frame.Trim.empty()) {
        // Tells the muxer how many samples at the edges are not part of the sound; frames without
        // such trimming carry no side data.
        std::uint8_t *side
            = av_packet_new_side_data(Packet.get(), AV_PKT_DATA_SKIP_SAMPLES, frame.Trim.size());
        if (!side) {
            OutOfMemory();
        }
        std::memcpy(side, frame.Trim.data(), frame.Trim.size());
    }
    WritePacket();
}

// For example, OGG at 128 kbps joins, but the same with a maximum of 160 does not; in quality mode
// the window is ignored, so it joins. Codec must already be open, as its actual settings decide
// the last condition.
bool TAudioEncoder::TImpl::PacketsJoin() const
{
    const bool managed = !Format.OggQualityMode && (Format.MinKbps > 0 || Format.MaxKbps > 0);
    return ((Format.Kind == TOutputKind::Ogg && !managed) || Format.Kind == TOutputKind::Wma)
           && TPacketStretchEncoder::Takes(*Codec);
}

void TAudioEncoder::TImpl::WritePacket()
{
    Packet->stream_index = Stream->index;
    // Writing the header may have replaced the stream's time base. ASF counts milliseconds, so at
    // 44100 Hz a timestamp of 44100 becomes 1000.
    av_packet_rescale_ts(Packet.get(), Codec->time_base, Stream->time_base);
    // Takes over the packet's data and leaves Packet blank, ready for the next one.
    const int result = av_interleaved_write_frame(Container, Packet.get());
    if (result < 0) {
        Failed(AvErrorText(result));
    }
}

// Needs the opened Codec, whose parameters and extra data describe the stream. Stream and tags
// must be complete before avformat_write_header, since they are written with the header.
void TAudioEncoder::TImpl::OpenContainer(const TEncoderChoice &choice, const TAudioTags &tags)
{
    Stream = avformat_new_stream(Container, nullptr);
    if (!Stream) {
        OutOfMemory();
    }
    if (avcodec_parameters_from_context(Stream->codecpar, Codec.get()) < 0) {
        Failed(QStringLiteral("the stream cannot be described"));
    }
    // A wish, not a setting: the muxer may choose another time base when it writes the header.
    Stream->time_base = Codec->time_base;
    if (PutTags(&Container->metadata, tags) < 0) {
        OutOfMemory();
    }

    AVDictionary *options = nullptr;
    int result = 0;
    if (choice.XingOption) {
        // From here each step runs only if the one before succeeded, so result keeps the first
        // error and the options are freed on one path.
        result = av_dict_set(&options, "write_xing", Format.XingHeader ? "1" : "0", 0);
    }
    const QByteArray path = Path.toUtf8();
    if (result >= 0) {
        result = avio_open(&Container->pb, path.constData(), AVIO_FLAG_WRITE);
    }
    if (result >= 0) {
        result = avformat_write_header(Container, &options);
    }
    // The muxer leaves the options it did not use in the dictionary, so it is freed on success as
    // well as on failure.
    av_dict_free(&options);
    if (result < 0) {
        Failed(AvErrorText(result));
    }
}

// Turns packed float at the input rate into the codec's sample format at the output rate. Both
// sides have the same channel layout because Write maps the channels beforehand.
void TAudioEncoder::TImpl::BuildConverter()
{
    SwrContext *converter = nullptr;
    AVChannelLayout layout = DefaultLayout(Facts.Channels);
    if (swr_alloc_set_opts2(&converter,
                            &layout,
                            Codec->sample_fmt,
                            Facts.SampleRate,
                            &layout,
                            AV_SAMPLE_FMT_FLT,
                            InputRate,
                            0,
                            nullptr)
            < 0
        || swr_init(converter) < 0) {
        // The context is still a raw pointer here and must be freed before Failed throws.
        swr_free(&converter);
        Failed(QStringLiteral("the sample converter cannot be set up"));
    }
    // Discards the previous converter with any samples still inside it, which is why SetInput
    // drains it first.
    Converter.reset(converter);
}

// Allocates new buffers each time, because the codec may still hold a reference to those of the
// previous frame.
void TAudioEncoder::TImpl::PrepareFrame(int frames)
{
    av_frame_unref(Frame.get());
    Frame->nb_samples = frames;
    Frame->format = Codec->sample_fmt;
    Frame->sample_rate = Facts.SampleRate;
    if (av_channel_layout_copy(&Frame->ch_layout, &Codec->ch_layout) < 0
        || av_frame_get_buffer(Frame.get(), 0) < 0) {
        OutOfMemory();
    }
}

void TAudioEncoder::TImpl::SendFrame(AVFrame *frame)
{
    int result = avcodec_send_frame(Codec.get(), frame);
    // End of file here means the codec was already flushed, which is harmless; other errors stop
    // the save.
    if (result < 0 && result != AVERROR_EOF) {
        Failed(QStringLiteral("the encoder failed (%1)").arg(AvErrorText(result)));
    }
    // One frame may yield no packet or several. Reading until the codec asks for more input
    // (EAGAIN) or has ended also keeps it ready to accept the next frame.
    for (;;) {
        result = avcodec_receive_packet(Codec.get(), Packet.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) {
            return;
        }
        if (result < 0) {
            Failed(QStringLiteral("the encoder failed (%1)").arg(AvErrorText(result)));
        }
        WritePacket();
    }
}

// Cuts the queue into codec frames. With 1152-sample frames and 3000 queued, two frames go out and
// 696 samples wait for the next call; when `last` is set these go out too, as a short frame or
// padded to 1152.
void TAudioEncoder::TImpl::EncodeFromFifo(bool last)
{
    const int frameSize = Codec->frame_size > 0 ? Codec->frame_size : 4096;
    // Needed for codecs with a fixed frame size that accept neither a short last frame nor varying
    // sizes.
    const bool padLast = Codec->frame_size > 0
                         && !(Codec->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME)
                         && !(Codec->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE);
    while (av_audio_fifo_size(Fifo) >= frameSize || (last && av_audio_fifo_size(Fifo) > 0)) {
        const int have = std::min(frameSize, av_audio_fifo_size(Fifo));
        const int frames = padLast ? frameSize : have;
        PrepareFrame(frames);
        // Silences the whole frame before the queue is read into its start; done after the read,
        // it would wipe the sound.
        if (frames > have
            && av_samples_set_silence(
                   Frame->extended_data, 0, frames, Facts.Channels, Codec->sample_fmt)
                   < 0) {
            Failed(QStringLiteral("the last frame cannot be padded"));
        }
        if (av_audio_fifo_read(Fifo, reinterpret_cast<void **>(Frame->extended_data), have)
            != have) {
            Failed(QStringLiteral("the encoder's queue cannot be read"));
        }
        Frame->pts = Pts;
        // Counts the padding as well, since the codec receives it as samples.
        Pts += frames;
        SendFrame(Frame.get());
    }
}

// Converts one block and hands it on. A null `in` feeds nothing and drains what the resampler
// still holds, as SetInput and Finish need.
void TAudioEncoder::TImpl::Push(const float *in, Integer frames)
{
    // An upper bound that includes samples held back from earlier calls, so the output can exceed
    // `frames` even at equal rates.
    const int room = swr_get_out_samples(Converter.get(), frames);
    if (room < 0) {
        Failed(QStringLiteral("the samples cannot be converted"));
    }
    const int outMax = room + 32;
    // One pointer is enough because packed input keeps its channels together in a single plane.
    const uint8_t *source[1] = {reinterpret_cast<const uint8_t *>(in)};
    if (Codec->frame_size == 0) { // PCM takes frames of any size: convert straight into one
        PrepareFrame(outMax);
        const int converted = swr_convert(
            Converter.get(), Frame->extended_data, outMax, in ? source : nullptr, in ? frames : 0);
        if (converted < 0) {
            Failed(QStringLiteral("the samples cannot be converted"));
        }
        // A resampler may take input and give nothing back yet; no empty frame is sent then.
        if (converted > 0) {
            // The frame was allocated for the upper bound, so its length is cut to what was really
            // converted.
            Frame->nb_samples = converted;
            Frame->pts = Pts;
            Pts += converted;
            SendFrame(Frame.get());
        }
        return;
    }
    // Output buffer for the converted samples of this call.
    uint8_t **planes = nullptr;
    int lineSize = 0;
    if (av_samples_alloc_array_and_samples(
            &planes, &lineSize, Facts.Channels, outMax, Codec->sample_fmt, 0)
        < 0) {
        OutOfMemory();
    }
    const int converted
        = swr_convert(Converter.get(), planes, outMax, in ? source : nullptr, in ? frames : 0);
    // With nothing converted or an error, the value is passed through, so that the comparison
    // below does not mistake it for a full queue.
    const int queued = converted > 0
                           ? av_audio_fifo_write(Fifo, reinterpret_cast<void **>(planes), converted)
                           : converted;
    // Freed before the checks that may throw. The planes share one block that starts at planes[0],
    // so two frees cover them.
    av_freep(&planes[0]);
    av_freep(&planes);
    if (converted < 0) {
        Failed(QStringLiteral("the samples cannot be converted"));
    }
    if (queued != converted) {
        OutOfMemory();
    }
}

// Zero rate or channels in the format mean those of the input. The order matters: Facts feeds
// MakeCodec, which also needs the container's flags, and the opened codec feeds OpenContainer and
// BuildConverter. A throw on the way releases what was opened so far through TImpl's destructor.
TAudioEncoder::TAudioEncoder(const QString &fileName,
                             const TOutputFormat &format,
                             const TAudioTags &tags,
                             Integer inputRate,
                             Integer inputChannels)
    : FImpl(std::make_unique<TImpl>())
{
    QuietFfmpegLog();
    TImpl &impl = *FImpl;
    if (!impl.Frame || !impl.Packet) {
        OutOfMemory();
    }
    impl.Path = fileName;
    impl.Format = format;
    impl.InputRate = inputRate;
    impl.InputChannels = inputChannels;
    const TEncoderChoice &choice = ChoiceFor(format.Kind);
    Integer rate = format.SampleRate > 0 ? format.SampleRate : inputRate;
    Integer channels = format.Channels > 0 ? format.Channels : inputChannels;
    // A 96000 Hz input, for instance, becomes a 44100 Hz MP3; the converter then resamples.
    if (choice.MpegRatesOnly && !IsMp3Rate(rate)) {
        rate = 44100;
    }
    if (choice.StereoAtMost) {
        channels = std::clamp(channels, 1, 2);
    }
    impl.Facts.SampleRate = rate;
    impl.Facts.Channels = channels;

    const QByteArray path = fileName.toUtf8();
    if (avformat_alloc_output_context2(&impl.Container, nullptr, choice.Muxer, path.constData()) < 0
        || !impl.Container) {
        impl.Failed(QStringLiteral("the container cannot be set up"));
    }
    impl.Codec = impl.MakeCodec(choice);
    impl.OpenContainer(choice, tags);
    impl.Fifo = av_audio_fifo_alloc(impl.Codec->sample_fmt, channels, 8192);
    if (!impl.Fifo) {
        OutOfMemory();
    }
    impl.BuildConverter();

    // Read after the codec was opened, since opening may settle on another rate than the one asked
    // for.
    const Integer bitRate = Integer(impl.Codec->bit_rate);
    // For PCM the rate follows from the format: 16 bits at 44100 Hz in stereo give 1,411,200 bits
    // per second.
    impl.Facts.BitRate = format.Kind == TOutputKind::Wave ? format.Bits * rate * channels : bitRate;
    impl.Facts.Description = choice.Describe(format, bitRate) + RateText(rate)
                             + QStringLiteral(", ") + ChannelText(channels);
    if (format.Kind == TOutputKind::Mp3 && format.Checksum) {
        impl.Facts.Description += QStringLiteral(", no CRC");
    }
}

TAudioEncoder::~TAudioEncoder() = default;

// Switches to encoding in parallel when the format and state allow it and tells whether it is on;
// on false the encoder simply continues on the plain path. The rates must match because this path
// bypasses the resampler, while differing channels are fine, as Write maps them first. Once frames
// have been encoded it is too late to switch, and a repeated call just reports the state.
bool TAudioEncoder::UseAllCores()
{
    TImpl &impl = *FImpl;
    const bool either = impl.Stretches || impl.Packets;
    if (either || impl.InputRate != impl.Facts.SampleRate || impl.Pts != 0) {
        return either;
    }
    const TEncoderChoice &choice = ChoiceFor(impl.Format.Kind);
    // The stretch encoders keep this and call it later. That works because impl lives on the heap
    // and choice refers to the constant table, so neither reference depends on this call's stack.
    const auto open = [&impl, &choice] { return impl.MakeCodec(choice); };
    if (impl.Format.Kind == TOutputKind::Mp3) {
        impl.Stretches = std::make_unique<TMp3StretchEncoder>(
            open, impl.Facts.Channels, [&impl](const TMp3Frame &frame) { impl.WriteFrame(frame); });
    } else if (impl.PacketsJoin()) {
        impl.Packets = std::make_unique<TPacketStretchEncoder>(
            *impl.Codec, open, impl.Facts.Channels, [&impl](AVPacket &packet) {
                av_packet_unref(impl.Packet.get());
                // Moves the data instead of copying it and leaves the caller's packet blank.
                av_packet_move_ref(impl.Packet.get(), &packet);
                impl.WritePacket();
            });
    }
    return impl.Stretches || impl.Packets;
}

// Lets input of another rate or channel count continue in the same file. The output format, Pts
// and queued samples stay, so the sound runs on without a gap in its timestamps.
void TAudioEncoder::SetInput(Integer rate, Integer channels)
{
    if (rate == FImpl->InputRate && channels == FImpl->InputChannels) {
        return;
    }
    if (FImpl->Stretches || FImpl->Packets) {
        throw EAudioError(audio_result::Unexpected,
                          QStringLiteral("The input of an encoder on every core cannot change."));
    }
    FImpl->Push(nullptr, 0); // drain what the old converter holds
    FImpl->InputRate = rate;
    FImpl->InputChannels = channels;
    FImpl->BuildConverter();
}

void TAudioEncoder::Write(const float *frames, Integer count)
{
    if (count <= 0) {
        return;
    }
    // Guards the size calculations and the mapping against an input declared with no channels.
    const Integer inChannels = std::max(FImpl->InputChannels, 1);
    const Integer outChannels = FImpl->Facts.Channels;
    // Documents hold floats beyond full scale after gains; files clip them (the float encoders
    // would otherwise refuse or wrap them). The converter saturates integer output by itself.
    if (av_get_packed_sample_fmt(FImpl->Codec->sample_fmt) == AV_SAMPLE_FMT_FLT) {
        FImpl->Clipped.assign(frames, frames + std::size_t(count) * std::size_t(inChannels));
        for (float &value : FImpl->Clipped) {
            // The finite check comes first because clamp lets NaN through. So 1.5 becomes 1.0,
            // while NaN and infinities become silence.
            value = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
        }
        frames = FImpl->Clipped.data();
    }
    const float *data = frames;
    if (inChannels != outChannels) {
        FImpl->Mapped.clear();
        TSampleConverter::MapChannels(frames, count, inChannels, outChannels, FImpl->Mapped);
        data = FImpl->Mapped.data();
    }
    // Both parallel encoders take interleaved float in the output's channel count and do their own
    // framing, so the converter and queue are passed by.
    if (FImpl->Stretches) {
        FImpl->Stretches->Write(data, count);
        return;
    }
    if (FImpl->Packets) {
        FImpl->Packets->Write(data, count);
        return;
    }
    FImpl->Push(data, count);
    // Encodes whole frames and leaves the rest queued for the next Write or for Finish.
    FImpl->EncodeFromFifo(false);
}

// True when conversion would change nothing: same width, rate and channels. SetInput can change
// the answer, and so can UseAllCores for formats that support it.
bool TAudioEncoder::TakesPcm16() const
{
    const TImpl &impl = *FImpl;
    return impl.Format.Kind == TOutputKind::Wave && impl.Codec->sample_fmt == AV_SAMPLE_FMT_S16
           && impl.InputRate == impl.Facts.SampleRate && impl.InputChannels == impl.Facts.Channels
           && !impl.Stretches && !impl.Packets;
}

// Hands the values to the muxer as a finished packet, past converter, queue and codec. Pts is the
// same counter Push advances, so timestamps continue when this alternates with Write.
void TAudioEncoder::WritePcm16(const std::int16_t *frames, Integer count)
{
    if (!TakesPcm16()) {
        throw EAudioError(audio_result::Unexpected,
                          QStringLiteral("The file does not take 16-bit values as they are."));
    }
    if (count <= 0) {
        return;
    }
    TImpl &impl = *FImpl;
    // Many values go from the caller's memory to the file in one write, not through the
    // container's small buffer: copying them there costs about as much as the write itself.
    // Fewer are gathered there first, so that a converted piece is not a write of its own.
    constexpr std::size_t DirectBytes = 64 * 1024;
    // Two bytes per value: in stereo the 64 KiB threshold is reached at 16384 frames.
    const std::size_t bytes = std::size_t(count) * std::size_t(impl.Facts.Channels) * 2;
    impl.Container->pb->direct = bytes >= DirectBytes ? 1 : 0;
    // The packet borrows the caller's values: the WAV muxer writes them before this returns.
    av_packet_unref(impl.Packet.get());
    impl.Packet->data = const_cast<std::uint8_t *>(reinterpret_cast<const std::uint8_t *>(frames));
    impl.Packet->size = int(bytes);
    impl.Packet->pts = impl.Pts;
    impl.Packet->dts = impl.Pts;
    impl.Packet->duration = count;
    impl.Pts += count;
    impl.Packet->stream_index = impl.Stream->index;
    av_packet_rescale_ts(impl.Packet.get(), impl.Codec->time_base, impl.Stream->time_base);
    // The interleaving variant would copy a packet that does not own its data; with a single
    // stream there is nothing to interleave.
    const int result = av_write_frame(impl.Container, impl.Packet.get());
    // Reset before the error check, so a throw leaves neither direct mode on nor the packet
    // pointing at the caller's memory.
    impl.Container->pb->direct = 0;
    impl.Packet->data = nullptr;
    impl.Packet->size = 0;
    if (result < 0) {
        impl.Failed(AvErrorText(result));
    }
}

// Drains in the order the samples travel: converter into queue, queue into codec with a short or
// padded last frame, then the codec itself. Another order would lose the tail. A second call after
// success does nothing.
void TAudioEncoder::Finish()
{
    if (FImpl->Finished) {
        return;
    }
    if (FImpl->Stretches) {
        FImpl->Stretches->Finish();
    } else if (FImpl->Packets) {
        FImpl->Packets->Finish();
    } else {
        FImpl->Push(nullptr, 0);
        FImpl->EncodeFromFifo(true);
        FImpl->SendFrame(nullptr);
    }
    // Besides ending the file, this lets the muxer go back and fill in lengths it could not know
    // when it wrote the header.
    const int trailer = av_write_trailer(FImpl->Container);
    if (trailer < 0) {
        FImpl->Failed(AvErrorText(trailer));
    }
    // Closing flushes the last buffered bytes, so a full disk may show up only here; the
    // destructor would not report it.
    const int closed = avio_closep(&FImpl->Container->pb);
    if (closed < 0) {
        FImpl->Failed(AvErrorText(closed));
    }
    FImpl->Finished = true;
}

const TEncodedFacts &TAudioEncoder::Facts() const
{
    return FImpl->Facts;
}

// Deletes temporary files that crashed or killed processes left for this target. For "song.wav"
// they look like ".song.wav.1234-0.part", where 1234 is the writer's pid.
void RemoveAbandonedParts(const QString &target)
{
    const QFileInfo info(QFileInfo(target).absoluteFilePath());
    const QString prefix
        = QLatin1Char('.') + TemporaryStem(info.fileName(), info.path()) + QLatin1Char('.');
    // Rejects names that merely share the prefix: ".song.wav.bak.12-0.part" leaves
    // "bak.12-0.part", which does not begin with digits.
    static const QRegularExpression tail(QStringLiteral("^(\\d+)-\\d+\\.part$"));
    const QDir dir = info.dir();
    // Hidden has to be asked for, as the names start with a dot.
    const QStringList names = dir.entryList({prefix + QStringLiteral("*.part")},
                                            QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QRegularExpressionMatch match = tail.match(name.mid(prefix.size()));
        if (!match.hasMatch()) {
            continue;
        }
        bool ok = false;
        // Signal 0 sends nothing and just asks whether the process exists. Only ESRCH counts as
        // gone; a process of another user gives EPERM, and its file is kept. A pid too large for
        // the conversion clears ok and is skipped.
        const pid_t writer = pid_t(match.captured(1).toLong(&ok));
        // Only the files of a process that no longer runs: another may be writing its own now.
        if (ok && writer > 0 && writer != ::getpid() && ::kill(writer, 0) != 0 && errno == ESRCH) {
            QFile::remove(dir.filePath(name));
        }
    }
}

// Picks and registers the temporary name but does not create the file; whoever writes does that.
// The target is checked first, so an impossible one fails before any encoding.
TSafeFileWriter::TSafeFileWriter(const QString &target)
    : FTarget(QFileInfo(target).absoluteFilePath())
{
    // Shared by the writers of this process, so two saves to the same target get different
    // temporary names.
    static std::atomic<int> counter{0};
    const QFileInfo info(FTarget);
    if (!info.dir().exists()) {
        WriteFailed(target, QStringLiteral("its folder does not exist"));
    }
    if (info.exists() && info.isDir()) {
        WriteFailed(target, QStringLiteral("it is a folder"));
    }
    RemoveAbandonedParts(FTarget);
    // Lies in the target's own folder, so that Commit's rename stays within one file system and
    // can replace the target in one step.
    FTemp = info.dir().filePath(QStringLiteral(".%1.%2-%3.part")
                                    .arg(TemporaryStem(info.fileName(), info.path()))
                                    .arg(::getpid())
                                    .arg(counter.fetch_add(1)));
    TTemporaryNames &names = TemporaryNames();
    const std::lock_guard<std::mutex> hold(names.Lock);
    names.Chosen[FTemp] = FTarget;
}

TSafeFileWriter::~TSafeFileWriter()
{
    // Without a successful Commit the partial file is removed and the target remains as it was.
    if (!FDone) {
        QFile::remove(FTemp);
    }
    TTemporaryNames &names = TemporaryNames();
    const std::lock_guard<std::mutex> hold(names.Lock);
    names.Chosen.erase(FTemp);
}

// Puts the finished file in the target's place. The writer must have closed it first, since the
// rename takes whatever has been written by then.
void TSafeFileWriter::Commit()
{
    const QByteArray from = QFile::encodeName(FTemp);
    const QByteArray to = QFile::encodeName(FTarget);
    // The file replaced is held open across the rename and let go on a thread of its own: its
    // disk space is given back when the last reference to it goes, and on a disk told of every
    // block given back, that took 0.2 s for an hour of WAV, which the save waited for.
    const int replaced = ::open(to.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    // Copies the descriptor, so it can run after Commit has returned. A negative value, as when
    // there was no file to replace, leaves nothing to close.
    const auto release = [replaced] {
        if (replaced >= 0) {
            ::close(replaced);
        }
    };
    if (std::rename(from.constData(), to.constData()) != 0) {
        // Saved at once, because closing the descriptor may overwrite errno.
        const int error = errno;
        release();
        WriteFailed(FTarget, QString::fromLocal8Bit(std::strerror(error)));
    }
    // Set straight after the rename, so that the destructor no longer tries to remove the
    // temporary name.
    FDone = true;
    if (replaced >= 0) {
        try {
            std::thread(release).detach();
        } catch (const std::system_error &) {
            // When no thread can be started the file is closed here instead; the save has already
            // succeeded and is merely slower to return.
            release();
        }
    }
}
