#pragma once

#include <string>

namespace ivra::platform {

// The main window as the page and the single-instance handover see it. Every method may be
// called from any thread; the work itself is done on the main thread, in call order.
class WindowService {
 public:
  virtual ~WindowService() = default;
  // While intercepted, a close request (window manager, title bar) is vetoed and the page is
  // told through the DOM event "ivra:close-requested". A page load clears it.
  virtual void set_close_intercepted(bool intercepted) = 0;
  // Closes the window for good, intercepted or not; the program then ends.
  virtual void close() = 0;
  // Asks to close the window the way a window manager does (a test hook: Xvfb has none).
  virtual void request_close() = 0;
  // Restores the window if minimised, shows it and gives it the keyboard focus; `startup_id`
  // is the launcher's id of the launch that asked for it (may be empty), which the window system
  // needs to let the window take the focus and to end that launch's busy feedback.
  virtual void present(const std::string& startup_id) = 0;
  // Draws the toolkit's own parts of the window (title bar, the date picker's calendar, menus)
  // dark or light, to match the page's theme.
  virtual void set_dark_theme(bool dark) = 0;
};

}  // namespace ivra::platform
