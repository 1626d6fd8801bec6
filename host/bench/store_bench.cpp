// Figures for the workspace store on the synthetic workspaces of $IVRA_BENCH_DATA:
//  - validate_document next to a raw simdjson DOM parse (reused parser) of the same text;
//  - save_document next to truncating, writing and fsyncing the same bytes to a plain file;
//  - load_document alone, the read that precedes every change.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <simdjson.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>

#include "bench_documents.h"
#include "common/allocator_tuning.h"
#include "ratio_reporter.h"
#include "store/document_validation.h"
#include "store/workspace_store.h"
#include "workspace/save_document.h"

namespace {

using ivra::bench::BenchDocument;

void raw_parse(benchmark::State& state, const BenchDocument* document) {
  simdjson::padded_string padded(document->text);
  simdjson::dom::parser parser;
  (void)parser.parse(padded);  // warm-up: the parser sizes its buffers once
  for (auto _ : state) {
    simdjson::dom::element root;
    if (parser.parse(padded).get(root) != simdjson::SUCCESS) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(root);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(padded.size()));
}

void validate(benchmark::State& state, const BenchDocument* document) {
  (void)ivra::validate_document(document->text);  // warm-up, as for the raw parse
  for (auto _ : state) {
    auto result = ivra::validate_document(document->text);
    if (!result) state.SkipWithError(result.error().c_str());
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(document->text.size()));
}

// A scratch folder on the same disk as the benchmark data, removed at exit.
struct ScratchFolder {
  std::filesystem::path path;
  explicit ScratchFolder(const std::filesystem::path& near) {
    std::string pattern = (near / "store-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

std::unique_ptr<ScratchFolder> scratch;

// Truncates `path`, writes `text` and flushes it to disk.
void write_and_sync(const std::filesystem::path& path, std::string_view text) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  while (!text.empty()) {
    ssize_t written = ::write(fd, text.data(), text.size());
    if (written <= 0) break;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  ::fsync(fd);
  ::close(fd);
}

void raw_write(benchmark::State& state, const BenchDocument* document) {
  const auto path = scratch->path / ("raw-" + document->label + ".json");
  write_and_sync(path, document->text);  // warm-up
  for (auto _ : state) write_and_sync(path, document->text);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(document->text.size()));
}

// Steady-state saves: each iteration stores revision N+1 over N. The day's copy is made by a
// save before the measured loop, so the loop measures the usual save (read, check both
// documents, write the row, commit).
void save(benchmark::State& state, const BenchDocument* document) {
  // The framework may call this several times while sizing the run: a fresh store each time.
  static int calls = 0;
  ivra::HostState host;
  host.data_dir = scratch->path / ("data-" + document->label + "-" + std::to_string(++calls));
  const auto fixed_now = std::chrono::system_clock::now();
  host.now = [fixed_now] { return fixed_now; };

  std::uint64_t revision = 0;
  auto first =
      ivra::save_document(host, ivra::bench::with_revision(document->text, 0), std::nullopt, false);
  auto second = ivra::save_document(host, ivra::bench::with_revision(document->text, 1), 0, false);
  if (!first || !second) {
    state.SkipWithError((first ? second : first).error().c_str());
    return;
  }
  revision = 1;
  std::string next = ivra::bench::with_revision(document->text, revision + 1);
  for (auto _ : state) {
    auto started = std::chrono::steady_clock::now();
    auto saved = ivra::save_document(host, next, revision, false);
    auto elapsed = std::chrono::steady_clock::now() - started;
    if (!saved) {
      state.SkipWithError(saved.error().c_str());
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    ++revision;
    next = ivra::bench::with_revision(document->text, revision + 1);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(document->text.size()));
}

// The read that starts every change in the program: open the store and fetch the document.
void load(benchmark::State& state, const BenchDocument* document) {
  static int calls = 0;
  ivra::HostState host;
  host.data_dir = scratch->path / ("load-" + document->label + "-" + std::to_string(++calls));
  if (!ivra::save_document(host, ivra::bench::with_revision(document->text, 0), std::nullopt,
                           false)) {
    state.SkipWithError("could not store the document");
    return;
  }
  for (auto _ : state) {
    auto loaded = ivra::load_document(host);
    if (!loaded || !loaded.value()) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(loaded);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(document->text.size()));
}

}  // namespace

int main(int argc, char** argv) {
  // The store is measured with the allocator set up as the desktop program sets it.
  ivra::tune_allocator_for_documents();
  // Interleave the repetitions of the benchmarks so that a busy spell on the machine does not
  // fall on one side of a ratio only. Given options come after and take precedence.
  bool filtered = false;
  for (int i = 1; i < argc; ++i)
    filtered |= std::string_view(argv[i]).starts_with("--benchmark_filter");
  std::vector<char*> arguments(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleave.data());
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  std::filesystem::path folder;
  static std::vector<BenchDocument> documents = ivra::bench::load_bench_documents(folder);
  if (documents.empty()) {
    std::cerr << "store_bench: no benchmark documents, nothing measured.\n";
    return 1;
  }
  scratch = std::make_unique<ScratchFolder>(folder.parent_path());

  std::vector<ivra::bench::RatioReporter::Pair> pairs;
  for (const BenchDocument& document : documents) {
    const std::string& size = document.label;
    // Three runs each, reported by their median: the machine may be busy with other work.
    auto measure = [](benchmark::internal::Benchmark* benchmark) {
      benchmark->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
    };
    measure(
        benchmark::RegisterBenchmark(("raw_simdjson_parse/" + size).c_str(), raw_parse, &document));
    measure(
        benchmark::RegisterBenchmark(("validate_document/" + size).c_str(), validate, &document));
    measure(
        benchmark::RegisterBenchmark(("raw_write_fsync/" + size).c_str(), raw_write, &document));
    measure(benchmark::RegisterBenchmark(("save_document/" + size).c_str(), save, &document)
                ->UseManualTime());
    measure(benchmark::RegisterBenchmark(("load_document/" + size).c_str(), load, &document));
    pairs.push_back({"validate_document / raw parse " + size, "validate_document/" + size,
                     "raw_simdjson_parse/" + size, 1.25, true});
    pairs.push_back({"save_document / raw write " + size, "save_document/" + size,
                     "raw_write_fsync/" + size, size == "10MiB" ? 8.0 : 0.0, false});
  }

  ivra::bench::RatioReporter reporter;
  if (filtered) {
    benchmark::RunSpecifiedBenchmarks(&reporter);
  } else {
    // Parsing first, then writing: the disk work of saves (and the kernel's write-back after
    // them) would otherwise land on the CPU-bound parses.
    benchmark::RunSpecifiedBenchmarks(&reporter,
                                      "^(raw_simdjson_parse|validate_document|load_document)/");
    benchmark::RunSpecifiedBenchmarks(&reporter, "^(raw_write_fsync|save_document)/");
  }
  reporter.print_ratios(pairs);
  scratch.reset();
  benchmark::Shutdown();
  return 0;
}
