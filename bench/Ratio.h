#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

// Runs a subject and its baseline in turn once per benchmark iteration and reports the median of
// the iterations' time ratios (subject / baseline) as the counter "ratio", beside each one's
// median time in microseconds. Interleaving keeps both under the same load of a shared machine.
// Under callgrind, the inclusive instruction counts of the two functions give the same ratio in
// instructions: make them named functions the compiler keeps apart (noipa). prepareBaseline and prepareSubject run
// untimed before each run of their side.
template <class PrepareBaseline, class Baseline, class PrepareSubject, class Subject>
void reportRatio(benchmark::State& state, PrepareBaseline prepareBaseline, Baseline baseline,
                 PrepareSubject prepareSubject, Subject subject) {
    // Seconds of one run, its preparation untimed.
    const auto timed = [&state](auto& prepare, auto& run) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        run();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    std::vector<double> baselineTimes;
    std::vector<double> subjectTimes;
    std::vector<double> ratios;
    for (auto _ : state) {
        baselineTimes.push_back(timed(prepareBaseline, baseline));
        subjectTimes.push_back(timed(prepareSubject, subject));
        ratios.push_back(subjectTimes.back() / std::max(baselineTimes.back(), 1e-12));
    }
    const auto median = [](std::vector<double>& values) {
        if (values.empty())
            return 0.0;
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    };
    state.counters["ratio"] = median(ratios);
    state.counters["baseline_us"] = median(baselineTimes) * 1e6;
    state.counters["subject_us"] = median(subjectTimes) * 1e6;
}

template <class Baseline, class Subject>
void reportRatio(benchmark::State& state, Baseline baseline, Subject subject) {
    reportRatio(state, [] {}, baseline, [] {}, subject);
}
