#include "app/ui_origin.h"

#include <gtest/gtest.h>

namespace ivra {
namespace {

struct NavigationCase {
  const char* address;
  bool ui_origin;
  bool allow;
  bool open_in_browser;  // on navigation and on a new-window request alike
};

class NavigationTest : public ::testing::TestWithParam<NavigationCase> {};

TEST_P(NavigationTest, DecidesByOrigin) {
  const auto& c = GetParam();
  const auto address = platform::parse_address(c.address);
  // An address that does not parse counts as not a UI origin, and both decisions still take the
  // empty result.
  EXPECT_EQ(address && is_ui_origin(*address), c.ui_origin);
  const auto navigation = decide_navigation(address);
  EXPECT_EQ(navigation.allow, c.allow);
  EXPECT_EQ(navigation.open_in_browser, c.open_in_browser);
  const auto new_window = decide_new_window(address);
  // Even a UI-origin address may not open a new window in place.
  EXPECT_FALSE(new_window.allow);
  EXPECT_EQ(new_window.open_in_browser, c.open_in_browser);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NavigationTest,
    ::testing::Values(NavigationCase{"ivra://localhost/index.html", true, true, false},
                      NavigationCase{"ivra://localhost/index.html#tasks", true, true, false},
                      NavigationCase{"IVRA://LOCALHOST/", true, true, false},
                      NavigationCase{"http://ivra.localhost/", true, true, false},
                      NavigationCase{"https://ivra.localhost/index.html", true, true, false},
                      // A default port is no port to a URL parser.
                      NavigationCase{"https://ivra.localhost:443/", true, true, false},
                      NavigationCase{"ivra://localhost:8080/", false, false, false},
                      NavigationCase{"ivra://example.com/", false, false, false},
                      NavigationCase{"http://ivra.localhost:8080/", false, false, true},
                      NavigationCase{"https://ivra.localhost:80/", false, false, true},
                      NavigationCase{"https://example.com/estudos", false, false, true},
                      // Escapes a strict parse refuses, as web addresses in the wild hold them.
                      NavigationCase{"https://example.com/?q=50%off", false, false, true},
                      NavigationCase{"https://example.com/caf%E9#sec%", false, false, true},
                      NavigationCase{"ivra://localhost/index.html?q=%zz", true, true, false},
                      NavigationCase{"http://ivra.localhost.example.com/", false, false, true},
                      NavigationCase{"https://ivra.localhost@example.com/", false, false, true},
                      NavigationCase{"https://localhost/", false, false, true},
                      NavigationCase{"mailto:someone@example.com", false, false, false},
                      NavigationCase{"file:///etc/passwd", false, false, false},
                      NavigationCase{"javascript:alert(1)", false, false, false},
                      NavigationCase{"about:blank", false, false, false},
                      NavigationCase{"not an address", false, false, false}));

}  // namespace
}  // namespace ivra
