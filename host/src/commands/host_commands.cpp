#include "commands/host_commands.h"

#include "backups/backup_reading.h"
#include "backups/held_backup.h"
#include "commands/call_arguments.h"
#include "commands/call_results.h"
#include "commands/desktop_info.h"
#include "commands/open_data_folder.h"
#include "store/workspace_store.h"
#include "workspace/manual_backup.h"
#include "workspace/restore_document.h"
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

constexpr const char* kBackupNotHeldText =
    "O backup conferido não está mais disponível. Confira o backup novamente antes de restaurar.";

TextAnswer read_backup(HostState& state, HeldBackup& held, const CallArguments& call_args) {
  const auto args_json = merged_arguments(call_args);
  auto args = parse_call_arguments("read_backup", args_json);
  if (!args) return TextAnswer::failure(args.error());
  auto name = required_text("read_backup", args.value(), "name");
  if (!name) return TextAnswer::failure(name.error());
  auto text = read_backup_text(state, name.value());
  if (!text) return TextAnswer::failure(text.error());
  auto kept = held_text(std::move(text).value());
  held.keep_copy(std::move(name).value(), kept);
  // A JSON string, not a plain text: a long plain text would become the text the page and the
  // host both hold, and the next change would then read the whole document back instead of
  // naming it. A copy is only read for a preview.
  return TextAnswer::success(CallAnswer::of_json(json_text(*kept)));
}

std::string id_answer(const std::string& id) {
  return json_text(nlohmann::ordered_json{{"id", id}});
}

// Holds a backup text once it is known to be JSON of at most 50 MB, and writes the copy of the
// stored workspace that restoring it would make, while the learner looks at the preview.
Answer hold_text(HostState& state, HeldBackup& held, HeldBackup::Text text) {
  if (text->size() > kMaxBackupBytes)
    return Answer::failure("O backup ultrapassa o limite de 50 MB.");
  auto checked = check_backup_json(*text, text->capacity());
  if (!checked) return Answer::failure(checked.error());
  const std::string id = held.hold(std::move(text));
  // Without it (nothing stored yet, a failed read or write) the restore writes its copy itself.
  auto stored = load_document(state);
  if (stored && stored.value()) {
    // Written first, then handed over: storage_lock is never held while the held backup's own
    // lock is taken (under that lock, dropping an older copy takes storage_lock).
    auto copy = PreparedCopy::write(state.storage_lock, state.data_dir, std::move(*stored.value()),
                                    state.now());
    held.prepare(id, std::move(copy));
  }
  return Answer::success(id_answer(id));
}

// Holds the copy read last (`name`) or a text the page hands over (`text`, sent apart when
// long), so that restore_backup can name it.
Answer hold_backup(HostState& state, HeldBackup& held, const CallArguments& call_args) {
  constexpr std::string_view call = "hold_backup";
  auto args = parse_call_arguments(call, call_args.json);
  if (!args) return Answer::failure(args.error());
  if (call_args.text_member == "text") {
    if (args.value().is_object() && args.value().contains("text")) {
      return Answer::failure(
          "Argumentos inválidos para hold_backup: \"text\" foi enviado duas vezes.");
    }
    return hold_text(state, held, held_text(std::string(call_args.text)));
  }
  if (args.value().is_object() && args.value().contains("text")) {
    auto text = required_text(call, args.value(), "text");
    if (!text) return Answer::failure(text.error());
    return hold_text(state, held, held_text(std::move(text).value()));
  }
  auto name = required_text(call, args.value(), "name");
  if (!name) return Answer::failure(name.error());
  auto copy = held.copy_named(name.value());
  if (!copy) return Answer::failure(kBackupNotHeldText);
  return hold_text(state, held, std::move(copy));
}

// Answers null, naming the document stored as the text both sides now hold: the next read of
// the workspace then sends its id, not the document.
TextAnswer restore_backup(HostState& state, HeldBackup& held, const CallArguments& call_args) {
  auto args = parse_call_arguments("restore_backup", merged_arguments(call_args));
  if (!args) return TextAnswer::failure(args.error());
  auto decoded = decode_restore_backup(args.value());
  if (!decoded) return TextAnswer::failure(decoded.error());
  const auto& call = decoded.value();
  auto text = held.text_of(call.id);
  if (!text) return TextAnswer::failure(kBackupNotHeldText);
  auto prepared = held.prepared_for(call.id);
  auto restored = restore_backup_text(state, *text, call.expected_revision, call.revision,
                                      call.timer_json, prepared.get());
  if (!restored) return TextAnswer::failure(restored.error());
  held.release(call.id);
  return TextAnswer::success(CallAnswer::of_json_holding(
      "null", std::make_shared<const std::string>(std::move(restored).value())));
}

}  // namespace

void add_host_commands(CallTable& table, std::shared_ptr<HostState> state,
                       platform::Opener& opener) {
  const std::string failure(kTaskFailure);
  auto held = std::make_shared<HeldBackup>();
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
      "read_backup",
      [state, held](const CallArguments& args) { return read_backup(*state, *held, args); },
      failure);
  table.add_text(
      "hold_backup",
      [state, held](const CallArguments& args) -> TextAnswer {
        auto answer = hold_backup(*state, *held, args);
        if (!answer) return TextAnswer::failure(answer.error());
        return TextAnswer::success(CallAnswer::of_json(std::move(answer).value()));
      },
      failure);
  table.add_text(
      "restore_backup",
      [state, held](const CallArguments& args) { return restore_backup(*state, *held, args); },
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
