#include "bench/screen_check.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "console/testing/pty_process.h"

namespace bench {

namespace {

using clock = std::chrono::steady_clock;
using console::testing::blank_text;

// How long nothing must arrive before a step counts as complete. The sender
// has already written everything by then; this only covers the way through
// the pseudo-terminal.
constexpr std::chrono::milliseconds quiet{20};

// The programs' closing screen: spaces in light gray on black, the cursor anywhere.
bool cleared(const console::screen& model) {
  for (int y = 1; y <= console::rows; ++y)
    for (int x = 1; x <= console::columns; ++x)
      if (model.at(x, y) != console::cell{}) return false;
  return true;
}

bool in_default_colours(const console::testing::emulator& e) {
  for (int y = 1; y <= console::rows; ++y)
    for (int x = 1; x <= console::columns; ++x)
      if (!e.default_foreground(x, y) || !e.default_background(x, y)) return false;
  return true;
}

// Reads what is there within `wait`, into `bytes` and the emulator; false when nothing came.
bool read_into(int master, shown_screen& shown, std::string& bytes, std::chrono::milliseconds wait) {
  const std::size_t before = bytes.size();
  console::testing::read_available(master, bytes, wait);
  if (bytes.size() == before) return false;
  shown.feed(std::string_view(bytes).substr(before));
  return true;
}

// One SGR parameter list as the Linux console reads it, in the words of
// every other terminal: a bright text colour is bold and the colour's
// normal form, a bright background the normal background. The colour that
// 38 and 48 introduce is passed on as it is.
std::string linux_console_parameters(std::string_view parameters) {
  std::string out;
  bool kind_next = false;  // after 38 or 48: 5 (an index follows) or 2 (red, green, blue)
  int passed = 0;          // parameters of that colour still to pass on
  bool first = true;
  for (std::size_t start = 0; start <= parameters.size();) {
    const std::size_t end = std::min(parameters.find(';', start), parameters.size());
    std::string p(parameters.substr(start, end - start));
    start = end + 1;
    if (kind_next) {
      kind_next = false;
      passed = p == "5" ? 1 : p == "2" ? 3 : 0;
    } else if (passed > 0) {
      --passed;
    } else if (p == "38" || p == "48") {
      kind_next = true;
    } else if (!p.empty() && p.size() <= 3) {
      const int n = std::stoi(p);
      if (n >= 90 && n <= 97) p = "1;" + std::to_string(n - 60);
      if (n >= 100 && n <= 107) p = std::to_string(n - 60);
    }
    if (!first) out += ';';
    first = false;
    out += p;
  }
  return out;
}

// Every SGR in `bytes`, whole sequences only, as the Linux console reads it.
std::string as_linux_console_reads(std::string_view bytes) {
  std::string out;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t escape = bytes.find("\x1b[", at);
    if (escape == std::string_view::npos) break;
    std::size_t end = escape + 2;
    while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) >= 0x30 &&
           static_cast<unsigned char>(bytes[end]) <= 0x3F)
      ++end;
    if (end >= bytes.size()) break;
    const std::string_view parameters = bytes.substr(escape + 2, end - escape - 2);
    out.append(bytes.substr(at, escape + 2 - at));
    const bool plain = parameters.find_first_not_of("0123456789;") == std::string_view::npos;
    out += bytes[end] == 'm' && plain ? linux_console_parameters(parameters) : std::string(parameters);
    at = end;
  }
  out.append(bytes.substr(at));
  return out;
}

}  // namespace

shown_screen::shown_screen() : emulator_(console::columns, console::rows) {
  emulator_.use_text_mode_palette();
}

void shown_screen::show_bold_as_bright() {
  bold_is_bright_ = true;
  emulator_.show_bold_as_bright();
}

void shown_screen::read_as_linux_console() {
  linux_console_ = true;
  show_bold_as_bright();
}

// libvterm reads direct colour as 38:2:r:g:b but not in the ITU form with
// the empty colour space, 38:2::r:g:b, that TERM=xterm-direct gives ncurses;
// the emulator is handed the form it reads. On the Linux console's setting
// the colours are handed over as that console reads them. Only what is
// shown is changed here, never what is counted. A control sequence cut by a read is held back
// until its end arrives, so that the form is always seen whole.
void shown_screen::feed(std::string_view bytes) {
  std::string& text = held_;
  text.append(bytes);
  std::size_t complete = text.size();
  if (const auto escape = text.rfind('\x1b'); escape != std::string::npos) {
    std::size_t end = escape + 1;
    if (end < text.size() && text[end] == '[') {
      ++end;
      while (end < text.size() && !(text[end] >= 0x40 && text[end] <= 0x7E)) ++end;
      if (end >= text.size()) complete = escape;
    } else if (end >= text.size()) {
      complete = escape;
    }
  }
  std::string ready = text.substr(0, complete);
  text.erase(0, complete);
  for (std::size_t at; (at = ready.find(":2::")) != std::string::npos;) ready.erase(at + 3, 1);
  emulator_.feed(linux_console_ ? as_linux_console_reads(ready) : ready);
}

bool shown_screen::shows(const console::screen& model, std::string* why) const {
  const bool same =
      console::testing::shows(model, emulator_, blank_text::drawn) ||
      (cleared(model) && console::testing::picture(model) == console::testing::picture(emulator_) &&
       in_default_colours(emulator_));
  std::string difference =
      same ? "" : console::testing::screen_difference(model, emulator_, blank_text::drawn);
  for (int y = 1; y <= console::rows && difference.empty(); ++y)
    for (int x = 1; x <= console::columns && difference.empty(); ++x)
      if (!emulator_.plain(x, y, bold_is_bright_ && console::text_colour(model.at(x, y).attr) >= 8))
        difference = "an attribute at " + std::to_string(x) + "," + std::to_string(y) + "\n";
  if (why) *why = difference;
  return difference.empty();
}

bool drain_until_shown(int master, shown_screen& shown, const console::screen& model, std::string& bytes,
                       std::string& why) {
  const auto deadline = clock::now() + std::chrono::seconds(2);
  while (!shown.shows(model)) {
    if (clock::now() >= deadline) {
      shown.shows(model, &why);
      return false;
    }
    read_into(master, shown, bytes, std::chrono::milliseconds(10));
  }
  drain_quiet(master, shown, bytes);
  return shown.shows(model, &why);
}

void drain_quiet(int master, shown_screen& shown, std::string& bytes) {
  while (read_into(master, shown, bytes, quiet)) {
  }
}

}  // namespace bench
