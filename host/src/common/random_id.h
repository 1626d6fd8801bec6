#pragma once

#include <string>

namespace ivra {

// A random version-4 UUID in lower case, from the system's random source: an id that cannot be
// named by guessing. Safe to call from any thread.
std::string random_uuid();

}  // namespace ivra
