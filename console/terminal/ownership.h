#pragma once
// Holding the terminal and giving it back.
//
// The console holds the terminal (raw settings, its modes, drawing) only while
// its process group is the terminal's foreground. A stop, a continue in the
// background, an ending signal and the normal end all give it back, the
// settings first: putting them back needs no output, so a terminal that reads
// nothing cannot keep the user's shell raw. The closing sequence then goes
// out without blocking and is given up after a short wait.
//
// One record, filled in before the terminal is first taken, tells the signal
// handlers how to give it back. Everything here but the sequence builders and
// the terminal_hold constructor is async-signal-safe.

#include <signal.h>
#include <termios.h>

#include <cstddef>
#include <string>

#include "console/terminal_caps.h"
#include "console/terminal_modes.h"

namespace console {

// `user`'s settings turned raw: bytes arrive one at a time as typed, nothing
// is echoed, translated or turned into signals (Ctrl-C, Ctrl-Z and Ctrl-\ come
// as 3, 26 and 28), and output goes out untouched.
termios raw_settings(termios user);

enum class write_outcome {
  written,  // every byte went out
  gone,     // the terminal refuses output for good (hangup, broken pipe, bad fd)
  stalled,  // the terminal took no more within the wait allowed
};

// Writes `size` bytes to `fd`, going on after short writes and interruptions.
// On a non-blocking descriptor that is full it waits for room, `wait_ms` in
// all (-1: as long as it takes). Only async-signal-safe calls.
write_outcome write_all(int fd, const char* data, std::size_t size, int wait_ms = -1);

// Whether this process's group is the foreground of the terminal on `fd`. A
// terminal that is not the process's controlling terminal has no job control
// to respect and counts as foreground.
bool in_foreground(int fd);

// Holds the shared record for its lifetime. While it lives the terminal is
// taken with take_terminal() and given back with give_back_terminal(); when it
// ends the terminal is given back for good.
class terminal_hold {
 public:
  // Fills the record: `input_fd` carries the settings, `saved` are the user's;
  // `quick_output_fd` is a non-blocking descriptor of the terminal for the
  // closing sequence. Takes nothing yet.
  terminal_hold(int input_fd, int quick_output_fd, const termios& saved, const terminal_caps& caps);
  // Gives the terminal back, unless it is given back already, and empties the
  // record: a signal after this finds nothing to give back.
  ~terminal_hold();

  terminal_hold(const terminal_hold&) = delete;
  terminal_hold& operator=(const terminal_hold&) = delete;

  // False if a sequence did not fit in the record; then nothing is ever taken.
  bool armed() const { return armed_; }

 private:
  bool armed_ = false;
};

// Takes the terminal, if this process is in its foreground: the raw settings
// go on (the enter sequence is the caller's to send). The stop signals wait
// meanwhile. False in the background, or when the settings are refused.
bool take_terminal();

// Whether the console holds the terminal now.
bool holds_terminal();

// Whether the terminal shows its own default colours after what was last
// written to it (the renderer's last colour change a reset): the normal end
// then need not reset them. False until told; false is always safe.
void note_default_colours(bool now);

enum class give_back_reason {
  normal_end,  // the leave sequence; the hold ends for good
  signal,      // the cursor below the picture first; the process is about to die
  stop,        // as signal, but the terminal is taken again in the foreground
};

// Gives the terminal back if the console holds it; from the foreground the
// settings and the whole closing sequence, from the background only the
// modes (the shell there has put back its own settings). A second call, from
// wherever, does nothing; every signal is held while it works, so that an
// ending signal cannot come between the first call's claim and its restore.
void give_back_terminal(give_back_reason reason);

// Holds every signal that can be held off for its lifetime: one that comes
// meanwhile takes effect when it ends.
class every_signal_held {
 public:
  every_signal_held();
  ~every_signal_held();

  every_signal_held(const every_signal_held&) = delete;
  every_signal_held& operator=(const every_signal_held&) = delete;

 private:
  sigset_t previous_{};
};

// Holds the stop signals off for its lifetime, so that a stop cannot come
// between the check that the terminal is held and the write that relies on it.
class stop_signals_held {
 public:
  stop_signals_held();
  ~stop_signals_held();  // a stop that came meanwhile takes effect now

  stop_signals_held(const stop_signals_held&) = delete;
  stop_signals_held& operator=(const stop_signals_held&) = delete;

 private:
  sigset_t previous_{};
};

}  // namespace console
