// The link to an answers module (web/calculator, compiled to WebAssembly):
// one function, ask(question), which takes a question as the page's address
// words it (value=4k7&bands=5) and gives back the answer as the module lays
// it out. The page's module (answers.js and answers.wasm) answers all but
// the searches of combine and divider, which the search worker's module
// (searches.js and searches.wasm) answers, so that the first answer waits
// for the smaller one alone.

// Compiles the module `file` (beside this script) as it arrives, or from its
// bytes where the server does not say it is WebAssembly.
export async function compile(file) {
  const response = await fetch(new URL(file, import.meta.url));
  if (!response.ok) throw new Error(`${file}: ${response.status}`);
  if (response.headers.get('Content-Type')?.startsWith('application/wasm')) {
    return WebAssembly.compileStreaming(response);
  }
  return WebAssembly.compile(await response.arrayBuffer());
}

// The module `compiled`, instantiated with its glue's factory `create`
// (the default export of answers.js or searches.js), behind ask().
export async function answers_from(create, compiled) {
  const module = await create({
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
