#include "console/key_input.h"

#include <algorithm>

namespace console {

key_input::key_input(bool utf8) : decoder_(utf8) {}

std::optional<std::uint8_t> key_input::next() {
  if (keys_.empty()) return std::nullopt;
  const std::uint8_t key = keys_.front();
  keys_.pop_front();
  return key;
}

void key_input::take(std::span<const std::uint8_t> bytes, clock::time_point now) {
  decoded_.clear();
  for (const std::uint8_t byte : bytes) decoder_.feed(byte, decoded_);
  queue_decoded();
  if (decoder_.pending()) settle_at_ = now + settle_wait;
}

std::optional<std::chrono::milliseconds> key_input::wait(clock::time_point now) const {
  if (!decoder_.pending()) return std::nullopt;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(settle_at_ - now);
  return std::max(left, std::chrono::milliseconds::zero());
}

void key_input::settle() {
  decoded_.clear();
  decoder_.timeout(decoded_);
  queue_decoded();
}

void key_input::end() {
  if (decoder_.pending()) settle();
  ended_ = true;
}

// One key at a time at the back: a range inserted into the empty queue would
// go in at its front, which takes a block of its own each time.
void key_input::queue_decoded() {
  for (const std::uint8_t key : decoded_) keys_.push_back(key);
}

}  // namespace console
