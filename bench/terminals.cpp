#include "bench/terminals.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include "console/renderer.h"
#include "console/terminal/environment.h"
#include "console/terminal/ownership.h"

namespace bench {

const std::vector<terminal_setting>& benchmarked_terminals() {
  static const std::vector<terminal_setting> all = {
      {.term = "xterm-256color", .mode = colour_mode::indexed, .label = "16 colours", .byte_goal = 0.5},
      {.term = "xterm-direct",
       .colorterm = "truecolor",
       .mode = colour_mode::truecolor,
       .label = "truecolor",
       .byte_goal = 0.5},
      {.term = "vte-256color", .mode = colour_mode::indexed, .label = "16 colours", .byte_goal = 0.5},
      {.term = "kitty", .mode = colour_mode::indexed, .label = "16 colours", .byte_goal = 0.5},
      {.term = "alacritty", .mode = colour_mode::indexed, .label = "16 colours", .byte_goal = 0.5},
      // As tmux 3.3a runs its programs.
      {.term = "tmux-256color",
       .mode = colour_mode::indexed,
       .label = "16 colours, tmux 3.3a",
       .byte_goal = 0.75,
       .program_environment = {"TMUX=/tmp/tmux-0/default,1,0", "TERM_PROGRAM=tmux",
                               "TERM_PROGRAM_VERSION=3.3a"}},
      {.term = "screen", .mode = colour_mode::indexed, .label = "16 colours", .byte_goal = 0.75},
      // The budget holds the first screen: the Linux console has no REP, so
      // its characters alone are 529 bytes of the 626 that three quarters of
      // ncurses allow, which leaves 97 for the modes (16), the clear (14) and
      // the moves and colours of its 19 rows of drawing; ours spends 132 there.
      {.term = "linux",
       .mode = colour_mode::indexed,
       .label = "16 colours",
       .byte_goal = 0.75,
       .first_screen_budget = 691},
  };
  return all;
}

const terminal_setting& timing_terminal() { return benchmarked_terminals().front(); }

std::vector<std::string> environment_for(const terminal_setting& t) {
  std::vector<std::string> env = {"TERM=" + t.term, "LANG=C.UTF-8"};
  if (!t.colorterm.empty()) env.push_back("COLORTERM=" + t.colorterm);
  env.insert(env.end(), t.program_environment.begin(), t.program_environment.end());
  return env;
}

console::testing::pty_start start_of(const std::vector<std::string>& argv, const terminal_setting& t) {
  return {argv, environment_for(t)};
}

console::terminal_caps caps_for(const terminal_setting& t) {
  std::string_view tmux, program, version;
  for (const std::string& v : t.program_environment) {
    const std::string_view entry(v);
    for (auto [name, value] : {std::pair{"TMUX=", &tmux}, std::pair{"TERM_PROGRAM=", &program},
                               std::pair{"TERM_PROGRAM_VERSION=", &version}})
      if (entry.starts_with(name)) *value = entry.substr(std::string_view(name).size());
  }
  return console::caps_for({t.term, t.colorterm, tmux, "UTF-8", program, version});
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
  // As the terminal host gives it back: the colours reset only where the
  // last update left others.
  t.give_back = r.in_default_colours() ? console::leave_in_default_colours_sequence(caps)
                                       : console::leave_sequence(caps);
  return t;
}

}  // namespace bench
