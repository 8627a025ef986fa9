// The wave format, the subject and observer, the result-code texts, the chain planner and the
// converter over the platform's compression manager.

#include "audio_io/conversion/acm_errors.h"
#include "audio_io/conversion/audio_codecs.h"
#include "audio_io/conversion/audio_convertor.h"
#include "audio_io/tests/wave_formats.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using audio_test::SetFormat;

/// Interleaved 16-bit stereo: a sine of the given peaks.
std::vector<std::int16_t> Sine(Integer frames, DWORD rate, Integer left, Integer right)
{
    // Left and right samples alternate, so the result holds twice as many values as there are
    // frames. The tone is 1000 Hz, about 44 frames a period at 44100.
    std::vector<std::int16_t> samples;
    for (Integer i = 0; i < frames; ++i) {
        const double s = std::sin(2.0 * std::numbers::pi * 1000.0 * i / rate);
        samples.push_back(std::int16_t(std::lround(left * s)));
        samples.push_back(std::int16_t(std::lround(right * s)));
    }
    return samples;
}

class TRecordingObserver : public IdeAudioObserver
{
public:
    std::vector<Integer> Sizes;
    std::function<void()> Action;
    void DataReceived(IdeAudioSubject *, const void *, Integer Size) override
    {
        // The size is recorded before the action runs, so a notification counts even when the
        // action throws or detaches the observer.
        Sizes.push_back(Size);
        if (Action) {
            Action();
        }
    }
};

} // namespace

TEST(WaveFormat, DefaultsComparesAndRefusesATooLargeExtra)
{
    TdeWaveFormat format;
    EXPECT_EQ(format.FormatTag(), WAVE_FORMAT_PCM);
    EXPECT_EQ(format.Channels(), 2);
    EXPECT_EQ(format.SamplesPerSec(), 11025u);
    // The default rate follows from the other fields: 11025 frames * 2 channels * 1 byte = 22050.
    EXPECT_EQ(format.AvgBytesPerSec(), 22050u);
    EXPECT_EQ(format.BitsPerSample(), 8);
    EXPECT_EQ(format.FormatBuffer().size(), 512);

    TdeWaveFormat other;
    EXPECT_TRUE(format.IsEqual(other));
    // Index 1 lies just past the structure but still inside the 512-byte buffer. The comparison
    // sees it although no extra size was set, so stale bytes there make two formats differ.
    other.WaveFormatEx()[1].wFormatTag = 7; // a byte behind the structure differs
    EXPECT_FALSE(format.IsEqual(other));
    format.Assign(&other);
    EXPECT_TRUE(format.IsEqual(other));

    // The structure takes 18 of the 512 bytes, which leaves 512 - 18 = 494 for the extra data. One
    // more is refused, and the size set before stays.
    format.SetExtraSize(494);
    EXPECT_THROW(format.SetExtraSize(495), EACMError);
    EXPECT_EQ(format.ExtraSize(), 494);
}

TEST(MMResult, MessagesCarryTheContextAndTheCodesText)
{
    // The context and the text are joined by a line break only when there is a context. An unknown
    // code such as 999 still gets a message, which quotes its number.
    const struct
    {
        MMRESULT Code;
        const char *Context;
        const char *Message;
    } cases[] = {
        {MMSYSERR_BADDEVICEID,
         "Error opening audio device for input.",
         "Error opening audio device for input.\r\nBad device ID."},
        {WAVERR_BADFORMAT, "", "The selected audio format is not supported on this machine."},
        {ACMERR_NOTPOSSIBLE, "", "The requested operation cannot be performed."},
        {ACMERR_UNPREPARED,
         "",
         "Cannot perform this action on a header that has not been prepared."},
        {999, "X", "X\r\nAn unexpected error has occurred (code #999)."},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(MMResultMessage(c.Code, QString::fromLatin1(c.Context)),
                  QString::fromLatin1(c.Message));
    }
    // Zero is the success code of the multimedia calls; any other value here is thrown as the
    // exception type the caller names.
    EXPECT_NO_THROW(CheckMMResult<EACMConversionError>(0));
    EXPECT_THROW(CheckMMResult<EACMConversionError>(MMSYSERR_NOMEM), EACMConversionError);
}

TEST(AudioSubject, AnObserverDetachingItselfDoesNotSkipTheNext)
{
    TComponent owner(nullptr);
    TdeWaveFormat format;
    TdeAudioSubject subject(&owner, &format);
    TRecordingObserver first;
    TRecordingObserver second;
    // Detaching inside the notification shifts the second observer into the first one's place,
    // where a plain index loop would step over it.
    first.Action = [&] { subject.Detach(&first); };
    subject.Attach(&first);
    subject.Attach(&second);
    subject.Notify(&subject, nullptr, 4);
    EXPECT_EQ(first.Sizes.size(), 1u);
    EXPECT_EQ(second.Sizes.size(), 1u);
    EXPECT_EQ(subject.ObserverCount(), 1);
}

