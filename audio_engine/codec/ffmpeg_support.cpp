#include "audio_engine/codec/ffmpeg_support.h"

#include <QLocale>

void QuietFfmpegLog()
{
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

void PutTags(AVDictionary **metadata, const TAudioTags &tags)
{
    auto put = [&](const char *key, const QString &value) {
        if (!value.isEmpty())
            av_dict_set(metadata, key, value.toUtf8().constData(), 0);
    };
    put("title", tags.Title);
    put("artist", tags.Artist);
    put("album", tags.Album);
    put("comment", tags.Comment);
    if (tags.Year > 0)
        put("date", QString::number(tags.Year));
    put("genre", GenreName(tags.Genre));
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
    if (channels == 1)
        return QStringLiteral("Mono");
    if (channels == 2)
        return QStringLiteral("Stereo");
    return QStringLiteral("%1 Channels").arg(channels);
}
