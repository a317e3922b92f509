// The worker of the searches (search.js): the search module, which answers
// combine and divider too, compiled and instantiated here, answering one
// question at a time.

import create_searches_module from './searches.js';
import { answers_from, compile } from './module_link.js';

const answers = compile('searches.wasm').then((compiled) => answers_from(create_searches_module, compiled));

self.addEventListener('message', async ({ data }) => {
  const { id, question } = data;
  self.postMessage({ id, view: (await answers).ask(question) });
});
