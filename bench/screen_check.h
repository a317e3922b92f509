#pragma once
// Whether a byte stream really shows a given screen, checked on a terminal
// emulator at every update: every character, text colour, background and the
// cursor. Both streams compared in a benchmark row must pass this check at
// every update, or their byte counts mean nothing.

#include <string>
#include <string_view>

#include "console/screen.h"
#include "console/testing/emulator.h"

namespace bench {

// An 80 by 25 terminal whose 16 ANSI colours are the text mode's.
class shown_screen {
 public:
  shown_screen();

  // From now on text in bold in colours 0-7 shows in their bright forms, as
  // on an eight-colour terminal, and a cell in bold counts as plain where the
  // model asks for a bright text colour: bold is how such an entry brings it.
  void show_bold_as_bright();

  // From now on colours are read as the Linux console reads them: SGR 90-97
  // turns bold on with colours 0-7 (and 30-37 leaves it on), 100-107 give
  // backgrounds 0-7; bold shows bright (show_bold_as_bright).
  void read_as_linux_console();

  // Plays what the terminal receives (see the definition for the one form
  // of a colour that is handed over changed).
  void feed(std::string_view bytes);

  // Whether the terminal shows `model` exactly: the characters, the text
  // colour of every cell (blanks too), the background, no bold, underline or
  // blinking (but see
  // show_bold_as_bright), and the cursor. A screen cleared light gray on black may show
  // instead as the terminal cleared in its own default colours, as the
  // renderer sends it. If not, `why` shows the difference.
  bool shows(const console::screen& model, std::string* why = nullptr) const;

 private:
  console::testing::emulator emulator_;
  bool bold_is_bright_ = false;
  bool linux_console_ = false;
  std::string held_;  // the start of a control sequence whose end has not come yet
};

// Reads from `master` until `shown` shows `model` and then nothing more
// arrives for a while, so that bytes sent after the last visible change (the
// end of a synchronized update) still count for this step. False, with the
// difference in `why`, when the screen is not reached within two seconds.
bool drain_until_shown(int master, shown_screen& shown, const console::screen& model, std::string& bytes,
                       std::string& why);

// Reads until nothing more arrives for a while.
void drain_quiet(int master, shown_screen& shown, std::string& bytes);

}  // namespace bench
