#include "resistor/completion.h"

#include <algorithm>
#include <regex>
#include <vector>

#include "codes/colour_code.h"
#include "resistor/commands.h"

namespace resistor {

namespace {

// The other spellings read_colour() takes for a colour: the completion
// offers the standard's names, and reads these too.
constexpr std::string_view other_spellings[] = {"purple", "gray"};

// Whether a word stands in bash's double quotes as it is.
bool plain(std::string_view word) {
  return !word.empty() && std::ranges::all_of(word, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
  });
}

// The text of each @name@, written as bash reads it; `unquotable` names a
// word that would need more quoting than double quotes give.
class script_fills {
 public:
  script_fills();
  const std::string* text_of(const std::string& name) const {
    const auto f = std::ranges::find(fills_, name, &std::pair<std::string, std::string>::first);
    return f == fills_.end() ? nullptr : &f->second;
  }
  const std::string& unquotable() const { return unquotable_; }

 private:
  std::string words(const std::vector<std::string>& list) {
    std::string out;
    for (const std::string& w : list) {
      check(w);
      out += (out.empty() ? "" : " ") + w;
    }
    return out;
  }
  // One entry of an associative array, a line each: ["--bands"]="3 4 5 6".
  void entry(std::string& out, std::string_view key, const std::vector<std::string>& value) {
    check(key);
    out += "\n    [\"" + std::string(key) + "\"]=\"" + words(value) + "\"";
  }

  void check(std::string_view word) {
    if (!plain(word) && unquotable_.empty()) unquotable_ = "'" + std::string(word) + "'";
  }

  std::vector<std::pair<std::string, std::string>> fills_;
  std::string unquotable_;
};

// The options of a command, or of the program with none: those of every
// command by their long names, then the command's own, each short name
// before its long one.
std::vector<std::string> typed_options(const command_row* c) {
  std::vector<std::string> names;
  for (const option o : common_options) names.emplace_back(row_of(o).long_name);
  for (const option_use& u : c ? c->options : program().options) {
    if (is_common(u.id)) continue;
    const option_row& r = row_of(u.id);
    if (!r.short_name.empty()) names.emplace_back(r.short_name);
    names.emplace_back(r.long_name);
  }
  return names;
}

// A command's words that are offered: colours, a series; none for a value.
std::optional<option_row> offered_words(const command_row& c) {
  option_row words{};
  if (c.words == words_kind::colours) words.offered = offer::colours;
  if (c.words == words_kind::series) {
    words.offered = offer::series;
    words.capitals = true;
  }
  if (words.offered == offer::typed) return std::nullopt;
  return words;
}

script_fills::script_fills() {
  std::vector<std::string> commands, colours, one_word;
  for (const command_row& c : command_table()) {
    commands.emplace_back(c.name);
    if (c.words != words_kind::none && c.words != words_kind::colours) one_word.emplace_back(c.name);
  }
  for (const codes::colour_row& r : codes::colour_code) colours.emplace_back(r.name);

  std::string options, values, offered, written;
  std::vector<std::string> files;
  entry(options, "resistor", typed_options(nullptr));
  for (const command_row& c : command_table()) {
    entry(options, c.name, typed_options(&c));
    if (const auto words = offered_words(c)) {
      entry(offered, c.name, offered_values(*words));
      entry(written, c.name, {words->capitals ? "capitals" : "small"});
    }
  }
  for (const option_row& o : option_table()) {
    if (o.type == value_type::flag) continue;
    for (const std::string_view name : {o.short_name, o.long_name}) {
      if (name.empty()) continue;
      if (o.offered == offer::files) files.emplace_back(name);
      entry(values, name, offered_values(o));
      if (o.capitals) entry(written, name, {"capitals"});
    }
  }
  for (std::string* array : {&options, &values, &offered, &written}) *array += "\n  ";
  fills_ = {{"commands", words(commands)},
            {"colours", words(colours)},
            {"spellings", words({std::begin(other_spellings), std::end(other_spellings)})},
            {"options", options},
            {"values", values},
            {"words", offered},
            {"written", written},
            {"one_word", words(one_word)},
            {"files", words(files)}};
}

}  // namespace

made_script completion_script(std::string_view script_template) {
  const script_fills fills;
  if (!fills.unquotable().empty()) return {"", fills.unquotable() + " would need quoting in bash"};
  // A name between two @, as bash itself never writes them (it writes [@]).
  static const std::regex name("@([a-z_]+)@");
  const std::string text(script_template);
  std::string out;
  auto copied = text.cbegin();
  for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it) {
    const std::string* fill = fills.text_of((*it)[1]);
    if (fill == nullptr) return {"", "the table of commands fills no " + (*it)[0].str()};
    out.append(copied, (*it)[0].first);
    out += *fill;
    copied = (*it)[0].second;
  }
  out.append(copied, text.cend());
  return {out, ""};
}

}  // namespace resistor
