#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

/** Console output plus a closing table: ns per stereo frame for each benchmark and its ratio to
    the plain buffer copy of the same block size. Benchmarks store their block size in the
    "frames" counter (frames per iteration). The copy benchmark's name starts with "bufferCopy". */
class FrameReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);

        for (const auto& run : runs)
        {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;

            const auto frames = run.counters.find ("frames");
            if (frames == run.counters.end())
                continue;

            const auto seconds = run.real_accumulated_time / (double) run.iterations;
            const auto nsPerFrame = seconds * 1.0e9 / frames->second.value;
            const auto name = run.benchmark_name();
            const auto args = rateAndBlockSize (name);

            rows.push_back ({ name + " " + run.report_label, args, nsPerFrame });

            if (name.rfind ("bufferCopy", 0) == 0)
                copyFloor[args] = nsPerFrame;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf ("\n%-48s %12s %14s\n", "benchmark", "ns/frame", "x buffer copy");

        for (const auto& row : rows)
        {
            const auto floor = copyFloor.find (row.args);
            const auto ratio = floor != copyFloor.end() && floor->second > 0.0 ? row.nsPerFrame / floor->second : 0.0;
            std::printf ("%-48s %12.3f %14.1f\n", row.name.c_str(), row.nsPerFrame, ratio);
        }
    }

private:
    /** "name/48000/512/2" gives "/48000/512": the copy floor is matched on these two. */
    static std::string rateAndBlockSize (const std::string& name)
    {
        const auto first = name.find ('/');
        if (first == std::string::npos)
            return {};

        const auto second = name.find ('/', first + 1);
        const auto third = second == std::string::npos ? std::string::npos : name.find ('/', second + 1);
        return name.substr (first, third == std::string::npos ? std::string::npos : third - first);
    }

    struct Row
    {
        std::string name, args;
        double nsPerFrame;
    };

    std::vector<Row> rows;
    std::map<std::string, double> copyFloor;
};
