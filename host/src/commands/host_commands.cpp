#include "commands/host_commands.h"

#include "backups/backup_reading.h"
#include "commands/call_arguments.h"
#include "commands/call_results.h"
#include "commands/desktop_info.h"
#include "commands/open_data_folder.h"
#include "store/workspace_store.h"
#include "workspace/manual_backup.h"
#include "workspace/save_document.h"

namespace ivra {

namespace {

using Answer = Result<std::string>;

Answer null_answer() {
  return Answer::success("null");
}

using TextAnswer = Result<CallAnswer>;

TextAnswer load_workspace(HostState& state) {
  auto loaded = load_document(state);
  if (!loaded) return TextAnswer::failure(loaded.error());
  if (!loaded.value()) return TextAnswer::success(CallAnswer::of_json("null"));
  return TextAnswer::success(CallAnswer::of_text(std::move(*loaded.value())));
}

TextAnswer save_workspace(HostState& state, const CallArguments& args) {
  auto decoded = decode_save_workspace(args);
  if (!decoded) return TextAnswer::failure(decoded.error());
  const auto& call = decoded.value();
  auto saved = save_document(state, call.document, call.expected_revision, call.backup_before);
  if (!saved) return TextAnswer::failure(saved.error());
  return TextAnswer::success(CallAnswer::of_json("null"));
}

Answer desktop_info(HostState& state) {
  auto info = read_desktop_info(state);
  if (!info) return Answer::failure(info.error());
  return Answer::success(json_text(desktop_info_json(info.value())));
}

Answer create_backup(HostState& state) {
  auto created = create_manual_backup(state);
  if (!created) return Answer::failure(created.error());
  return Answer::success(json_text(backup_info_json(created.value())));
}

TextAnswer read_backup(HostState& state, const CallArguments& call_args) {
  const auto args_json = merged_arguments(call_args);
  auto args = parse_call_arguments("read_backup", args_json);
  if (!args) return TextAnswer::failure(args.error());
  auto name = required_text("read_backup", args.value(), "name");
  if (!name) return TextAnswer::failure(name.error());
  auto text = read_backup_text(state, name.value());
  if (!text) return TextAnswer::failure(text.error());
  // A JSON string, not a plain text: a long plain text would become the text the page and the
  // host both hold, and the next change would then read the whole document back instead of
  // naming it. A copy is only read for a preview.
  return TextAnswer::success(CallAnswer::of_json(json_text(std::move(text).value())));
}

}  // namespace

void add_host_commands(CallTable& table, std::shared_ptr<HostState> state,
                       platform::Opener& opener) {
  const std::string failure(kTaskFailure);
  table.add_text(
      "load_workspace", [state](const CallArguments&) { return load_workspace(*state); }, failure);
  table.add_text(
      "save_workspace", [state](const CallArguments& args) { return save_workspace(*state, args); },
      failure);
  table.add(
      "desktop_info", [state](std::string_view) { return desktop_info(*state); }, failure);
  table.add(
      "create_backup", [state](std::string_view) { return create_backup(*state); }, failure);
  table.add_text(
      "read_backup", [state](const CallArguments& args) { return read_backup(*state, args); },
      failure);
  table.add(
      "open_data_folder",
      [state, &opener](std::string_view) -> Answer {
        auto opened = open_data_folder(*state, opener);
        if (!opened) return Answer::failure(opened.error());
        return null_answer();
      },
      std::string(kOpenDataFolderFailure));
}

}  // namespace ivra
