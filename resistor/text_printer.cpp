/*
 * Hands each answer and the caller's string on to words; only the text form can carry a colour
 * preview.
 */
#include "resistor/preview.h"
#include "resistor/printers.h"

namespace resistor {

void print_text(const answer& a, const text_style& style, std::string& out) {
  words::style s{style.symbols, {}};
  // With colour_mode::none, picture stays empty; otherwise it holds style by reference, so s must
  // not outlive this call.
  if (style.colours != colour_mode::none)
    s.picture = [&style](const codes::band_list& bands) {
      return preview(bands, style.colours, *style.symbols);
    };
  words::append_lines(out, a, s);
}

void print_line(const answer& a, const glyphs& g, std::string& out) { words::append_line(out, a, g); }

}  // namespace resistor
