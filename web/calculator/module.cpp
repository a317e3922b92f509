// The calculator's answers module for the page (web/page/module_link.js):
// one function, calculator_ask, which takes the question of an address's
// query and returns the answer laid out for the page (page_answer.h).

#include <emscripten.h>

#include <string>

#include "web/calculator/page_answer.h"

// Returns the answer as UTF-8 JSON; it stays valid until the next call. The
// module keeps the drawers combine has searched from one question to the
// next, as resistor does in batch mode, so that typing a value into the
// same series searches the same tables again without making them again.
extern "C" EMSCRIPTEN_KEEPALIVE const char* calculator_ask(const char* query) {
  static resistor::answer_cache cache;
  static std::string answer;
  answer = calculator::page_answer(query, cache);
  return answer.c_str();
}
