// Reading terminfo entries, and the terminals the console refuses.

#include "console/terminal/terminfo.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/terminal/environment.h"

namespace console {
namespace {

using namespace std::string_literals;

// A compiled entry: `names`, one boolean, `numbers` (-1 absent, -2
// cancelled), and the string capabilities `offsets` (the same) over a small
// table.
std::vector<std::uint8_t> compiled(bool wide_numbers, const std::string& names,
                                   const std::vector<int>& offsets,
                                   const std::vector<std::int32_t>& numbers = {80, 80}) {
  // Written in file order: six 16-bit header words, names, boolean, padding, numbers, string
  // offsets, string table. The header's counts locate each section, so they must match what is
  // pushed later.
  std::vector<std::uint8_t> bytes;
  // Low byte first, whatever the machine's own byte order: 256 becomes 00 01, -1 becomes FF FF and
  // -2 becomes FE FF.
  auto put = [&](int v) {
    bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  };
  // The s suffix keeps the embedded NULs, giving four bytes with "x" at offset 0 and "y" at offset
  // 2. A plain literal converted to std::string would end after the x.
  const std::string table = "x\0y\0"s;
  put(wide_numbers ? 01036 : 0432);
  put(static_cast<int>(names.size() + 1));
  put(1);
  put(static_cast<int>(numbers.size()));
  put(static_cast<int>(offsets.size()));
  put(static_cast<int>(table.size()));
  for (char c : names) bytes.push_back(static_cast<std::uint8_t>(c));
  bytes.push_back(0);
  bytes.push_back(1);                        // the boolean
  // The header's 12 bytes are even, so the names decide the parity: with the name "t" the boolean
  // ends at 15 bytes, and one zero moves the numbers to 16.
  if (bytes.size() % 2) bytes.push_back(0);  // numbers start on an even byte
  for (const std::int32_t n : numbers) {
    put(n);
    // The high half follows the low one: 0x1000000 is written as 00 00 00 01. The shift keeps the
    // sign, so -1 and -2 stay negative in 32 bits.
    if (wide_numbers) put(n >> 16);
  }
  for (int o : offsets) put(o);
  for (char c : table) bytes.push_back(static_cast<std::uint8_t>(c));
  return bytes;
}

// Starts with `count` absent strings and then overwrites the given indices, so `count` also sets
// where the entry's strings end. Each index must lie below `count`, as the write is unchecked.
std::vector<int> strings_with(std::initializer_list<std::pair<int, int>> set, int count) {
  std::vector<int> offsets(static_cast<std::size_t>(count), -1);
  for (auto [index, offset] : set) offsets[static_cast<std::size_t>(index)] = offset;
  return offsets;
}

TEST(Terminfo, ReadsWhichStringCapabilitiesAnEntryLists) {
  struct parse_case {
    const char* label;
    bool wide;
    std::string names;
  };
  // An even and an odd names section, so that the padding before the numbers shows.
  for (const parse_case& c :
       {parse_case{"legacy, padded", false, "t|test"}, parse_case{"legacy, no padding", false, "te|test"},
        parse_case{"32-bit numbers", true, "t|test"}}) {
    SCOPED_TRACE(c.label);
    // Index 10 has offset 0, which checks that a zero offset counts as present; 121 points at "y".
    // With 130 strings the last index is 129, so 130 is the first one beyond.
    const auto entry =
        terminfo::parse(compiled(c.wide, c.names, strings_with({{10, 0}, {5, -2}, {121, 2}}, 130)));
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->has_string(cursor_address));
    EXPECT_TRUE(entry->has_string(repeat_char));
    EXPECT_FALSE(entry->has_string(5)) << "cancelled";
    EXPECT_FALSE(entry->has_string(11)) << "absent";
    EXPECT_FALSE(entry->has_string(130)) << "beyond the entry's strings";
    EXPECT_FALSE(entry->has_string(-1));
  }
}

// colors is the 14th number; the direct-colour entries need the 32-bit format.
TEST(Terminfo, ReadsNumbersInBothFormats) {
  std::vector<std::int32_t> numbers(14, -1);
  numbers[0] = 80;
  numbers[max_colours] = 256;
  const auto legacy = terminfo::parse(compiled(false, "t", strings_with({}, 20), numbers));
  ASSERT_TRUE(legacy);
  EXPECT_EQ(legacy->number(0), 80);
  EXPECT_EQ(legacy->number(max_colours), 256);
  EXPECT_FALSE(legacy->number(1)) << "absent";
  EXPECT_FALSE(legacy->number(14)) << "beyond the entry's numbers";
  EXPECT_FALSE(legacy->number(-1));

  // The low 16 bits of this value are all zero, so a reader that took only half of each number
  // would see 0.
  numbers[max_colours] = 0x1000000;
  numbers[2] = -2;
  const auto wide = terminfo::parse(compiled(true, "t", strings_with({}, 20), numbers));
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->number(max_colours), 0x1000000);
  EXPECT_FALSE(wide->number(2)) << "cancelled";
}

