/*
 * Tests validate_document, which checks a workspace document and returns its revision. The
 * document must be valid JSON, a single object no larger than kMaxDocumentBytes. Its version must
 * be exactly the integer 1, and its revision a non-negative integer up to 2^53 − 1. Collections
 * such as tasks, nodes and sessions must be arrays, and the settings and timer sections must be
 * objects; other members are ignored. The parameterised cases pin down the first rule broken, and
 * so the order in which the rules are checked.
 */
#include "store/document_validation.h"

#include <gtest/gtest.h>

#include <string>

#include "support/workspace_fixtures.h"

namespace ivra {
namespace {

const std::string kValid = testing::workspace_json(7);

// The minimal document with one member's value replaced (or the member removed when
// `value` is empty).
std::string with_member(const std::string& name, const std::string& value) {
  // Each default is the smallest value its rule accepts, so replacing one member breaks only that
  // member's rule.
  std::string members[][2] = {{"version", "1"},   {"revision", "7"},  {"subjects", "[]"},
                              {"nodes", "[]"},    {"tasks", "[]"},    {"resources", "[]"},
                              {"sessions", "[]"}, {"settings", "{}"}, {"timer", "{}"}};
  std::string text = "{";
  for (auto& [member, default_value] : members) {
    std::string chosen = member == name ? value : default_value;
    // An empty value drops the member, which is how the "missing" cases are built.
    if (chosen.empty()) continue;
    // A comma goes before every member but the first; until one is added, text is just "{".
    if (text.size() > 1) text += ",";
    text += "\"" + member + "\":" + chosen;
  }
  return text + "}";
}

TEST(DocumentValidationTest, GivesTheRevisionOfAValidDocument) {
  auto result = validate_document(kValid);
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(result.value(), 7u);
  // Other members are allowed and not inspected.
  EXPECT_TRUE(validate_document(R"({"extra":{"deep":[1,2]},)" + kValid.substr(1)));
  // 9007199254740991 is 2^53 − 1, the largest revision accepted; 2^53 is refused in the cases
  // below.
  EXPECT_EQ(validate_document(with_member("revision", "9007199254740991")).value(),
            9007199254740991u);
  // With revision 3 first and kValid's revision 7 later, the last occurrence wins.
  EXPECT_EQ(validate_document(R"({"revision":3,)" + kValid.substr(1)).value(), 7u);
}

struct Refusal {
  const char* label;
  std::string text;
  std::string message;
};

class DocumentRefusalTest : public ::testing::TestWithParam<Refusal> {};

// Only the first broken rule is reported, so each case either breaks a single rule or shows which
// rule is checked first.
TEST_P(DocumentRefusalTest, GivesTheFirstBrokenRule) {
  auto result = validate_document(GetParam().text);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), GetParam().message);
}

const std::string kInvalidJson = "O documento do workspace não contém um JSON válido.";
const std::string kNotObject = "O documento do workspace deve ser um objeto JSON.";
const std::string kBadVersion = "A versão do workspace não é compatível com este aplicativo.";
const std::string kBadRevision = "A revisão do workspace é inválida.";

