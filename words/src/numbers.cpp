/*
 * Appends resistances, tolerances, deviations and other quantities to a caller's string, so a long
 * answer grows in one buffer. Values stay decimals throughout, and units are taken off by shifting
 * the power of ten.
 */
#include "words/numbers.h"

#include <charconv>

#include "codes/units.h"

namespace words {

void append_ohms(std::string& out, const codes::decimal& ohms, const glyphs& g) {
  const codes::unit u = codes::unit_of(ohms);
  // 4700 with a unit of power 3 is scaled by -3 and reads 4.7.
  codes::append_plain_text(out, ohms.scaled(-u.power));
  out += ' ';
  out += u.si_prefix;
  out += g.ohm;
}

void append_ohms_span(std::string& out, const codes::decimal& low, const codes::decimal& high,
                      const glyphs& g) {
  append_ohms(out, low, g);
  out += " to ";
  append_ohms(out, high, g);
}

std::string ohms_text(const codes::decimal& ohms, const glyphs& g) {
  std::string text;
  append_ohms(text, ohms, g);
  return text;
}

void append_tolerance(std::string& out, const codes::tolerance& t, const glyphs& g) {
  out += g.plus_minus;
  codes::append_plain_text(out, t.percent());
  out += " %";
}

void append_deviation(std::string& out, const codes::decimal& percent) {
  // Zero gets no sign.
  if (percent > codes::decimal()) out += '+';
  codes::append_plain_text(out, percent);
  out += " %";
}

void append_multiplier(std::string& out, int power, const glyphs& g) {
  out += g.times;
  if (power < 0) {
    out += codes::plain_text(codes::decimal(1, power));
    return;
  }
  // 1, 10 and 100 of the SI prefix of the power's group of three.
  static constexpr const char* prefixes[] = {"", " k", " M", " G", " T"};
  // Power 4 leaves 10 and takes prefixes[1], so it reads "10 k"; the table ends at T, so power
  // must stay below 15.
  out += codes::plain_text(codes::decimal(1, power % 3));
  out += prefixes[power / 3];
}

std::string typed_value(const codes::decimal& value) {
  const codes::unit u = codes::unit_of(value);
  return codes::plain_text(value.scaled(-u.power)) + std::string(u.si_prefix);
}

void append_tcr(std::string& out, int ppm) {
  // A 32-bit int takes at most 11 characters with its sign, so to_chars has room.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, ppm).ptr;
  out.append(digits, end);
  out += " ppm/K";
}

}  // namespace words
