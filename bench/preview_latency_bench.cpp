// The time from a click on Preview to the start of playback, for a one-minute selection of a
// one-hour stereo document at 44.1 kHz: the steps the main window's preview takes (open the
// output device, copy the selection out of the editor, compute the effect on the copy with the
// array processor, hand the result to the player), through the engine and the silent output.
// Prints the latency per effect, best and worst of five runs; the target is 100 ms.
//
//   preview_latency_bench [NAME-FILTER]

#include "audio_engine/dsp/array_transform.h"
#include "audio_engine/dsp/dsp_effect_factory.h"
#include "audio_engine/editor/audio_editor_engine.h"
#include "audio_engine/playback/audio_player.h"
#include "audio_engine/playback/output_devices.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace {

using TClock = std::chrono::steady_clock;
constexpr Integer Rate = 44100;
constexpr Integer Channels = 2;

struct TPreviewEffect
{
    const char *Name;
    std::function<void(IAudioTransform2 &, TSampleArray &)> Run;
};

const TPreviewEffect Effects[] = {
    {"none", [](IAudioTransform2 &, TSampleArray &) {}},
    {"amplify", [](IAudioTransform2 &T, TSampleArray &S) { T.Amplify(S, 25); }},
    {"fade", [](IAudioTransform2 &T, TSampleArray &S) { T.Fade(S, 50, 50); }},
    {"echo", [](IAudioTransform2 &T, TSampleArray &S) { T.Echo(S, 200, 70, 40); }},
    {"chorus", [](IAudioTransform2 &T, TSampleArray &S) { T.Chorus(S, 10, 20, 60, 0, 0, 90); }},
    {"reverb", [](IAudioTransform2 &T, TSampleArray &S) { T.Reverb(S, 30, 60, 60, 30, 11025, 8); }},
    {"lowshelf", [](IAudioTransform2 &T, TSampleArray &S) { T.LowShelf(S, -10, 10000, 50); }},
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const char *filter = argc > 1 ? argv[1] : "";
    TAudioEditorEngine editor(std::make_shared<TDspEffectFactory>());
    FillDocument(editor);
    std::printf("document: %d frames; selection: one minute from the middle\n",
                editor.GetPosition().GetLength());
    editor.GetPosition().SetSelectionStart(30 * 60 * Rate);
    editor.GetPosition().SetSelectionEnd(31 * 60 * Rate);

    TAudioTransform transform;
    TAudioPlayer player([] { return std::make_unique<TSilentOutput>(); });
    for (const TPreviewEffect &effect : Effects) {
        if (std::strstr(effect.Name, filter) == nullptr) {
            continue;
        }
        double best = 1e9;
        double worst = 0;
        for (int run = 0; run < 5; ++run) {
            const auto t0 = TClock::now();
            player.SetFormat(Rate, Channels);
            player.Open();
            if (player.GetLastError() != 0) {
                std::fprintf(stderr, "the output device did not open\n");
                return 1;
            }
            const Integer length
                = editor.GetPosition().GetSelectionEnd() - editor.GetPosition().GetSelectionStart();
            TSampleArray samples = editor.GetSamples(length);
            transform.SetSampleRate(Rate);
            effect.Run(transform, samples);
            player.PlayArray(samples);
            const double ms = std::chrono::duration<double, std::milli>(TClock::now() - t0).count();
            player.Stop();
            best = std::min(best, ms);
            worst = std::max(worst, ms);
        }
        std::printf(
            "%-10s best %7.1f ms  worst %7.1f ms  (target 100 ms)\n", effect.Name, best, worst);
    }
    return 0;
}