// Rules are checked in this order: valid JSON, then object, then version, then revision, then the
// collections and sections, with nodes checked before settings. The final lambda names each case
// by its label.
INSTANTIATE_TEST_SUITE_P(
    Rules, DocumentRefusalTest,
    ::testing::Values(
        Refusal{"empty", "", kInvalidJson}, Refusal{"spaces", "   ", kInvalidJson},
        Refusal{"truncated", kValid.substr(0, kValid.size() - 1), kInvalidJson},
        Refusal{"trailing_text", kValid + " x", kInvalidJson},
        Refusal{"two_values", kValid + kValid, kInvalidJson},
        Refusal{"invalid_utf8", "{\"a\":\"\xff\"}", kInvalidJson},
        Refusal{"array", "[]", kNotObject}, Refusal{"string", "\"{}\"", kNotObject},
        Refusal{"null", "null", kNotObject},
        Refusal{"version_missing", with_member("version", ""), kBadVersion},
        Refusal{"version_2", with_member("version", "2"), kBadVersion},
        Refusal{"version_1_0", with_member("version", "1.0"), kBadVersion},
        Refusal{"version_1e0", with_member("version", "1e0"), kBadVersion},
        Refusal{"version_text", with_member("version", "\"1\""), kBadVersion},
        Refusal{"revision_missing", with_member("revision", ""), kBadRevision},
        Refusal{"revision_negative", with_member("revision", "-1"), kBadRevision},
        Refusal{"revision_fraction", with_member("revision", "7.0"), kBadRevision},
        Refusal{"revision_exponent", with_member("revision", "7e0"), kBadRevision},
        Refusal{"revision_text", with_member("revision", "\"7\""), kBadRevision},
        Refusal{"revision_2_pow_53", with_member("revision", "9007199254740992"), kBadRevision},
        Refusal{"revision_above_int64", with_member("revision", "18446744073709551615"),
                kBadRevision},
        Refusal{"tasks_object", with_member("tasks", "{}"),
                "A coleção tasks do workspace é inválida."},
        Refusal{"sessions_missing", with_member("sessions", ""),
                "A coleção sessions do workspace é inválida."},
        Refusal{"timer_missing", with_member("timer", ""),
                "A seção timer do workspace é inválida."},
        Refusal{"settings_array", with_member("settings", "[]"),
                "A seção settings do workspace é inválida."},
        Refusal{"nodes_wins_over_settings",
                R"({"version":1,"revision":0,"subjects":[],"nodes":{},"tasks":[],)"
                R"("resources":[],"sessions":[],"settings":[],"timer":{}})",
                "A coleção nodes do workspace é inválida."},
        Refusal{"version_before_revision", R"({"version":2,"revision":-1})", kBadVersion},
        // A repeated member counts by its last occurrence.
        Refusal{"repeated_version", R"({"version":1,)" + with_member("version", "2").substr(1),
                kBadVersion},
        Refusal{"repeated_tasks",
                with_member("tasks", "[]").substr(0, kValid.size() - 1) + R"(,"tasks":{}})",
                "A coleção tasks do workspace é inválida."}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(DocumentValidationTest, TakesEscapesOfLoneSurrogatesAsJsonDoes) {
  // JSON.stringify writes such an escape for each lone surrogate of a string.
  for (const char* note : {R"(\ud800)", R"(a\udc00b)", R"(\ud800\u0041)", R"(\ud800\ud800)",
                           R"(\udbff\\)", R"(\ud83d\ude00)", R"(\\ud800)"}) {
    auto result = validate_document(testing::workspace_json(7, note));
    ASSERT_TRUE(result) << note << ": " << result.error();
    EXPECT_EQ(result.value(), 7u);
  }
  // What else makes a string invalid stays refused: a surrogate written in UTF-8, a broken
  // escape (also after a lone surrogate), a raw control character.
  for (const char* note : {"\xed\xa0\x80", R"(\uZZZZ)", R"(\ud800\uZZZZ)", "\x01"}) {
    EXPECT_EQ(validate_document(testing::workspace_json(7, note)).error(), kInvalidJson) << note;
  }
}

// A document padded with spaces to exactly `size` bytes.
std::string document_of_size(std::size_t size) {
  // Spaces go just before the closing brace, which keeps the JSON valid. size must be at least
  // kValid.size(), or size - text.size() wraps around.
  std::string text = kValid;
  text.insert(text.size() - 1, size - text.size(), ' ');
  return text;
}

TEST(DocumentValidationTest, AcceptsExactlyFiftyMebibytes) {
  // The limit is inclusive: kMaxDocumentBytes passes, and one byte more is refused with its own
  // message.
  EXPECT_TRUE(validate_document(document_of_size(kMaxDocumentBytes)));
  EXPECT_EQ(validate_document(document_of_size(kMaxDocumentBytes + 1)).error(),
            "O workspace ultrapassa o limite de 50 MB por documento.");
}

TEST(DocumentValidationTest, ReadsOnlyTheGivenBytesOfALargerBuffer) {
  // The view ends before a character that would make the JSON invalid.
  std::string buffer = kValid + "garbage";
  // The view stops right after kValid's closing brace, so "garbage" beyond it must not be read.
  EXPECT_TRUE(validate_document(std::string_view(buffer).substr(0, kValid.size())));
  std::string invalid = "{\"version\":1" + std::string(5000, ' ') + "}";
  // Here the view stops before the closing brace, so the document is unterminated and must be
  // refused, even though the whole buffer would be valid.
  EXPECT_FALSE(validate_document(std::string_view(invalid).substr(0, invalid.size() - 1)));
}

}  // namespace
}  // namespace ivra
