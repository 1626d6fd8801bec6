// Any text given to validate_document gives a revision or one of its refusal texts, and the
// same answer whether or not the text sits in a buffer with room after it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "store/document_validation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto result = ivra::validate_document(text);

  std::string roomy(text);
  roomy.reserve(size + 128);
  auto again = ivra::validate_document(roomy);
  if (result.ok() != again.ok()) __builtin_trap();
  if (result.ok()) {
    if (result.value() != again.value() || result.value() >= (std::uint64_t{1} << 53)) {
      __builtin_trap();
    }
  } else if (result.error() != again.error() || result.error().empty()) {
    __builtin_trap();
  }
  return 0;
}
