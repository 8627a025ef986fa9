// The wave input: its buffer pool, the buffer size at open, the order of its events, delivery
// of captured buffers on the window's thread, and what a failing observer does to capture.

#include "audio_io/capture/audio_in.h"
#include "audio_io/conversion/acm_errors.h"
#include "audio_io/tests/wave_formats.h"
#include "platform/win/audio/scripted_wave_in.h"
#include "platform/win/window_core.h"
#include "testing/support/fake_clock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using audio_test::SetFormat;

// The dispatch handler is a plain function and can't reach the fixture, so failures are gathered
// in this one static list. It outlives each test, and the fixture's constructor empties it.
std::vector<std::string> &DispatchFailures()
{
    static std::vector<std::string> failures;
    return failures;
}

void RecordDispatchFailure(std::exception_ptr failure)
{
    try {
        // Rethrowing is the only way to get at the text of an exception held by an exception_ptr.
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        DispatchFailures().emplace_back(e.what());
    }
}

// Runs a wave input against a scripted device and a fake clock, logging its events in order. The
// device system and the dispatch handler are global, so the ones found at the start are kept and
// put back at the end.
class Capture : public ::testing::Test
{
protected:
    // Members are built in order of declaration, so System and In already exist when these
    // initialisers install the scripted system. Moving the two private fields above them would
    // change that.
    Capture()
        : FPreviousSystem(SetWaveInSystem(&System))
        , FPreviousHandler(SetDispatchExceptionHandler(&RecordDispatchFailure))
    {
        DispatchFailures().clear();
        SetFormat(*In->Format(), 44100, 16, 2);
        In->BeforeOpen = [this](TObject *) { Events.push_back("BeforeOpen"); };
        In->AfterOpen = [this](TObject *) { Events.push_back("AfterOpen"); };
        In->BeforeClose = [this](TObject *) { Events.push_back("BeforeClose"); };
        In->AfterClose = [this](TObject *) { Events.push_back("AfterClose"); };
        In->OnAudioRecorded = [this](TObject *, const void *data, Integer size) {
            Events.push_back("Recorded " + std::to_string(size));
            // Four bytes are one frame of 16-bit stereo. Only the left sample of each buffer is
            // kept, which is enough to count deliveries and recognise the signal.
            if (size >= 4) {
                std::int16_t first[2];
                std::memcpy(first, data, sizeof first);
                FirstSamples.push_back(first[0]);
            }
        };
    }
    ~Capture() override
    {
        // The input must go while the scripted system is still installed. Left to the member
        // destructors, it would be destroyed after the previous system had been put back.
        In.reset();
        SetDispatchExceptionHandler(FPreviousHandler);
        SetWaveInSystem(FPreviousSystem);
    }

    /// Lets the clock run and the posted buffers arrive.
    void Run(Int64 ms)
    {
        // Advancing the clock only makes the device post its filled buffers; processing the events
        // delivers them. Tests that need buffers in between call Advance alone.
        Clock.Advance(ms);
        QCoreApplication::processEvents();
    }

    testing_support::TFakeClock Clock;
    TScriptedWaveInSystem System{{TWaveInScriptStep::Constant(-32768, 1234)}};
    std::vector<std::string> Events;
    std::vector<std::int16_t> FirstSamples;
    std::unique_ptr<TdeAudioIn> In = std::make_unique<TdeAudioIn>(nullptr);

private:
    TWaveInSystem *FPreviousSystem;
    TDispatchExceptionHandler FPreviousHandler;
};

class TThrowingObserver : public IdeAudioObserver
{
public:
    Integer Calls = 0;
    void DataReceived(IdeAudioSubject *, const void *, Integer) override
    {
        // Counted before throwing, so Calls includes the deliveries that failed.
        ++Calls;
        throw EACMError(QStringLiteral("display failed"));
    }
};

} // namespace

