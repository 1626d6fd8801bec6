/*
 * Dispatches page calls by name to registered handlers. add wraps a plain JSON handler as a text
 * handler that merges any member sent apart back in before calling it, so both kinds share one
 * map. answer looks up the name and turns every escaping exception into an error prefixed by that
 * entry's task_failure. run serves callers whose arguments are all JSON, and turns a text answer
 * into a JSON string.
 */
#include "commands/call_table.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "commands/call_results.h"

namespace ivra {

// Arguments that are not a JSON object are passed on unchanged, for the handler to refuse.
std::string merged_arguments(const CallArguments& args) {
  // When no member is sent apart, the JSON text passes through unchanged.
  if (args.text_member.empty()) return std::string(args.json);
  auto merged = nlohmann::json::parse(args.json.begin(), args.json.end(), nullptr, false);
  // No arguments at all (null) becomes {} so the member can be added. A parse failure gives a
  // discarded value, which is not an object and is returned unchanged.
  if (merged.is_null()) merged = nlohmann::json::object();
  if (!merged.is_object()) return std::string(args.json);
  // If the JSON already has this member, the text sent apart overwrites it.
  merged[std::string(args.text_member)] = std::string(args.text);
  return merged.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void CallTable::add(std::string name, Handler handler, std::string task_failure) {
  add_text(
      std::move(name),
      [handler = std::move(handler)](const CallArguments& args) -> Result<CallAnswer> {
        auto result = handler(merged_arguments(args));
        if (!result) return Result<CallAnswer>::failure(result.error());
        return Result<CallAnswer>::success(CallAnswer::of_json(std::move(result).value()));
      },
      std::move(task_failure));
}

void CallTable::add_text(std::string name, TextHandler handler, std::string task_failure) {
  // Registering the same name a second time replaces the earlier entry.
  entries_.insert_or_assign(std::move(name), Entry{std::move(handler), std::move(task_failure)});
}

Result<CallAnswer> CallTable::answer(std::string_view name, const CallArguments& args) const {
  const auto entry = entries_.find(name);
  if (entry == entries_.end()) {
    return Result<CallAnswer>::failure("O Ivra não conhece o comando \"" + std::string(name) +
                                       "\".");
  }
  try {
    return entry->second.handler(args);
  } catch (const std::exception& error) {
    return Result<CallAnswer>::failure(entry->second.task_failure + error.what());
  } catch (...) {
    return Result<CallAnswer>::failure(entry->second.task_failure + "falha interna desconhecida.");
  }
}

Result<std::string> CallTable::run(std::string_view name, std::string_view args_json) const {
  auto answered = answer(name, CallArguments{args_json, {}, {}});
  if (!answered) return Result<std::string>::failure(answered.error());
  auto& value = answered.value();
  // The text is turned into a JSON string value and escaped. held_text is not passed on by this
  // path.
  if (value.text) return Result<std::string>::success(json_text(*value.text));
  return Result<std::string>::success(std::move(value.json));
}

std::vector<std::string> CallTable::names() const {
  std::vector<std::string> names;
  // std::map iterates by key, so the names come out in ascending order.
  for (const auto& [name, entry] : entries_) names.push_back(name);
  return names;
}

}  // namespace ivra
