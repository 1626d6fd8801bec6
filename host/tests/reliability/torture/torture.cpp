// Crash harness: runs the real store and backup code in a separate process
// (ivra_torture_worker), kills it with SIGKILL at a random instant (after 0 to 2 acknowledged
// operations, then 0 to --max-delay-ms milliseconds), then, as the next start of
// the program would, works on the same data folder and checks it:
//   - the database passes integrity_check;
//   - the stored document is valid and exactly the text sent for its revision, and that
//     revision is at least the last acknowledged one (anything less is a lost save);
//   - every listed copy can be read back, is valid and is exactly a text that was sent;
//     every acknowledged manual copy is listed and holds the revision stored when it was made;
//   - after the restart's first copy, no temporary copy file is left in the folder.
//
// Usage: ivra_torture [--trials N] [--seed S] [--max-delay-ms M] [--folder DIR]
// Prints "N trials, A acknowledged saves, L lost, B bad stores, C bad copies, F leftovers"
// and exits with 1 when any of the last four is not zero or a worker had an operation refused.

#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "backups/backup_listing.h"
#include "backups/backup_reading.h"
#include "backups/stale_pending_files.h"
#include "common/paths.h"
#include "store/document_validation.h"
#include "store/workspace_store.h"
#include "support/raw_database.h"
#include "support/temp_dir.h"
#include "torture/killed_run.h"
#include "torture/torture_documents.h"
#include "workspace/manual_backup.h"

namespace ivra::torture {
namespace {

struct Options {
  int trials = 1000;
  std::uint64_t seed = std::random_device{}();
  int max_delay_ms = 600;
  std::filesystem::path folder;
};

struct Totals {
  int trials = 0;
  std::uint64_t acknowledged_saves = 0;
  std::uint64_t lost = 0;
  std::uint64_t bad_stores = 0;
  std::uint64_t bad_copies = 0;
  std::uint64_t leftovers = 0;
  std::uint64_t worker_errors = 0;
  std::uint64_t pending_after_kills = 0;  // temporary files found before the restart's copy
};

// What one killed run acknowledged before it died.
struct Acknowledged {
  std::uint64_t saves = 0;
  std::optional<std::uint64_t> last_revision;
  std::map<std::string, std::uint64_t> manual_copies;  // name to revision
  std::string failure;
};

Acknowledged read_acknowledgements(const std::string& output) {
  Acknowledged acknowledged;
  std::istringstream lines(output);
  std::string line;
  // A line cut by the kill has no line break yet and was never acknowledged.
  while (std::getline(lines, line) && !lines.eof()) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "saved") {
      std::uint64_t revision = 0;
      words >> revision;
      acknowledged.last_revision = revision;
      ++acknowledged.saves;
    } else if (kind == "manual") {
      std::string name;
      std::uint64_t revision = 0;
      words >> name >> revision;
      acknowledged.manual_copies[name] = revision;
    } else {
      acknowledged.failure = line;
    }
  }
  return acknowledged;
}

// The revision whose document is exactly `text`, if any.
std::optional<std::uint64_t> sent_revision(const std::string& text) {
  auto revision = validate_document(text);
  if (!revision || text != document_for(revision.value())) return std::nullopt;
  return revision.value();
}

class Checker {
 public:
  Checker(const std::filesystem::path& data_dir, Totals& totals) : totals_(totals) {
    state_.data_dir = data_dir;
  }

  void check_trial(int trial, const Acknowledged& acknowledged) {
    trial_ = trial;
    if (acknowledged.last_revision) last_acknowledged_ = acknowledged.last_revision;
    totals_.acknowledged_saves += acknowledged.saves;
    if (!acknowledged.failure.empty()) {
      ++totals_.worker_errors;
      report("the worker stopped: " + acknowledged.failure);
    }
    check_database();
    auto stored = check_stored_document();
    for (const auto& [name, revision] : acknowledged.manual_copies) {
      acknowledged_copies_[name] = revision;
    }
    check_copies();
    restart_and_count_leftovers(stored);
  }

 private:
  void report(const std::string& text) { std::cerr << "trial " << trial_ << ": " << text << "\n"; }

  void check_database() {
    const auto database = database_path(state_.data_dir);
    if (!std::filesystem::exists(database)) return;
    try {
      auto verdict = testing::query_text(database, "PRAGMA integrity_check");
      if (verdict != "ok") {
        ++totals_.bad_stores;
        report("integrity_check: " + verdict.value_or("(nothing)"));
      }
    } catch (const std::exception& error) {
      ++totals_.bad_stores;
      report(std::string("integrity_check failed: ") + error.what());
    }
  }

  std::optional<std::uint64_t> check_stored_document() {
    auto loaded = load_document(state_);
    if (!loaded) {
      ++totals_.bad_stores;
      report("load failed: " + loaded.error());
      return std::nullopt;
    }
    std::optional<std::uint64_t> revision;
    if (loaded.value()) {
      revision = sent_revision(*loaded.value());
      if (!revision) {
        ++totals_.bad_stores;
        report("the stored document is not a text that was sent");
      }
    }
    if (last_acknowledged_ && (!revision || *revision < *last_acknowledged_)) {
      // Revisions run from 0, so with nothing stored every acknowledged one is lost.
      totals_.lost += revision ? *last_acknowledged_ - *revision : *last_acknowledged_ + 1;
      report("revision " + std::to_string(*last_acknowledged_) + " was acknowledged, " +
             (revision ? std::to_string(*revision) : std::string("nothing")) + " is stored");
    }
    return revision;
  }

