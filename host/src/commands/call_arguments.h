#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "commands/call_table.h"
#include "common/result.h"

namespace ivra {

// Decoding of the page's arguments. Every refusal is a Portuguese text naming the call and the
// member, given before any body runs.

// The arguments as a JSON value: an object, or null when the page passed none.
Result<nlohmann::json> parse_call_arguments(std::string_view call, std::string_view args_json);

// A member that must be text.
Result<std::string> required_text(std::string_view call, const nlohmann::json& args,
                                  std::string_view member);

// A member that must be true or false.
Result<bool> required_flag(std::string_view call, const nlohmann::json& args,
                           std::string_view member);

struct SaveWorkspaceArguments {
  std::string document;
  std::optional<std::uint64_t> expected_revision;  // absent or null: nothing stored yet
  bool backup_before = false;                      // absent or null: false
};

Result<SaveWorkspaceArguments> decode_save_workspace(const nlohmann::json& args);

// The same where the document may travel apart from the other members.
Result<SaveWorkspaceArguments> decode_save_workspace(const CallArguments& args);

struct RestoreBackupArguments {
  std::string id;
  std::uint64_t expected_revision = 0;
  std::uint64_t revision = 0;
  std::string timer_json;  // compact JSON text of an object
};

// restore_backup: `id` a text, `expectedRevision` and `revision` non-negative integers, `timer`
// an object.
Result<RestoreBackupArguments> decode_restore_backup(const nlohmann::json& args);

}  // namespace ivra
