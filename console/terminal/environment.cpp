#include "console/terminal/environment.h"

#include <langinfo.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace console {

namespace {

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    return lower(x) == lower(y);
  });
}

std::string_view variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

// The character set the locale LC_CTYPE loads names, asked of the C
// library. The process's own locale is put back afterwards: the console's
// number output must not depend on it.
std::string loaded_codeset() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string previous = current ? current : "C";
  std::string codeset;
  if (std::setlocale(LC_CTYPE, "")) {
    if (const char* name = nl_langinfo(CODESET)) codeset = name;
  }
  std::setlocale(LC_CTYPE, previous.c_str());
  return codeset;
}

// The user's character set: from the locale's name where it says it, so
// that starting needs no locale files; otherwise from the locale itself.
std::string user_codeset() {
  const std::string_view name = ctype_locale_name(variable("LC_ALL"), variable("LC_CTYPE"), variable("LANG"));
  if (const auto named = codeset_named(name)) return std::string(*named);
  return loaded_codeset();
}

// tmux does REP from 3.3 on (3.3a tried), though its own entries, tmux and
// tmux-256color, do not list it. A development build says "next-3.4".
bool tmux_repeats(const terminal_environment& environment) {
  if (!environment.term.starts_with("tmux") || environment.term_program != "tmux") return false;
  std::string_view version = environment.term_program_version;
  if (version.starts_with("next-")) version.remove_prefix(5);
  int major = 0, minor = 0;
  const char* end = version.data() + version.size();
  const auto [after_major, major_error] = std::from_chars(version.data(), end, major);
  if (major_error != std::errc() || after_major == end || *after_major != '.') return false;
  if (std::from_chars(after_major + 1, end, minor).ec != std::errc()) return false;
  return major > 3 || (major == 3 && minor >= 3);
}

}  // namespace

std::string_view ctype_locale_name(std::string_view lc_all, std::string_view lc_ctype,
                                   std::string_view lang) {
  for (const std::string_view name : {lc_all, lc_ctype, lang})
    if (!name.empty()) return name;
  return "C";
}

std::optional<std::string_view> codeset_named(std::string_view locale) {
  if (locale == "C" || locale == "POSIX") return "ANSI_X3.4-1968";
  if (locale.find('/') != std::string_view::npos) return std::nullopt;  // a path: only its files say
  const std::size_t point = locale.find('.');
  if (point == std::string_view::npos) return std::nullopt;
  const std::string_view codeset = locale.substr(point + 1, locale.find('@', point) - point - 1);
  if (codeset.empty()) return std::nullopt;
  return codeset;
}

terminal_caps caps_for(const terminal_environment& environment, const std::optional<terminfo>& entry) {
  const std::string_view term = environment.term;
  terminal_caps caps;
  // COLORTERM is how most emulators say so; a direct-colour entry
  // (TERM=xterm-direct) says so by its number of colours.
  constexpr std::int32_t direct_colours = 1 << 24;
  caps.truecolor = environment.colorterm == "truecolor" || environment.colorterm == "24bit" ||
                   (entry && entry->number(max_colours).value_or(0) >= direct_colours);
  caps.utf8 =
      equal_ignoring_case(environment.codeset, "UTF-8") || equal_ignoring_case(environment.codeset, "utf8");
  const bool gnu_screen = term.starts_with("screen") && environment.tmux.empty();
  caps.erase_fills_background = !gnu_screen && !term.empty() && term != "dumb";
  caps.linux_console = term == "linux" || term.starts_with("linux-");
  caps.repeat = (entry && entry->has_string(repeat_char)) || tmux_repeats(environment);
  return caps;
}

terminal_caps caps_for(const terminal_environment& environment) {
  return caps_for(environment, terminfo::find(environment.term, terminfo_places_from_environment()));
}

terminal_caps caps_from_environment(const std::optional<terminfo>& entry) {
  const std::string codeset = user_codeset();
  return caps_for({variable("TERM"), variable("COLORTERM"), variable("TMUX"), codeset,
                   variable("TERM_PROGRAM"), variable("TERM_PROGRAM_VERSION")},
                  entry);
}

std::string_view terminal_type_from_environment() { return variable("TERM"); }

std::optional<terminfo> terminfo_from_environment() {
  return terminfo::find(variable("TERM"), terminfo_places_from_environment());
}

std::optional<std::string> terminal_refusal(std::string_view term, const std::optional<terminfo>& entry) {
  if (term.empty()) return "TERM is not set; set it to the terminal's type, such as xterm";
  const bool dumb = term == "dumb" || term.starts_with("dumb-");
  if (dumb || (entry && !entry->has_string(cursor_address)))
    return "the terminal type '" + std::string(term) + "' cannot place the cursor";
  return std::nullopt;
}

}  // namespace console
