/*
 * Hands an address to the opener and, on failure, writes a Portuguese message with the opener's
 * error text.
 */
#include "app/external_links.h"

namespace ivra {

void open_in_browser(platform::Opener& opener, const std::string& address, std::ostream& errors) {
  auto opened = opener.open_address(address);
  if (!opened) {
    errors << "Não foi possível abrir a referência no navegador: " << opened.error() << '\n';
  }
}

}  // namespace ivra
