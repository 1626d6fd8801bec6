/*
 * Checks the text replies sent back over the bridge, whose first character tags the reply while
 * the rest carries the result, the error or a text id. reply_text makes error text valid UTF-8 and
 * quotes answers marked as text as JSON strings. Through SharedText it sends a long text once
 * under a new id and afterwards only names that id. ParkedReplies holds replies too long to send
 * inline until each is taken once. The file also checks random_uuid and valid_utf8.
 */
#include "platform/bridge_reply.h"

#include <gtest/gtest.h>

#include <string>

#include "common/random_id.h"
#include "platform/bridge_protocol.h"
#include "platform/parked_replies.h"
#include "platform/utf8_text.h"

namespace ivra::platform {
namespace {

using namespace std::string_literals;

TEST(BridgeReply, EncodesResultsErrorsAndShortTexts) {
  SharedText shared;
  struct Case {
    BridgeAnswer answer;
    std::string reply;
  };
  // The third member marks the answer as text, so the last case comes back as a JSON string with
  // its quotes escaped. An invalid byte in an error becomes U+FFFD.
  const Case cases[] = {
      {{true, "null", false}, "1null"},
      {{true, R"({"a":[1,2]})", false}, R"(1{"a":[1,2]})"},
      {{false, "REVISION_CONFLICT: x", false}, "0REVISION_CONFLICT: x"},
      {{false, "bad \xff byte", false}, "0bad \xEF\xBF\xBD byte"},
      {{true, "ção \"x\"", true}, "1\"ção \\\"x\\\"\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(reply_text(c.answer, "", shared), c.reply);
  }
  // with_text_taken puts 5, the id and a newline in front of an existing reply.
  EXPECT_EQ(with_text_taken("id-1", "1null"), "5id-1\n1null");
  EXPECT_EQ(refusal_text(bridge::kMalformedText), "0A chamada ao Ivra está malformada.");
}

TEST(BridgeReply, ALongTextIsHeldAndThenNamedOnly) {
  SharedText shared;
  // A text exactly kLongText bytes long is held. The reply is the new-text tag, the id, a newline
  // and then the text itself.
  const std::string text(bridge::kLongText, 'x');
  const auto first = reply_text({true, text, true}, "", shared);
  ASSERT_EQ(first[0], bridge::kNewText);
  const auto id = first.substr(1, first.find('\n') - 1);
  EXPECT_EQ(first.substr(first.find('\n') + 1), text);
  // Sending the same text again to a page that names its id gives only 4 followed by the id.
  EXPECT_EQ(reply_text({true, text, true}, id, shared), "4" + id);
  // A page naming another id, or a changed text, gets the text again under a new id.
  EXPECT_EQ(reply_text({true, text, true}, "other", shared)[0], bridge::kNewText);
  const auto changed = reply_text({true, text + "y", true}, id, shared);
  EXPECT_EQ(changed[0], bridge::kNewText);
  EXPECT_NE(changed.substr(1, changed.find('\n') - 1), id);
  // clear forgets the held text, so the id no longer matches.
  shared.clear();
  EXPECT_FALSE(shared.held_as(id));
}

TEST(BridgeReply, AnAnswerHoldingATextNamesItAndTheTextIsThenNamedOnly) {
  SharedText shared;
  const auto stored = std::make_shared<const std::string>(bridge::kLongText, 'r');
  // An answer that carries a stored text gets the text-taken tag, an id and a newline, followed by
  // the normal reply.
  const auto reply = reply_text({true, "null", false, stored}, "", shared);
  ASSERT_EQ(reply[0], bridge::kTextTaken);
  const auto id = reply.substr(1, reply.find('\n') - 1);
  EXPECT_EQ(reply.substr(reply.find('\n') + 1), "1null");
  // The next read of that text, by a page holding the id, is named only.
  EXPECT_EQ(reply_text({true, *stored, true}, id, shared), "4" + id);
  // A refusal holds nothing.
  EXPECT_EQ(reply_text({false, "x", false, stored}, id, shared), "0x");
  EXPECT_TRUE(shared.held_as(id));
}

TEST(BridgeReply, ParksLongRepliesOnceEach) {
  ParkedReplies parked;
  EXPECT_EQ(parked.message_for("1short"), "1short");
  // The reply is kInlineReply + 1 bytes long, so it is parked and the message is only the parked
  // tag and a key.
  const std::string long_reply = "1" + std::string(bridge::kInlineReply, 'a');
  const auto message = parked.message_for(long_reply);
  ASSERT_EQ(message[0], bridge::kParked);
  EXPECT_EQ(parked.take(message.substr(1)), long_reply);
  // A parked reply can be taken once, and a second take finds nothing.
  EXPECT_FALSE(parked.take(message.substr(1)));
  const auto again = parked.message_for(long_reply);
  parked.clear();
  EXPECT_FALSE(parked.take(again.substr(1)));
}

TEST(BridgeReply, NewTextIdsAreRandomVersionFourUuids) {
  const auto id = random_uuid();
  EXPECT_EQ(id.size(), 36u);
  // Position 14 holds the version digit of a UUID, which is 4 for random ones.
  EXPECT_EQ(id[14], '4');
  EXPECT_NE(id, random_uuid());
}

TEST(Utf8Text, ReplacesEachBadByteAndNul) {
  struct Case {
    std::string text;
    std::string valid;
  };
  const std::string r = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"plain ção 😀", "plain ção 😀"},
      {"a\0b"s, "a" + r + "b"},
      {"\xC3", r},                             // cut short
      {"\xC0\xAF", r + r},                     // overlong
      {"\xED\xA0\x80", r + r + r},             // surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},     // past U+10FFFF
      {"x\xFFy\xE2\x82\xAC", "x" + r + "y€"},  // stray byte, then a valid sequence
  };
  // Each case compares the whole output. The counts of U+FFFD show that each rejected byte is
  // replaced on its own.
  for (const auto& c : cases) EXPECT_EQ(valid_utf8(c.text), c.valid);
}

}  // namespace
}  // namespace ivra::platform
