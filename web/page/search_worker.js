// The worker of the searches (search.js): the answers module, instantiated
// from the module the page compiled, answering one question at a time.

import { answers_from } from './module_link.js';

let answers = null;
const waiting = [];

self.addEventListener('message', async ({ data }) => {
  if (data.compiled) {
    answers = await answers_from(data.compiled);
    for (const question of waiting.splice(0)) answer(question);
    return;
  }
  if (answers) answer(data);
  else waiting.push(data);
});

function answer({ id, question }) {
  self.postMessage({ id, view: answers.ask(question) });
}
