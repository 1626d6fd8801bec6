/*
 * Installs an SQLite VFS that wraps the default one to model power loss. Writes and truncations
 * are kept in memory, per path, as unsynced changes; reads and file sizes see them laid over the
 * disk, and only a sync replays them onto the real file. A newly created file stays marked as
 * created until its first sync, so lose_power can delete it and drop every pending change, leaving
 * only what was synced. count_write numbers each write. Once the write chosen by fail_at_write is
 * reached, that write and every later write, truncation, sync, open and delete fail. Only one
 * PowerLossVfs may be alive at a time, reached through installed.
 */
#include "power_loss_vfs.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace ivra::testing {
namespace {

PowerLossVfs* installed = nullptr;

// SQLite allocates szOsFile bytes per open file. base must come first so the file pointer SQLite
// hands back can be cast to ShimFile, and the default VFS's own file lives right after it.
struct ShimFile {
  sqlite3_file base;
  sqlite3_file* real;
  // Owned key into the pending changes. Closing frees the key, but the changes stay with the VFS,
  // so a reopened file still sees what was never synced.
  std::string* path;
};

sqlite3_file* real_of(sqlite3_file* file) {
  return reinterpret_cast<ShimFile*>(file)->real;
}

PowerLossVfs::Unsynced& unsynced_of(sqlite3_file* file) {
  return installed->unsynced(*reinterpret_cast<ShimFile*>(file)->path);
}

// Applies the changes in order: a write can only extend the size, while a truncation sets it. For
// example, on a 4096-byte disk file a 100-byte write at 8192 gives 8292, and a later truncate to
// 1000 gives 1000.
sqlite3_int64 logical_size(sqlite3_int64 disk_size, const PowerLossVfs::Unsynced& state) {
  sqlite3_int64 size = disk_size;
  for (const auto& change : state.changes) {
    size = change.truncate
               ? change.offset
               : std::max<sqlite3_int64>(
                     size, change.offset + static_cast<sqlite3_int64>(change.data.size()));
  }
  return size;
}

int shim_close(sqlite3_file* file) {
  auto* shim = reinterpret_cast<ShimFile*>(file);
  int code = shim->real->pMethods ? shim->real->pMethods->xClose(shim->real) : SQLITE_OK;
  delete shim->path;
  return code;
}

int shim_read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  sqlite3_file* real = real_of(file);
  int code = real->pMethods->xRead(real, buffer, amount, offset);
  // A short read from disk is accepted because the buffered changes may cover the bytes that are
  // missing there.
  if (code != SQLITE_OK && code != SQLITE_IOERR_SHORT_READ) return code;
  sqlite3_int64 disk_size = 0;
  if (real->pMethods->xFileSize(real, &disk_size) != SQLITE_OK) return SQLITE_IOERR_READ;
  auto* bytes = static_cast<unsigned char*>(buffer);
  const sqlite3_int64 end = offset + amount;
  const auto& state = unsynced_of(file);
  // Changes are laid over in the order they were made, so a later write wins over an earlier one.
  // A truncation zeroes everything in the read range past its size, including earlier writes
  // there.
  for (const auto& change : state.changes) {
    if (change.truncate) {
      if (change.offset < end) {
        sqlite3_int64 from = std::max(change.offset, offset);
        std::memset(bytes + (from - offset), 0, static_cast<std::size_t>(end - from));
      }
      continue;
    }
    sqlite3_int64 from = std::max(change.offset, offset);
    sqlite3_int64 to =
        std::min(end, change.offset + static_cast<sqlite3_int64>(change.data.size()));
    if (from < to) {
      std::memcpy(bytes + (from - offset), change.data.data() + (from - change.offset),
                  static_cast<std::size_t>(to - from));
    }
  }
  // Whether the read is short is decided by the logical size, so the result matches what a file
  // holding the changes would give.
  return logical_size(disk_size, state) < end ? SQLITE_IOERR_SHORT_READ : SQLITE_OK;
}

int shim_write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  // Nothing reaches the disk here. A failed count makes this write, and every later one, fail.
  if (!installed->count_write()) return SQLITE_IOERR_WRITE;
  unsynced_of(file).changes.push_back(
      {false, offset, std::string(static_cast<const char*>(buffer), amount)});
  return SQLITE_OK;
}

