// The calculator's answers module for the page (web/page/module_link.js):
// one function, calculator_ask, which takes the question of an address's
// query and returns the answer laid out for the page (page_answer.h). This
// module answers every question but the searches of combine and divider,
// and leaves their code out, so that the page's first answer waits for as
// few bytes as it can; the search worker has a module of its own
// (search_module.cpp).

#include <emscripten.h>

#include <string>

#include "web/calculator/page_answer.h"

namespace {

resistor::response at_once(const resistor::query& q, resistor::answer_cache&) {
  return resistor::respond_at_once(q);
}

}  // namespace

// Returns the answer as UTF-8 JSON; it stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* calculator_ask(const char* query) {
  static resistor::answer_cache cache;
  static std::string answer;
  answer = calculator::page_answer(query, cache, at_once);
  return answer.c_str();
}
