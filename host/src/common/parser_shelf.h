// JSON parsers kept between calls. A parser holds buffers sized for the largest text it has read
// (some fourteen times the text), written as far as that text went: reusing one halves the time
// of the next check of a large document, and letting them go while the host is quiet gives
// those megabytes back.
#pragma once

#include <simdjson.h>

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace ivra {

class ParserShelf {
 public:
  // One parser for one caller; it goes back on the shelf when the lease ends.
  class Lease {
   public:
    Lease(ParserShelf& shelf, std::unique_ptr<simdjson::dom::parser> parser);
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease();
    simdjson::dom::parser& operator*() const { return *parser_; }
    simdjson::dom::parser* operator->() const { return parser_.get(); }

   private:
    ParserShelf& shelf_;
    std::unique_ptr<simdjson::dom::parser> parser_;
  };

  // A parser from the shelf, or a new one when every parser is out. Thread-safe.
  Lease take();
  // Lets go of the parsers on the shelf; those out now come back when their lease ends.
  void clear();
  // Parsers on the shelf now.
  std::size_t idle_count() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<simdjson::dom::parser>> idle_;
};

// The shelf of the host's JSON checks: documents, backups, the page's patches.
ParserShelf& json_parsers();

}  // namespace ivra