int shim_truncate(sqlite3_file* file, sqlite3_int64 size) {
  if (installed->failed()) return SQLITE_IOERR_TRUNCATE;
  unsynced_of(file).changes.push_back({true, size, {}});
  return SQLITE_OK;
}

int shim_sync(sqlite3_file* file, int) {
  if (installed->failed()) return SQLITE_IOERR_FSYNC;
  sqlite3_file* real = real_of(file);
  auto& state = unsynced_of(file);
  for (const auto& change : state.changes) {
    int code = change.truncate
                   ? real->pMethods->xTruncate(real, change.offset)
                   : real->pMethods->xWrite(real, change.data.data(),
                                            static_cast<int>(change.data.size()), change.offset);
    if (code != SQLITE_OK) return code;
  }
  // Once replayed, the file's content and its name count as durable, so lose_power neither drops
  // nor deletes them.
  state.changes.clear();
  state.created = false;
  // What survives a power loss is decided here, not by the disk, so the real sync (slow on a
  // busy machine) adds nothing.
  return SQLITE_OK;
}

int shim_file_size(sqlite3_file* file, sqlite3_int64* size) {
  sqlite3_file* real = real_of(file);
  sqlite3_int64 disk_size = 0;
  int code = real->pMethods->xFileSize(real, &disk_size);
  if (code != SQLITE_OK) return code;
  *size = logical_size(disk_size, unsynced_of(file));
  return SQLITE_OK;
}

int shim_lock(sqlite3_file* file, int level) {
  return real_of(file)->pMethods->xLock(real_of(file), level);
}
int shim_unlock(sqlite3_file* file, int level) {
  return real_of(file)->pMethods->xUnlock(real_of(file), level);
}
int shim_check_reserved_lock(sqlite3_file* file, int* out) {
  return real_of(file)->pMethods->xCheckReservedLock(real_of(file), out);
}

int shim_file_control(sqlite3_file* file, int operation, void* argument) {
  // Size hints would grow the file on disk behind the unsynced changes.
  if (operation == SQLITE_FCNTL_SIZE_HINT || operation == SQLITE_FCNTL_CHUNK_SIZE) {
    return SQLITE_NOTFOUND;
  }
  return real_of(file)->pMethods->xFileControl(real_of(file), operation, argument);
}
int shim_sector_size(sqlite3_file* file) {
  return real_of(file)->pMethods->xSectorSize(real_of(file));
}
int shim_device_characteristics(sqlite3_file* file) {
  return real_of(file)->pMethods->xDeviceCharacteristics(real_of(file));
}
// Shared memory holds only the WAL index, which SQLite rebuilds after a crash.
int shim_shm_map(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
  return real_of(file)->pMethods->xShmMap(real_of(file), page, size, extend, out);
}
int shim_shm_lock(sqlite3_file* file, int offset, int count, int flags) {
  return real_of(file)->pMethods->xShmLock(real_of(file), offset, count, flags);
}
void shim_shm_barrier(sqlite3_file* file) {
  real_of(file)->pMethods->xShmBarrier(real_of(file));
}
int shim_shm_unmap(sqlite3_file* file, int delete_flag) {
  return real_of(file)->pMethods->xShmUnmap(real_of(file), delete_flag);
}

// Version 2: no memory-mapped reads, which would bypass the unsynced changes.
const sqlite3_io_methods kShimMethods = {
    2,
    shim_close,
    shim_read,
    shim_write,
    shim_truncate,
    shim_sync,
    shim_file_size,
    shim_lock,
    shim_unlock,
    shim_check_reserved_lock,
    shim_file_control,
    shim_sector_size,
    shim_device_characteristics,
    shim_shm_map,
    shim_shm_lock,
    shim_shm_barrier,
    shim_shm_unmap,
    nullptr,
    nullptr,
};

