/*
 * Reloads a web view whose web process ended on its own, at most five times in any sliding minute,
 * counted in a queue of reload times.
 */
#include "platform/gtk/page_crash_recovery.h"

#include <chrono>
#include <deque>
#include <iostream>

namespace ivra::platform {
namespace {

constexpr std::size_t kReloadsPerMinute = 5;

// Main thread only, like every web view signal.
bool reload_allowed() {
  static std::deque<std::chrono::steady_clock::time_point> recent;
  const auto now = std::chrono::steady_clock::now();
  while (!recent.empty() && now - recent.front() > std::chrono::minutes(1)) recent.pop_front();
  // With six ends within a minute, the first five reload and the sixth is refused until the oldest
  // is over a minute old.
  if (recent.size() >= kReloadsPerMinute) return false;
  recent.push_back(now);
  return true;
}

}  // namespace

void reload_after_page_crash(WebKitWebView* view, WebKitWebProcessTerminationReason reason) {
  // The host itself ended the process.
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  if (!reload_allowed()) {
    std::cerr << "A página do Ivra parou várias vezes seguidas e não foi recarregada.\n";
    return;
  }
  webkit_web_view_reload(view);
}

}  // namespace ivra::platform
