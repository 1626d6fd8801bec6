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
// Pure and thread-safe (each thread reuses its own parser).
Result<std::uint64_t> validate_document(std::string_view text);

}  // namespace ivra
