// The file reader/writer and the information object: block-wise reading and writing with format
// conversion, the writer's output facts, carrying tags into another file, and the safe write.

#include "audio_engine/editor/audio_editor_engine.h"
#include "audio_engine/editor/lame_enc.h"
#include "audio_engine/files/audio_file_engine.h"
#include "audio_engine/tests/test_support.h"
#include "testing/support/child_process.h"
#include "testing/support/write_faults.h"
#include "vendor_audio/audio_error.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <unistd.h>

using namespace engine_test;

// Makes short tones in a temporary folder, sends them through the engine's objects and checks the
// results against probed facts, a fresh decode or the raw bytes on disk. A file reader is opened,
// read until it returns an empty array and then closed. A file writer first gets its output format
// and the layout of its input, is then opened and fed, and puts its result under the target name
// only when closed. The tests on abandoned writers and refused tag copies therefore compare the
// old file byte for byte. Each test has its own folder, so none depends on what another left
// behind.
TEST(AudioFile, ReadsInBlocksAndWritesWithConversion)
{
    QUILLON_STARTS_PROCESSES();
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("src.wav"));
    WriteFile(src, WaveFormat(22050, 1, 16), Tone(22050, 1, 22050), 22050, 1);

    TAudioFileEngine reader;
    reader.OpenRead(src, 0, 1);
    EXPECT_EQ(reader.GetLength(), 22050);
    EXPECT_EQ(reader.GetFileChannels(), 1);
    EXPECT_EQ(reader.GetFileSampleRate(), 22050);
    // One channel of 16 bits at 22050 Hz gives 352800 bit/s, so the bitrate is in bits per second,
    // not kilobits.
    EXPECT_EQ(reader.GetFileBitrate(), 22050 * 16);

    TAudioFileEngine writer;
    TAudioFile2LameEnc lame;
    lame.SetPreset(7); // 128 kbit/s joint stereo 44.1 kHz
    writer.SetMP3Encoder(lame);
    // This announces mono input at 22050 Hz, yet the blocks written below carry a stereo layout of
    // their own, which has to win over this setting.
    writer.SetInputFormat(reader.GetSampleRate(), reader.GetChannels());
    const QString out = dir.filePath(QStringLiteral("out.mp3"));
    writer.OpenWrite(out, 0);
    // Once open, the writer reports the format of the file it makes, here the preset's, and not
    // the 22050 Hz mono it was told to expect.
    EXPECT_EQ(writer.GetSampleRate(), 44100);
    EXPECT_EQ(writer.GetChannels(), 2);
    Int64 values = 0;
    for (;;) {
        // The count is in values over all channels: 1 * 22050 / 4 rounds down to 5512, a quarter
        // of a second. Four such blocks make 22048 values, so the last 2 come in a short block
        // before the empty one.
        TSampleArray block = reader.Read(reader.GetChannels() * reader.GetSampleRate() / 4);
        // An empty array has a high bound below zero, and that is the reader's sign for the end;
        // no exception marks it.
        if (block.HighBound() < 0) {
            break;
        }
        EXPECT_FALSE(block.IsNull());
        values += Int64(block.Count());
        // A mono block turned into stereo by the caller: the array's own layout is used.
        std::vector<float> stereo;
        for (float v : block.Values()) {
            stereo.insert(stereo.end(), {v, v});
        }
        // The 22050 mono values become 44100 values but still 22050 frames, one second. Taken as
        // mono they would last two seconds and fail the duration check below.
        writer.Write(TSampleArray::FromValues(std::move(stereo), 2, 22050));
    }
    EXPECT_EQ(values, 22050);
    // Reading on after the end is allowed and keeps giving an array that is empty but not null.
    EXPECT_TRUE(reader.Read(100).IsEmpty());
    EXPECT_FALSE(reader.Read(100).IsNull());
    writer.Close();
    reader.Close();
    EXPECT_EQ(Probe(out, QStringLiteral("sample_rate")), QStringLiteral("44100"));
    // The 0.06 s of slack leaves room for the padding an MP3 encoder adds: one frame of 1152
    // samples at 44100 Hz is already about 0.026 s.
    EXPECT_NEAR(Probe(out, QStringLiteral("duration")).toDouble(), 1.0, 0.06);

    EXPECT_EQ(writer.CanWriteMP3(44100, 128, 2), WordTrue);
    // At 44100 Hz the lowest Layer III bitrate is 32 kbit/s, so 8 is refused; 7000 Hz on the next
    // line is no MP3 sample rate at all.
    EXPECT_EQ(writer.CanWriteMP3(44100, 8, 2), WordFalse);
    EXPECT_EQ(writer.CanWriteMP3(7000, 64, 1), WordFalse);
    EXPECT_EQ(writer.CanWriteOGG(44100, 2, 128, 0, 0), WordTrue);
    EXPECT_EQ(writer.CanWriteOGG(8000, 2, 320, 0, 0), WordFalse);
    // A closed reader throws, unlike an open one at its end, so a caller cannot mistake the one
    // for the other.
    EXPECT_THROW(reader.Read(10), EAudioStateError);
    EXPECT_THROW(reader.OpenRead(dir.filePath(QStringLiteral("none.mp3")), 0, 1), EAudioFileError);
}