TEST(Terminfo, RefusesBytesThatAreNoEntry) {
  std::vector<std::uint8_t> entry = compiled(false, "t", strings_with({{10, 0}}, 20));
  std::vector<std::uint8_t> bad_magic = entry;
  bad_magic[0] = 0x1B;
  // The header still promises a four-byte string table, but only the "x" is left of it, without
  // its NUL.
  std::vector<std::uint8_t> truncated(entry.begin(), entry.end() - 3);
  // The unchanged entry has to parse, or the refusals of its two altered copies would prove
  // nothing.
  EXPECT_TRUE(terminfo::parse(entry));
  EXPECT_FALSE(terminfo::parse(bad_magic));
  EXPECT_FALSE(terminfo::parse(truncated));
  EXPECT_FALSE(terminfo::parse(std::vector<std::uint8_t>(5, 0)));
}

// Gives each test a directory of its own to lay out as a terminfo database. GoogleTest builds a
// new fixture object per test, so entries filed in one do not reach another.
class TerminfoPlaces : public ::testing::Test {
 protected:
  TerminfoPlaces() {
    std::string pattern = (std::filesystem::temp_directory_path() / "terminfo-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so `pattern` cannot be const; dir_ takes the
    // name only once the directory exists.
    if (::mkdtemp(pattern.data())) dir_ = pattern;
  }
  ~TerminfoPlaces() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  // Files `bytes` as entry `name` under `sub` (a letter or its code).
  void file(const std::string& sub, const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(dir_ / sub);
    std::ofstream out(dir_ / sub / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::filesystem::path dir_;
};

TEST_F(TerminfoPlaces, AreSearchedInOrderUnderTheLetterOrItsCode) {
  // One entry lies under its first letter and the other under that letter's hexadecimal code, 6e
  // for n, so finding both needs both layouts.
  file("w", "with-cup", compiled(false, "with-cup", strings_with({{10, 0}}, 20)));
  file("6e", "no-cup", compiled(false, "no-cup", strings_with({}, 20)));
  terminfo_places places;
  // Points the system directories at nothing, so that the machine's own database does not answer.
  // The missing directory at the head of terminfo_dirs must not end the search either.
  places.system = {"/nonexistent"};
  places.terminfo_dirs = "/nonexistent:" + dir_.string();
  const auto with = terminfo::find("with-cup", places);
  ASSERT_TRUE(with);
  EXPECT_TRUE(with->has_string(cursor_address));
  const auto without = terminfo::find("no-cup", places);
  ASSERT_TRUE(without);
  EXPECT_FALSE(without->has_string(cursor_address));
  EXPECT_FALSE(terminfo::find("missing", places));
  EXPECT_FALSE(terminfo::find("../w/with-cup", places)) << "a name is never a path";

  // $TERMINFO comes first.
  const std::filesystem::path first = dir_ / "first";
  std::filesystem::create_directories(first / "w");
  // An entry without cup is filed under the name with-cup. Both directories now hold that name,
  // and the missing capability shows which one was read.
  std::filesystem::copy_file(dir_ / "6e" / "no-cup", first / "w" / "with-cup");
  places.terminfo = first.string();
  EXPECT_FALSE(terminfo::find("with-cup", places)->has_string(cursor_address));
}

// The file is read in pieces: an entry longer than one piece is read whole
// (its long names put the capabilities past the first 4 KiB), and a file too
// long to be an entry (over 64 KiB) is not taken for one.
TEST_F(TerminfoPlaces, ReadsAnEntryOfManyPiecesWholeButNoFileTooLargeToBeOne) {
  // The names take 6,006 bytes with their NUL, so the string offsets start at byte 6,024, well
  // past the first 4,096.
  file("l", "long", compiled(false, "long|" + std::string(6000, 'x'), strings_with({{10, 0}}, 20)));
  std::vector<std::uint8_t> too_large = compiled(false, "huge", strings_with({{10, 0}}, 20));
  // Zeros after the string table leave the entry itself unchanged, so the file's length is all
  // that differs between 65,537 bytes here and 65,536 below.
  too_large.resize(64 * 1024 + 1, 0);
  file("h", "huge", too_large);
  terminfo_places places;
  places.system = {dir_.string()};
  const auto read = terminfo::find("long", places);
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->has_string(cursor_address));
  EXPECT_FALSE(terminfo::find("huge", places));
  too_large.resize(64 * 1024);
  file("h", "huge", too_large);
  EXPECT_TRUE(terminfo::find("huge", places)) << "64 KiB is still an entry's size";
}

TEST(Terminfo, FindsTheSystemsOwnXtermEntry) {
  const auto xterm = terminfo::find("xterm-256color", terminfo_places{});
  ASSERT_TRUE(xterm) << "ncurses-base installs it";
  EXPECT_TRUE(xterm->has_string(cursor_address));
  EXPECT_TRUE(xterm->has_string(repeat_char));
}

TEST(TerminalCaps, RepeatOnlyWhereTheEntryListsRep) {
  // TERM stays the same in all four checks, so the differing answers can come only from the entry.
  const terminal_environment xterm{"xterm-256color", "", "", "UTF-8"};
  EXPECT_TRUE(
      caps_for(xterm, terminfo::parse(compiled(false, "t", strings_with({{repeat_char, 0}}, 130)))).repeat);
  EXPECT_FALSE(
      caps_for(xterm, terminfo::parse(compiled(false, "t", strings_with({{repeat_char, -2}}, 130)))).repeat)
      << "cancelled";
  EXPECT_FALSE(caps_for(xterm, terminfo::parse(compiled(false, "t", strings_with({{10, 0}}, 20)))).repeat)
      << "an entry too short to hold rep";
  EXPECT_FALSE(caps_for(xterm, std::nullopt).repeat) << "no entry at all";
}

// The terminal types the benchmark draws on, and emulators whose entries
// Debian's ncurses-term carries, as this machine's terminfo database has them.
TEST(TerminalCaps, RepeatFollowsTheSystemsEntries) {
  struct entry_case {
    const char* term;
    bool repeat;
  } cases[] = {
      {"xterm-256color", true}, {"xterm-direct", true},   {"vte-256color", true}, {"kitty", true},
      {"alacritty", true},      {"tmux-256color", false}, {"screen", false},      {"linux", false},
  };
  for (const entry_case& c : cases) {
    SCOPED_TRACE(c.term);
    const auto entry = terminfo::find(c.term, terminfo_places{});
    // Without an entry the table's expected value does not apply: repeat must then be off, even
    // for a type listed as true.
    if (!entry) {
      EXPECT_FALSE(caps_for({c.term, "", "", "UTF-8"}, entry).repeat);
      continue;  // ncurses-term is not installed
    }
    EXPECT_EQ(caps_for({c.term, "", "", "UTF-8"}, entry).repeat, c.repeat);
  }
}

// Exact colours where COLORTERM asks for them or the entry is a
// direct-colour one, whatever TERM is called.
TEST(TerminalCaps, TruecolorFromColortermOrADirectColourEntry) {
  // Builds an entry that lists no number but its colours, or none at all for -1. The 32-bit format
  // is needed because 0x1000000 does not fit in 16 bits.
  const auto entry_with = [](std::int32_t colours) {
    std::vector<std::int32_t> numbers(14, -1);
    numbers[max_colours] = colours;
    return terminfo::parse(compiled(true, "t", strings_with({{10, 0}}, 20), numbers));
  };
  struct colour_case {
    const char* label;
    const char* colorterm;
    std::optional<terminfo> entry;
    bool truecolor;
  };
  const colour_case cases[] = {
      {"COLORTERM=truecolor", "truecolor", std::nullopt, true},
      {"COLORTERM=24bit", "24bit", entry_with(256), true},
      {"a direct-colour entry", "", entry_with(0x1000000), true},
      {"256 colours", "", entry_with(256), false},
      {"no colours listed", "", entry_with(-1), false},
      {"no entry", "", std::nullopt, false},
  };
  for (const colour_case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(caps_for({"t", c.colorterm, "", "UTF-8"}, c.entry).truecolor, c.truecolor);
  }
  if (const auto direct = terminfo::find("xterm-direct", terminfo_places{})) {
    EXPECT_TRUE(caps_for({"xterm-direct", "", "", "UTF-8"}, direct).truecolor);
  }
  EXPECT_FALSE(
      caps_for({"xterm-256color", "", "", "UTF-8"}, terminfo::find("xterm-256color", terminfo_places{}))
          .truecolor);
}

TEST(TerminalRefusal, NamesTheTerminalsTheConsoleCannotDrawOn) {
  const auto with_cup = terminfo::parse(compiled(false, "t", strings_with({{10, 0}}, 20)));
  const auto without_cup = terminfo::parse(compiled(false, "t", strings_with({}, 20)));
  struct refusal_case {
    const char* term;
    const std::optional<terminfo>& entry;
    const char* refusal;  // null: accepted
  };
  const std::optional<terminfo> none;
  // "dumb" is refused even with an entry that has cup, and an empty TERM gets its own message
  // rather than the one about the cursor.
  const refusal_case cases[] = {
      {"xterm-256color", with_cup, nullptr},
      {"kitty", none, nullptr},  // no entry on this machine: taken on trust
      {"printer", without_cup, "the terminal type 'printer' cannot place the cursor"},
      {"dumb", none, "the terminal type 'dumb' cannot place the cursor"},
      {"dumb", with_cup, "the terminal type 'dumb' cannot place the cursor"},
      {"", none, "TERM is not set; set it to the terminal's type, such as xterm"},
  };
  for (const refusal_case& c : cases) {
    SCOPED_TRACE(c.term);
    const auto refusal = terminal_refusal(c.term, c.entry);
    // A null `refusal` cannot be compared as text, so acceptance is checked apart. `*refusal` is
    // evaluated only when that expectation fails, and then it holds a message.
    if (c.refusal)
      EXPECT_EQ(refusal.value_or("(accepted)"), c.refusal);
    else
      EXPECT_FALSE(refusal) << *refusal;
  }
}

}  // namespace
}  // namespace console
