#pragma once
// The page's one question to the module: an address's query in, the answer
// laid out for the page out, as one JSON object. The words and numbers are
// resistor's, from the same code: the lines as the words library makes
// them, the sentence, the refusal, and beside them what resistor prints for
// the same question, as text and as JSON, with its command line.
//
//   {"asked":"answer","command":"bands","command_line":"resistor bands 4k7",
//    "sentence":"4.7 kΩ ±5 %: yellow, violet, red, gold",
//    "sections":[{"heading":"","gap_before":false,"lines":[{"label":"value","cells":["4.7 kΩ ±5 % (4K7J)"]},
//                 {"label":"bands","cells":["yellow","digit 4"],"colour":"yellow"},...]}],
//    "bands":[{"colour":"yellow","role":"digit"},...],
//    "text":"value    4.7 kΩ ±5 % (4K7J)\n...","json":"{\"ohms\":4700,...}"}
//   {"asked":"answer","command":"bands","command_line":"...","sentence":"...",
//    "refusal":{"text":"4.75 kΩ has three significant digits; ...","way_out":{"bands":5,"label":"Shown with 5
//    bands"}}}
//   {"asked":"choices","places":[{"role":"digit","digit":0,"colours":[{"colour":"brown","meaning":"digit
//   1"},...]},...]}
//   {"asked":"recount","colours":["yellow","violet","black","brown","gold"]}
//   {"asked":"names","colours":["violet","grey","yelow"]}
//   {"asked":"nothing"}
//
// A nearest value adds the first value of its decade ("decade":"1k") and
// the values to mark in that decade's table ("marks":[{"value":"4.7 kΩ",
// "as":"nearest"},...]).

#include <string>
#include <string_view>

#include "resistor/answer.h"

namespace calculator {

// What answers a query: resistor's respond() with a cache of searches, or
// one that answers without searching (resistor::respond_at_once).
using responder = resistor::response (*)(const resistor::query& q, resistor::answer_cache& cache);

// The answer to the question of `query` ("value=4k7J&bands=5") from
// `respond`, with what `cache` keeps from earlier searches.
std::string page_answer(std::string_view query, resistor::answer_cache& cache, responder respond);

}  // namespace calculator
