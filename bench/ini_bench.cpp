// Driver of bench/ini_bench.sh: reading favourite files of many sections, as the favourites list
// reads them (every section, then its four keys), through the in-memory INI file. Prints, per
// file, the median of several rounds as microseconds per section, by the wall clock and in
// processor time (user and system, which a crowded machine inflates less), then the ratio of the
// largest file's figure to the smallest's: reading stays linear in the file's size when it is
// near 1.
//
//   ini_bench ROUNDS FILE...   (the files from the smallest to the largest)

#include "platform/fw/ini_files.h"
#include "platform/fw/string_list.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <sys/resource.h>
#include <vector>

namespace {

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds
        = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct TRound
{
    double Wall = 0;
    double Cpu = 0;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/// The wall-clock and processor seconds to read every favourite of the file, and the sections
/// read.
TRound ReadAllFavorites(const QString &FileName, Integer &Sections)
{
    // Every round starts as the program's first read of the file does, with the memory the
    // last round freed handed back to the system. Left to itself the allocator keeps some of it
    // or not depending on the sizes freed, so a small file's rounds sometimes read into memory
    // already mapped and sometimes paid for mapping it again: its figure swung by a factor of
    // three between runs, and the ratio to the large file with it.
    malloc_trim(0);
    const double cpuStart = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    TMemIniFile file(FileName);
    TStringList names;
    file.ReadSections(&names);
    qsizetype characters = 0;
    for (Integer i = 0; i < names.Count(); ++i) {
        const QString section = names.Strings(i);
        characters += file.ReadString(section, QStringLiteral("Shortcut"), QString()).size();
        characters += file.ReadString(section, QStringLiteral("Effect"), QString()).size();
        characters += file.ReadString(section, QStringLiteral("Flag"), QString()).size();
        characters += file.ReadInteger(section, QStringLiteral("ShowDialog"), 0);
    }
    Sections = names.Count();
    TRound round;
    round.Wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    round.Cpu = CpuSeconds() - cpuStart;
    if (characters == 0 && Sections > 0) {
        std::fprintf(stderr, "%s: no values read\n", qPrintable(FileName));
        std::exit(1);
    }
    return round;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: ini_bench ROUNDS FILE...\n");
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    std::vector<double> perSection;
    std::vector<double> cpuPerSection;
    for (int a = 2; a < argc; ++a) {
        const QString fileName = QString::fromLocal8Bit(argv[a]);
        std::vector<double> walls;
        std::vector<double> cpus;
        Integer sections = 0;
        // A small file's round lasts a few milliseconds, which one stall of a crowded machine
        // doubles: it gets more rounds, up to as many sections read as the largest file's one.
        int fileRounds = rounds;
        for (int r = 0; r < fileRounds; ++r) {
            const TRound round = ReadAllFavorites(fileName, sections);
            if (r == 0 && sections > 0) {
                fileRounds = std::max(rounds, std::min(200, int(160000 / sections)));
            }
            walls.push_back(round.Wall);
            cpus.push_back(round.Cpu);
        }
        const double wall = Median(walls);
        const double cpu = Median(cpus);
        const double micros = sections > 0 ? wall * 1e6 / sections : 0;
        const double cpuMicros = sections > 0 ? cpu * 1e6 / sections : 0;
        perSection.push_back(micros);
        cpuPerSection.push_back(cpuMicros);
        std::printf("ini_read_%d_sections_seconds %.4f\n", sections, wall);
        std::printf("ini_read_%d_sections_us_per_section %.3f\n", sections, micros);
        std::printf("ini_read_%d_sections_cpu_us_per_section %.3f\n", sections, cpuMicros);
    }
    if (perSection.size() >= 2 && perSection.front() > 0) {
        std::printf("ini_per_section_ratio_largest_to_smallest %.2f (target <= 2)\n",
                    perSection.back() / perSection.front());
    }
    if (cpuPerSection.size() >= 2 && cpuPerSection.front() > 0) {
        std::printf("ini_cpu_per_section_ratio_largest_to_smallest %.2f\n",
                    cpuPerSection.back() / cpuPerSection.front());
    }
    return 0;
}
