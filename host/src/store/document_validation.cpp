#include "store/document_validation.h"

#include <simdjson.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>

namespace ivra {
namespace {

constexpr std::uint64_t kRevisionLimit = std::uint64_t{1} << 53;

#if defined(__SANITIZE_ADDRESS__)
#define IVRA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define IVRA_ADDRESS_SANITIZER 1
#endif
#endif

// simdjson may read up to SIMDJSON_PADDING bytes past the text. That is harmless when those
// bytes lie on the page that holds the last byte of the text (the page is mapped), which is
// nearly always the case; otherwise the parser works on a padded copy. Under the address
// sanitizer every read past the end is reported, so there the copy is always made.
bool padding_is_readable(std::string_view text) {
#ifdef IVRA_ADDRESS_SANITIZER
  (void)text;
  return false;
#else
  static const std::uintptr_t page_size = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  if (text.empty()) return false;
  auto last = reinterpret_cast<std::uintptr_t>(text.data()) + text.size() - 1;
  return last / page_size == (last + simdjson::SIMDJSON_PADDING) / page_size;
#endif
}

simdjson::dom::parser& thread_parser() {
  thread_local simdjson::dom::parser parser;
  return parser;
}

using simdjson::dom::element_type;

bool is_integer_one(simdjson::dom::element value) {
  if (value.type() == element_type::INT64) return value.get_int64().value_unsafe() == 1;
  if (value.type() == element_type::UINT64) return value.get_uint64().value_unsafe() == 1;
  return false;
}

// A non-negative integer written without fraction or exponent, below 2^53. simdjson types a
// number with a fraction or an exponent as DOUBLE, and one above INT64_MAX as UINT64 (too
// large here in any case).
std::optional<std::uint64_t> read_revision(simdjson::dom::element value) {
  if (value.type() != element_type::INT64) return std::nullopt;
  std::int64_t number = value.get_int64().value_unsafe();
  if (number < 0 || static_cast<std::uint64_t>(number) >= kRevisionLimit) return std::nullopt;
  return static_cast<std::uint64_t>(number);
}

Result<std::uint64_t> refuse(std::string message) {
  return Result<std::uint64_t>::failure(std::move(message));
}

}  // namespace

Result<std::uint64_t> validate_document(std::string_view text) {
  if (text.size() > kMaxDocumentBytes) {
    return refuse("O workspace ultrapassa o limite de 50 MB por documento.");
  }
  bool copy_needed = !padding_is_readable(text);
  simdjson::dom::element root;
  if (thread_parser().parse(text.data(), text.size(), copy_needed).get(root) != simdjson::SUCCESS) {
    return refuse("O documento do workspace não contém um JSON válido.");
  }
  simdjson::dom::object workspace;
  if (root.get_object().get(workspace) != simdjson::SUCCESS) {
    return refuse("O documento do workspace deve ser um objeto JSON.");
  }

  simdjson::dom::element version;
  if (workspace["version"].get(version) != simdjson::SUCCESS || !is_integer_one(version)) {
    return refuse("A versão do workspace não é compatível com este aplicativo.");
  }
  simdjson::dom::element revision_value;
  std::optional<std::uint64_t> revision;
  if (workspace["revision"].get(revision_value) == simdjson::SUCCESS) {
    revision = read_revision(revision_value);
  }
  if (!revision) return refuse("A revisão do workspace é inválida.");

  for (const char* name : {"subjects", "nodes", "tasks", "resources", "sessions"}) {
    simdjson::dom::element member;
    if (workspace[name].get(member) != simdjson::SUCCESS || !member.is_array()) {
      return refuse(std::string("A coleção ") + name + " do workspace é inválida.");
    }
  }
  for (const char* name : {"settings", "timer"}) {
    simdjson::dom::element member;
    if (workspace[name].get(member) != simdjson::SUCCESS || !member.is_object()) {
      return refuse(std::string("A seção ") + name + " do workspace é inválida.");
    }
  }
  return Result<std::uint64_t>::success(*revision);
}

}  // namespace ivra
