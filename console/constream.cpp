/*
 * Turns what is inserted into a colour stream into operations on the one live console state. A
 * manipulator or character first activates its conbuf, which saves the live window, attribute and
 * cursor into the buffer active before and loads its own; the work is then done on the live state.
 * While a buffer is active its own fields are therefore out of date. Numbers pass through a locale
 * facet that turns them into text, which then takes the same path as other characters.
 */
#include "console/constream.h"

#include <algorithm>
#include <locale>

#include "console/console.h"
#include "console/live_state.h"
#include "console/number_format.h"

namespace console {

namespace {

// Numbers through a colour stream: the console's fixed notation once setf has
// switched it on, the standard default notation otherwise; "." as the point
// whatever the user's locale says.
class console_num_put : public std::num_put<char> {
 protected:
  // Floats arrive here too, since ostream widens them to double; the cast below gets the same
  // single back. In fixed notation the text depends on the value alone, not on the stream's
  // precision.
  iter_type do_put(iter_type out, std::ios_base& stream, char fill, double value) const override {
    if (!fixed(stream)) return std::num_put<char>::do_put(out, stream, fill, value);
    // The console's numbers are single precision; a double is shown as its nearest single.
    const std::string text = fixed_notation(static_cast<float>(value));
    return std::copy(text.begin(), text.end(), out);
  }
  iter_type do_put(iter_type out, std::ios_base& stream, char fill, long double value) const override {
    if (!fixed(stream)) return std::num_put<char>::do_put(out, stream, fill, value);
    return do_put(out, stream, fill, static_cast<double>(value));
  }

 private:
  static bool fixed(const std::ios_base& stream) {
    // Compares the whole field, so hexfloat, which sets fixed and scientific together, does not
    // count as fixed.
    return (stream.flags() & std::ios_base::floatfield) == std::ios_base::fixed;
  }
};

const std::locale& stream_locale() {
  // Built once, on first use; the locale owns the facet and deletes it.
  static const std::locale with_console_numbers(std::locale::classic(), new console_num_put);
  return with_console_numbers;
}

}  // namespace

conbuf::conbuf() : window_(live().window), attribute_(live().attribute), cursor_(live().model.cursor) {}

conbuf::~conbuf() {
  // Otherwise the next activation would save the live state into a destroyed buffer.
  if (live().active == this) live().active = nullptr;
}

void conbuf::activate() {
  live_state& state = live();
  // Needed for more than speed: after "x" at (10, 5) the live cursor is (11, 5) while cursor_
  // still says (10, 5), and loading it again would move the cursor back.
  if (state.active == this) return;
  if (conbuf* previous = state.active) {
    previous->window_ = state.window;
    previous->attribute_ = state.attribute;
    previous->cursor_ = state.model.cursor;
  }
  state.window = window_;
  state.attribute = attribute_;
  state.model.cursor = cursor_;
  state.active = this;
}

void conbuf::move_to(int x, int y) {
  activate();
  go_to(x, y);
}

void conbuf::set_text_colour(int colour) {
  activate();
  std::uint8_t& attribute = live().attribute;
  attribute = static_cast<std::uint8_t>((attribute & 0xF0) | (colour & 0x0F));
}

void conbuf::set_background(int colour) {
  activate();
  std::uint8_t& attribute = live().attribute;
  // 0x8F keeps the text colour and the top bit; from 0x07, colour 9 gives 0x17.
  attribute = static_cast<std::uint8_t>((attribute & 0x8F) | ((colour & 0x07) << 4));
}

conbuf::int_type conbuf::overflow(int_type ch) {
  // There is no character to write, but the result must differ from eof, which would report
  // failure.
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  const char c = traits_type::to_char_type(ch);
  xsputn(&c, 1);
  return ch;
}

std::streamsize conbuf::xsputn(const char* text, std::streamsize count) {
  // An empty text activates nothing: the stream is activated before its first character.
  for (std::streamsize i = 0; i < count; ++i) {
    activate();
    if (text[i] == '\n') putch('\r');
    // Where char is signed, a byte from 0x80 up would reach putch as a negative number without the
    // cast.
    putch(static_cast<unsigned char>(text[i]));
  }
  return count;
}

// imbue also calls the buffer, so it runs in the body, once buf_ has been constructed.
constream::constream() : std::ostream(&buf_) { imbue(stream_locale()); }

std::ostream& operator<<(std::ostream& out, setxy_manip m) {
  if (auto* buf = dynamic_cast<conbuf*>(out.rdbuf())) buf->move_to(m.x, m.y);
  return out;
}

std::ostream& operator<<(std::ostream& out, setclr_manip m) {
  if (auto* buf = dynamic_cast<conbuf*>(out.rdbuf())) buf->set_text_colour(m.colour);
  return out;
}

std::ostream& operator<<(std::ostream& out, setbk_manip m) {
  if (auto* buf = dynamic_cast<conbuf*>(out.rdbuf())) buf->set_background(m.colour);
  return out;
}

}  // namespace console
