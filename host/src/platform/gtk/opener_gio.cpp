#include <gio/gio.h>

#include <memory>

#include "platform/shell.h"

namespace ivra::platform {

namespace {

Result<void> launch_default(const char* uri) {
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri(uri, nullptr, &error)) return Result<void>::success();
  std::string message = error->message;
  g_error_free(error);
  return Result<void>::failure(message);
}

// g_app_info_launch_default_for_uri picks the handler from the user's MIME associations and
// starts it directly: no shell, no command line of ours.
class GioOpener final : public Opener {
 public:
  Result<void> open_address(const std::string& address) override {
    return launch_default(address.c_str());
  }

  Result<void> open_folder(const std::filesystem::path& folder) override {
    GError* error = nullptr;
    gchar* uri = g_filename_to_uri(folder.c_str(), nullptr, &error);
    if (uri == nullptr) {
      std::string message = error->message;
      g_error_free(error);
      return Result<void>::failure(message);
    }
    auto result = launch_default(uri);
    g_free(uri);
    return result;
  }
};

}  // namespace

std::unique_ptr<Opener> make_system_opener() {
  return std::make_unique<GioOpener>();
}

}  // namespace ivra::platform
