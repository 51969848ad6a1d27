#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

/** The console report, followed by the figures a benchmark program exists for:
    how many times one benchmark's time another's is. Benchmarks are named by
    their function name (BENCHMARK_CAPTURE's "function/case"); with repetitions
    the median stands for the benchmark. */
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    struct Ratio
    {
        std::string measured, yardstick;
        /** Printed as "ratio: <before> <figure> <after>". */
        std::string before, after;
    };

    explicit RatioReporter (std::vector<Ratio> ratiosToPrint);

    void ReportRuns (const std::vector<Run>& reports) override;
    void Finalize() override;

private:
    std::vector<Ratio> ratios;
    std::map<std::string, double> times;
};
