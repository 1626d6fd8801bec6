/*
 * Checks how bridge calls are decoded. decode_message takes the fields of a message, and
 * decode_posted_call takes a call name plus a percent-encoded query; both compare the key against
 * the frame key. A well-formed call comes back whole, and a call that carries a patch reports
 * patched along with its text member and known id. A missing or different key is refused with the
 * foreign-page text. Missing members, a patch without a member, a bad or repeated query field and
 * any NUL byte are refused as malformed.
 */
#include "platform/bridge_message.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/bridge_protocol.h"

namespace ivra::platform {
namespace {

using namespace std::string_literals;

// The key every decode is checked against. call_of puts this same key in the fields, so a call is
// accepted unless a case changes the key.
constexpr std::string_view kKey = "frame-key";

// Builds a call with only the name, the arguments and the key set; every other field is empty or
// absent.
MessageFields call_of(std::string name, std::string args) {
  return MessageFields{std::move(name), std::move(args), "",
                       std::nullopt,    std::nullopt,    std::string(kKey)};
}

TEST(BridgeMessage, TakesAWellFormedCallWhole) {
  auto plain = decode_message(call_of("save_workspace", R"({"document":"{}"})"), kKey);
  ASSERT_TRUE(plain) << plain.error();
  EXPECT_EQ(plain.value().name, "save_workspace");
  EXPECT_EQ(plain.value().args, R"({"document":"{}"})");
  // Without known, text and patch, the call is decoded as plain.
  EXPECT_FALSE(plain.value().patched);

  auto fields = call_of("save_workspace", "{}");
  // Setting a patch together with the text member and the known id marks the decoded call as
  // patched and carries both values through.
  fields.known = "text-1";
  fields.text = "document";
  fields.patch = R"([[0,2],"x"])";
  auto patched = decode_message(fields, kKey);
  ASSERT_TRUE(patched);
  EXPECT_TRUE(patched.value().patched);
  EXPECT_EQ(patched.value().text_member, "document");
  EXPECT_EQ(patched.value().known, "text-1");
}

TEST(BridgeMessage, RefusesForeignFramesAndNulAndMissingMembers) {
  struct Case {
    const char* label;
    MessageFields fields;
    std::string_view text;
  };
  auto without_key = call_of("load_workspace", "{}");
  // Removing the key stands for a frame that was never given one.
  without_key.key.reset();
  auto other_key = call_of("load_workspace", "{}");
  other_key.key = "guess";
  auto no_args = call_of("load_workspace", "{}");
  no_args.args.reset();
  auto patch_without_member = call_of("save_workspace", "{}");
  patch_without_member.patch = "[]";
  auto nul_known = call_of("load_workspace", "{}");
  // The s suffix keeps the NUL and everything after it inside the std::string; a plain literal
  // would stop at the NUL and hide the case.
  nul_known.known = "text-1\0x"s;
  auto nul_member = call_of("save_workspace", "{}");
  nul_member.patch = "[]";
  nul_member.text = "document\0x"s;
  const Case cases[] = {
      {"no key (a child frame)", without_key, bridge::kForeignPageText},
      {"another key", other_key, bridge::kForeignPageText},
      {"no arguments", no_args, bridge::kMalformedText},
      {"patch without member", patch_without_member, bridge::kMalformedText},
      {"NUL in the name", call_of("save_workspace\0evil"s, "{}"), bridge::kMalformedText},
      {"NUL ending the name", call_of("load_workspace\0"s, "{}"), bridge::kMalformedText},
      {"NUL after the arguments", call_of("desktop_info", "{}\0 trailing garbage"s),
       bridge::kMalformedText},
      {"NUL in the known id", nul_known, bridge::kMalformedText},
      {"NUL in the member name", nul_member, bridge::kMalformedText},
  };
  // Every case must be refused, each with its own expected text, and the label names the case that
  // failed.
  for (const auto& c : cases) {
    auto decoded = decode_message(c.fields, kKey);
    ASSERT_FALSE(decoded) << c.label;
    EXPECT_EQ(decoded.error(), c.text) << c.label;
  }
}

TEST(BridgeMessage, DecodesAPostedCallAndRefusesBadEscapesAndNul) {
  // Each query field is percent-decoded: %7B%22expectedRevision%22%3A3%7D becomes
  // {"expectedRevision":3} and t%2D1 becomes t-1. patch=1 marks the call as patched.
  auto posted = decode_posted_call(
      "save_workspace", "args=%7B%22expectedRevision%22%3A3%7D&text=document&known=t%2D1&patch=1",
      kKey, kKey);
  ASSERT_TRUE(posted) << posted.error();
  EXPECT_EQ(posted.value().name, "save_workspace");
  EXPECT_EQ(posted.value().args, R"({"expectedRevision":3})");
  EXPECT_EQ(posted.value().text_member, "document");
  EXPECT_EQ(posted.value().known, "t-1");
  EXPECT_TRUE(posted.value().patched);

  struct Case {
    const char* name;
    const char* query;
    std::optional<std::string_view> key;
    std::string_view text;
  };
  // The key cases mirror decode_message. The remaining cases refuse a decoded NUL in the name, the
  // arguments or the member, an invalid escape (%zz, or %2 cut short), a repeated text field,
  // missing args and an empty text.
  const Case cases[] = {
      {"save_workspace", "args=%7B%7D&text=document", std::nullopt, bridge::kForeignPageText},
      {"save_workspace", "args=%7B%7D&text=document", "guess", bridge::kForeignPageText},
      {"save_workspace%00evil", "args=%7B%7D&text=document", kKey, bridge::kMalformedText},
      {"save_workspace", "args=%7B%7D%00x&text=document", kKey, bridge::kMalformedText},
      {"save_workspace", "args=%7B%7D&text=doc%00ument", kKey, bridge::kMalformedText},
      {"save_workspace", "args=%7B%7D&text=document&known=%zz", kKey, bridge::kMalformedText},
      {"save_workspace", "args=%7B%7D&text=document&text=other", kKey, bridge::kMalformedText},
      {"save_workspace", "text=document", kKey, bridge::kMalformedText},
      {"save_workspace", "args=%7B%7D&text=", kKey, bridge::kMalformedText},
      {"save%2", "args=%7B%7D&text=document", kKey, bridge::kMalformedText},
  };
  for (const auto& c : cases) {
    auto decoded = decode_posted_call(c.name, c.query, c.key, kKey);
    ASSERT_FALSE(decoded) << c.name << "?" << c.query;
    EXPECT_EQ(decoded.error(), c.text) << c.name << "?" << c.query;
  }
}

}  // namespace
}  // namespace ivra::platform
