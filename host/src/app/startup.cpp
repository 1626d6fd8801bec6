/*
 * Starts the desktop host: claims the single-instance lock or hands activation to the running
 * copy, builds the call table and the shell, then runs the event loop. Page calls, navigation
 * decisions and new-window requests arrive through ShellHooks; page calls and browser openings are
 * moved onto the WorkerPool. The hooks and the fd watch capture calls, pool, opener, instance and
 * shell by reference, so all of them must live until shell->run() returns. The pool is declared
 * after them, so it is destroyed first.
 */
#include "app/startup.h"

#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "app/app_identity.h"
#include "app/content_policy.h"
#include "app/external_links.h"
#include "app/shell_services.h"
#include "app/single_instance.h"
#include "app/ui_origin.h"
#include "app/window_config.h"
#include "app/worker_pool.h"
#include "commands/host_commands.h"
#include "common/parser_shelf.h"
#include "platform/address.h"
#include "platform/shell.h"
#include "platform/system_folders.h"

namespace ivra {

namespace {

// Size of the pool that runs page calls and browser openings: while four tasks are running, a
// fifth waits in the queue until one of them ends.
constexpr std::size_t kWorkerThreads = 4;

// Prints the cause to standard error and returns 101, the exit status run_desktop gives for every
// start-up failure.
int start_failure(const std::string& cause) {
  std::cerr << "Não foi possível iniciar o Ivra.: " << cause << '\n';
  return 101;
}

// Test builds let WebKitWebDriver drive the window when started with --automation; release
// builds read no command-line options at all.
bool automation_requested([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#ifdef IVRA_AUTOMATION
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--automation") return true;
  }
#endif
  return false;
}

// Builds <user data folder>/<kApplicationId>; this function only locates the path and creates
// nothing.
Result<std::filesystem::path> resolve_data_folder() {
  auto base = platform::user_data_dir();
  if (!base) {
    return Result<std::filesystem::path>::failure(
        "Não foi possível localizar a pasta de dados do Ivra: " + base.error());
  }
  return Result<std::filesystem::path>::success(base.value() / std::string(kApplicationId));
}

// Runs one page call on the calling (worker) thread, reading a text sent apart first.
platform::BridgeAnswer answer_call(const CallTable& calls, const platform::BridgeCall& call) {
  // Stays null when the call carries no separate text, so the string_view passed on is empty.
  std::shared_ptr<const std::string> text;
  if (!call.text_member.empty()) {
    // A call that names a text member but has no reader fails instead of being answered with an
    // empty text.
    if (!call.read_text) return {false, "A chamada ao Ivra não pôde ser lida.", false};
    auto read = call.read_text();
    if (!read) return {false, read.error(), false};
    text = std::move(read).value();
  }
  auto answer =
      calls.answer(call.name, CallArguments{call.args_json, call.text_member,
                                            text ? std::string_view(*text) : std::string_view()});
  if (!answer) return {false, answer.error(), false};
  auto& value = answer.value();
  // A text answer goes back as raw text, with the third field true; otherwise the JSON and any
  // held text go back with it false.
  if (value.text) return {true, std::move(*value.text), true};
  return {true, std::move(value.json), false, std::move(value.held_text)};
}

}  // namespace

int run_desktop(int argc, char** argv) {
  const bool automation = automation_requested(argc, argv);

  const auto runtime_dir = platform::user_runtime_dir();
  auto instance = InstanceClaim::claim(runtime_dir, kApplicationId);
  // An empty lock with no problem means another copy holds the lock. The startup id is handed over
  // and the program exits 0; the result of request_activation is not checked, so the status is 0
  // either way.
  if (!instance.lock && instance.problem.empty()) {
    request_activation(runtime_dir, kApplicationId, launcher_startup_id());
    return 0;
  }
  // A problem means the lock could not be used at all: start anyway, only without single-instance
  // protection.
  if (!instance.problem.empty()) {
    std::cerr << "Ivra: aviso: sem controle de cópia única (" << instance.problem << ")\n";
  }

  auto opener = platform::make_system_opener();
  auto notifier = platform::make_system_notifier(std::string(kProductName));

  auto shell_started = platform::start_shell(std::string(kProgramName), std::string(kProductName));
  if (!shell_started) return start_failure(shell_started.error());
  auto shell = std::move(shell_started).value();

  // Setup: data folder, host state, the main window's configuration, the window.
  auto data_dir = resolve_data_folder();
  if (!data_dir) return start_failure(data_dir.error());
  auto state = std::make_shared<HostState>();
  state->data_dir = data_dir.value();

  CallTable calls;
  add_host_commands(calls, state, *opener);
  add_shell_services(calls, shell->window(), *notifier);

  auto window = find_main_window(configured_windows());
  if (!window) return start_failure(window.error());

  // Declared last so that it is destroyed first: its pending tasks use everything above.
  WorkerPool pool(kWorkerThreads);

  platform::ShellHooks hooks;
  // The call and reply are moved into the task, so both the answer and the reply run on a worker
  // thread; calls is reached only through the const reference answer_call takes.
  hooks.on_call = [&calls, &pool](platform::BridgeCall call, platform::BridgeReply reply) {
    pool.submit([&calls, call = std::move(call), reply = std::move(reply)] {
      reply(answer_call(calls, call));
    });
  };
  hooks.allow_navigation = [&opener, &pool](const std::string& address) {
    const auto verdict = decide_navigation(platform::parse_address(address));
    if (verdict.open_in_browser) {
      pool.submit([&opener, address] { open_in_browser(*opener, address, std::cerr); });
    }
    return verdict.allow;
  };
  hooks.on_new_window = [&opener, &pool](const std::string& address) {
    if (decide_new_window(platform::parse_address(address)).open_in_browser) {
      pool.submit([&opener, address] { open_in_browser(*opener, address, std::cerr); });
    }
  };
  hooks.is_own_page = [](const std::string& address) {
    const auto parsed = platform::parse_address(address);
    return parsed && is_ui_origin(*parsed);
  };
  // When the shell reports it is quiet, the shared JSON parser shelf is cleared.
  hooks.on_quiet = [] { json_parsers().clear(); };

  const auto& config = window.value();
  platform::MainWindowSpec spec{std::string(config.title),
                                config.width,
                                config.height,
                                config.min_width,
                                config.min_height,
                                std::string(config.start_page),
                                std::string(kContentSecurityPolicy),
                                automation};
  auto created = shell->create_main_window(spec, std::move(hooks));
  if (!created) return start_failure(created.error());

  // Activation requests are watched only when this copy holds the lock and its listening socket
  // exists.
  if (instance.lock && instance.lock->listen_fd() >= 0) {
    shell->watch_fd(instance.lock->listen_fd(), [&instance, &shell] {
      if (auto activation = instance.lock->accept_activation()) {
        // Passes on the later copy's startup id, so the running copy can use the focus the
        // launcher granted.
        shell->window().present(activation->startup_id);
      }
    });
  }

  // Blocks until the event loop ends; the status is then 0.
  shell->run();
  return 0;
}

}  // namespace ivra
