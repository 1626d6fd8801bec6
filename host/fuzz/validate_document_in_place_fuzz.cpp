// The in-place parse that release builds use on most documents (no copy: the parser reads
// ahead past the text into whatever follows it) gives the same answer as the padded copy,
// whatever bytes follow the text, and reads nothing beyond its read-ahead allowance: the
// buffer ends exactly there, so the address sanitizer reports any read past it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "store/document_validation.h"

namespace {

// Fills what follows the text with bytes that would change the answer if the parser took
// them for part of it: the text itself again, digits, quotes, a brace and NUL bytes.
void fill_junk(char* junk, std::string_view text, int variant) {
  static constexpr char kPatterns[] = {'9', '"', '}', '\0', ' '};
  for (std::size_t i = 0; i < ivra::kParserReadAhead; ++i) {
    if (variant == 0 && !text.empty()) {
      junk[i] = text[i % text.size()];
    } else {
      junk[i] = kPatterns[(variant + i) % sizeof kPatterns];
    }
  }
}

bool same_answer(const ivra::Result<std::uint64_t>& a, const ivra::Result<std::uint64_t>& b) {
  if (a.ok() != b.ok()) return false;
  return a.ok() ? a.value() == b.value() : a.error() == b.error();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  // Under the address sanitizer this always parses a padded copy.
  auto padded = ivra::validate_document(std::string(input));

  char* buffer = static_cast<char*>(std::malloc(size + ivra::kParserReadAhead));
  if (size > 0) std::memcpy(buffer, data, size);
  std::string_view text(buffer, size);
  for (int variant = 0; variant < 3; ++variant) {
    fill_junk(buffer + size, input, variant);
    if (!same_answer(padded, ivra::validate_document_in_place(text))) __builtin_trap();
  }
  std::free(buffer);
  return 0;
}