int shim_open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out_flags) {
  auto* shim = reinterpret_cast<ShimFile*>(file);
  // Cleared first, so a failed open leaves no methods for SQLite to call on a half-built file.
  shim->base.pMethods = nullptr;
  if (installed->failed()) return SQLITE_CANTOPEN;
  shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
  sqlite3_vfs* base = installed->base();
  // Checked before the real open, because that open may create the file.
  const bool existed = name != nullptr && ::access(name, F_OK) == 0;
  int code = base->xOpen(base, name, shim->real, flags, out_flags);
  if (code != SQLITE_OK) return code;
  // Nameless temporary files get a key of their own.
  shim->path = new std::string(
      name != nullptr ? std::string(name)
                      : "temporary:" + std::to_string(reinterpret_cast<std::uintptr_t>(shim)));
  // Only files this open brought into being are deleted on power loss; a file that already existed
  // keeps its synced content.
  if (name != nullptr && !existed) installed->unsynced(name).created = true;
  shim->base.pMethods = &kShimMethods;
  return SQLITE_OK;
}

int shim_delete(sqlite3_vfs*, const char* name, int sync_dir) {
  if (installed->failed()) return SQLITE_IOERR_DELETE;
  // Drops the path's pending changes. The deletion itself goes to disk at once, and lose_power
  // does not undo it.
  installed->forget(name);
  return installed->base()->xDelete(installed->base(), name, sync_dir);
}

int shim_access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return installed->base()->xAccess(installed->base(), name, flags, out);
}
int shim_full_pathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return installed->base()->xFullPathname(installed->base(), name, size, out);
}
int shim_randomness(sqlite3_vfs*, int size, char* out) {
  return installed->base()->xRandomness(installed->base(), size, out);
}
int shim_sleep(sqlite3_vfs*, int microseconds) {
  return installed->base()->xSleep(installed->base(), microseconds);
}
int shim_current_time(sqlite3_vfs*, double* out) {
  return installed->base()->xCurrentTime(installed->base(), out);
}
int shim_last_error(sqlite3_vfs*, int size, char* out) {
  return installed->base()->xGetLastError(installed->base(), size, out);
}

}  // namespace

PowerLossVfs::PowerLossVfs() {
  base_ = sqlite3_vfs_find(nullptr);
  // Only version 1 fields are filled. szOsFile leaves room for the ShimFile and for the default
  // VFS's file behind it.
  vfs_.iVersion = 1;
  vfs_.szOsFile = static_cast<int>(sizeof(ShimFile)) + base_->szOsFile;
  vfs_.mxPathname = base_->mxPathname;
  vfs_.zName = "ivra-power-loss";
  vfs_.xOpen = shim_open;
  vfs_.xDelete = shim_delete;
  vfs_.xAccess = shim_access;
  vfs_.xFullPathname = shim_full_pathname;
  vfs_.xDlOpen = nullptr;
  vfs_.xRandomness = shim_randomness;
  vfs_.xSleep = shim_sleep;
  vfs_.xCurrentTime = shim_current_time;
  vfs_.xGetLastError = shim_last_error;
  installed = this;
  // Registered as the default, so connections opened afterwards without naming a VFS use it. The
  // destructor makes the saved base the default again.
  sqlite3_vfs_register(&vfs_, 1);
}

PowerLossVfs::~PowerLossVfs() {
  sqlite3_vfs_unregister(&vfs_);
  sqlite3_vfs_register(base_, 1);
  installed = nullptr;
}

void PowerLossVfs::fail_at_write(std::uint64_t write) {
  // Counts from the writes already made. With 40 writes seen, fail_at_write(3) sets the mark to
  // 43, and the 43rd write fails. Zero turns failing off.
  fail_at_ = write == 0 ? 0 : writes_ + write;
}

bool PowerLossVfs::count_write() {
  if (failed_) return false;
  ++writes_;
  // The write that reaches the mark fails too, because failed_ is set before the return.
  if (fail_at_ != 0 && writes_ >= fail_at_) failed_ = true;
  return !failed_;
}

void PowerLossVfs::lose_power() {
  for (const auto& [path, state] : files_) {
    // Deletes directly on disk rather than through the VFS, so nothing is counted or refused.
    // Files synced at least once are kept with their synced content.
    if (state.created) ::unlink(path.c_str());
  }
  // Dropping every pending change leaves each real file with only what was synced.
  files_.clear();
}

}  // namespace ivra::testing
