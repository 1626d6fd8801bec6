#include <gtest/gtest.h>

#include <string>

#include "store/document_validation.h"
#include "support/workspace_fixtures.h"

namespace ivra {
namespace {

// Whatever follows the text in memory is not part of it: the in-place parse must answer as
// the padded copy does when the bytes after the text would extend or complete it.
TEST(InPlaceValidationTest, BytesAfterTheTextDoNotChangeTheAnswer) {
  const std::string document = testing::workspace_json(12);
  struct Case {
    std::string text;
    std::string after;
  };
  const Case cases[] = {
      {document, "{\"version\":1}"},
      {document.substr(0, document.size() - 1), "}"},  // cut before its closing brace
      {R"({"version":1,"revision":1)", "2,\"subjects\":[]}"},
      {"1", "2345"},
      {R"({"version":1,"revision":7,"subjects":[],"nodes":[],"tasks":[],"resources":[],)"
       R"("sessions":[],"settings":{},"timer":{"note":")",
       "\"}}"},  // an open string
      {"", "{}"},
  };
  for (const Case& c : cases) {
    std::string buffer = c.text + c.after + std::string(kParserReadAhead, '9');
    std::string_view text(buffer.data(), c.text.size());
    auto expected = validate_document(std::string(c.text));
    auto in_place = validate_document_in_place(text);
    ASSERT_EQ(in_place.ok(), expected.ok()) << c.text;
    if (expected.ok()) {
      EXPECT_EQ(in_place.value(), expected.value()) << c.text;
    } else {
      EXPECT_EQ(in_place.error(), expected.error()) << c.text;
    }
  }
}

}  // namespace
}  // namespace ivra
