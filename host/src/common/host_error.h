#pragma once

#include <string>
#include <string_view>

namespace ivra {

// "Não foi possível {action}. O original foi preservado. Detalhes: {detail}"
std::string host_error(std::string_view action, std::string_view detail);

}  // namespace ivra
