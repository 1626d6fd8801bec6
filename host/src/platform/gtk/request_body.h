#pragma once

#include <gio/gio.h>

#include <cstddef>
#include <memory>
#include <string>

#include "common/result.h"

namespace ivra::platform {

// Reads a posted body whole, but never more than `limit` bytes: a longer body is refused as
// soon as its reading passes the limit, without buffering the rest. A null stream is an empty
// body. Fails with the bridge's refusal text. Blocking; call it on a worker thread.
Result<std::shared_ptr<const std::string>> read_bounded_body(GInputStream* body, std::size_t limit);

}  // namespace ivra::platform
