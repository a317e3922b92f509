#pragma once
// The symbols of the text output, chosen by the locale: UTF-8 where it says
// so, plain ASCII otherwise, so that a terminal that cannot show Ω shows
// "ohm".

#include "words/glyphs.h"

namespace resistor {

using words::ascii_glyphs;
using words::glyphs;
using words::utf8_glyphs;

// UTF-8 when the first of LC_ALL, LC_CTYPE and LANG that is set and not empty
// names a UTF-8 character set; ASCII otherwise (no such variable, "C", "POSIX").
const glyphs& glyphs_for(const char* lc_all, const char* lc_ctype, const char* lang);

}  // namespace resistor
