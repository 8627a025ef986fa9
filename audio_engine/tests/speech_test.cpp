// Speech synthesis with espeak-ng into WAV files, driven by a fake clock: formats, events,
// cancelling, blank text, voices and the stand-in without voices; and how text is cut into
// pieces.

#include "audio_engine/speech/speech_text.h"
#include "audio_engine/speech/text_to_speech.h"
#include "audio_engine/tests/test_support.h"
#include "testing/support/child_process.h"
#include "testing/support/fake_clock.h"
#include "vendor_audio/audio_error.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace engine_test;

namespace {

// Ends with a space, so repeated copies join into separate sentences. One copy is 45 characters
// long.
const QString Sentence = QStringLiteral("The quick brown fox jumps over the lazy dog. ");

/// Notes the events and, at the end, what the file holds then.
class TSpeechEvents : public ITextToAudio2Events
{
public:
    explicit TSpeechEvents(QString fileName)
        : FFileName(std::move(fileName))
    {}
    void OnConvertBlock(Integer percent) override { Log.push_back(percent); }
    void OnEndConvert() override
    {
        Log.push_back(-1);
        // Decodes the file from inside the callback, so the header and the samples must already be
        // complete when the end is announced.
        FramesAtEnd = TAudioDecoder(FFileName).Facts().Frames;
    }
    std::vector<Integer> Log; // percentages, -1 for the end
    // Stays -1 if the end is not reported, which no real frame count can equal, so the comparison
    // in Speak fails.
    Int64 FramesAtEnd = -1;

private:
    QString FFileName;
};

struct TSpoken
{
    std::vector<Integer> Log;
    TDecodedFacts Facts;
    std::vector<float> Samples;
};

/// Converts `text` and runs the clock until the end (at most a minute).
TSpoken Speak(TEspeakSpeech &speech,
              const QString &text,
              const QString &fileName,
              Integer rate = 22050,
              Integer channels = 1)
{
    // The conversion advances with this clock, so the clock is created before the conversion
    // starts and has to last until it is over.
    testing_support::TFakeClock clock;
    TSpeechEvents events(fileName);
    speech.SetEvents(&events);
    speech.SetFormat(rate, channels);
    // The engine keeps its settings between calls, so they are set again here and do not depend on
    // what was spoken before.
    speech.SetRate(0);
    speech.SetVolume(100);
    speech.SetOptionFlag(WordTrue);
    speech.ConvertToFile(text, fileName, 16);
    EXPECT_TRUE(events.Log.empty()) << "ConvertToFile returns before any event";
    // 2400 steps of 25 ms make one minute of simulated time. The limit turns a conversion that
    // does not finish into a failure on the next check instead of an endless loop.
    for (int i = 0; i < 2400 && speech.Converting(); ++i) {
        clock.Advance(25);
    }
    EXPECT_FALSE(speech.Converting());
    // The listener is a local object while the engine lives on, so it is detached before this
    // function returns.
    speech.SetEvents(nullptr);
    TSpoken spoken;
    spoken.Log = events.Log;
    spoken.Samples = ReadAll(fileName, &spoken.Facts);
    EXPECT_EQ(events.FramesAtEnd, spoken.Facts.Frames) << "the file was complete at the end";
    return spoken;
}

// Googletest builds a new fixture for each test, so voice, rate and listener do not carry over
// from one test to another.
class SpeechTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The speech engine's data is part of the install: without voices it is broken.
        ASSERT_GT(Speech.GetVoiceCount(), 0) << "espeak-ng's data is not installed";
    }
    QString File(const char *name) const { return Dir.filePath(QString::fromUtf8(name)); }

    // Declared before the engine and therefore destroyed after it: the engine is gone by the time
    // the directory and its files are removed.
    QTemporaryDir Dir;
    TEspeakSpeech Speech;
};

TEST_F(SpeechTest, WritesTheFormatAskedForAndGrowsWithTheText)
{
    struct TCase
    {
        Integer Rate, Channels;
    };
    for (const TCase c : {TCase{22050, 1}, TCase{44100, 2}, TCase{8000, 1}, TCase{48000, 2}}) {
        // The same name is used again for every conversion, so a new one must fully replace the
        // longer or shorter file before it.
        const QString name = File("speech.wav");
        const TSpoken one = Speak(Speech, Sentence, name, c.Rate, c.Channels);
        EXPECT_EQ(one.Facts.SampleRate, c.Rate);
        EXPECT_EQ(one.Facts.Channels, c.Channels);
        EXPECT_EQ(one.Facts.CodecName, QStringLiteral("pcm_s16le"));
        // The frame count is compared with the sample rate, the number of frames in one second, so
        // the check holds for all four formats.
        EXPECT_GT(one.Facts.Frames, c.Rate) << "a sentence lasts more than a second";
        if (c.Channels == 2) {
            for (std::size_t i = 0; i + 1 < one.Samples.size(); i += 2) {
                ASSERT_EQ(one.Samples[i], one.Samples[i + 1]) << "both channels carry the voice";
            }
        }
        // Three sentences should last about three times as long as one. The limits of two and four
        // times leave room for pauses, yet would catch text that is dropped or spoken twice.
        const TSpoken three
            = Speak(Speech, Sentence + Sentence + Sentence, name, c.Rate, c.Channels);
        EXPECT_GT(three.Facts.Frames, 2 * one.Facts.Frames) << c.Rate;
        EXPECT_LT(three.Facts.Frames, 4 * one.Facts.Frames) << c.Rate;
    }
}

