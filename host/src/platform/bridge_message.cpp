/*
 * Turns a page's bridge message into a PageCall. A message is refused with a protocol text when
 * its key differs from the frame key, when a required field is missing, or when a field holds NUL.
 * decode_message takes fields that are already separated. decode_posted_call takes a
 * percent-escaped name and a query in which args, text, known and patch may each appear only once
 * and must unescape cleanly.
 */
#include "platform/bridge_message.h"

#include <utility>

#include "platform/bridge_protocol.h"

namespace ivra::platform {
namespace {

bool holds_nul(const std::optional<std::string>& text) {
  return text && text->find('\0') != std::string::npos;
}

Result<PageCall> refuse(std::string_view text) {
  return Result<PageCall>::failure(std::string(text));
}

int hex_value(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  return -1;
}

// The value of `key` in an address query; nullopt when absent or badly escaped.
std::optional<std::string> query_value(std::string_view query, std::string_view key,
                                       bool& well_formed) {
  // Every pair is scanned even after a match, so a repeated key or a bad escape sets well_formed
  // to false; the last value wins. A pair without '=' reads as an empty value.
  std::optional<std::string> found;
  while (!query.empty()) {
    const auto end = query.find('&');
    const auto pair = query.substr(0, end);
    query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
    const auto equals = pair.find('=');
    // Keys are compared raw, without unescaping, so an escaped key does not match.
    if (pair.substr(0, equals) != key) continue;
    auto value = unescape_component(equals == std::string_view::npos ? std::string_view()
                                                                     : pair.substr(equals + 1));
    if (!value || found) well_formed = false;
    found = std::move(value);
  }
  return found;
}

}  // namespace

std::optional<std::string> unescape_component(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '%') {
      result.push_back(text[at]);
      continue;
    }
    if (text.size() - at < 3) return std::nullopt;
    const int high = hex_value(text[at + 1]);
    const int low = hex_value(text[at + 2]);
    // %00 is refused, so an unescaped value never holds NUL. A '%' with fewer than two characters
    // after it also fails.
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
    result.push_back(static_cast<char>(high * 16 + low));
    at += 2;
  }
  return result;
}

Result<PageCall> decode_message(MessageFields fields, std::string_view frame_key) {
  // The key is checked first, so a message from another frame gets the foreign-page text even when
  // it is also malformed.
  if (!fields.key || *fields.key != frame_key) return refuse(bridge::kForeignPageText);
  if (!fields.name || !fields.args) return refuse(bridge::kMalformedText);
  for (const auto* field :
       {&fields.name, &fields.args, &fields.known, &fields.text, &fields.patch}) {
    if (holds_nul(*field)) return refuse(bridge::kMalformedText);
  }
  PageCall call;
  call.name = std::move(*fields.name);
  call.args = std::move(*fields.args);
  call.known = fields.known.value_or("");
  // A patch is accepted only together with a non-empty text member, which becomes
  // call.text_member.
  if (fields.patch) {
    if (!fields.text || fields.text->empty()) return refuse(bridge::kMalformedText);
    call.text_member = std::move(*fields.text);
    call.patched = true;
    call.patch = std::move(fields.patch);
  }
  return Result<PageCall>::success(std::move(call));
}

Result<PageCall> decode_posted_call(std::string_view escaped_name, std::string_view query,
                                    std::optional<std::string_view> key,
                                    std::string_view frame_key) {
  if (!key || *key != frame_key) return refuse(bridge::kForeignPageText);
  bool well_formed = true;
  auto name = unescape_component(escaped_name);
  auto args = query_value(query, "args", well_formed);
  auto member = query_value(query, "text", well_formed);
  auto known = query_value(query, "known", well_formed);
  auto patched = query_value(query, "patch", well_formed);
  // A posted call must always name a non-empty text member. known is optional, and patch counts as
  // set only when its value is exactly "1".
  if (!well_formed || !name || !args || !member || member->empty()) {
    return refuse(bridge::kMalformedText);
  }
  PageCall call;
  call.name = std::move(*name);
  call.args = std::move(*args);
  call.text_member = std::move(*member);
  call.known = known.value_or("");
  call.patched = patched == "1";
  return Result<PageCall>::success(std::move(call));
}

}  // namespace ivra::platform
