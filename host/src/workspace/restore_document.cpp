#include "workspace/restore_document.h"

#include <simdjson.h>

#include <optional>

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

// The workspace object's text: the envelope's last "workspace" member when the text has a
// "format" member (as the page reads it), else the whole text.
std::optional<std::string_view> workspace_text(ondemand::parser& parser,
                                               const simdjson::padded_string& text) {
  ondemand::document document;
  ondemand::object root;
  if (parser.iterate(text).get(document) || document.get_object().get(root)) return std::nullopt;
  std::optional<std::string_view> workspace;
  bool envelope = false;
  for (auto field : root) {
    std::string_view key;
    ondemand::value value;
    std::string_view raw;
    if (field.unescaped_key().get(key) || field.value().get(value) || raw_value(value).get(raw)) {
      return std::nullopt;
    }
    if (key == "format") envelope = true;
    if (key == "workspace") workspace = raw;
  }
  if (!envelope) return std::string_view(text.data(), text.size());
  return workspace;
}

}  // namespace

Result<std::string> restored_document(std::string_view backup_text, std::uint64_t revision,
                                      std::string_view timer_json) {
  if (backup_text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    backup_text.remove_prefix(kByteOrderMark.size());
  }
  ondemand::parser parser;
  const simdjson::padded_string padded(backup_text);
  auto workspace_source = workspace_text(parser, padded);
  if (!workspace_source) return Built::failure(kNoWorkspaceText);

  // The workspace is parsed on its own, from a compact copy (the store keeps compact text; a
  // downloaded backup is indented), so that its members are read from their own text.
  std::string workspace_copy(workspace_source->size() + simdjson::SIMDJSON_PADDING, '\0');
  std::size_t compact_size = 0;
  if (simdjson::minify(workspace_source->data(), workspace_source->size(), workspace_copy.data(),
                       compact_size) != simdjson::SUCCESS) {
    return Built::failure(kNoWorkspaceText);
  }
  ondemand::document document;
  ondemand::object workspace;
  if (parser.iterate(workspace_copy.data(), compact_size, workspace_copy.size()).get(document) ||
      document.get_object().get(workspace)) {
    return Built::failure(kNoWorkspaceText);
  }
  std::string out;
  out.reserve(compact_size + timer_json.size() + 32);
  out.push_back('{');
  for (auto field : workspace) {
    std::string_view key;
    ondemand::value value;
    std::string_view raw;
    if (field.unescaped_key().get(key) || field.value().get(value) || raw_value(value).get(raw)) {
      return Built::failure(kNoWorkspaceText);
    }
    if (key == "revision" || key == "timer") continue;
    append_key(out, key);
    out.append(raw);
    out.push_back(',');
  }
  out.append("\"revision\":").append(std::to_string(revision));
  out.append(",\"timer\":").append(timer_json).push_back('}');
  return Built::success(std::move(out));
}

Result<std::string> restore_backup_text(HostState& state, std::string_view backup_text,
                                        std::uint64_t expected_revision, std::uint64_t revision,
                                        std::string_view timer_json) {
  auto document = restored_document(backup_text, revision, timer_json);
  if (!document) return document;
  auto saved = save_document(state, document.value(), expected_revision, true);
  if (!saved) return Built::failure(saved.error());
  return document;
}

}  // namespace ivra
