// What must hold of a whole program run, whatever the keys: ohms or minmax on
// a host that feeds it the fuzz input through the in-memory host's key decoder
// and looks at every screen the program shows. Everything is read off the
// screen, as a user would see it; the program is not changed to be watched.
//
// - At every show the cursor stands on the screen and the text window lies
//   inside it.
// - Every key is read at one of the three prompts, with the cursor where that
//   prompt reads: the value entry (from column 58 of the entry row), the
//   tolerance prompt (column 65) or the closing question (53, 21).
// - While the value entry waits, the characters it has accepted stand left of
//   the cursor and form the start of a value that can still be completed; from
//   the cursor to column 66 the row is blank.
// - Each key at the value entry does what the value grammar says, and nothing
//   else: taken, taken back by Backspace, or changing nothing; the entry ends
//   exactly when Enter follows a whole number or a digit completes a value
//   (N, N D and up to six zeros, N . D or . D D). A calculation is never dropped.
// - At the closing question the readout spells exactly the accepted
//   characters, the label names the chosen class, MIN <= value <= MAX with
//   MIN and MAX the value less and plus the class's share of it, and in ohms
//   the four band names are the colour code of the value and the class.
// - The program ends only where a key or the end of input ends it (Q or q at
//   a prompt, N or n at the question), reads nothing after that, returns 0
//   and leaves the screen cleared light gray on black, the cursor top-left.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/host.h"
#include "console/live_state.h"
#include "console/screen.h"
#include "console/testing/memory_host.h"
#include "console/testing/screen_text.h"
#include "core/testing/value_grammar.h"
#include "fuzz/checks.h"
#include "fuzz/terminal_script.h"
#include "minmax/minmax.h"
#include "ohms/ohms.h"

namespace fuzz {

namespace {

using console::position;
using console::screen;

// Where a program puts what the checks read.
struct layout {
  int entry_row;
  position readout;      // the value and " ohms"
  position range_label;  // "Tolerance Range (5%)"; MIN and MAX one column right, below it
  bool bands;            // the four band names at (5, 6), (5, 8), (5, 10), (5, 12)
};

constexpr layout ohms_layout{20, {30, 14}, {50, 14}, true};
constexpr layout minmax_layout{12, {36, 10}, {32, 14}, false};

constexpr std::string_view value_prompt = "Enter resistor value in ohms: ";
constexpr std::string_view tolerance_prompt = "Enter tolerance value (A=5%, B=10% or C=20%) ";
constexpr std::string_view closing_question = "Do another calculation? (Y/n) ";
constexpr int first_entry_column = 58;
constexpr int last_blanked_column = 66;
constexpr std::uint8_t white_on_blue = console::make_attribute(15, 1);
constexpr std::uint8_t light_green_on_blue = console::make_attribute(10, 1);
constexpr std::uint8_t light_gray_on_black = console::make_attribute(7, 0);

std::string cells(const screen& s, int x, int y, int length) {
  std::string text;
  for (int i = 0; i < length && x + i <= console::columns; ++i) text += static_cast<char>(s.at(x + i, y).ch);
  return text;
}

bool all_blank(const screen& s, int y, int from, int to) {
  for (int x = from; x <= to; ++x)
    if (s.at(x, y).ch != ' ') return false;
  return true;
}

// ---------------------------------------------------------------------------
// The value grammar (core/testing/value_grammar.h), and what each class and
// value must show.

using core::testing::entry_step;
using core::testing::entry_under_way;
using core::testing::step_of;

bool is_d(char c) { return c >= '0' && c <= '9'; }

struct tolerance_class {
  const char* label;
  double share;
  const char* band;
};

std::optional<tolerance_class> class_of(std::uint8_t key) {
  switch (key) {
    case '\r':
    case 'a':
    case 'A': return tolerance_class{"(5%)", 0.05, "GOLD"};
    case 'b':
    case 'B': return tolerance_class{"(10%)", 0.10, "SILVER"};
    case 'c':
    case 'C': return tolerance_class{"(20%)", 0.20, "NONE"};
    default: return std::nullopt;
  }
}

constexpr const char* digit_colours[] = {"BLACK", "BROWN", "RED",    "ORANGE", "YELLOW",
                                         "GREEN", "BLUE",  "PURPLE", "GRAY",   "WHITE"};

// The three value bands of a whole value, by the colour code.
std::vector<std::string> value_bands(std::string_view v) {
  auto digit = [](char c) { return std::string(digit_colours[c - '0']); };
  if (v.size() == 1) return {digit(v[0]), "BLACK", "GOLD"};
  if (v[0] == '.') return {digit(v[1]), digit(v[2]), "SILVER"};
  if (v[1] == '.') return {digit(v[0]), digit(v[2]), "GOLD"};
  return {digit(v[0]), digit(v[1]), digit_colours[v.size() - 2]};
}

// ---------------------------------------------------------------------------

enum class prompt { none, value, tolerance, question };

const char* name_of(prompt p) {
  switch (p) {
    case prompt::value: return "the value entry";
    case prompt::tolerance: return "the tolerance prompt";
    case prompt::question: return "the closing question";
    case prompt::none: break;
  }
  return "no prompt";
}

prompt waiting_at(const screen& s, const layout& l) {
  const position c = s.cursor;
  if (cells(s, 28, l.entry_row, 30) == value_prompt && c.y == l.entry_row && c.x >= first_entry_column &&
      c.x < first_entry_column + 8)
    return prompt::value;
  if (cells(s, 20, l.entry_row, 45) == tolerance_prompt && c == position{65, l.entry_row})
    return prompt::tolerance;
  if (cells(s, 28, 21, 30) == closing_question && c == position{53, 21}) return prompt::question;
  return prompt::none;
}

bool ends_program(prompt p, std::uint8_t key) {
  if (p == prompt::question) return key == 'n' || key == 'N';
  return key == 'q' || key == 'Q';
}

std::string key_name(std::uint8_t key) {
  char text[16];
  if (key >= 0x20 && key < 0x7F)
    std::snprintf(text, sizeof text, "'%c'", key);
  else
    std::snprintf(text, sizeof text, "code %u", key);
  return text;
}

class watching_host final : public console::host {
 public:
  watching_host(const layout& l, const std::vector<std::string>& runs) : layout_(l) {
    for (const std::string& run : runs) keys_.send_terminal_bytes(run);
  }

