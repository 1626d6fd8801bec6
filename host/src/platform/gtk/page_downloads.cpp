/*
 * Sends each page download to a file the learner picks or, under automation, to a free name in the
 * downloads folder. handle_page_downloads allocates one DownloadPlace for all downloads of the
 * context, freed when its download-started handler is disconnected; a weak pointer clears the
 * window field if the window is destroyed first. For each download, decide-destination picks the
 * path and failed reports any error except a cancel by the user.
 */
#include "platform/gtk/page_downloads.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "platform/download_names.h"

namespace ivra::platform {

namespace {

struct DownloadPlace {
  GtkWindow* parent;  // cleared by the toolkit when the window goes away
  bool automation;
};

std::filesystem::path downloads_folder() {
  const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  // Falls back to the home folder when the system names no downloads folder.
  return folder != nullptr ? folder : g_get_home_dir();
}

// The path the learner chose in the save dialog; empty when they cancelled.
std::string ask_where(GtkWindow* parent, const std::string& name) {
  GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
      "Salvar arquivo", parent, GTK_FILE_CHOOSER_ACTION_SAVE, "Salvar", "Cancelar");
  auto* files = GTK_FILE_CHOOSER(chooser);
  gtk_file_chooser_set_do_overwrite_confirmation(files, TRUE);
  gtk_file_chooser_set_current_folder(files, downloads_folder().c_str());
  gtk_file_chooser_set_current_name(files, name.c_str());
  std::string chosen;
  // Blocks until the learner accepts or dismisses the dialog.
  if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
    gchar* path = gtk_file_chooser_get_filename(files);
    // A null filename leaves `chosen` empty, which the caller treats as a cancel.
    if (path != nullptr) chosen = path;
    g_free(path);
  }
  g_object_unref(chooser);
  return chosen;
}

std::string unattended_path(const std::string& name) {
  const auto folder = downloads_folder();
  std::error_code error;
  // Creation errors are collected in `error` and not checked.
  std::filesystem::create_directories(folder, error);
  return unused_path(folder, name).string();
}

gboolean on_decide_destination(WebKitDownload* download, gchar* suggested, gpointer data) {
  const auto* place = static_cast<DownloadPlace*>(data);
  // A missing suggestion becomes an empty name before safe_download_name sees it.
  const std::string name = safe_download_name(suggested != nullptr ? suggested : "");
  const std::string path =
      place->automation ? unattended_path(name) : ask_where(place->parent, name);
  // An empty path (a cancelled dialog) or one that cannot become a file URI cancels the download.
  gchar* uri = path.empty() ? nullptr : g_filename_to_uri(path.c_str(), nullptr, nullptr);
  if (uri == nullptr) {
    webkit_download_cancel(download);
    // Returning TRUE tells WebKit the destination was decided here, even when the download was
    // cancelled.
    return TRUE;
  }
  // The dialog asked before replacing a file; an unattended name is one not yet taken.
  webkit_download_set_allow_overwrite(download, !place->automation);
  webkit_download_set_destination(download, uri);
  g_free(uri);
  return TRUE;
}

void on_failed(WebKitDownload*, GError* error, gpointer) {
  if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER)) {
    return;
  }
  std::cerr << "Ivra: não foi possível salvar o arquivo: " << error->message << "\n";
}

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer data) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), data);
  g_signal_connect(download, "failed", G_CALLBACK(on_failed), nullptr);
}

}  // namespace

void handle_page_downloads(WebKitWebContext* context, GtkWindow* parent, bool automation) {
  auto* place = new DownloadPlace{parent, automation};
  // If the window goes first, the toolkit sets place->parent to null, and later dialogs open
  // without a parent.
  g_object_add_weak_pointer(G_OBJECT(parent), reinterpret_cast<gpointer*>(&place->parent));
  g_signal_connect_data(
      context, "download-started", G_CALLBACK(on_download_started), place,
      [](gpointer data, GClosure*) {
        auto* owned = static_cast<DownloadPlace*>(data);
        // Only a window still alive holds the weak pointer, so only then is it removed.
        if (owned->parent != nullptr) {
          g_object_remove_weak_pointer(G_OBJECT(owned->parent),
                                       reinterpret_cast<gpointer*>(&owned->parent));
        }
        delete owned;
      },
      GConnectFlags(0));
}

}  // namespace ivra::platform
