#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/result.h"
#include "platform/bridge_call.h"
#include "platform/notifier.h"
#include "platform/opener.h"
#include "platform/window_service.h"

namespace ivra::platform {

// What the host decides for the window; every hook runs on the main thread.
struct ShellHooks {
  // A page call of __IVRA_HOST__.invoke(name, args).
  std::function<void(BridgeCall call, BridgeReply reply)> on_call;
  // A navigation of the main window: true to allow it.
  std::function<bool(const std::string& address)> allow_navigation;
  // The page asked for a new window with this address; the window is always refused.
  std::function<void(const std::string& address)> on_new_window;
  // Whether the page at this address may call the host.
  std::function<bool(const std::string& address)> is_own_page;
  // The page has been quiet for a while (no call, no load): let go of what the calls keep for
  // the next one. Optional.
  std::function<void()> on_quiet;
};

struct MainWindowSpec {
  std::string title;
  int width;
  int height;
  int min_width;
  int min_height;
  std::string start_page;      // path of the page inside the UI bundle
  std::string content_policy;  // Content-Security-Policy of every UI response
  bool automation = false;     // let WebKitWebDriver drive the window
};

// The desktop shell: event loop, main window with its web view, UI scheme and bridge.
class Shell {
 public:
  virtual ~Shell() = default;
  virtual Result<void> create_main_window(const MainWindowSpec& spec, ShellHooks hooks) = 0;
  virtual WindowService& window() = 0;
  // Calls `ready` on the main thread whenever `fd` becomes readable.
  virtual void watch_fd(int fd, std::function<void()> ready) = 0;
  // Runs the event loop until the main window closes.
  virtual void run() = 0;
};

// Names the program, then initialises the toolkit (reading no command-line options); fails
// without a display.
Result<std::unique_ptr<Shell>> start_shell(const std::string& program_name,
                                           const std::string& application_name);

std::unique_ptr<Opener> make_system_opener();
std::unique_ptr<Notifier> make_system_notifier(const std::string& application_name);

}  // namespace ivra::platform
