/*
 * Sends desktop notifications through libnotify behind the Notifier interface;
 * make_system_notifier builds the one implementation, which initialises libnotify when constructed
 * and uninitialises it when destroyed.
 */
#include <libnotify/notify.h>

#include <memory>
#include <mutex>

#include "platform/shell.h"

namespace ivra::platform {

namespace {

// libnotify keeps process-wide state without locking, so every call goes through one mutex.
class LibnotifyNotifier final : public Notifier {
 public:
  explicit LibnotifyNotifier(const std::string& application_name) {
    notify_init(application_name.c_str());
  }

  ~LibnotifyNotifier() override { notify_uninit(); }

  bool server_available() override {
    std::lock_guard lock(mutex_);
    char* name = nullptr;
    char* vendor = nullptr;
    char* version = nullptr;
    char* spec_version = nullptr;
    // Whether the notification server answers a request for its info is the availability test;
    // each returned string is freed whether or not it answered.
    const bool answered = notify_get_server_info(&name, &vendor, &version, &spec_version);
    g_free(name);
    g_free(vendor);
    g_free(version);
    g_free(spec_version);
    return answered;
  }

  Result<void> show(const std::string& title, const std::string& body) override {
    std::lock_guard lock(mutex_);
    NotifyNotification* notification =
        notify_notification_new(title.c_str(), body.c_str(), nullptr);
    GError* error = nullptr;
    const bool shown = notify_notification_show(notification, &error);
    // The notification object is released at once, since the outcome is already held in `shown`
    // and `error`.
    g_object_unref(notification);
    if (shown) return Result<void>::success();
    // A failure that brings no GError gets a fixed message instead.
    std::string message = error != nullptr ? error->message : "o servidor de notificações recusou";
    if (error != nullptr) g_error_free(error);
    return Result<void>::failure(message);
  }

 private:
  std::mutex mutex_;
};

}  // namespace

std::unique_ptr<Notifier> make_system_notifier(const std::string& application_name) {
  return std::make_unique<LibnotifyNotifier>(application_name);
}

}  // namespace ivra::platform
