#pragma once
// What the console needs of the machine it runs on: keys in, the screen out.
// The real terminal and the in-memory test host implement it.

#include <cstdint>
#include <optional>

#include "console/screen.h"

namespace console {

class host {
 public:
  virtual ~host() = default;

  // Waits for the next key code, 0 to 255. A key without a character arrives as
  // two codes on two calls: 0, then its PC scan code. Empty once input has ended
  // (end of file, hangup, read error); every later call is empty too.
  virtual std::optional<std::uint8_t> read_key() = 0;

  // Brings what the user sees up to date with the model: cells and cursor.
  virtual void show(const screen& model) = 0;

  // Sounds the bell; it may wait for the next show.
  virtual void bell() = 0;

  // Called for every cell the console writes, in order. Tests record it to see
  // intermediate states that a show never catches; hosts ignore it.
  virtual void cell_written(position, cell) {}
};

}  // namespace console
