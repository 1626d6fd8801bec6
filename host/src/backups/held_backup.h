#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "backups/prepared_copy.h"

namespace ivra {

// The backup text the learner is looking at in the data view, kept by the host so that a
// confirmed restore names it instead of sending megabytes back: the copy read last by
// read_backup, or a text the page handed over. One text is held at a time; holding another
// replaces it. Reading a copy does not: the copy read last is kept apart until the page holds
// it. Any thread.
// A text to hold, with room after its end for a parser's read-ahead (its capacity says how
// much may be read), so that a restore reads it without copying it.
std::shared_ptr<const std::string> held_text(std::string text);

class HeldBackup {
 public:
  using Text = std::shared_ptr<const std::string>;

  // Keeps the text of the copy `name` just read, apart from the text held.
  void keep_copy(std::string name, Text text);

  // The copy read last, when it is `name`.
  Text copy_named(std::string_view name);

  // Holds a text the page handed over; gives its id.
  std::string hold(Text text);

  // The text held under `id`.
  Text text_of(std::string_view id);

  // Keeps the before-restore copy prepared for the text held under `id`; it goes with the text.
  void prepare(std::string_view id, std::shared_ptr<PreparedCopy> copy);

  // The before-restore copy prepared for the text under `id`; null when there is none.
  std::shared_ptr<PreparedCopy> prepared_for(std::string_view id);

  // Forgets the text held, when it is the one under `id`.
  void release(std::string_view id);

 private:
  std::mutex mutex_;
  std::string copy_name_;
  Text copy_text_;
  std::string id_;
  Text text_;
  std::shared_ptr<PreparedCopy> prepared_;
};

}  // namespace ivra