TEST(AudioBufferPool, ReusesAnExactOrCloseFitAndFreesAllAtOnce)
{
    // A larger block is reused only within limits: 50 bytes serve a request for 30, but not one
    // for 25, where half would be wasted. A smaller block is never stretched, as 20 for 30 shows.
    const struct
    {
        Cardinal Pooled;
        Cardinal Request;
        bool Reused;
    } cases[] = {{50, 50, true}, {50, 30, true}, {50, 20, false}, {50, 25, false}, {20, 30, false}};
    for (const auto &c : cases) {
        TAudioBufferPool pool;
        void *block = pool.GetBuffer(c.Pooled);
        pool.ReleaseBuffer(block);
        void *again = pool.GetBuffer(c.Request);
        EXPECT_EQ(again == block, c.Reused) << c.Pooled << " for " << c.Request;
        // A reused block keeps its own size, so 50 is still reported after a request for 30.
        EXPECT_EQ(TAudioBufferPool::SizeOf(again), c.Reused ? c.Pooled : c.Request);
    }

    TAudioBufferPool pool;
    // The worst fit is released first, so a pool that took the first block large enough would hand
    // out the 59 for a request of 40 and fail below.
    void *wide = pool.GetBuffer(59);
    void *close = pool.GetBuffer(45);
    void *exact = pool.GetBuffer(40);
    pool.ReleaseBuffer(wide);
    pool.ReleaseBuffer(close);
    pool.ReleaseBuffer(exact);
    EXPECT_EQ(pool.GetBuffer(40), exact);
    EXPECT_EQ(pool.GetBuffer(40), close); // excess 5 beats 19
    // Blocks handed out count as allocated too: two are in use and one is free. FreeBuffers
    // releases all three, so the pointers from GetBuffer must not be used after it.
    EXPECT_EQ(pool.AllocatedCount(), 3);
    pool.FreeBuffers();
    EXPECT_EQ(pool.AllocatedCount(), 0);
    EXPECT_EQ(pool.FreeCount(), 0);
}

TEST_F(Capture, TheBufferSizeIsRoundedToWholeFramesUnlessAdjustingIsOff)
{
    // A 16-bit stereo frame has 4 bytes, so 22050 is cut to 5512 * 4 = 22048. Without adjusting,
    // 22050 passes as a multiple of the 2-byte sample, while the odd 22051 is refused. With 8-bit
    // mono each byte is a frame and nothing is cut.
    const struct
    {
        Word Bits, Channels;
        bool Adjust;
        Cardinal Size, Opened;
        bool Fails;
    } cases[] = {
        {16, 2, true, 22050, 22048, false},
        {16, 2, false, 22050, 22050, false}, // whole samples, if not whole frames
        {16, 1, false, 22051, 22051, true},
        {8, 1, true, 22051, 22051, false},
    };
    for (const auto &c : cases) {
        SetFormat(*In->Format(), 44100, c.Bits, c.Channels);
        In->AutoAdjustBufferSize = c.Adjust;
        In->SetBufferSize(c.Size);
        if (c.Fails) {
            try {
                In->Open();
                FAIL() << "opened";
            } catch (const EACMAudioInError &e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Invalid input buffer size."));
            }
        } else {
            In->Open();
            In->Close();
        }
        // The adjusted size is written back to the property and remains after closing; a refused
        // size is left as it was set.
        EXPECT_EQ(In->BufferSize(), c.Opened);
        EXPECT_FALSE(In->Active());
    }
}

TEST_F(Capture, ACompressedFormatSkipsTheSizeStepsAndTheDeviceRefusesIt)
{
    SetFormat(*In->Format(), 44100, 0, 2, 0x11);
    In->SetBufferSize(22051);
    try {
        In->Open();
        FAIL() << "opened";
    } catch (const EACMAudioInError &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Error opening audio device for input.\r\nThe selected audio "
                                 "format is not supported on this machine."));
    }
    EXPECT_EQ(In->BufferSize(), 22051u);
    // Opening fails after BeforeOpen has run, and neither AfterOpen nor the two close events
    // follow.
    EXPECT_EQ(Events, (std::vector<std::string>{"BeforeOpen"}));
}

TEST_F(Capture, SettingsThatTheStateForbids)
{
    EXPECT_THROW(In->SetBufferCount(1), EACMAudioIOError);
    In->SetBufferCount(2);
    EXPECT_EQ(In->BufferCount(), 2);
    In->Open();
    try {
        In->SetBufferSize(100);
        FAIL() << "resized";
    } catch (const EACMAudioIOError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot perform this action while active."));
    }
}

TEST_F(Capture, NoDeviceIsReportedWithTheOpenContext)
{
    TScriptedWaveInSystem none({}, 0);
    SetWaveInSystem(&none);
    try {
        In->Open();
        FAIL() << "opened";
    } catch (const EACMAudioInError &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Error opening audio device for input.\r\nBad device ID."));
    }
    // The local system dies with this test body, before the fixture destroys the input, so the
    // fixture's system has to be back by then.
    SetWaveInSystem(&System);
    EXPECT_FALSE(In->Active());
}