  std::optional<std::uint8_t> read_key() override {
    if (input_end_told_) fail("a key was asked for after the input had ended");
    if (ending_key_read_)
      fail("a key was asked for after " + key_name(last_key_) + " at " + name_of(last_prompt_) +
           ", which ends the program");
    const prompt now = waiting_at(shown_, layout_);
    if (now == prompt::none) fail("a key was asked for with no prompt waiting");
    follow(now);

    last_prompt_ = now;
    const auto key = keys_.read_key();
    if (!key) {
      input_end_told_ = true;
      return key;
    }
    last_key_ = *key;
    ending_key_read_ = ends_program(now, *key);
    return key;
  }

  void show(const screen& model) override {
    shown_ = model;
    const position c = model.cursor;
    if (c.x < 1 || c.x > console::columns || c.y < 1 || c.y > console::rows)
      fail("cursor off the screen at " + std::to_string(c.x) + "," + std::to_string(c.y));
    const console::text_window w = console::live().window;
    if (w.left < 1 || w.left > w.right || w.right > console::columns || w.top < 1 || w.top > w.bottom ||
        w.bottom > console::rows)
      fail("text window outside the screen");
  }

  void bell() override {}

  // After the program returned `status` and the binding showed the last screen.
  void finish(int status) {
    if (status != 0) fail("returned " + std::to_string(status));
    for (int y = 1; y <= console::rows; ++y)
      for (int x = 1; x <= console::columns; ++x)
        if (shown_.at(x, y) != console::cell{' ', light_gray_on_black}) {
          fail("the last screen is not cleared light gray on black at " + std::to_string(x) + "," +
               std::to_string(y));
          y = console::rows;
          break;
        }
    if (shown_.cursor != position{1, 1}) fail("the cursor is not left at the top-left");
    if (!ending_key_read_ && !input_end_told_)
      fail("the program ended after " + key_name(last_key_) + " at " + name_of(last_prompt_) +
           ", which does not end it");
  }

  const std::string& failure() const { return failure_; }

 private:
  void fail(const std::string& what) {
    if (failure_.empty())
      failure_ = what + " (after " + std::to_string(keys_.keys_read()) + " keys)" +
                 console::testing::picture(shown_);
  }

  // Checks the step from the prompt of the last key read to the one now waiting.
  void follow(prompt now) {
    const int row = layout_.entry_row;
    std::string accepted;
    if (now == prompt::value) {
      const int column = shown_.cursor.x;
      accepted = cells(shown_, first_entry_column, row, column - first_entry_column);
      if (!entry_under_way(accepted)) fail("the entry shows \"" + accepted + "\", no start of a value");
      if (!all_blank(shown_, row, column, last_blanked_column))
        fail("the entry row is not blank from the cursor on");
      if (last_prompt_ != prompt::value && !accepted.empty())
        fail("a new value entry starts with \"" + accepted + "\"");
    }
    switch (last_prompt_) {
      case prompt::none:
        if (now != prompt::value) fail(std::string("the first key is asked for at ") + name_of(now));
        break;
      case prompt::value: {
        const entry_step expected = step_of(accepted_, last_key_);
        const std::string after = "after \"" + accepted_ + "\" and " + key_name(last_key_) + " ";
        if (now == prompt::value) {
          if (expected.ended)
            fail(after + "the entry did not end with \"" + expected.value + "\"");
          else if (accepted != expected.value)
            fail(after + "the entry shows \"" + accepted + "\", not \"" + expected.value + "\"");
        } else if (now == prompt::tolerance) {
          if (!expected.ended) fail(after + "the entry ended");
          keyed_ = expected.value;
        } else {
          fail(std::string("the value entry led to ") + name_of(now));
        }
        break;
      }
      case prompt::tolerance:
        if (now == prompt::question) {
          if (!class_of(last_key_))
            fail(key_name(last_key_) + " chose a tolerance class");
          else
            results_shown(*class_of(last_key_));
        } else if (now == prompt::tolerance) {
          if (class_of(last_key_)) fail(key_name(last_key_) + " chose no tolerance class");
        } else {
          fail("the calculation was dropped after the tolerance prompt");
        }
        break;
      case prompt::question:
        if (now != prompt::value) fail(std::string("the closing question led to ") + name_of(now));
        break;
    }
    accepted_ = accepted;
  }

