#pragma once

#include <span>
#include <string_view>

#include "common/result.h"

namespace ivra {

// One window of the build-time application configuration.
struct WindowConfig {
  std::string_view label;
  std::string_view title;
  std::string_view start_page;
  int width;
  int height;
  int min_width;
  int min_height;
};

// The program's windows: only the main one.
std::span<const WindowConfig> configured_windows();

// The entry labelled exactly "main", or the setup error text.
Result<WindowConfig> find_main_window(std::span<const WindowConfig> windows);

}  // namespace ivra
