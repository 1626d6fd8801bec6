/*
 * Records the process's file-system calls by defining open, write, the syncs, close, the renames
 * and the deletes in the test program itself. Each definition notes a FileCall while recording is
 * on, then forwards to the next definition of the same name, found through dlsym. A
 * FileCallRecorder allocates the shared call list and the descriptor-to-path map and turns
 * recording on. Its destructor turns recording off and frees both, so calls() may be read only
 * while the recorder lives. open fills the map that write, sync and close use to name their path,
 * and close removes the entry.
 */
#include "file_call_recorder.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <unistd.h>

#include <map>

namespace ivra::testing {
namespace {

// Every interposed function checks this flag. It is turned off around the recorder's own container
// updates, so any file call those updates trigger is not noted.
bool recording = false;
std::vector<FileCall>* recorded = nullptr;
// write, sync and close receive only a descriptor number; this map lets them report the path that
// descriptor was opened with.
std::map<int, std::string>* open_paths = nullptr;

template <typename Function>
Function real(const char* name) {
  // RTLD_NEXT skips this program's own definition, so the result is the wrapped C library function
  // rather than the wrapper itself.
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

void note(FileCall::Kind kind, std::string path, std::string target = {}) {
  if (!recording) return;
  recording = false;  // the vector may allocate; keep our own calls out
  recorded->push_back({kind, std::move(path), std::move(target)});
  recording = true;
}

// A descriptor opened before recording began, or opened by something other than open, has no entry
// and is reported as "fd:" plus its number, such as "fd:7".
std::string path_of(int fd) {
  auto found = open_paths->find(fd);
  return found == open_paths->end() ? "fd:" + std::to_string(fd) : found->second;
}

// Only successful opens (fd >= 0) are noted. Any O_CREAT flag makes the call a create, even when
// the file already existed.
int note_open(const char* path, int flags, int fd) {
  if (fd >= 0 && recording) {
    recording = false;
    (*open_paths)[fd] = path;
    recording = true;
    note(flags & O_CREAT ? FileCall::kCreate : FileCall::kOpen, path);
  }
  return fd;
}

}  // namespace

FileCallRecorder::FileCallRecorder() {
  recorded = new std::vector<FileCall>();
  open_paths = new std::map<int, std::string>();
  recording = true;
}

FileCallRecorder::~FileCallRecorder() {
  recording = false;
  delete recorded;
  delete open_paths;
  recorded = nullptr;
  open_paths = nullptr;
}

const std::vector<FileCall>& FileCallRecorder::calls() const {
  return *recorded;
}

}  // namespace ivra::testing

using ivra::testing::FileCall;
using ivra::testing::note;

extern "C" {

int open(const char* path, int flags, ...) {
  mode_t mode = 0;
  // The mode argument is only present, and only read, when the call may create a file; otherwise 0
  // is passed on.
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list arguments;
    va_start(arguments, flags);
    mode = va_arg(arguments, mode_t);
    va_end(arguments);
  }
  static auto next = ivra::testing::real<int (*)(const char*, int, ...)>("open");
  return ivra::testing::note_open(path, flags, next(path, flags, mode));
}

ssize_t write(int fd, const void* buffer, size_t size) {
  static auto next = ivra::testing::real<ssize_t (*)(int, const void*, size_t)>("write");
  // Descriptors 0 to 2 are skipped, so test output is not recorded as file writes.
  if (ivra::testing::recording && fd > STDERR_FILENO) {
    note(FileCall::kWrite, ivra::testing::path_of(fd));
  }
  return next(fd, buffer, size);
}

int fsync(int fd) {
  static auto next = ivra::testing::real<int (*)(int)>("fsync");
  if (ivra::testing::recording) note(FileCall::kSync, ivra::testing::path_of(fd));
  return next(fd);
}

int fdatasync(int fd) {
  static auto next = ivra::testing::real<int (*)(int)>("fdatasync");
  if (ivra::testing::recording) note(FileCall::kSync, ivra::testing::path_of(fd));
  return next(fd);
}

int close(int fd) {
  static auto next = ivra::testing::real<int (*)(int)>("close");
  // Only descriptors opened while recording are noted and removed. This keeps a reused descriptor
  // number from being reported under a stale path.
  if (ivra::testing::recording && ivra::testing::open_paths->contains(fd)) {
    note(FileCall::kClose, ivra::testing::path_of(fd));
    ivra::testing::recording = false;
    ivra::testing::open_paths->erase(fd);
    ivra::testing::recording = true;
  }
  return next(fd);
}

int rename(const char* from, const char* to) {
  static auto next = ivra::testing::real<int (*)(const char*, const char*)>("rename");
  note(FileCall::kRename, from, to);
  return next(from, to);
}

int renameat2(int from_fd, const char* from, int to_fd, const char* to, unsigned int flags) {
  static auto next =
      ivra::testing::real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
  note(flags & RENAME_NOREPLACE ? FileCall::kRenameNoReplace : FileCall::kRename, from, to);
  return next(from_fd, from, to_fd, to, flags);
}

int unlink(const char* path) {
  static auto next = ivra::testing::real<int (*)(const char*)>("unlink");
  note(FileCall::kDelete, path);
  return next(path);
}

int unlinkat(int fd, const char* path, int flags) {
  static auto next = ivra::testing::real<int (*)(int, const char*, int)>("unlinkat");
  if (ivra::testing::recording) {
    note(FileCall::kDelete,
         fd == AT_FDCWD ? std::string(path) : ivra::testing::path_of(fd) + "/" + path);
  }
  return next(fd, path, flags);
}

int remove(const char* path) {
  static auto next = ivra::testing::real<int (*)(const char*)>("remove");
  note(FileCall::kDelete, path);
  return next(path);
}

}  // extern "C"
