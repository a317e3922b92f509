// The manual page against the table of commands: its synopsis is the help's
// usage, command for command; it describes every command and every option
// the table has, and no other, each option under the commands that take it.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "resistor/commands.h"

namespace resistor {
namespace {

// ------------------------------------------------- reading the page's text

// A line of the page as it reads, in words: the font macros' arguments
// joined as groff joins them (.B and .I with spaces, .BR and the others
// without), and the bold words it holds.
struct shown_line {
  bool text = false;  // false for a request such as .TP or .br
  std::string words;
  std::vector<std::string> bold;
};

// "COLOUR ..." and "COLOUR..." say the same.
std::string joined_dots(std::string s) {
  for (std::size_t at; (at = s.find(" ...")) != std::string::npos;) s.erase(at, 1);
  return s;
}

std::string unescaped(std::string s) {
  const std::pair<std::string, std::string> escapes[] = {{"\\-", "-"},   {"\\&", ""},  {"\\fI", ""},
                                                         {"\\fB", ""},   {"\\fP", ""}, {"\\fR", ""},
                                                         {"\\(*W", "Ω"}, {"\\ ", " "}};
  for (const auto& [from, to] : escapes)
    for (std::size_t at; (at = s.find(from)) != std::string::npos;) s.replace(at, from.size(), to);
  return joined_dots(s);
}

// A macro's arguments: words, or quoted text that holds spaces.
std::vector<std::string> arguments(std::string_view rest) {
  std::vector<std::string> args;
  for (std::size_t at = 0; at < rest.size();) {
    if (rest[at] == ' ') {
      ++at;
    } else if (rest[at] == '"') {
      const std::size_t end = std::min(rest.find('"', at + 1), rest.size());
      args.emplace_back(rest.substr(at + 1, end - at - 1));
      at = end + 1;
    } else {
      const std::size_t end = std::min(rest.find(' ', at), rest.size());
      args.emplace_back(rest.substr(at, end - at));
      at = end;
    }
  }
  return args;
}

shown_line shown(const std::string& line) {
  if (!line.starts_with('.')) return {true, unescaped(line), {}};
  const std::size_t space = std::min(line.find(' '), line.size());
  const std::string macro = line.substr(1, space - 1);
  const std::vector<std::string> args = arguments(std::string_view(line).substr(space));
  shown_line s;
  if (macro == "B" || macro == "I") {
    s.text = true;
    for (const std::string& a : args) s.words += (s.words.empty() ? "" : " ") + unescaped(a);
    if (macro == "B") s.bold = {unescaped(s.words)};
  } else if (macro.size() == 2 && std::string_view("BIR").find(macro[0]) != std::string_view::npos &&
             std::string_view("BIR").find(macro[1]) != std::string_view::npos) {
    s.text = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
      const std::string a = unescaped(args[i]);
      s.words += a;
      if (macro[i % 2] == 'B') s.bold.push_back(a);
    }
  }
  return s;
}

// The page's lines, by section.
std::map<std::string, std::vector<std::string>> sections() {
  std::ifstream page(MAN_PAGE_PATH);
  std::map<std::string, std::vector<std::string>> by_name;
  std::string section;
  for (std::string line; std::getline(page, line);) {
    if (line.starts_with(".SH ")) {
      section = line.substr(4);
      std::erase(section, '"');
    } else {
      by_name[section].push_back(line);
    }
  }
  return by_name;
}

// The lines of a section between .br requests, each as it reads.
std::vector<std::string> broken_lines(const std::vector<std::string>& lines) {
  std::vector<std::string> out(1);
  for (const std::string& line : lines) {
    if (line == ".br") {
      out.emplace_back();
      continue;
    }
    const shown_line s = shown(line);
    if (s.text && !s.words.empty()) out.back() += (out.back().empty() ? "" : " ") + s.words;
  }
  for (std::string& line : out) line = joined_dots(line);
  return out;
}

// The tagged paragraphs of a section: each .TP's tag, what follows it to the
// next tag or paragraph, and the bold words there.
struct tagged {
  std::string tag;
  std::string body;
  std::set<std::string> bold;
};

std::vector<tagged> tagged_paragraphs(const std::vector<std::string>& lines) {
  std::vector<tagged> out;
  bool in_paragraph = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if ((line.starts_with(".TP") || line == ".TQ") && i + 1 < lines.size()) {
      out.push_back({shown(lines[++i]).words, "", {}});
      in_paragraph = true;
    } else if (line.starts_with(".PP") || line.starts_with(".IP")) {
      in_paragraph = false;
    } else if (in_paragraph) {
      const shown_line s = shown(line);
      out.back().body += (out.back().body.empty() ? "" : " ") + s.words;
      out.back().bold.insert(s.bold.begin(), s.bold.end());
    }
  }
  return out;
}

