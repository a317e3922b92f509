/*
 * Plays a host without a terminal: scripted keys queue in script_ until read_key() takes them in
 * order, while shown screens and cell writes are kept for inspection.
 */
#include "console/testing/memory_host.h"

namespace console::testing {

void memory_host::press(std::initializer_list<int> codes) {
  for (int code : codes) script_.push_back(static_cast<std::uint8_t>(code));
}

void memory_host::type(std::string_view text) {
  for (char c : text) script_.push_back(static_cast<std::uint8_t>(c));
}

void memory_host::send_terminal_bytes(std::string_view bytes) {
  decoded_.clear();
  for (char c : bytes) decoder_.feed(static_cast<std::uint8_t>(c), decoded_);
  // The end of the bytes counts as a timeout, so a key sequence split between two calls is not
  // joined.
  if (decoder_.pending()) decoder_.timeout(decoded_);
  script_.insert(script_.end(), decoded_.begin(), decoded_.end());
}

std::optional<std::uint8_t> memory_host::read_key() {
  if (script_.empty()) return std::nullopt;
  const std::uint8_t key = script_.front();
  script_.pop_front();
  ++keys_read_;
  return key;
}

void memory_host::show(const screen& model) {
  shown_ = model;
  ++shows_;
  if (keeping_history_) history_.push_back(model);
}

void memory_host::cell_written(position at, cell written) {
  if (recording_) writes_.push_back({at, written});
}

}  // namespace console::testing
