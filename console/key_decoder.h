#pragma once
// Turns the bytes a terminal sends for keys into the console's key codes: a
// character key gives its code page 437 code, a key without a character gives
// 0 and then its PC scan code. Fed one byte at a time, so a sequence split
// across reads is joined; it never blocks and keeps no clock of its own.

#include <array>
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
  // caller then waits a short while for the next byte (key_input does).
  bool pending() const;

  // No byte followed within that wait: settles what is held. A lone Escape
  // gives 27; an unfinished sequence gives what its settled form means, or nothing.
  void timeout(std::vector<std::uint8_t>& codes);

 private:
  // Where the decoder stands: between keys, after an Escape, inside a
  // CSI (ESC [) or SS3 (ESC O) sequence, after the Linux console's ESC [ [,
  // or inside a UTF-8 character.
  enum class state : std::uint8_t { ground, escape, csi, ss3, linux_function, utf8_tail };

  // What the grammar has read of an escape sequence after its introducer.
  // Nothing is stored byte by byte: parameters are kept as numbers, and a
  // sequence that cannot mean a key is only marked, then swallowed whole.
  struct sequence {
    static constexpr int max_parameters = 4;
    std::array<std::uint32_t, max_parameters> parameters{};
    std::uint8_t parameter_count = 0;  // 0 before any parameter byte; a ';' begins the next
    std::uint8_t sub_parameter = 0;    // position in the current parameter's ':' list
    std::uint32_t event = 0;           // kitty's event type, after the modifier's ':'
    std::uint8_t length = 0;           // bytes read after the introducer
    bool only_digits = true;           // the parameter bytes so far are all digits
    bool intermediate = false;         // an intermediate byte (0x20-0x2F) was read
    bool unknown = false;              // can no longer mean a key: swallow it to its end
  };

  void feed_ground(std::uint8_t byte, std::vector<std::uint8_t>& codes);
  void feed_escape(std::uint8_t byte, std::vector<std::uint8_t>& codes);
  void feed_sequence(std::uint8_t byte, std::vector<std::uint8_t>& codes);
  void feed_linux_function(std::uint8_t byte, std::vector<std::uint8_t>& codes);
  void feed_utf8_tail(std::uint8_t byte, std::vector<std::uint8_t>& codes);
  void begin_sequence(state introduced);
  void read_parameter_byte(std::uint8_t byte);
  void finish_csi(std::uint8_t final_byte, std::vector<std::uint8_t>& codes) const;
  void finish_ss3(std::uint8_t final_byte, std::vector<std::uint8_t>& codes) const;

  bool utf8_;
  state state_ = state::ground;
  sequence sequence_;
  char32_t code_point_ = 0;        // the UTF-8 character read so far
  std::uint8_t tail_left_ = 0;     // continuation bytes still to come
  std::uint8_t tail_low_ = 0x80;   // the range the next continuation byte must be in,
  std::uint8_t tail_high_ = 0xBF;  // which rules out overlong forms and surrogates
};

}  // namespace console