  // Copies are read back the first time they are listed; later trials only check that they
  // are still listed with the same size (a finished copy is never written again).
  void check_copies() {
    auto listed = list_backups(state_.data_dir);
    if (!listed) {
      ++totals_.bad_copies;
      report("listing failed: " + listed.error());
      return;
    }
    std::map<std::string, std::uint64_t> sizes;
    for (const BackupInfo& copy : listed.value()) {
      sizes[copy.name] = copy.size;
      auto known = verified_.find(copy.name);
      if (known != verified_.end()) {
        if (known->second.size != copy.size) {
          ++totals_.bad_copies;
          report(copy.name + " changed size");
        }
        continue;
      }
      auto text = read_backup_text(state_, copy.name);
      std::optional<std::uint64_t> revision;
      if (text) revision = sent_revision(text.value());
      if (!revision) {
        ++totals_.bad_copies;
        report(copy.name + " is not a readable copy of a text that was sent" +
               (text ? std::string() : ": " + text.error()));
        continue;
      }
      verified_[copy.name] = {copy.size, *revision};
    }
    for (const auto& [name, revision] : acknowledged_copies_) {
      auto found = verified_.find(name);
      if (!sizes.contains(name) || found == verified_.end() || found->second.revision != revision) {
        ++totals_.bad_copies;
        report("the acknowledged copy " + name + " of revision " + std::to_string(revision) +
               " is missing or holds another revision");
      }
    }
    // Verified manual and before-restore copies would only fill the disk over a long run
    // (daily copies are pruned by the program itself).
    for (const auto& [name, copy] : verified_) {
      if (name.starts_with("auto-") || !sizes.contains(name)) continue;
      std::filesystem::remove(backups_dir(state_.data_dir) / name);
      acknowledged_copies_.erase(name);
    }
    std::erase_if(verified_, [&](const auto& entry) {
      return !std::filesystem::exists(backups_dir(state_.data_dir) / entry.first);
    });
  }

  // The restarted program's first copy clears what killed writers left behind.
  void restart_and_count_leftovers(std::optional<std::uint64_t> stored) {
    if (!stored) return;
    totals_.pending_after_kills += count_pending_files();
    auto copy = create_manual_backup(state_);
    if (!copy) {
      ++totals_.bad_copies;
      report("the restart's copy failed: " + copy.error());
    } else {
      std::filesystem::remove(backups_dir(state_.data_dir) / copy.value().name);
    }
    if (auto left = count_pending_files(); left > 0) {
      totals_.leftovers += left;
      report(std::to_string(left) + " temporary copy files left behind");
    }
  }

  std::uint64_t count_pending_files() const {
    std::uint64_t count = 0;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(backups_dir(state_.data_dir), error)) {
      if (pending_file_writer(entry.path().filename().string())) ++count;
    }
    return count;
  }

  struct Verified {
    std::uint64_t size;
    std::uint64_t revision;
  };

  HostState state_;
  Totals& totals_;
  int trial_ = 0;
  std::optional<std::uint64_t> last_acknowledged_;
  std::map<std::string, std::uint64_t> acknowledged_copies_;
  std::map<std::string, Verified> verified_;
};

Options read_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string name = argv[i];
    std::string value = argv[i + 1];
    if (name == "--trials") {
      options.trials = std::stoi(value);
    } else if (name == "--seed") {
      options.seed = std::stoull(value);
    } else if (name == "--max-delay-ms") {
      options.max_delay_ms = std::stoi(value);
    } else if (name == "--folder") {
      options.folder = value;
    } else {
      throw std::runtime_error("unknown option " + name);
    }
  }
  if (argc % 2 == 0) throw std::runtime_error("every option takes a value");
  return options;
}

int run(const Options& options, const std::filesystem::path& worker) {
  testing::TempDir temp;
  const std::filesystem::path data_dir =
      (options.folder.empty() ? temp.path() : options.folder) / "data";
  std::cerr << "torture: seed " << options.seed << ", folder " << data_dir << "\n";
  std::mt19937_64 random(options.seed);
  std::uniform_int_distribution<int> operations(0, 2);
  std::uniform_int_distribution<int> delay(0, options.max_delay_ms);

  Totals totals;
  Checker checker(data_dir, totals);
  for (int trial = 1; trial <= options.trials; ++trial) {
    KillPoint kill_point{operations(random), std::chrono::milliseconds(delay(random))};
    auto output = run_and_kill(worker, data_dir, kill_point);
    checker.check_trial(trial, read_acknowledgements(output));
    ++totals.trials;
    if (trial % 100 == 0) std::cerr << "torture: " << trial << " trials done\n";
  }
  std::cout << totals.trials << " trials, " << totals.acknowledged_saves << " acknowledged saves, "
            << totals.lost << " lost, " << totals.bad_stores << " bad stores, " << totals.bad_copies
            << " bad copies, " << totals.leftovers << " leftovers" << std::endl;
  std::cerr << "torture: " << totals.pending_after_kills
            << " temporary copy files were found after kills, before the restart's copy\n";
  if (totals.worker_errors > 0) std::cout << totals.worker_errors << " worker errors" << std::endl;
  bool clean = totals.lost == 0 && totals.bad_stores == 0 && totals.bad_copies == 0 &&
               totals.leftovers == 0 && totals.worker_errors == 0;
  return clean ? 0 : 1;
}

}  // namespace
}  // namespace ivra::torture

int main(int argc, char** argv) {
  try {
    auto options = ivra::torture::read_options(argc, argv);
    auto worker = std::filesystem::path(argv[0]).parent_path() / "ivra_torture_worker";
    return ivra::torture::run(options, worker);
  } catch (const std::exception& error) {
    std::cerr << "torture: " << error.what() << "\n";
    return 2;
  }
}