TEST(AudioSubject, TheErrorHookDecidesWhetherAnObserversErrorEndsTheNotification)
{
    TComponent owner(nullptr);
    TdeWaveFormat format;
    TdeAudioSubject subject(&owner, &format);
    TRecordingObserver failing;
    TRecordingObserver after;
    failing.Action = [] { throw EACMError(QStringLiteral("observer failed")); };
    subject.Attach(&failing);
    subject.Attach(&after);

    // With no hook set, the first observer's exception leaves Notify at once, and the observers
    // after it hear nothing.
    EXPECT_THROW(subject.Notify(&subject, nullptr, 1), EACMError);
    EXPECT_TRUE(after.Sizes.empty());

    QString seen;
    subject.OnObserverError
        = [&](IdeAudioSubject *, IdeAudioObserver *, Exception &e, bool &raise) {
              seen = e.Message();
              // Clearing the flag swallows this error and lets the loop go on to the next
              // observer.
              raise = false;
          };
    subject.Notify(&subject, nullptr, 2);
    EXPECT_EQ(seen, QStringLiteral("observer failed"));
    // Only the 2 arrives: the first notification, of size 1, ended before it reached this
    // observer.
    EXPECT_EQ(after.Sizes, std::vector<Integer>{2});
}

TEST(AudioObserver, RefusesItselfAndNonSubjectsAndFollowsItsSourcesEnd)
{
    TComponent owner(nullptr);
    auto *observer = new TdeAudioObserver(&owner);
    // Being a component is not enough to be a source: the observer's owner and an unrelated plain
    // component are both refused.
    EXPECT_THROW(observer->SetAudioSource(&owner), EACMError);
    TComponent plain(nullptr);
    EXPECT_THROW(observer->SetAudioSource(&plain), EACMError);

    auto source = std::make_unique<TdeAudioConvertor>(nullptr);
    observer->SetAudioSource(source.get());
    EXPECT_EQ(observer->AudioSource(), source.get());
    // Destroying the source must clear the observer's reference, or it would be left pointing at a
    // dead object.
    source.reset();
    EXPECT_EQ(observer->AudioSource(), nullptr);
}

TEST(AudioConvertor, PlansTheShortestChainThroughSuggestedPcmFormats)
{
    // Our manager converts PCM to any PCM, but float only to PCM of the same rate and channels.
    const struct
    {
        const char *Name;
        DWORD InRate;
        Word InBits, InTag;
        DWORD OutRate;
        Word OutBits, OutTag;
        // Counts formats, not conversions, with both ends included: 2 is a single conversion and 4
        // is three. Equal formats still make a chain of 2. For float 44100 to float 48000 the
        // chain is float 44100, PCM 44100, PCM 48000, float 48000, since only PCM to PCM can
        // change the rate.
        Integer Length;
    } cases[] = {
        {"equal formats", 44100, 16, WAVE_FORMAT_PCM, 44100, 16, WAVE_FORMAT_PCM, 2},
        {"PCM to PCM", 44100, 16, WAVE_FORMAT_PCM, 48000, 16, WAVE_FORMAT_PCM, 2},
        {"float through B", 44100, 32, WAVE_FORMAT_IEEE_FLOAT, 48000, 16, WAVE_FORMAT_PCM, 3},
        {"PCM through C (B is A)",
         44100,
         16,
         WAVE_FORMAT_PCM,
         48000,
         32,
         WAVE_FORMAT_IEEE_FLOAT,
         3},
        {"float through B and C",
         44100,
         32,
         WAVE_FORMAT_IEEE_FLOAT,
         48000,
         32,
         WAVE_FORMAT_IEEE_FLOAT,
         4},
    };
    for (const auto &c : cases) {
        TdeAudioConvertor convertor(nullptr);
        SetFormat(*convertor.FormatIn(), c.InRate, c.InBits, 2, c.InTag);
        SetFormat(*convertor.FormatOut(), c.OutRate, c.OutBits, 2, c.OutTag);
        convertor.Open();
        // A fatal check, because the lines below use the expected length as an index into the
        // chain.
        ASSERT_EQ(convertor.ChainLength(), c.Length) << c.Name;
        EXPECT_TRUE(convertor.ChainFormat(0).IsEqual(*convertor.FormatIn())) << c.Name;
        EXPECT_TRUE(convertor.ChainFormat(c.Length - 1).IsEqual(*convertor.FormatOut())) << c.Name;
        // Visits only the formats between the two ends: none for a length of 2, indexes 1 and 2
        // for a length of 4.
        for (Integer i = 1; i + 1 < c.Length; ++i) {
            EXPECT_EQ(convertor.ChainFormat(i).FormatTag(), WAVE_FORMAT_PCM) << c.Name;
        }
        convertor.Close();
        EXPECT_EQ(convertor.ChainLength(), 0);
    }
}

