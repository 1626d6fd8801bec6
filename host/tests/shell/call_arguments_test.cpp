/*
 * Checks how call arguments are parsed, and how save_workspace arguments are decoded before any
 * command body runs. A parameter table sends one JSON text per case through parse_call_arguments
 * and then decode_save_workspace. Each case expects either the decoded document, revision and
 * backup flag, or a refusal whose text begins with the call name and the member in quotes. Other
 * tests cover the object-or-null rule for arguments, required_text, and a document sent apart from
 * the JSON of the other members. That document is decoded and merged the same way, but it may not
 * also appear inside the JSON.
 */
#include "commands/call_arguments.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ivra {
namespace {

// One table row. The args pointer must stay valid for the whole run of the suite.
struct SaveCase {
  const char* args;
  // Decoded values when accepted; the member named in the refusal otherwise.
  std::optional<std::uint64_t> expected_revision;
  bool backup_before;
  // nullptr means the case is accepted.
  const char* refused_member;
};

class SaveWorkspaceArgumentsTest : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveWorkspaceArgumentsTest, DecodesOrRefusesBeforeAnyBodyRuns) {
  const auto& c = GetParam();
  auto args = parse_call_arguments("save_workspace", c.args);
  // Every row, refused or not, must get past parsing; only the decoding step may refuse.
  ASSERT_TRUE(args.ok()) << args.error();
  auto decoded = decode_save_workspace(args.value());
  if (c.refused_member == nullptr) {
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(decoded.value().document, "{\"revision\":1}");
    EXPECT_EQ(decoded.value().expected_revision, c.expected_revision);
    EXPECT_EQ(decoded.value().backup_before, c.backup_before);
  } else {
    ASSERT_FALSE(decoded.ok());
    // rfind from position 0 checks only that the error starts with the call and the quoted member;
    // the rest of the text may vary.
    EXPECT_EQ(decoded.error().rfind("Argumentos inválidos para save_workspace: \"" +
                                        std::string(c.refused_member) + "\"",
                                    0),
              0u)
        << decoded.error();
  }
}

// The document member every accepted row carries: a JSON string holding {"revision":1}.
constexpr const char* kDoc = R"("document":"{\"revision\":1}")";

std::string with_doc(const std::string& rest) {
  return "{" + std::string(kDoc) + rest + "}";
}

// Keep the strings alive for the parameter table.
const std::string kOnlyDocument = with_doc("");
// Null members decode the same as absent ones, giving no expected revision and no backup.
const std::string kNullRevision = with_doc(R"(,"expectedRevision":null,"backupBefore":null)");
const std::string kRevisionSeven = with_doc(R"(,"expectedRevision":7)");
// 7.0 is accepted as the whole number 7, and backupBefore true is kept.
const std::string kRevisionSevenPointZero =
    with_doc(R"(,"expectedRevision":7.0,"backupBefore":true)");
// The largest 64-bit unsigned value must be accepted exactly.
const std::string kLargestRevision = with_doc(R"(,"expectedRevision":18446744073709551615)");
const std::string kBackupFalse = with_doc(R"(,"backupBefore":false)");
// These rows are refused for expectedRevision: a negative number, a fraction, text, a value beyond
// 64 bits (1e20 is above 18446744073709551615) and an object.
const std::string kNegative = with_doc(R"(,"expectedRevision":-1)");
const std::string kFraction = with_doc(R"(,"expectedRevision":1.5)");
const std::string kTextRevision = with_doc(R"(,"expectedRevision":"3")");
const std::string kHugeRevision = with_doc(R"(,"expectedRevision":1e20)");
const std::string kObjectRevision = with_doc(R"(,"expectedRevision":{"notFinite":"NaN"})");
// backupBefore is accepted here as a boolean or null, while the text "true" and the number 1 are
// refused.
const std::string kTextBackup = with_doc(R"(,"backupBefore":"true")");
const std::string kNumberBackup = with_doc(R"(,"backupBefore":1)");

