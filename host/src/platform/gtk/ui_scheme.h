#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "platform/gtk/bridge.h"

namespace ivra::platform {

inline constexpr const char* kUiScheme = "ivra";

// Serves ivra://localhost/: the UI files embedded as GResources, under the window's content
// policy, and the bridge's two paths (posted calls, parked replies). The scheme is secure, so
// Web Crypto, storage and Web Locks work. Main thread.
class UiScheme {
 public:
  UiScheme(Bridge& bridge, std::string start_page, std::string content_policy);

  // Registers the scheme on the context; `this` must outlive it.
  void register_on(WebKitWebContext* context);

  // The address of the start page.
  std::string start_address() const;

 private:
  static void serve(WebKitURISchemeRequest* request, gpointer self);
  GBytes* file_bytes(const std::string& path, std::string& type) const;

  Bridge& bridge_;
  std::string start_page_;
  std::string content_policy_;
};

}  // namespace ivra::platform
