#pragma once
// The end of a finished calculation and the end of a program, the same in
// both programs.

#include "console/constream.h"
#include "core/entry.h"

namespace core {

// How a calculation ends: another one follows, or the program ends.
enum class outcome { another, end };

// Blanks the entry row, writes the units hint again and the notice line, asks
// "Do another calculation? (Y/n) " and waits, the cursor on the "Y", for one
// key that is not shown. N or n ends the program; any other key asks for
// another calculation.
outcome another_calculation(int entry_row, const entry_text& size, console::constream& out1,
                            console::constream& out3, console::constream& out8);

// Clears the screen in the colours of the stream used last, then once more
// light gray on black through `out1`; the cursor ends at the top-left.
void clear_for_exit(console::constream& out1);

}  // namespace core
