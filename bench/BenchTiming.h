#pragma once
// Timing helpers for ratio benchmarks: the best of several runs, so that noise from other work on
// the machine counts as little as possible.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace bench {

inline double BestSeconds(int runs, const std::function<void()>& body) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        auto begin = std::chrono::steady_clock::now();
        body();
        auto end = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double>(end - begin).count());
    }
    return best;
}

inline void Report(const char* name, double measured, double baseline, const char* unit = "s") {
    std::printf("%-48s %12.6f %s  baseline %12.6f %s  ratio %.2f\n", name, measured, unit, baseline, unit,
                measured / baseline);
}

}  // namespace bench
