#include "core/value_entry.h"

#include <iterator>

#include "console/console.h"
#include "core/texts.h"

namespace core {

using console::setxy;

namespace {

// Each state is named by what it has accepted: N a digit 1-9, D any digit,
// P the point, and the zeros after two digits.
enum class state : std::uint8_t { start, n, p, nd, np, pd, nd0, nd00, nd000, nd0000, nd00000 };

enum class action : std::uint8_t {
  go,           // the key is accepted; read the next position in `next`
  ignore,       // wiped; the same position reads again
  end,          // Enter after a whole number: accepted, 13 stays in the element
  end_with_it,  // the key completes the form: accepted at once
  quit,
};

struct step {
  action what;
  state next = state::start;
};

constexpr step to(state s) { return {action::go, s}; }
constexpr step ignore{action::ignore};
constexpr step end{action::end};
constexpr step end_with_it{action::end_with_it};
constexpr step quit{action::quit};

// The keys that have a column of their own; every other key is ignored everywhere.
enum key_class { nonzero_digit, zero, point, enter, backspace, q, key_classes };

struct state_row {
  state self;
  int element;  // also the column: 58 plus the element
  step on[key_classes];
};

// Where each key leads. Backspace goes back to the state in which the
// character it removes was accepted; Enter ends only after a whole number.
// clang-format off
//                               1-9              0                 .             Enter   Backspace       q Q
constexpr state_row table[] = {
    {state::start,   0, {to(state::n),    ignore,           to(state::p),  ignore, ignore,              quit}},
    {state::n,       1, {to(state::nd),   to(state::nd),    to(state::np), end,    to(state::start),    quit}},
    {state::p,       1, {to(state::pd),   to(state::pd),    ignore,        ignore, to(state::start),    quit}},
    {state::nd,      2, {ignore,          to(state::nd0),   ignore,        end,    to(state::n),        quit}},
    {state::np,      2, {end_with_it,     end_with_it,      ignore,        ignore, to(state::n),        quit}},
    {state::pd,      2, {end_with_it,     end_with_it,      ignore,        ignore, to(state::p),        quit}},
    {state::nd0,     3, {ignore,          to(state::nd00),  ignore,        end,    to(state::nd),       quit}},
    {state::nd00,    4, {ignore,          to(state::nd000), ignore,        end,    to(state::nd0),      quit}},
    {state::nd000,   5, {ignore,          to(state::nd0000), ignore,       end,    to(state::nd00),     quit}},
    {state::nd0000,  6, {ignore,          to(state::nd00000), ignore,      end,    to(state::nd000),    quit}},
    {state::nd00000, 7, {ignore,          end_with_it,      ignore,        end,    to(state::nd0000),   quit}},
};
// clang-format on

constexpr bool rows_in_state_order() {
  for (std::size_t i = 0; i < std::size(table); ++i)
    if (static_cast<std::size_t>(table[i].self) != i) return false;
  return true;
}
static_assert(rows_in_state_order(), "the table is looked up by state");

constexpr int first_entry_column = 58;

// Which column of the table a key falls in; key_classes for "none".
int classify(int key) {
  if (key >= '1' && key <= '9') return nonzero_digit;
  switch (key) {
    case '0': return zero;
    case '.': return point;
    case enter_key: return enter;
    case backspace_key: return backspace;
    case 'q':
    case 'Q': return q;
    default: return key_classes;
  }
}

}  // namespace

entry_result read_value(int entry_row, console::constream& entry_stream, entry_text& size) {
  for (std::size_t i = 0; i <= 8; ++i) size[i] = 0;
  entry_stream << setxy(entry_row_blank_column, entry_row) << entry_row_blank;
  entry_stream << setxy(28, entry_row) << "Enter resistor value in ohms: ";

  state current = state::start;
  for (;;) {
    const state_row& row = table[static_cast<std::size_t>(current)];
    const int column = first_entry_column + row.element;
    entry_stream << setxy(column, entry_row) << " ";
    entry_stream << setxy(column, entry_row) << "";
    const int key = console::getche();
    size[static_cast<std::size_t>(row.element)] = static_cast<std::uint8_t>(key);

    const int k = classify(key);
    const step s = k == key_classes ? ignore : row.on[k];
    switch (s.what) {
      case action::go: current = s.next; break;
      case action::ignore: break;
      case action::end:
      case action::end_with_it: return entry_result::accepted;
      case action::quit: return entry_result::quit;
    }
  }
}

}  // namespace core
