#pragma once

#include <memory>

#include "commands/call_table.h"
#include "common/host_state.h"
#include "platform/opener.h"

namespace ivra {

// Registers the host commands, each bound to `state`: load_workspace, save_workspace,
// desktop_info, create_backup, read_backup, open_data_folder, and hold_backup and
// restore_backup, which restore a backup text the host holds (the copy read last or a text the
// page handed over) without the page sending the document. `opener` must outlive the table.
void add_host_commands(CallTable& table, std::shared_ptr<HostState> state,
                       platform::Opener& opener);

}  // namespace ivra
