/*
 * Builds a learner-facing error text by placing action and detail into one fixed Portuguese
 * sentence.
 */
#include "common/host_error.h"

namespace ivra {

std::string host_error(std::string_view action, std::string_view detail) {
  std::string text = "Não foi possível ";
  text += action;
  text += ". O original foi preservado. Detalhes: ";
  text += detail;
  return text;
}

}  // namespace ivra
