/*
 * Runs the effect commands and the preview on the real editor, processor and player and judges
 * them by the samples that come out. The site hosts the commands and answers their dialogs, with
 * an output device chosen by the test: a silent one, or one that gives up its audio only when
 * pulled. Samples are interleaved stereo, so positions and lengths count frames while array sizes
 * and indexes count values, two per frame. A test first resets GlobalVars, since the effects read
 * their parameters from there, then fills a new document, selects a range and runs a command or a
 * preview.
 */
#include "app/effects/effect_apply.h"
#include "app/effects/effect_commands.h"
#include "app/effects/effect_preview.h"
#include "audio_engine/display/audio_editor_control.h"
#include "audio_engine/dsp/array_transform.h"
#include "audio_engine/playback/audio_player.h"
#include "audio_engine/playback/output_devices.h"
#include "effects/frame/effect_form.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "program/forms/modal_dialogs.h"
#include "program/settings/global_vars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Frames per second, used throughout as a length: Rate frames last one second, Rate / 4 are 11025
// frames or 250 ms, and Rate / 100 are 441 frames or 10 ms.
constexpr Integer Rate = 44100;

/// The effect commands on the real editor, processor and a silent output device.
class TEngineEffectSite
    : public IEffectHost
    , public IModalDialogService
{
public:
    explicit TEngineEffectSite(TAudioOutputFactory Outputs
                               = [] { return std::make_unique<TSilentOutput>(); })
        : Player(std::move(Outputs))
    {
        Window.reset(new TForm(nullptr));
        Window->SetBounds(0, 0, 640, 400);
        // The window owns the editor control, so the plain pointer is never deleted here and is
        // valid as long as Window is.
        AudioEditor = new TAudioEditor2(Window.get());
        AudioEditor->SetParent(Window.get());
        AudioEditor->SetBounds(0, 0, 600, 200);
        TEffectPreviewParts parts;
        parts.Editor = AudioEditor;
        parts.Transform = &Transform;
        parts.Player = &Player;
        // The player is handed over a second time as the stream, which lets the preview play in
        // pieces.
        parts.Stream = &Player;
        // OnProgress runs in the middle of the computation, which gives a test a place to act
        // while the preview is still being worked out.
        parts.ShowProgress = [this](Integer Percent) {
            Progress.push_back(Percent);
            if (OnProgress) {
                OnProgress();
            }
        };
        PreviewEngine = std::make_unique<TEffectPreview>(parts);
    }

    IAudioEditor2 &Editor() override { return *AudioEditor; }
    TCustomForm &MainWindow() override { return *Window; }
    TEffectPreview &Preview() override { return *PreviewEngine; }
    void StopTransport() override { AudioEditor->Stop(); }
    void SetModified(bool Value) override { Modified = Value; }
    void Play() override {}
    void TrimEnd() override {}
    TCurveDisplayFactory CurveDisplays() override { return {}; }
    TModalResult Run(TCustomForm &Form) override
    {
        auto &dialog = dynamic_cast<TForm &>(Form);
        dialog.Show();
        // There is no default answer here: a test must set Answer before it runs a dialog command,
        // because calling an empty std::function throws.
        return Answer(dialog);
    }

    TAudioTransform Transform;
    TAudioPlayer Player;
    std::unique_ptr<TForm, TObjectDeleter> Window;
    TAudioEditor2 *AudioEditor = nullptr;
    // Declared after the transform, the player and the window, so it is destroyed before the
    // objects it points to.
    std::unique_ptr<TEffectPreview> PreviewEngine;
    std::function<TModalResult(TForm &)> Answer;
    bool Modified = false;
    std::vector<Integer> Progress;
    std::function<void()> OnProgress;
    TServiceScope<IModalDialogService> ModalScope{&SetModalDialogs, *this};
};

