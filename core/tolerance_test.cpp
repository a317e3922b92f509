// The tolerance prompt and the one table of choices.

#include "core/tolerance.h"

#include <gtest/gtest.h>

#include <bit>

#include "core/testing/entry_fixture.h"

namespace core {
namespace {

using console::testing::row_text;
using namespace std::literals;
constexpr int row = 12;

// Enter is listed as 13 and must choose the same class as A. The fractions are compared by their
// bits, so even the neighbouring float would fail.
TEST(ToleranceChoices, EachKeyChoosesItsFractionLabelAndBand) {
  using enum tolerance_band;
  struct row_ {
    std::uint8_t key;
    std::uint32_t bits;
    const char* t;
    tolerance_band band4;
  } rows[] = {
      {13, 0x3D4CCCCD, "(5%)", GOLD},     {'a', 0x3D4CCCCD, "(5%)", GOLD},
      {'A', 0x3D4CCCCD, "(5%)", GOLD},    {'b', 0x3DCCCCCD, "(10%)", SILVER},
      {'B', 0x3DCCCCCD, "(10%)", SILVER}, {'c', 0x3E4CCCCD, "(20%)", NONE},
      {'C', 0x3E4CCCCD, "(20%)", NONE},
  };
  for (const row_& r : rows) {
    SCOPED_TRACE(::testing::Message() << "key " << int(r.key));
    const auto choice = look_up_tolerance(r.key);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->tolerance, r.key);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(choice->tol), r.bits);
    EXPECT_STREQ(choice->t, r.t);
    EXPECT_EQ(choice->band4, r.band4);
  }
  // These keys must choose nothing: the quit keys, which read_tolerance handles itself, the line
  // feed 10 as opposed to Enter 13, and 'a' + 128, which would match a if the top bit were
  // dropped.
  for (int key : {0, int{'d'}, int{'D'}, int{'q'}, int{'Q'}, int{'5'}, int{' '}, 8, 27, 10, 'a' + 128})
    EXPECT_FALSE(look_up_tolerance(static_cast<std::uint8_t>(key))) << key;
}

TEST(ToleranceChoices, FractionsAreTheNearestSingles) {
  EXPECT_EQ(look_up_tolerance('a')->tol, 0.05f);
  EXPECT_EQ(look_up_tolerance('b')->tol, 0.1f);
  EXPECT_EQ(look_up_tolerance('c')->tol, 0.2f);
  // This is the single nearest to 0.05 written out in full; it lies slightly above 0.05, and every
  // 5% deviation is computed from it.
  EXPECT_EQ(static_cast<double>(look_up_tolerance('a')->tol), 0.0500000007450580596923828125);
}

class TolerancePrompt : public testing::entry_fixture {
 protected:
  // read_tolerance on a console bound afresh to `alone`, which holds its keys.
  entry_result read_alone(console::testing::memory_host& alone) {
    // The binding comes before the stream and lasts until the return, so the prompt reads the keys
    // of `alone` and not those of the fixture's own host. The key that was read stays in the
    // fixture's `tolerance` for the caller to check.
    console::host_binding bound_alone(alone);
    console::constream stream;
    return read_tolerance(row, stream, tolerance);
  }

  std::uint8_t tolerance = 0;
};

TEST_F(TolerancePrompt, AcceptsTheChoosingKeysAndQuitsOnQ) {
  // `unread` counts the keys left in the host, which shows that the prompt takes nothing after the
  // deciding key: q4 leaves the 4. The texts with a zero byte need the sv suffix, since a plain
  // literal would end at the zero. The literal before "b" is split because \x1bb would be read as
  // one hexadecimal escape.
  struct case_ {
    std::string_view keys;
    entry_result result;
    std::uint8_t tolerance;
    std::size_t unread;
  } cases[] = {
      {"\r", entry_result::accepted, 13, 0},
      {"a", entry_result::accepted, 'a', 0},
      {"C", entry_result::accepted, 'C', 0},
      {"5d \b\x1b"
       "b",
       entry_result::accepted, 'b', 0},
      {"q4", entry_result::quit, 'q', 1},
      {"Q", entry_result::quit, 'Q', 0},
      {"\0B"sv, entry_result::accepted, 'B', 0},  // Page Down's kind of key: 0, then a code
      {"\0Q"sv, entry_result::quit, 'Q', 0},
  };
  for (const case_& c : cases) {
    // The message gives the length and the last code instead of the keys, which may hold zero
    // bytes and control characters.
    SCOPED_TRACE(::testing::Message()
                 << "keys of length " << c.keys.size() << " ending " << int(c.keys.back()));
    console::testing::memory_host h;
    h.type(c.keys);
    EXPECT_EQ(read_alone(h), c.result);
    EXPECT_EQ(tolerance, c.tolerance);
    EXPECT_EQ(h.keys_left(), c.unread);
  }
}

