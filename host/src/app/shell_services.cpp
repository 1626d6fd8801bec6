#include "app/shell_services.h"

#include "commands/call_arguments.h"

namespace ivra {

namespace {

using Answer = Result<std::string>;

Answer intercept_close(platform::WindowService& window, std::string_view args_json) {
  constexpr std::string_view call = "window_intercept_close";
  auto args = parse_call_arguments(call, args_json);
  if (!args) return Answer::failure(args.error());
  const auto& value = args.value();
  if (!value.is_object() || !value.contains("intercept") || !value["intercept"].is_boolean()) {
    return Answer::failure(
        "Argumentos inválidos para window_intercept_close: \"intercept\" deve "
        "ser verdadeiro ou falso.");
  }
  window.set_close_intercepted(value["intercept"].get<bool>());
  return Answer::success("null");
}

Answer dark_theme(platform::WindowService& window, std::string_view args_json) {
  constexpr std::string_view call = "window_dark_theme";
  auto args = parse_call_arguments(call, args_json);
  if (!args) return Answer::failure(args.error());
  const auto& value = args.value();
  if (!value.is_object() || !value.contains("dark") || !value["dark"].is_boolean()) {
    return Answer::failure(
        "Argumentos inválidos para window_dark_theme: \"dark\" deve ser verdadeiro ou falso.");
  }
  window.set_dark_theme(value["dark"].get<bool>());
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
  auto shown = notifier.show(title.value(), body.value());
  if (!shown) {
    return Answer::failure("Não foi possível enviar a notificação: " + shown.error());
  }
  return Answer::success("null");
}

Answer permission(platform::Notifier& notifier) {
  return Answer::success(notifier.server_available() ? "true" : "false");
}

}  // namespace

void add_shell_services(CallTable& table, platform::WindowService& window,
                        platform::Notifier& notifier) {
  const std::string failure(kTaskFailure);
  table.add(
      "window_intercept_close",
      [&window](std::string_view args) { return intercept_close(window, args); }, failure);
  table.add(
      "window_close",
      [&window](std::string_view) {
        window.close();
        return Answer::success("null");
      },
      failure);
  table.add(
      "window_dark_theme", [&window](std::string_view args) { return dark_theme(window, args); },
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
