#include "commands/call_table.h"

#include <exception>

namespace ivra {

void CallTable::add(std::string name, Handler handler, std::string task_failure) {
  entries_.insert_or_assign(std::move(name), Entry{std::move(handler), std::move(task_failure)});
}

Result<std::string> CallTable::run(std::string_view name, std::string_view args_json) const {
  const auto entry = entries_.find(name);
  if (entry == entries_.end()) {
    return Result<std::string>::failure("O Ivra não conhece o comando \"" + std::string(name) +
                                        "\".");
  }
  try {
    return entry->second.handler(args_json);
  } catch (const std::exception& error) {
    return Result<std::string>::failure(entry->second.task_failure + error.what());
  } catch (...) {
    return Result<std::string>::failure(entry->second.task_failure + "falha interna desconhecida.");
  }
}

}  // namespace ivra