// Read counts values, not frames, so a stereo count of 1 holds no whole frame. An empty array for
// it would look like the end and stop a reading loop early, which is why it has to throw.
TEST(AudioFile, ACountBelowOneFrameIsRefusedNotTakenForTheEnd)
{
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("stereo.wav"));
    // Ten stereo frames are 20 values; the counts expected below add up to that.
    const std::vector<float> tone = Tone(10, 2, 8000);
    WriteFile(src, WaveFormat(8000, 2, 16), tone, 8000, 2);

    TAudioFileEngine reader;
    reader.OpenRead(src, 0, 1);
    for (const Integer count : {1, 0, -4}) {
        EXPECT_THROW(reader.Read(count), EAudioArgumentError) << count;
    }
    // Nothing was consumed by the refused reads; a count of 3 gives the one whole frame it holds.
    const TSampleArray first = reader.Read(3);
    ASSERT_EQ(first.Count(), 2u);
    // One step of a 16-bit sample is about 0.00003, so this tolerance covers the rounding to 16
    // bits and still shows whether reading began at the first frame.
    EXPECT_NEAR(first.Values()[0], tone[0], 1e-4);
    EXPECT_NEAR(first.Values()[1], tone[1], 1e-4);
    // 20 values less the 2 already read leave 18; a count larger than the rest gives a short
    // block, not an error.
    EXPECT_EQ(reader.Read(100).Count(), 18u);
    EXPECT_TRUE(reader.Read(2).IsEmpty()) << "the real end";
}

TEST(AudioFile, FormatFromFileAndAnAbandonedWriterKeepTheOldFile)
{
    QUILLON_STARTS_PROCESSES();
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("s.wav"));
    WriteFile(src, WaveFormat(48000, 2, 24), Tone(4800, 2, 48000), 48000, 2);
    const QString out = dir.filePath(QStringLiteral("o.wav"));
    // The old file differs from the new one in rate, channels and sample size, so a leftover of
    // its format would show in the probes at the end.
    WriteFile(out, WaveFormat(8000, 1, 8), Tone(800, 1, 8000), 8000, 1);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    {
        // The inner scope destroys this writer without Close, and the destructor must not put the
        // unfinished audio in place of the old file.
        TAudioFileEngine w;
        w.SetFormatFromFile(src);
        w.SetInputFormat(48000, 2);
        w.OpenWrite(out, 1);
        EXPECT_EQ(w.GetSampleRate(), 48000);
        const auto tone = Tone(1000, 2, 48000);
        // This array is given no layout, so the channels and rate set by SetInputFormat apply:
        // 2000 values are 1000 stereo frames.
        w.Write(TSampleArray::FromValues(tone));
    } // never closed
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    f.close();
    TAudioFileEngine w;
    w.SetFormatFromFile(src);
    w.SetInputFormat(48000, 2);
    w.OpenWrite(out, 1);
    w.Write(TSampleArray::FromValues(Tone(1000, 2, 48000)));
    w.Close();
    // 24 bits can only have come from the file given to SetFormatFromFile, since the file being
    // replaced had 8.
    EXPECT_EQ(Probe(out, QStringLiteral("bits_per_sample")), QStringLiteral("24"));
    EXPECT_EQ(Probe(out, QStringLiteral("duration_ts")), QStringLiteral("1000"));
}

