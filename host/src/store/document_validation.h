#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/result.h"

namespace ivra {

// Largest document the store accepts, in bytes (50 MiB).
inline constexpr std::size_t kMaxDocumentBytes = 50u * 1024u * 1024u;

// The host's coarse checks of a workspace document: size, one complete JSON object,
// version 1, a revision below 2^53, the five collections as arrays and the two sections
// as objects. Gives the document's revision or the text of the first rule broken.
// Thread-safe; the parsers it uses stay on the shelf of `json_parsers()` between calls.
Result<std::uint64_t> validate_document(std::string_view text);

// Bytes past the end of a text that the parser may read (and ignore).
inline constexpr std::size_t kParserReadAhead = 64;

// validate_document without the padded copy, for a text followed by at least
// kParserReadAhead readable bytes, whatever they hold. validate_document takes this path
// itself when the text's last page has room; the fuzz target calls it directly, because
// under the address sanitizer validate_document always copies.
Result<std::uint64_t> validate_document_in_place(std::string_view text);

}  // namespace ivra
