#include "store/document_validation.h"

#include <simdjson.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/json_text.h"
#include "common/parser_shelf.h"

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

constexpr std::array<std::string_view, 5> kCollectionNames = {"subjects", "nodes", "tasks",
                                                              "resources", "sessions"};
constexpr std::array<std::string_view, 2> kSectionNames = {"settings", "timer"};

// The members the checks look at. When a name repeats, the last occurrence counts, as it
// does for the UI's JSON reader.
struct Members {
  std::optional<simdjson::dom::element> version;
  std::optional<simdjson::dom::element> revision;
  std::array<std::optional<simdjson::dom::element>, kCollectionNames.size()> collections;
  std::array<std::optional<simdjson::dom::element>, kSectionNames.size()> sections;
};

template <std::size_t N>
bool assign_named(const std::array<std::string_view, N>& names,
                  std::array<std::optional<simdjson::dom::element>, N>& slots, std::string_view key,
                  simdjson::dom::element value) {
  for (std::size_t i = 0; i < N; ++i) {
    if (key == names[i]) {
      slots[i] = value;
      return true;
    }
  }
  return false;
}

Members read_members(simdjson::dom::object workspace) {
  Members members;
  for (simdjson::dom::key_value_pair member : workspace) {
    if (member.key == "version") {
      members.version = member.value;
    } else if (member.key == "revision") {
      members.revision = member.value;
    } else if (!assign_named(kCollectionNames, members.collections, member.key, member.value)) {
      assign_named(kSectionNames, members.sections, member.key, member.value);
    }
  }
  return members;
}

Result<std::uint64_t> refuse(std::string message) {
  return Result<std::uint64_t>::failure(std::move(message));
}

static_assert(simdjson::SIMDJSON_PADDING <= kParserReadAhead);

Result<std::uint64_t> check_document(std::string_view text, bool copy_needed) {
  if (text.size() > kMaxDocumentBytes) {
    return refuse("O workspace ultrapassa o limite de 50 MB por documento.");
  }
  // The elements read below live in the parser: it stays leased until the checks are done.
  ParserShelf::Lease parser = json_parsers().take();
  simdjson::dom::element root;
  if (parse_json_text(*parser, text, copy_needed, root) != simdjson::SUCCESS) {
    return refuse("O documento do workspace não contém um JSON válido.");
  }
  simdjson::dom::object workspace;
  if (root.get_object().get(workspace) != simdjson::SUCCESS) {
    return refuse("O documento do workspace deve ser um objeto JSON.");
  }

  Members members = read_members(workspace);
  if (!members.version || !is_integer_one(*members.version)) {
    return refuse("A versão do workspace não é compatível com este aplicativo.");
  }
  std::optional<std::uint64_t> revision;
  if (members.revision) revision = read_revision(*members.revision);
  if (!revision) return refuse("A revisão do workspace é inválida.");

  for (std::size_t i = 0; i < kCollectionNames.size(); ++i) {
    if (!members.collections[i] || !members.collections[i]->is_array()) {
      return refuse("A coleção " + std::string(kCollectionNames[i]) + " do workspace é inválida.");
    }
  }
  for (std::size_t i = 0; i < kSectionNames.size(); ++i) {
    if (!members.sections[i] || !members.sections[i]->is_object()) {
      return refuse("A seção " + std::string(kSectionNames[i]) + " do workspace é inválida.");
    }
  }
  return Result<std::uint64_t>::success(*revision);
}

}  // namespace

Result<std::uint64_t> validate_document(std::string_view text) {
  return check_document(text, !padding_is_readable(text));
}

Result<std::uint64_t> validate_document_in_place(std::string_view text) {
  return check_document(text, false);
}

}  // namespace ivra
