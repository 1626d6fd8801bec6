/*
 * Fixture helpers: a minimal workspace document builder, a UTC time builder for the injected
 * clock, and DataFolderTest, whose HostState points at a "data" folder inside its own TempDir.
 */
#include "support/workspace_fixtures.h"

#include <date/date.h>

#include <algorithm>

namespace ivra::testing {

std::string workspace_json(std::uint64_t revision, const std::string& tag) {
  // For example, workspace_json(3, "x") gives the nine required members with "revision":3 followed
  // by "note":"x"; the tag is inserted verbatim.
  std::string text = R"({"version":1,"revision":)" + std::to_string(revision) +
                     R"(,"subjects":[],"nodes":[],"tasks":[],"resources":[],"sessions":[],)"
                     R"("settings":{},"timer":{})";
  if (!tag.empty()) text += R"(,"note":")" + tag + "\"";
  return text + "}";
}

std::chrono::system_clock::time_point utc(int year, unsigned month, unsigned day, int hour,
                                          int minute, int second,
                                          std::chrono::nanoseconds fraction) {
  date::sys_days days = date::year(year) / date::month(month) / date::day(day);
  // The fraction is cast with duration_cast, truncating toward zero if system_clock ticks more
  // coarsely than nanoseconds.
  return std::chrono::system_clock::time_point(days) + std::chrono::hours(hour) +
         std::chrono::minutes(minute) + std::chrono::seconds(second) +
         std::chrono::duration_cast<std::chrono::system_clock::duration>(fraction);
}

DataFolderTest::DataFolderTest() : state_(std::make_shared<HostState>()) {
  // temp_ is declared before state_, so the folder exists here; "data" itself is left for the code
  // under test to create.
  state_->data_dir = temp_.path() / "data";
}

std::vector<std::string> DataFolderTest::backup_entries() const {
  std::vector<std::string> names;
  // Throws if the backups folder does not exist; the listing is sorted because directory order is
  // unspecified.
  for (const auto& entry : std::filesystem::directory_iterator(backups())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void DataFolderTest::set_now(std::chrono::system_clock::time_point now) {
  // Captures `now` by value, so the clock stays frozen until the next call.
  state_->now = [now] { return now; };
}

}  // namespace ivra::testing
