#include "platform/text_patch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ivra::platform {
namespace {

constexpr std::size_t kNoLimit = 1 << 20;

// "{a" "bc" "" "d}" : four pieces, one of them empty.
PiecedText sample_base() {
  return PiecedText{std::make_shared<const std::string>("{abcd}"), {2, 4, 4, 6}};
}

struct PatchCase {
  const char* patch;
  const char* text;
  std::vector<std::size_t> ends;
};

TEST(TextPatch, BuildsTheTextAndKeepsEveryPieceCut) {
  const PatchCase cases[] = {
      {R"([[0,4]])", "{abcd}", {2, 4, 4, 6}},
      {R"(["{x", [1,1], "\u00e7\ud83d\ude00", [3,1]])",
       "{xbc\xc3\xa7\xf0\x9f\x98\x80"
       "d}",
       {2, 4, 10, 12}},
      {R"([[3,1], [0,2], ""])", "d}{abc", {2, 4, 6, 6}},
      {R"(["only \"new\" text"])", "only \"new\" text", {15}},
      {R"([])", "", {}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.patch);
    auto built = apply_text_patch(sample_base(), each.patch, kNoLimit);
    ASSERT_TRUE(built.has_value());
    EXPECT_EQ(*built->text, each.text);
    EXPECT_EQ(built->piece_ends, each.ends);
  }
}

TEST(TextPatch, RefusesWhatIsNotAPatchOfThisBase) {
  for (const char* patch : {
           R"([[0,5]])",                    // past the last piece
           R"([[4,1]])",                    // no such piece
           R"([[1,0]])",                    // an empty run
           R"([[-1,1]])",                   // a negative index
           R"([[0.5,1]])",                  // not a whole number
           R"([[0,1,2]])",                  // not a pair
           R"([["0",1]])",                  // not numbers
           R"([18446744073709551615, 1])",  // a bare number
           R"([null])",
           R"({"0":"x"})",
           R"(["unterminated)",
           R"(["\ud800"])",  // a lone surrogate would not be UTF-8
           "[\"\xff\"]",     // nor would a stray byte
           "",
       }) {
    SCOPED_TRACE(patch);
    EXPECT_FALSE(apply_text_patch(sample_base(), patch, kNoLimit).has_value());
  }
}

TEST(TextPatch, AWholeTextIsOnePieceThatAPatchCanRepeat) {
  auto base = whole_text(std::make_shared<const std::string>("held"));
  EXPECT_EQ(base.piece_ends, std::vector<std::size_t>{4});
  auto built = apply_text_patch(base, R"([[0,1],"!",[0,1]])", kNoLimit);
  ASSERT_TRUE(built.has_value());
  EXPECT_EQ(*built->text, "held!held");
  // Without a base, only new pieces can be named.
  EXPECT_FALSE(apply_text_patch(PiecedText{}, R"([[0,1]])", kNoLimit).has_value());
  EXPECT_EQ(*apply_text_patch(PiecedText{}, R"(["a","b"])", kNoLimit)->text, "ab");
}

TEST(TextPatch, RefusesToBuildPastTheLimit) {
  // Each [0,4] repeats the whole six-byte base: the limit is met exactly, then passed.
  EXPECT_TRUE(apply_text_patch(sample_base(), R"([[0,4],[0,4]])", 12).has_value());
  EXPECT_FALSE(apply_text_patch(sample_base(), R"([[0,4],[0,4]])", 11).has_value());
  EXPECT_FALSE(apply_text_patch(sample_base(), R"(["1234567"])", 6).has_value());
}

// The posted form names each new piece by its length in UTF-16 code units: "ç" is one unit of
// two bytes, the emoji two units of four bytes.
TEST(PostedPatch, BuildsWhatTheSamePatchAsJsonBuilds) {
  const PatchCase cases[] = {
      {"[[0,4]]\n", "{abcd}", {2, 4, 4, 6}},
      {"[2,[1,1],3,[3,1]]\n{x\xc3\xa7\xf0\x9f\x98\x80",
       "{xbc\xc3\xa7\xf0\x9f\x98\x80"
       "d}",
       {2, 4, 10, 12}},
      {"[[3,1],[0,2],0]\n", "d}{abc", {2, 4, 6, 6}},
      {"[15]\nonly \"new\"\ntext", "only \"new\"\ntext", {15}},
      {"[]\n", "", {}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.patch);
    auto built = apply_posted_patch(sample_base(), each.patch, kNoLimit);
    ASSERT_TRUE(built.has_value());
    EXPECT_EQ(*built->text, each.text);
    EXPECT_EQ(built->piece_ends, each.ends);
  }
}

TEST(PostedPatch, RefusesLengthsThatDoNotCutTheTextsExactly) {
  for (const char* body : {
           "[3]\nab",                  // longer than the texts
           "[1]\nab",                  // a text left over
           "[1,1]\n\xf0\x9f\x98\x80",  // a cut inside a surrogate pair
           "[1]\n\xff",                // not UTF-8
           "[[0,5]]\n",                // a run past the last piece
           "[-1]\n",
           "[\"a\"]\na",  // the texts travel after the line, not in it
           "[1]",         // no line end
           "{}\n",
       }) {
    SCOPED_TRACE(body);
    EXPECT_FALSE(apply_posted_patch(sample_base(), body, kNoLimit).has_value());
  }
  EXPECT_FALSE(apply_posted_patch(sample_base(), "[[0,4],7]\n1234567", 12).has_value());
}

}  // namespace
}  // namespace ivra::platform
