#pragma once

#include <functional>

namespace ivra::platform {

// Runs `work` on the main thread, after the work posted before it. Any thread.
void on_main_thread(std::function<void()> work);

}  // namespace ivra::platform
