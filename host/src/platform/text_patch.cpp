#include "platform/text_patch.h"

#include <simdjson.h>

#include <cstdint>
#include <utility>
#include <variant>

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

}  // namespace

PiecedText whole_text(std::shared_ptr<const std::string> text) {
  const std::size_t size = text ? text->size() : 0;
  return PiecedText{std::move(text), {size}};
}

std::optional<PiecedText> apply_text_patch(const PiecedText& base, std::string_view patch,
                                           std::size_t max_size) {
  const std::string empty;
  const std::string& base_text = base.text ? *base.text : empty;
  if (!base.piece_ends.empty() && base.piece_ends.back() != base_text.size()) return std::nullopt;
  thread_local simdjson::dom::parser parser;
  simdjson::dom::array elements;
  if (parser.parse(patch.data(), patch.size(), true).get_array().get(elements)) {
    return std::nullopt;
  }

  // First read every element and the size of the result, then build it in one allocation.
  std::vector<std::variant<std::string_view, PieceRun>> steps;
  std::size_t size = 0;
  for (simdjson::dom::element element : elements) {
    std::string_view literal;
    simdjson::dom::array run;
    if (element.get_string().get(literal) == simdjson::SUCCESS) {
      steps.emplace_back(literal);
      size += literal.size();
      if (size > max_size) return std::nullopt;
    } else if (element.get_array().get(run) == simdjson::SUCCESS) {
      auto pieces = base_run(base, run);
      if (!pieces) return std::nullopt;
      steps.emplace_back(*pieces);
      const auto [begin, end] = span_of(base, *pieces);
      size += end - begin;
      if (size > max_size) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }

  auto text = std::make_shared<std::string>();
  text->reserve(size);
  std::vector<std::size_t> ends;
  for (const auto& step : steps) {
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

}  // namespace ivra::platform
