#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace ivra {

// The backup text the learner is looking at in the data view, kept by the host so that a
// confirmed restore names it instead of sending megabytes back: the copy read last by
// read_backup, or a text the page handed over. One at a time; holding another replaces it.
// Any thread.
class HeldBackup {
 public:
  using Text = std::shared_ptr<const std::string>;

  // Keeps the text of the copy `name` just read. Gives no id: the page asks for one with
  // id_of_copy once it has previewed the copy.
  void keep_copy(std::string name, Text text);

  // The id of the copy `name` when it is the one kept; a new id is given each time.
  std::optional<std::string> id_of_copy(std::string_view name);

  // Holds a text the page handed over; gives its id.
  std::string hold(Text text);

  // The text held under `id`.
  Text text_of(std::string_view id);

  // Forgets the text held, when it is the one under `id`.
  void release(std::string_view id);

 private:
  std::mutex mutex_;
  std::string copy_name_;  // empty unless the text is a copy read by read_backup
  std::string id_;         // empty until the page asked for one
  Text text_;
};

}  // namespace ivra
