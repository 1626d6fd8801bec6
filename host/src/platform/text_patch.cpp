#include "platform/text_patch.h"

#include <simdjson.h>

#include <cstdint>
#include <utility>
#include <variant>

#include "common/parser_shelf.h"

namespace ivra::platform {
namespace {

using simdjson::dom::element_type;

std::optional<std::uint64_t> whole_number(simdjson::dom::element value) {
  if (value.type() == element_type::UINT64) return value.get_uint64().value_unsafe();
  if (value.type() != element_type::INT64) return std::nullopt;
  const std::int64_t number = value.get_int64().value_unsafe();
  if (number < 0) return std::nullopt;
  return static_cast<std::uint64_t>(number);
}

struct PieceRun {
  std::size_t first;
  std::size_t count;
};

// `count` consecutive base pieces from `first`, when the base has them.
std::optional<PieceRun> base_run(const PiecedText& base, simdjson::dom::array run) {
  if (run.size() != 2) return std::nullopt;
  auto first = whole_number(run.at(0).value_unsafe());
  auto count = whole_number(run.at(1).value_unsafe());
  const std::size_t pieces = base.piece_ends.size();
  if (!first || !count || *count == 0 || *first >= pieces || *count > pieces - *first) {
    return std::nullopt;
  }
  return PieceRun{static_cast<std::size_t>(*first), static_cast<std::size_t>(*count)};
}

// The bytes of `base` that a run of its pieces covers.
std::pair<std::size_t, std::size_t> span_of(const PiecedText& base, PieceRun pieces) {
  const std::size_t begin = pieces.first == 0 ? 0 : base.piece_ends[pieces.first - 1];
  return {begin, base.piece_ends[pieces.first + pieces.count - 1]};
}

// The last cut of a base is its size.
bool base_is_whole(const PiecedText& base) {
  const std::size_t size = base.text ? base.text->size() : 0;
  return base.piece_ends.empty() || base.piece_ends.back() == size;
}

// How many bytes of the UTF-8 `text` the first `units` UTF-16 code units take: a character of
// four bytes is two units. Nothing when the text is shorter, or the count ends inside a
// character or is not at a character's start.
std::optional<std::size_t> utf8_size_of_units(std::string_view text, std::uint64_t units) {
  std::size_t at = 0;
  while (units > 0) {
    if (at >= text.size()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC0 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                                             : 4;
    const std::uint64_t taken = length == 4 ? 2 : 1;
    if (length == 0 || taken > units) return std::nullopt;
    at += length;
    units -= taken;
  }
  if (at > text.size()) return std::nullopt;
  return at;
}

// The steps of a patch, read first, with the size of the text they build; then the text built
// in one allocation.
class PatchSteps {
 public:
  bool add_literal(std::string_view literal, std::size_t max_size) {
    steps_.emplace_back(literal);
    size_ += literal.size();
    return size_ <= max_size;
  }

  bool add_run(const PiecedText& base, simdjson::dom::array run, std::size_t max_size) {
    auto pieces = base_run(base, run);
    if (!pieces) return false;
    steps_.emplace_back(*pieces);
    const auto [begin, end] = span_of(base, *pieces);
    size_ += end - begin;
    return size_ <= max_size;
  }

  PiecedText build(const PiecedText& base) const {
    const std::string empty;
    const std::string& base_text = base.text ? *base.text : empty;
    auto text = std::make_shared<std::string>();
    text->reserve(size_);
    std::vector<std::size_t> ends;
    for (const auto& step : steps_) {
      if (const auto* literal = std::get_if<std::string_view>(&step)) {
        text->append(*literal);
        ends.push_back(text->size());
        continue;
      }
      const auto& pieces = std::get<PieceRun>(step);
      const auto [begin, end] = span_of(base, pieces);
      const std::size_t start = text->size();
      text->append(base_text, begin, end - begin);
      // The copied pieces keep their cuts, moved to where the run now starts.
      for (std::size_t piece = 0; piece < pieces.count; ++piece) {
        ends.push_back(start + base.piece_ends[pieces.first + piece] - begin);
      }
    }
    return PiecedText{std::move(text), std::move(ends)};
  }

 private:
  std::vector<std::variant<std::string_view, PieceRun>> steps_;
  std::size_t size_ = 0;
};

}  // namespace

PiecedText whole_text(std::shared_ptr<const std::string> text) {
  const std::size_t size = text ? text->size() : 0;
  return PiecedText{std::move(text), {size}};
}

std::optional<PiecedText> apply_text_patch(const PiecedText& base, std::string_view patch,
                                           std::size_t max_size) {
  if (!base_is_whole(base)) return std::nullopt;
  ParserShelf::Lease parser = json_parsers().take();
  simdjson::dom::array elements;
  if (parser->parse(patch.data(), patch.size(), true).get_array().get(elements)) {
    return std::nullopt;
  }
  PatchSteps steps;
  for (simdjson::dom::element element : elements) {
    std::string_view literal;
    simdjson::dom::array run;
    if (element.get_string().get(literal) == simdjson::SUCCESS) {
      if (!steps.add_literal(literal, max_size)) return std::nullopt;
    } else if (element.get_array().get(run) != simdjson::SUCCESS ||
               !steps.add_run(base, run, max_size)) {
      return std::nullopt;
    }
  }
  return steps.build(base);
}

std::optional<PiecedText> apply_posted_patch(const PiecedText& base, std::string_view body,
                                             std::size_t max_size) {
  if (!base_is_whole(base)) return std::nullopt;
  const std::size_t cut = body.find('\n');
  if (cut == std::string_view::npos) return std::nullopt;
  ParserShelf::Lease parser = json_parsers().take();
  simdjson::dom::array elements;
  if (parser->parse(body.data(), cut, true).get_array().get(elements)) return std::nullopt;
  std::string_view texts = body.substr(cut + 1);
  if (!simdjson::validate_utf8(texts.data(), texts.size())) return std::nullopt;
  PatchSteps steps;
  for (simdjson::dom::element element : elements) {
    simdjson::dom::array run;
    if (auto units = whole_number(element)) {
      auto bytes = utf8_size_of_units(texts, *units);
      if (!bytes || !steps.add_literal(texts.substr(0, *bytes), max_size)) return std::nullopt;
      texts.remove_prefix(*bytes);
    } else if (element.get_array().get(run) != simdjson::SUCCESS ||
               !steps.add_run(base, run, max_size)) {
      return std::nullopt;
    }
  }
  // Texts no length named would be lost.
  if (!texts.empty()) return std::nullopt;
  return steps.build(base);
}

}  // namespace ivra::platform
