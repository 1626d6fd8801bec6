/*
 * Creates the data folder when needed and asks the opener to show it, turning either failure into
 * an error text with a prefix naming the step.
 */
#include "commands/open_data_folder.h"

#include <string>
#include <system_error>

namespace ivra {

Result<void> open_data_folder(const HostState& state, platform::Opener& opener) {
  std::error_code error;
  // An existing folder is not an error; failures arrive in error rather than as exceptions.
  std::filesystem::create_directories(state.data_dir, error);
  if (error) return Result<void>::failure(std::string(kOpenDataFolderFailure) + error.message());
  auto opened = opener.open_folder(state.data_dir);
  if (!opened) {
    return Result<void>::failure("Não foi possível abrir o Explorador de Arquivos: " +
                                 opened.error());
  }
  return Result<void>::success();
}

}  // namespace ivra
