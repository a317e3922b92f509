/*
 * Ends a calculation with the closing texts and one key, and ends a program by clearing the screen
 * twice.
 */
#include "core/closing.h"

#include "console/console.h"
#include "core/notice.h"
#include "core/texts.h"

namespace core {

using console::setxy;

outcome another_calculation(int entry_row, const entry_text& size, console::constream& out1,
                            console::constream& out3, console::constream& out8) {
  out1 << setxy(entry_row_blank_column, entry_row) << entry_row_blank;
  out1 << setxy(19, 23) << units_hint;
  out3 << setxy(notice_column, notice_row) << standard_value_notice(size);
  out8 << setxy(28, 21) << closing_question;
  // Writes nothing but moves the cursor back onto the "Y": the question starts at column 28, and
  // its 26th character stands at 53.
  out8 << setxy(53, 21) << "";
  const int answer = console::getch();
  return answer == 'N' || answer == 'n' ? outcome::end : outcome::another;
}

void clear_for_exit(console::constream& out1) {
  console::clrscr();
  out1 << console::setclr(7) << console::setbk(0);
  console::clrscr();
}

}  // namespace core
