#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ivra::platform {

// A long text that the page and the host both hold, cut where the page cut it when it built the
// text from pieces. A text the host produced is one piece.
struct PiecedText {
  std::shared_ptr<const std::string> text;
  std::vector<std::size_t> piece_ends;  // where each piece ends, ascending; the last is the size
};

// The one-piece form of a text.
PiecedText whole_text(std::shared_ptr<const std::string> text);

// Builds a new text from `base` and a patch, the JSON array the page sends instead of a long
// text it mostly holds already. Each element adds pieces, in order: a string is one new piece;
// [first, count] repeats `count` (at least 1) consecutive pieces of `base` from `first`. Gives
// nothing when the patch is not such an array, names pieces that `base` does not have, or would
// build a text longer than `max_size` bytes (a short patch can repeat a long base many times).
std::optional<PiecedText> apply_text_patch(const PiecedText& base, std::string_view patch,
                                           std::size_t max_size);

// The same for the posted form of a patch, which spares both sides escaping the new pieces: a
// first line with the patch's JSON array where each new piece is given as its length in UTF-16
// code units (as the page counts it) instead of its text, then "\n" and the new pieces' texts
// one after the other, in UTF-8. Gives nothing as above, and also when the lengths do not cut
// the texts exactly, between characters.
std::optional<PiecedText> apply_posted_patch(const PiecedText& base, std::string_view body,
                                             std::size_t max_size);

}  // namespace ivra::platform
