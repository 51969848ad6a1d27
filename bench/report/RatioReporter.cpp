/*
 * Extends the console reporter. Each batch of runs is scanned for plain iterations or median
 * aggregates, and their adjusted real time is stored by function name. After the console's own
 * finish, each requested ratio whose two names were both recorded is printed.
 */
#include "RatioReporter.h"

#include <iostream>

RatioReporter::RatioReporter (std::vector<Ratio> ratiosToPrint) : ratios (std::move (ratiosToPrint))
{
}

void RatioReporter::ReportRuns (const std::vector<Run>& reports)
{
    // A median arriving after the iterations of the same name overwrites their time, so with
    // repetitions the median is what stays. Runs with errors never enter the map.
    for (const auto& run : reports)
        if (! run.error_occurred
            && (run.run_type == Run::RT_Iteration || (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")))
            times[run.run_name.function_name] = run.GetAdjustedRealTime();

    benchmark::ConsoleReporter::ReportRuns (reports);
}

void RatioReporter::Finalize()
{
    benchmark::ConsoleReporter::Finalize();

    for (const auto& ratio : ratios)
    {
        const auto measured = times.find (ratio.measured);
        const auto yardstick = times.find (ratio.yardstick);

        // A ratio with either name missing, or a zero yardstick time, is left out. For example,
        // 1.5 ms against 0.5 ms prints 3.
        if (measured != times.end() && yardstick != times.end() && yardstick->second > 0.0)
            std::cout << "ratio: " << ratio.before << " " << measured->second / yardstick->second << " " << ratio.after
                      << std::endl;
    }
}
