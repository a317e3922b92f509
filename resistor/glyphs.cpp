/*
 * Picks the symbol set from three locale settings, tried in order of precedence; the first that is
 * set and not empty decides alone.
 */
#include "resistor/glyphs.h"

#include "resistor/ascii_text.h"

namespace resistor {

const glyphs& glyphs_for(const char* lc_all, const char* lc_ctype, const char* lang) {
  for (const char* setting : {lc_all, lc_ctype, lang}) {
    if (setting == nullptr || *setting == '\0') continue;
    const std::string_view s = setting;
    // The character set follows the dot: "en_GB.UTF-8", "C.utf8".
    const auto dot = s.find('.');
    // No later setting is tried: "C" in lc_all gives ASCII even when lang is "en_GB.UTF-8".
    if (dot == std::string_view::npos) return ascii_glyphs;
    std::string_view charset = s.substr(dot + 1);
    // Drops a modifier: "de_DE.UTF-8@euro" leaves "UTF-8".
    charset = charset.substr(0, charset.find('@'));
    const bool utf8 = same_ignoring_case(charset, "UTF-8") || same_ignoring_case(charset, "UTF8");
    return utf8 ? utf8_glyphs : ascii_glyphs;
  }
  return ascii_glyphs;
}

}  // namespace resistor
