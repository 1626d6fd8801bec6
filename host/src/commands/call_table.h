#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace ivra {

// The page's arguments of one call. A long text member may travel apart from the JSON text,
// unescaped: `json` then holds the other members and `text_member` names the one sent apart.
struct CallArguments {
  std::string_view json;
  std::string_view text_member;  // empty: every member is in `json`
  std::string_view text;
};

// The arguments as one JSON text, with a member sent apart put back in.
std::string merged_arguments(const CallArguments& args);

// The answer of a call: the JSON text of the result, or, when the result is a text, that text
// unescaped (so the transport need not escape and unescape a whole document).
// A JSON answer may also name a long text that the host stored itself (a restore): the bridge
// then keeps it as the text both sides hold and tells the page its id, never its text.
struct CallAnswer {
  std::string json;
  std::optional<std::string> text;
  std::shared_ptr<const std::string> held_text;

  static CallAnswer of_json(std::string json) {
    return CallAnswer{std::move(json), std::nullopt, nullptr};
  }
  static CallAnswer of_text(std::string text) { return CallAnswer{{}, std::move(text), nullptr}; }
  static CallAnswer of_json_holding(std::string json, std::shared_ptr<const std::string> text) {
    return CallAnswer{std::move(json), std::nullopt, std::move(text)};
  }
};

// What the page can call through __IVRA_HOST__.invoke(name, args): the six host commands and
// the shell services. A handler takes the JSON text of the arguments and gives the JSON text of
// the result, or the learner-facing error text; a text handler also takes a member sent apart and
// may answer with a plain text. Handlers run on the worker pool.
class CallTable {
 public:
  using Handler = std::function<Result<std::string>(std::string_view args_json)>;
  using TextHandler = std::function<Result<CallAnswer>(const CallArguments& args)>;

  // `task_failure` prefixes the description of an exception escaping the handler.
  void add(std::string name, Handler handler, std::string task_failure);
  void add_text(std::string name, TextHandler handler, std::string task_failure);

  // Runs the call: unknown names, argument errors, body errors and exceptions all end as an
  // error text, so every call gets an answer.
  Result<CallAnswer> answer(std::string_view name, const CallArguments& args) const;

  // The same with every argument in JSON and the result as JSON text.
  Result<std::string> run(std::string_view name, std::string_view args_json) const;

  // The names of every call, in order.
  std::vector<std::string> names() const;

 private:
  struct Entry {
    TextHandler handler;
    std::string task_failure;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

// "Não foi possível concluir a operação local: " — the task-failure prefix of most calls.
inline constexpr std::string_view kTaskFailure = "Não foi possível concluir a operação local: ";

}  // namespace ivra