  void results_shown(const tolerance_class& chosen) {
    const screen& s = shown_;
    const position r = layout_.readout;
    const std::string readout = keyed_ + " ohms";
    const int length = static_cast<int>(readout.size());
    if (cells(s, r.x, r.y, length) != readout) fail("the readout is not \"" + readout + "\"");
    for (int x = r.x; x < r.x + length; ++x)
      if (s.at(x, r.y).attr != white_on_blue) fail("the readout is not white on blue");

    const position l = layout_.range_label;
    const std::string label = std::string("Tolerance Range ") + chosen.label;
    if (cells(s, l.x, l.y, static_cast<int>(label.size())) != label)
      fail("the range label is not \"" + label + "\"");
    const auto min = range_number(s, "MIN: ", {l.x + 1, l.y + 1});
    const auto max = range_number(s, "MAX: ", {l.x + 1, l.y + 2});
    if (min && max) {
      const double value = std::strtod(keyed_.c_str(), nullptr);
      if (!(*min <= value && value <= *max)) fail("not MIN <= " + keyed_ + " <= MAX");
      // Single precision, then six decimals: a few parts in ten million.
      const double slack = value * 1e-6 + 1e-6;
      if (std::fabs(*min - value * (1 - chosen.share)) > slack ||
          std::fabs(*max - value * (1 + chosen.share)) > slack)
        fail("MIN and MAX are not " + keyed_ + " less and plus " + chosen.label);
    }
    if (!all_blank(s, layout_.entry_row, 18, last_blanked_column))
      fail("the entry row is not blank at the closing question");

    if (!layout_.bands) return;
    std::vector<std::string> expected = value_bands(keyed_);
    expected.push_back(chosen.band);
    for (int band = 0; band < 4; ++band) {
      std::string name = cells(s, 5, 6 + 2 * band, 7);
      name.erase(name.find_last_not_of(' ') + 1);
      if (name != expected[static_cast<std::size_t>(band)])
        fail("band " + std::to_string(band + 1) + " is named \"" + name + "\", not " +
             expected[static_cast<std::size_t>(band)]);
    }
  }

  // The number on a MIN or MAX line: digits with at most one point, then " ohms".
  std::optional<double> range_number(const screen& s, std::string_view lead, position at) {
    const std::string line = cells(s, at.x, at.y, 30);
    std::size_t end = lead.size();
    while (end < line.size() && (is_d(line[end]) || line[end] == '.')) ++end;
    const std::string number = line.substr(lead.size(), end - lead.size());
    if (line.compare(0, lead.size(), lead) != 0 || number.empty() || number.find('.') != number.rfind('.') ||
        number.back() == '.' || line.compare(end, 5, " ohms") != 0) {
      fail("no \"" + std::string(lead) + "number ohms\" line");
      return std::nullopt;
    }
    for (int x = at.x; x < at.x + static_cast<int>(end) + 5; ++x)
      if (s.at(x, at.y).attr != light_green_on_blue) fail("a range line is not light green on blue");
    return std::strtod(number.c_str(), nullptr);
  }

  const layout layout_;
  console::testing::memory_host keys_;
  screen shown_;
  std::string failure_;

  prompt last_prompt_ = prompt::none;
  std::uint8_t last_key_ = 0;
  bool ending_key_read_ = false;
  bool input_end_told_ = false;
  std::string accepted_;  // by the value entry, as it last waited
  std::string keyed_;     // the value of this calculation, once accepted
};

}  // namespace

std::string check_program(program which, const std::uint8_t* data, std::size_t size) {
  if (size > longest_input) return {};
  watching_host host(which == program::ohms ? ohms_layout : minmax_layout, runs_between_pauses(data, size));
  int status = 0;
  {
    console::host_binding bound(host);
    status = which == program::ohms ? ohms::run() : minmax::run();
  }
  host.finish(status);
  return host.failure();
}

}  // namespace fuzz
