#pragma once

// Timing lines for the program's speed benchmark (bench/program_bench.sh). With QUILLON_PAINT_TIMES
// set in the environment, the program writes to stderr, each time in seconds since 1970 so that
// the benchmark can set them against its own clock:
//   quillon-times: splash-fading <time>                 (the splash window starts its fade-in)
//   quillon-times: splash-faded <time>                  (the fade-in is done; the start holds
//                                                         back everything else until then)
//   quillon-times: windows-created <time>               (the main and tool windows exist)
//   quillon-times: splash-closed <time>
//   quillon-times: main-painted <time>                   (the first paint of the main window or
//                                                         of its waveform)
//   quillon-times: wave-painted <time> <ms> <cpu ms> <caption>
//                                  (each paint of the waveform, how long it took by the wall
//                                   clock and in the thread's processor time, and the main
//                                   window's caption)
// Without the variable nothing is watched and nothing written.

class TCustomForm;

/// Writes "quillon-times: <What> <time>" when the timing lines are asked for.
void NotePaintTime(const char *What);
/// Watches the paints of the main window and of its waveform when the timing lines are asked for.
void WatchPaintTimes(TCustomForm &Main);
