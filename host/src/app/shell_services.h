#pragma once

#include "commands/call_table.h"
#include "platform/notifier.h"
#include "platform/window_service.h"

namespace ivra {

// Registers the shell services the page calls through __IVRA_HOST__.invoke:
//
//   window_intercept_close {intercept: boolean} -> null
//       While intercepted, closing the window (title bar, window manager) is vetoed and the page
//       receives the window event "ivra:close-requested". A page load clears the interception.
//   window_close -> null          Closes the main window for good; the program ends.
//   window_dark_theme {dark: boolean} -> null
//       Draws the toolkit's own parts of the window (the date picker's calendar among them) in
//       the page's theme.
//   notification_permission -> boolean
//       True when a notification server answers.
//   notification_request_permission -> boolean
//       The same query: the system has no separate grant step.
//   notification_notify {title: string, body: string} -> null
//       Rejected with a text when the server did not take the notification.
//   automation_request_close -> null  (automation builds only)
//       Asks to close the window as a window manager would.
//
// Both references must outlive the table.
void add_shell_services(CallTable& table, platform::WindowService& window,
                        platform::Notifier& notifier);

}  // namespace ivra
