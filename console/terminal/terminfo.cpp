/*
 * Finds a terminal's compiled terminfo entry and reduces it to its numbers and a present-or-not
 * flag per string. find turns the places into an ordered directory list, reads the first usable
 * file with read_file and hands its bytes to parse, which checks the sizes in the header before it
 * reads past them. The accessors then answer from the two vectors, so the file's bytes are not
 * kept.
 */
#include "console/terminal/terminfo.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>

namespace console {

namespace {

// The compiled format's magic numbers: numbers as 16 bits, or as 32 bits.
constexpr int legacy_magic = 0432;
constexpr int wide_magic = 01036;

// An entry is a few kilobytes; anything much larger is not one.
constexpr std::size_t largest_entry = 64 * 1024;

// Little-endian and signed: FF FF gives 0xFFFF, which becomes -1. The caller makes sure that at +
// 1 is in range.
int short_at(std::span<const std::uint8_t> bytes, std::size_t at) {
  const int value = bytes[at] | (bytes[at + 1] << 8);
  return value >= 0x8000 ? value - 0x10000 : value;
}

// Goes from the highest byte down, in unsigned arithmetic so that the shifts cannot overflow; FF
// FF FF FF comes out as -1.
std::int32_t int32_at(std::span<const std::uint8_t> bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;) value = value << 8 | bytes[at + i];
  return static_cast<std::int32_t>(value);
}

// Read with the system calls alone: the entry is read at every start, where
// a stream would cost more than all the rest of the reading. A read that
// fails ends the entry where it stopped, as the end of the file would.
std::optional<std::vector<std::uint8_t>> read_file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::array<std::uint8_t, 4096> chunk;
  for (;;) {
    const ssize_t got = ::read(fd, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    // Checked after each chunk, so an endless file costs at most one chunk beyond the limit; the
    // same test after the close rejects it.
    if (bytes.size() > largest_entry) break;
  }
  ::close(fd);
  if (bytes.size() > largest_entry) return std::nullopt;
  return bytes;
}

// Unset and empty variables come out alike, and find skips both.
std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

terminfo_places terminfo_places_from_environment() {
  terminfo_places places;
  places.terminfo = variable("TERMINFO");
  places.home = variable("HOME");
  places.terminfo_dirs = variable("TERMINFO_DIRS");
  return places;
}

std::optional<terminfo> terminfo::parse(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t header = 12;
  if (bytes.size() < header) return std::nullopt;
  const int magic = short_at(bytes, 0);
  if (magic != legacy_magic && magic != wide_magic) return std::nullopt;
  const int names = short_at(bytes, 2);
  const int booleans = short_at(bytes, 4);
  const int numbers = short_at(bytes, 6);
  const int strings = short_at(bytes, 8);
  const int table = short_at(bytes, 10);
  if (names < 0 || booleans < 0 || numbers < 0 || strings < 0 || table < 0) return std::nullopt;

  // With 15 bytes of names and 38 booleans this is 12 + 15 + 38 = 65, padded to 66 below.
  std::size_t at = header + static_cast<std::size_t>(names) + static_cast<std::size_t>(booleans);
  at += at % 2;  // the numbers start on an even byte
  const std::size_t number_size = magic == wide_magic ? 4 : 2;
  const std::size_t numbers_at = at;
  at += static_cast<std::size_t>(numbers) * number_size;
  const std::size_t offsets = at;
  // This one check covers every read below. Each count is at most 32767, so the sum cannot wrap.
  if (offsets + static_cast<std::size_t>(strings) * 2 + static_cast<std::size_t>(table) > bytes.size())
    return std::nullopt;

  terminfo entry;
  entry.numbers_.resize(static_cast<std::size_t>(numbers));
  for (std::size_t i = 0; i < entry.numbers_.size(); ++i) {
    const std::size_t place = numbers_at + i * number_size;
    // Both widths keep their sign, so the negative markers survive for number() to test.
    entry.numbers_[i] = number_size == 4 ? int32_at(bytes, place) : short_at(bytes, place);
  }
  entry.strings_.resize(static_cast<std::size_t>(strings));
  for (int i = 0; i < strings; ++i) {
    // -1 is absent, -2 cancelled; anything else an offset into the table.
    const int offset = short_at(bytes, offsets + static_cast<std::size_t>(i) * 2);
    // Only presence is kept; an offset past the table's end counts as absent.
    entry.strings_[static_cast<std::size_t>(i)] = offset >= 0 && offset < table;
  }
  return entry;
}

std::optional<terminfo> terminfo::find(std::string_view term, const terminfo_places& places) {
  // The name becomes the last part of a path, so a slash or a dot name would lead out of the
  // directory.
  if (term.empty() || term.find('/') != std::string_view::npos || term == "." || term == "..")
    return std::nullopt;

  std::vector<std::string> directories;
  if (!places.terminfo.empty()) directories.push_back(places.terminfo);
  if (!places.home.empty()) directories.push_back(places.home + "/.terminfo");
  if (!places.terminfo_dirs.empty()) {
    std::string_view dirs = places.terminfo_dirs;
    for (;;) {
      const std::size_t colon = dirs.find(':');
      const std::string_view dir = dirs.substr(0, colon);
      // "/a::/b" gives /a, the system's directories, then /b; a trailing colon also leaves an
      // empty piece.
      if (dir.empty())
        directories.insert(directories.end(), places.system.begin(), places.system.end());
      else
        directories.emplace_back(dir);
      if (colon == std::string_view::npos) break;
      dirs.remove_prefix(colon + 1);
    }
  }
  directories.insert(directories.end(), places.system.begin(), places.system.end());

  // Entries are filed under their first letter, or its code in hexadecimal.
  static constexpr char hex[] = "0123456789abcdef";
  // Unsigned, so a byte above 0x7F cannot index hex negatively. For "xterm" the two subdirectories
  // are "x" and "78".
  const auto first = static_cast<unsigned char>(term.front());
  const std::string letter(1, static_cast<char>(first));
  const std::string code = {hex[first >> 4], hex[first & 15]};
  for (const std::string& dir : directories) {
    for (const std::string& sub : {letter, code}) {
      const auto bytes = read_file(dir + "/" + sub + "/" + std::string(term));
      if (!bytes) continue;
      // The first file read decides: if it does not parse, the result is empty and later
      // directories are not tried.
      return parse(*bytes);
    }
  }
  return std::nullopt;
}

// An entry may list fewer strings than there are capabilities; an index past its end is simply
// absent.
bool terminfo::has_string(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < strings_.size() &&
         strings_[static_cast<std::size_t>(index)];
}

std::optional<std::int32_t> terminfo::number(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= numbers_.size()) return std::nullopt;
  const std::int32_t value = numbers_[static_cast<std::size_t>(index)];
  if (value < 0) return std::nullopt;
  return value;
}

}  // namespace console
