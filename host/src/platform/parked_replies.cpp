/*
 * Keeps a reply inline when it is short, or parks it under a fresh random id behind a kParked
 * reference that take redeems once.
 */
#include "platform/parked_replies.h"

#include <utility>

#include "common/random_id.h"
#include "platform/bridge_protocol.h"

namespace ivra::platform {

std::string ParkedReplies::message_for(std::string reply) {
  // A reply of exactly kInlineReply bytes still travels inline.
  if (reply.size() <= bridge::kInlineReply) return reply;
  std::string id = random_uuid();
  replies_.insert_or_assign(id, std::move(reply));
  return bridge::kParked + id;
}

std::optional<std::string> ParkedReplies::take(const std::string& id) {
  auto found = replies_.find(id);
  if (found == replies_.end()) return std::nullopt;
  std::string text = std::move(found->second);
  replies_.erase(found);
  return text;
}

}  // namespace ivra::platform
