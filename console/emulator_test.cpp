// The shared emulator's quick check against its pictures: shows(), which a
// wait asks on every tick, must give the verdict that comparing the pictures
// gives, for every way a screen can differ from what the terminal shows.

#include "console/testing/emulator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/renderer.h"
#include "console/screen.h"

namespace console {
namespace {

// A screen with every byte in several colours, blanks among them, the cursor
// inside.
screen varied_screen() {
  screen s;
  for (int y = 1; y <= rows; ++y)
    for (int x = 1; x <= columns; ++x) {
      const int i = (y - 1) * columns + (x - 1);
      s.at(x, y) = {static_cast<std::uint8_t>(i % 256), make_attribute((i / 7) % 16, (i / 11) % 8)};
    }
  s.at(5, 5) = {' ', make_attribute(14, 1)};
  s.cursor = {12, 7};
  return s;
}

TEST(Emulator, ShowsAgreesWithThePictures) {
  const screen drawn = varied_screen();
  testing::emulator shown(columns, rows);
  shown.use_text_mode_palette();
  renderer r(terminal_caps{});
  r.set_terminal_size(columns, rows);
  std::string out;
  r.render(drawn, rows, out);
  shown.feed(out);

  struct change {
    const char* name;
    std::function<void(screen&)> apply;
    bool shows_when_drawn, shows_when_hidden;
  };
  const change changes[] = {
      {"none", [](screen&) {}, true, true},
      {"a character", [](screen& s) { s.at(40, 12).ch ^= 1; }, false, false},
      {"a blank for a no-break space", [](screen& s) { s.at(5, 5).ch = 255; }, true, true},
      {"a background", [](screen& s) { s.at(1, 25).attr ^= 0x10; }, false, false},
      {"the blink bit", [](screen& s) { s.at(3, 3).attr |= 0x80; }, false, false},
      {"a text colour", [](screen& s) { s.at(80, 1).attr ^= 0x01; }, false, false},
      {"a blank's text colour", [](screen& s) { s.at(5, 5).attr = make_attribute(3, 1); }, false, true},
      {"the cursor", [](screen& s) { s.cursor.x += 1; }, false, false},
  };
  for (const change& c : changes) {
    SCOPED_TRACE(c.name);
    screen model = drawn;
    c.apply(model);
    for (const testing::blank_text blanks : {testing::blank_text::drawn, testing::blank_text::hidden}) {
      const bool hidden = blanks == testing::blank_text::hidden;
      SCOPED_TRACE(hidden ? "blank text hidden" : "blank text drawn");
      const bool quick = testing::shows(model, shown, blanks);
      EXPECT_EQ(quick, testing::screen_difference(model, shown, blanks).empty());
      EXPECT_EQ(quick, hidden ? c.shows_when_hidden : c.shows_when_drawn);
    }
  }
}

}  // namespace
}  // namespace console