TEST_F(SpeechTest, ReportsProgressInOrderThenTheEnd)
{
    QString text;
    for (int i = 0; i < 20; ++i) {
        text += Sentence;
    }
    const TSpoken spoken = Speak(Speech, text, File("speech.wav"));
    // Fatal, because the lines below index from the end of the log. Four entries mean at least
    // three percentages and the end mark.
    ASSERT_GE(spoken.Log.size(), 4u) << "a long text comes in several pieces";
    EXPECT_EQ(spoken.Log.back(), -1);
    EXPECT_EQ(spoken.Log[spoken.Log.size() - 2], 100);
    // The final -1 is left out of the range, since it would break the order. Equal neighbouring
    // percentages are accepted.
    EXPECT_TRUE(std::is_sorted(spoken.Log.begin(), spoken.Log.end() - 1));
    EXPECT_GT(spoken.Log.front(), 0);
    EXPECT_LT(spoken.Log.front(), 100);
}

TEST_F(SpeechTest, BlankTextGivesAnEmptyWav)
{
    QUILLON_STARTS_PROCESSES();
    for (const QString &text : {QString(), QStringLiteral("  \n\t \r\n ")}) {
        const QString name = File("blank.wav");
        const TSpoken spoken = Speak(Speech, text, name);
        // Blank text still reports 100 and then the end, so a listener waiting for the end needs
        // no special case.
        EXPECT_EQ(spoken.Log, (std::vector<Integer>{100, -1}));
        EXPECT_EQ(spoken.Facts.Frames, 0);
        EXPECT_EQ(spoken.Facts.SampleRate, 22050);
        // A plain WAV header is 44 bytes: 12 for RIFF, 24 for the format chunk and 8 for the head
        // of the data chunk. The file therefore holds no samples.
        EXPECT_EQ(QFile(name).size(), 44);
        EXPECT_EQ(Probe(name, QStringLiteral("sample_rate")), QStringLiteral("22050"));
    }
}

TEST_F(SpeechTest, CancelStopsAndLeavesTheBeginningAsAValidWav)
{
    QString text;
    for (int i = 0; i < 40; ++i) {
        text += Sentence;
    }
    // Gives the length to compare with. It also leaves the engine set to 22050 Hz mono, which the
    // second conversion relies on, as it sets no format itself.
    const Int64 whole = Speak(Speech, text, File("whole.wav")).Facts.Frames;

    testing_support::TFakeClock clock;
    const QString name = File("partial.wav");
    TSpeechEvents events(name);
    Speech.SetEvents(&events);
    Speech.ConvertToFile(text, name, 16);
    // One step of the clock is enough for the first piece of the text, so the cancel arrives with
    // one percentage logged and most of the text unspoken.
    clock.Advance(25);
    ASSERT_EQ(events.Log.size(), 1u);
    Speech.Cancel();
    // A full second passes after the cancel, so a step that was still scheduled would run and show
    // up in the log.
    clock.Advance(1000);
    EXPECT_EQ(events.Log.size(), 1u) << "nothing follows a cancel";
    EXPECT_FALSE(Speech.Converting());

    TDecodedFacts facts;
    const std::vector<float> partial = ReadAll(name, &facts);
    EXPECT_GT(facts.Frames, 0);
    // The cancelled file must hold something, but less than a quarter of the whole text.
    EXPECT_LT(facts.Frames * 4, whole);
    // Samples equal frames because the format is mono. The file decodes completely although no end
    // was reported for it.
    EXPECT_EQ(Int64(partial.size()), facts.Frames);
    Speech.Cancel(); // harmless when idle
}

TEST_F(SpeechTest, RateAndVolumeShapeTheVoice)
{
    // Speaks the sentence with the given rate and volume and returns its samples. No listener is
    // set in this test, so the conversion also has to work without one.
    auto spoken = [&](Integer rate, Integer volume) {
        testing_support::TFakeClock clock;
        const QString name = File("shaped.wav");
        Speech.SetRate(rate);
        Speech.SetVolume(volume);
        Speech.ConvertToFile(Sentence, name, 16);
        while (Speech.Converting()) {
            clock.Advance(25);
        }
        return ReadAll(name);
    };
    const std::vector<float> normal = spoken(0, 100);
    // Written with whole numbers: fast speech must take less than two thirds of the normal length
    // and slow speech more than one and a half times. For 60000 samples that means under 40000 and
    // over 90000.
    EXPECT_LT(spoken(10, 100).size() * 3, normal.size() * 2);
    EXPECT_GT(spoken(-10, 100).size(), normal.size() * 3 / 2);
    const std::vector<float> quiet = spoken(0, 0);
    EXPECT_TRUE(std::all_of(quiet.begin(), quiet.end(), [](float v) { return v == 0.0f; }));
}

