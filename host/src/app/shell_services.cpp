/*
 * Binds the page's window and notification calls to their platform services in the call table.
 * Each handler parses the call's JSON arguments and checks the members it needs. It then acts on
 * the window or notifier and answers with a literal such as null, true or false. If a check fails,
 * it answers instead with the failure text from the first check that failed.
 */
#include "app/shell_services.h"

#include <functional>

#include "commands/call_arguments.h"

namespace ivra {

namespace {

using Answer = Result<std::string>;

// The page's {<member>: boolean} handed to one of the window's switches.
Answer window_switch(std::string_view call, std::string_view member, std::string_view args_json,
                     const std::function<void(bool)>& apply) {
  // A parse or member error is passed on unchanged, and `apply` runs only once both checks
  // succeed.
  auto args = parse_call_arguments(call, args_json);
  if (!args) return Answer::failure(args.error());
  auto on = required_flag(call, args.value(), member);
  if (!on) return Answer::failure(on.error());
  apply(on.value());
  return Answer::success("null");
}

Answer notify(platform::Notifier& notifier, std::string_view args_json) {
  constexpr std::string_view call = "notification_notify";
  auto args = parse_call_arguments(call, args_json);
  if (!args) return Answer::failure(args.error());
  auto title = required_text(call, args.value(), "title");
  if (!title) return Answer::failure(title.error());
  auto body = required_text(call, args.value(), "body");
  if (!body) return Answer::failure(body.error());
  // Title and body must both be present before the notifier is asked; the notifier's own error
  // gets a Portuguese prefix.
  auto shown = notifier.show(title.value(), body.value());
  if (!shown) {
    return Answer::failure("Não foi possível enviar a notificação: " + shown.error());
  }
  return Answer::success("null");
}

Answer permission(platform::Notifier& notifier) {
  // No prompt is shown: the answer only reflects whether the notifier reports a server available.
  return Answer::success(notifier.server_available() ? "true" : "false");
}

}  // namespace

void add_shell_services(CallTable& table, platform::WindowService& window,
                        platform::Notifier& notifier) {
  // Each registration receives this same kTaskFailure text as its third argument.
  const std::string failure(kTaskFailure);
  // The handlers capture `window` and `notifier` by reference, which is why both must outlive the
  // table.
  table.add(
      "window_intercept_close",
      [&window](std::string_view args) {
        return window_switch("window_intercept_close", "intercept", args,
                             [&window](bool on) { window.set_close_intercepted(on); });
      },
      failure);
  table.add(
      "window_close",
      [&window](std::string_view) {
        window.close();
        return Answer::success("null");
      },
      failure);
  table.add(
      "window_dark_theme",
      [&window](std::string_view args) {
        return window_switch("window_dark_theme", "dark", args,
                             [&window](bool on) { window.set_dark_theme(on); });
      },
      failure);
  table.add(
      "notification_permission", [&notifier](std::string_view) { return permission(notifier); },
      failure);
  table.add(
      "notification_request_permission",
      [&notifier](std::string_view) { return permission(notifier); }, failure);
  table.add(
      "notification_notify", [&notifier](std::string_view args) { return notify(notifier, args); },
      failure);
#ifdef IVRA_AUTOMATION
  // Registered only when IVRA_AUTOMATION is defined; other builds have no such call in the table.
  table.add(
      "automation_request_close",
      [&window](std::string_view) {
        window.request_close();
        return Answer::success("null");
      },
      failure);
#endif
}

}  // namespace ivra
