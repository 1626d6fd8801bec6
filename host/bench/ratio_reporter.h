#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace ivra::bench {

// A console reporter that also keeps each benchmark's median real and CPU time per operation,
// so that the ratios between a measured operation and its baseline can be printed after the
// run. Real time is the figure that counts; the CPU-time ratio shows how much of a real-time
// ratio is noise from other work on the machine.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;

  // Prints "<measured> / <baseline>" for each pair whose two benchmarks ran.
  struct Pair {
    std::string title;
    std::string measured;
    std::string baseline;
    double target;  // 0: no target for this pair
    bool compare_cpu;
  };
  void print_ratios(const std::vector<Pair>& pairs) const;

 private:
  struct Times {
    double real;  // milliseconds per operation
    double cpu;
  };
  std::map<std::string, Times> times_;
};

}  // namespace ivra::bench
