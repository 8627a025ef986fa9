#include "audio_engine/codec/audio_encoder.h"

#include "audio_engine/codec/ffmpeg_support.h"
#include "audio_engine/codec/sample_converter.h"
#include "vendor_audio/audio_error.h"

extern "C" {
#include <libavutil/audio_fifo.h>
#include <libavutil/opt.h>
}

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

[[noreturn]] void WriteFailed(const QString &file, const QString &why)
{
    throw EAudioFileError(audio_result::FileWrite,
                          QStringLiteral("The file \"%1\" cannot be written: %2.").arg(file, why));
}

bool IsMp3Rate(Integer r)
{
    return r == 8000 || r == 11025 || r == 12000 || r == 16000 || r == 22050 || r == 24000
           || r == 32000 || r == 44100 || r == 48000;
}

} // namespace

struct TAudioEncoder::TImpl
{
    QString Path;
    TOutputFormat Format;
    TEncodedFacts Facts;
    AVFormatContext *Out = nullptr;
    AVStream *Stream = nullptr;
    std::unique_ptr<AVCodecContext, TAvCodecFree> Codec;
    std::unique_ptr<SwrContext, TSwrFree> Swr;
    AVAudioFifo *Fifo = nullptr;
    std::unique_ptr<AVFrame, TAvFrameFree> Frame{av_frame_alloc()};
    std::unique_ptr<AVPacket, TAvPacketFree> Packet{av_packet_alloc()};
    Integer InRate = 0;
    Integer InChannels = 0;
    std::vector<float> Mapped;
    std::vector<float> Clipped;
    Int64 Pts = 0;
    bool HeaderWritten = false;
    bool Finished = false;

    ~TImpl()
    {
        if (Fifo)
            av_audio_fifo_free(Fifo);
        if (Out) {
            if (Out->pb)
                avio_closep(&Out->pb);
            avformat_free_context(Out);
        }
    }

    void BuildConverter()
    {
        SwrContext *s = nullptr;
        AVChannelLayout layout = DefaultLayout(Facts.Channels);
        if (swr_alloc_set_opts2(&s,
                                &layout,
                                Codec->sample_fmt,
                                Facts.SampleRate,
                                &layout,
                                AV_SAMPLE_FMT_FLT,
                                InRate,
                                0,
                                nullptr)
                < 0
            || swr_init(s) < 0) {
            swr_free(&s);
            WriteFailed(Path, QStringLiteral("the sample converter cannot be set up"));
        }
        Swr.reset(s);
    }

    void SendFrame(AVFrame *frame)
    {
        int r = avcodec_send_frame(Codec.get(), frame);
        if (r < 0 && r != AVERROR_EOF)
            WriteFailed(Path, QStringLiteral("the encoder failed (%1)").arg(AvErrorText(r)));
        for (;;) {
            r = avcodec_receive_packet(Codec.get(), Packet.get());
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
                return;
            if (r < 0)
                WriteFailed(Path, QStringLiteral("the encoder failed (%1)").arg(AvErrorText(r)));
            Packet->stream_index = Stream->index;
            av_packet_rescale_ts(Packet.get(), Codec->time_base, Stream->time_base);
            r = av_interleaved_write_frame(Out, Packet.get());
            if (r < 0)
                WriteFailed(Path, AvErrorText(r));
        }
    }

    void EncodeFromFifo(bool last)
    {
        const int frameSize = Codec->frame_size > 0 ? Codec->frame_size : 4096;
        const bool padLast = Codec->frame_size > 0
                             && !(Codec->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME)
                             && !(Codec->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE);
        while (av_audio_fifo_size(Fifo) >= frameSize || (last && av_audio_fifo_size(Fifo) > 0)) {
            const int have = std::min(frameSize, av_audio_fifo_size(Fifo));
            const int n = padLast ? frameSize : have;
            av_frame_unref(Frame.get());
            Frame->nb_samples = n;
            Frame->format = Codec->sample_fmt;
            Frame->sample_rate = Facts.SampleRate;
            av_channel_layout_copy(&Frame->ch_layout, &Codec->ch_layout);
            if (av_frame_get_buffer(Frame.get(), 0) < 0)
                throw EAudioError(audio_result::OutOfMemory, QStringLiteral("Out of memory."));
            if (n > have)
                av_samples_set_silence(
                    Frame->extended_data, 0, n, Facts.Channels, Codec->sample_fmt);
            av_audio_fifo_read(Fifo, reinterpret_cast<void **>(Frame->extended_data), have);
            Frame->pts = Pts;
            Pts += n;
            SendFrame(Frame.get());
        }
    }