TEST_F(Capture, DeliversFullBuffersInOrderAndReusesThem)
{
    In->Open();
    In->Open(); // already open: nothing happens
    // A buffer of 22048 bytes at 176400 bytes per second lasts just under 125 ms, so 500 ms fill
    // exactly four.
    Run(500);   // four buffers of 125 ms
    In->Close();
    In->Close();
    EXPECT_EQ(Events,
              (std::vector<std::string>{"BeforeOpen",
                                        "AfterOpen",
                                        "Recorded 22048",
                                        "Recorded 22048",
                                        "Recorded 22048",
                                        "Recorded 22048",
                                        "BeforeClose",
                                        "AfterClose"}));
    EXPECT_EQ(FirstSamples, std::vector<std::int16_t>(4, -32768));
    EXPECT_EQ(In->QueuedCount(), 0);
    EXPECT_EQ(In->Pool().AllocatedCount(), 0); // a closed component keeps no memory
}

TEST_F(Capture, BuffersAreQueuedAgainWithoutNewMemory)
{
    In->Open();
    const Integer allocated = In->Pool().AllocatedCount();
    // Opening allocates twice as many blocks as there are queued buffers, and from then on capture
    // must live on those.
    EXPECT_EQ(allocated, 2 * In->BufferCount());
    // Events are processed after every single buffer, so each one can return to the queue before
    // the next is due.
    for (int i = 0; i < 12; ++i) {
        Run(125);
    }
    EXPECT_EQ(FirstSamples.size(), 12u);
    EXPECT_EQ(In->Pool().AllocatedCount(), allocated);
    EXPECT_EQ(In->QueuedCount(), In->BufferCount());
}

TEST_F(Capture, AStalledDeviceDeliversNothingAndResumes)
{
    System.SetScript({TWaveInScriptStep::Stall(1000), TWaveInScriptStep::Silence()});
    In->Open();
    Run(1000);
    EXPECT_TRUE(FirstSamples.empty());
    // The stall uses up the first 1000 ms of the script; the next 250 ms give two buffers of
    // silence.
    Run(250);
    EXPECT_EQ(FirstSamples, std::vector<std::int16_t>(2, 0));
}

TEST_F(Capture, ABufferWhoseDeliveryRaisedGoesBackToTheDevice)
{
    TThrowingObserver failing;
    In->Attach(&failing);
    In->Open();
    // More failures than buffers: capture must go on all the same.
    for (int i = 0; i < 3 * In->BufferCount(); ++i) {
        Run(125);
    }
    // Each failure reaches the dispatch handler exactly once, and the queue is full again
    // afterwards, so no buffer was lost on the way.
    EXPECT_EQ(failing.Calls, 3 * In->BufferCount());
    EXPECT_EQ(DispatchFailures().size(), std::size_t(failing.Calls));
    EXPECT_EQ(In->QueuedCount(), In->BufferCount());
    // The observer's failure ended the notification: OnAudioRecorded did not run.
    EXPECT_TRUE(FirstSamples.empty());

    // The error hook can let the rest of the delivery go on.
    In->OnObserverError
        = [](IdeAudioSubject *, IdeAudioObserver *, Exception &, bool &raise) { raise = false; };
    Run(130); // the device hands over every 10 ms
    EXPECT_EQ(FirstSamples.size(), 1u);
    // The observer is a local that dies before the fixture's input, which would otherwise keep a
    // pointer to it.
    In->Detach(&failing);
}

TEST_F(Capture, ClosingWithBuffersInFlightReleasesEachOnceAndIgnoresLateCompletions)
{
    In->Open();
    Clock.Advance(250); // two buffers posted, not yet delivered
    In->Close();
    EXPECT_EQ(In->QueuedCount(), 0);
    QCoreApplication::processEvents(); // the late completions
    // The completions posted before Close find their buffers already released, so they must
    // neither report audio nor raise.
    EXPECT_TRUE(FirstSamples.empty());
    EXPECT_TRUE(DispatchFailures().empty());
    // Reopening starts cleanly.
    In->Open();
    Run(130); // the device hands over every 10 ms
    EXPECT_EQ(FirstSamples.size(), 1u);
}
