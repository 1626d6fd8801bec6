// Parsing JSON text into a simdjson DOM for the host's checks.
#pragma once

#include <simdjson.h>

#include <string_view>

namespace ivra {

// Parses `text` with `parser` into `root`, as `parser.parse(text, copy_needed)` does, except that
// a \u escape of a lone surrogate is taken as valid. JSON allows it and JSON.stringify writes one
// for every string that holds a lone surrogate, but simdjson refuses it; such a text is parsed
// again from a copy where each of those escapes reads \ufffd. The checks read the text's shape
// only, so the text itself is stored and copied as it was given.
simdjson::error_code parse_json_text(simdjson::dom::parser& parser, std::string_view text,
                                     bool copy_needed, simdjson::dom::element& root);

}  // namespace ivra
