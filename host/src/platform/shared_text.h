#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "platform/text_patch.h"

namespace ivra::platform {

// The last long text that the page and the host both hold, under an id the host gave it: the
// document the page just stored, or the one it just read. When a call's text result is that
// very text, only the id travels back, and the page answers with the text it already holds; when
// the page sends a new text that mostly repeats it, only a patch travels (see text_patch.h).
// A workspace read after each change then costs the host a comparison instead of sending
// megabytes that the page would decode and compare again. Any thread.
class SharedText {
 public:
  // The reply for a long text result, given the id of the text the page says it holds.
  std::string reply_for(std::string text, const std::string& page_id);

  // Remembers a text that the page sent; gives the id the page will know it by.
  std::string remember(PiecedText text);

  // The text held, when it is the one the page knows by `id`.
  std::optional<PiecedText> held_as(const std::string& id);

  void clear();

 private:
  std::mutex mutex_;
  std::string id_;
  PiecedText text_;
};

}  // namespace ivra::platform
