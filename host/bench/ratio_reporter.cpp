#include "ratio_reporter.h"

#include <cstdio>

namespace ivra::bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
    seconds_[run.run_name.function_name] =
        run.real_accumulated_time / static_cast<double>(run.iterations);
  }
  ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::print_ratios(const std::vector<Pair>& pairs) const {
  std::printf("\nRatios (same run; lower is better):\n");
  for (const Pair& pair : pairs) {
    auto measured = seconds_.find(pair.measured);
    auto baseline = seconds_.find(pair.baseline);
    if (measured == seconds_.end() || baseline == seconds_.end()) continue;
    double ratio = measured->second / baseline->second;
    std::printf("  %-36s %9.3f ms / %9.3f ms = %5.2fx", pair.title.c_str(), measured->second * 1e3,
                baseline->second * 1e3, ratio);
    if (pair.target > 0) {
      std::printf("  (target <= %.2fx: %s)", pair.target, ratio <= pair.target ? "met" : "NOT met");
    }
    std::printf("\n");
  }
}

}  // namespace ivra::bench
