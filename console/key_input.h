#pragma once
// The keys of a terminal's input, from the bytes its host reads to the key
// codes the console asks for one at a time: the key decoder, the wait that
// tells a lone Escape from the start of a sequence, and the codes decoded but
// not read yet. Every host that reads a terminal's bytes feeds them here and
// waits as long as it is told. No clock of its own: the host says what time
// it is, so that nothing here makes a system call.

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "console/key_decoder.h"

namespace console {

class key_input {
 public:
  using clock = std::chrono::steady_clock;

  // How long held bytes wait for the rest of a sequence: an Escape with no
  // byte after it for this long is the Escape key.
  static constexpr std::chrono::milliseconds settle_wait{50};

  // `utf8`: the terminal sends UTF-8; otherwise bytes from 128 up are Latin-1.
  explicit key_input(bool utf8);

  // The oldest key code not read yet; empty while none is decoded.
  std::optional<std::uint8_t> next();

  // Input has ended: once next() is empty, no key will come any more.
  bool ended() const { return ended_; }

  // Decodes bytes read at `now`. When they leave bytes held that may begin a
  // longer sequence, the settle wait starts again from `now`.
  void take(std::span<const std::uint8_t> bytes, clock::time_point now);

  // How long the host may wait at `now` for more bytes before it calls
  // settle(): empty while nothing is held (as long as it takes), otherwise
  // what is left of the settle wait, rounded up to whole milliseconds, and
  // zero once it has passed.
  std::optional<std::chrono::milliseconds> wait(clock::time_point now) const;

  // The wait passed with no byte: what is held settles (a lone Escape gives 27).
  void settle();

  // Input has ended (end of file, hangup, a read error): bytes held are all
  // there will be and count as settled; from now on ended().
  void end();

 private:
  void queue_decoded();

  key_decoder decoder_;
  std::deque<std::uint8_t> keys_;
  std::vector<std::uint8_t> decoded_;  // the codes of one take or settle; reused
  clock::time_point settle_at_;        // while the decoder holds bytes
  bool ended_ = false;
};

}  // namespace console
