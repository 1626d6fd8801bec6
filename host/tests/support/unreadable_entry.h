#pragma once

#include <filesystem>
#include <string>

namespace ivra::testing {

// A data folder whose "backups" folder holds a stray entry whose metadata cannot be read.
//
// Running as root defeats permission tricks, so the data folder is made so deep that the
// stray entry's long name pushes its full path over PATH_MAX: the folder lists fine, but
// reading the entry's metadata by path fails (ENAMETOOLONG). The entry is removed on
// destruction; the rest goes with the enclosing temporary folder.
class UnreadableEntry {
 public:
  explicit UnreadableEntry(const std::filesystem::path& base);
  ~UnreadableEntry();
  UnreadableEntry(const UnreadableEntry&) = delete;
  UnreadableEntry& operator=(const UnreadableEntry&) = delete;

  const std::filesystem::path& data_dir() const { return data_dir_; }

 private:
  std::filesystem::path data_dir_;
  std::string name_;
  int backups_fd_ = -1;
};

}  // namespace ivra::testing
