/*
 * Sets FFmpeg's log level, turns error numbers into text, stores tags in a metadata dictionary and
 * formats rates and channel counts; the functions share no state of their own.
 */
#include "audio_engine/codec/ffmpeg_support.h"

#include <QLocale>

#include <algorithm>

void QuietFfmpegLog()
{
    // The static's initialiser runs once even when several threads arrive together, so later calls
    // do not set the process-wide level again.
    static const bool once = [] {
        av_log_set_level(AV_LOG_FATAL);
        return true;
    }();
    (void)once;
}

QString AvErrorText(int err)
{
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(err, buf, sizeof buf);
    return QString::fromUtf8(buf);
}

int PutTags(AVDictionary **metadata, const TAudioTags &tags)
{
    int result = 0;
    // After a failed store the result stays negative and later tags are skipped; std::min turns a
    // positive return into 0.
    const auto put = [&](const char *key, const QString &value) {
        if (result >= 0 && !value.isEmpty()) {
            result = std::min(av_dict_set(metadata, key, value.toUtf8().constData(), 0), 0);
        }
    };
    put("title", tags.Title);
    put("artist", tags.Artist);
    put("album", tags.Album);
    put("comment", tags.Comment);
    if (tags.Year > 0) {
        put("date", QString::number(tags.Year));
    }
    put("genre", GenreName(tags.Genre));
    return result;
}

AVChannelLayout DefaultLayout(Integer channels)
{
    AVChannelLayout l{};
    av_channel_layout_default(&l, channels);
    return l;
}

QString RateText(Integer rate)
{
    return QLocale(QLocale::English).toString(rate) + QStringLiteral(" Hz");
}

QString ChannelText(Integer channels)
{
    if (channels == 1) {
        return QStringLiteral("Mono");
    }
    if (channels == 2) {
        return QStringLiteral("Stereo");
    }
    return QStringLiteral("%1 Channels").arg(channels);
}
