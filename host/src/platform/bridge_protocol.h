#pragma once

#include <cstddef>
#include <string_view>

// The host's half of the bridge protocol between the page and the host; docs/bridge.md
// describes it, and session/bridge/protocol.ts names the same values for the page (a test
// checks that both agree).
namespace ivra::platform::bridge {

// The name of the script-message handler the page posts its calls to.
inline constexpr std::string_view kHandlerName = "ivra";

// Every answer is a string whose first character says what follows.
inline constexpr char kResult = '1';     // + the result as JSON
inline constexpr char kError = '0';      // + the error text
inline constexpr char kParked = '2';     // + the id under which the answer waits at kReplyPath
inline constexpr char kNewText = '3';    // + id + newline + a long text result, now held
inline constexpr char kHeldText = '4';   // + id: the result is the text held under that id
inline constexpr char kTextTaken = '5';  // + id + newline + the answer: the patched text's id
inline constexpr char kWholeTextWanted = '6';  // the patch's base is no longer held

// Text members at least this long travel apart from the JSON arguments, and a long text result
// is held by both sides.
inline constexpr std::size_t kLongText = 32 * 1024;
// A patch longer than this is posted rather than carried in the message (page side only).
inline constexpr std::size_t kMessagePatch = 16 * 1024;
// Message replies longer than this are parked and fetched.
inline constexpr std::size_t kInlineReply = 64 * 1024;
// No call takes a text this long (the store refuses documents over 50 MiB with its own text):
// a posted body or a patched text past it is refused before it takes the memory.
inline constexpr std::size_t kLongestText = 64 * 1024 * 1024;

// Paths of the UI scheme: posted calls, and parked replies.
inline constexpr std::string_view kCallPath = "/.ivra-call/";
inline constexpr std::string_view kReplyPath = "/.ivra-reply/";
// The response header of a posted call that names the text the page sent.
inline constexpr std::string_view kTextIdHeader = "X-Ivra-Text-Id";
// The request header, and the message member, that carry the main frame's key.
inline constexpr std::string_view kFrameKeyHeader = "X-Ivra-Frame-Key";

// The host's own refusals.
inline constexpr std::string_view kMalformedText = "A chamada ao Ivra está malformada.";
inline constexpr std::string_view kForeignPageText = "Esta página não pode chamar o Ivra.";
inline constexpr std::string_view kInterruptedText = "A chamada ao Ivra foi interrompida.";
inline constexpr std::string_view kUnreadableText = "A chamada ao Ivra não pôde ser lida.";
inline constexpr std::string_view kTooLongText = "A chamada ao Ivra ultrapassa o limite de 64 MB.";

}  // namespace ivra::platform::bridge
