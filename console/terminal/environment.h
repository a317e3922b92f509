#pragma once
// Deciding what the terminal can do from the environment it runs in.

#include <optional>
#include <string>
#include <string_view>

#include "console/terminal/terminfo.h"
#include "console/terminal_caps.h"

namespace console {

// The facts the decision rests on; empty when a variable is unset.
struct terminal_environment {
  std::string_view term;                       // $TERM
  std::string_view colorterm;                  // $COLORTERM
  std::string_view tmux;                       // $TMUX
  std::string_view codeset;                    // the character set of the user's LC_CTYPE locale
  std::string_view term_program = {};          // $TERM_PROGRAM: tmux says "tmux"
  std::string_view term_program_version = {};  // $TERM_PROGRAM_VERSION: "3.3a"
};

// truecolor: COLORTERM is "truecolor" or "24bit".
// utf8: the locale's character set is UTF-8 (any case, with or without the dash).
// erase_fills_background: false under GNU screen (TERM screen* outside tmux,
//   which sets TERM=screen too), and for a dumb or unknown (unset) TERM.
// linux_console: TERM is linux or one of its variants (linux-16color, ...).
// repeat: the terminal's terminfo `entry` lists rep, or TERM is one of tmux's
//   own entries and TERM_PROGRAM and its version say tmux 3.3 or later, which
//   does REP though those entries do not list it.
terminal_caps caps_for(const terminal_environment& environment, const std::optional<terminfo>& entry);

// The same with the entry for environment.term from this process's terminfo
// database, where there is one.
terminal_caps caps_for(const terminal_environment& environment);

// The same, read from this process's environment and locale, with `entry`
// as the terminfo entry for its TERM.
terminal_caps caps_from_environment(const std::optional<terminfo>& entry);

// The locale LC_CTYPE is taken from: the first of $LC_ALL, $LC_CTYPE and
// $LANG that is set and not empty, "C" when none is.
std::string_view ctype_locale_name(std::string_view lc_all, std::string_view lc_ctype, std::string_view lang);

// The character set a locale's name gives: the part after its point and
// before any @ ("en_US.UTF-8@euro": "UTF-8"), ASCII for C and POSIX. Empty
// where only the locale's files can tell (no character set in the name, a
// path). A locale named with its character set counts as that set whether
// or not the system has it installed: it is what the user asked programs
// on this terminal to write.
std::optional<std::string_view> codeset_named(std::string_view locale);

// This process's TERM, empty when it is unset.
std::string_view terminal_type_from_environment();

// The terminfo entry for this process's TERM, where there is one.
std::optional<terminfo> terminfo_from_environment();

// Why the console cannot run on the terminal that `term` names, in words that
// follow "<program>: ", or empty when it can. It cannot without a TERM, on a
// dumb terminal, or where the terminal's terminfo entry (when there is one)
// lists no way to place the cursor. A TERM without an entry is taken on
// trust: the console needs only the sequences every terminal emulator knows.
std::optional<std::string> terminal_refusal(std::string_view term, const std::optional<terminfo>& entry);

}  // namespace console
