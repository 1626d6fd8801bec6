#include "ratio_reporter.h"

#include <cstdio>

namespace ivra::bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  // Each benchmark runs several times; its median stands for it. A single run stands for
  // itself. Times are in the benchmark's own unit, the same for every benchmark here.
  for (const Run& run : runs) {
    bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
    if (!median && !single) continue;
    times_[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
  }
  ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::print_ratios(const std::vector<Pair>& pairs) const {
  std::printf("\nRatios of median real time per operation (same run; lower is better):\n");
  for (const Pair& pair : pairs) {
    auto measured = times_.find(pair.measured);
    auto baseline = times_.find(pair.baseline);
    if (measured == times_.end() || baseline == times_.end()) continue;
    const Times& m = measured->second;
    const Times& b = baseline->second;
    double ratio = m.real / b.real;
    std::printf("  %-38s %9.3f ms / %9.3f ms = %5.2fx", pair.title.c_str(), m.real, b.real, ratio);
    if (pair.compare_cpu) std::printf("  [CPU: %5.2fx]", m.cpu / b.cpu);
    if (pair.target > 0) {
      std::printf("  (target <= %.2fx: %s)", pair.target, ratio <= pair.target ? "met" : "NOT met");
    }
    std::printf("\n");
  }
}

}  // namespace ivra::bench
