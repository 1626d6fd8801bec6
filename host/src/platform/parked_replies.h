#pragma once

#include <map>
#include <optional>
#include <string>

namespace ivra::platform {

// Large replies do not travel back as script-message values: turning a long text into a
// JavaScript string and serialising it costs the main thread about 40 ms per megabyte. They are
// parked here under a random id instead, and the page fetches them from the UI scheme
// (ivra://localhost/.ivra-reply/<id>), which hands the bytes over without conversion.
// Main thread only.
class ParkedReplies {
 public:
  // The message that stands for `reply`: the reply itself when it is short, else the parked
  // reference to it.
  std::string message_for(std::string reply);

  // Each reply can be taken once.
  std::optional<std::string> take(const std::string& id);

  // A new page will not ask for the replies of the old one.
  void clear() { replies_.clear(); }

 private:
  std::map<std::string, std::string> replies_;
};

}  // namespace ivra::platform
