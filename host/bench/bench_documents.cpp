/*
 * Loads the synthetic workspace documents the benchmarks measure, and rewrites a document's
 * top-level revision so that successive saves can store revision N+1 over N. load_bench_documents
 * takes the data folder from IVRA_BENCH_DATA and reports it through its out-parameter.
 * with_revision parses the document only to learn the current value, then edits the text directly.
 */
#include "bench_documents.h"

#include <simdjson.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "store/document_validation.h"

namespace ivra::bench {

std::vector<BenchDocument> load_bench_documents(std::filesystem::path& folder) {
  const char* variable = std::getenv("IVRA_BENCH_DATA");
  // Unset and empty are treated alike: the caller gets no documents and `folder` is left
  // untouched.
  if (variable == nullptr || *variable == '\0') {
    std::cerr << "IVRA_BENCH_DATA is not set: run scripts/bench.sh, which generates the "
                 "synthetic workspaces and points IVRA_BENCH_DATA at them.\n";
    return {};
  }
  folder = variable;
  std::vector<BenchDocument> documents;
  // A missing size is skipped, so the result holds zero to three documents, labelled like "10MiB".
  for (int mebibytes : {1, 10, 50}) {
    auto path = folder / ("workspace-" + std::to_string(mebibytes) + "mib.json");
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      std::cerr << "Missing benchmark document " << path
                << " (make it with: npx tsx scripts/generate-workspace.ts " << mebibytes << " "
                << path.string() << ")\n";
      continue;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // An oversized document is still returned; only a note is printed.
    if (text.str().size() > ivra::kMaxDocumentBytes) {
      std::cerr << "Note: " << path << " has " << text.str().size()
                << " bytes, over the store's limit of " << ivra::kMaxDocumentBytes
                << "; validate_document and save_document refuse it.\n";
    }
    documents.push_back({std::to_string(mebibytes) + "MiB", text.str()});
  }
  return documents;
}

std::string with_revision(const std::string& document, std::uint64_t revision) {
  // Find the top-level revision's value through the parser, then splice the new digits in
  // place of the first "revision" member holding exactly that value.
  simdjson::dom::parser parser;
  std::int64_t current = parser.parse(document)["revision"].get_int64().value();
  const std::string digits = std::to_string(current);
  std::size_t key = 0;
  // The quoted key "\"revision\"" is 10 characters long, hence the +10 offsets. With a current
  // revision of 7, a member holding 70 is passed over because a digit follows the matched "7".
  while ((key = document.find("\"revision\"", key)) != std::string::npos) {
    std::size_t value = document.find_first_not_of(" \t\r\n", key + 10);
    if (value != std::string::npos && document[value] == ':') {
      value = document.find_first_not_of(" \t\r\n", value + 1);
      if (document.compare(value, digits.size(), digits) == 0 &&
          !std::isdigit(static_cast<unsigned char>(document[value + digits.size()]))) {
        std::string result = document;
        result.replace(value, digits.size(), std::to_string(revision));
        return result;
      }
    }
    key += 10;
  }
  throw std::runtime_error("the benchmark document has no top-level revision");
}

}  // namespace ivra::bench
