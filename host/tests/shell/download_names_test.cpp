/*
 * Checks safe_download_name, which keeps the last part after any slash or backslash, replaces a
 * newline with an underscore, and falls back to download for empty, dot-dot and dot-leading names.
 * Also checks unused_path, which keeps a free name and otherwise adds a number before the
 * extension.
 */
#include "platform/download_names.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace ivra::platform {
namespace {

TEST(DownloadNamesTest, KeepsOnlyAPlainLastPartOfTheSuggestedName) {
  const std::pair<const char*, const char*> cases[] = {
      {"ivra-tasks-modelo.json", "ivra-tasks-modelo.json"},
      {"../../.bashrc", "download"},
      {"/etc/passwd", "passwd"},
      {"pasta\\nome.json", "nome.json"},
      {"linha\nnova.json", "linha_nova.json"},
      {"", "download"},
      {"..", "download"},
      {".oculto", "download"},
      {"ação.json", "ação.json"},
  };
  for (const auto& [suggested, expected] : cases) {
    EXPECT_EQ(safe_download_name(suggested), expected) << suggested;
  }
}

TEST(DownloadNamesTest, NumbersANameAlreadyTaken) {
  testing::TempDir folder;
  EXPECT_EQ(unused_path(folder.path(), "modelo.json"), folder.path() / "modelo.json");
  testing::write_file(folder.path() / "modelo.json", "{}");
  testing::write_file(folder.path() / "modelo (2).json", "{}");
  // With modelo.json and modelo (2).json both taken, the next free name is modelo (3).json.
  EXPECT_EQ(unused_path(folder.path(), "modelo.json"), folder.path() / "modelo (3).json");
  EXPECT_EQ(unused_path(folder.path(), "sem-extensao"), folder.path() / "sem-extensao");
}

}  // namespace
}  // namespace ivra::platform
