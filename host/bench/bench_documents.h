#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ivra::bench {

// One synthetic workspace document read from the benchmark data folder.
struct BenchDocument {
  std::string label;  // "1MiB", "10MiB", "50MiB"
  std::string text;
};

// Reads workspace-{1,10,50}mib.json from the folder named by IVRA_BENCH_DATA. Writes a plain
// note to standard error for each file that is missing; `folder` receives the folder used.
std::vector<BenchDocument> load_bench_documents(std::filesystem::path& folder);

// The same document with its top-level "revision" value replaced by `revision`.
std::string with_revision(const std::string& document, std::uint64_t revision);

}  // namespace ivra::bench
