#pragma once
// Turns the bytes a terminal sends for keys into the console's key codes: a
// character key gives its code page 437 code, a key without a character gives
// 0 and then its PC scan code. Fed one byte at a time, so a sequence split
// across reads is joined; it never blocks and keeps no clock of its own.

#include <cstdint>
#include <vector>

namespace console {

class key_decoder {
 public:
  // `utf8`: the terminal sends UTF-8; otherwise bytes from 128 up are Latin-1.
  explicit key_decoder(bool utf8 = true);

  // Takes one byte and appends the key codes it completes, if any.
  void feed(std::uint8_t byte, std::vector<std::uint8_t>& codes);

  // True while held bytes may still be the start of a longer sequence; the
  // caller then waits a short while (about 50 ms) for the next byte.
  bool pending() const;

  // No byte followed within that wait: settles what is held. A lone Escape
  // gives 27; an unfinished sequence gives what its settled form means, or nothing.
  void timeout(std::vector<std::uint8_t>& codes);

 private:
  // Implementation state; see key_decoder.cpp.
  bool utf8_;
  // (further members are private to the implementation)
};

}  // namespace console
