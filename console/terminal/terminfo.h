#pragma once
// A terminal's entry in the terminfo database, read the way ncurses compiles
// it (term(5)): which string capabilities the entry lists, and its numbers.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// Number capabilities by their place in the compiled entry.
inline constexpr int max_colours = 13;  // colors: 0x1000000 in the direct-colour entries (xterm-direct)

// String capabilities by their place in the compiled entry.
inline constexpr int cursor_address = 10;  // cup: the cursor to a row and a column
inline constexpr int repeat_char = 121;    // rep: one character n times

// Where entries are looked for, in this order: $TERMINFO, ~/.terminfo, each
// directory of $TERMINFO_DIRS (an empty one standing for the system's), then
// the system's directories. Empty strings are skipped.
struct terminfo_places {
  std::string terminfo;       // $TERMINFO
  std::string home;           // $HOME
  std::string terminfo_dirs;  // $TERMINFO_DIRS, colon-separated
  std::vector<std::string> system = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};
};

// The places this process's environment names.
terminfo_places terminfo_places_from_environment();

class terminfo {
 public:
  // The entry for `term` from the first place that has one; empty when none
  // does, when `term` could name a path outside them, or when the entry
  // cannot be read.
  static std::optional<terminfo> find(std::string_view term, const terminfo_places& places);

  // A compiled entry, in the legacy or the 32-bit number format; empty when
  // the bytes are not one.
  static std::optional<terminfo> parse(std::span<const std::uint8_t> bytes);

  // Whether the entry lists string capability number `index` (not absent,
  // not cancelled).
  bool has_string(int index) const;

  // Number capability `index`; empty when the entry does not list it.
  std::optional<std::int32_t> number(int index) const;

 private:
  std::vector<bool> strings_;
  std::vector<std::int32_t> numbers_;  // -1 absent, -2 cancelled, as compiled
};

}  // namespace console
