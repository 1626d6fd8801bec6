/*
 * Builds the name and the path a page download is saved under: safe_download_name keeps only the
 * last path segment, with control bytes replaced, and unused_path then looks for a free numbered
 * name in the target folder.
 */
#include "platform/download_names.h"

#include <system_error>

namespace ivra::platform {

std::string safe_download_name(std::string_view suggested) {
  const auto slash = suggested.find_last_of("/\\");
  std::string name(slash == std::string_view::npos ? suggested : suggested.substr(slash + 1));
  for (char& c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '_';
  }
  if (name.empty() || name.front() == '.') return "download";
  return name;
}

std::filesystem::path unused_path(const std::filesystem::path& folder, const std::string& name) {
  const std::filesystem::path plain(name);
  const std::string stem = plain.stem().string();
  const std::string extension = plain.extension().string();
  // Number 1 is the bare name, so "a.txt" is tried first, then "a (2).txt". symlink_status looks
  // at a link itself, so a dangling link still counts as taken.
  for (int number = 1; number < 1000; ++number) {
    auto candidate =
        folder / (number == 1 ? name : stem + " (" + std::to_string(number) + ")" + extension);
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) {
      return candidate;
    }
  }
  return {};
}

}  // namespace ivra::platform
