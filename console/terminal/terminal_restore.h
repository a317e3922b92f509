#pragma once
// The one record through which the terminal is given back, shared by the
// normal end and the signal handlers, and the routines that act on it.
// Everything here but arm_terminal_restore is async-signal-safe.

#include <termios.h>

#include <string_view>

namespace console {

struct restore_plan {
  int input_fd = -1;             // whose settings are changed
  int output_fd = -1;            // where the mode sequences go
  int wake_fd = -1;              // write end of the key wait's self-pipe, or -1
  termios saved{};               // the user's settings, put back
  termios raw{};                 // the console's settings
  std::string_view enter;        // mode sequence on taking the terminal
  std::string_view leave;        // ... on giving it back at the normal end
  std::string_view leave_below;  // ... on giving it back from a signal
};

// Fills the record. Returns false if a sequence does not fit in it.
bool arm_terminal_restore(const restore_plan& plan);

// Empties the record; a signal after this finds nothing to give back.
void disarm_terminal_restore();

// Puts the raw settings on and sends the enter sequence. False when the
// settings could not be set (the terminal then counts as not taken).
bool take_terminal();

enum class give_back_reason {
  normal_end,  // leave sequence, settings once the output has drained
  signal,      // cursor below the picture first, settings at once
  stop,        // as signal; retake_terminal takes it again on continue
};

// Gives the terminal back if the console holds it; a second call, from
// wherever, does nothing.
void give_back_terminal(give_back_reason reason);

// Takes the terminal again after a stop, or re-asserts its modes after a
// continue the console did not see coming (a stop it could not catch). Does
// nothing once the terminal has been given back for good.
void retake_terminal();

// Tells the key wait that something outside changed (a resize, a continue):
// one byte, `reason`, down the self-pipe. Dropped if the pipe is full.
void wake_key_wait(char reason);

}  // namespace console
