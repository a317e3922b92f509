// The link to the answers module (web/calculator, compiled to WebAssembly):
// one function, ask(question), which takes a question as the page's address
// words it (value=4k7&bands=5) and gives back the answer as the module lays
// it out. The module is compiled once; the search worker instantiates the
// same compiled module rather than fetching and compiling it again.

import create_answers_module from './answers.js';

// Compiles answers.wasm as it arrives (the page preloads it), or from its
// bytes where the server does not say it is WebAssembly.
export async function compile_answers() {
  const response = await fetch(new URL('answers.wasm', import.meta.url));
  if (!response.ok) throw new Error(`answers.wasm: ${response.status}`);
  if (response.headers.get('Content-Type')?.startsWith('application/wasm')) {
    return WebAssembly.compileStreaming(response);
  }
  return WebAssembly.compile(await response.arrayBuffer());
}

// The module instantiated from `compiled`, behind ask().
export async function answers_from(compiled) {
  const module = await create_answers_module({
    instantiateWasm(imports, done) {
      WebAssembly.instantiate(compiled, imports).then((instance) => done(instance, compiled));
      return {};
    },
  });
  const ask_module = module.cwrap('calculator_ask', 'string', ['string']);
  return {
    ask(question) {
      return JSON.parse(ask_module(question));
    },
  };
}
