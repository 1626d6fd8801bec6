// One run of the real store and backup code for the crash harness, killed at a random
// instant by ivra_torture.
//
// Usage: ivra_torture_worker <data folder>
// Continues from the stored revision: saves the next revisions (some with a before-restore
// copy) and now and then makes a manual copy, forever. Each finished operation is
// acknowledged on standard output, unbuffered, as "saved <revision>" or
// "manual <name> <revision>"; the harness counts only what it received before the kill.
// A refused operation prints "failed <text>" and exits with status 3.

#include <unistd.h>

#include <chrono>
#include <iostream>
#include <string>

#include "store/document_validation.h"
#include "store/workspace_store.h"
#include "torture/torture_documents.h"
#include "workspace/manual_backup.h"
#include "workspace/save_document.h"

namespace {

void acknowledge(const std::string& line) {
  std::string text = line + "\n";
  std::string_view rest = text;
  while (!rest.empty()) {
    ssize_t written = ::write(STDOUT_FILENO, rest.data(), rest.size());
    if (written <= 0) ::_exit(4);
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
}

[[noreturn]] void fail(const std::string& text) {
  acknowledge("failed " + text);
  ::_exit(3);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  ivra::HostState state;
  state.data_dir = argv[1];
  std::uint64_t revision = 0;
  // Each revision moves the clock on by seven hours, so daily copies come every few saves
  // and their pruning runs too.
  state.now = [&revision] {
    return std::chrono::system_clock::now() + std::chrono::hours(7) * revision;
  };

  auto loaded = ivra::load_document(state);
  if (!loaded) fail(loaded.error());
  std::optional<std::uint64_t> expected;
  if (loaded.value()) {
    auto stored = ivra::validate_document(*loaded.value());
    if (!stored) fail(stored.error());
    expected = stored.value();
    revision = stored.value() + 1;
  }

  for (std::uint64_t step = 1;; ++step) {
    if (expected && step % 5 == 0) {
      auto copy = ivra::create_manual_backup(state);
      if (!copy) fail(copy.error());
      acknowledge("manual " + copy.value().name + " " + std::to_string(*expected));
      continue;
    }
    auto saved = ivra::save_document(state, ivra::torture::document_for(revision), expected,
                                     ivra::torture::backup_before_for(revision));
    if (!saved) fail(saved.error());
    acknowledge("saved " + std::to_string(revision));
    expected = revision;
    ++revision;
  }
}
