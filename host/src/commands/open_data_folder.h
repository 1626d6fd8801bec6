#pragma once

#include "common/host_state.h"
#include "common/result.h"
#include "platform/opener.h"

namespace ivra {

// Creates the data folder when missing and shows it in the file manager. No storage_lock.
Result<void> open_data_folder(const HostState& state, platform::Opener& opener);

// "Não foi possível abrir a pasta de dados: " — also this command's task-failure prefix.
inline constexpr std::string_view kOpenDataFolderFailure =
    "Não foi possível abrir a pasta de dados: ";

}  // namespace ivra