/// An output device the test pulls by hand, keeping what it played.
class TPulledOutput : public TAudioOutput
{
public:
    // Only stores the callback; nothing is rendered until Pull asks for it, so the test sets the
    // pace and no audio thread is involved.
    int Start(int, int channels, TRender render) override
    {
        FChannels = channels;
        FRender = std::move(render);
        return 0;
    }
    // Dropping the callback makes Pull return false from then on, which is how a loop of pulls
    // notices that the device was stopped.
    void Stop() override { FRender = nullptr; }
    bool Pull(int frames)
    {
        if (!FRender) {
            return false;
        }
        // The block starts as zeros, so frames the callback leaves unwritten count as silence.
        // Pull(512) on a stereo device adds 1024 values to Played.
        std::vector<float> block(std::size_t(frames) * std::size_t(FChannels));
        FRender(block.data(), frames);
        Played.insert(Played.end(), block.begin(), block.end());
        return true;
    }
    std::vector<float> Played;

private:
    TRender FRender;
    int FChannels = 0;
};

/// Two seconds of stereo silence with a 10 ms burst of 1 kHz where the second second begins.
TSampleArray BurstDocument()
{
    // The size is in values: 2 seconds * 44100 frames * 2 channels = 176400.
    TSampleArray samples = TSampleArray::Zeros(std::size_t(2 * Rate) * 2, 2, Rate);
    // The burst fills frames 44100 to 44540, ten full cycles of 1 kHz, with the same value in both
    // channels. The rest stays exactly zero, so anything heard elsewhere comes from the effect.
    for (Integer frame = 0; frame < Rate / 100; ++frame) {
        const float value = 0.5f * std::sin(2.0f * 3.14159265f * 1000.0f * frame / Rate);
        samples[std::size_t(Rate + frame) * 2] = value;
        samples[std::size_t(Rate + frame) * 2 + 1] = value;
    }
    return samples;
}

/// The loudest value of the frames [First, First + Count) of an interleaved stereo array.
float Peak(const TSampleArray &Samples, Integer First, Integer Count)
{
    float peak = 0;
    for (Integer frame = First; frame < First + Count; ++frame) {
        // Reads the first channel only, which is enough for documents with equal channels. The
        // range has to lie inside the array, and a Count of 0 gives 0.
        peak = std::max(peak, std::fabs(Samples[std::size_t(frame) * 2]));
    }
    return peak;
}

TSampleArray Document(IAudioEditor2 &Editor)
{
    // Fetching the document moves the selection: afterwards everything is selected. Tests that
    // need another range must set it after this call.
    IAudioEditor2Position &position = Editor.GetPosition();
    position.SetSelectionStart(0);
    position.SetSelectionEnd(position.GetLength());
    return Editor.GetSamples(position.GetLength());
}

TEST(EffectOnTheEngine, EchoFromItsDialogShowsAtTheChosenDelayAndOneUndoRestoresTheSamples)
{
    SetDefaultSettings(GlobalVars, QStringLiteral("/tmp"));
    TEngineEffectSite site;
    IAudioEditor2 &editor = site.Editor();
    editor.NewDocument(Rate, 2);
    editor.InsertSamples(BurstDocument());
    const TSampleArray original = Document(editor);
    ASSERT_EQ(original.Count(), std::size_t(2 * Rate) * 2);

    // Selects the second second, which begins with the burst; the first second stays outside so
    // that it can be checked for changes.
    editor.GetPosition().SetSelectionStart(Rate);
    editor.GetPosition().SetSelectionEnd(2 * Rate);
    site.Answer = [](TForm &Dialog) {
        auto &form = static_cast<TEffectForm &>(Dialog);
        form.Edit(0)->SetText(QStringLiteral("250"));
        form.Edit(1)->SetText(QStringLiteral("50"));
        form.Edit(2)->SetText(QStringLiteral("0"));
        return mrOk;
    };
    RunEffectDialogCommand(site, ekEcho);
    EXPECT_TRUE(site.Modified);
    EXPECT_EQ(GlobalVars.DefEchoDelayTime, 250);

    const TSampleArray echoed = Document(editor);
    ASSERT_EQ(echoed.Count(), original.Count());
    const Integer delay = Rate / 4;
    // The original is silent where the echo is expected, so the level found there afterwards can
    // only come from the effect.
    EXPECT_LT(Peak(original, Rate + delay, Rate / 100), 1e-6f);
    EXPECT_GT(Peak(echoed, Rate + delay, Rate / 100), 0.05f) << "the echo 250 ms after the burst";
    // The window keeps 882 frames, or 20 ms, away from the start of the burst and from the start
    // of the echo: it begins at offset 882 and is 11025 - 1764 = 9261 frames long.
    EXPECT_LT(Peak(echoed, Rate + Rate / 50, delay - Rate / 25), 0.01f) << "and quiet in between";
    EXPECT_EQ(Peak(echoed, 0, Rate), 0.0f) << "outside the selection nothing changes";

    // A single Undo has to bring everything back, and the comparison is exact, without a
    // tolerance.
    editor.Undo();
    const TSampleArray undone = Document(editor);
    ASSERT_EQ(undone.Count(), original.Count());
    EXPECT_TRUE(std::equal(undone.Data(), undone.Data() + undone.Count(), original.Data()));
}

