// The time from a click on Preview to the first block of the effect's sound handed to the output
// device, for a one-minute selection of a one-hour stereo document at 44.1 kHz: the steps the
// main window's preview takes (app/effects/effect_preview.cpp: open the output device, copy the
// selection's first piece out of the editor, compute the effect on it with the array processor in
// block mode, start the player's stream with it; then copy the whole selection and compute and
// hand over the rest piece by piece while it plays), through the engine and the silent output,
// whose thread pulls a block every 10 ms as a sound card would. Prints per effect the first run
// (memory not yet used by the process, as the first preview after opening a document) and the
// best and worst of the five after it, each split into the steps, the time until the device
// pulled its first sounding block (the target is 100 ms), and the time until the whole selection
// was computed.
//
//   preview_latency_bench [NAME-FILTER]

#include "audio_engine/dsp/array_transform.h"
#include "audio_engine/dsp/dsp_effect_factory.h"
#include "audio_engine/editor/audio_editor_engine.h"
#include "audio_engine/playback/audio_player.h"
#include "audio_engine/playback/output_devices.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

namespace {

using TClock = std::chrono::steady_clock;
constexpr Integer Rate = 44100;
constexpr Integer Channels = 2;

/// When the device first pulled a block with sound in it (the preview's first block: the
/// document holds no digital silence), since the epoch of TClock; 0 until then.
std::atomic<TClock::rep> FirstSound{0};

/// The silent device, noting the first block that carries sound.
class TTimedOutput : public TAudioOutput
{
public:
    int Start(int sampleRate, int channels, TRender render) override
    {
        return FDevice.Start(
            sampleRate, channels, [render = std::move(render), channels](float *out, int frames) {
                render(out, frames);
                float *end = out + std::size_t(frames) * channels;
                if (FirstSound.load() == 0
                    && std::any_of(out, end, [](float v) { return v != 0.0f; })) {
                    FirstSound.store(TClock::now().time_since_epoch().count());
                }
            });
    }
    void Stop() override { FDevice.Stop(); }

private:
    TSilentOutput FDevice;
};

struct TPreviewEffect
{
    const char *Name;
    std::function<void(IAudioTransform2 &, TSampleArray &)> Run;
    /// Computed whole before it plays, as the preview does for the fade (its ramp spans the
    /// whole selection).
    bool Whole = false;
};

const TPreviewEffect Effects[] = {
    {"none", [](IAudioTransform2 &, TSampleArray &) {}},
    {"amplify", [](IAudioTransform2 &T, TSampleArray &S) { T.Amplify(S, 25); }},
    {"fade", [](IAudioTransform2 &T, TSampleArray &S) { T.Fade(S, 50, 50); }, true},
    {"echo", [](IAudioTransform2 &T, TSampleArray &S) { T.Echo(S, 200, 70, 40); }},
    {"chorus", [](IAudioTransform2 &T, TSampleArray &S) { T.Chorus(S, 10, 20, 60, 0, 0, 90); }},
    {"reverb", [](IAudioTransform2 &T, TSampleArray &S) { T.Reverb(S, 30, 60, 60, 30, 11025, 8); }},
    {"lowshelf", [](IAudioTransform2 &T, TSampleArray &S) { T.LowShelf(S, -10, 10000, 50); }},
    {"equalizer",
     [](IAudioTransform2 &T, TSampleArray &S) {
         const TSampleArray gains = TSampleArray::FromValues(
             {0, 0.2f, -0.3f, -0.55f, -0.9f, -0.8f, -0.6f, -0.5f, -0.2f, 0.1f, 0.1f, 0.05f});
         const TSampleArray centres = TSampleArray::FromValues(
             {31.25f, 62.5f, 125, 250, 500, 1000, 2000, 4000, 6000, 9000, 12000, 16000});
         T.Equalizer(S, gains, centres);
     }},
    {"compressor",
     [](IAudioTransform2 &T, TSampleArray &S) { T.DynamicRangeCompressor(S, -10, 50, 100); }},
    {"pitch", [](IAudioTransform2 &T, TSampleArray &S) { T.PitchChange(S, 140); }},
    {"noise", [](IAudioTransform2 &T, TSampleArray &S) { T.NoiseReduction(S, -13, 99, 55); }},
};

/// One hour of a quiet tone with some noise, written in ten-minute pieces.
void FillDocument(TAudioEditorEngine &Editor)
{
    Editor.NewDocument(Rate, Channels);
    const Integer piece = 600 * Rate;
    std::uint32_t seed = 12345;
    for (int part = 0; part < 6; ++part) {
        TSampleArray samples = TSampleArray::Zeros(std::size_t(piece) * Channels, Channels, Rate);
        for (Integer frame = 0; frame < piece; ++frame) {
            seed = seed * 1664525u + 1013904223u;
            const float noise = float(seed >> 8) / float(1u << 24) - 0.5f;
            const float value = 0.3f * std::sin(float(frame) * 0.0627f) + 0.05f * noise;
            samples[std::size_t(frame) * 2] = value;
            samples[std::size_t(frame) * 2 + 1] = value;
        }
        Editor.GetPosition().SetCursor(Editor.GetPosition().GetLength());
        Editor.InsertSamples(samples);
    }
}

/// Milliseconds of each step of one preview start.
struct TRun
{
    double Open = 0;
    double Copy = 0;   // the first piece
    double Effect = 0; // on the first piece
    double Hand = 0;   // starting the stream with it
    double Sound = 0;  // click to the first sounding block at the device
    double All = 0;    // click to the whole selection computed
};

double Ms(TClock::time_point a, TClock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// As the preview's (app/effects/effect_preview.h).
constexpr Integer FirstPieceFrames = 16384;
constexpr Integer PieceFrames = 65536;

/// One piece through the processor in block mode (an empty piece ends the stream).
TSampleArray Piece(TAudioTransform &transform,
                   const TPreviewEffect &effect,
                   const TSampleArray &whole,
                   std::size_t first,
                   std::size_t frames)
{
    TSampleArray part = frames == 0
                            ? TSampleArray::Empty(Channels, Rate)
                            : TSampleArray::FromValues(
                                whole.Data() + first * Channels, frames * Channels, Channels, Rate);
    transform.SetBlockMode(WordTrue);
    effect.Run(transform, part);
    transform.SetBlockMode(WordFalse);
    return part;
}

TRun Preview(TAudioEditorEngine &editor,
             TAudioTransform &transform,
             TAudioPlayer &player,
             const TPreviewEffect &effect)
{
    TRun r;
    FirstSound.store(0);
    const auto t0 = TClock::now();
    player.SetFormat(Rate, Channels);
    player.Open();
    if (player.GetLastError() != 0) {
        std::fprintf(stderr, "the output device did not open\n");
        std::exit(1);
    }
    const auto t1 = TClock::now();
    const Integer length
        = editor.GetPosition().GetSelectionEnd() - editor.GetPosition().GetSelectionStart();
    transform.SetSampleRate(Rate);
    if (effect.Whole) {
        TSampleArray samples = editor.GetSamples(length);
        const auto t2 = TClock::now();
        effect.Run(transform, samples);
        const auto t3 = TClock::now();
        player.PlayArray(samples);
        const auto t4 = TClock::now();
        while (FirstSound.load() == 0 && Ms(t0, TClock::now()) < 5000) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        r = {Ms(t0, t1), Ms(t1, t2), Ms(t2, t3), Ms(t3, t4), 0, Ms(t0, t3)};
        r.Sound = Ms(t0, TClock::time_point(TClock::duration(FirstSound.load())));
        player.Stop();
        return r;
    }
    const TSampleArray head = editor.GetSamples(std::min(length, FirstPieceFrames));
    const auto t2 = TClock::now();
    TSampleArray part = Piece(transform, effect, head, 0, head.Frames());
    const auto t3 = TClock::now();
    player.BeginStream(Rate, Channels);
    player.AppendStream(std::move(part.Values()));
    const auto t4 = TClock::now();
    const TSampleArray whole = editor.GetSamples(length);
    const std::size_t frames = whole.Frames();
    for (std::size_t at = head.Frames();; at += PieceFrames) {
        const std::size_t n = at >= frames ? 0 : std::min<std::size_t>(PieceFrames, frames - at);
        part = Piece(transform, effect, whole, at, n);
        player.AppendStream(std::move(part.Values()));
        if (n == 0) {
            player.CloseStream();
            break;
        }
    }
    const auto t5 = TClock::now();
    while (FirstSound.load() == 0 && Ms(t0, TClock::now()) < 5000) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    r.Open = Ms(t0, t1);
    r.Copy = Ms(t1, t2);
    r.Effect = Ms(t2, t3);
    r.Hand = Ms(t3, t4);
    r.Sound = Ms(t0, TClock::time_point(TClock::duration(FirstSound.load())));
    r.All = Ms(t0, t5);
    player.Stop();
    return r;
}

void Print(const char *name, const char *what, const TRun &r)
{
    std::printf("%-10s %-6s %7.1f ms  (open %5.1f, copy %5.1f, effect %6.1f, hand over %5.1f; "
                "all computed %7.1f)\n",
                name,
                what,
                r.Sound,
                r.Open,
                r.Copy,
                r.Effect,
                r.Hand,
                r.All);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const char *filter = argc > 1 ? argv[1] : "";
    TAudioEditorEngine editor(std::make_shared<TDspEffectFactory>());
    editor.SetKeepMemoryWarm(true); // as the program's editor
    FillDocument(editor);
    std::printf("document: %d frames; selection: one minute from the middle\n",
                editor.GetPosition().GetLength());
    std::printf("click to the first sounding block at the device (target 100 ms)\n");
    editor.GetPosition().SetSelectionStart(30 * 60 * Rate);
    editor.GetPosition().SetSelectionEnd(31 * 60 * Rate);

    TAudioTransform transform;
    TAudioPlayer player([] { return std::make_unique<TTimedOutput>(); });
    for (const TPreviewEffect &effect : Effects) {
        if (std::strstr(effect.Name, filter) == nullptr) {
            continue;
        }
        Print(effect.Name, "first", Preview(editor, transform, player, effect));
        TRun best{.Sound = 1e9};
        TRun worst;
        for (int run = 0; run < 5; ++run) {
            const TRun r = Preview(editor, transform, player, effect);
            best = r.Sound < best.Sound ? r : best;
            worst = r.Sound > worst.Sound ? r : worst;
        }
        Print("", "best", best);
        Print("", "worst", worst);
        std::fflush(stdout);
    }
    return 0;
}
