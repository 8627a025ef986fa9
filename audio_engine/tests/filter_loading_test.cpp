// The filter library comes into the process with the first tempo filter, not with the program
// (audio_engine/dsp/avfilter_on_demand.cpp): linked, it brings thirty libraries and about 10 MiB
// into every run.

#include "audio_engine/dsp/resample_effects.h"

#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <vector>

extern "C" {
#include <libavfilter/version_major.h>
#include <libavutil/macros.h>
}

#include <gtest/gtest.h>

namespace {

bool FilterLibraryLoaded()
{
    void *library = dlopen("libavfilter.so." AV_STRINGIFY(LIBAVFILTER_VERSION_MAJOR),
                           RTLD_LAZY | RTLD_NOLOAD);
    if (library != nullptr) {
        dlclose(library);
    }
    return library != nullptr;
}

// In a process of its own, where no other test has made a filter yet.
TEST(FilterLoadingDeathTest, TheFilterLibraryComesWithTheFirstTempoFilter)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool before = FilterLibraryLoaded();
            constexpr std::int64_t Frames = 44100;
            TTempoStretcher stretcher(2, 44100, 2.0);
            const std::vector<float> in(std::size_t(2 * Frames), 0.25f);
            std::vector<float> out;
            stretcher.Push(in.data(), Frames, out);
            stretcher.Flush(out);
            // Twice the tempo: about half the frames.
            const auto frames = std::int64_t(out.size() / 2);
            const bool halved = std::llabs(frames - Frames / 2) < Frames / 50;
            std::exit(!before && FilterLibraryLoaded() && halved ? 0 : 1);
        },
        testing::ExitedWithCode(0),
        "");
}

} // namespace
