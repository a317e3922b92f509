#include "codes/smd.h"

#include <algorithm>

#include "codes/value_reader.h"
#include "text.h"

namespace codes {

namespace {

// EIA-96: the letter after the number and the power of ten it multiplies
// the value of E96 by. Where two letters share a power, markings are
// written with the first.
struct multiplier_row {
  char letter;
  int power;
};
constexpr multiplier_row eia_96_multipliers[] = {
    {'Z', -3}, {'Y', -2}, {'R', -2}, {'X', -1}, {'S', -1}, {'A', 0},
    {'B', 1},  {'H', 1},  {'C', 2},  {'D', 3},  {'E', 4},  {'F', 5},
};

std::optional<int> multiplier_power(char letter) {
  for (const multiplier_row& m : eia_96_multipliers)
    if (m.letter == letter) return m.power;
  return std::nullopt;
}

char multiplier_letter(int power) {
  for (const multiplier_row& m : eia_96_multipliers)
    if (m.power == power) return m.letter;
  return 0;
}

const e_series& e96() { return series_of(series_id::e96); }

// The widths of the two systems of digits, each with its powers of ten: the
// last digit, 0 to 9.
struct digits_system {
  smd_system system;
  std::size_t width;
};
constexpr digits_system three_digit{smd_system::three_digit, 3};
constexpr digits_system four_digit{smd_system::four_digit, 4};

smd_reading reading_of(std::string marking, smd_system system, const decimal& ohms) {
  smd_reading r;
  r.marking = std::move(marking);
  r.system = system;
  r.ohms = ohms;
  if (system == smd_system::eia_96) r.tol = one_percent;
  r.series = series_containing(ohms);
  return r;
}

constexpr bool is_eia_96_number(int n) { return n >= 1 && n <= 96; }

// The value of digits with R as the point: 4R7 is 4.7, R47 0.47, 47R 47.
decimal value_with_point(std::string_view m) {
  const std::size_t point = m.find('R');
  std::int64_t n = 0;
  for (const char c : m)
    if (c != 'R') n = n * 10 + (c - '0');
  return decimal(n, -static_cast<int>(m.size() - 1 - point));
}

// The EIA-96 value of a number 01 to 96 and a multiplier's power.
decimal eia_96_value(int number, int power) {
  return decimal(e96().values[static_cast<std::size_t>(number - 1)], power);
}

// The marking of a value in a system of digits: its significant digits
// padded to all places but the last and the power of ten in that one; below
// the first power, its digits at the places with R where the point falls,
// the leading digit in the first place where it can be (4R7, R47, R05,
// 47R0, R010). Empty where the places cannot show it.
std::optional<std::string> digits_marking(const decimal& value, const digits_system& s) {
  const int places = static_cast<int>(s.width) - 1;
  if (value.digits() > places) return std::nullopt;
  const int power = value.magnitude() - (places - 1);
  if (power > 9) return std::nullopt;
  if (power >= 0) return plain_text(value.scaled(-power)) + static_cast<char>('0' + power);
  // The places after the point: at least one, at most all of them.
  const int after = std::min(places - 1 - value.magnitude(), places);
  const decimal whole = value.scaled(after);
  if (whole.exponent() < 0) return std::nullopt;
  std::string digits = plain_text(whole);
  digits.insert(0, static_cast<std::size_t>(places) - digits.size(), '0');
  digits.insert(static_cast<std::size_t>(places - after), 1, 'R');
  return digits;
}

not_a_marking refused(std::string_view word, marking_fault fault, std::string_view part) {
  return {std::string(word), fault, std::string(part)};
}

// Whether a word has the form of a marking of digits: three or four
// characters, each a digit or R.
bool digits_form(std::string_view w) {
  return (w.size() == 3 || w.size() == 4) &&
         std::all_of(w.begin(), w.end(), [](char c) { return is_digit(c) || c == 'R' || c == 'r'; });
}

// Two digits and a letter: the form of EIA-96.
bool eia_96_form(std::string_view w) {
  return w.size() == 3 && is_digit(w[0]) && is_digit(w[1]) &&
         ((w[2] >= 'A' && w[2] <= 'Z') || (w[2] >= 'a' && w[2] <= 'z'));
}

}  // namespace

outcome<smd_readings> read_marking(std::string_view word) {
  std::string m(trim(word));
  for (char& c : m) c = ascii_upper(c);
  smd_readings r;
  const auto one = [&](smd_system system, const decimal& ohms) {
    r.all[r.count++] = reading_of(m, system, ohms);
    return r;
  };

  if (!m.empty() && m.size() <= 4 && m.find_first_not_of('0') == std::string::npos)
    return one(smd_system::jumper, decimal());

  const digits_system& width = m.size() == 3 ? three_digit : four_digit;
  const auto r_count = std::count(m.begin(), m.end(), 'R');
  if (digits_form(m) && r_count == 0) {
    if (m.front() == '0') return refused(word, marking_fault::leading_zero, "0");
    std::int64_t n = 0;
    for (std::size_t i = 0; i + 1 < m.size(); ++i) n = n * 10 + (m[i] - '0');
    return one(width.system, decimal(n, m.back() - '0'));
  }
  if (digits_form(m) && r_count == 1) {
    const decimal ohms = value_with_point(m);
    const bool two_and_r = m.size() == 3 && m.back() == 'R';
    const int number = two_and_r ? (m[0] - '0') * 10 + (m[1] - '0') : 0;
    if (ohms.is_zero()) return refused(word, marking_fault::shows_zero, trim(word));
    one(width.system, ohms);
    if (two_and_r && is_eia_96_number(number)) one(smd_system::eia_96, eia_96_value(number, -2));
    return r;
  }
  if (eia_96_form(m)) {
    const int number = (m[0] - '0') * 10 + (m[1] - '0');
    const auto power = multiplier_power(m[2]);
    if (!power) return refused(word, marking_fault::no_multiplier, trim(word).substr(2));
    if (!is_eia_96_number(number))
      return refused(word, marking_fault::number_outside, trim(word).substr(0, 2));
    return one(smd_system::eia_96, eia_96_value(number, *power));
  }
  return refused(word, marking_fault::no_system, word);
}

outcome<smd_markings> markings_of(const decimal& value) {
  if (value.is_negative()) return negative_value{plain_text(value)};
  smd_markings a;
  a.ohms = value;
  if (value.is_zero()) {
    a.three_digit = "000";
    a.four_digit = "0000";
    return a;
  }
  for (const digits_system& s : {three_digit, four_digit}) {
    (s.system == smd_system::three_digit ? a.three_digit : a.four_digit) = digits_marking(value, s);
  }
  const int power = value.magnitude() - 2;
  const char letter = multiplier_letter(power);
  if (contains(e96(), value) && letter != 0) {
    const auto values = e96().values;
    const decimal leading = value.scaled(-power);
    const auto at =
        std::find_if(values.begin(), values.end(), [&](std::uint16_t v) { return decimal(v, 0) == leading; });
    const auto number = static_cast<int>(at - values.begin()) + 1;
    a.eia_96 =
        std::string{static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10), letter};
  }
  return a;
}

outcome<std::variant<smd_readings, smd_markings>> read_smd(std::string_view word) {
  const auto marking = read_marking(word);
  if (marking) return std::variant<smd_readings, smd_markings>(*marking);
  const std::string_view w = trim(word);
  const auto value = digits_form(w) ? outcome<value_read>(not_a_value{}) : read_value(word);
  if (value) {
    const auto markings = markings_of(value->ohms);
    if (!markings) return markings.refused();
    return std::variant<smd_readings, smd_markings>(*markings);
  }
  const bool number_like = !w.empty() && (is_digit(w.front()) || w.front() == '.' || w.front() == '-');
  if (digits_form(w) || eia_96_form(w) || !number_like) return marking.refused();
  return value.refused();
}

bool only_a_marking(std::string_view word) {
  if (read_value(word)) return false;
  const auto marking = read_marking(word);
  if (marking) return true;
  const auto* refused = std::get_if<not_a_marking>(&marking.refused());
  return refused != nullptr && refused->fault == marking_fault::number_outside;
}

}  // namespace codes