TEST_F(SpeechTest, VoicesByIndexAndByName)
{
    const Integer count = Speech.GetVoiceCount();
    // The last voice is chosen first to learn its name. Going back to index 0 then means that,
    // with more than one voice, choosing by name has to make a real change.
    Speech.SetVoiceIndex(count - 1);
    const QString last = Speech.GetVoiceName();
    Speech.SetVoiceIndex(0);
    EXPECT_NE(Speech.GetVoiceName(), QString());
    // Names match regardless of case, and GetVoiceName returns the voice's own spelling rather
    // than the one passed in.
    Speech.SetVoiceName(last.toUpper());
    EXPECT_EQ(Speech.GetVoiceName(), last);
    // Valid indices run from 0 to count - 1, so these two calls are the nearest invalid values on
    // either side.
    EXPECT_THROW(Speech.SetVoiceIndex(count), EAudioIndexError);
    EXPECT_THROW(Speech.SetVoiceIndex(-1), EAudioIndexError);
    EXPECT_THROW(Speech.SetVoiceName(QStringLiteral("No Such Voice")), EAudioArgumentError);
    EXPECT_EQ(Speech.GetVoiceName(), last) << "a refused choice keeps the voice";
}

TEST_F(SpeechTest, RefusedConversionsRaiseNoEvents)
{
    testing_support::TFakeClock clock;
    TSpeechEvents events(File("x.wav"));
    Speech.SetEvents(&events);
    EXPECT_THROW(Speech.ConvertToFile(Sentence, File("x.wav"), 8), EAudioArgumentError);
    EXPECT_THROW(Speech.ConvertToFile(Sentence, File("missing/x.wav"), 16), EAudioFileError);
    EXPECT_THROW(Speech.SetFormat(0, 1), EAudioArgumentError);
    // This one is accepted, which shows that the refusals above left the engine idle and usable.
    Speech.ConvertToFile(Sentence, File("x.wav"), 16);
    // Refused because the conversion above is still running: the clock has not moved since it
    // started. The first one is then cancelled before its first step, so no event may follow.
    EXPECT_THROW(Speech.ConvertToFile(Sentence, File("y.wav"), 16), EAudioStateError);
    Speech.Cancel();
    clock.Advance(500);
    EXPECT_TRUE(events.Log.empty());
}

// The engine without voices refuses with the same exception types as the real one, so callers can
// handle both alike. The count may be zero or negative.
TEST(NoSpeechEngine, HasNoVoicesAndRefusesToSpeak)
{
    TNoSpeechEngine none;
    EXPECT_LE(none.GetVoiceCount(), 0);
    EXPECT_THROW(none.ConvertToFile(Sentence, QStringLiteral("/tmp/x.wav"), 16), EAudioStateError);
    EXPECT_THROW(none.SetVoiceIndex(0), EAudioIndexError);
}

// A piece ends after the last sentence that fits the limit, otherwise after a space, and a word
// longer than the limit is cut where the limit falls.
TEST(SpeechText, CutsAfterSentencesWithinTheLimit)
{
    struct TCase
    {
        const char *Text;
        int Max;
        // Expected text and end of each piece. The end is a position in the whole text, not a
        // length, and the last one also counts trailing blanks that are not part of the piece.
        std::vector<std::pair<const char *, int>> Pieces;
    };
    // With a limit of 10, "One. Two." ends at 9 and the next piece keeps its leading space. The
    // dot in "Mr.Smith" has no space after it, so it ends no sentence. In "Is it? Yes!  " the
    // second piece stops after 11 characters but its end is 13, past the two spaces.
    const std::vector<TCase> cases = {
        {"", 10, {}},
        {"  \n ", 10, {}},
        {"One. Two. Three.", 100, {{"One. Two. Three.", 16}}},
        {"One. Two. Three.", 10, {{"One. Two.", 9}, {" Three.", 16}}},
        {"Mr.Smith waits", 10, {{"Mr.Smith ", 9}, {"waits", 14}}},
        {"line one\nline two\n\n", 9, {{"line one\n", 9}, {"line two\n", 19}}},
        {"abcdefghij", 4, {{"abcd", 4}, {"efgh", 8}, {"ij", 10}}},
        {"Is it? Yes!  ", 6, {{"Is it?", 6}, {" Yes!", 13}}},
    };
    for (const TCase &c : cases) {
        const std::vector<TSpeechPiece> pieces = SplitSpeechText(QString::fromUtf8(c.Text), c.Max);
        std::vector<std::pair<QString, int>> got;
        for (const TSpeechPiece &p : pieces) {
            got.emplace_back(p.Text, p.End);
        }
        std::vector<std::pair<QString, int>> want;
        for (const auto &[text, end] : c.Pieces) {
            want.emplace_back(QString::fromUtf8(text), end);
        }
        EXPECT_EQ(got, want) << c.Text;
    }
}

} // namespace