    void Push(const float *in, Integer frames)
    {
        if (Codec->frame_size == 0) { // PCM takes frames of any size: convert straight into one
            const int outMax = swr_get_out_samples(Swr.get(), frames) + 32;
            av_frame_unref(Frame.get());
            Frame->nb_samples = outMax;
            Frame->format = Codec->sample_fmt;
            Frame->sample_rate = Facts.SampleRate;
            av_channel_layout_copy(&Frame->ch_layout, &Codec->ch_layout);
            if (av_frame_get_buffer(Frame.get(), 0) < 0)
                throw EAudioError(audio_result::OutOfMemory, QStringLiteral("Out of memory."));
            const uint8_t *src[1] = {reinterpret_cast<const uint8_t *>(in)};
            const int n = swr_convert(
                Swr.get(), Frame->extended_data, outMax, in ? src : nullptr, in ? frames : 0);
            if (n < 0)
                WriteFailed(Path, QStringLiteral("the samples cannot be converted"));
            if (n > 0) {
                Frame->nb_samples = n;
                Frame->pts = Pts;
                Pts += n;
                SendFrame(Frame.get());
            }
            return;
        }
        // Output buffer for the converted samples of this call.
        const int outMax = swr_get_out_samples(Swr.get(), frames) + 32;
        uint8_t **planes = nullptr;
        int lines = 0;
        if (av_samples_alloc_array_and_samples(
                &planes, &lines, Facts.Channels, outMax, Codec->sample_fmt, 0)
            < 0)
            throw EAudioError(audio_result::OutOfMemory, QStringLiteral("Out of memory."));
        const uint8_t *src[1] = {reinterpret_cast<const uint8_t *>(in)};
        const int n = swr_convert(Swr.get(), planes, outMax, in ? src : nullptr, in ? frames : 0);
        if (n > 0)
            av_audio_fifo_write(Fifo, reinterpret_cast<void **>(planes), n);
        av_freep(&planes[0]);
        av_freep(&planes);
        if (n < 0)
            WriteFailed(Path, QStringLiteral("the samples cannot be converted"));
    }
};

