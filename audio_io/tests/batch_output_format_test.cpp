// The batch's output format for a file kept in its own format: an MP3 or OGG source is written
// with its own rate, bit rate and channels, or at 44,100 Hz, 128 kbit/s and two channels when the
// writer refuses those.

#include "audio_io/batch/batch_output_format.h"

#include "vendor_audio/fakes/fake_audio_components.h"
#include "vendor_audio/fakes/fake_audio_editor.h"

#include <gtest/gtest.h>

namespace {

TEST(BatchOutputFormat, AnMp3OrOggSourceTheWriterRefusesIsWrittenAtTheCommonFormat)
{
    const struct
    {
        const char *Source;
        bool Accepted;
        const char *Declared;
    } cases[] = {
        {"song.mp3", true, "W.SetMP3Format(22050, 32, 1)"},
        {"song.mp3", false, "W.SetMP3Format(44100, 128, 2)"},
        {"song.ogg", true, "W.SetOGGFormat(22050, 1, 32, 0, 0, -1)"},
        {"song.ogg", false, "W.SetOGGFormat(44100, 2, 128, 0, 0, -1)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Source) + (c.Accepted ? " accepted" : " refused"));
        TFakeCallLog log;
        TFakeAudioFile reader(log, QStringLiteral("R."));
        TFakeAudioFile writer(log, QStringLiteral("W."));
        TFakeFileLameEnc encoder(log);
        // A mono source at 22,050 Hz and 32 kbit/s.
        log.SetResult(QStringLiteral("R.GetFileSampleRate"), 22050);
        log.SetResult(QStringLiteral("R.GetFileBitrate"), 32000);
        log.SetResult(QStringLiteral("R.GetFileChannels"), 1);
        const bool mp3 = QString::fromLatin1(c.Source).endsWith(QStringLiteral(".mp3"));
        log.SetResult(mp3 ? QStringLiteral("W.CanWriteMP3") : QStringLiteral("W.CanWriteOGG"),
                      QVariant::fromValue(c.Accepted ? WordTrue : WordFalse));
        const TBatchFormatSetup setup = [&](Integer, IAudioFile2 &, IAudioFile2LameEnc &) {
            log.Record(QStringLiteral("W.SetStoredFormat"));
        };
        const QString extension = ChooseOutputFormat(
            QString::fromLatin1(c.Source), reader, writer, encoder, setup, TBatchFormatChoice{});
        EXPECT_EQ(extension, mp3 ? QStringLiteral(".mp3") : QStringLiteral(".ogg"));
        EXPECT_EQ(log.Texts({QStringLiteral("W.Set")}).join(QStringLiteral("; ")).toStdString(),
                  c.Declared);
    }
}

} // namespace