TEST(EffectOnTheEngine, ADialogEffectWithNothingSelectedPreviewsAndChangesTheWholeDocument)
{
    SetDefaultSettings(GlobalVars, QStringLiteral("/tmp"));
    TEngineEffectSite site;
    IAudioEditor2 &editor = site.Editor();
    IAudioEditor2Position &position = editor.GetPosition();
    editor.NewDocument(Rate, 2);
    const Integer length = Rate;
    TSampleArray level = TSampleArray::Zeros(std::size_t(length) * 2, 2, Rate);
    for (std::size_t i = 0; i < level.Count(); ++i) {
        // A constant level makes the result easy to judge at any position: at 200 percent each
        // 0.25 has to become 0.5, so a stretch the effect missed stands out.
        level[i] = 0.25f;
    }
    editor.InsertSamples(level);
    // A click in the middle of the waveform: a cursor and nothing selected.
    position.SetSelectionMode(false);
    position.SetCursor(length / 2);
    ASSERT_EQ(position.GetSelectionEnd() - position.GetSelectionStart(), 0);

    Integer shownStart = -1;
    Integer shownEnd = -1;
    Integer previewed = 0;
    bool previewPlayed = false;
    // The selection and the preview state are copied while the dialog is open, because OK stops
    // the preview and the test needs the state from before.
    site.Answer = [&](TForm &Dialog) {
        shownStart = position.GetSelectionStart();
        shownEnd = position.GetSelectionEnd();
        auto &form = static_cast<TEffectForm &>(Dialog);
        form.Edit(0)->SetText(QStringLiteral("200"));
        form.ButtonPreview()->Click();
        previewed = site.Preview().PreviewLength();
        previewPlayed = site.Preview().PreviewPlaying();
        return mrOk;
    };
    RunEffectDialogCommand(site, ekAmplify);
    EXPECT_EQ(shownStart, 0);
    EXPECT_EQ(shownEnd, length);
    EXPECT_TRUE(previewPlayed);
    EXPECT_EQ(previewed, length) << "the preview plays the whole document";
    EXPECT_FALSE(site.Preview().PreviewPlaying()) << "OK stops the preview";
    EXPECT_TRUE(site.Modified);

    const TSampleArray amplified = Document(editor);
    ASSERT_EQ(amplified.Count(), level.Count());
    const float *values = amplified.Data();
    // Looks for the first value that is not 0.5. If there is none, the search ends at Count;
    // otherwise a failure prints the index where the effect stopped reaching.
    const float *notDoubled = std::find_if(values, values + amplified.Count(), [](float Value) {
        return std::fabs(Value - 0.5f) > 1e-6f;
    });
    EXPECT_EQ(std::size_t(notDoubled - values), amplified.Count())
        << "the first value the effect missed";
}