// What the manual pages promise of the keys without a character: their
// second code is judged like a typed character.
TEST_F(TolerancePrompt, CursorAndFunctionKeysCountByTheirSecondCode) {
  // Such a key arrives as 0 and then a code. The 0 is refused like any wrong key, and the code is
  // judged in the next round: F7 has 65, which is A, and Page Down has 81, which is Q and quits.
  // The code of Up is 72, an H, which chooses nothing, so the prompt goes on to the b.
  struct case_ {
    const char* key;
    std::string_view bytes;  // as an xterm sends them
    entry_result result;
    std::uint8_t tolerance;
  } cases[] = {
      {"F7", "\x1b[18~", entry_result::accepted, 'A'},
      {"F8", "\x1b[19~", entry_result::accepted, 'B'},
      {"F9", "\x1b[20~", entry_result::accepted, 'C'},
      {"Ctrl+F4", "\x1b[1;5S", entry_result::accepted, 'a'},
      {"Ctrl+F6", "\x1b[17;5~", entry_result::accepted, 'c'},
      {"Page Down", "\x1b[6~", entry_result::quit, 'Q'},
      {"Alt+F10", "\x1b[21;3~", entry_result::quit, 'q'},
      {"Up, then B", "\x1b[Ab", entry_result::accepted, 'b'},
  };
  for (const case_& c : cases) {
    SCOPED_TRACE(c.key);
    console::testing::memory_host h;
    // The raw bytes go through the host's decoding of terminal sequences, unlike type(), which
    // supplies key codes directly.
    h.send_terminal_bytes(c.bytes);
    EXPECT_EQ(read_alone(h), c.result);
    EXPECT_EQ(tolerance, c.tolerance);
  }
}

TEST_F(TolerancePrompt, ARefusedKeyLeavesThePromptAsBefore) {
  keys.record_shows(true);
  // The row is filled with # so that the checks can see exactly which columns the prompt touches:
  // 18 to 66 are overwritten, and the marks on both sides must survive.
  out1 << console::setxy(1, row) << std::string(80, '#');
  keys.type("5d \b\x1b");
  read_tolerance(row, out1, tolerance);  // the input ends after the refused keys
  // Five refused keys give five waits, and the sixth is the wait that meets the end of the input.
  ASSERT_EQ(keys.history().size(), 6u);
  for (const console::screen& waiting : keys.history()) {
    SCOPED_TRACE(console::testing::picture(waiting));
    EXPECT_EQ(row_text(waiting, row, 1, 17), std::string(17, '#'));
    EXPECT_EQ(row_text(waiting, row, 18, 19), "  ");
    EXPECT_EQ(row_text(waiting, row, 20, 64), "Enter tolerance value (A=5%, B=10% or C=20%) ");
    EXPECT_EQ(row_text(waiting, row, 65, 66), "  ");
    EXPECT_EQ(row_text(waiting, row, 67, 80), std::string(14, '#'));
    // The prompt has 45 characters from column 20, so the cursor waits at 65. Finding it there on
    // every screen shows that the echo of a refused key did not shift the next prompt.
    EXPECT_EQ(waiting.cursor, (console::position{65, row}));
  }
}

TEST_F(TolerancePrompt, TheChosenKeyStaysEchoed) {
  keys.type("b");
  read_tolerance(row, out1, tolerance);
  // Column 65 is where the cursor waited. An accepted key returns without another redraw, so its
  // echo remains.
  EXPECT_EQ(row_text(model(), row, 65, 65), "b");
}

}  // namespace
}  // namespace core
