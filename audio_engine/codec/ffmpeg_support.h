#pragma once

// Small helpers shared by the decoder and the encoder around FFmpeg's C API.

#include "audio_engine/codec/audio_tags.h"
#include "vendor_audio/audio_types.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <QString>

/// Keeps FFmpeg's own log quiet: failures reach the caller as exceptions with their text.
void QuietFfmpegLog();

/// FFmpeg's text for an error number.
QString AvErrorText(int err);

struct TAvPacketFree
{
    void operator()(AVPacket *packet) const { av_packet_free(&packet); }
};
struct TAvFrameFree
{
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};
struct TAvCodecFree
{
    void operator()(AVCodecContext *context) const { avcodec_free_context(&context); }
};
struct TSwrFree
{
    void operator()(SwrContext *context) const { swr_free(&context); }
};

/// Puts the tags into a container's metadata under FFmpeg's generic keys (empty ones left out).
/// Returns FFmpeg's negative error when one cannot be stored, otherwise 0.
int PutTags(AVDictionary **metadata, const TAudioTags &tags);

/// The default layout of `channels` channels.
AVChannelLayout DefaultLayout(Integer channels);
/// "44,100 Hz" style rate text, "Mono"/"Stereo"/"%d Channels".
QString RateText(Integer rate);
QString ChannelText(Integer channels);
