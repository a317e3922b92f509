// What the terminal is taken to be able to do, decided from its environment.

#include "console/terminal/environment.h"

#include <gtest/gtest.h>

namespace console {
namespace {

// The environment holds string views, so the text a row names must outlive the loop; string
// literals do. A row built from temporary strings would leave them dangling.
struct caps_case {
  const char* label;
  // Filled in member order: TERM, COLORTERM, TMUX, codeset. The two TERM_PROGRAM members are left
  // out and stay empty.
  terminal_environment environment;
  terminal_caps expected;
};

// Neighbouring rows pin the near misses. Both screen rows have a TERM that starts with "screen",
// and only a non-empty TMUX keeps erase_fills_background true. "linuxish" fails because caps_for
// takes "linux" itself or the prefix "linux-", dash included.
TEST(TerminalCaps, FollowTheEnvironment) {
  // Expected: truecolor, utf8, erase_fills_background, linux_console.
  const caps_case cases[] = {
      {"xterm, truecolor, UTF-8", {"xterm-256color", "truecolor", "", "UTF-8"}, {true, true, true, false}},
      {"24bit counts as truecolor", {"xterm", "24bit", "", "UTF-8"}, {true, true, true, false}},
      {"other COLORTERM values do not", {"xterm", "yes", "", "UTF-8"}, {false, true, true, false}},
      {"codeset in lower case, no dash", {"xterm", "", "", "utf8"}, {false, true, true, false}},
      {"codeset of the C locale", {"xterm", "", "", "ANSI_X3.4-1968"}, {false, false, true, false}},
      {"Latin-1 codeset", {"xterm", "", "", "ISO-8859-1"}, {false, false, true, false}},
      {"GNU screen", {"screen.xterm-256color", "", "", "UTF-8"}, {false, true, false, false}},
      {"tmux, which says screen too",
       {"screen-256color", "", "/tmp/tmux-0/default,1,0", "UTF-8"},
       {false, true, true, false}},
      {"dumb terminal", {"dumb", "", "", "UTF-8"}, {false, true, false, false}},
      {"no TERM at all", {"", "", "", "UTF-8"}, {false, true, false, false}},
      {"Linux console", {"linux", "", "", "UTF-8"}, {false, true, true, true}},
      {"Linux console variant", {"linux-16color", "", "", "UTF-8"}, {false, true, true, true}},
      {"not the Linux console", {"linuxish", "", "", "UTF-8"}, {false, true, true, false}},
  };
  for (const caps_case& c : cases) {
    SCOPED_TRACE(c.label);
    // Passing no entry keeps the result independent of the machine's terminfo database, which the
    // one-argument caps_for would search. It also leaves COLORTERM as the only way to truecolor.
    const terminal_caps caps = caps_for(c.environment, std::nullopt);
    EXPECT_EQ(caps.truecolor, c.expected.truecolor);
    EXPECT_EQ(caps.utf8, c.expected.utf8);
    EXPECT_EQ(caps.erase_fills_background, c.expected.erase_fills_background);
    EXPECT_EQ(caps.linux_console, c.expected.linux_console);
    // Without an entry, repeat can come only from tmux_repeats, which wants a TERM starting with
    // "tmux"; no row here has one.
    EXPECT_FALSE(caps.repeat) << "without a terminfo entry";
  }
}

struct repeat_case {
  const char* label;
  terminal_environment environment;
  bool repeat;
};

// tmux does REP though its own entries do not list it; it is known by its
// TERM and TERM_PROGRAM, its version by TERM_PROGRAM_VERSION.
TEST(TerminalCaps, RepeatUnderTmuxFromItsVersion) {
  // The version is compared as two integers, not as a decimal: "3.10" gives minor 10, which is at
  // least 3. Parsing stops at the first non-digit, so "3.3a" reads as 3 and 3, and "next-3.5"
  // first loses its five-character prefix. The last two rows fail on TERM before the version is
  // read.
  const repeat_case cases[] = {
      {"tmux 3.3a", {"tmux-256color", "", "/tmp/tmux-0/default,1,0", "UTF-8", "tmux", "3.3a"}, true},
      {"tmux 3.4, TERM=tmux", {"tmux", "", "/tmp/tmux-0/default,1,0", "UTF-8", "tmux", "3.4"}, true},
      {"tmux 3.10", {"tmux-256color", "", "", "UTF-8", "tmux", "3.10"}, true},
      {"a development build", {"tmux-256color", "", "", "UTF-8", "tmux", "next-3.5"}, true},
      {"tmux 4.0", {"tmux-256color", "", "", "UTF-8", "tmux", "4.0"}, true},
      {"tmux 3.2a", {"tmux-256color", "", "", "UTF-8", "tmux", "3.2a"}, false},
      {"tmux 2.9", {"tmux-256color", "", "", "UTF-8", "tmux", "2.9"}, false},
      {"no version", {"tmux-256color", "", "", "UTF-8", "tmux", ""}, false},
      {"an unreadable version", {"tmux-256color", "", "", "UTF-8", "tmux", "three"}, false},
      {"not tmux's program", {"tmux-256color", "", "", "UTF-8", "iTerm.app", "3.4"}, false},
      {"GNU screen started inside tmux",
       {"screen.xterm-256color", "", "/tmp/tmux-0/default,1,0", "UTF-8", "tmux", "3.3a"},
       false},
      {"tmux that calls itself screen",
       {"screen-256color", "", "/tmp/tmux-0/default,1,0", "UTF-8", "tmux", "3.3a"},
       false},
  };
  for (const repeat_case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(caps_for(c.environment, std::nullopt).repeat, c.repeat);
  }
}

// The values are passed as arguments, so the process's own locale variables play no part. An empty
// string stands for an unset variable, as both are skipped alike.
TEST(UserLocale, IsTheFirstOfLcAllLcCtypeAndLangThatIsSet) {
  EXPECT_EQ(ctype_locale_name("de_DE.UTF-8", "fr_FR.ISO-8859-1", "C"), "de_DE.UTF-8");
  EXPECT_EQ(ctype_locale_name("", "fr_FR.ISO-8859-1", "C.UTF-8"), "fr_FR.ISO-8859-1");
  EXPECT_EQ(ctype_locale_name("", "", "C.UTF-8"), "C.UTF-8");
  EXPECT_EQ(ctype_locale_name("", "", ""), "C");
}

struct codeset_case {
  const char* locale;
  std::optional<std::string_view> codeset;  // empty: only the locale's files can tell
};

TEST(UserLocale, NamesItsCharacterSetWhereTheNameHasOne) {
  // The set comes back as spelled, so "utf8" stays "utf8"; caps_for does the case and dash
  // matching. In "de_DE.ISO-8859-15@euro" the point is at 5 and the @ at 17, giving 17 - 5 - 1 =
  // 11 characters. The path row is empty despite its ".UTF-8", since a slash is looked for before
  // the point.
  const codeset_case cases[] = {
      {"en_US.UTF-8", "UTF-8"},
      {"C.utf8", "utf8"},
      {"de_DE.ISO-8859-15@euro", "ISO-8859-15"},
      {"sr_RS.UTF-8@latin", "UTF-8"},
      {"C", "ANSI_X3.4-1968"},
      {"POSIX", "ANSI_X3.4-1968"},
      {"en_US", std::nullopt},
      {"de_DE@euro", std::nullopt},
      {"german", std::nullopt},
      {"en_US.", std::nullopt},
      {"/opt/locales/ja_JP.UTF-8", std::nullopt},
  };
  for (const codeset_case& c : cases) {
    SCOPED_TRACE(c.locale);
    // Comparing the optionals whole covers both outcomes: two empty ones are equal, and an empty
    // one never equals a name.
    EXPECT_EQ(codeset_named(c.locale), c.codeset);
  }
}

}  // namespace
}  // namespace console
