/*
 * Turns the JSON arguments of page calls into checked values, or into a Portuguese refusal that
 * names the call and the member. parse_call_arguments accepts only an object or null. member_of
 * treats anything that is not an object as having no members, so null arguments fail every
 * required member. save_workspace decoding takes the document first, from the JSON or from the
 * text sent apart, then the optional expectedRevision and backupBefore. restore_backup requires
 * id, both revisions and a timer object.
 */
#include "commands/call_arguments.h"

#include <cmath>
#include <limits>

namespace ivra {

namespace {

std::string refusal(std::string_view call, std::string_view what) {
  return "Argumentos inválidos para " + std::string(call) + ": " + std::string(what);
}

// A missing member and a non-object argument value both give nullptr, so callers test only one
// case.
const nlohmann::json* member_of(const nlohmann::json& args, std::string_view member) {
  if (!args.is_object()) return nullptr;
  const auto found = args.find(member);
  return found == args.end() ? nullptr : &*found;
}

// An integer number of the page (JSON has no integer type: 7.0 counts, 7.5 does not).
std::optional<std::uint64_t> as_non_negative_integer(const nlohmann::json& value) {
  // Checked before the signed case, because a value above the int64 maximum is stored only as
  // unsigned.
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  if (value.is_number_integer()) {
    // Example: -3 arrives as a signed integer and is refused.
    const auto number = value.get<std::int64_t>();
    if (number < 0) return std::nullopt;
    return static_cast<std::uint64_t>(number);
  }
  if (value.is_number_float()) {
    const double number = value.get<double>();
    // 2^64 is the first double beyond the unsigned 64-bit range.
    if (!std::isfinite(number) || number < 0 || std::trunc(number) != number ||
        number >= 18446744073709551616.0) {
      return std::nullopt;
    }
    return static_cast<std::uint64_t>(number);
  }
  return std::nullopt;
}

}  // namespace

Result<nlohmann::json> parse_call_arguments(std::string_view call, std::string_view args_json) {
  // With exceptions off, a syntax error produces a discarded value instead of throwing.
  auto args = nlohmann::json::parse(args_json.begin(), args_json.end(), nullptr, false);
  if (args.is_discarded()) {
    return Result<nlohmann::json>::failure(refusal(call, "os argumentos não são um JSON válido."));
  }
  // Arrays, strings, numbers and booleans are refused here; only an object or null gets through.
  if (!args.is_object() && !args.is_null()) {
    return Result<nlohmann::json>::failure(
        refusal(call, "os argumentos devem ser um objeto com membros nomeados."));
  }
  return Result<nlohmann::json>::success(std::move(args));
}

Result<std::string> required_text(std::string_view call, const nlohmann::json& args,
                                  std::string_view member) {
  const auto* value = member_of(args, member);
  if (value == nullptr || !value->is_string()) {
    return Result<std::string>::failure(
        refusal(call, "\"" + std::string(member) + "\" deve ser um texto."));
  }
  return Result<std::string>::success(value->get<std::string>());
}

Result<bool> required_flag(std::string_view call, const nlohmann::json& args,
                           std::string_view member) {
  const auto* value = member_of(args, member);
  if (value == nullptr || !value->is_boolean()) {
    return Result<bool>::failure(
        refusal(call, "\"" + std::string(member) + "\" deve ser verdadeiro ou falso."));
  }
  return Result<bool>::success(value->get<bool>());
}

namespace {

constexpr std::string_view kSaveWorkspace = "save_workspace";

// Everything but the document, which the caller has already taken.
Result<SaveWorkspaceArguments> decode_save_options(const nlohmann::json& args,
                                                   SaveWorkspaceArguments decoded) {
  using Outcome = Result<SaveWorkspaceArguments>;
  constexpr std::string_view call = kSaveWorkspace;

  // An absent or null member leaves expected_revision empty. Example: 3.0 gives 3.
  if (const auto* expected = member_of(args, "expectedRevision");
      expected != nullptr && !expected->is_null()) {
    decoded.expected_revision = as_non_negative_integer(*expected);
    if (!decoded.expected_revision) {
      return Outcome::failure(
          refusal(call, "\"expectedRevision\" deve ser um número inteiro não negativo ou null."));
    }
  }

  // An absent or null member keeps the default false. The text "true" is refused, since only a
  // JSON boolean is accepted.
  if (const auto* backup = member_of(args, "backupBefore");
      backup != nullptr && !backup->is_null()) {
    if (!backup->is_boolean()) {
      return Outcome::failure(
          refusal(call, "\"backupBefore\" deve ser verdadeiro, falso ou null."));
    }
    decoded.backup_before = backup->get<bool>();
  }
  return Outcome::success(std::move(decoded));
}

}  // namespace

Result<SaveWorkspaceArguments> decode_save_workspace(const nlohmann::json& args) {
  auto document = required_text(kSaveWorkspace, args, "document");
  if (!document) return Result<SaveWorkspaceArguments>::failure(document.error());
  SaveWorkspaceArguments decoded;
  decoded.document = std::move(document).value();
  return decode_save_options(args, std::move(decoded));
}

Result<SaveWorkspaceArguments> decode_save_workspace(const CallArguments& args) {
  using Outcome = Result<SaveWorkspaceArguments>;
  auto parsed = parse_call_arguments(kSaveWorkspace, args.json);
  if (!parsed) return Outcome::failure(parsed.error());
  // Unless the member sent apart is named "document", the document is read from the JSON itself
  // and args.text is not used.
  if (args.text_member != "document") return decode_save_workspace(parsed.value());
  // Refuses a document that arrives both apart and inside the JSON, rather than choosing one of
  // them.
  if (parsed.value().is_object() && parsed.value().contains("document")) {
    return Outcome::failure(refusal(kSaveWorkspace, "\"document\" foi enviado duas vezes."));
  }
  SaveWorkspaceArguments decoded;
  // Copied, because args.text only views memory owned by the caller.
  decoded.document = std::string(args.text);
  return decode_save_options(parsed.value(), std::move(decoded));
}

Result<RestoreBackupArguments> decode_restore_backup(const nlohmann::json& args) {
  using Outcome = Result<RestoreBackupArguments>;
  constexpr std::string_view call = "restore_backup";
  auto id = required_text(call, args, "id");
  if (!id) return Outcome::failure(id.error());
  RestoreBackupArguments decoded;
  decoded.id = std::move(id).value();
  // Unlike save_workspace, both revisions are required: an absent or null value is refused, since
  // as_non_negative_integer rejects null.
  for (auto [member, slot] : {std::pair{"expectedRevision", &decoded.expected_revision},
                              std::pair{"revision", &decoded.revision}}) {
    const auto* value = member_of(args, member);
    auto number = value == nullptr ? std::nullopt : as_non_negative_integer(*value);
    if (!number) {
      return Outcome::failure(refusal(
          call, "\"" + std::string(member) + "\" deve ser um número inteiro não negativo."));
    }
    *slot = *number;
  }
  const auto* timer = member_of(args, "timer");
  if (timer == nullptr || !timer->is_object()) {
    return Outcome::failure(refusal(call, "\"timer\" deve ser um objeto."));
  }
  // Stored as compact JSON text; any invalid UTF-8 in its strings becomes U+FFFD instead of
  // throwing.
  decoded.timer_json = timer->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return Outcome::success(std::move(decoded));
}

}  // namespace ivra
