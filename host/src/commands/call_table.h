#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "common/result.h"

namespace ivra {

// What the page can call through __IVRA_HOST__.invoke(name, args): the six host commands and
// the shell services. A handler takes the JSON text of the arguments and gives the JSON text of
// the result, or the learner-facing error text. Handlers run on the worker pool.
class CallTable {
 public:
  using Handler = std::function<Result<std::string>(std::string_view args_json)>;

  // `task_failure` prefixes the description of an exception escaping the handler.
  void add(std::string name, Handler handler, std::string task_failure);

  // Runs the call: unknown names, argument errors, body errors and exceptions all end as an
  // error text, so every call gets an answer.
  Result<std::string> run(std::string_view name, std::string_view args_json) const;

 private:
  struct Entry {
    Handler handler;
    std::string task_failure;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

// "Não foi possível concluir a operação local: " — the task-failure prefix of most calls.
inline constexpr std::string_view kTaskFailure = "Não foi possível concluir a operação local: ";

}  // namespace ivra
