#pragma once
// The console's test host: keys from a script, the screen kept in memory.

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "console/host.h"
#include "console/key_decoder.h"

namespace console::testing {

// One character put on the screen, in the order the console put them.
struct cell_write {
  position at;
  cell written;
};

class memory_host final : public host {
 public:
  memory_host() = default;

  // Adds key codes to the script, each one read.
  void press(std::initializer_list<int> codes);
  // Adds each character of `text` as one key code.
  void type(std::string_view text);
  // Adds what a terminal would send, through the key decoder (a lone Escape
  // counts as settled at the end of each call).
  void send_terminal_bytes(std::string_view bytes);

  std::optional<std::uint8_t> read_key() override;
  void show(const screen& model) override;
  void bell() override { ++bells_; }
  void cell_written(position at, cell written) override;

  // Keep every cell write in writes() (off by default).
  void record_writes(bool on) { recording_ = on; }
  // Keep a copy of the screen at every show in history() (off by default).
  void record_shows(bool on) { keeping_history_ = on; }

  // The screen as last shown: before a key read, the screen the user saw
  // while the program waited.
  const screen& shown() const { return shown_; }
  const std::vector<screen>& history() const { return history_; }
  const std::vector<cell_write>& writes() const { return writes_; }
  int bells() const { return bells_; }
  int shows() const { return shows_; }
  int keys_read() const { return keys_read_; }
  std::size_t keys_left() const { return script_.size(); }

 private:
  std::deque<std::uint8_t> script_;
  key_decoder decoder_;
  std::vector<std::uint8_t> decoded_;
  screen shown_;
  std::vector<screen> history_;
  std::vector<cell_write> writes_;
  bool recording_ = false;
  bool keeping_history_ = false;
  int bells_ = 0;
  int shows_ = 0;
  int keys_read_ = 0;
};

}  // namespace console::testing
