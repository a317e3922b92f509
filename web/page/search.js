// The searches of combine and divider, in a Web Worker (search_worker.js)
// so that typing never waits for them. Only the latest question matters:
// while a search runs, each new question takes the place of the one waiting
// after it, and an answer to an older question is never shown.
//
// The worker is started once, soon after the first answer (or for it, where
// the address asks a search), and kept: it fetches its module then and
// nothing later, so a search always runs the same build as the page that
// asks for it.

export function searcher() {
  const worker = new Worker(new URL('search_worker.js', import.meta.url), { type: 'module' });
  let running = null; // {id, resolve, reject} of the question the worker is on
  let waiting = null; // the latest question asked since, with its promise's ends
  let last_id = 0;

  function send(job) {
    running = job;
    worker.postMessage({ id: job.id, question: job.question });
  }

  worker.addEventListener('message', ({ data }) => {
    if (running?.id !== data.id) return;
    const done = running;
    running = null;
    if (waiting) {
      done.resolve(null);
      const next = waiting;
      waiting = null;
      send(next);
    } else {
      done.resolve(data.view);
    }
  });
  worker.addEventListener('error', (event) => {
    event.preventDefault();
    const failed = [running, waiting].filter(Boolean);
    running = null;
    waiting = null;
    for (const job of failed) job.reject(new Error(event.message || 'the search failed'));
  });

  return {
    // The answer to `question` (the address's words), or null when a later
    // question came before it was found.
    ask(question) {
      return new Promise((resolve, reject) => {
        const job = { id: ++last_id, question, resolve, reject };
        if (!running) {
          send(job);
          return;
        }
        waiting?.resolve(null);
        waiting = job;
      });
    },
    busy() {
      return running !== null;
    },
  };
}
