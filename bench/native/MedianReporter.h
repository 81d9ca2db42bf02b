// MedianReporter: Google Benchmark's usual console output, keeping for each
// benchmark the median ns per iteration of its repetitions (or its only run)
// so a bench can print ratios measured side by side in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace tandrel::bench {

class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.time_unit != benchmark::kNanosecond) continue;
      const std::string name = run.run_name.function_name;
      // Single runs count until a median of repetitions arrives.
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (median || (run.run_type == Run::RT_Iteration && !medians_.contains(name))) {
        nsPerIteration_[name] = run.GetAdjustedRealTime();
        cpuNsPerIteration_[name] = run.GetAdjustedCPUTime();
        if (median) medians_[name] = true;
      }
    }
  }

  // Negative when the benchmark did not run (filtered out or failed).
  double NsPer(const std::string& name) const {
    auto found = nsPerIteration_.find(name);
    return found == nsPerIteration_.end() ? -1.0 : found->second;
  }

  // The same in CPU time, which load from elsewhere on the machine disturbs less.
  double CpuNsPer(const std::string& name) const {
    auto found = cpuNsPerIteration_.find(name);
    return found == cpuNsPerIteration_.end() ? -1.0 : found->second;
  }

 private:
  std::map<std::string, double> nsPerIteration_;
  std::map<std::string, double> cpuNsPerIteration_;
  std::map<std::string, bool> medians_;
};

// Runs the benchmarks registered so far with the command line's options
// through reporter; false when an option is not one of Google Benchmark's.
inline bool RunBenchmarks(int& argc, char** argv, MedianReporter& reporter) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return true;
}

}  // namespace tandrel::bench
