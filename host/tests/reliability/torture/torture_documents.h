#pragma once

#include <cstdint>
#include <string>

namespace ivra::torture {

// The document the crash harness saves for a revision. Deterministic, so the checker can
// tell whether a stored text or a copy is exactly what was sent for its revision. Sizes grow
// with the revision from 16 KiB to 1 MiB and start again, so kills land in small and
// large writes alike.
std::string document_for(std::uint64_t revision);

// Whether a save of this revision asks for a before-restore copy.
bool backup_before_for(std::uint64_t revision);

}  // namespace ivra::torture
