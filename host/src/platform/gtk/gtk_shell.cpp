/*
 * Implements the platform Shell on GTK and WebKitGTK: one top-level window holding one web view,
 * whose calls go through the Bridge and whose own pages come from the UI scheme.
 * create_main_window must run first. It builds the bridge, the scheme, the content manager, the
 * view and the window in that order, then loads the start page. Window actions asked for from
 * other threads are queued with on_main_thread. The signal handlers apply the navigation rules and
 * the close veto, and reset per-page state when a new page commits. Destroying the window ends
 * gtk_main.
 */
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/gtk/bridge.h"
#include "platform/gtk/idle_memory_trim.h"
#include "platform/gtk/main_thread.h"
#include "platform/gtk/page_crash_recovery.h"
#include "platform/gtk/page_downloads.h"
#include "platform/gtk/startup_probe.h"
#include "platform/gtk/ui_scheme.h"
#include "platform/gtk/web_context.h"
#include "platform/shell.h"

namespace ivra::platform {

namespace {

// Run in the page, in place of closing, when the close is intercepted.
constexpr const char* kCloseRequestedScript =
    "window.dispatchEvent(new Event(\"ivra:close-requested\"));";

// The main window and its web view, with the close veto and the navigation decisions; the UI
// scheme and the bridge live in their own files.
class GtkShell final : public Shell, public WindowService {
 public:
  Result<void> create_main_window(const MainWindowSpec& spec, ShellHooks hooks) override;
  WindowService& window() override { return *this; }
  void watch_fd(int fd, std::function<void()> ready) override;
  // Blocks until gtk_main_quit, which on_destroy calls.
  void run() override { gtk_main(); }

  void set_close_intercepted(bool intercepted) override {
    // Each of these setters hops to the main thread, where every handler also reads and writes
    // this state.
    on_main_thread([this, intercepted] { intercept_close_ = intercepted; });
  }
  void close() override {
    on_main_thread([this] {
      // Destroying skips delete-event, so this closes even while the close is intercepted.
      if (window_ != nullptr) gtk_widget_destroy(window_);
    });
  }
  void request_close() override {
    // gtk_window_close goes through delete-event, so an intercepted close still reaches the page.
    on_main_thread([this] {
      if (window_ != nullptr) gtk_window_close(GTK_WINDOW(window_));
    });
  }
  void set_dark_theme(bool dark) override {
    on_main_thread([dark] {
      g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme",
                   dark ? TRUE : FALSE, nullptr);
    });
  }
  void present(const std::string& startup_id) override {
    // startup_id is captured by value, so the queued task does not depend on the caller's string.
    on_main_thread([this, startup_id] {
      if (window_ == nullptr) return;
      // Deiconifying and showing first bring back a minimized or hidden window before it is
      // presented.
      gtk_window_deiconify(GTK_WINDOW(window_));
      gtk_widget_show(window_);
      // Before presenting, as the toolkit asks: the id carries the launch's user time (X11) or
      // activation token (Wayland), and ends that launch's startup notification.
      if (!startup_id.empty()) gtk_window_set_startup_id(GTK_WINDOW(window_), startup_id.c_str());
      gtk_window_present(GTK_WINDOW(window_));
    });
  }

 private:
  WebKitWebView* new_web_view(const MainWindowSpec& spec, WebKitUserContentManager* content);
  void open_window(const MainWindowSpec& spec);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer self);
  static GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer self);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason,
                                        gpointer self);
  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
  static void on_destroy(GtkWidget*, gpointer self);
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                                    gpointer self);
  static WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer self);

  ShellHooks hooks_;
  // Poked on each call and on each finished load; its release is hooks_.on_quiet.
  IdleMemoryTrim trim_;
  // Declared before scheme_, which is built from *bridge_, so the bridge is created before the
  // scheme and destroyed after it.
  std::unique_ptr<Bridge> bridge_;
  std::unique_ptr<UiScheme> scheme_;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  // Set by the page through set_close_intercepted, and cleared on each committed load and when the
  // page's process ends.
  bool intercept_close_ = false;
};

Result<void> GtkShell::create_main_window(const MainWindowSpec& spec, ShellHooks hooks) {
  hooks_ = std::move(hooks);
  trim_.set_release(hooks_.on_quiet);
  // Calls arrive on the main thread; their bodies run on the worker pool.
  auto on_call = [this](BridgeCall call, BridgeReply reply) {
    trim_.poke();
    hooks_.on_call(std::move(call), std::move(reply));
  };
  bridge_ = std::make_unique<Bridge>(on_call, hooks_.is_own_page, spec.content_policy);
  scheme_ = std::make_unique<UiScheme>(*bridge_, spec.start_page, spec.content_policy);

  // The manager gets the bridge's script and handler before the view is built with it. The view
  // takes its own reference, so this one is released once the view exists.
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  auto installed = bridge_->install(content);
  // On failure, only the content manager has been made, and it is released.
  if (!installed) {
    g_object_unref(content);
    return installed;
  }
#ifdef IVRA_STARTUP_PROBE
  install_startup_probe(content);
#endif
  view_ = new_web_view(spec, content);
  g_object_unref(content);
  // Attached only after the view exists, so calls before this point come from no attached view and
  // are refused.
  bridge_->attach(view_);
  open_window(spec);
  // Comes after open_window because downloads use the window as their parent.
  handle_page_downloads(webkit_web_view_get_context(view_), GTK_WINDOW(window_), spec.automation);
  webkit_web_view_load_uri(view_, scheme_->start_address().c_str());
  gtk_widget_show_all(window_);
  return Result<void>::success();
}

