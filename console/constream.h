#pragma once
// Colour streams: output streams bound to the console, each with its own text
// window, colours and cursor. Whatever other streams wrote in between, text
// written through a stream comes out in its colours and goes on from its own
// cursor.
//
//   out1 << setxy(28, 20) << "Enter resistor value in ohms: ";

#include <ostream>
#include <streambuf>

#include "console/screen.h"

namespace console {

struct text_window {
  int left = 1;
  int top = 1;
  int right = columns;
  int bottom = rows;
  friend bool operator==(text_window, text_window) = default;
};

// A colour stream's own state, kept here while another stream is active.
// Unbuffered: each character is on the screen model when the insertion that
// carries it returns.
class conbuf : public std::streambuf {
 public:
  conbuf();            // takes a copy of the live state; does not activate
  ~conbuf() override;  // if active, no stream is active afterwards

  conbuf(const conbuf&) = delete;
  conbuf& operator=(const conbuf&) = delete;

  // Makes this stream's state the live state, saving the active stream's first.
  void activate();

  // Manipulators: each activates, then acts on the live state.
  void move_to(int x, int y);        // window-relative; outside the window ignored
  void set_text_colour(int colour);  // 0-15
  void set_background(int colour);   // only the three low bits count

 protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;

 private:
  text_window window_;
  std::uint8_t attribute_;
  position cursor_;
};

class constream : public std::ostream {
 public:
  // A new colour stream whose window, colours and cursor are a copy of the
  // live state now; not active until it is first used. Numbers go out in the
  // default notation until setf(std::ios::fixed) switches it to the console's
  // fixed-point notation, with "." as the point whatever the locale.
  constream();
  constream(const constream&) = delete;
  constream& operator=(const constream&) = delete;

  // The stream's own console buffer, which keeps its state while another
  // stream is active.
  conbuf* rdbuf() { return &buf_; }

 private:
  conbuf buf_;
};

// Manipulators, inserted into a colour stream. On any other stream they do nothing.
struct setxy_manip {
  int x, y;
};
struct setclr_manip {
  int colour;
};
struct setbk_manip {
  int colour;
};

// Moves the stream's cursor to column x, row y of its window; a position outside
// the window leaves the cursor where it was.
constexpr setxy_manip setxy(int x, int y) { return {x, y}; }
// Sets the stream's text colour, 0-15; the background stays.
constexpr setclr_manip setclr(int colour) { return {colour}; }
// Sets the stream's background colour; only the three low bits count (9 acts as 1).
constexpr setbk_manip setbk(int colour) { return {colour}; }

// Each activates the colour stream `out` (the active stream's state saved
// first), then moves its cursor or sets its colour as the manipulator says.
// Inserted into a stream that is no colour stream, they do nothing.
std::ostream& operator<<(std::ostream& out, setxy_manip m);
std::ostream& operator<<(std::ostream& out, setclr_manip m);
std::ostream& operator<<(std::ostream& out, setbk_manip m);

}  // namespace console
