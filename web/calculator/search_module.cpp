// The calculator's search module, for its worker (web/page/search_worker.js):
// calculator_ask as in module.cpp, answering with everything resistor
// answers, the searches of combine and divider among them.

#include <emscripten.h>

#include <string>

#include "web/calculator/page_answer.h"

namespace {

resistor::response every_answer(const resistor::query& q, resistor::answer_cache& cache) {
  return resistor::respond(q, cache);
}

}  // namespace

// Returns the answer as UTF-8 JSON; it stays valid until the next call. The
// module keeps the drawers it has searched from one question to the next,
// as resistor does in batch mode, so that typing a value into the same
// series searches the same tables again without making them again.
extern "C" EMSCRIPTEN_KEEPALIVE const char* calculator_ask(const char* query) {
  static resistor::answer_cache cache;
  static std::string answer;
  answer = calculator::page_answer(query, cache, every_answer);
  return answer.c_str();
}
