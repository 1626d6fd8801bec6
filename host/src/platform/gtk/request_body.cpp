/*
 * Reads a GInputStream into one string in chunks of up to one mebibyte, stopping at end of stream
 * or as soon as the text passes the limit.
 */
#include "platform/gtk/request_body.h"

#include <algorithm>

#include "platform/bridge_protocol.h"

namespace ivra::platform {

Result<std::shared_ptr<const std::string>> read_bounded_body(GInputStream* body,
                                                             std::size_t limit) {
  using Read = Result<std::shared_ptr<const std::string>>;
  auto text = std::make_shared<std::string>();
  if (body == nullptr) return Read::success(std::move(text));
  constexpr std::size_t kChunk = 1 << 20;
  for (;;) {
    const auto used = text->size();
    // One byte past the limit is enough to know the body is too long.
    const auto wanted = std::min(kChunk, limit + 1 - used);
    text->resize(used + wanted);
    const gssize read = g_input_stream_read(body, text->data() + used, wanted, nullptr, nullptr);
    if (read < 0) return Read::failure(std::string(bridge::kUnreadableText));
    // The string is shrunk back to the bytes actually read.
    text->resize(used + static_cast<std::size_t>(read));
    if (text->size() > limit) return Read::failure(std::string(bridge::kTooLongText));
    if (read == 0) break;
  }
  return Read::success(std::move(text));
}

}  // namespace ivra::platform