TEST(EffectOnTheEngine, PreviewPlaysTheTransformedCopyOnTheSilentDevice)
{
    SetDefaultSettings(GlobalVars, QStringLiteral("/tmp"));
    TEngineEffectSite site;
    site.Editor().NewDocument(Rate, 2);
    site.Editor().InsertSamples(BurstDocument());
    const TSampleArray before = Document(site.Editor());
    // Needed again because Document has just selected everything; the preview length of Rate
    // frames below depends on it.
    site.Editor().GetPosition().SetSelectionStart(Rate);
    site.Editor().GetPosition().SetSelectionEnd(2 * Rate);
    GlobalVars.PreviewOperationTypes = 5;
    site.Preview().StartPreview();
    EXPECT_TRUE(site.Preview().PreviewPlaying());
    EXPECT_EQ(site.Preview().PreviewLength(), Rate);
    EXPECT_FALSE(site.Preview().PreviewTransformBusy());
    site.Preview().StopPreview();
    EXPECT_FALSE(site.Preview().PreviewPlaying());
    // The document itself is untouched.
    const TSampleArray after = Document(site.Editor());
    ASSERT_EQ(after.Count(), before.Count());
    EXPECT_TRUE(std::equal(after.Data(), after.Data() + after.Count(), before.Data()));
}

TEST(EffectOnTheEngine, AStreamedPreviewPlaysWhatTheWholeComputationGives)
{
    SetDefaultSettings(GlobalVars, QStringLiteral("/tmp"));
    // Three seconds of a chirp, so that every piece differs; the selection spans several pieces
    // and ends inside one.
    TSampleArray document = TSampleArray::Zeros(std::size_t(3 * Rate) * 2, 2, Rate);
    for (Integer frame = 0; frame < 3 * Rate; ++frame) {
        const float t = float(frame) / Rate;
        // The phase (200 + 300t)t gives a frequency of 200 + 600t, rising from 200 Hz to 2000 Hz
        // over the three seconds. The other channel holds a steady 500 Hz at a lower level, so
        // swapped channels would show as well.
        document[std::size_t(frame) * 2]
            = 0.4f * std::sin(2.0f * 3.14159265f * (200 + 300 * t) * t);
        document[std::size_t(frame) * 2 + 1] = 0.3f * std::sin(2.0f * 3.14159265f * 500 * t);
    }
    const Integer first = Rate / 2;
    const Integer last
        = first + TEffectPreview::FirstPieceFrames + TEffectPreview::PieceFrames + 5000;
    // Echo and reverb carry state across pieces; speed and pitch change the length and hold
    // frames back; the fade is computed whole.
    for (const Integer code : {5, 6, 10, 11, 7}) {
        SCOPED_TRACE(code);
        TPulledOutput *device = nullptr;
        TEngineEffectSite site([&] {
            // The player owns the output; the test keeps only a plain pointer to it, which is good
            // as long as the site of this round lives.
            auto output = std::make_unique<TPulledOutput>();
            device = output.get();
            return output;
        });
        site.Editor().NewDocument(Rate, 2);
        site.Editor().InsertSamples(document);
        site.Editor().GetPosition().SetSelectionStart(first);
        site.Editor().GetPosition().SetSelectionEnd(last);
        TSampleArray expected = site.Editor().GetSamples(last - first);
        // A separate processor gives the reference result, so no state is shared with the one the
        // preview uses. The array is changed in place, and its size with it for speed and pitch,
        // so expected.Count() is read only after this.
        TAudioTransform whole;
        whole.SetSampleRate(Rate);
        ASSERT_TRUE(TransformPreviewSamples(whole, code, expected));

        GlobalVars.PreviewOperationTypes = code;
        site.Preview().StartPreview();
        EXPECT_TRUE(site.Preview().PreviewPlaying());
        EXPECT_FALSE(site.Preview().PreviewTransformBusy());
        ASSERT_FALSE(site.Progress.empty());
        EXPECT_TRUE(std::is_sorted(site.Progress.begin(), site.Progress.end()));
        EXPECT_EQ(site.Progress.back(), 100);
        ASSERT_NE(device, nullptr);
        // Pulls one block of 1024 values past the expected end, so that there is a tail to check
        // for silence. A stopped device ends the loop as well, and the size check below then
        // catches a stream that fell short.
        while (device->Played.size() < expected.Count() + 2 * 512 && device->Pull(512)) {
        }
        ASSERT_GE(device->Played.size(), expected.Count());
        for (std::size_t i = 0; i < expected.Count(); ++i) {
            ASSERT_NEAR(device->Played[i], expected[i], 1e-6f) << "value " << i;
        }
        EXPECT_TRUE(std::all_of(device->Played.begin() + std::ptrdiff_t(expected.Count()),
                                device->Played.end(),
                                [](float v) { return v == 0.0f; }))
            << "the stream ends with the selection";
        // The test polls the player by hand so that it can notice that the stream has run out.
        site.Player.Poll();
        EXPECT_FALSE(site.Preview().PreviewPlaying()) << "the end of playback ends the preview";
    }
}

