/*
 * Splits a line in one pass, with `quote` holding the open quote character, or 0 outside quotes.
 */
#include "resistor/line_words.h"

namespace resistor {

std::optional<std::vector<std::string>> line_words(std::string_view line, std::size_t most) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  char quote = 0;
  for (std::size_t i = 0; i < line.size() && words.size() <= most; ++i) {
    const char c = line[i];
    if (quote != 0) {
      if (c == quote)
        quote = 0;
      else if (c == '\\' && quote == '"' && i + 1 < line.size() &&
               (line[i + 1] == '"' || line[i + 1] == '\\'))
        word += line[++i];
      else
        word += c;
      continue;
    }
    if (c == ' ' || c == '\t') {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
      continue;
    }
    // Set by an opening quote too, so '' gives an empty word.
    in_word = true;
    if (c == '\'' || c == '"')
      quote = c;
    else if (c == '\\' && i + 1 < line.size())
      word += line[++i];
    else
      word += c;
  }
  // Tested before the open quote, since the rest of the line was not read.
  if (words.size() > most) return words;
  if (quote != 0) return std::nullopt;
  if (in_word) words.push_back(std::move(word));
  return words;
}

}  // namespace resistor
