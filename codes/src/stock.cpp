#include "codes/stock.h"

#include <algorithm>
#include <memory>
#include <string>

#include "codes/value_reader.h"
#include "drawer_contents.h"
#include "text.h"

namespace codes {

namespace {

constexpr bool is_blank(char c) { return c == ' ' || c == '\t'; }

// A count as written: digits alone, from 1 to largest_stock_count.
std::optional<int> count_of(std::string_view digits) {
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  int n = 0;
  for (const char c : digits) {
    if (!is_digit(c)) return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n == 0) return std::nullopt;
  return n;
}

// "2x 10k", "2 x 10k" or "2×10k": the count at the front of `s`, taken off
// it; `s` as it was when it starts otherwise. An "x" needs a blank after it,
// so that a mistyped value (4x7k) is not read as four of 7k.
std::optional<std::string_view> count_in_front(std::string_view& s) {
  std::string_view rest = s;
  const std::string_view digits = take_digits(rest);
  if (digits.empty()) return std::nullopt;
  rest = trim(rest);
  for (const std::string_view times : {"x", "X", "\u00d7"}) {
    if (!rest.starts_with(times)) continue;
    const std::string_view after = rest.substr(times.size());
    if (times.size() == 1 && (after.empty() || !is_blank(after.front()))) return std::nullopt;
    s = trim(after);
    return digits;
  }
  return std::nullopt;
}

// "*2" at the end of `s`, taken off it.
std::optional<std::string_view> count_behind(std::string_view& s) {
  const std::size_t star = s.rfind('*');
  if (star == std::string_view::npos) return std::nullopt;
  const std::string_view digits = trim(s.substr(star + 1));
  s = trim(s.substr(0, star));
  return digits;
}

// Where a value may end and a tolerance begin: at a blank, or before a "±"
// or "+" written against the value (10k±1%).
bool may_split_at(std::string_view s, std::size_t at) {
  return is_blank(s[at]) || s.substr(at).starts_with("\u00b1") || s[at] == '+';
}

// How far into `s` a value could reach: a value is at most three words (a
// number, a prefix and a unit: 4.7 k ohm), holds no "±" and at most one "+"
// (its exponent's sign). The search for where a tolerance begins starts
// there, so that a long entry of many blanks or signs costs one pass per
// place a value could end rather than one per blank.
std::size_t value_reach(std::string_view s) {
  int words = 0;
  int pluses = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool starts_word = !is_blank(s[i]) && (i == 0 || is_blank(s[i - 1]));
    if ((starts_word && ++words > 3) || s.substr(i).starts_with("\u00b1") || (s[i] == '+' && ++pluses > 1))
      return i;
  }
  return s.size();
}

outcome<stock_entry> read_entry(std::string_view word, const tolerance& default_tol) {
  std::string_view s = trim(word);
  const auto front = count_in_front(s);
  const auto behind = count_behind(s);
  if (front && behind) return not_a_count{std::string(word)};
  std::optional<int> count;
  if (front || behind) {
    count = count_of(front ? *front : *behind);
    if (!count) return not_a_count{std::string(front ? *front : *behind)};
  }

  auto value = read_value(s);
  std::optional<tolerance> written;
  if (!value) {
    // The longest start that reads as a value, and a tolerance after it.
    bool found = false;
    for (std::size_t at = std::min(value_reach(s) + 1, s.size()); at-- > 1 && !found;) {
      if (!may_split_at(s, at)) continue;
      // Within a run of blanks every place splits the same way: its first is tried.
      if (is_blank(s[at]) && is_blank(s[at - 1])) continue;
      const std::string_view left = trim(s.substr(0, at));
      if (left.empty()) continue;
      auto v = read_value(left);
      if (!v) continue;
      const auto t = read_tolerance(trim(s.substr(at)));
      if (!t) return t.refused();
      if (v->tol && *v->tol != *t)
        return two_tolerances{std::string(word), v->tol->hundredths, t->hundredths};
      value = std::move(v);
      written = *t;
      found = true;
    }
    if (!found) return value.refused();
  }
  if (!written) written = value->tol;

  const decimal& ohms = value->ohms;
  if (!part_of(ohms)) {
    const part_fault fault = ohms < decimal(1, 0)   ? part_fault::too_small
                             : ohms > decimal(1, 7) ? part_fault::too_large
                                                    : part_fault::too_fine;
    return not_a_part{ohms, fault};
  }
  return stock_entry{ohms, written.value_or(default_tol), count};
}

// Sorts the entries by value and makes each value one entry: the counts add
// up and the widest tolerance is kept. Merging in any order gives the same.
void merge_repeats(std::vector<stock_entry>& entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const stock_entry& a, const stock_entry& b) { return a.ohms < b.ohms; });
  std::size_t kept_end = 0;
  for (const stock_entry& e : entries) {
    if (kept_end == 0 || entries[kept_end - 1].ohms != e.ohms) {
      entries[kept_end++] = e;
      continue;
    }
    stock_entry& kept = entries[kept_end - 1];
    if (e.tol.hundredths > kept.tol.hundredths) kept.tol = e.tol;
    if (e.count)
      kept.count = static_cast<int>(std::min<long long>(
          largest_stock_count, static_cast<long long>(kept.count.value_or(0)) + *e.count));
  }
  entries.resize(kept_end);
}

}  // namespace

std::optional<part> part_of(const decimal& ohms) {
  if (ohms < decimal(1, 0) || ohms > decimal(1, 7) || ohms.exponent() < part_unit_exponent)
    return std::nullopt;
  const decimal hundredths = ohms.scaled(-part_unit_exponent);
  wide n = significand_of(hundredths);
  for (int i = 0; i < hundredths.exponent(); ++i) n *= 10;
  return static_cast<part>(n);
}

outcome<stock> read_stock(std::string_view text, const std::optional<tolerance>& default_tol) {
  const tolerance fallback = default_tol.value_or(five_percent);
  std::vector<stock_entry> read;
  std::size_t merge_at = 4096;
  int line_number = 0;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++line_number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    line = line.substr(0, line.find('#'));
    for (std::size_t from = 0; from < line.size();) {
      const std::size_t comma = std::min(line.find(',', from), line.size());
      const std::string_view entry = trim(line.substr(from, comma - from));
      from = comma + 1;
      if (entry.empty()) continue;
      auto e = read_entry(entry, fallback);
      if (!e)
        return not_a_stock_line{line_number, std::string(entry),
                                std::make_shared<const stock_line_refusal>(stock_line_refusal{e.refused()})};
      read.push_back(*e);
      // A list of one value written a million times is one part: merged as
      // it grows, the entries held stay within twice the distinct values.
      if (read.size() >= merge_at) {
        merge_repeats(read);
        merge_at = std::max(merge_at, 2 * read.size());
      }
    }
  }
  if (read.empty()) return empty_stock{};

  merge_repeats(read);
  return stock{std::move(read)};
}

}  // namespace codes
