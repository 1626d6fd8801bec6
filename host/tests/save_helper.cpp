// Saves one document into a data folder from its own process, for the two-process race test.
//
// Usage: ivra_save_helper <data folder> <expected revision|none> <document file> <go file>
// Waits until <go file> exists, saves, prints the error text (if any) to standard output and
// exits with 0 on success, 1 on a refused save, 2 on bad usage.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "store/workspace_store.h"
#include "workspace/save_document.h"

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  ivra::HostState state;
  state.data_dir = argv[1];
  std::optional<std::uint64_t> expected;
  if (std::string(argv[2]) != "none") expected = std::stoull(argv[2]);
  std::ifstream file(argv[3], std::ios::binary);
  std::ostringstream document;
  document << file.rdbuf();
  if (!file) return 2;

  while (!std::filesystem::exists(argv[4]))
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  auto saved = ivra::save_document(state, document.str(), expected, false);
  if (saved) return 0;
  std::cout << saved.error();
  return 1;
}
