/*
 * Answers the system folder queries from GLib's user folder lookups; the data folder must be
 * non-empty and absolute, and the runtime folder is returned as GLib gives it.
 */
#include <glib.h>

#include "platform/system_folders.h"

namespace ivra::platform {

Result<std::filesystem::path> user_data_dir() {
  const char* folder = g_get_user_data_dir();
  if (folder == nullptr || *folder == '\0') {
    return Result<std::filesystem::path>::failure(
        "o sistema não informou a pasta de dados do usuário.");
  }
  std::filesystem::path path(folder);
  // A relative data folder is refused rather than resolved against the working directory.
  if (!path.is_absolute()) {
    return Result<std::filesystem::path>::failure(
        "a pasta de dados do usuário não é um caminho absoluto: " + path.string());
  }
  return Result<std::filesystem::path>::success(std::move(path));
}

std::filesystem::path user_runtime_dir() {
  return g_get_user_runtime_dir();
}

}  // namespace ivra::platform
