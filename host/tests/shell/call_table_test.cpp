/*
 * Checks that CallTable::run answers every call with either a value or an error text. A handler's
 * success and failure pass through unchanged. A thrown std::exception becomes the failure prefix
 * given to add followed by its message, and any other thrown value gives a text starting with
 * kTaskFailure. Names must match exactly, so a differently cased or empty name gets the
 * unknown-command text.
 */
#include "commands/call_table.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ivra {
namespace {

TEST(CallTableTest, EveryCallGetsAnAnswer) {
  CallTable table;
  table.add(
      "echo", [](std::string_view args) { return Result<std::string>::success(std::string(args)); },
      std::string(kTaskFailure));
  table.add(
      "refuse", [](std::string_view) { return Result<std::string>::failure("Recusado."); },
      std::string(kTaskFailure));
  table.add(
      "crash",
      [](std::string_view) -> Result<std::string> { throw std::runtime_error("disco sumiu"); },
      "Não foi possível abrir a pasta de dados: ");
  table.add(
      "crash_oddly", [](std::string_view) -> Result<std::string> { throw 42; },
      std::string(kTaskFailure));

  EXPECT_EQ(table.run("echo", "{\"a\":1}").value(), "{\"a\":1}");
  EXPECT_EQ(table.run("refuse", "null").error(), "Recusado.");
  EXPECT_EQ(table.run("crash", "null").error(),
            "Não foi possível abrir a pasta de dados: disco sumiu");
  EXPECT_EQ(table.run("crash_oddly", "null").error().rfind(kTaskFailure, 0), 0u);
  EXPECT_EQ(table.run("Echo", "null").error(), "O Ivra não conhece o comando \"Echo\".");
  EXPECT_EQ(table.run("", "null").error(), "O Ivra não conhece o comando \"\".");
}

}  // namespace
}  // namespace ivra