TEST(AudioInformation, CarriesTagsIntoAnotherFile)
{
    QTemporaryDir dir;
    const TAudioTags tags{QStringLiteral("T"),
                          QStringLiteral("A"),
                          QStringLiteral("B"),
                          QStringLiteral("C"),
                          1999,
                          8};
    const QString src = dir.filePath(QStringLiteral("src.mp3"));
    WriteFile(src, Mp3CbrFormat(44100, 128, 2), Tone(44100, 2, 44100), 44100, 2, tags);
    TAudioInformationEngine info;
    info.SetOptionFlag(WordTrue);
    info.Open(src);
    EXPECT_EQ(info.GetLength(), Integer(ReadAll(src).size() / 2));
    // Ten frames of slack is far less than one MP3 frame of 1152 samples, so padding from the
    // encoder must not be counted in the length.
    EXPECT_NEAR(info.GetLength(), 44100, 10);
    for (const char *name : {"d.wav", "d.ogg", "d.wma", "d.mp3"}) {
        SCOPED_TRACE(name);
        const QString dst = dir.filePath(QLatin1String(name));
        const QString ext = QString::fromLatin1(name).mid(1);
        const TOutputFormat f = ext == u".wav"   ? WaveFormat(44100, 2, 16)
                                : ext == u".ogg" ? OggFormat(44100, 2, 128, 0, 0, -1)
                                : ext == u".wma" ? WmaProfileFormat(10)
                                                 : Mp3CbrFormat(44100, 128, 2);
        // The target is half as long as the source, so the length check below also proves that
        // only the tags were carried over and the target kept its own audio.
        WriteFile(dst, f, Tone(22050, 2, 44100), 44100, 2);
        info.SaveTo(dst);
        TDecodedFacts facts;
        const auto back = ReadAll(dst, &facts);
        EXPECT_EQ(facts.Tags, tags);
        EXPECT_NEAR(double(back.size()) / 2, 22050.0, 2100.0); // WMA drops its last partial frame
    }
}

