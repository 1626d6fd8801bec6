/*
 * Checks that open_in_browser passes the address to the opener unchanged and, when opening fails,
 * writes the prefixed error and a newline to the given error stream.
 */
#include "app/external_links.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ivra {
namespace {

// Records the address it was asked to open and always refuses it; opening a folder is not used
// here.
class FailingOpener final : public platform::Opener {
 public:
  Result<void> open_address(const std::string& address) override {
    asked = address;
    return Result<void>::failure("Nenhum aplicativo registrado para https");
  }
  Result<void> open_folder(const std::filesystem::path&) override {
    return Result<void>::success();
  }
  std::string asked;
};

TEST(ExternalLinksTest, AFailureToOpenIsWrittenToStandardErrorOnly) {
  FailingOpener opener;
  std::ostringstream errors;
  open_in_browser(opener, "https://example.com/a", errors);
  EXPECT_EQ(opener.asked, "https://example.com/a");
  EXPECT_EQ(errors.str(),
            "Não foi possível abrir a referência no navegador: Nenhum aplicativo registrado para "
            "https\n");
}

}  // namespace
}  // namespace ivra
