#include "audio_engine/codec/tag_writer.h"

#include "audio_engine/codec/audio_encoder.h"
#include "audio_engine/codec/ffmpeg_support.h"
#include "vendor_audio/audio_error.h"

#include <QFileInfo>

namespace {

[[noreturn]] void Fail(const QString &file, const QString &why)
{
    throw EAudioFileError(
        audio_result::FileWrite,
        QStringLiteral("The tags of \"%1\" cannot be written: %2.").arg(file, why));
}

struct TInput
{
    AVFormatContext *F = nullptr;
    ~TInput() { avformat_close_input(&F); }
};

struct TOutput
{
    AVFormatContext *F = nullptr;
    ~TOutput()
    {
        if (F) {
            if (F->pb) {
                avio_closep(&F->pb);
            }
            avformat_free_context(F);
        }
    }
};

} // namespace

void RewriteTags(const QString &fileName, const TAudioTags &tags)
{
    QuietFfmpegLog();
    if (!QFileInfo::exists(fileName)) {
        throw EAudioFileError(audio_result::FileNotFound,
                              QStringLiteral("The file \"%1\" was not found.").arg(fileName));
    }
    TSafeFileWriter safe(fileName);
    {
        TInput in;
        const QByteArray src = fileName.toUtf8();
        if (avformat_open_input(&in.F, src.constData(), nullptr, nullptr) < 0
            || avformat_find_stream_info(in.F, nullptr) < 0) {
            Fail(fileName, QStringLiteral("it cannot be read"));
        }
        const int audio = av_find_best_stream(in.F, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        if (audio < 0) {
            Fail(fileName, QStringLiteral("it holds no audio"));
        }
        const QString ext = QFileInfo(fileName).suffix().toLower();
        const char *muxer = ext == u"mp3"   ? "mp3"
                            : ext == u"ogg" ? "ogg"
                            : ext == u"wma" ? "asf"
                            : ext == u"wav" ? "wav"
                                            : nullptr;
        if (!muxer) {
            Fail(fileName,
                 QStringLiteral("tags are written only into WAV, MP3, OGG and WMA files"));
        }
        TOutput out;
        const QByteArray dst = safe.TempName().toUtf8();
        if (avformat_alloc_output_context2(&out.F, nullptr, muxer, dst.constData()) < 0) {
            Fail(fileName, QStringLiteral("the container cannot be set up"));
        }
        AVStream *is = in.F->streams[audio];
        AVStream *os = avformat_new_stream(out.F, nullptr);
        if (!os || avcodec_parameters_copy(os->codecpar, is->codecpar) < 0) {
            Fail(fileName, QStringLiteral("the audio stream cannot be set up"));
        }
        os->codecpar->codec_tag = 0;
        os->time_base = is->time_base;
        if (PutTags(&out.F->metadata, tags) < 0) {
            Fail(fileName, QStringLiteral("the tags cannot be stored"));
        }
        int r = avio_open(&out.F->pb, dst.constData(), AVIO_FLAG_WRITE);
        if (r >= 0) {
            r = avformat_write_header(out.F, nullptr);
        }
        if (r < 0) {
            Fail(fileName, AvErrorText(r));
        }
        AVPacket *pkt = av_packet_alloc();
        if (!pkt) {
            throw EAudioError(audio_result::OutOfMemory, QStringLiteral("Out of memory."));
        }
        while ((r = av_read_frame(in.F, pkt)) >= 0) {
            if (pkt->stream_index == audio) {
                pkt->stream_index = 0;
                av_packet_rescale_ts(pkt, is->time_base, os->time_base);
                pkt->pos = -1;
                r = av_interleaved_write_frame(out.F, pkt);
                if (r < 0) {
                    av_packet_free(&pkt);
                    // The system's reason (a full disk, above all) is what the user can act on.
                    Fail(fileName,
                         QStringLiteral("the audio cannot be copied (%1)").arg(AvErrorText(r)));
                }
            }
            av_packet_unref(pkt);
        }
        av_packet_free(&pkt);
        if (r != AVERROR_EOF) {
            Fail(fileName, AvErrorText(r));
        }
        r = av_write_trailer(out.F);
        if (r >= 0) {
            r = avio_closep(&out.F->pb);
        }
        if (r < 0) {
            Fail(fileName, QStringLiteral("the file cannot be finished (%1)").arg(AvErrorText(r)));
        }
    }
    safe.Commit();
}

bool CanEncode(const TOutputFormat &format, Integer inputRate, Integer inputChannels)
{
    QuietFfmpegLog();
    const AVCodec *codec = avcodec_find_encoder_by_name(EncoderName(format));
    if (!codec) {
        return false;
    }
    AVCodecContext *c = avcodec_alloc_context3(codec);
    if (!c) {
        return false;
    }
    c->sample_rate = format.SampleRate > 0 ? format.SampleRate : inputRate;
    c->ch_layout = DefaultLayout(format.Channels > 0 ? format.Channels : inputChannels);
    c->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    c->time_base = AVRational{1, c->sample_rate};
    if (format.Kind == TOutputKind::Ogg && format.OggQualityMode) {
        c->flags |= AV_CODEC_FLAG_QSCALE;
        c->global_quality = int(FF_QP2LAMBDA * format.OggQuality);
    } else {
        c->bit_rate = Int64(format.Kbps) * 1000;
    }
    const bool ok = avcodec_open2(c, codec, nullptr) >= 0;
    avcodec_free_context(&c);
    return ok;
}
