// Runs resistor on each question of calculator_queries.txt and writes what
// it answers, for the browser test that holds the calculator's answers
// against it: for each question, its words, the text resistor prints, the
// JSON it prints with --json, and the line it refuses with, if it does.
//
//   node web/test/make_expected.mjs RESISTOR QUERIES OUTPUT

import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';

const [resistor, queries, output] = process.argv.slice(2);
if (!output) {
  console.error('usage: node make_expected.mjs RESISTOR QUERIES OUTPUT');
  process.exit(2);
}

// The words of a line, as a shell splits them: single quotes keep spaces.
function words_of(line) {
  const words = [];
  for (const match of line.matchAll(/'([^']*)'|(\S+)/g)) words.push(match[1] ?? match[2]);
  return words;
}

// resistor's answer: what it prints on standard output, or the message of
// its refusal, without the program's name, and its exit status.
function run(args) {
  try {
    return { status: 0, out: execFileSync(resistor, args, {
      encoding: 'utf8',
      env: { LANG: 'C.UTF-8' },
      stdio: ['ignore', 'pipe', 'pipe'],
    }) };
  } catch (error) {
    return { status: error.status, error: error.stderr.replace(/^resistor: /, '').replace(/\n$/, '') };
  }
}

const expected = [];
for (const line of readFileSync(queries, 'utf8').split('\n')) {
  if (line.trim() === '' || line.startsWith('#')) continue;
  const args = words_of(line);
  const text = run(args);
  const json = run([...args, '--json']);
  expected.push({ query: line, args, status: text.status, text: text.out, json: json.out, error: text.error });
}
writeFileSync(output, `${JSON.stringify(expected, null, 1)}\n`);