WebKitWebView* GtkShell::new_web_view(const MainWindowSpec& spec,
                                      WebKitUserContentManager* content) {
  // The scheme is registered on the context before any view uses it, so the start address can
  // load.
  WebKitWebContext* context = new_web_context(spec.automation);
  scheme_->register_on(context);
  if (spec.automation) {
    g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), this);
  }
  auto* view = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content,
                   "is-controlled-by-automation", spec.automation, nullptr));
  // The view holds the context now, so this reference is dropped.
  g_object_unref(context);
  apply_view_settings(view);
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(view, "create", G_CALLBACK(on_create), this);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), this);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), this);
  return view;
}

void GtkShell::open_window(const MainWindowSpec& spec) {
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window_), spec.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window_), spec.width, spec.height);
  GdkGeometry geometry{};
  geometry.min_width = spec.min_width;
  geometry.min_height = spec.min_height;
  gtk_window_set_geometry_hints(GTK_WINDOW(window_), nullptr, &geometry, GDK_HINT_MIN_SIZE);
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  g_signal_connect(window_, "delete-event", G_CALLBACK(on_delete), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(on_destroy), this);
}

void GtkShell::watch_fd(int fd, std::function<void()> ready) {
  // The callback lives on the heap. GLib's destroy notify frees it when the source goes away, and
  // returning G_SOURCE_CONTINUE keeps the watch alive after each read.
  auto* owned = new std::function<void()>(std::move(ready));
  g_unix_fd_add_full(
      G_PRIORITY_DEFAULT, fd, G_IO_IN,
      [](gint, GIOCondition, gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_CONTINUE;
      },
      owned, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

gboolean GtkShell::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                    WebKitPolicyDecisionType type, gpointer self) {
  auto* shell = static_cast<GtkShell*>(self);
  // Returning FALSE leaves responses to WebKit's default handling; only navigations and new-window
  // requests are decided here.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const std::string address =
      webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    // The address goes to the hooks, and this view never opens it.
    shell->hooks_.on_new_window(address);
    webkit_policy_decision_ignore(decision);
  } else if (address.rfind("blob:", 0) == 0 && shell->hooks_.is_own_page(address.substr(5))) {
    // A file the page generated and offers with a download name (an import template): saved,
    // never shown in place of the page.
    webkit_policy_decision_download(decision);
  } else if (shell->hooks_.allow_navigation(address)) {
    // Any other navigation is loaded only if allow_navigation accepts it; a refused one is ignored
    // without notice.
    webkit_policy_decision_use(decision);
  } else {
    webkit_policy_decision_ignore(decision);
  }
  return TRUE;
}

// A script's window.open comes here without a new-window decision first.
GtkWidget* GtkShell::on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer self) {
  const char* address = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (address != nullptr) static_cast<GtkShell*>(self)->hooks_.on_new_window(address);
  // Returning nullptr creates no new view.
  return nullptr;
}

void GtkShell::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  auto* shell = static_cast<GtkShell*>(self);
  if (event == WEBKIT_LOAD_FINISHED) shell->trim_.poke();
  // A new page has not asked for the close veto yet.
  if (event != WEBKIT_LOAD_COMMITTED) return;
  // Resetting the veto here means a close goes through until the new page asks for interception
  // again.
  shell->intercept_close_ = false;
  shell->bridge_->page_changed();
}

void GtkShell::on_web_process_terminated(WebKitWebView* view,
                                         WebKitWebProcessTerminationReason reason, gpointer self) {
  // A crashed page cannot finish a close sequence; let the window close.
  static_cast<GtkShell*>(self)->intercept_close_ = false;
  reload_after_page_crash(view, reason);
}

gboolean GtkShell::on_delete(GtkWidget*, GdkEvent*, gpointer self) {
  auto* shell = static_cast<GtkShell*>(self);
  // Returning TRUE stops the close; the window then stays open until close() or a later close that
  // is not intercepted.
  if (!shell->intercept_close_) return FALSE;
  webkit_web_view_evaluate_javascript(shell->view_, kCloseRequestedScript, -1, nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
  return TRUE;
}

void GtkShell::on_destroy(GtkWidget*, gpointer self) {
  auto* shell = static_cast<GtkShell*>(self);
  // Clearing the pointers and detaching the bridge keep later handlers and calls away from the
  // view being destroyed.
  shell->window_ = nullptr;
  shell->view_ = nullptr;
  shell->bridge_->attach(nullptr);
  gtk_main_quit();
}

void GtkShell::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                                     gpointer self) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, g_get_prgname());
  webkit_application_info_set_version(info, 1, 0, 1);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  // The automation session drives the main view instead of getting a new one.
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), self);
}

WebKitWebView* GtkShell::on_create_web_view(WebKitAutomationSession*, gpointer self) {
  // This is nullptr after the window is destroyed.
  return static_cast<GtkShell*>(self)->view_;
}

}  // namespace

Result<std::unique_ptr<Shell>> start_shell(const std::string& program_name,
                                           const std::string& application_name) {
  // The program name is set before the toolkit starts, and on_automation_started reads it back.
  g_set_prgname(program_name.c_str());
  g_set_application_name(application_name.c_str());
  // No argv: the program reads no toolkit options from its command line.
  if (!gtk_init_check(nullptr, nullptr)) {
    return Result<std::unique_ptr<Shell>>::failure(
        "não foi possível abrir a tela gráfica (verifique DISPLAY ou WAYLAND_DISPLAY).");
  }
  return Result<std::unique_ptr<Shell>>::success(std::make_unique<GtkShell>());
}

}  // namespace ivra::platform
