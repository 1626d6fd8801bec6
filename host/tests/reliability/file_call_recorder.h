#pragma once

#include <string>
#include <vector>

namespace ivra::testing {

// One file-system call made while recording: the kinds below, with the path the call named
// (for write, fsync and close: the path its descriptor was opened with).
struct FileCall {
  enum Kind { kCreate, kOpen, kWrite, kSync, kClose, kRename, kRenameNoReplace, kDelete };
  Kind kind;
  std::string path;
  std::string target;  // renames only
};

// Records the process's open, write, fsync, close, rename and delete calls while alive.
// It works by interposing those C library functions in the test program (the calls go on to
// the real ones), so the code under test runs unchanged. One recorder at a time, one thread.
class FileCallRecorder {
 public:
  FileCallRecorder();
  ~FileCallRecorder();
  FileCallRecorder(const FileCallRecorder&) = delete;
  FileCallRecorder& operator=(const FileCallRecorder&) = delete;

  const std::vector<FileCall>& calls() const;
};

}  // namespace ivra::testing
