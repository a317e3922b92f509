#include "bench/reference_entry.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace bench {

namespace {

// The capabilities the system's entry for `term` lists, by name, with the
// value of each number ("colors" -> 8), as infocmp prints them one a line.
struct listed_capabilities {
  std::set<std::string> names;
  std::optional<long> colours;
};

listed_capabilities listed_in(const std::string& term) {
  listed_capabilities listed;
  const std::string command = "infocmp -1 -x '" + term + "' 2>/dev/null";
  const std::unique_ptr<FILE, int (*)(FILE*)> out(::popen(command.c_str(), "r"), ::pclose);
  if (!out) return listed;
  char line[4096];
  while (std::fgets(line, sizeof line, out.get())) {
    std::string_view text(line);
    if (!text.starts_with('\t')) continue;  // the comment and the names
    text.remove_prefix(1);
    const std::size_t end = text.find_first_of("=#,@");
    const std::string name(text.substr(0, end));
    if (end != std::string_view::npos && text[end] == '@') continue;  // cancelled
    listed.names.insert(name);
    if (name == "colors" && end != std::string_view::npos && text[end] == '#')
      listed.colours = std::stol(std::string(text.substr(end + 1)), nullptr, 0);
  }
  return listed;
}

// What our renderer relies on where the capabilities say so, as the terminfo
// capability that lets ncurses do the same.
struct relied_on {
  const char* name;    // as infocmp names it
  const char* source;  // what the entry gets, in terminfo source
  bool (*where)(const console::terminal_caps&);
};

constexpr relied_on relied_on_everywhere[] = {
    // Erasing (ED, ECH) paints the current background.
    {"bce", "bce,", [](const console::terminal_caps& c) { return c.erase_fills_background; }},
    {"ech", "ech=\\E[%p1%dX,", [](const console::terminal_caps& c) { return c.erase_fills_background; }},
    // REP after a character.
    {"rep", "rep=%p1%c\\E[%p2%{1}%-%db,", [](const console::terminal_caps& c) { return c.repeat; }},
};

// Sixteen text colours and eight backgrounds, as ours sends them: 30-37 and
// 90-97, 40-47 (and 100-107, which the screens never need).
constexpr std::string_view sixteen_colours =
    "colors#16, pairs#0x100, "
    "setaf=\\E[%?%p1%{8}%<%t3%p1%d%e9%p1%{8}%-%d%;m, "
    "setab=\\E[%?%p1%{8}%<%t4%p1%d%e10%p1%{8}%-%d%;m,";

// The same on the Linux console, whose 90-97 turn bold on with the colour
// and whose 30-37 leave it on: a normal text colour turns bold off (22), as
// ours does after a bright one. ncurses cannot know which came before, so
// it always does.
constexpr std::string_view sixteen_colours_on_the_linux_console =
    "colors#16, pairs#0x100, "
    "setaf=\\E[%?%p1%{8}%<%t22;3%p1%d%e9%p1%{8}%-%d%;m, "
    "setab=\\E[4%p1%{8}%m%dm,";

}  // namespace

std::vector<reference_entry> reference_entries_for(const terminal_setting& t) {
  const console::terminal_caps caps = caps_for(t);
  const listed_capabilities listed = listed_in(t.term);
  reference_entry r;
  r.entry.term = t.term;
  std::vector<std::string> added;
  for (const relied_on& c : relied_on_everywhere) {
    if (c.where(caps) && !listed.names.contains(c.name)) {
      r.entry.added += std::string(c.source) + " ";
      added.emplace_back(c.name);
    }
  }
  const auto named = [&t](const std::vector<std::string>& names, std::string_view rest) {
    std::string n = t.term;
    for (std::size_t i = 0; i < names.size(); ++i) n += (i == 0 ? " + " : ", ") + names[i];
    return n + std::string(rest);
  };
  if (t.mode == colour_mode::truecolor || listed.colours.value_or(0) >= 16) {
    r.named = named(added, "");
    return {r};
  }
  // Eight colours listed: ncurses brings the bright ones as bold, or is
  // given the sixteen that ours sends; the shorter counts.
  reference_entry bold = r;
  bold.named = named(added, " (8 colours, the bright ones in bold)");
  r.entry.added += caps.linux_console ? sixteen_colours_on_the_linux_console : sixteen_colours;
  added.emplace_back("16 colours");
  r.named = named(added, "");
  return {r, bold};
}

}  // namespace bench
