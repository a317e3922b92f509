#include "web/calculator/page_question.h"

#include <algorithm>
#include <charconv>

namespace calculator {

namespace {

using resistor::command;
using resistor::query;

constexpr unsigned bit(command c) { return 1u << static_cast<unsigned>(c); }

// A count the page gives as a whole number of one or two digits; any other
// word leaves it unset.
std::optional<int> small_number(std::string_view text) {
  int n = 0;
  if (text.empty() || text.size() > 2) return std::nullopt;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (fault != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return n;
}

// The keys that ask a command, in the order they are looked for: the first
// the address holds asks. The value of a key that `takes_words` is the
// command's words (colours one after the other, between commas); the others
// are options too, and the command has no words but the series' name.
struct command_key {
  std::string_view key;
  command what;
  bool takes_words;
};

// clang-format off
constexpr command_key command_keys[] = {
    // key       command            its value is the words
    {"colours", command::value,    true},
    {"value",   command::bands,    true},
    {"smd",     command::smd,      true},
    {"nearest", command::nearest,  true},
    {"combine", command::combine,  true},
    {"ratio",   command::divider,  false},
    {"vin",     command::divider,  false},
    {"vout",    command::divider,  false},
    {"series",  command::series,   true},
};
// clang-format on

// The keys that are options, each as resistor's option, for the commands
// that take it, with how it goes into the query and comes out of it.
struct option_key {
  std::string_view key;
  std::string_view flag;
  unsigned commands;
  void (*set)(query&, const std::string&);
  std::optional<std::string> (*get)(const query&);
};

std::optional<std::string> text_of(const std::optional<int>& n) {
  if (!n) return std::nullopt;
  return std::to_string(*n);
}

constexpr unsigned nearest_combine_divider =
    bit(command::nearest) | bit(command::combine) | bit(command::divider);
constexpr unsigned bands_combine_divider =
    bit(command::bands) | bit(command::combine) | bit(command::divider);
constexpr unsigned combine_divider = bit(command::combine) | bit(command::divider);

// The parts in stock as the page's box holds them, one entry a line, as
// resistor's option takes them: joined by commas, so that they are always
// the parts themselves (the page names no file), an entry without a comma
// of its own ending in one.
std::string stock_list(std::string_view text) {
  std::string list;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view entry = text.substr(start, end - start);
    while (!entry.empty() && (entry.back() == '\r' || entry.back() == ' ')) entry.remove_suffix(1);
    while (!entry.empty() && entry.front() == ' ') entry.remove_prefix(1);
    if (!entry.empty()) {
      if (!list.empty()) list += ',';
      list += entry;
    }
    start = end + 1;
  }
  if (list.find(',') == std::string::npos) list += ',';
  return list;
}

// clang-format off
constexpr option_key option_keys[] = {
    // key         option       taken by
    {"bands",     "-b",        bit(command::bands),
     [](query& q, const std::string& v) { q.band_count = small_number(v); },
     [](const query& q) { return text_of(q.band_count); }},
    {"tolerance", "-t",        bands_combine_divider,
     [](query& q, const std::string& v) { q.tolerance = v; },
     [](const query& q) { return q.tolerance; }},
    {"tcr",       "--tcr",     bit(command::bands),
     [](query& q, const std::string& v) { q.tcr = v; },
     [](const query& q) { return q.tcr; }},
    {"series",    "-s",        nearest_combine_divider,
     [](query& q, const std::string& v) { q.series = v; },
     [](const query& q) { return q.series; }},
    {"decade",    "--decade",  bit(command::series),
     [](query& q, const std::string& v) { q.decade = v; },
     [](const query& q) { return q.decade; }},
    {"parts",     "-n",        bit(command::combine),
     [](query& q, const std::string& v) {
       const auto n = small_number(v);
       if (n && *n >= 1 && *n <= 4) q.most_parts = n;
     },
     [](const query& q) { return text_of(q.most_parts); }},
    {"range",     "--range",   bit(command::combine),
     [](query& q, const std::string& v) { q.range = v; },
     [](const query& q) { return q.range; }},
    {"ratio",     "--ratio",   bit(command::divider),
     [](query& q, const std::string& v) { q.ratio = v; },
     [](const query& q) { return q.ratio; }},
    {"vin",       "--vin",     bit(command::divider),
     [](query& q, const std::string& v) { q.vin = v; },
     [](const query& q) { return q.vin; }},
    {"vout",      "--vout",    bit(command::divider),
     [](query& q, const std::string& v) { q.vout = v; },
     [](const query& q) { return q.vout; }},
    {"total",     "--total",   bit(command::divider),
     [](query& q, const std::string& v) { q.total = v; },
     [](const query& q) { return q.total; }},
    {"stock",     "--stock",   combine_divider,
     [](query& q, const std::string& v) { q.stock = stock_list(v); },
     [](const query& q) { return q.stock; }},
    {"ratio_within", "--ratio-within", bit(command::divider),
     [](query& q, const std::string& v) { q.ratio_within = v; },
     [](const query& q) { return q.ratio_within; }},
    {"vout_within", "--vout-within", bit(command::divider),
     [](query& q, const std::string& v) { q.vout_within = v; },
     [](const query& q) { return q.vout_within; }},
};
// clang-format on

std::string_view command_name(command c) {
  switch (c) {
    case command::bands: return "bands";
    case command::value: return "value";
    case command::nearest: return "nearest";
    case command::series: return "series";
    case command::combine: return "combine";
    case command::divider: return "divider";
    case command::smd: return "smd";
    case command::batch: break;
  }
  return "-";
}

const field* find(std::span<const field> fields, std::string_view key) {
  const auto found =
      std::find_if(fields.begin(), fields.end(), [key](const field& f) { return f.key == key; });
  return found == fields.end() ? nullptr : &*found;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string decoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && hex_digit(text[i + 1]) >= 0 &&
               hex_digit(text[i + 2]) >= 0) {
      out += static_cast<char>(hex_digit(text[i + 1]) * 16 + hex_digit(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

// The colours of a list: the words between commas or spaces.
std::vector<std::string> listed(std::string_view text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ',' || text[i] == ' ') {
      if (i > start) words.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return words;
}

// Whether a word goes to a POSIX shell as it is: letters, digits, the
// punctuation no shell reads, and any byte of a UTF-8 character (Ω, ±).
bool plain_for_shell(std::string_view word) {
  if (word.empty()) return false;
  return std::all_of(word.begin(), word.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("._-+,:/=%@").find(c) != std::string_view::npos;
  });
}

void append_shell_word(std::string& out, std::string_view word) {
  out += ' ';
  if (plain_for_shell(word)) {
    out += word;
    return;
  }
  out += '\'';
  for (const char c : word) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  out += '\'';
}

}  // namespace

std::vector<field> fields_of(std::string_view query) {
  std::vector<field> fields;
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  while (!query.empty()) {
    const std::size_t end = std::min(query.find('&'), query.size());
    const std::string_view piece = query.substr(0, end);
    query.remove_prefix(std::min(end + 1, query.size()));
    if (piece.empty()) continue;
    const std::size_t equals = std::min(piece.find('='), piece.size());
    fields.push_back({decoded(piece.substr(0, equals)),
                      equals < piece.size() ? decoded(piece.substr(equals + 1)) : std::string()});
  }
  return fields;
}

question question_of(std::span<const field> fields) {
  question asked;
  if (const field* choices = find(fields, "choices")) {
    asked.what = asking::choices;
    asked.count = small_number(choices->value).value_or(0);
    return asked;
  }
  if (find(fields, "names")) {
    asked.what = asking::names;
    if (const field* colours = find(fields, "colours")) asked.colours = listed(colours->value);
    return asked;
  }
  if (const field* recount = find(fields, "recount")) {
    asked.what = asking::recount;
    asked.count = small_number(recount->value).value_or(0);
    if (const field* colours = find(fields, "colours")) asked.colours = listed(colours->value);
    return asked;
  }

  const command_key* asks = nullptr;
  const field* words = nullptr;
  for (const command_key& row : command_keys) {
    words = find(fields, row.key);
    if (words) {
      asks = &row;
      break;
    }
  }
  if (!asks) return asked;

  query& q = asked.query;
  q.what = asks->what;
  if (asks->takes_words) {
    if (asks->what == command::value)
      q.words = listed(words->value);
    else if (!words->value.empty())
      q.words = {words->value};
    if (q.words.empty()) return asked;
  }
  for (const option_key& row : option_keys) {
    if ((row.commands & bit(q.what)) == 0) continue;
    if (const field* f = find(fields, row.key); f && !f->value.empty()) row.set(q, f->value);
  }
  // A divider asks by its ratio, or by both voltages.
  if (q.what == command::divider && !q.ratio && !(q.vin && q.vout)) return asked;
  asked.what = asking::answer;
  return asked;
}

std::string command_line(const resistor::query& q) {
  std::string line = "resistor ";
  line += command_name(q.what);
  for (const std::string& word : q.words) append_shell_word(line, word);
  for (const option_key& row : option_keys) {
    if ((row.commands & bit(q.what)) == 0) continue;
    if (const auto value = row.get(q)) {
      line += ' ';
      line += row.flag;
      append_shell_word(line, *value);
    }
  }
  return line;
}

}  // namespace calculator