TAudioEncoder::TAudioEncoder(const QString &fileName,
                             const TOutputFormat &format,
                             const TAudioTags &tags,
                             Integer inputRate,
                             Integer inputChannels)
    : F(std::make_unique<TImpl>())
{
    QuietFfmpegLog();
    F->Path = fileName;
    F->Format = format;
    F->InRate = inputRate;
    F->InChannels = inputChannels;
    TOutputFormat &f = F->Format;
    Integer rate = f.SampleRate > 0 ? f.SampleRate : inputRate;
    Integer channels = f.Channels > 0 ? f.Channels : inputChannels;
    if (f.Kind == TOutputKind::Mp3 && !IsMp3Rate(rate))
        rate = 44100;
    if (f.Kind == TOutputKind::Mp3 || f.Kind == TOutputKind::Wma)
        channels = std::clamp(channels, 1, 2);
    F->Facts.SampleRate = rate;
    F->Facts.Channels = channels;

    const char *muxer = "wav";
    const char *codecName = "pcm_s16le";
    AVSampleFormat sampleFormat = AV_SAMPLE_FMT_S16;
    switch (f.Kind) {
    case TOutputKind::Wave:
        codecName = f.Bits == 8    ? "pcm_u8"
                    : f.Bits == 24 ? "pcm_s24le"
                    : f.Bits == 32 ? "pcm_s32le"
                                   : "pcm_s16le";
        sampleFormat = f.Bits == 8    ? AV_SAMPLE_FMT_U8
                       : f.Bits == 16 ? AV_SAMPLE_FMT_S16
                                      : AV_SAMPLE_FMT_S32;
        break;
    case TOutputKind::Mp3:
        muxer = "mp3", codecName = "libmp3lame", sampleFormat = AV_SAMPLE_FMT_FLTP;
        break;
    case TOutputKind::Ogg:
        muxer = "ogg", codecName = "libvorbis", sampleFormat = AV_SAMPLE_FMT_FLTP;
        break;
    case TOutputKind::Wma:
        muxer = "asf", codecName = "wmav2", sampleFormat = AV_SAMPLE_FMT_FLTP;
        break;
    }
    const AVCodec *codec = avcodec_find_encoder_by_name(codecName);
    if (!codec)
        throw EAudioArgumentError(
            audio_result::NotImplemented,
            QStringLiteral("The encoder %1 is not available.").arg(QLatin1String(codecName)));
    const QByteArray path = fileName.toUtf8();
    if (avformat_alloc_output_context2(&F->Out, nullptr, muxer, path.constData()) < 0 || !F->Out)
        WriteFailed(fileName, QStringLiteral("the container cannot be set up"));

    F->Codec.reset(avcodec_alloc_context3(codec));
    AVCodecContext *c = F->Codec.get();
    c->sample_rate = rate;
    c->ch_layout = DefaultLayout(channels);
    c->sample_fmt = sampleFormat;
    c->time_base = AVRational{1, rate};
    switch (f.Kind) {
    case TOutputKind::Wave:
        break;
    case TOutputKind::Mp3:
        if (f.Vbr) {
            c->flags |= AV_CODEC_FLAG_QSCALE;
            c->global_quality = FF_QP2LAMBDA * std::clamp(f.LameQuality, 0, 9);
        } else {
            c->bit_rate = Int64(f.Kbps) * 1000;
            if (f.Abr)
                av_opt_set_int(c->priv_data, "abr", 1, 0);
        }
        av_opt_set_int(c->priv_data, "joint_stereo", f.JointStereo ? 1 : 0, 0);
        break;
    case TOutputKind::Ogg:
        if (f.OggQualityMode) {
            c->flags |= AV_CODEC_FLAG_QSCALE;
            c->global_quality = int(FF_QP2LAMBDA * f.OggQuality);
        } else {
            c->bit_rate = Int64(f.Kbps) * 1000;
            if (f.MinKbps > 0)
                c->rc_min_rate = Int64(f.MinKbps) * 1000;
            if (f.MaxKbps > 0)
                c->rc_max_rate = Int64(f.MaxKbps) * 1000;
        }
        break;
    case TOutputKind::Wma:
        c->bit_rate = Int64(f.Kbps) * 1000;
        break;
    }
    if (F->Out->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int r = avcodec_open2(c, codec, nullptr);
    if (r < 0)
        throw EAudioArgumentError(
            audio_result::InvalidArg,
            QStringLiteral("The encoder refuses %1 Hz, %2 channel(s) for \"%3\" (%4).")
                .arg(rate)
                .arg(channels)
                .arg(fileName, AvErrorText(r)));
    F->Stream = avformat_new_stream(F->Out, nullptr);
    avcodec_parameters_from_context(F->Stream->codecpar, c);
    F->Stream->time_base = c->time_base;

    PutTags(&F->Out->metadata, tags);

    AVDictionary *opts = nullptr;
    if (f.Kind == TOutputKind::Mp3)
        av_dict_set(&opts, "write_xing", f.XingHeader ? "1" : "0", 0);
    r = avio_open(&F->Out->pb, path.constData(), AVIO_FLAG_WRITE);
    if (r >= 0)
        r = avformat_write_header(F->Out, &opts);
    av_dict_free(&opts);
    if (r < 0)
        WriteFailed(fileName, AvErrorText(r));
    F->HeaderWritten = true;
    F->Fifo = av_audio_fifo_alloc(c->sample_fmt, channels, 8192);
    F->BuildConverter();

    const Integer bitRate = Integer(c->bit_rate);
    F->Facts.BitRate = f.Kind == TOutputKind::Wave ? f.Bits * rate * channels : bitRate;
    const QString tail = RateText(rate) + QStringLiteral(", ") + ChannelText(channels);
    const QString kbps
        = bitRate > 0 ? QStringLiteral("%1 kbps, ").arg(bitRate / 1000) : QStringLiteral("VBR, ");
    switch (f.Kind) {
    case TOutputKind::Wave:
        F->Facts.Description = QStringLiteral("PCM, %1 bits, ").arg(f.Bits) + tail;
        break;
    case TOutputKind::Mp3:
        F->Facts.Description = QStringLiteral("MPEG Layer-3, ") + kbps + tail
                               + (f.Checksum ? QStringLiteral(", no CRC") : QString());
        break;
    case TOutputKind::Ogg:
        F->Facts.Description = QStringLiteral("OGG Vorbis, ") + kbps + tail;
        break;
    case TOutputKind::Wma:
        F->Facts.Description = QStringLiteral("Windows Media Audio, ") + kbps + tail;
        break;
    }
}

TAudioEncoder::~TAudioEncoder() = default;

void TAudioEncoder::SetInput(Integer rate, Integer channels)
{
    if (rate == F->InRate && channels == F->InChannels)
        return;
    F->Push(nullptr, 0); // drain what the old converter holds
    F->InRate = rate;
    F->InChannels = channels;
    F->BuildConverter();
}

void TAudioEncoder::Write(const float *frames, Integer count)
{
    if (count <= 0)
        return;
    const Integer in = std::max(F->InChannels, 1);
    const Integer out = F->Facts.Channels;
    // Documents hold floats beyond full scale after gains; files clip them (the float encoders
    // would otherwise refuse or wrap them).
    // (The converter saturates integer output by itself.)
    if (av_get_packed_sample_fmt(F->Codec->sample_fmt) == AV_SAMPLE_FMT_FLT) {
        F->Clipped.assign(frames, frames + std::size_t(count) * std::size_t(in));
        for (float &v : F->Clipped)
            v = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        frames = F->Clipped.data();
    }
    const float *data = frames;
    if (in != out) {
        F->Mapped.clear();
        TSampleConverter::MapChannels(frames, count, in, out, F->Mapped);
        data = F->Mapped.data();
    }
    F->Push(data, count);
    F->EncodeFromFifo(false);
}

void TAudioEncoder::Finish()
{
    if (F->Finished)
        return;
    F->Push(nullptr, 0);
    F->EncodeFromFifo(true);
    F->SendFrame(nullptr);
    const int r = av_write_trailer(F->Out);
    if (r < 0)
        WriteFailed(F->Path, AvErrorText(r));
    const int c = avio_closep(&F->Out->pb);
    if (c < 0)
        WriteFailed(F->Path, AvErrorText(c));
    F->Finished = true;
}

const TEncodedFacts &TAudioEncoder::Facts() const
{
    return F->Facts;
}

TSafeFileWriter::TSafeFileWriter(const QString &target)
    : FTarget(QFileInfo(target).absoluteFilePath())
{
    static std::atomic<int> counter{0};
    const QFileInfo info(FTarget);
    if (!info.dir().exists())
        WriteFailed(target, QStringLiteral("its folder does not exist"));
    if (info.exists() && info.isDir())
        WriteFailed(target, QStringLiteral("it is a folder"));
    FTemp = info.dir().filePath(QStringLiteral(".%1.%2-%3.part")
                                    .arg(info.fileName())
                                    .arg(::getpid())
                                    .arg(counter.fetch_add(1)));
}

TSafeFileWriter::~TSafeFileWriter()
{
    if (!FDone)
        QFile::remove(FTemp);
}

void TSafeFileWriter::Commit()
{
    const QByteArray from = QFile::encodeName(FTemp);
    const QByteArray to = QFile::encodeName(FTarget);
    if (std::rename(from.constData(), to.constData()) != 0)
        WriteFailed(FTarget, QString::fromLocal8Bit(std::strerror(errno)));
    FDone = true;
}
