/*
 * Checks three startup pieces. find_main_window picks the main window's configuration from the
 * configured windows. mime_type_for maps a path's extension, ignoring case, to a content type and
 * falls back to application/octet-stream. WorkerPool runs tasks side by side and finishes all of
 * them before its destructor returns.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "app/window_config.h"
#include "app/worker_pool.h"
#include "platform/mime_types.h"

namespace ivra {
namespace {

TEST(WindowConfigTest, TheMainWindowIsFoundByItsExactLabel) {
  auto main = find_main_window(configured_windows());
  ASSERT_TRUE(main.ok());
  EXPECT_EQ(main.value().title, "Ivra");
  EXPECT_EQ(main.value().start_page, "index.html");
  EXPECT_EQ(main.value().width, 1280);
  EXPECT_EQ(main.value().height, 850);
  EXPECT_EQ(main.value().min_width, 880);
  EXPECT_EQ(main.value().min_height, 640);

  // Neither label is the main window's, so the lookup fails instead of taking another window.
  const std::vector<WindowConfig> others{{"Main", "Ivra", "index.html", 1, 1, 1, 1},
                                         {"settings", "Ivra", "index.html", 1, 1, 1, 1}};
  EXPECT_EQ(find_main_window(others).error(), "A configuração da janela principal está ausente.");
}

TEST(MimeTypesTest, UiFilesGetTheirTypes) {
  EXPECT_EQ(platform::mime_type_for("/index.html"), "text/html; charset=utf-8");
  EXPECT_EQ(platform::mime_type_for("/assets/index-D7.js"), "text/javascript; charset=utf-8");
  EXPECT_EQ(platform::mime_type_for("/assets/INDEX.CSS"), "text/css; charset=utf-8");
  EXPECT_EQ(platform::mime_type_for("/assets/font.woff2"), "font/woff2");
  EXPECT_EQ(platform::mime_type_for("/icon.svg"), "image/svg+xml");
  // The dot belongs to the folder name and LICENSE has no extension, so the fallback type applies.
  EXPECT_EQ(platform::mime_type_for("/assets.v2/LICENSE"), "application/octet-stream");
}

TEST(WorkerPoolTest, RunsTasksSideBySideAndFinishesThemBeforeItEnds) {
  std::atomic<int> running{0};
  std::atomic<int> peak{0};
  std::atomic<int> done{0};
  {
    // The pool ends with this scope, so the checks below run only after its destructor has waited.
    WorkerPool pool(4);
    for (int i = 0; i < 8; ++i) {
      pool.submit([&] {
        const int now = ++running;
        int seen = peak.load();
        // Raises peak to now only while now is larger; a failed exchange reloads seen and tries
        // again.
        while (now > seen && !peak.compare_exchange_weak(seen, now)) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        --running;
        ++done;
      });
    }
  }
  EXPECT_EQ(done.load(), 8);
  // Eight tasks of 50 ms each on four workers must overlap at least once.
  EXPECT_GT(peak.load(), 1);
}

}  // namespace
}  // namespace ivra
