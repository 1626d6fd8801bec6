#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/result.h"

namespace ivra::platform {

// One call of __IVRA_HOST__.invoke(name, args) made by the page.
struct BridgeCall {
  std::string name;
  std::string args_json;    // the arguments' JSON text, without the member sent apart
  std::string text_member;  // the member whose long text travels apart; empty when none
  // Reads that text, or gives the refusal text. Call it on a worker thread, once.
  std::function<Result<std::shared_ptr<const std::string>>()> read_text;
};

// The answer of one call: ok with the result, or not ok with the error text. A result is the
// JSON text of a value or, with `plain_text`, a text given as is.
struct BridgeAnswer {
  bool ok = false;
  std::string text;
  bool plain_text = false;
  // A text the host stored itself, to hold as the one both sides know: the page is told its id.
  std::shared_ptr<const std::string> held_text = nullptr;
};

// Answers one bridge call. May be called from any thread, exactly once.
using BridgeReply = std::function<void(BridgeAnswer answer)>;

}  // namespace ivra::platform
