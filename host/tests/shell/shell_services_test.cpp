/*
 * Tests the shell calls that add_shell_services puts on a CallTable, using fakes that record each
 * call to the window and the notifier. Arguments must be JSON of the right types, and each
 * accepted call reaches its fake in order and answers "null" or a boolean. A notifier failure
 * comes back as a Portuguese message with the server's reason. A last test checks that the full
 * table's call names match the list the page's client declares.
 */
#include "app/shell_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "commands/host_commands.h"

namespace ivra {
namespace {

// Records each call as one word, so the tests can check both order and which calls never reached
// the window.
class FakeWindow final : public platform::WindowService {
 public:
  void set_close_intercepted(bool intercepted) override {
    events.push_back(intercepted ? "intercept" : "release");
  }
  void close() override { events.push_back("close"); }
  void request_close() override { events.push_back("request_close"); }
  void present(const std::string&) override { events.push_back("present"); }
  void set_dark_theme(bool dark) override { events.push_back(dark ? "dark" : "light"); }
  std::vector<std::string> events;
};

// available drives server_available and whether show fails with "ServiceUnknown"; shown records
// every attempt, failed ones included.
class FakeNotifier final : public platform::Notifier {
 public:
  bool server_available() override { return available; }
  Result<void> show(const std::string& title, const std::string& body) override {
    shown.push_back(title + "|" + body);
    if (!available) return Result<void>::failure("ServiceUnknown");
    return Result<void>::success();
  }
  bool available = true;
  std::vector<std::string> shown;
};

class ShellServicesTest : public ::testing::Test {
 protected:
  ShellServicesTest() { add_shell_services(table_, window_, notifier_); }
  FakeWindow window_;
  FakeNotifier notifier_;
  CallTable table_;
};

TEST_F(ShellServicesTest, CloseInterceptionAndClose) {
  EXPECT_EQ(table_.run("window_intercept_close", R"({"intercept":true})").value(), "null");
  EXPECT_EQ(table_.run("window_intercept_close", R"({"intercept":false})").value(), "null");
  // Only an object with a boolean intercept is accepted; the rejected calls add no event, as the
  // final list shows.
  for (const char* bad : {"null", "{}", R"({"intercept":"true"})", R"({"intercept":1})"}) {
    EXPECT_FALSE(table_.run("window_intercept_close", bad).ok()) << bad;
  }
  EXPECT_EQ(table_.run("window_close", "null").value(), "null");
  EXPECT_EQ(window_.events, (std::vector<std::string>{"intercept", "release", "close"}));
}

TEST_F(ShellServicesTest, DarkThemeOfTheToolkitsParts) {
  EXPECT_EQ(table_.run("window_dark_theme", R"({"dark":true})").value(), "null");
  EXPECT_EQ(table_.run("window_dark_theme", R"({"dark":false})").value(), "null");
  for (const char* bad : {"null", "{}", R"({"dark":"true"})", R"({"dark":1})"}) {
    EXPECT_FALSE(table_.run("window_dark_theme", bad).ok()) << bad;
  }
  EXPECT_EQ(window_.events, (std::vector<std::string>{"dark", "light"}));
}

TEST_F(ShellServicesTest, NotificationPermissionFollowsTheServer) {
  // Permission answers whether the server is available; while it is, the request also answers
  // true.
  EXPECT_EQ(table_.run("notification_permission", "null").value(), "true");
  EXPECT_EQ(table_.run("notification_request_permission", "null").value(), "true");
  notifier_.available = false;
  EXPECT_EQ(table_.run("notification_permission", "null").value(), "false");
}

TEST_F(ShellServicesTest, NotifySendsTitleAndBodyAndReportsARefusal) {
  EXPECT_EQ(table_.run("notification_notify", R"({"title":"Foco","body":"Pausa"})").value(),
            "null");
  notifier_.available = false;
  EXPECT_EQ(table_.run("notification_notify", R"({"title":"Foco","body":"Pausa"})").error(),
            "Não foi possível enviar a notificação: ServiceUnknown");
  EXPECT_EQ(table_.run("notification_notify", R"({"title":"Foco"})").error(),
            "Argumentos inválidos para notification_notify: \"body\" deve ser um texto.");
  // Both sends reach the notifier, the refused one too, but the call without a body never does.
  EXPECT_EQ(notifier_.shown, (std::vector<std::string>{"Foco|Pausa", "Foco|Pausa"}));
}

class NoOpener final : public platform::Opener {
 public:
  Result<void> open_address(const std::string&) override { return Result<void>::success(); }
  Result<void> open_folder(const std::filesystem::path&) override {
    return Result<void>::success();
  }
};

// The calls the page's client knows (HOST_CALL_NAMES in session/bridge/hostCalls.ts).
std::vector<std::string> page_call_names() {
  std::ifstream file(IVRA_PAGE_CALLS);
  std::stringstream text;
  text << file.rdbuf();
  const std::string source = text.str();
  const auto begin = source.find("host-call-names-begin");
  const auto end = source.find("host-call-names-end");
  EXPECT_NE(begin, std::string::npos);
  EXPECT_NE(end, std::string::npos);
  const std::string list = source.substr(begin, end - begin);
  std::vector<std::string> names;
  const std::regex quoted("\"([a-z_]+)\"");
  for (auto it = std::sregex_iterator(list.begin(), list.end(), quoted);
       it != std::sregex_iterator(); ++it) {
    names.push_back((*it)[1]);
  }
  return names;
}

TEST_F(ShellServicesTest, TheCallTableNamesExactlyTheCallsThePageKnows) {
  NoOpener opener;
  add_host_commands(table_, std::make_shared<HostState>(), opener);
  auto expected = page_call_names();
#ifndef IVRA_AUTOMATION
  // automation_request_close is registered only in automation builds, so other builds drop it from
  // the expected list.
  std::erase(expected, "automation_request_close");
#endif
  // Sorted so the comparison with table_.names() does not depend on the order of the page's list.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(table_.names(), expected);
}

}  // namespace
}  // namespace ivra