TEST(EffectOnTheEngine, StopDuringAStreamedComputationEndsIt)
{
    SetDefaultSettings(GlobalVars, QStringLiteral("/tmp"));
    TEngineEffectSite site([] { return std::make_unique<TPulledOutput>(); });
    site.Editor().NewDocument(Rate, 2);
    // Ten seconds, so that much of the computation is still ahead when the first progress report
    // stops it. Silence will do, because only the control flow is checked.
    site.Editor().InsertSamples(TSampleArray::Zeros(std::size_t(10 * Rate) * 2, 2, Rate));
    site.Editor().GetPosition().SetSelectionStart(0);
    site.Editor().GetPosition().SetSelectionEnd(10 * Rate);
    GlobalVars.PreviewOperationTypes = 5;
    // The dialog's Stop, clicked while the messages are processed from a block event.
    site.OnProgress = [&] {
        // Later reports may still arrive after the stop; the check keeps them from stopping the
        // preview a second time.
        if (site.Preview().PreviewPlaying()) {
            site.Preview().StopPreview();
        }
    };
    site.Preview().StartPreview();
    EXPECT_FALSE(site.Preview().PreviewPlaying());
    EXPECT_FALSE(site.Preview().PreviewTransformBusy());
    EXPECT_LT(site.Progress.back(), 100) << "the computation ended with the stop";
}

TEST(EffectOnTheEngine, FrequenciesAboveHalfTheRateAreClampedNotTurnedIntoNoise)
{
    SetDefaultSettings(GlobalVars, QStringLiteral("/tmp"));
    // Half the rate is 22050, so 99999 is far out of range for each of these filters.
    for (Integer *frequency : {&GlobalVars.DefNotchFrequency,
                               &GlobalVars.DefBandPassFrequency,
                               &GlobalVars.DefLowPassFrequency,
                               &GlobalVars.DefLowShelfFrequency,
                               &GlobalVars.DefHighShelfFrequency,
                               &GlobalVars.DefPeakEQFrequency}) {
        *frequency = 99999;
    }
    TAudioTransform transform;
    transform.SetSampleRate(Rate);
    // The codes 15 to 20 are notch, band pass, low pass, low shelf, high shelf and peak EQ, the
    // six effects whose frequencies were set above.
    for (Integer code = 15; code <= 20; ++code) {
        SCOPED_TRACE(code);
        TSampleArray samples = BurstDocument();
        ASSERT_TRUE(TransformPreviewSamples(transform, code, samples));
        ASSERT_EQ(samples.Count(), std::size_t(2 * Rate) * 2);
        bool finite = true;
        for (std::size_t i = 0; i < samples.Count(); ++i) {
            // This check cannot be left to Peak: std::max(peak, NaN) returns peak, so a NaN would
            // pass unseen through the level checks below.
            finite = finite && std::isfinite(samples[i]);
        }
        EXPECT_TRUE(finite);
        EXPECT_LT(Peak(samples, 0, 2 * Rate), 2.0f);
        // Frames 22050 to 33074 lie before the burst at 44100, so the filter has had nothing but
        // zeros there and any level would be of its own making.
        EXPECT_LT(Peak(samples, Rate / 2, Rate / 4), 0.01f) << "silence stays silent";
    }
}

} // namespace
