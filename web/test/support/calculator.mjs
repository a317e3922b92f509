// What the calculator shows, read back as a visitor sees it: the lines of
// an answer as resistor prints them, the sentence, the drawn bands and their
// buttons, and the address; and the visitor's ways of asking: typing into a
// box, choosing in a list or a choice, pressing or tapping.

// The viewports the features are tried at: a desktop, and a phone with touch.
export const desktop = { label: 'at 1280 by 800', viewport: { width: 1280, height: 800 } };
export const phone = {
  label: 'on a 390 by 844 phone with touch',
  viewport: { width: 390, height: 844, hasTouch: true, isMobile: true },
};

export const settled = (page) => page.evaluate(() => window.calculator.settled());

// The lines an answer box shows, each as resistor's text line would read with
// its runs of spaces made one: a section's empty line before it, its heading,
// then each line's label and cells.
export function shown_lines(page, box) {
  return page.$eval(box, (element) => {
    const lines = [];
    const text = (node) => node.textContent.replace(/\s+/g, ' ').trim();
    for (const section of element.querySelectorAll('.section')) {
      if (section.classList.contains('gap-before')) lines.push('');
      const heading = section.querySelector('.section-heading');
      if (heading) lines.push(text(heading));
      for (const line of section.querySelectorAll('.line')) {
        const words = [...line.querySelectorAll('.line-label, .line-cell')].map(text).filter(Boolean);
        lines.push(words.join(' '));
      }
    }
    return lines;
  });
}

// Resistor's text as the same lines: runs of spaces made one.
export const as_lines = (text) => text.replace(/\n$/, '').split('\n').map((line) => line.replace(/\s+/g, ' ').trim());

export const sentence_of = (page) => page.$eval('#sentence', (p) => p.textContent);
export const query_of = (page) => decodeURIComponent(new URL(page.url()).search);
export const refusal_of = (page, box) =>
  page.$eval(box, (element) => element.querySelector('.refusal')?.textContent ?? null);

// The colours drawn in a drawing, left to right.
export const drawn_colours = (page, selector) =>
  page.$$eval(`${selector} svg rect.band`, (bands) => bands.map((band) => band.dataset.colour));

// The band buttons of the Read panel: their names, visible words and sizes.
export const band_buttons = (page) =>
  page.$$eval('#read-part .bands button', (buttons) =>
    buttons.map((button) => {
      const box = button.getBoundingClientRect();
      return {
        name: button.getAttribute('aria-label'),
        shown: button.textContent,
        expanded: button.getAttribute('aria-expanded'),
        width: box.width,
        height: box.height,
      };
    }),
  );

// The chooser as shown: its title and its options' colours, the one marked
// as chosen, and the one the keyboard is on.
export const chooser_of = (page) =>
  page.evaluate(() => {
    const panel = document.getElementById('chooser');
    if (panel.hidden) return null;
    const list = panel.querySelector('[role="listbox"]');
    const options = [...list.querySelectorAll('[role="option"]')];
    return {
      title: panel.querySelector('.chooser-title').textContent,
      colours: options.map((o) => o.dataset.colour),
      meanings: options.map((o) => o.querySelector('.option-meaning').textContent),
      selected: options.filter((o) => o.getAttribute('aria-selected') === 'true').map((o) => o.dataset.colour),
      current: document.getElementById(list.getAttribute('aria-activedescendant'))?.dataset.colour ?? null,
      focused: document.activeElement === list,
    };
  });

// Presses an element: a tap on a phone, a click on a desktop.
export async function press(page, selector, { touch = false } = {}) {
  if (touch) await page.tap(selector);
  else await page.click(selector);
  await settled(page);
}

// Types `text` into the box `selector` after emptying it, a key at a time.
export async function type_into(page, selector, text) {
  await page.click(selector, { clickCount: 3 });
  await page.keyboard.press('Backspace');
  await page.type(selector, text);
  await settled(page);
}

export async function choose(page, selector, value) {
  await page.select(selector, value);
  await settled(page);
}

export async function keys(page, ...names) {
  for (const name of names) await page.keyboard.press(name);
  await settled(page);
}

export const focused = (page) =>
  page.evaluate(() => {
    const element = document.activeElement;
    return element?.getAttribute('aria-label') ?? element?.id ?? element?.tagName;
  });