// A tag copy that the disk refuses says the system's reason, so a full disk is not taken for a
// damaged file, and the file keeps its audio.
TEST(AudioInformation, ATagCopyTheDiskRefusesSaysWhyAndKeepsTheFile)
{
    QTemporaryDir dir;
    const TAudioTags tags{QStringLiteral("T"), {}, {}, {}, 0, 0};
    const QString src = dir.filePath(QStringLiteral("src.wav"));
    WriteFile(src, WaveFormat(44100, 2, 16), Tone(44100, 2, 44100), 44100, 2, tags);
    const QString dst = dir.filePath(QStringLiteral("dst.wav"));
    WriteFile(dst, WaveFormat(44100, 2, 16), Tone(44100, 2, 44100), 44100, 2);
    QFile dstFile(dst);
    ASSERT_TRUE(dstFile.open(QIODevice::ReadOnly));
    const QByteArray before = dstFile.readAll();
    dstFile.close();
    TAudioInformationEngine info;
    info.SetOptionFlag(WordTrue);
    info.Open(src);
    try {
        // About 176 KB of samples meet a limit of half the file's size, so the copy must fail
        // partway. The limit object is local to the try block and is gone before the handler and
        // the checks after it run.
        const testing_support::TFileSizeLimit full(rlim_t(before.size() / 2));
        info.SaveTo(dst);
        ADD_FAILURE() << "a copy larger than the disk allows was written";
    } catch (const EAudioFileError &e) {
        EXPECT_EQ(e.Code(), audio_result::FileWrite);
        // Where the refusal shows (a packet copied, or the file finished) depends on buffering;
        // either way the message names the file and ends with the system's reason.
        EXPECT_TRUE(e.Message().startsWith(
            QStringLiteral("The tags of \"%1\" cannot be written: ").arg(dst)))
            << e.Message().toStdString();
        EXPECT_TRUE(e.Message().endsWith(
            QStringLiteral(" (%1).").arg(QString::fromLocal8Bit(std::strerror(EFBIG)))))
            << e.Message().toStdString();
    }
    ASSERT_TRUE(dstFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(dstFile.readAll() == before);
    // Hidden files are listed too, so a temporary file left by the failed copy would make the
    // count 3.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

namespace {

// A file that cannot be opened gives an empty array, which still differs from the old content the
// test expects.
QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed ASSERT leaves only this helper, not the test that called it, and it compiles only
    // because the function returns void.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Every name the folder takes can be saved, however long and in whatever script, by the editor,
// the file writer and the tag writer alike: their temporary file beside it still fits. A longer
// name is refused naming the file. A writer abandoned halfway leaves nothing under the name and an
// old file of that name as it was.
TEST(SafeWrite, EveryNameTheFolderTakesCanBeSaved)
{
    QUILLON_STARTS_PROCESSES();
    QTemporaryDir dir;
    // A result of -1, when the limit cannot be told, also differs from 255 and skips the test.
    if (::pathconf(QFile::encodeName(dir.path()).constData(), _PC_NAME_MAX) != 255) {
        GTEST_SKIP() << "the names below are sized for a folder that takes 255 bytes";
    }
    struct TName
    {
        QString Name;
        qsizetype Bytes;
    };
    // The limit is in bytes, not characters. In UTF-8, 125 letters of two bytes plus 5 make 255,
    // and so do 1 + 83 * 3 + 5. At 255 there is no room to form a temporary name by adding a
    // suffix.
    const TName names[] = {
        {QString(226, u'A') + QStringLiteral(".wav"), 230},
        {QString(241, u'N') + QStringLiteral(".wav"), 245},
        {QString(251, u'L') + QStringLiteral(".wav"), 255},
        {QString(125, QChar(0x00E9)) + QStringLiteral("x.wav"), 255},
        {QStringLiteral("a") + QString(83, QChar(0x65E5)) + QStringLiteral("b.wav"), 255},
    };
    // 252 letters and the 4 of the extension make 256 bytes, one more than the folder takes.
    const QString tooLong = dir.filePath(QString(252, u'X') + QStringLiteral(".wav"));
    TAudioEditorEngine editor;
    editor.NewDocument(8000, 2);
    editor.InsertSamples(TSampleArray::FromValues(Tone(800, 2, 8000), 2, 8000));
    const QDir folder(dir.path());
    for (const auto &[name, bytes] : names) {
        const QString path = dir.filePath(name);
        // The sizes hold for UTF-8 file names; under another encoding this stops the test before
        // it checks the wrong lengths.
        ASSERT_EQ(QFile::encodeName(name).size(), bytes);
        WriteBytes(path, QByteArrayLiteral("an old file"));
        {
            TAudioFileEngine writer;
            writer.SetWaveFormat(8000, 2, 16);
            writer.SetInputFormat(8000, 2);
            writer.OpenWrite(path, 0);
            writer.Write(TSampleArray::FromValues(Tone(400, 2, 8000), 2, 8000));
            writer.Abandon();
            // Checked while the writer still exists, so Abandon itself must have cleaned up, not
            // the destructor.
            EXPECT_EQ(Bytes(path), QByteArrayLiteral("an old file"));
            EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), QStringList{name});
        }

        editor.GetFileFormat().SetWaveFormat(8000, 2, 16);
        editor.SaveAs(path, WordFalse, 1);
        // The editor's document has 800 frames and the writer below makes 400, so each probe shows
        // which of the two saves is on disk.
        EXPECT_EQ(Probe(path, QStringLiteral("duration_ts")), QStringLiteral("800")) << bytes;

        TAudioFileEngine writer;
        writer.SetWaveFormat(8000, 2, 16);
        writer.SetInputFormat(8000, 2);
        writer.OpenWrite(path, 0);
        writer.Write(TSampleArray::FromValues(Tone(400, 2, 8000), 2, 8000));
        writer.Close();
        EXPECT_EQ(Probe(path, QStringLiteral("duration_ts")), QStringLiteral("400")) << bytes;

        TAudioInformationEngine information;
        information.Open(path);
        // Source and target are the same file here, so the copy has to finish reading it before
        // the new one takes its place.
        information.SaveTo(path);
        EXPECT_EQ(Probe(path, QStringLiteral("duration_ts")), QStringLiteral("400")) << bytes;
        EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), QStringList{name});
        // The listings expect exactly one name, and the check after the loop expects none, so each
        // round must clear its file away.
        QFile::remove(path);
    }

    try {
        editor.SaveAs(tooLong, WordFalse, 1);
        ADD_FAILURE() << "a name past the folder's longest was taken";
    } catch (const EAudioFileError &e) {
        EXPECT_EQ(
            e.Message(),
            QStringLiteral("The file \"%1\" cannot be written: File name too long.").arg(tooLong));
    }
    EXPECT_TRUE(folder.entryList(QDir::Files | QDir::Hidden).isEmpty());
}