TEST(AudioConvertor, RefusesWhatCannotBeReachedAndActionsInTheWrongState)
{
    TdeAudioConvertor convertor(nullptr);
    SetFormat(*convertor.FormatIn(), 44100, 12, 2); // no such PCM width
    SetFormat(*convertor.FormatOut(), 48000, 16, 2);
    try {
        convertor.Open();
        FAIL() << "opened";
    } catch (const EACMConversionError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The requested operation cannot be performed."));
    }
    // A failed open leaves nothing behind: the convertor is inactive and has no partly planned
    // chain.
    EXPECT_FALSE(convertor.Active());
    EXPECT_EQ(convertor.ChainLength(), 0);

    try {
        // The state is checked ahead of the data, so the message is about not being active,
        // whatever the arguments are.
        convertor.Convert(nullptr, 0);
        FAIL() << "converted";
    } catch (const EACMConversionError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot perform this action while not active."));
    }
    // Unlike the wave input, which ignores a repeated Open or Close, the convertor treats both as
    // errors.
    EXPECT_THROW(convertor.Close(), EACMConversionError);
    SetFormat(*convertor.FormatIn(), 44100, 16, 2);
    convertor.Open();
    EXPECT_THROW(convertor.Open(), EACMConversionError);
    // The real-time request can't be changed once the convertor is open.
    EXPECT_THROW(convertor.SetRequestRealTime(true), EACMConversionError);
}

TEST(AudioConvertor, Converts44100To48000KeepingThePeaks)
{
    TdeAudioConvertor convertor(nullptr);
    SetFormat(*convertor.FormatIn(), 44100, 16, 2);
    SetFormat(*convertor.FormatOut(), 48000, 16, 2);
    convertor.Open();
    TRecordingObserver observer;
    convertor.Attach(&observer);
    Integer events = 0;
    convertor.OnAudioConverted = [&](TObject *, const void *, Integer, bool &) { ++events; };

    const auto input = Sine(5512, 44100, 20000, 10000);
    // The convertor counts in bytes: 5512 frames are 11024 samples, or 22048 bytes.
    convertor.Convert(input.data(), Integer(input.size() * 2));
    const Integer frames = convertor.LastOutputSize() / 4;
    // About 48000/44100 of the input, less what the resampler still holds.
    EXPECT_GT(frames, 5900);
    // 5512 * 48000 / 44100 is about 5999.5, so the upper limit leaves two or three frames for
    // rounding and the lower one about a hundred for what is held back.
    EXPECT_LE(frames, 6002);
    const auto *out = static_cast<const std::int16_t *>(convertor.LastOutput());
    Integer left = 0;
    Integer right = 0;
    for (Integer i = 0; i < frames; ++i) {
        left = std::max(left, std::abs(Integer(out[2 * i])));
        right = std::max(right, std::abs(Integer(out[2 * i + 1])));
    }
    // The peaks may be off by one percent. They differ between the channels, so swapped or mixed
    // channels would fail as well.
    EXPECT_NEAR(left, 20000, 200);
    EXPECT_NEAR(right, 10000, 100);
    // One call to Convert gives one notification and one event, even though a resampler is at work
    // inside.
    EXPECT_EQ(observer.Sizes, std::vector<Integer>{convertor.LastOutputSize()});
    EXPECT_EQ(events, 1);
}

TEST(AudioConvertor, AStageWithoutAWholeBlockKeepsItsInputAndNotifiesNobody)
{
    TdeAudioConvertor convertor(nullptr);
    SetFormat(*convertor.FormatIn(), 44100, 16, 2);
    SetFormat(*convertor.FormatOut(), 44100, 16, 2);
    convertor.Open();
    TRecordingObserver observer;
    convertor.Attach(&observer);
    const std::int16_t frame[2] = {1000, -1000};
    // Three bytes are less than the 4-byte frame, so nothing can be converted yet and there is no
    // output.
    convertor.Convert(frame, 3);
    EXPECT_EQ(convertor.LastOutput(), nullptr);
    EXPECT_TRUE(observer.Sizes.empty());
    // The held three bytes and the fourth make one frame.
    convertor.Convert(reinterpret_cast<const char *>(frame) + 3, 1);
    ASSERT_EQ(convertor.LastOutputSize(), 4);
    // The right sample's two bytes came in different calls, so the value -1000 shows that they
    // were joined in the right order.
    EXPECT_EQ(static_cast<const std::int16_t *>(convertor.LastOutput())[1], -1000);
}

