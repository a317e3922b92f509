#include "resistor/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cctype>

#include "codes/colour_code.h"
#include "codes/smd.h"
#include "codes/spelling.h"
#include "codes/value_reader.h"
#include "resistor/ascii_text.h"
#include "resistor/commands.h"
#include "resistor/messages.h"

namespace resistor {

namespace {

constexpr std::size_t index_of(option o) { return static_cast<std::size_t>(o); }

// The usage lines of the program, or of the command whose help is shown.
class usage_formatter : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App* app, std::string) const override {
    const command_row* c = app->get_parent() ? command_named(app->get_name()) : nullptr;
    if (c == nullptr) return std::string(program().usage);
    std::string lines;
    for (const std::string& form : usage_forms(*c))
      lines += (lines.empty() ? "Usage: " : "       ") + form + "\n";
    return lines;
  }
};

// The message for a word CLI11 did not take: an unknown option (with the
// nearest option of the command), a value that CLI11 took for one (-5), or a
// word too many.
failure extra_word(const std::string& word, const command_row* c, const glyphs& g) {
  if (word.size() > 1 && word.front() == '-' &&
      (std::isdigit(static_cast<unsigned char>(word[1])) || word[1] == '.'))
    return failure_for(c && c->words == words_kind::value_to_make
                           ? codes::refusal(codes::not_positive{word})
                           : codes::refusal(codes::negative_value{word}),
                       g);
  if (word.starts_with("-")) {
    const std::string name = word.substr(0, word.find('='));
    // Given before the command, an option of the command is not its own.
    if (c)
      for (const option_use& u : c->options)
        if (name == row_of(u.id).short_name)
          return {quoted_word(name) + " goes after " + quoted_word(c->name), 2};
    std::string m = quoted_word(name) + " is not an option";
    if (c) m += " of " + quoted_word(c->name);
    if (name.starts_with("--")) {
      if (const auto near = codes::nearest_word(name, long_names(c))) {
        if (*near == name && c)
          m = quoted_word(name) + " goes after " + quoted_word(c->name);
        else
          m += "; did you mean " + quoted_word(*near) + "?";
      }
    }
    return {m, 2};
  }
  std::string m = quoted_word(word) + " is one word too many";
  if (c) m += ": " + std::string(c->name) + " takes " + std::string(c->takes);
  return {m, 2};
}

// The first word of a command line without a command, when it is neither a
// value, a colour nor a marking: a misspelt command, a misspelt colour, or
// nothing known. Whichever, and whatever follows it, the command line is
// malformed.
failure unknown_first_word(const std::string& word, const glyphs& g) {
  for (const option o : {option::help, option::version}) {
    const std::string_view flag = row_of(o).long_name;
    if (same_ignoring_case(word, flag.substr(2)))
      return {quoted_word(word) + " is not a command; did you mean " + quoted_word(flag) + "?", 2};
  }
  const auto colour = codes::read_colour(word);
  const auto& not_colour = std::get<codes::not_a_colour>(colour.refused());
  const auto command = codes::nearest_word(word, command_names());
  if (command && (!not_colour.suggestion ||
                  codes::edit_distance(word, *command) <= codes::edit_distance(word, *not_colour.suggestion)))
    return {quoted_word(word) + " is not a command; did you mean " + quoted_word(*command) + "?", 2};
  if (not_colour.suggestion || !not_colour.names_begun.empty())
    return {failure_for(codes::refusal(not_colour), g).message, 2};
  return {quoted_word(word) + " is not a command, a value, a band colour or an SMD marking", 2};
}

// A value's words as one: a unit or prefix written as a word of its own
// after the number ("4.7 kOhm", "4k7 ohm", "10 k", "4.7 k ohm").
void join_scale_words(std::vector<std::string>& words) {
  std::string scale;
  while (words.size() >= 2 && codes::is_scale_word(scale.empty() ? words[1] : scale + " " + words[1])) {
    scale += (scale.empty() ? "" : " ") + words[1];
    words[0] += " " + words[1];
    words.erase(words.begin() + 1);
  }
}

