// The renderer's bytes on the typical road, for each terminal type: ohms and
// minmax run on the in-memory host with the keys 4, 7, 0, 0, Enter, A, N,
// every screen they show is kept, and the renderer draws them one after the
// other as the terminal host would on an 80 by 25 terminal, with the
// capabilities that TERM (its terminfo entry) and COLORTERM give.
//
//   render_road                 the byte counts, one line per terminal type
//   render_road --bytes TERM [ohms|minmax [KEYS]]
//                               the bytes of each update, escaped, for reading
//                               (ohms by default, on the road or on KEYS)
//   render_road --repeat N [TERM]
//                               the roads rendered N times on every terminal
//                               type (or on TERM), for callgrind (count inside
//                               console::renderer::render); prints the rows
//                               that changed, to divide the count by
//
// The benchmark measures the same bytes against ncurses; this is the quick
// look while working on the renderer.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/renderer.h"
#include "console/screen.h"
#include "console/terminal/environment.h"
#include "console/terminal/ownership.h"
#include "console/testing/memory_host.h"
#include "minmax/minmax.h"
#include "ohms/ohms.h"

namespace {

using console::screen;

constexpr std::string_view road = "4700\rAN";

struct terminal_type {
  const char* term;
  const char* colorterm;
};

// The terminal types the benchmark covers, then the emulators whose entries
// Debian's ncurses-term carries. xterm-direct is the truecolor one.
constexpr terminal_type terminal_types[] = {
    {"xterm-256color", ""}, {"xterm-direct", "truecolor"}, {"tmux-256color", ""}, {"screen", ""},
    {"linux", ""},          {"vte-256color", ""},          {"kitty", ""},         {"alacritty", ""},
};

std::vector<screen> recorded(int (*run)(), std::string_view keys) {
  console::testing::memory_host host;
  host.record_shows(true);
  host.send_terminal_bytes(keys);
  {
    const console::host_binding bound(host);
    run();
  }
  return host.history();
}

console::terminal_caps caps_of(const terminal_type& t) {
  return console::caps_for({t.term, t.colorterm, "", "UTF-8"});
}

// Each update's bytes, as the terminal host sends them after its mode set-up.
std::vector<std::string> rendered(const std::vector<screen>& updates, const console::terminal_caps& caps) {
  console::renderer r(caps);
  std::vector<std::string> out;
  for (const screen& s : updates) {
    out.emplace_back();
    r.render(s, console::rows, out.back());
  }
  return out;
}

// The rows the renderer has to look at: all of them first, then those that differ.
int changed_rows(const std::vector<screen>& updates) {
  int changed = console::rows;
  for (std::size_t i = 1; i < updates.size(); ++i)
    for (int y = 1; y <= console::rows; ++y)
      if (std::memcmp(&updates[i].at(1, y), &updates[i - 1].at(1, y),
                      console::columns * sizeof(console::cell)) != 0)
        ++changed;
  return changed;
}

std::string escaped(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b == 0x1b) {
      text += "\\e";
    } else if (b < 0x20 || b == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", b);
      text += hex;
    } else {
      text += c;
    }
  }
  return text;
}

void print_counts(const std::vector<screen>& ohms_road, const std::vector<screen>& minmax_road) {
  std::printf("TERM (caps) | ohms first screen | ohms road | minmax road | ohms updates\n");
  for (const terminal_type& t : terminal_types) {
    const console::terminal_caps caps = caps_of(t);
    const std::size_t modes = console::enter_sequence(caps).size() + console::leave_sequence(caps).size();
    const auto ohms = rendered(ohms_road, caps);
    const auto minmax = rendered(minmax_road, caps);
    std::size_t ohms_total = modes;
    std::size_t minmax_total = modes;
    std::string split;
    for (const std::string& u : ohms) {
      ohms_total += u.size();
      split += ' ';
      split += std::to_string(u.size());
    }
    for (const std::string& u : minmax) minmax_total += u.size();
    std::printf("%s%s%s | %zu | %zu | %zu |%s\n", t.term, caps.truecolor ? " truecolor" : "",
                caps.erase_fills_background ? "" : " no-bce",
                console::enter_sequence(caps).size() + ohms[0].size(), ohms_total, minmax_total,
                split.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<screen> ohms_road = recorded(ohms::run, road);
  const std::vector<screen> minmax_road = recorded(minmax::run, road);
  const std::string_view option = argc > 1 ? argv[1] : "";
  if (argc == 1) {
    print_counts(ohms_road, minmax_road);
    return 0;
  }
  if (option == "--bytes" && argc >= 3 && argc <= 5) {
    const std::string_view program = argc >= 4 ? argv[3] : "ohms";
    if (program != "ohms" && program != "minmax") {
      std::fprintf(stderr, "render_road: no program %s\n", argv[3]);
      return 2;
    }
    const std::vector<screen> updates =
        recorded(program == "ohms" ? ohms::run : minmax::run, argc == 5 ? std::string_view(argv[4]) : road);
    for (const terminal_type& t : terminal_types) {
      if (std::string_view(t.term) != argv[2]) continue;
      for (const std::string& u : rendered(updates, caps_of(t)))
        std::printf("%zu: %s\n", u.size(), escaped(u).c_str());
      return 0;
    }
    std::fprintf(stderr, "render_road: no terminal type %s\n", argv[2]);
    return 2;
  }
  if (option == "--repeat" && (argc == 3 || argc == 4)) {
    const std::string_view only = argc == 4 ? argv[3] : "";
    const long count = std::strtol(argv[2], nullptr, 10);
    std::size_t bytes = 0;
    long rows = 0;
    for (long i = 0; i < count; ++i) {
      for (const terminal_type& t : terminal_types) {
        if (!only.empty() && only != t.term) continue;
        for (const auto* updates : {&ohms_road, &minmax_road}) {
          for (const std::string& u : rendered(*updates, caps_of(t))) bytes += u.size();
          rows += changed_rows(*updates);
        }
      }
    }
    std::printf("%ld changed rows rendered, %zu bytes\n", rows, bytes);
    return 0;
  }
  std::fprintf(stderr, "usage: %s [--bytes TERM [ohms|minmax [KEYS]] | --repeat N [TERM]]\n", argv[0]);
  return 2;
}
