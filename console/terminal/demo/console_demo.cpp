// Shows the console on this terminal: two colour streams, every colour, the
// block characters, and an echo of each key pressed until Q.
//
// Set CONSOLE_DEMO_CRASH=abort or =segv to make it crash once the screen is
// drawn, which the end-to-end tests use to see the terminal given back.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "console/console.h"
#include "console/constream.h"
#include "console/terminal/run_on_terminal.h"

namespace {

using console::setbk;
using console::setclr;
using console::setxy;

constexpr int blue = 1, brown = 6, light_gray = 7, white = 15;
constexpr char full_block = '\xDB';
constexpr char lower_half_block = '\xDC';

void crash_if_asked() {
  const char* crash = std::getenv("CONSOLE_DEMO_CRASH");
  if (!crash) return;
  console::refresh();
  const std::string_view how = crash;
  if (how == "abort") std::abort();
  if (how == "segv") std::raise(SIGSEGV);
}

int demo() {
  console::constream a, b;
  console::window(1, 1, 80, 25);
  b << setclr(brown) << setbk(light_gray);
  a << setclr(white) << setbk(blue);
  console::clrscr();

  a << setxy(1, 1) << "Console demo: every key is echoed on row 12. Q ends.";
  b << setxy(10, 3) << "Brown on light gray";
  b << setxy(10, 5) << full_block << lower_half_block << " full and lower half block";

  // Every text colour on black: the colour's number, then two full blocks.
  console::constream palette;
  for (int colour = 0; colour < 16; ++colour) {
    char label[3];
    std::snprintf(label, sizeof label, "%02d", colour);
    palette << setxy(1 + 5 * colour, 7) << setclr(colour) << setbk(0) << label << full_block << full_block;
  }

  // The bottom-right cell in b's colours, painted by clearing a window of one
  // cell: putting a character there would scroll the screen. Activate b
  // first, since activating a stream brings back its own window.
  b << setclr(brown);
  console::window(80, 25, 80, 25);
  console::clrscr();
  console::window(1, 1, 80, 25);

  a << setxy(10, 12) << "Keys: ";
  crash_if_asked();

  // A key without a character comes as 0 and a scan code; the scan code of
  // Page Down is 'Q' and must not end the demo.
  bool scan_code_next = false;
  for (;;) {
    const int key = console::getche();
    if (!scan_code_next && (key == 'Q' || key == 'q')) break;
    scan_code_next = !scan_code_next && key == 0;
  }

  // The way out of every program: cleared, light gray on black, cleared again.
  console::clrscr();
  a << setclr(light_gray) << setbk(0);
  console::clrscr();
  return 0;
}

}  // namespace

int main() { return console::run_on_terminal("console_demo", demo); }