// Band colours given to a command that takes a value, which the value
// command would read: the question meant.
std::optional<failure> colours_for_a_value(const command_row& c, const std::vector<std::string>& words) {
  std::vector<codes::colour> bands;
  for (const std::string& w : words) {
    const auto colour = codes::read_colour(w);
    if (!colour) return std::nullopt;
    bands.push_back(*colour);
  }
  if (!codes::read_bands(bands)) return std::nullopt;
  std::string meant(row_of(command::value)->name);
  for (const std::string& w : words) meant += " " + w;
  return failure{
      std::string(c.name) + " takes a value, not band colours; did you mean " + quoted_word(meant) + "?", 2};
}

// Whether a word is meant as a value: it reads as one, or it starts as a
// number does, so that its refusal is a value's.
bool meant_as_value(const std::string& word) {
  if (codes::read_value(word)) return true;
  const std::string_view w = trim(word);
  return !w.empty() && (std::isdigit(static_cast<unsigned char>(w.front())) || w.front() == '.' ||
                        w.front() == '-' || w.front() == '+');
}

// An option without its value: CLI11 names it before a colon, by its long
// name; the message names it as it was typed, the last time it was.
std::string typed_name(const std::string& what, const std::vector<std::string>& words) {
  std::string typed = what.substr(0, what.find(':'));
  for (const option_row& o : option_table()) {
    const auto named = [&o](std::string_view name) {
      return name == o.long_name || name == o.short_name || (!o.also_named.empty() && name == o.also_named);
    };
    if (!named(typed)) continue;
    for (const std::string& w : words) {
      const std::string name = w.substr(0, w.find('='));
      if (name.starts_with('-') && named(name)) typed = name;
    }
    break;
  }
  return typed;
}

// A count's text as its number, when it is one of its range written plainly.
std::optional<int> count_of(const option_row& o, const std::string& text) {
  for (int n = o.low; n <= o.high; ++n)
    if (text == std::to_string(n)) return n;
  return std::nullopt;
}

failure not_one_of(const option_row& o, const std::string& text) {
  return {quoted_word(text) + " is not a " + std::string(o.noun) + ": " + std::string(shown_name(o.id)) +
              " takes " + listed_values(o),
          2};
}

failure needs(const command_row& c) {
  return {std::string(c.name) + " needs " + needed(c) + ", such as '" + std::string(c.simplest) + "'", 2};
}

// The words a command takes: one (a value, a series), any number but none
// (colours), or none at all.
std::optional<failure> words_check(const command_row& c, const std::vector<std::string>& words,
                                   const glyphs& g) {
  if (c.words == words_kind::none) {
    if (!words.empty()) return extra_word(words.front(), &c, g);
    return std::nullopt;
  }
  if (words.empty()) return needs(c);
  const bool takes_a_value = c.words == words_kind::value || c.words == words_kind::value_to_make;
  if (takes_a_value && words.size() >= 3)
    if (auto meant = colours_for_a_value(c, words)) return meant;
  if (words.size() > 1 && c.words != words_kind::colours) return extra_word(words[1], &c, g);
  return std::nullopt;
}

