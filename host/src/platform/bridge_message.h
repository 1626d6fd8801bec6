#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/result.h"

namespace ivra::platform {

// The members of one page message as the transport read them, each with its full length;
// nullopt when the member is missing or not a string.
struct MessageFields {
  std::optional<std::string> name;
  std::optional<std::string> args;   // the arguments' JSON text
  std::optional<std::string> known;  // id of the long text the page holds
  std::optional<std::string> text;   // with a patch: the member the patch builds
  std::optional<std::string> patch;  // JSON patch of the known text
  std::optional<std::string> key;    // the main frame's key
};

// One call as the page sent it, by message or by posting its long text.
struct PageCall {
  std::string name;
  std::string args;
  std::string known;
  std::string text_member;           // empty when no member travels apart
  bool patched = false;              // the member's text comes as a patch of the known text
  std::optional<std::string> patch;  // a message's patch
};

// Checks a message: only the main frame, which alone holds `frame_key`, may call; the name and
// arguments are required; no member may hold NUL (names and ids never do, and JSON escapes it),
// so a text is never cut short where the host reads it. Fails with the bridge's refusal text.
Result<PageCall> decode_message(MessageFields fields, std::string_view frame_key);

// Checks a posted call: its escaped path segment after the call path, its query ("args", "text",
// optionally "known" and "patch=1") and the key the request carried. Same rules as a message.
Result<PageCall> decode_posted_call(std::string_view escaped_name, std::string_view query,
                                    std::optional<std::string_view> key,
                                    std::string_view frame_key);

// Percent-decoding of one address component; nullopt for a bad escape or an escaped NUL.
std::optional<std::string> unescape_component(std::string_view text);

}  // namespace ivra::platform
