// Feeds arbitrary bytes, as a file of the type the first byte picks, through the editor's whole
// open: decoded, mapped in place (WAV) or indexed by frames (MP3). A file it opens must give
// every sample and a range in the middle read again; one it refuses raises the engine's error.

#include "audio_engine/codec/audio_decoder.h"
#include "audio_engine/editor/audio_editor_engine.h"
#include "testing/support/fuzz_input_file.h"
#include "vendor_audio/audio_error.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const char *const Extensions[] = {"wav",
                                             "mp3",
                                             "ogg",
                                             "wma",
                                             "aif",
                                             "au",
                                             "mp2",
                                             "mpc",
                                             "raw",
                                             "vox",
                                             "g721",
                                             "g723",
                                             "g726"};
    const QString extension = fuzz_support::PickExtension(data, size, Extensions);
    if (!IsDecodableExtension(QLatin1Char('.') + extension)) {
        return 0;
    }
    const QString name = fuzz_support::WriteInputFile(data, size, extension);
    static TAudioEditorEngine editor;
    try {
        editor.Open(name, 0);
    } catch (const EAudioError &) {
        return 0;
    }
    const Integer ch = editor.Channels();
    const Int64 length = editor.Length();
    if (ch < 1 || editor.SampleRate() <= 0 || length < 0) {
        std::abort();
    }
    // Every sample, a piece at a time (at most a bound: a small file may declare hours of PCM).
    constexpr Int64 Piece = 8192;
    std::vector<float> all;
    const Int64 kept = std::min<Int64>(length, Int64(1) << 20);
    if (kept == 0) {
        editor.Close();
        return 0;
    }
    all.resize(std::size_t(kept) * std::size_t(ch));
    for (Int64 at = 0; at < kept; at += Piece) {
        const Int64 count = std::min(Piece, kept - at);
        if (editor.Audio().Read(at, count, all.data() + std::size_t(at) * std::size_t(ch))
            != count) {
            std::abort();
        }
    }
    // A range in the middle read again gives the same samples.
    const Int64 first = kept / 3;
    const Int64 count = std::min<Int64>(kept - first, 5000);
    std::vector<float> again(std::size_t(count) * std::size_t(ch));
    if (editor.Audio().Read(first, count, again.data()) != count
        || std::memcmp(again.data(),
                       all.data() + std::size_t(first) * std::size_t(ch),
                       again.size() * sizeof(float))
               != 0) {
        std::abort();
    }
    editor.Close();
    return 0;
}
