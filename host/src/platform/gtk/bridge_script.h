#pragma once

#include <string>
#include <string_view>

namespace ivra::platform {

// The script injected at document start into the top frame, before any page script: it keeps
// the message handler and fetch as they were before the page ran, and defines the frozen
// window.__IVRA_HOST__ = { invoke(name, args, options), connect(makeClient) }. The protocol
// itself is the page's (session/bridge/): connect hands the first caller the transport (post a
// message, fetch a path of the UI scheme, both carrying `frame_key`), and invoke runs the
// client it made. Only this frame holds the key, so only it can call the host.
std::string bridge_script(std::string_view frame_key);

}  // namespace ivra::platform