std::string first_word(const std::string& s) { return s.substr(0, s.find(' ')); }

// ----------------------------------------------------------------- checks

TEST(Manual, SynopsisIsTheUsageOfEveryCommand) {
  const std::vector<std::string> synopsis = broken_lines(sections()["SYNOPSIS"]);
  for (const command_row& c : command_table()) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> forms;
    for (const std::string& line : synopsis)
      if (line.starts_with("resistor " + std::string(c.name) + " ") ||
          line == "resistor " + std::string(c.name))
        forms.push_back(line);
    EXPECT_EQ(forms, usage_forms(c));
  }
  // And nothing for a command the program does not have.
  for (const std::string& line : synopsis) {
    const std::string second = first_word(line.substr(line.find(' ') + 1));
    if (!second.empty() && second.front() >= 'a' && second.front() <= 'z') {
      EXPECT_NE(command_named(second), nullptr) << line;
    }
  }
}

TEST(Manual, DescribesEachCommandOfTheTableWithItsWords) {
  std::vector<std::string> described;
  for (const tagged& t : tagged_paragraphs(sections()["COMMANDS"])) described.push_back(t.tag);
  std::vector<std::string> expected;
  for (const command_row& c : command_table()) {
    std::string tag(c.name);
    if (c.words != words_kind::none) tag += " " + std::string(c.words_name);
    if (c.words == words_kind::colours) tag += "...";
    expected.push_back(tag);
  }
  EXPECT_EQ(described, expected);
}

TEST(Manual, DescribesEachOptionUnderTheCommandsThatTakeIt) {
  std::map<std::string, tagged> described;
  for (const tagged& t : tagged_paragraphs(sections()["OPTIONS"])) described[t.tag] = t;

  std::set<std::string> expected;
  for (const option_row& o : option_table()) {
    std::string tag = o.short_name.empty() ? std::string(o.long_name)
                                           : std::string(o.short_name) + ", " + std::string(o.long_name);
    if (!o.value_name.empty()) tag += " " + std::string(o.value_name);
    expected.insert(tag);
    SCOPED_TRACE(tag);
    const auto entry = described.find(tag);
    if (entry == described.end()) {
      ADD_FAILURE() << "not in the manual's OPTIONS";
      continue;
    }
    const tagged& t = entry->second;
    for (const command_row& c : command_table()) {
      if (!is_common(o.id) && takes(&c, o.id)) {
        EXPECT_TRUE(t.bold.contains(std::string(c.name))) << c.name << " is not named in: " << t.body;
      }
    }
    if (o.type == value_type::count) {
      EXPECT_NE(t.body.find(listed_values(o)), std::string::npos) << t.body;
    }
    if (o.type == value_type::choice) {
      for (const std::string& word : values_of(o))
        EXPECT_TRUE(t.bold.contains(word)) << word << ": " << t.body;
    }
  }
  for (const auto& [tag, t] : described) {
    EXPECT_TRUE(expected.contains(tag)) << tag << " is no option of the table";
  }
}

TEST(Manual, HasAnExampleOfEachCommand) {
  std::set<std::string> commands;
  for (const tagged& t : tagged_paragraphs(sections()["EXAMPLES"]))
    if (t.tag.starts_with("resistor ")) commands.insert(first_word(t.tag.substr(9)));
  for (const command_row& c : command_table()) EXPECT_TRUE(commands.contains(std::string(c.name))) << c.name;
}

}  // namespace
}  // namespace resistor
