#pragma once

// The MP3 decoder both passes over an MP3 file's frames use (mp3_frames.h): one frame of the file
// at a time, with the trims the container asks for.

#include "audio_engine/codec/ffmpeg_support.h"
#include "audio_engine/codec/mp3_frames.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

struct TMp3Frames::TDecoder
{
    std::unique_ptr<AVCodecContext, TAvCodecFree> Codec;
    std::unique_ptr<AVPacket, TAvPacketFree> Packet{av_packet_alloc()};
    std::unique_ptr<AVFrame, TAvFrameFree> Frame{av_frame_alloc()};
    std::vector<std::uint8_t> Bytes; // a frame's bytes and the padding the decoder may read

    /// Opens the decoder, with the stream's parameters where given (as the file decoder does).
    bool Open(const AVCodecParameters *parameters = nullptr)
    {
        const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_MP3);
        if (!codec || !Packet || !Frame) {
            return false;
        }
        Codec.reset(avcodec_alloc_context3(codec));
        return Codec && (!parameters || avcodec_parameters_to_context(Codec.get(), parameters) >= 0)
               && avcodec_open2(Codec.get(), codec, nullptr) >= 0;
    }

    /// Decodes one frame of the file; hands each decoded AVFrame to `take`. False when the
    /// decoder fails or `take` refuses a frame.
    /// `trim` is the samples the container asks the decoder to drop from the frame, if any.
    template<class TTake>
    bool Decode(const unsigned char *data,
                int size,
                TTake &&take,
                const std::vector<std::uint8_t> *trim = nullptr)
    {
        Bytes.assign(data, data + size);
        Bytes.resize(std::size_t(size) + AV_INPUT_BUFFER_PADDING_SIZE, 0);
        av_packet_unref(Packet.get());
        Packet->data = Bytes.data();
        Packet->size = size;
        if (trim) {
            std::uint8_t *side
                = av_packet_new_side_data(Packet.get(), AV_PKT_DATA_SKIP_SAMPLES, trim->size());
            if (!side) {
                return false;
            }
            std::copy(trim->begin(), trim->end(), side);
        }
        if (avcodec_send_packet(Codec.get(), Packet.get()) < 0) {
            return false;
        }
        return Receive(take);
    }

    template<class TTake>
    bool Receive(TTake &&take)
    {
        for (;;) {
            const int r = avcodec_receive_frame(Codec.get(), Frame.get());
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) {
                return true;
            }
            if (r < 0) {
                return false;
            }
            const bool taken = take(Frame.get());
            av_frame_unref(Frame.get());
            if (!taken) {
                return false;
            }
        }
    }
};
