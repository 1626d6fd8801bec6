/*
 * Tests ParserShelf, a pool of simdjson parsers lent out through Lease objects that give the
 * parser back when destroyed. take reuses the most recently returned parser, and clear drops only
 * idle parsers. A parser on lease during a clear keeps working and returns to the shelf on
 * release. The last test checks validate_document's use of the shared json_parsers() shelf from
 * several threads.
 */
#include "common/parser_shelf.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "store/document_validation.h"
#include "support/workspace_fixtures.h"

namespace ivra {
namespace {

TEST(ParserShelfTest, GivesBackTheParserALeaseReturned) {
  ParserShelf shelf;
  const simdjson::dom::parser* first = nullptr;
  {
    ParserShelf::Lease lease = shelf.take();
    // A parser's address identifies which parser a lease holds.
    first = &*lease;
    ParserShelf::Lease second = shelf.take();
    EXPECT_NE(&*second, first);
  }
  // Both leases ended with the block, so both parsers are idle.
  EXPECT_EQ(shelf.idle_count(), 2u);
  // The last one given back is taken first: the one most likely still in the cache.
  ParserShelf::Lease again = shelf.take();
  EXPECT_EQ(&*again, first);
  EXPECT_EQ(shelf.idle_count(), 1u);
}

TEST(ParserShelfTest, AParserOutWhenTheShelfIsClearedKeepsWorkingAndComesBack) {
  ParserShelf shelf;
  {
    ParserShelf::Lease kept = shelf.take();
    { ParserShelf::Lease other = shelf.take(); }
    ASSERT_EQ(shelf.idle_count(), 1u);
    // Only the idle parser is dropped, since kept's parser is still on lease.
    shelf.clear();
    EXPECT_EQ(shelf.idle_count(), 0u);
    simdjson::dom::element root;
    ASSERT_EQ((*kept).parse(std::string(R"({"a":[1,2]})")).get(root), simdjson::SUCCESS);
    EXPECT_EQ(root["a"].get_array().size(), 2u);
  }
  // Destroying kept returns its parser to the cleared shelf.
  EXPECT_EQ(shelf.idle_count(), 1u);
}

// The host clears the shelf from the main thread while the worker pool checks documents.
TEST(ParserShelfTest, ChecksRunningWhileTheShelfIsClearedGiveTheirOwnResults) {
  std::atomic<bool> done{false};
  std::atomic<int> wrong{0};
  std::vector<std::thread> workers;
  for (int worker = 0; worker < 4; ++worker) {
    workers.emplace_back([worker, &wrong] {
      // Each worker's revision, 100 plus its index, differs from the others', so a result read
      // through another thread's parser counts as wrong.
      const std::string text = testing::workspace_json(100 + worker, std::string(4096, 'x'));
      for (int round = 0; round < 300; ++round) {
        auto checked = validate_document(text);
        if (!checked || checked.value() != static_cast<std::uint64_t>(100 + worker)) ++wrong;
      }
    });
  }
  std::thread clearer([&done] {
    while (!done) json_parsers().clear();
  });
  for (auto& worker : workers) worker.join();
  done = true;
  clearer.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace ivra
