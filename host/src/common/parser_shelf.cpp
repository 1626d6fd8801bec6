/*
 * Lends reusable simdjson parsers. take() pops an idle parser under the mutex or makes a new one,
 * and the Lease destructor pushes it back, so the next caller reuses it. clear() drops only the
 * parsers that are idle at that moment.
 */
#include "common/parser_shelf.h"

#include <utility>

namespace ivra {

ParserShelf::Lease::Lease(ParserShelf& shelf, std::unique_ptr<simdjson::dom::parser> parser)
    : shelf_(shelf), parser_(std::move(parser)) {}

ParserShelf::Lease::~Lease() {
  std::lock_guard lock(shelf_.mutex_);
  shelf_.idle_.push_back(std::move(parser_));
}

ParserShelf::Lease ParserShelf::take() {
  std::unique_ptr<simdjson::dom::parser> parser;
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      parser = std::move(idle_.back());
      idle_.pop_back();
    }
  }
  // The new parser is built after the lock is released.
  if (!parser) parser = std::make_unique<simdjson::dom::parser>();
  // Returned by guaranteed elision, since Lease can be neither copied nor moved.
  return Lease(*this, std::move(parser));
}

void ParserShelf::clear() {
  std::vector<std::unique_ptr<simdjson::dom::parser>> released;
  {
    std::lock_guard lock(mutex_);
    released.swap(idle_);
  }
  // Freed here, outside the lock.
}

std::size_t ParserShelf::idle_count() const {
  std::lock_guard lock(mutex_);
  return idle_.size();
}

ParserShelf& json_parsers() {
  static ParserShelf shelf;
  return shelf;
}

}  // namespace ivra
