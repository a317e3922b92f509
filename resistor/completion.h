#pragma once
// The bash completion script, made at build time from its template
// (completion/resistor.bash.in) and the table of commands, so that it
// offers every command and option the program takes and nothing else.

#include <string>
#include <string_view>

namespace resistor {

struct made_script {
  std::string script;
  std::string fault;  // why there is none: empty when it was made
};

// The template with each @name@ filled in from the table: the commands, the
// colours and their other spellings, each command's options, each option's
// values, the commands' words and how they are written. Refused when the
// template holds a name the table does not fill, or a word of the table
// would need quoting in bash.
made_script completion_script(std::string_view script_template);

}  // namespace resistor
