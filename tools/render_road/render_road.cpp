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
#include <string>
#include <string_view>
#include <vector>

#include "bench/recorded_run.h"
#include "bench/terminals.h"
#include "console/screen.h"
#include "console/terminal_caps.h"

namespace {

using bench::benchmarked_terminals;
using bench::program;
using bench::road;
using bench::terminal_setting;
using console::screen;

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
  for (const terminal_setting& t : benchmarked_terminals()) {
    const console::terminal_caps caps = bench::caps_for(t);
    const bench::byte_trace ohms = bench::rendered_trace(ohms_road, caps);
    const bench::byte_trace minmax = bench::rendered_trace(minmax_road, caps);
    std::string split;
    for (const std::string& u : ohms.updates) {
      split += ' ';
      split += std::to_string(u.size());
    }
    std::printf("%s%s%s | %zu | %zu | %zu |%s\n", t.term.c_str(), caps.truecolor ? " truecolor" : "",
                caps.erase_fills_background ? "" : " no-bce", ohms.set_up.size() + ohms.updates[0].size(),
                ohms.total(), minmax.total(), split.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<screen> ohms_road = bench::recorded_updates(program::ohms, road);
  const std::vector<screen> minmax_road = bench::recorded_updates(program::minmax, road);
  const std::string_view option = argc > 1 ? argv[1] : "";
  if (argc == 1) {
    print_counts(ohms_road, minmax_road);
    return 0;
  }
  if (option == "--bytes" && argc >= 3 && argc <= 5) {
    const std::string_view name = argc >= 4 ? argv[3] : "ohms";
    if (name != "ohms" && name != "minmax") {
      std::fprintf(stderr, "render_road: no program %s\n", argv[3]);
      return 2;
    }
    const std::vector<screen> updates = bench::recorded_updates(
        name == "ohms" ? program::ohms : program::minmax, argc == 5 ? std::string_view(argv[4]) : road);
    for (const terminal_setting& t : benchmarked_terminals()) {
      if (t.term != argv[2]) continue;
      for (const std::string& u : bench::rendered_trace(updates, bench::caps_for(t)).updates)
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
      for (const terminal_setting& t : benchmarked_terminals()) {
        if (!only.empty() && only != t.term) continue;
        for (const auto* updates : {&ohms_road, &minmax_road}) {
          for (const std::string& u : bench::rendered_trace(*updates, bench::caps_for(t)).updates)
            bytes += u.size();
          rows += bench::changed_rows(*updates);
        }
      }
    }
    std::printf("%ld changed rows rendered, %zu bytes\n", rows, bytes);
    return 0;
  }
  std::fprintf(stderr, "usage: %s [--bytes TERM [ohms|minmax [KEYS]] | --repeat N [TERM]]\n", argv[0]);
  return 2;
}
