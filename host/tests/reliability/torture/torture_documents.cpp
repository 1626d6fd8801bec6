#include "torture/torture_documents.h"

#include "support/workspace_fixtures.h"

namespace ivra::torture {

std::string document_for(std::uint64_t revision) {
  const std::size_t size = (revision % 64 + 1) * 16 * 1024;
  // Every revision fills differently, so a copy of one is never mistaken for another.
  const std::string unit = "r" + std::to_string(revision) + "-";
  std::string filler;
  filler.reserve(size + unit.size());
  while (filler.size() < size) filler += unit;
  return testing::workspace_json(revision, filler);
}

bool backup_before_for(std::uint64_t revision) {
  return revision % 4 == 0;
}

}  // namespace ivra::torture