// "{}" and "null" parse as arguments but are refused for lacking a document, as are a number and
// null given as the document.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveWorkspaceArgumentsTest,
    ::testing::Values(SaveCase{kOnlyDocument.c_str(), std::nullopt, false, nullptr},
                      SaveCase{kNullRevision.c_str(), std::nullopt, false, nullptr},
                      SaveCase{kRevisionSeven.c_str(), 7, false, nullptr},
                      SaveCase{kRevisionSevenPointZero.c_str(), 7, true, nullptr},
                      SaveCase{kLargestRevision.c_str(), 18446744073709551615ull, false, nullptr},
                      SaveCase{kBackupFalse.c_str(), std::nullopt, false, nullptr},
                      SaveCase{"{}", std::nullopt, false, "document"},
                      SaveCase{"null", std::nullopt, false, "document"},
                      SaveCase{R"({"document":5})", std::nullopt, false, "document"},
                      SaveCase{R"({"document":null})", std::nullopt, false, "document"},
                      SaveCase{kNegative.c_str(), std::nullopt, false, "expectedRevision"},
                      SaveCase{kFraction.c_str(), std::nullopt, false, "expectedRevision"},
                      SaveCase{kTextRevision.c_str(), std::nullopt, false, "expectedRevision"},
                      SaveCase{kHugeRevision.c_str(), std::nullopt, false, "expectedRevision"},
                      SaveCase{kObjectRevision.c_str(), std::nullopt, false, "expectedRevision"},
                      SaveCase{kTextBackup.c_str(), std::nullopt, false, "backupBefore"},
                      SaveCase{kNumberBackup.c_str(), std::nullopt, false, "backupBefore"}));

// null and an empty object are both accepted. An array, a number, a string, an unterminated object
// and empty input are each refused with the call's prefix.
TEST(CallArgumentsTest, TheArgumentsMustBeAnObjectOrNothing) {
  EXPECT_TRUE(parse_call_arguments("read_backup", "null").ok());
  EXPECT_TRUE(parse_call_arguments("read_backup", "{}").ok());
  for (const char* bad : {"[]", "5", "\"name\"", "{", ""}) {
    auto parsed = parse_call_arguments("read_backup", bad);
    ASSERT_FALSE(parsed.ok()) << bad;
    EXPECT_EQ(parsed.error().rfind("Argumentos inválidos para read_backup: ", 0), 0u);
  }
}

TEST(CallArgumentsTest, RequiredTextNamesTheCallAndMember) {
  const auto args = nlohmann::json::parse(R"({"name":"manual-x.json","size":3})");
  // A string member comes back as its text. A number is refused with a sentence naming the call
  // and the member, and null arguments have no member at all.
  EXPECT_EQ(required_text("read_backup", args, "name").value(), "manual-x.json");
  EXPECT_EQ(required_text("read_backup", args, "size").error(),
            "Argumentos inválidos para read_backup: \"size\" deve ser um texto.");
  EXPECT_FALSE(required_text("read_backup", nlohmann::json(), "name").ok());
}

// A long document travels unescaped beside the JSON of the other members.
TEST(CallArgumentsTest, DocumentSentApartIsDecodedWithTheOtherMembers) {
  // The document holds escaped quotes and non-ASCII text, which must arrive byte for byte.
  const std::string document = "{\"title\":\"Aula \\\"1\\\" — çã\"}";
  // The second and third members name the member sent apart and carry its text.
  const CallArguments args{R"({"expectedRevision":7,"backupBefore":true})", "document", document};
  auto decoded = decode_save_workspace(args);
  ASSERT_TRUE(decoded.ok()) << decoded.error();
  EXPECT_EQ(decoded.value().document, document);
  EXPECT_EQ(decoded.value().expected_revision, 7u);
  EXPECT_TRUE(decoded.value().backup_before);

  // merged_arguments puts the document back into the JSON as the document member, next to the
  // other members.
  auto merged = nlohmann::json::parse(merged_arguments(args));
  EXPECT_EQ(merged["document"], document);
  EXPECT_EQ(merged["expectedRevision"], 7);
}

TEST(CallArgumentsTest, DocumentSentApartIsStillCheckedAndNeverTwice) {
  const std::string document = "{}";
  // Sending the document both apart and inside the JSON is refused with the sent-twice text.
  const auto twice =
      decode_save_workspace(CallArguments{R"({"document":"{}"})", "document", document});
  ASSERT_FALSE(twice.ok());
  EXPECT_EQ(twice.error(),
            "Argumentos inválidos para save_workspace: \"document\" foi enviado duas vezes.");

  // The other members are still checked when the document travels apart.
  const auto negative =
      decode_save_workspace(CallArguments{R"({"expectedRevision":-1})", "document", document});
  ASSERT_FALSE(negative.ok());
  EXPECT_EQ(
      negative.error().rfind("Argumentos inválidos para save_workspace: \"expectedRevision\"", 0),
      0u);

  // Arguments that are not valid JSON are refused too.
  const auto not_json = decode_save_workspace(CallArguments{"{", "document", document});
  EXPECT_FALSE(not_json.ok());
}

}  // namespace
}  // namespace ivra
