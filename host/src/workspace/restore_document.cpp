#include "workspace/restore_document.h"

#include <simdjson.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "workspace/save_document.h"

namespace ivra {
namespace {

namespace ondemand = simdjson::ondemand;

constexpr const char* kNoWorkspaceText = "O backup não contém um workspace válido.";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

using Built = Result<std::string>;

// The JSON text of one value as written in the source. Objects and arrays are skipped whole;
// a scalar's token may carry the blanks after it, which JSON ignores.
simdjson::simdjson_result<std::string_view> raw_value(ondemand::value value) {
  ondemand::json_type type;
  if (auto error = value.type().get(type)) return error;
  if (type == ondemand::json_type::object) {
    ondemand::object object;
    if (auto error = value.get_object().get(object)) return error;
    return object.raw_json();
  }
  if (type == ondemand::json_type::array) {
    ondemand::array array;
    if (auto error = value.get_array().get(array)) return error;
    return array.raw_json();
  }
  return value.raw_json_token();
}

// A key written as JSON.stringify writes it (its escapes need not match the source's).
void append_key(std::string& out, std::string_view key) {
  out.push_back('"');
  for (char c : key) {
    auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (byte < 0x20) {
      constexpr char kDigits[] = "0123456789abcdef";
      out.append("\\u00");
      out.push_back(kDigits[byte >> 4]);
      out.push_back(kDigits[byte & 0x0F]);
    } else {
      out.push_back(c);
    }
  }
  out.append("\":");
}

// A member of the workspace as written: its key (unescaped) and its value's text.
struct Member {
  std::string key;
  std::string_view value;
};

using Members = std::vector<Member>;

// The members of an object being read, in order.
simdjson::error_code read_members(ondemand::object object, Members& members) {
  for (auto field : object) {
    std::string_view key;
    ondemand::value value;
    std::string_view raw;
    if (auto error = field.unescaped_key().get(key)) return error;
    if (auto error = field.value().get(value)) return error;
    if (auto error = raw_value(value).get(raw)) return error;
    members.push_back({std::string(key), raw});
  }
  return simdjson::SUCCESS;
}

// The workspace's members, read in one pass where the text allows it: a bare document, or an
// envelope whose "format" comes before its last "workspace" (as the app writes it). Otherwise
// the last "workspace" member's text is read again on its own (`again`).
simdjson::error_code workspace_members(ondemand::parser& parser, const char* data, std::size_t size,
                                       std::size_t capacity, Members& members,
                                       std::optional<std::string>& again) {
  ondemand::document document;
  ondemand::object root;
  if (auto error = parser.iterate(data, size, capacity).get(document)) return error;
  if (auto error = document.get_object().get(root)) return error;
  Members root_members;
  bool envelope = false;
  bool read_in_place = false;
  for (auto field : root) {
    std::string_view key;
    ondemand::value value;
    if (auto error = field.unescaped_key().get(key)) return error;
    if (auto error = field.value().get(value)) return error;
    if (key == "format") envelope = true;
    if (envelope && key == "workspace") {
      ondemand::object workspace;
      if (auto error = value.get_object().get(workspace)) return error;
      members.clear();
      if (auto error = read_members(workspace, members)) return error;
      read_in_place = true;
      continue;
    }
    std::string_view raw;
    if (auto error = raw_value(value).get(raw)) return error;
    if (key == "workspace") read_in_place = false;
    root_members.push_back({std::string(key), raw});
  }
  if (!envelope) {
    members = std::move(root_members);
    return simdjson::SUCCESS;
  }
  if (read_in_place) return simdjson::SUCCESS;
  for (auto it = root_members.rbegin(); it != root_members.rend(); ++it) {
    if (it->key == "workspace") {
      again = std::string(it->value);
      return simdjson::SUCCESS;
    }
  }
  return simdjson::NO_SUCH_FIELD;
}

// Tabs and line ends only appear in JSON text outside strings (inside, they are escaped).
bool has_layout(std::string_view text) {
  return text.find_first_of("\n\r\t") != std::string_view::npos;
}

}  // namespace

Result<std::string> restored_document(std::string_view backup_text, std::uint64_t revision,
                                      std::string_view timer_json, std::size_t readable) {
  if (backup_text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    backup_text.remove_prefix(kByteOrderMark.size());
    readable -= std::min(readable, kByteOrderMark.size());
  }
  // The parser reads a little past the text; a text without that room is copied.
  std::optional<simdjson::padded_string> padded;
  if (readable < backup_text.size() + simdjson::SIMDJSON_PADDING) {
    padded.emplace(backup_text);
    backup_text = std::string_view(padded->data(), padded->size());
    readable = backup_text.size() + simdjson::SIMDJSON_PADDING;
  }
  ondemand::parser parser;
  Members members;
  std::optional<std::string> again;
  if (workspace_members(parser, backup_text.data(), backup_text.size(), readable, members, again)) {
    return Built::failure(kNoWorkspaceText);
  }
  if (again) {
    members.clear();
    const std::size_t size = again->size();
    again->resize(size + simdjson::SIMDJSON_PADDING);
    ondemand::document document;
    ondemand::object workspace;
    if (parser.iterate(again->data(), size, again->size()).get(document) ||
        document.get_object().get(workspace) || read_members(workspace, members)) {
      return Built::failure(kNoWorkspaceText);
    }
  }

  std::size_t length = timer_json.size() + 64;
  for (const auto& member : members) length += member.key.size() + member.value.size() + 8;
  std::string out;
  out.reserve(length);
  out.push_back('{');
  bool layout = false;
  for (const auto& member : members) {
    if (member.key == "revision" || member.key == "timer") continue;
    append_key(out, member.key);
    out.append(member.value);
    out.push_back(',');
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

Result<std::string> restore_backup_text(HostState& state, std::string_view backup_text,
                                        std::size_t readable, std::uint64_t expected_revision,
                                        std::uint64_t revision, std::string_view timer_json) {
  auto document = restored_document(backup_text, revision, timer_json, readable);
  if (!document) return document;
  auto saved = save_document(state, document.value(), expected_revision, true);
  if (!saved) return Built::failure(saved.error());
  return document;
}

}  // namespace ivra
