// Driver of bench/ini_bench.sh: reading favourite files of many sections, as the favourites list
// reads them (every section, then its four keys), through the in-memory INI file. Prints, per
// file, the median of several rounds as microseconds per section, then the ratio of the largest
// file's figure to the smallest's: reading stays linear in the file's size when it is near 1.
//
//   ini_bench ROUNDS FILE...   (the files from the smallest to the largest)

#include "platform/fw/ini_files.h"
#include "platform/fw/string_list.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

/// Seconds to read every favourite of the file, and the sections read.
double ReadAllFavorites(const QString &FileName, Integer &Sections)
{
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
    const double seconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (characters == 0 && Sections > 0) {
        std::fprintf(stderr, "%s: no values read\n", qPrintable(FileName));
        std::exit(1);
    }
    return seconds;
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
    for (int a = 2; a < argc; ++a) {
        const QString fileName = QString::fromLocal8Bit(argv[a]);
        std::vector<double> times;
        Integer sections = 0;
        for (int r = 0; r < rounds; ++r) {
            times.push_back(ReadAllFavorites(fileName, sections));
        }
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        const double micros = sections > 0 ? median * 1e6 / sections : 0;
        perSection.push_back(micros);
        std::printf("ini_read_%d_sections_seconds %.4f\n", sections, median);
        std::printf("ini_read_%d_sections_us_per_section %.3f\n", sections, micros);
    }
    if (perSection.size() >= 2 && perSection.front() > 0) {
        std::printf("ini_per_section_ratio_largest_to_smallest %.2f (target <= 2)\n",
                    perSection.back() / perSection.front());
    }
    return 0;
}
