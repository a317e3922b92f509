// The calculator's answers are resistor's: for each of the hundred
// questions of calculator_queries.txt, which the build has put to the real
// resistor (make_expected.mjs), the page opened at the same question's
// address shows the same lines, the same text and the same JSON, and
// refuses with the same words.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { root } from './support/root.mjs';
import { open_session } from './support/session.mjs';
import { as_lines, drawn_colours, settled, shown_lines } from './support/calculator.mjs';

const expected_file =
  process.env.RESISTOR_CALCULATOR_EXPECTED ?? join(root, 'build/web/calculator_expected.json');

// The address of a question put in resistor's words, and the answer box of
// its panel: the page's keys for resistor's command and options.
const options = {
  '-b': 'bands',
  '-t': 'tolerance',
  '--tcr': 'tcr',
  '-s': 'series',
  '--decade': 'decade',
  '-n': 'parts',
  '--range': 'range',
  '--ratio': 'ratio',
  '--vin': 'vin',
  '--vout': 'vout',
  '--total': 'total',
  '--stock': 'stock',
  '--ratio-within': 'ratio_within',
  '--vout-within': 'vout_within',
};
const commands = ['bands', 'value', 'nearest', 'series', 'combine', 'divider', 'smd'];

function address_of(args) {
  const command = commands.includes(args[0]) ? args[0] : 'bands';
  const rest = commands.includes(args[0]) ? args.slice(1) : args;
  const words = [];
  const params = new URLSearchParams();
  for (let i = 0; i < rest.length; ++i) {
    if (rest[i] in options) params.set(options[rest[i]], rest[++i]);
    else words.push(rest[i]);
  }
  const key = { bands: 'value', value: 'colours', nearest: 'nearest', series: 'series', combine: 'combine', smd: 'smd' }[
    command
  ];
  if (key) params.set(key, command === 'value' ? words.join(',') : words[0]);
  const box = {
    bands: '#write-answer',
    value: '#read-answer',
    nearest: '#standard-answer',
    series: '#decade-table',
    combine: '#combine-answer',
    divider: '#divider-answer',
    smd: '#smd-answer',
  }[command];
  return { address: `?${params}`, box, command };
}

if (!existsSync(expected_file)) throw new Error(`${expected_file} not found: build the native tree first (make build)`);
const expected = JSON.parse(readFileSync(expected_file, 'utf8'));

describe('the calculator answers as resistor does', () => {
  let session;
  let page;
  before(async () => {
    session = await open_session();
    page = await session.calculator('');
  });
  after(async () => {
    await page?.close();
    await session?.close();
  });

  test('the table holds about a hundred questions, answers and refusals of every command', () => {
    assert.ok(expected.length >= 90, `${expected.length} questions`);
    for (const command of commands) {
      assert.ok(expected.some((e) => address_of(e.args).command === command && e.status === 0), command);
    }
    assert.ok(expected.filter((e) => e.status !== 0).length >= 10, 'refusals');
  });

  for (const e of expected) {
    test(`resistor ${e.query}`, async () => {
      const { address, box, command } = address_of(e.args);
      await page.goto(`${session.origin}/${address}`);
      await page.waitForFunction(() => window.calculator?.first_answer != null, { timeout: 10_000 });
      await settled(page);
      if (e.status !== 0) {
        const refusal = await page.$eval(box, (b) => b.querySelector('.refusal')?.textContent ?? null);
        assert.equal(refusal, e.error);
        assert.equal(await page.$eval('#sentence', (s) => s.textContent), e.error);
        return;
      }
      // A number given to resistor without a command ends with what it is as
      // a marking and the command that reads it as one; the page says the
      // same before the answer, and offers the SMD panel for that command.
      let text = e.text;
      const note = text.match(/\n(as an SMD marking, .*) \(resistor smd [^)]*\)\n$/);
      if (note) {
        text = text.slice(0, note.index + 1);
        assert.equal(await page.$eval(`${box} .marking-note p`, (p) => p.textContent), note[1]);
      }
      if (command === 'series') {
        // A decade's values as the page's grid: the heading, then each value.
        const shown = await page.$eval(box, (b) => [
          b.querySelector('h3').textContent,
          ...[...b.querySelectorAll('li')].map((li) => li.textContent),
        ]);
        const [heading, ...rows] = as_lines(text);
        assert.deepEqual(shown, [heading, ...rows.join(' ').split(/ (?=[\d.]+ [mkMG]?Ω)/)]);
      } else {
        assert.deepEqual(await shown_lines(page, box), as_lines(text));
      }
      // Beside the answer, what resistor prints for it, as text and as JSON.
      const printed = await page.$eval(box, (b) => ({
        text: b.querySelector('.command-text')?.textContent ?? null,
        json: b.querySelector('.command-json')?.textContent ?? null,
      }));
      if (command !== 'series') {
        assert.equal(printed.text.slice(printed.text.indexOf('\n') + 1), text);
        assert.equal(printed.json.slice(printed.json.indexOf('\n') + 1), e.json.replace(/\n$/, ''));
      }
      // The bands drawn are those the JSON names.
      const json = JSON.parse(e.json);
      if (command === 'bands') {
        assert.deepEqual(await drawn_colours(page, '#write-part'), json.bands.map((b) => b.colour));
      }
      if (command === 'value') {
        // As given: the first reading's bands, turned back where it reads from the other end.
        const given = json.bands.map((b) => b.colour);
        assert.deepEqual(await drawn_colours(page, '#read-part'), json.reversed ? given.reverse() : given);
      }
      if (command === 'smd') {
        // The chips drawn carry the markings the JSON names: the one read, or each of a value's.
        const chips = await page.$$eval('#smd-part g.chip', (gs) => gs.map((g) => g.dataset.marking));
        const named = json.markings ? Object.values(json.markings).filter(Boolean) : [json.marking];
        assert.deepEqual(chips, named);
      }
      assert.deepEqual(page.errors, []);
    });
  }

  test('no request left the page\'s origin', () => {
    assert.deepEqual(session.off_origin, []);
  });
});
