// Driver of bench/page_memory_bench.sh: how fast new anonymous memory is made present, in small
// pages and in pages advised as huge, as the sample memory would make it present (one populate
// call per few MiB). Each round maps, populates and unmaps one region per kind, the kinds in
// turn, and prints wall and system seconds; the first rounds of a freshly started machine show
// what memory the host has yet to back costs.
//
//   page_memory_bench [MIB] [ROUNDS]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>
#include <sys/resource.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23 // Linux 5.14
#endif

namespace {

double SystemSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_stime.tv_sec) + double(u.ru_stime.tv_usec) / 1e6;
}

/// Maps `bytes`, populates them 4 MiB at a time and unmaps them; false when the system refuses.
bool Populate(std::size_t bytes, bool huge, double &wall, double &sys)
{
    const auto t0 = std::chrono::steady_clock::now();
    const double s0 = SystemSeconds();
    void *p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) {
        return false;
    }
    if (huge) {
        madvise(p, bytes, MADV_HUGEPAGE);
    }
    constexpr std::size_t Step = std::size_t(4) << 20;
    bool ok = true;
    for (std::size_t at = 0; at < bytes && ok; at += Step) {
        const std::size_t n = bytes - at < Step ? bytes - at : Step;
        ok = madvise(static_cast<char *>(p) + at, n, MADV_POPULATE_WRITE) == 0;
    }
    munmap(p, bytes);
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    sys = SystemSeconds() - s0;
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    const std::size_t mib = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 256;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    const std::size_t bytes = mib << 20;
    for (int r = 1; r <= rounds; ++r) {
        for (const bool huge : {true, false}) {
            double wall = 0.0;
            double sys = 0.0;
            if (!Populate(bytes, huge, wall, sys)) {
                std::printf("round %d %-11s populating is not supported here\n",
                            r,
                            huge ? "huge pages" : "small pages");
                return 1;
            }
            std::printf("round %d %-11s %5zu MiB  wall %6.3f s  system %6.3f s  %5.2f GB/s\n",
                        r,
                        huge ? "huge pages" : "small pages",
                        mib,
                        wall,
                        sys,
                        double(bytes) / wall / 1e9);
        }
    }
    return 0;
}
