#include <glib-unix.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "platform/gtk/bridge_script.h"
#include "platform/gtk/shared_text.h"
#include "platform/gtk/startup_probe.h"
#include "platform/gtk/web_context_settings.h"
#include "platform/mime_types.h"
#include "platform/shell.h"

namespace ivra::platform {

namespace {

constexpr const char* kScheme = "ivra";
constexpr const char* kResourcePrefix = "/app/ivra/ui";
constexpr const char* kCloseRequestedScript =
    "window.dispatchEvent(new Event(\"ivra:close-requested\"));";

// Runs `work` on the main thread, after the work posted before it.
void on_main_thread(std::function<void()> work) {
  auto* owned = new std::function<void()>(std::move(work));
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      owned, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

// Texts at least this long travel unescaped, and the last one stays known to both sides.
constexpr std::size_t kLongText = 32 * 1024;

// No command takes a text this long (the store refuses documents over 50 MiB with its own text),
// so a patch that would build a longer one is refused before it takes the memory.
constexpr std::size_t kLongestPatchedText = 64 * 1024 * 1024;

// Remembers a text that the page sent, when it could be read, as the one both sides hold; `id`
// becomes the id the reply tells the page. Gives the text, or nullptr.
std::shared_ptr<const std::string> share_text(SharedText& shared, std::optional<PiecedText> text,
                                              std::string& id) {
  if (!text) return nullptr;
  auto result = text->text;
  id = shared.remember(std::move(*text));
  return result;
}

// The reply to a patch made against a text that the host no longer holds.
constexpr const char* kWholeTextWanted = "6";

// The reply as the bridge script reads it, always valid UTF-8: "1" + JSON result, "0" + error
// text, or for a long text result "3" + id + newline + the text, or "4" + id when the page holds
// that text already. Built on the worker thread, so large documents are not copied on the main
// thread.
std::string reply_text(BridgeAnswer answer, const std::string& page_id, SharedText& shared) {
  if (answer.ok && answer.plain_text) {
    if (answer.text.size() >= kLongText) return shared.reply_for(std::move(answer.text), page_id);
    return "1" + nlohmann::json(std::move(answer.text))
                     .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  return (answer.ok ? "1" : "0") + valid_utf8(std::move(answer.text));
}

// Large replies do not travel back as script-message values: turning a long text into a
// JavaScript string and serialising it costs the main thread about 40 ms per megabyte. They are
// parked here under a random id instead, and the bridge script fetches them from the UI scheme
// (ivra://localhost/.ivra-reply/<id>), which hands the bytes over without conversion.
// Main thread only.
class ParkedReplies {
 public:
  static constexpr std::size_t kInlineLimit = 64 * 1024;
  static constexpr std::string_view kPathPrefix = "/.ivra-reply/";

  std::string park(std::string text) {
    std::string key = new_text_id();
    replies_.insert_or_assign(key, std::move(text));
    return key;
  }

  // Each reply can be taken once.
  std::optional<std::string> take(const std::string& id) {
    auto found = replies_.find(id);
    if (found == replies_.end()) return std::nullopt;
    std::string text = std::move(found->second);
    replies_.erase(found);
    return text;
  }

  // A new page will not ask for the replies of the old one.
  void clear() { replies_.clear(); }

 private:
  std::map<std::string, std::string> replies_;
};

// One page message waiting for its answer. The WebKit objects are released on the main thread.
class PendingReply {
 public:
  PendingReply(WebKitScriptMessageReply* reply, JSCContext* context, ParkedReplies& parked,
               SharedText& shared)
      : reply_(webkit_script_message_reply_ref(reply)),
        context_(JSC_CONTEXT(g_object_ref(context))),
        parked_(parked),
        shared_(shared) {}
  PendingReply(const PendingReply&) = delete;
  PendingReply& operator=(const PendingReply&) = delete;
  ~PendingReply() { answer({false, "A chamada ao Ivra foi interrompida.", false}); }

  void set_page_id(std::string id) { page_id_ = std::move(id); }

  // Builds the text that the message's patch describes against `base`, on a worker thread; the
  // page and the host then both hold it, and the reply tells the page its id.
  std::shared_ptr<const std::string> read_patch(const PiecedText& base, const std::string& patch) {
    return share_text(shared_, apply_text_patch(base, patch, kLongestPatchedText), text_id_);
  }

  void answer(BridgeAnswer answer) {
    if (reply_ == nullptr) return;
    std::string message = reply_text(std::move(answer), page_id_, shared_);
    if (!text_id_.empty()) message = "5" + text_id_ + "\n" + message;
    send(std::move(message));
  }

  // The patch was made against a text the host no longer holds: the page sends the whole text.
  void ask_for_whole_text() { send(kWholeTextWanted); }

 private:
  void send(std::string message) {
    if (reply_ == nullptr) return;
    auto* reply = std::exchange(reply_, nullptr);
    auto* context = std::exchange(context_, nullptr);
    on_main_thread([reply, context, &parked = parked_, message = std::move(message)]() mutable {
      if (message.size() > ParkedReplies::kInlineLimit) {
        message = "2" + parked.park(std::move(message));
      }
      JSCValue* value = jsc_value_new_string(context, message.c_str());
      webkit_script_message_reply_return_value(reply, value);
      g_object_unref(value);
      webkit_script_message_reply_unref(reply);
      g_object_unref(context);
    });
  }

  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
  ParkedReplies& parked_;
  SharedText& shared_;
  std::string page_id_;
  std::string text_id_;
};

// Finishes a request of the UI scheme with `bytes` (taken).
void respond(WebKitURISchemeRequest* request, int status, const std::string& type, GBytes* bytes,
             const std::string& content_policy, const std::string& text_id = {}) {
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(response, status, nullptr);
  webkit_uri_scheme_response_set_content_type(response, type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", type.c_str());
  soup_message_headers_append(headers, "Content-Security-Policy", content_policy.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  soup_message_headers_append(headers, "Cache-Control", "no-store");
  if (!text_id.empty()) soup_message_headers_append(headers, "X-Ivra-Text-Id", text_id.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

GBytes* bytes_of(std::string text) {
  auto* owned = new std::string(std::move(text));
  return g_bytes_new_with_free_func(
      owned->data(), owned->size(), [](gpointer data) { delete static_cast<std::string*>(data); },
      owned);
}

constexpr const char* kPlainText = "text/plain; charset=utf-8";

// A call that the page posted to ivra://localhost/.ivra-call/<name>, with a long text member as
// the request body: the text reaches the host as sent, without being escaped into JSON or turned
// into a script value on the main thread. Answered with the reply text as the response body.
class PostedCall {
 public:
  PostedCall(WebKitURISchemeRequest* request, std::string page_id, SharedText& shared,
             std::string content_policy)
      : request_(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request))),
        body_(webkit_uri_scheme_request_get_http_body(request)),
        page_id_(std::move(page_id)),
        shared_(shared),
        content_policy_(std::move(content_policy)) {}
  PostedCall(const PostedCall&) = delete;
  PostedCall& operator=(const PostedCall&) = delete;
  ~PostedCall() {
    answer({false, "A chamada ao Ivra foi interrompida.", false});
    if (body_ != nullptr) {
      on_main_thread([body = body_] { g_object_unref(body); });
    }
  }

  // With a base, the body is a patch against it rather than the text itself.
  void set_patch_base(PiecedText base) { patch_base_ = std::move(base); }

  // Reads the request body, on a worker thread; the page and the host then both know the text.
  std::shared_ptr<const std::string> read_text() {
    auto body = read_body();
    if (!body) return nullptr;
    return share_text(shared_,
                      patch_base_ ? apply_text_patch(*patch_base_, *body, kLongestPatchedText)
                                  : std::optional(whole_text(body)),
                      text_id_);
  }

  void answer(BridgeAnswer answer) {
    if (request_ == nullptr) return;
    auto* request = std::exchange(request_, nullptr);
    on_main_thread([request, policy = content_policy_, text_id = text_id_,
                    message = reply_text(std::move(answer), page_id_, shared_)]() mutable {
      respond(request, 200, kPlainText, bytes_of(std::move(message)), policy, text_id);
      g_object_unref(request);
    });
  }

 private:
  std::shared_ptr<const std::string> read_body() {
    auto text = std::make_shared<std::string>();
    if (body_ != nullptr) {
      constexpr gsize kChunk = 1 << 20;
      for (;;) {
        const auto used = text->size();
        text->resize(used + kChunk);
        const gssize read =
            g_input_stream_read(body_, text->data() + used, kChunk, nullptr, nullptr);
        if (read < 0) return nullptr;
        text->resize(used + static_cast<std::size_t>(read));
        if (read == 0) break;
      }
    }
    return text;
  }

  WebKitURISchemeRequest* request_;
  GInputStream* body_;
  std::string page_id_;
  SharedText& shared_;
  std::string content_policy_;
  std::optional<PiecedText> patch_base_;
  std::string text_id_;
};

std::string string_property(JSCValue* object, const char* name, bool& ok) {
  JSCValue* value = jsc_value_object_get_property(object, name);
  std::string result;
  if (value != nullptr && jsc_value_is_string(value)) {
    gchar* text = jsc_value_to_string(value);
    result = text;
    g_free(text);
  } else {
    ok = false;
  }
  if (value != nullptr) g_object_unref(value);
  return result;
}

class GtkShell final : public Shell, public WindowService {
 public:
  Result<void> create_main_window(const MainWindowSpec& spec, ShellHooks hooks) override;
  WindowService& window() override { return *this; }
  void watch_fd(int fd, std::function<void()> ready) override;
  void run() override { gtk_main(); }

  void set_close_intercepted(bool intercepted) override {
    on_main_thread([this, intercepted] { intercept_close_ = intercepted; });
  }
  void close() override {
    on_main_thread([this] {
      if (window_ != nullptr) gtk_widget_destroy(window_);
    });
  }
  void request_close() override {
    on_main_thread([this] {
      if (window_ != nullptr) gtk_window_close(GTK_WINDOW(window_));
    });
  }
  void present() override {
    on_main_thread([this] {
      if (window_ == nullptr) return;
      gtk_window_deiconify(GTK_WINDOW(window_));
      gtk_widget_show(window_);
      gtk_window_present(GTK_WINDOW(window_));
    });
  }

 private:
  static void serve_ui(WebKitURISchemeRequest* request, gpointer self);
  void serve_call(WebKitURISchemeRequest* request, const std::string& name, const char* query);
  bool own_page_calls(WebKitWebView* view) const;
  std::optional<PiecedText> patch_base(const std::string& known);
  static gboolean on_message(WebKitUserContentManager*, JSCValue* message,
                             WebKitScriptMessageReply* reply, gpointer self);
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

  MainWindowSpec spec_;
  ShellHooks hooks_;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  bool intercept_close_ = false;
  ParkedReplies parked_replies_;
  SharedText shared_text_;
};

Result<void> GtkShell::create_main_window(const MainWindowSpec& spec, ShellHooks hooks) {
  spec_ = spec;
  hooks_ = std::move(hooks);

  // The page's own storage (local storage, IndexedDB) lives apart from the data folder.
  gchar* data_dir = g_build_filename(g_get_user_data_dir(), g_get_prgname(), "webview", nullptr);
  gchar* cache_dir = g_build_filename(g_get_user_cache_dir(), g_get_prgname(), nullptr);
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
      "base-data-directory", data_dir, "base-cache-directory", cache_dir, nullptr);
  g_free(data_dir);
  g_free(cache_dir);
  WebKitWebContext* context = new_main_web_context(data);
  g_object_unref(data);

  webkit_web_context_register_uri_scheme(context, kScheme, serve_ui, this, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);
  if (spec.automation) {
    webkit_web_context_set_automation_allowed(context, TRUE);
    g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), this);
  }

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  WebKitUserScript* script =
      webkit_user_script_new(kBridgeScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
  g_signal_connect(content, "script-message-with-reply-received::ivra", G_CALLBACK(on_message),
                   this);
  if (!webkit_user_content_manager_register_script_message_handler_with_reply(content, "ivra",
                                                                              nullptr)) {
    return Result<void>::failure("não foi possível registrar a ponte de comandos.");
  }

#ifdef IVRA_STARTUP_PROBE
  install_startup_probe(content);
#endif
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                       "user-content-manager", content,
                                       "is-controlled-by-automation", spec.automation, nullptr));
  g_object_unref(content);
  g_object_unref(context);
  WebKitSettings* settings = webkit_web_view_get_settings(view_);
  // Let window.open reach the new-window decision, which refuses every new window and hands
  // external addresses to the browser; otherwise the popup blocker would drop them silently.
  webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  apply_main_view_settings(settings);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(view_, "create", G_CALLBACK(on_create), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(on_web_process_terminated), this);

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

  const std::string start = std::string(kScheme) + "://localhost/" + spec.start_page;
  webkit_web_view_load_uri(view_, start.c_str());
  gtk_widget_show_all(window_);
  return Result<void>::success();
}

void GtkShell::watch_fd(int fd, std::function<void()> ready) {
  auto* owned = new std::function<void()>(std::move(ready));
  g_unix_fd_add_full(
      G_PRIORITY_DEFAULT, fd, G_IO_IN,
      [](gint, GIOCondition, gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_CONTINUE;
      },
      owned, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

constexpr std::string_view kCallPrefix = "/.ivra-call/";

void GtkShell::serve_ui(WebKitURISchemeRequest* request, gpointer self) {
  auto* shell = static_cast<GtkShell*>(self);
  GUri* uri = g_uri_parse(webkit_uri_scheme_request_get_uri(request), G_URI_FLAGS_NONE, nullptr);
  const bool own_host =
      uri != nullptr && g_strcmp0(g_uri_get_host(uri), "localhost") == 0 && g_uri_get_port(uri) < 0;
  std::string path = uri != nullptr ? g_uri_get_path(uri) : "";
  const std::string query = uri != nullptr && g_uri_get_query(uri) ? g_uri_get_query(uri) : "";
  if (uri != nullptr) g_uri_unref(uri);
  if (path.empty() || path == "/") path = "/" + shell->spec_.start_page;

  const char* method = webkit_uri_scheme_request_get_http_method(request);
  if (own_host && path.rfind(kCallPrefix, 0) == 0 && g_strcmp0(method, "POST") == 0) {
    gchar* name = g_uri_unescape_string(path.c_str() + kCallPrefix.size(), nullptr);
    shell->serve_call(request, name != nullptr ? name : "", query.c_str());
    g_free(name);
    return;
  }

  GBytes* bytes = nullptr;
  std::string type;
  if (own_host && path.rfind(ParkedReplies::kPathPrefix, 0) == 0) {
    auto parked = shell->parked_replies_.take(path.substr(ParkedReplies::kPathPrefix.size()));
    if (parked) {
      bytes = bytes_of(std::move(*parked));
      type = kPlainText;
    }
  } else if (own_host) {
    gchar* decoded = g_uri_unescape_string(path.c_str(), nullptr);
    if (decoded != nullptr) {
      const std::string resource = std::string(kResourcePrefix) + decoded;
      bytes = g_resources_lookup_data(resource.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
      g_free(decoded);
    }
    type = mime_type_for(path);
  }
  const bool found = bytes != nullptr;
  if (!found) {
    bytes = g_bytes_new_static("Não encontrado.", sizeof("Não encontrado.") - 1);
    type = kPlainText;
  }
  respond(request, found ? 200 : 404, type, bytes, shell->spec_.content_policy);
}

// The text a patch is made against: the one the page names, or none when it names no text (the
// patch then holds only new pieces). Nothing when the host no longer holds the named text.
std::optional<PiecedText> GtkShell::patch_base(const std::string& known) {
  if (known.empty()) return PiecedText{};
  return shared_text_.held_as(known);
}

bool GtkShell::own_page_calls(WebKitWebView* view) const {
  if (view == nullptr || view != view_) return false;
  const char* page = webkit_web_view_get_uri(view_);
  return page != nullptr && hooks_.is_own_page(page);
}

// The query holds "args" (JSON text of the other members), "text" (the name of the member
// sent as the body) and optionally "known" (the id of the text the page holds).
void GtkShell::serve_call(WebKitURISchemeRequest* request, const std::string& name,
                          const char* query) {
  auto refuse = [&](const char* text) {
    respond(request, 200, kPlainText, bytes_of(std::string("0") + text), spec_.content_policy);
  };
  // Only the UI's own pages may call the host.
  if (!own_page_calls(webkit_uri_scheme_request_get_web_view(request))) {
    refuse("Esta página não pode chamar o Ivra.");
    return;
  }
  GHashTable* params = g_uri_parse_params(query, -1, "&", G_URI_PARAMS_NONE, nullptr);
  auto param = [params](const char* key) -> std::optional<std::string> {
    const auto* value =
        params != nullptr ? static_cast<const char*>(g_hash_table_lookup(params, key)) : nullptr;
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
  auto args = param("args");
  auto member = param("text");
  auto known = param("known");
  const bool patched = param("patch") == "1";
  if (params != nullptr) g_hash_table_unref(params);
  if (!args || !member || member->empty()) {
    refuse("A chamada ao Ivra está malformada.");
    return;
  }
  std::optional<PiecedText> base;
  if (patched) {
    base = patch_base(known.value_or(""));
    if (!base) {
      respond(request, 200, kPlainText, bytes_of(kWholeTextWanted), spec_.content_policy);
      return;
    }
  }

  auto call =
      std::make_shared<PostedCall>(request, known.value_or(""), shared_text_, spec_.content_policy);
  if (base) call->set_patch_base(std::move(*base));
  BridgeCall bridge_call{name, std::move(*args), std::move(*member),
                         [call] { return call->read_text(); }};
  hooks_.on_call(std::move(bridge_call),
                 [call](BridgeAnswer answer) { call->answer(std::move(answer)); });
}

gboolean GtkShell::on_message(WebKitUserContentManager*, JSCValue* message,
                              WebKitScriptMessageReply* reply, gpointer self) {
  auto* shell = static_cast<GtkShell*>(self);
  auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(message),
                                                shell->parked_replies_, shell->shared_text_);
  // Only the UI's own pages may call the host.
  if (!shell->own_page_calls(shell->view_)) {
    pending->answer({false, "Esta página não pode chamar o Ivra.", false});
    return TRUE;
  }
  bool well_formed = jsc_value_is_object(message);
  std::string name = well_formed ? string_property(message, "name", well_formed) : "";
  std::string args = well_formed ? string_property(message, "args", well_formed) : "";
  if (!well_formed) {
    pending->answer({false, "A chamada ao Ivra está malformada.", false});
    return TRUE;
  }
  bool has_known = true;
  std::string known = string_property(message, "known", has_known);
  if (has_known) pending->set_page_id(known);
  BridgeCall call{std::move(name), std::move(args), {}, {}};

  // A long text member may come as a patch against the text both sides hold.
  bool has_patch = true;
  std::string patch = string_property(message, "patch", has_patch);
  if (has_patch) {
    bool has_member = true;
    call.text_member = string_property(message, "text", has_member);
    auto base = shell->patch_base(known);
    if (!has_member || call.text_member.empty()) {
      pending->answer({false, "A chamada ao Ivra está malformada.", false});
      return TRUE;
    }
    if (!base) {
      pending->ask_for_whole_text();
      return TRUE;
    }
    call.read_text = [pending, base = std::move(*base), patch = std::move(patch)] {
      return pending->read_patch(base, patch);
    };
  }
  shell->hooks_.on_call(std::move(call),
                        [pending](BridgeAnswer answer) { pending->answer(std::move(answer)); });
  return TRUE;
}

gboolean GtkShell::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                    WebKitPolicyDecisionType type, gpointer self) {
  auto* shell = static_cast<GtkShell*>(self);
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const std::string address =
      webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    shell->hooks_.on_new_window(address);
    webkit_policy_decision_ignore(decision);
  } else if (shell->hooks_.allow_navigation(address)) {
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
  return nullptr;
}

void GtkShell::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  // A new page has not asked for the close veto yet.
  if (event != WEBKIT_LOAD_COMMITTED) return;
  auto* shell = static_cast<GtkShell*>(self);
  shell->intercept_close_ = false;
  shell->parked_replies_.clear();
  shell->shared_text_.clear();
}

void GtkShell::on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason,
                                         gpointer self) {
  // A crashed page cannot finish a close sequence; let the window close.
  static_cast<GtkShell*>(self)->intercept_close_ = false;
}

gboolean GtkShell::on_delete(GtkWidget*, GdkEvent*, gpointer self) {
  auto* shell = static_cast<GtkShell*>(self);
  if (!shell->intercept_close_) return FALSE;
  webkit_web_view_evaluate_javascript(shell->view_, kCloseRequestedScript, -1, nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
  return TRUE;
}

void GtkShell::on_destroy(GtkWidget*, gpointer self) {
  auto* shell = static_cast<GtkShell*>(self);
  shell->window_ = nullptr;
  shell->view_ = nullptr;
  gtk_main_quit();
}

void GtkShell::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                                     gpointer self) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, g_get_prgname());
  webkit_application_info_set_version(info, 1, 0, 1);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), self);
}

WebKitWebView* GtkShell::on_create_web_view(WebKitAutomationSession*, gpointer self) {
  return static_cast<GtkShell*>(self)->view_;
}

}  // namespace

Result<std::unique_ptr<Shell>> start_shell(const std::string& program_name,
                                           const std::string& application_name) {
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
