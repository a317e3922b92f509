// The calculator as a visitor uses it, on a desktop and on a phone with
// touch: the drawn part's bands pressed and chosen, the chooser by keyboard
// alone, the flip and the band count, a value typed and its bands drawn as
// it is typed, a refusal's way out, SMD markings both ways and as a value,
// the nearest value and its decade, the
// ways to make a value and the divider's pairs from the search worker, and
// each answer's address opened directly. What it loads and from where.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { decode_png } from './support/png.mjs';
import { hex } from './support/screens.mjs';
import { open_session } from './support/session.mjs';
import {
  band_buttons,
  choose,
  chooser_of,
  desktop,
  drawn_colours,
  focused,
  keys,
  phone,
  press,
  query_of,
  refusal_of,
  sentence_of,
  settled,
  shown_lines,
  type_into,
} from './support/calculator.mjs';

const digits = ['black', 'brown', 'red', 'orange', 'yellow', 'green', 'blue', 'violet', 'grey', 'white'];
const tolerances = ['brown', 'red', 'orange', 'yellow', 'green', 'blue', 'violet', 'grey', 'gold', 'silver'];

let session;
before(async () => {
  session = await open_session();
});
after(async () => {
  await session?.close();
});

describe('the calculator loads', () => {
  test('from its own origin only, without the terminal, and answers before anything else is fetched', async () => {
    const first = session.requests.length;
    const page = await session.calculator('');
    const loaded = session.requests.slice(first);
    for (const path of loaded) assert.ok(!/xterm|addon-webgl|resistor\.(js|wasm)|classic/.test(path), `loaded ${path}`);
    for (const path of ['/', '/calculator.css', '/calculator.js', '/answers.js', '/answers.wasm']) {
      assert.ok(loaded.includes(path), `loads ${path}`);
    }
    assert.deepEqual(await shown_lines(page, '#read-answer'), [
      'value 4.7 kΩ ±5 % (4K7J)',
      'bands yellow digit 4',
      'violet digit 7',
      'red ×100',
      'gold ±5 %',
      'range 4.465 kΩ to 4.935 kΩ',
      'series E3 E6 E12 E24 E192',
    ]);
    assert.equal(await sentence_of(page), '4.7 kΩ ±5 %: yellow, violet, red, gold');
    assert.equal(await page.$$eval('h1', (h) => h.length), 1);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

for (const { label, viewport } of [desktop, phone]) {
  const touch = Boolean(viewport.hasTouch);
  describe(`the calculator ${label}`, () => {
    test('a band pressed offers only the colours its place can take, and the colour chosen reads at once', async () => {
      const page = await session.calculator('', viewport);
      assert.deepEqual(
        (await band_buttons(page)).map((b) => [b.name, b.shown]),
        [
          ['band 1, first digit: yellow', 'yellow'],
          ['band 2, second digit: violet', 'violet'],
          ['band 3, multiplier: red', 'red'],
          ['band 4, tolerance: gold', 'gold'],
        ],
      );
      await press(page, '#read-part .bands button[data-band="0"]', { touch });
      let chooser = await chooser_of(page);
      assert.equal(chooser.title, 'Band 1: first digit');
      assert.deepEqual(chooser.colours, digits.slice(1), 'no black as the first digit');
      assert.equal(chooser.meanings[0], 'digit 1');
      assert.deepEqual(chooser.selected, ['yellow']);
      assert.equal((await band_buttons(page))[0].expanded, 'true');

      await press(page, '#chooser [data-colour="brown"]', { touch });
      assert.equal(await chooser_of(page), null);
      assert.equal(await focused(page), 'band 1, first digit: brown');
      assert.deepEqual(await drawn_colours(page, '#read-part'), ['brown', 'violet', 'red', 'gold']);
      assert.equal((await shown_lines(page, '#read-answer'))[0], 'value 1.7 kΩ ±5 % (1K7J)');
      assert.equal(await sentence_of(page), '1.7 kΩ ±5 %: brown, violet, red, gold');
      assert.equal(await query_of(page), '?colours=brown,violet,red,gold');

      await press(page, '#read-part .bands button[data-band="3"]', { touch });
      chooser = await chooser_of(page);
      assert.equal(chooser.title, 'Band 4: tolerance');
      assert.deepEqual(chooser.colours, tolerances);
      assert.equal(chooser.meanings[chooser.colours.indexOf('gold')], '±5 %');
      // Pressing the band again closes its chooser.
      await press(page, '#read-part .bands button[data-band="3"]', { touch });
      assert.equal(await chooser_of(page), null);
      assert.deepEqual(page.errors, []);
      await page.close();
    });

    test('the flip turns the part around, and bands that read only from the other end say so', async () => {
      const page = await session.calculator('?colours=gold,red,violet,yellow', viewport);
      let lines = await shown_lines(page, '#read-answer');
      assert.equal(lines[0], 'Read from the other end:');
      assert.equal(lines[1], 'value 4.7 kΩ ±5 % (4K7J)');
      assert.deepEqual(await drawn_colours(page, '#read-part'), ['gold', 'red', 'violet', 'yellow']);
      await press(page, '#flip', { touch });
      assert.deepEqual(await drawn_colours(page, '#read-part'), ['yellow', 'violet', 'red', 'gold']);
      assert.equal((await shown_lines(page, '#read-answer'))[0], 'value 4.7 kΩ ±5 % (4K7J)');
      assert.equal(await query_of(page), '?colours=yellow,violet,red,gold');

      // Both ends read: the likelier first, with resistor's words for the other.
      await page.goto(`${session.origin}/?colours=brown,red,black,black,brown`);
      await page.waitForFunction(() => window.calculator?.first_answer != null);
      await settled(page);
      lines = await shown_lines(page, '#read-answer');
      assert.equal(lines[0], 'Read from the other end:');
      assert.equal(lines[1], 'value 10 kΩ ±1 % (10KF)');
      assert.ok(lines.includes('Read in the order given, less likely (120 Ω ±1 % is not an E96 value):'));
      assert.equal(
        await sentence_of(page),
        '10 kΩ ±1 %, read from the other end: brown, black, black, red, brown; or, less likely, 120 Ω ±1 %, read in the order given',
      );
      assert.deepEqual(page.errors, []);
      await page.close();
    });

    test('another band count keeps the value and its tolerance where it can', async () => {
      const page = await session.calculator('', viewport);
      const count = (n) => press(page, `#read-form input[name="read-count"][value="${n}"]`, { touch });
      await count(5);
      assert.deepEqual(await drawn_colours(page, '#read-part'), ['yellow', 'violet', 'black', 'brown', 'gold']);
      assert.equal((await shown_lines(page, '#read-answer'))[0], 'value 4.7 kΩ ±5 % (4K7J)');
      await count(6);
      assert.deepEqual(await drawn_colours(page, '#read-part'), ['yellow', 'violet', 'black', 'brown', 'gold', 'brown']);
      assert.equal((await shown_lines(page, '#read-answer'))[0], 'value 4.7 kΩ ±5 %, 100 ppm/K (4K7J)');
      assert.equal((await band_buttons(page))[5].name, 'band 6, temperature coefficient: brown');
      await count(3);
      assert.deepEqual(await drawn_colours(page, '#read-part'), ['yellow', 'violet', 'red']);
      assert.ok((await shown_lines(page, '#read-answer')).includes('none ±20 %'));
      assert.equal(await query_of(page), '?colours=yellow,violet,red');
      assert.deepEqual(page.errors, []);
      await page.close();
    });

    test('a value typed draws its bands as it is typed, and one the bands cannot show offers the count that can', async () => {
      const page = await session.calculator('?value=', viewport);
      assert.equal(await page.$eval('[aria-controls="write"]', (t) => t.getAttribute('aria-selected')), 'true');
      const box = await page.$eval('#value', (input) => ({
        inputmode: input.inputMode,
        enterkeyhint: input.enterKeyHint,
        label: input.labels[0].textContent,
      }));
      assert.deepEqual(box, { inputmode: 'text', enterkeyhint: 'done', label: 'Value' });
      const drawn_after = [];
      await page.click('#value');
      for (const key of '4k7') {
        await page.keyboard.type(key);
        await settled(page);
        drawn_after.push(await drawn_colours(page, '#write-part'));
      }
      assert.deepEqual(drawn_after, [
        ['yellow', 'black', 'gold', 'gold'],
        ['yellow', 'black', 'red', 'gold'],
        ['yellow', 'violet', 'red', 'gold'],
      ]);
      assert.equal(await sentence_of(page), '4.7 kΩ ±5 %: yellow, violet, red, gold');
      assert.equal(await query_of(page), '?value=4k7');

      // Every form resistor reads.
      for (const [typed, value] of [
        ['4.7k', 'value 4.7 kΩ ±5 % (4K7J)'],
        ['4K7J', 'value 4.7 kΩ ±5 % (4K7J)'],
        ['470R', 'value 470 Ω ±5 % (470RJ)'],
        ['R47', 'value 0.47 Ω ±5 % (R47J)'],
        ['4.7 kΩ', 'value 4.7 kΩ ±5 % (4K7J)'],
        ['1M0F', 'value 1 MΩ ±1 % (1M0F)'],
      ]) {
        await type_into(page, '#value', typed);
        assert.equal((await shown_lines(page, '#write-answer'))[0], value, typed);
      }

      await type_into(page, '#value', '4.75k');
      assert.equal(
        await refusal_of(page, '#write-answer'),
        '4.75 kΩ has three significant digits; four bands show two: the 5-band code shows it',
      );
      await press(page, '#write-answer button.way-out', { touch });
      assert.equal(await page.$eval('#write-form input[data-key="bands"]:checked', (r) => r.value), '5');
      assert.deepEqual(await drawn_colours(page, '#write-part'), ['yellow', 'violet', 'green', 'brown', 'brown']);
      assert.equal(await query_of(page), '?value=4.75k&bands=5');

      await choose(page, '#tolerance', '0.1');
      assert.equal((await shown_lines(page, '#write-answer'))[0], 'value 4.75 kΩ ±0.1 % (4K75B)');
      assert.equal(await query_of(page), '?value=4.75k&tolerance=0.1&bands=5');
      assert.deepEqual(page.errors, []);
      await page.close();
    });

    test('an SMD marking read and a value\'s markings, drawn as chips; a marking typed as a value', async () => {
      const page = await session.calculator('?smd=', viewport);
      const chips = () => page.$$eval('#smd-part g.chip', (gs) => gs.map((g) => g.textContent));
      await type_into(page, '#marking', '472');
      assert.deepEqual(await shown_lines(page, '#smd-answer'), [
        'value 4.7 kΩ (4K7)',
        'marking 472 (3-digit)',
        'series E3 E6 E12 E24 E192',
      ]);
      assert.deepEqual(await chips(), ['4723-digit']);
      assert.equal(await sentence_of(page), '4.7 kΩ (4K7) as the 3-digit marking 472');
      await type_into(page, '#marking', '01c');
      assert.equal((await shown_lines(page, '#smd-answer'))[0], 'value 10 kΩ ±1 % (10KF)');
      assert.deepEqual(await chips(), ['01CEIA-96']);
      assert.equal(await query_of(page), '?smd=01c');
      await type_into(page, '#marking', '4.75k');
      assert.deepEqual(await shown_lines(page, '#smd-answer'), [
        'value 4.75 kΩ (4K75)',
        '3-digit none: it shows two significant digits, R01 to 999',
        '4-digit 4751',
        'EIA-96 66B',
      ]);
      assert.deepEqual(await chips(), ['47514-digit', '66BEIA-96']);

      // In the Value box a marking asks for the bands of its value, and says so.
      await press(page, '#write-tab', { touch });
      await type_into(page, '#value', '01C');
      assert.equal(await page.$eval('#write-answer .marking-note p', (p) => p.textContent), 'as an SMD marking, 01C is 10 kΩ');
      assert.equal((await shown_lines(page, '#write-answer'))[0], 'value 10 kΩ ±1 % (10KF)');
      assert.deepEqual(await drawn_colours(page, '#write-part'), ['brown', 'black', 'black', 'red', 'brown']);
      // A number of three digits is a value, and a marking too: the note leads to the SMD panel.
      await type_into(page, '#value', '472');
      assert.equal(
        await refusal_of(page, '#write-answer'),
        '472 Ω has three significant digits; four bands show two: the 5-band code shows it',
      );
      assert.equal(await page.$eval('#write-answer .marking-note p', (p) => p.textContent), 'as an SMD marking, 472 is 4.7 kΩ');
      await press(page, '#write-answer .marking-note button', { touch });
      assert.equal(await page.$eval('#smd-tab', (t) => t.getAttribute('aria-selected')), 'true');
      assert.equal(await query_of(page), '?smd=472');
      assert.equal((await shown_lines(page, '#smd-answer'))[1], 'marking 472 (3-digit)');
      assert.deepEqual(page.errors, []);
      await page.close();
    });

    test('the nearest standard value, its neighbours and deviation, and its decade marked', async () => {
      const page = await session.calculator('?nearest=', viewport);
      await type_into(page, '#nearest', '4.5k');
      await choose(page, '#series', 'E96');
      assert.deepEqual(await shown_lines(page, '#standard-answer'), [
        'value 4.5 kΩ, in no series',
        'nearest 4.53 kΩ in E96 (+0.666667 %)',
        'below 4.42 kΩ',
        'above 4.53 kΩ',
      ]);
      assert.equal(await query_of(page), '?nearest=4.5k&series=E96');
      const table = await page.$eval('#decade-table', (box) => ({
        heading: box.querySelector('h3').textContent,
        values: box.querySelectorAll('li').length,
        marked: [...box.querySelectorAll('li.marked')].map((li) => li.textContent),
      }));
      assert.deepEqual(table, {
        heading: 'E96 from 1 kΩ to 9.76 kΩ, 96 values:',
        values: 96,
        marked: ['4.42 kΩ (below)', '4.53 kΩ (nearest, above)'],
      });
      await choose(page, '#decade', '10');
      assert.equal(await page.$eval('#decade-table h3', (h) => h.textContent), 'E96 from 10 Ω to 97.6 Ω, 96 values:');
      assert.deepEqual(page.errors, []);
      await page.close();
    });

    test('the ways to make a value come from the worker, best first, each part drawn with its bands', async () => {
      const page = await session.calculator('?combine=', viewport);
      await type_into(page, '#target', '3141.59');
      await choose(page, '#combine-series', 'E96');
      await press(page, '#combine-form input[data-key="parts"][value="2"]', { touch });
      assert.ok(page.workers().length >= 1, 'a worker searches');
      const lines = await shown_lines(page, '#combine-answer');
      assert.equal(lines[0], '3.14159 kΩ from at most two E96 parts (±1 %) of 1 Ω to 10 MΩ, best first:');
      assert.equal(lines[1], 'parallel 536 kΩ ∥ 3.16 kΩ ≈ 3.14148 kΩ (-0.00352248 %)');
      const parts = await page.$$eval('#combine-answer .small-parts li', (items) =>
        items.map((li) => ({
          drawn: [...li.querySelectorAll('rect.band')].map((band) => band.dataset.colour).join(' '),
          named: [...li.querySelectorAll('.line-cell')].at(-1).textContent,
        })),
      );
      assert.ok(parts.length >= 3);
      for (const part of parts) assert.equal(part.drawn, part.named);
      assert.equal(await query_of(page), '?combine=3141.59&parts=2&series=E96');

      // Four parts from a stock typed one a line.
      await press(page, '#combine-form input[name="combine-from"][value="stock"]', { touch });
      await type_into(page, '#combine-stock', '1k\n2x 2.2k\n4K7F\n10k');
      await type_into(page, '#target', '5k');
      await press(page, '#combine-form input[data-key="parts"][value="4"]', { touch });
      const stocked = await shown_lines(page, '#combine-answer');
      assert.equal(stocked[0], '5 kΩ from at most four of the 4 values in stock, each at its own tolerance, best first:');
      assert.equal(stocked[1], 'parallel 10 kΩ ∥ 10 kΩ = 5 kΩ (0 %)');
      assert.equal(stocked[3], '10 kΩ ±5 % brown black orange gold');
      await press(page, '#combine-form input[name="combine-from"][value="series"]', { touch });

      // Typed quickly, each key a new question: only the last one's answer shows.
      await page.click('#target', { clickCount: 3 });
      await page.keyboard.press('Backspace');
      await page.keyboard.type('47k', { delay: 0 });
      await settled(page);
      assert.equal(
        (await shown_lines(page, '#combine-answer'))[0],
        '47 kΩ from at most four E96 parts (±1 %) of 1 Ω to 10 MΩ, best first:',
      );
      assert.deepEqual(page.errors, []);
      await page.close();
    });

    test('a divider from its ratio or its voltages, the best pair drawn', async () => {
      const page = await session.calculator('?ratio=', viewport);
      await type_into(page, '#ratio', '0.5');
      await choose(page, '#divider-series', 'E96');
      await type_into(page, '#total', '10k-20k');
      let lines = await shown_lines(page, '#divider-answer');
      assert.equal(lines[0], '0.5 from two E96 parts (±1 %), 10 kΩ to 20 kΩ in all, best first:');
      assert.equal(lines[1], 'R1 R2 ratio deviation total worst case');
      assert.equal(lines[2], '10 kΩ 10 kΩ 0.5 0 % 20 kΩ 0.495 to 0.505');

      await press(page, '#divider-form input[name="divider-by"][value="voltages"]', { touch });
      await type_into(page, '#vin', '12');
      await type_into(page, '#vout', '3.3');
      await type_into(page, '#total', '');
      await choose(page, '#divider-series', 'E24');
      lines = await shown_lines(page, '#divider-answer');
      assert.equal(lines[0], '0.275 of 12 V from two E24 parts (±5 %), 1 kΩ to 1 MΩ in all, best first:');
      assert.equal(lines[2], '240 kΩ 91 kΩ 0.274924 -0.027465 % 331 kΩ 3.29909 V 3.06515 V to 3.54381 V');
      assert.deepEqual(lines.slice(-2), ['best R1 240 kΩ red yellow yellow gold', 'R2 91 kΩ white brown orange gold']);
      assert.equal(await query_of(page), '?vin=12&vout=3.3&series=E24');

      // From a stock, each pair kept within a margin at worst.
      await press(page, '#divider-form input[name="divider-from"][value="stock"]', { touch });
      assert.equal(await page.$eval('#divider-series', (s) => s.closest('[hidden]') !== null), true);
      await type_into(page, '#divider-stock', '1k\n2k\n4.7k\n10k');
      await type_into(page, '#vout-within', '1V');
      lines = await shown_lines(page, '#divider-answer');
      assert.equal(
        lines[0],
        '0.275 of 12 V from two of the 4 values in stock (±5 %), 1 kΩ to 1 MΩ in all, each within 2.3 V to 4.3 V at worst, best first:',
      );
      assert.equal(lines[2], '4.7 kΩ 2 kΩ 0.298507 +8.54817 % 6.7 kΩ 3.58209 V 3.33577 V to 3.83854 V');
      assert.equal(await query_of(page), '?vin=12&vout=3.3&stock=1k\n2k\n4.7k\n10k&vout_within=1V');
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  });
}

describe('the chooser by keyboard alone', () => {
  test('Enter opens it on the colour chosen, the arrows move, Enter chooses, Escape closes, Tab leaves', async () => {
    const page = await session.calculator('', desktop.viewport);
    await page.focus('#read-part .bands button[data-band="1"]');
    await keys(page, 'Enter');
    let chooser = await chooser_of(page);
    assert.deepEqual([chooser.current, chooser.focused], ['violet', true]);
    assert.deepEqual(chooser.colours, digits);
    await keys(page, 'ArrowRight');
    assert.equal((await chooser_of(page)).current, 'grey');
    await keys(page, 'ArrowLeft', 'ArrowLeft');
    assert.equal((await chooser_of(page)).current, 'blue');
    await keys(page, 'Home');
    assert.equal((await chooser_of(page)).current, 'black');
    // Down goes a row of the grid down: as many colours as a row shows.
    const per_row = await page.$$eval('#chooser [role="option"]', (options) =>
      options.filter((o) => o.offsetTop === options[0].offsetTop).length,
    );
    await keys(page, 'ArrowDown');
    assert.equal((await chooser_of(page)).current, digits[per_row]);
    await keys(page, 'End');
    assert.equal((await chooser_of(page)).current, 'white');
    // A letter goes to the next colour of that initial.
    await keys(page, 'g');
    assert.equal((await chooser_of(page)).current, 'green');
    await keys(page, 'g');
    assert.equal((await chooser_of(page)).current, 'grey');
    await keys(page, 'Enter');
    assert.equal(await chooser_of(page), null);
    assert.equal(await focused(page), 'band 2, second digit: grey');
    assert.deepEqual(await drawn_colours(page, '#read-part'), ['yellow', 'grey', 'red', 'gold']);

    // Space opens and chooses too; Escape closes without choosing.
    await keys(page, ' ');
    assert.equal((await chooser_of(page)).current, 'grey');
    await keys(page, 'ArrowRight', 'Escape');
    assert.equal(await chooser_of(page), null);
    assert.equal(await focused(page), 'band 2, second digit: grey');
    assert.deepEqual(await drawn_colours(page, '#read-part'), ['yellow', 'grey', 'red', 'gold']);
    await keys(page, ' ', 'ArrowLeft', ' ');
    assert.deepEqual(await drawn_colours(page, '#read-part'), ['yellow', 'violet', 'red', 'gold']);

    // Tab leaves an open chooser, closed, for the next band: no trap.
    await keys(page, 'Enter', 'Tab');
    assert.equal(await chooser_of(page), null);
    assert.equal(await focused(page), 'band 3, multiplier: red');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('the tabs: the arrow keys move between them and show their panel', async () => {
    const page = await session.calculator('', desktop.viewport);
    await page.focus('#read-tab');
    await keys(page, 'ArrowRight');
    const shown = () =>
      page.evaluate(() => ({
        tab: document.activeElement.id,
        panels: [...document.querySelectorAll('[role="tabpanel"]')].filter((p) => !p.hidden).map((p) => p.id),
      }));
    assert.deepEqual(await shown(), { tab: 'write-tab', panels: ['write'] });
    await keys(page, 'ArrowRight');
    assert.deepEqual(await shown(), { tab: 'smd-tab', panels: ['smd'] });
    await keys(page, 'End');
    assert.deepEqual(await shown(), { tab: 'divider-tab', panels: ['divider'] });
    await keys(page, 'ArrowRight');
    assert.deepEqual(await shown(), { tab: 'read-tab', panels: ['read'] });
    await keys(page, 'ArrowLeft');
    assert.deepEqual(await shown(), { tab: 'divider-tab', panels: ['divider'] });
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe('an address opened directly', () => {
  const addresses = [
    ['?colours=brown,black,black,red,brown', 'read', '#read-answer', 'Read in the order given:'],
    ['?value=4k7J&bands=5', 'write', '#write-answer', 'value 4.7 kΩ ±5 % (4K7J)'],
    ['?smd=01C', 'smd', '#smd-answer', 'value 10 kΩ ±1 % (10KF)'],
    ['?nearest=4.5k&series=E96', 'standard', '#standard-answer', 'value 4.5 kΩ, in no series'],
    ['?series=E12&decade=1k', 'standard', '#decade-table', null],
    ['?combine=5k&series=E12', 'combine', '#combine-answer', '5 kΩ from at most three E12 parts (±10 %) of 1 Ω to 10 MΩ, best first:'],
    ['?ratio=0.5&series=E96&total=10k-20k', 'divider', '#divider-answer', '0.5 from two E96 parts (±1 %), 10 kΩ to 20 kΩ in all, best first:'],
    ['?vin=12&vout=3.3', 'divider', '#divider-answer', '0.275 of 12 V from two E24 parts (±5 %), 1 kΩ to 1 MΩ in all, best first:'],
  ];
  for (const [address, panel, box, first_line] of addresses) {
    test(`${address} shows its answer in its panel`, async () => {
      const page = await session.calculator(address, desktop.viewport);
      const shown = await page.evaluate(
        () => [...document.querySelectorAll('[role="tabpanel"]')].filter((p) => !p.hidden).map((p) => p.id),
      );
      assert.deepEqual(shown, [panel]);
      if (first_line) assert.equal((await shown_lines(page, box))[0], first_line);
      else assert.equal(await page.$eval(box, (b) => b.querySelector('h3').textContent), 'E12 from 1 kΩ to 8.2 kΩ, 12 values:');
      // The address keeps the question asked, with the choices the panel shows
      // (the series of a list) beside it.
      const now = new URLSearchParams(await query_of(page));
      for (const [key, value] of new URLSearchParams(address)) assert.equal(now.get(key), value, key);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});

// An address as anyone may write or send it: keys the page does not know,
// band lists it cannot lay out, markup, control characters, and values too
// long for a line. Each one opens a panel that answers or refuses, as text
// only, and fits a 320 px phone.
describe('a malformed or hostile address', () => {
  const phone_320 = { width: 320, height: 640, hasTouch: true, isMobile: true };
  const usual = 'value 4.7 kΩ ±5 % (4K7J)';
  const long = '1.234567890123456789012345678901234567890k';
  const addresses = [
    ['?foo=bar&__proto__=1', 'read', usual],
    ['?colours=red', 'read', usual],
    ['?colours=red,red', 'read', usual],
    ['?colours=red,red,red,red,red,red,red', 'read', usual],
    ['?colours=<script>alert(1)</script>', 'read', usual],
    ['?colours=brown,black,<b>x</b>,red', 'read', "'<b>x</b>' is not a band colour"],
    ['?value=<img src=x onerror=alert(1)>', 'write', "'<img src=x onerror=alert(1)>' is not a value"],
    ['?value=%00%01%1b[31m', 'write', "'\\x00\\x01\\x1b[31m' is not a value"],
    [`?value=${long}`, 'write', '1.23456789012345678901234567890123456789 kΩ has 39 significant digits; four bands show two; no colour code shows it'],
    [`?value=${'x'.repeat(100_000)}`, 'write', `'${'x'.repeat(60)}...' is not a value`],
    [`?value=4k7&tolerance=${'5'.repeat(60)}`, 'write', `'${'5'.repeat(60)}' is not a tolerance: give a percentage such as 5 or a letter such as J`],
    ['?nearest=4.5k&series=<i>E</i>', 'standard', "'<i>E</i>' is not a series: give E3, E6, E12, E24, E48, E96 or E192"],
    [`?combine=${long}`, 'combine', null],
  ];
  for (const [address, panel, first_line] of addresses) {
    test(`${address.slice(0, 60)} opens the ${panel} panel`, async () => {
      const page = await session.calculator(address, phone_320);
      const shown = await page.evaluate(() => ({
        panels: [...document.querySelectorAll('[role="tabpanel"]')].filter((p) => !p.hidden).map((p) => p.id),
        marked_up: document.querySelectorAll('main :is(b, i, img, script)').length,
        wide: document.documentElement.scrollWidth,
      }));
      assert.deepEqual(shown.panels, [panel]);
      const box = `#${panel}-answer`;
      const first = (await refusal_of(page, box)) ?? (await shown_lines(page, box))[0];
      if (first_line !== null) assert.equal(first, first_line);
      else assert.ok(first, 'an answer or a refusal');
      assert.equal(shown.marked_up, 0, 'nothing of the address made into elements');
      assert.ok(shown.wide <= phone_320.width, `no sideways scroll: ${shown.wide} px wide`);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});

test('no request left the page\'s origin', () => {
  assert.deepEqual(session.off_origin, []);
});

// The bands as a screenshot shows them, in both schemes: every flat paint
// at its band's middle, gold and silver metallic (bright and dark along the
// band, and neither the yellow nor the grey paint), and the body between.
describe('the band colours in a screenshot', () => {
  const codes = [
    'yellow,violet,red,gold',
    'brown,black,orange,silver',
    'green,blue,white,gold',
    'grey,red,pink,silver',
    'orange,white,black,black,violet,black',
  ];
  const rgb_of = (text) => {
    const [r, g, b] = text.match(/\d+/g).map(Number);
    return (r << 16) | (g << 8) | b;
  };
  const channels = (c) => [(c >> 16) & 255, (c >> 8) & 255, c & 255];
  const distance = (a, b) => Math.hypot(...channels(a).map((x, i) => x - channels(b)[i]));
  const light = (c) => channels(c).reduce((s, x) => s + x, 0) / 3;

  for (const colours of ['light', 'dark']) {
    test(`in the ${colours} scheme`, async () => {
      const seen = new Set();
      for (const code of codes) {
        const page = await session.calculator(`?colours=${code}`, desktop.viewport, async (p) => {
          await p.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: colours }]);
        });
        const bands = await page.$$eval('#read-part rect.band', (rects) =>
          rects.map((rect) => {
            const box = rect.getBoundingClientRect();
            const paint = getComputedStyle(rect).fill;
            return { colour: rect.dataset.colour, paint, x: box.x, y: box.y, width: box.width, height: box.height };
          }),
        );
        const paints = await page.evaluate(() => {
          const style = getComputedStyle(document.documentElement);
          return { yellow: style.getPropertyValue('--yellow'), grey: style.getPropertyValue('--grey') };
        });
        const image = decode_png(await page.screenshot());
        assert.deepEqual(bands.map((b) => b.colour), code.split(','));
        for (const band of bands) {
          seen.add(band.colour);
          const x = Math.round(band.x + band.width / 2);
          const middle = image.pixel(x, Math.round(band.y + band.height / 2));
          if (band.paint.startsWith('rgb')) {
            assert.ok(distance(middle, rgb_of(band.paint)) <= 3, `${band.colour}: ${hex(middle)} for ${band.paint}`);
            continue;
          }
          // A metallic band: its column runs from dark to bright.
          const column = [];
          for (let y = Math.ceil(band.y) + 2; y < band.y + band.height - 2; ++y) column.push(image.pixel(x, y));
          const lightness = column.map(light);
          assert.ok(Math.max(...lightness) - Math.min(...lightness) > 80, `${band.colour} shines`);
          const flat = band.colour === 'gold' ? paints.yellow : paints.grey;
          // Most of the band, its median pixel, is far from the flat paint it could pass for.
          const away = column.map((c) => distance(c, parseInt(flat.trim().slice(1), 16))).sort((a, b) => a - b);
          const median = away[away.length >> 1];
          assert.ok(median > 40, `${band.colour} is not the ${band.colour === 'gold' ? 'yellow' : 'grey'} paint: ${median}`);
        }
        // Between the first two bands, the body.
        const between = image.pixel(
          Math.round((bands[0].x + bands[0].width + bands[1].x) / 2),
          Math.round(bands[0].y + bands[0].height / 2),
        );
        for (const band of bands.filter((b) => b.paint.startsWith('rgb'))) {
          assert.ok(distance(between, rgb_of(band.paint)) > 30, `the body is not ${band.colour}`);
        }
        await page.close();
      }
      assert.equal(seen.size, 13, 'every colour of the code');
    });
  }
});
