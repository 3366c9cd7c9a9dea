#pragma once

// Measures the program's way of doing some work against a baseline that does the same work in the
// plainest way, alternating the two within one run so that both see the same machine, and reports
// the medians and their ratios as counters: "cpu_ratio" and "wall_ratio" are program / baseline.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

class SideBySide {
public:
    struct Sample {
        std::chrono::duration<double, std::micro> wall{};
        std::chrono::duration<double, std::micro> cpu{};
    };

    // Runs work once and returns its wall and CPU time (CPU of the whole process, all threads).
    template <typename Work>
    static Sample measure(Work&& work)
    {
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = processCpuMicroseconds();
        work();
        return {std::chrono::steady_clock::now() - wallStart,
                std::chrono::duration<double, std::micro>(processCpuMicroseconds() - cpuStart)};
    }

    template <typename Work>
    void program(Work&& work) { _program.push_back(measure(work)); }
    template <typename Work>
    void baseline(Work&& work) { _baseline.push_back(measure(work)); }

    // For work measured elsewhere, such as a child process.
    void addProgram(Sample sample) { _program.push_back(sample); }
    void addBaseline(Sample sample) { _baseline.push_back(sample); }

    void report(benchmark::State& state) const
    {
        if (_program.empty() || _baseline.empty()) {
            return;
        }
        const Sample program = median(_program);
        const Sample baseline = median(_baseline);
        state.counters["program_wall_us"] = program.wall.count();
        state.counters["baseline_wall_us"] = baseline.wall.count();
        state.counters["program_cpu_us"] = program.cpu.count();
        state.counters["baseline_cpu_us"] = baseline.cpu.count();
        state.counters["wall_ratio"] = program.wall / baseline.wall;
        state.counters["cpu_ratio"] = program.cpu / baseline.cpu;
    }

private:
    static double processCpuMicroseconds()
    {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
    }

    // Wall and CPU medians are taken separately.
    static Sample median(std::vector<Sample> samples)
    {
        const auto middle = samples.begin() + std::ptrdiff_t(samples.size() / 2);
        std::nth_element(samples.begin(), middle, samples.end(),
                         [](const Sample& a, const Sample& b) { return a.wall < b.wall; });
        Sample result{middle->wall, {}};
        std::nth_element(samples.begin(), middle, samples.end(),
                         [](const Sample& a, const Sample& b) { return a.cpu < b.cpu; });
        result.cpu = middle->cpu;
        return result;
    }

    std::vector<Sample> _program;
    std::vector<Sample> _baseline;
};
