#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace ivra::bench {

// A console reporter that also keeps each benchmark's mean time per iteration, so that the
// ratios between a measured operation and its baseline can be printed after the run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;

  // Prints "<measured> / <baseline>" for each pair whose two benchmarks ran.
  struct Pair {
    std::string title;
    std::string measured;
    std::string baseline;
    double target;  // 0: no target for this pair
  };
  void print_ratios(const std::vector<Pair>& pairs) const;

 private:
  std::map<std::string, double> seconds_;
};

}  // namespace ivra::bench
