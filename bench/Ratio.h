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
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::duration span) {
        return std::chrono::duration<double>(span).count();
    };
    std::vector<double> baselineTimes;
    std::vector<double> subjectTimes;
    std::vector<double> ratios;
    for (auto _ : state) {
        state.PauseTiming();
        prepareBaseline();
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        baseline();
        const Clock::time_point baselineEnd = Clock::now();
        state.PauseTiming();
        prepareSubject();
        state.ResumeTiming();
        const Clock::time_point middle = Clock::now();
        subject();
        const Clock::time_point end = Clock::now();
        baselineTimes.push_back(seconds(baselineEnd - start));
        subjectTimes.push_back(seconds(end - middle));
        ratios.push_back(seconds(end - middle) / std::max(seconds(baselineEnd - start), 1e-12));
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