// The help is written in UTF-8; where the locale is not, its symbols are
// written as the answers write them.
std::string in_glyphs(std::string text, const glyphs& g) {
  const std::pair<std::string_view, std::string_view> symbols[] = {
      {utf8_glyphs.plus_minus, g.plus_minus}, {utf8_glyphs.times, g.times}, {utf8_glyphs.ohm, g.ohm}};
  for (const auto& [from, to] : symbols) {
    if (from == to) continue;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

// The CLI11 parser made from the table of commands.
struct command_line::impl {
  CLI::App app{std::string(program().description), "resistor"};
  std::vector<CLI::App*> commands;  // in the table's order
  // Where each option was added: to the program, to the commands that take it.
  std::array<std::vector<CLI::Option*>, option_count> added;
  std::array<CLI::Option*, option_count> on_program{};

  // The values the options and words write; cleared before every parse,
  // which CLI11 leaves to its caller.
  std::array<std::string, option_count> texts;
  std::array<bool, option_count> flags{};
  std::vector<std::string> words_;
  // The words before a command: the command and they both write words_, and
  // the command's would quietly take their place.
  CLI::Option* program_words = nullptr;

  impl() {
    app.formatter(std::make_shared<usage_formatter>());
    app.footer(help_footer());
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.allow_extras();
    for (const option_use& u : program().options) on_program[index_of(u.id)] = add(app, u);
    program_words =
        app.add_option(std::string(program().words_name), words_, std::string(program().words_help))
            ->type_name("");

    for (const command_row& c : command_table()) {
      CLI::App* sub = app.add_subcommand(std::string(c.name), std::string(c.summary));
      if (c.words == words_kind::none)
        // Words without an option are refused after parsing; they have no help.
        sub->add_option("WORDS", words_)->group("");
      else
        sub->add_option(std::string(c.words_name), words_, std::string(c.words_help))->type_name("");
      for (const option_use& u : c.options) add(*sub, u);
      // An option the command does not have is the program's, if it is any.
      sub->fallthrough();
      sub->allow_extras();
      sub->formatter(app.get_formatter());
      sub->footer(help_footer(&c));
      commands.push_back(sub);
    }
  }

  CLI::Option* add(CLI::App& to, const option_use& u) {
    const option_row& o = row_of(u.id);
    const std::size_t i = index_of(u.id);
    std::string names = o.short_name.empty() ? std::string(o.long_name)
                                             : std::string(o.short_name) + "," + std::string(o.long_name);
    if (!o.also_named.empty()) names += "," + std::string(o.also_named);
    const std::string help(u.help);
    CLI::Option* made = nullptr;
    if (u.id == option::help)
      made = to.set_help_flag(names, help);
    else if (u.id == option::version)
      made = to.set_version_flag(names, std::string("resistor ") + RESISTOR_VERSION, help);
    else if (o.type == value_type::flag)
      made = to.add_flag(names, flags[i], help);
    else
      made = to.add_option(names, texts[i], help)->type_name(std::string(o.value_name));
    added[i].push_back(made);
    return made;
  }

  void clear() {
    for (std::string& t : texts) t.clear();
    flags.fill(false);
    words_.clear();
  }

  bool given(option o) const {
    return std::ranges::any_of(added[index_of(o)], [](const CLI::Option* a) { return a->count() > 0; });
  }
  const std::string& text(option o) const { return texts[index_of(o)]; }

  // The first option given to the program itself, before or without a
  // command: of the bands of a value, or of standard input's lines (batch).
  std::optional<option> program_option_given(bool batch) const {
    for (const option_use& u : program().options) {
      const CLI::Option* o = on_program[index_of(u.id)];
      if (!is_common(u.id) && is_batch_option(u.id) == batch && o != nullptr && o->count() > 0) return u.id;
    }
    return std::nullopt;
  }
  std::optional<option> bare_option_given() const { return program_option_given(false); }

  // CLI11's own refusals as the program words them, and the help and version
  // it stops at; nothing when it has parsed the words.
  std::optional<parsed> cli11_parse(const std::vector<std::string>& words, const glyphs& g) {
    std::vector<std::string> reversed(words.rbegin(), words.rend());
    try {
      app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
      const CLI::App* shown = &app;
      for (const CLI::App* sub : commands)
        if (sub->parsed()) shown = sub;
      return shown_text{in_glyphs(shown->help(), g)};
    } catch (const CLI::CallForVersion& e) {
      return shown_text{std::string(e.what()) + "\n"};
    } catch (const CLI::ArgumentMismatch& e) {
      return failure{quoted_word(typed_name(e.what(), words)) + " needs a value", 2};
    } catch (const CLI::ParseError& e) {
      return failure{words::escaped(e.what()), 2};
    }
    return std::nullopt;
  }

  // The command asked, nullptr for none. The commands pass words on to each
  // other, so a second one would quietly take over from the first.
  std::variant<const command_row*, failure> command_asked(const std::vector<std::string>& words) const {
    const command_row* c = nullptr;
    for (std::size_t i = 0; i < commands.size(); ++i) {
      if (!commands[i]->parsed()) continue;
      if (c == nullptr) {
        c = &command_table()[i];
        continue;
      }
      std::vector<std::string_view> named;
      for (const std::string& w : words)
        if (command_named(w)) named.emplace_back(w);
      if (named.size() < 2) return failure{"one command at a time", 2};
      return failure{quoted_word(named[1]) + " is a second command after " + quoted_word(named[0]) +
                         ": one command at a time",
                     2};
    }
    return c;
  }

  // Words before a command: a first word that is nothing known is that
  // fault; a value or colours before a command are in the wrong place.
  std::optional<failure> words_before(const command_row* c, const glyphs& g) const {
    if (c == nullptr || program_words->count() == 0) return std::nullopt;
    const std::string& first = program_words->results().front();
    if (first != "-" && !codes::only_a_marking(first) && !meant_as_value(first) && !codes::read_colour(first))
      return unknown_first_word(first, g);
    return failure{
        quoted_word(c->name) + " goes before " + quoted_word(first) + ": the command is the first word", 2};
  }

  // What CLI11 leaves to the program: a choice that is none of its words,
  // options it did not know and words too many, and the options of the bands
  // of a value given with a command that does not take them.
  std::optional<failure> option_checks(const command_row* c, const std::vector<std::string>& words,
                                       const glyphs& g) const {
    // An empty choice is the default.
    for (const option_row& o : option_table()) {
      const std::string& chosen = text(o.id);
      if (o.type != value_type::choice || chosen.empty()) continue;
      if (const auto choices = values_of(o); std::ranges::find(choices, chosen) == choices.end())
        return not_one_of(o, chosen);
    }
    if (given(option::no_color) && text(option::color) == "always")
      return failure{"'--color always' does not go with '--no-color'", 2};

    // The command's own extras first. "--" ends the options, so that a value
    // may start with "-" (combine -- -4.7k); CLI11 hands the mark itself on.
    std::vector<std::string> extras =
        c ? commands[c - command_table().data()]->remaining() : std::vector<std::string>{};
    for (const std::string& e : app.remaining()) extras.push_back(e);
    std::erase(extras, "--");
    if (!extras.empty()) {
      // A misspelt command is the fault, not the options that follow it; but
      // an unknown option before the first word is the fault itself
      // (resistor -s E12 4k7): the word is what the option would have taken.
      const std::vector<std::string>& w = words_;
      const auto at = [&words](const std::string& word) {
        return std::ranges::find(words, word) - words.begin();
      };
      const bool option_first =
          !w.empty() && extras.front().starts_with('-') && at(extras.front()) < at(w.front());
      if (!c && !option_first && !w.empty() && w.front() != "-" && !meant_as_value(w.front()) &&
          !codes::read_colour(w.front()))
        return unknown_first_word(w.front(), g);
      return extra_word(extras.front(), c, g);
    }

    // The options of the bands of a value and of standard input reach every
    // command through the program; only a command that takes them may have
    // them.
    for (const bool batch : {false, true})
      if (const auto given = program_option_given(batch); given && c && !takes(c, *given))
        return failure{quoted_word(shown_name(*given)) + " is not an option of " + quoted_word(c->name), 2};
    return std::nullopt;
  }

  // The query's shape: the words, and each option given where the query
  // keeps it; a count outside its range is refused.
  std::variant<query, failure> shaped() const {
    query q;
    q.words = words_;
    for (const option_row& o : option_table()) {
      if (!given(o.id)) continue;
      if (o.flag) q.*o.flag = true;
      if (o.text) q.*o.text = text(o.id);
      if (o.number) {
        const auto n = count_of(o, text(o.id));
        if (!n) return not_one_of(o, text(o.id));
        q.*o.number = *n;
      }
    }
    q.no_color = given(option::no_color) || text(option::color) == "never";
    q.force_color = text(option::color) == "always";
    return q;
  }

  // A command's question: its words as it takes them, its options as they go
  // together, and one of its forms whole.
  parsed command_query(const command_row& c, query q, const glyphs& g) const {
    q.what = c.what;
    if (c.words == words_kind::value || c.words == words_kind::value_to_make ||
        c.words == words_kind::marking)
      join_scale_words(q.words);
    if (auto f = words_check(c, q.words, g)) return *f;
    if (c.check)
      if (auto f = c.check(q)) return *f;
    const auto whole = [this](std::span<const form_option> form) {
      return std::ranges::all_of(form, [this](const form_option& f) { return !f.required || given(f.id); });
    };
    if (!c.forms.empty() && std::ranges::none_of(c.forms, whole)) return needs(c);
    return q;
  }

  // No command: a value, band colours, or - for standard input.
  parsed bare_query(query q, const glyphs& g) const {
    if (q.words.empty())
      return failure{
          "nothing to answer: give a value (4k7), band colours (yellow violet red gold) or a command", 2};
    const auto bare = bare_option_given();
    if (const auto batch = program_option_given(true); batch && q.words.front() != "-")
      return failure{
          quoted_word(shown_name(*batch)) + " goes with combine or divider, or with - for standard input", 2};
    if (q.words.front() == "-") {
      if (q.words.size() > 1)
        return failure{quoted_word(q.words[1]) + " does not go with '-': each line is a query", 2};
      if (bare) return failure{"'-' takes no band options: each line carries its own", 2};
      q.what = command::batch;
      return q;
    }
    if (codes::only_a_marking(q.words.front())) {
      q.what = command::smd;
      if (bare) return failure{quoted_word(shown_name(*bare)) + " is not an option of 'smd'", 2};
      if (q.words.size() > 1) return extra_word(q.words[1], row_of(command::smd), g);
      return q;
    }
    if (meant_as_value(q.words.front())) {
      q.what = program().bare_value;
      q.bare = true;
      join_scale_words(q.words);
      if (q.words.size() > 1) return extra_word(q.words[1], nullptr, g);
      return q;
    }
    if (bare) return failure{quoted_word(shown_name(*bare)) + " goes with a value, not with band colours", 2};
    if (!codes::read_colour(q.words.front())) return unknown_first_word(q.words.front(), g);
    q.what = program().bare_colours;
    return q;
  }
};

command_line::command_line() : impl_(std::make_unique<impl>()) {}
command_line::~command_line() = default;

parsed command_line::parse(const std::vector<std::string>& words, const glyphs& g) {
  impl& s = *impl_;
  s.clear();
  if (auto stopped = s.cli11_parse(words, g)) return std::move(*stopped);
  const auto asked = s.command_asked(words);
  if (const auto* f = std::get_if<failure>(&asked)) return *f;
  const command_row* c = std::get<const command_row*>(asked);
  if (auto f = s.option_checks(c, words, g)) return *f;
  if (auto f = s.words_before(c, g)) return *f;
  auto q = s.shaped();
  if (auto* f = std::get_if<failure>(&q)) return std::move(*f);
  return c ? s.command_query(*c, std::move(std::get<query>(q)), g)
           : s.bare_query(std::move(std::get<query>(q)), g);
}

}  // namespace resistor
