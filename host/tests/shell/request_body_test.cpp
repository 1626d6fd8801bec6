/*
 * Checks read_bounded_body against in-memory GIO streams. A body at or under the limit comes back
 * whole, and a null stream reads as empty text. A body over the limit fails with
 * bridge::kTooLongText after the reader takes exactly one byte past the limit.
 */
#include "platform/gtk/request_body.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/bridge_protocol.h"

namespace ivra::platform {
namespace {

// A stream of `size` bytes that counts how many were read from it.
struct CountingBody {
  explicit CountingBody(std::size_t size) : text(size, 'x') {
    // The stream borrows text's buffer without a destroy callback, so text must outlive stream;
    // being declared first, it is built before and destroyed after.
    stream =
        g_memory_input_stream_new_from_data(text.data(), static_cast<gssize>(text.size()), nullptr);
  }
  ~CountingBody() { g_object_unref(stream); }
  std::size_t consumed() const {
    return static_cast<std::size_t>(g_seekable_tell(G_SEEKABLE(stream)));
  }
  std::string text;
  GInputStream* stream;
};

TEST(RequestBody, ReadsABodyUpToTheLimitWhole) {
  for (std::size_t size : {std::size_t{0}, std::size_t{10}, std::size_t{3 << 20}}) {
    CountingBody body(size);
    auto read = read_bounded_body(body.stream, 3 << 20);
    ASSERT_TRUE(read) << size;
    EXPECT_EQ(*read.value(), body.text);
  }
  EXPECT_EQ(*read_bounded_body(nullptr, 10).value(), "");
}

TEST(RequestBody, StopsReadingAsSoonAsTheBodyPassesTheLimit) {
  CountingBody body(20 << 20);
  auto read = read_bounded_body(body.stream, 3 << 20);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error(), bridge::kTooLongText);
  // The limit is 3 << 20 = 3145728, so 3145729 bytes are consumed and the rest of the 20 MiB body
  // stays unread.
  EXPECT_EQ(body.consumed(), (3u << 20) + 1);
}

}  // namespace
}  // namespace ivra::platform
