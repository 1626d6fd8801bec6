#include "workspace/restore_document.h"

#include <simdjson.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "common/json_text.h"
#include "common/parser_shelf.h"
#include "workspace/save_document.h"

namespace ivra {
namespace {

constexpr const char* kNoWorkspaceText = "O backup não contém um workspace válido.";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

using Built = Result<std::string>;

// A reader of the few levels of a JSON text that a restore looks into. It is only given texts
// already checked as JSON, and stops at anything unexpected; the document it helps build is
// checked again before it is stored.

bool is_blank(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

std::size_t skip_blanks(std::string_view text, std::size_t at) {
  while (at < text.size() && is_blank(text[at])) ++at;
  return at;
}

// Just past the string that opens at `at`.
std::size_t string_end(std::string_view text, std::size_t at) {
  std::size_t from = at + 1;
  while (true) {
    const std::size_t quote = text.find('"', from);
    if (quote == std::string_view::npos) return text.size();
    std::size_t slashes = 0;
    while (quote - slashes - 1 > at && text[quote - slashes - 1] == '\\') ++slashes;
    if (slashes % 2 == 0) return quote + 1;
    from = quote + 1;
  }
}

// Just past the value that starts at `at`.
std::size_t value_end(std::string_view text, std::size_t at) {
  int depth = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == '"') {
      at = string_end(text, at);
      if (depth == 0) return at;
      continue;
    }
    if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      if (--depth <= 0) return depth == 0 ? at + 1 : at;
    } else if (depth == 0 && (c == ',' || is_blank(c))) {
      return at;
    }
    ++at;
  }
  return at;
}

// A member as written: its key unescaped, its key's and its value's text.
struct Member {
  std::string key;
  std::string_view key_text;
  std::string_view value;
};

std::string unescaped_key(std::string_view key_text) {
  if (key_text.find('\\') == std::string_view::npos) {
    return std::string(key_text.substr(1, key_text.size() - 2));
  }
  auto key = nlohmann::json::parse(key_text, nullptr, false);
  return key.is_string() ? key.get<std::string>() : std::string();
}

// The members of the object written at `at`, in order.
std::optional<std::vector<Member>> object_members(std::string_view text, std::size_t at) {
  at = skip_blanks(text, at);
  if (at >= text.size() || text[at] != '{') return std::nullopt;
  std::vector<Member> members;
  at = skip_blanks(text, at + 1);
  if (at < text.size() && text[at] == '}') return members;
  while (at < text.size()) {
    if (text[at] != '"') return std::nullopt;
    const std::size_t key_end = string_end(text, at);
    const std::string_view key_text = text.substr(at, key_end - at);
    at = skip_blanks(text, key_end);
    if (at >= text.size() || text[at] != ':') return std::nullopt;
    at = skip_blanks(text, at + 1);
    const std::size_t end = value_end(text, at);
    if (end == at) return std::nullopt;
    members.push_back({unescaped_key(key_text), key_text, text.substr(at, end - at)});
    at = skip_blanks(text, end);
    if (at < text.size() && text[at] == '}') return members;
    if (at >= text.size() || text[at] != ',') return std::nullopt;
    at = skip_blanks(text, at + 1);
  }
  return std::nullopt;
}

// The workspace's members: those of the whole text, or when it has a "format" member (as the
// page reads it), those of its last "workspace" member.
std::optional<std::vector<Member>> workspace_members(std::string_view text) {
  auto root = object_members(text, 0);
  if (!root) return std::nullopt;
  bool envelope = false;
  const Member* workspace = nullptr;
  for (const auto& member : *root) {
    if (member.key == "format") envelope = true;
    if (member.key == "workspace") workspace = &member;
  }
  if (!envelope) return root;
  if (workspace == nullptr) return std::nullopt;
  return object_members(workspace->value, 0);
}

// Tabs and line ends appear in JSON text only as layout (inside strings they are escaped).
// (One search per character: each is a memchr, where a search for any of them is not.)
bool has_layout(std::string_view text) {
  return text.find('\n') != std::string_view::npos || text.find('\t') != std::string_view::npos ||
         text.find('\r') != std::string_view::npos;
}

}  // namespace

Result<std::string> restored_document(std::string_view backup_text, std::uint64_t revision,
                                      std::string_view timer_json) {
  if (backup_text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    backup_text.remove_prefix(kByteOrderMark.size());
  }
  auto members = workspace_members(backup_text);
  if (!members) return Built::failure(kNoWorkspaceText);

  std::size_t length = timer_json.size() + 64;
  for (const auto& member : *members) length += member.key_text.size() + member.value.size() + 2;
  std::string out;
  out.reserve(length);
  out.push_back('{');
  bool layout = false;
  for (const auto& member : *members) {
    if (member.key == "revision" || member.key == "timer") continue;
    out.append(member.key_text).push_back(':');
    out.append(member.value).push_back(',');
    layout = layout || has_layout(member.value);
  }
  out.append("\"revision\":").append(std::to_string(revision));
  out.append(",\"timer\":").append(timer_json).push_back('}');
  if (!layout) return Built::success(std::move(out));

  // An indented backup (a downloaded one) is stored compact, as the page would write it.
  std::string compact(out.size(), '\0');
  std::size_t compact_size = 0;
  if (simdjson::minify(out.data(), out.size(), compact.data(), compact_size) != simdjson::SUCCESS) {
    return Built::failure(kNoWorkspaceText);
  }
  compact.resize(compact_size);
  return Built::success(std::move(compact));
}

Result<void> check_backup_json(std::string_view text, std::size_t readable) {
  ParserShelf::Lease parser = json_parsers().take();
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
    readable -= kByteOrderMark.size();
  }
  const bool copy = readable < text.size() + simdjson::SIMDJSON_PADDING;
  simdjson::dom::element root;
  if (parse_json_text(*parser, text, copy, root) != simdjson::SUCCESS) {
    return Result<void>::failure("O backup não contém um JSON válido.");
  }
  return Result<void>::success();
}

Result<std::string> restore_backup_text(HostState& state, std::string_view backup_text,
                                        std::uint64_t expected_revision, std::uint64_t revision,
                                        std::string_view timer_json, PreparedCopy* prepared) {
  auto document = restored_document(backup_text, revision, timer_json);
  if (!document) return document;
  auto saved = save_document(state, document.value(), expected_revision, true, prepared);
  if (!saved) return Built::failure(saved.error());
  return document;
}

}  // namespace ivra
