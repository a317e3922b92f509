#include "bench/terminals.h"

#include <cstdlib>

#include "console/renderer.h"
#include "console/terminal/environment.h"
#include "console/terminal/ownership.h"

namespace bench {

const std::vector<terminal_setting>& benchmarked_terminals() {
  static const std::vector<terminal_setting> all = {
      {"xterm-256color", "", colour_mode::indexed, "16 colours"},
      {"xterm-direct", "truecolor", colour_mode::truecolor, "truecolor"},
      {"vte-256color", "", colour_mode::indexed, "16 colours"},
      {"kitty", "", colour_mode::indexed, "16 colours"},
      {"alacritty", "", colour_mode::indexed, "16 colours"},
      {"tmux-256color", "", colour_mode::indexed, "16 colours"},
      {"screen", "", colour_mode::indexed, "16 colours"},
      {"linux", "", colour_mode::indexed, "16 colours"},
  };
  return all;
}

const terminal_setting& timing_terminal() { return benchmarked_terminals().front(); }

std::vector<std::string> environment_for(const terminal_setting& t) {
  std::vector<std::string> env = {"TERM=" + t.term, "LANG=C.UTF-8"};
  if (!t.colorterm.empty()) env.push_back("COLORTERM=" + t.colorterm);
  return env;
}

console::testing::pty_start start_of(const std::vector<std::string>& argv, const terminal_setting& t) {
  return {argv, environment_for(t)};
}

console::terminal_caps caps_for(const terminal_setting& t) {
  return console::caps_for({t.term, t.colorterm, "", "UTF-8"});
}

// infocmp comes with ncurses itself.
bool has_terminfo(const std::string& term) {
  return std::system(("infocmp " + term + " >/dev/null 2>&1").c_str()) == 0;
}

byte_trace rendered_trace(const std::vector<console::screen>& updates, const console::terminal_caps& caps) {
  byte_trace t;
  t.set_up = console::enter_sequence(caps);
  console::renderer r(caps);
  for (const console::screen& s : updates) {
    std::string out;
    r.render(s, console::rows, out);
    t.updates.push_back(out);
  }
  t.give_back = console::leave_sequence(caps);
  return t;
}

}  // namespace bench
