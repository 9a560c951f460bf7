#pragma once
// Timing helpers for ratio benchmarks. Runs are kept, not only the best: a benchmark prints the
// median of its runs with their range, and the ratio of the medians, so that a spread from other
// work on the machine shows instead of hiding behind one lucky run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

// The seconds of one run.
inline double Seconds(const std::function<void()>& body) {
    auto begin = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// The measurements of several runs of one thing.
class Samples {
  public:
    void Add(double value) { values_.push_back(value); }
    bool empty() const { return values_.empty(); }
    const std::vector<double>& values() const { return values_; }
    double Median() const {
        if (values_.empty()) return 0;
        std::vector<double> sorted = values_;
        std::sort(sorted.begin(), sorted.end());
        const size_t mid = sorted.size() / 2;
        return sorted.size() % 2 ? sorted[mid] : 0.5 * (sorted[mid - 1] + sorted[mid]);
    }
    double Low() const { return values_.empty() ? 0 : *std::min_element(values_.begin(), values_.end()); }
    double High() const { return values_.empty() ? 0 : *std::max_element(values_.begin(), values_.end()); }
    // Every value scaled (seconds per run to seconds per unit of work).
    Samples Scaled(double factor) const {
        Samples scaled;
        for (double v : values_)
            scaled.Add(v * factor);
        return scaled;
    }

  private:
    std::vector<double> values_;
};

inline Samples Runs(int runs, const std::function<void()>& body) {
    Samples samples;
    for (int i = 0; i < runs; ++i)
        samples.Add(Seconds(body));
    return samples;
}

// The best of several runs, for benchmarks that compare one-off figures.
inline double BestSeconds(int runs, const std::function<void()>& body) {
    return Runs(runs, body).Low();
}

inline void Report(const char* name, double measured, double baseline, const char* unit = "s") {
    std::printf("%-48s %12.6f %s  baseline %12.6f %s  ratio %.2f\n", name, measured, unit, baseline, unit,
                measured / baseline);
}

// Each run against the baseline run made beside it. The machine's speed can change by more than the
// difference measured for seconds at a time; two runs made one after the other share its state.
inline Samples RunByRun(const Samples& measured, const Samples& baseline) {
    Samples ratios;
    const size_t runs = std::min(measured.values().size(), baseline.values().size());
    for (size_t i = 0; i < runs; ++i)
        if (baseline.values()[i] > 0) ratios.Add(measured.values()[i] / baseline.values()[i]);
    return ratios;
}

// Medians with their ranges, the ratio of the medians, and the median of the run-by-run ratios with
// their range (where both sides were run alternately).
inline void Report(const char* name, const Samples& measured, const Samples& baseline,
                   const char* unit = "s") {
    std::printf("%-48s median %10.6f %s (%.6f-%.6f)  baseline %10.6f %s (%.6f-%.6f)  ratio %.2f", name,
                measured.Median(), unit, measured.Low(), measured.High(), baseline.Median(), unit,
                baseline.Low(), baseline.High(), measured.Median() / baseline.Median());
    const Samples ratios = RunByRun(measured, baseline);
    if (measured.values().size() == baseline.values().size() && ratios.values().size() > 1)
        std::printf("  run by run %.2f (%.2f-%.2f)", ratios.Median(), ratios.Low(), ratios.High());
    std::printf("\n");
}

}  // namespace bench
