/*
 * Tells the UI's own origins apart from external addresses and turns that into verdicts for
 * navigations and new-window requests; only http and https addresses are ever sent to the browser.
 */
#include "app/ui_origin.h"

namespace ivra {

namespace {

bool is_web_scheme(const platform::Address& address) {
  return address.scheme == "http" || address.scheme == "https";
}

}  // namespace

bool is_ui_origin(const platform::Address& address) {
  if (address.port) return false;
  if (address.scheme == "ivra") return address.host == "localhost";
  return is_web_scheme(address) && address.host == "ivra.localhost";
}

NavigationVerdict decide_navigation(const std::optional<platform::Address>& address) {
  if (!address) return {false, false};
  if (is_ui_origin(*address)) return {true, false};
  // External addresses are denied in the window; mailto:, for instance, is neither allowed nor
  // opened.
  return {false, is_web_scheme(*address)};
}

NavigationVerdict decide_new_window(const std::optional<platform::Address>& address) {
  if (!address || is_ui_origin(*address)) return {false, false};
  return {false, is_web_scheme(*address)};
}

}  // namespace ivra
