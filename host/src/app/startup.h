#pragma once

namespace ivra {

// The program: single-instance check, services, commands, setup of the data folder, the host
// state and the main window, then the event loop. Returns the exit status: 0 after the window
// closes or after handing over to a running copy, 101 when start-up fails.
int run_desktop(int argc, char** argv);

}  // namespace ivra