TEST(AudioConvertor, ABlockBeyondTheBufferFixedAtTheFirstConversionIsRefused)
{
    TdeAudioConvertor convertor(nullptr);
    SetFormat(*convertor.FormatIn(), 44100, 16, 2);
    SetFormat(*convertor.FormatOut(), 44100, 16, 2);
    convertor.Open();
    const auto small = Sine(10, 44100, 100, 100);
    // The first conversion fixes the buffer's size, here from 40 bytes (10 frames of 4). The later
    // block of 160 bytes is refused, not split or given a larger buffer, so callers should start
    // with their largest block.
    convertor.Convert(small.data(), 40);
    const auto large = Sine(40, 44100, 100, 100);
    try {
        convertor.Convert(large.data(), 160);
        FAIL() << "converted";
    } catch (const EACMConversionError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Audio is too large to fit into conversion buffer"));
    }
}

TEST(AudioConvertor, FollowsTheFormatOfItsSource)
{
    TdeAudioConvertor source(nullptr);
    SetFormat(*source.FormatIn(), 22050, 16, 1);
    SetFormat(*source.FormatOut(), 22050, 16, 1);
    source.Open();
    TdeAudioConvertor follower(nullptr);
    SetFormat(*follower.FormatOut(), 44100, 16, 2);
    // The follower is neither given an input format nor opened here; it takes both from its
    // source. Being declared later, it is also destroyed first, while the source still exists.
    follower.SetAudioSource(&source);

    const std::vector<std::int16_t> mono(100, 5000);
    // 100 mono samples are 200 bytes. Converting them in the source also drives the follower,
    // which must have output by the time this call returns.
    source.Convert(mono.data(), 200);
    EXPECT_TRUE(follower.Active());
    EXPECT_TRUE(follower.FormatIn()->IsEqual(*source.FormatOut()));
    EXPECT_GT(follower.LastOutputSize(), 0);
}

TEST(AudioCodecs, ListsTheDriverWithItsFormats)
{
    // The list is filled by this call, so it comes before any look at the codecs.
    RefreshCodecs();
    ASSERT_EQ(CodecCount(), 1);
    const TdeCodec &codec = Codecs(0);
    EXPECT_FALSE(codec.ShortName().isEmpty());
    EXPECT_TRUE(codec.Support().Contains(csConverter));
    // 18 bytes is the size of the plain wave format structure, the least a format can need.
    EXPECT_GE(codec.MaxFormatSize(), 18u);
    ASSERT_FALSE(codec.Formats().empty());
    const auto found
        = std::find_if(codec.Formats().begin(), codec.Formats().end(), [](const TdeCodecFormat &f) {
              return f.WaveFormat()->nSamplesPerSec == 44100 && f.WaveFormat()->wBitsPerSample == 16
                     && f.WaveFormat()->nChannels == 2;
          });
    // This has to be fatal, since the next line dereferences the iterator.
    ASSERT_NE(found, codec.Formats().end());
    EXPECT_EQ(found->Description, QStringLiteral("44.100 kHz, 16 Bit, Stereo"));
}

TEST(AudioConvertor, ConvertsWithFloatingPointTrapsMaskedAndGivesTheCallersBack)
{
    // A caller that traps inexact results (as a numeric library may switch on) must still get
    // its audio converted: turning float samples into 16-bit ones rounds all the time.
    TdeAudioConvertor convertor(nullptr);
    SetFormat(*convertor.FormatIn(), 44100, 32, 2, WAVE_FORMAT_IEEE_FLOAT);
    SetFormat(*convertor.FormatOut(), 44100, 16, 2);
    // Masking the traps depends on this flag, which is expected to be on by default.
    ASSERT_TRUE(convertor.Set8087FPUFlag);
    convertor.Open();
    std::vector<float> input;
    for (Integer i = 0; i < 4410; ++i) {
        // Interleaved stereo, so 4410 values are 2205 frames. Scaled to 16 bits, hardly any of
        // them is a whole number, which makes rounding certain.
        input.push_back(0.3f * float(std::sin(i * 0.01)));
    }
    constexpr int traps = FE_INEXACT | FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
    // The sine loop has already raised the inexact flag. It is cleared before the traps go on, so
    // that only what happens during the conversion can trigger one.
    feclearexcept(FE_ALL_EXCEPT);
    feenableexcept(traps);
    convertor.Convert(input.data(), Integer(input.size() * sizeof(float)));
    // The trap mask is read straight after the conversion and then switched off before the checks,
    // whose own arithmetic could otherwise stop the test.
    const int trapsAfter = fegetexcept();
    fedisableexcept(FE_ALL_EXCEPT);
    EXPECT_GT(convertor.LastOutputSize(), 0);
    // The caller's exact set of traps must be back, not merely some of them.
    EXPECT_EQ(trapsAfter, traps);
}
