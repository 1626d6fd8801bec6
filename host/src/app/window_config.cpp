/*
 * Holds the build-time window table and finds the main entry in it by its exact label.
 */
#include "app/window_config.h"

#include <array>

namespace ivra {

namespace {

// Fields in WindowConfig order: label, title, start page, a 1280 by 850 size and an 880 by 640
// minimum.
constexpr std::array<WindowConfig, 1> kWindows{{
    {"main", "Ivra", "index.html", 1280, 850, 880, 640},
}};

}  // namespace

std::span<const WindowConfig> configured_windows() {
  return kWindows;
}

Result<WindowConfig> find_main_window(std::span<const WindowConfig> windows) {
  // Linear scan; the first entry labelled "main" wins.
  for (const auto& window : windows) {
    if (window.label == "main") return Result<WindowConfig>::success(window);
  }
  return Result<WindowConfig>::failure("A configuração da janela principal está ausente.");
}

}  // namespace ivra
