// The resistor calculator: a panel for each kind of question, answered by the
// answers module (web/calculator, the codes library and resistor's words
// compiled to WebAssembly) on this thread, but for the searches of combine
// and divider, which run in a worker with a module of their own (search.js).
// The page lays out and draws what the module says; it words and computes
// nothing of an answer itself.
//
// The question of the answer shown is always in the address (address.js);
// opening an address asks it. The answer is also said, as one sentence, in
// the polite live region under the tabs, which only screen readers show.

import create_answers_module from './answers.js';
import { answers_from, compile } from './module_link.js';
import { fill_form, panel_of, query_text, question_of, set_address } from './address.js';
import { draw_chips, draw_resistor } from './drawing.js';
import { chooser } from './chooser.js';
import { make, show_command, show_refusal, show_sections } from './panels.js';
import { searcher } from './search.js';
import { keep_offline } from './offline.js';

const sentence = document.getElementById('sentence');
// The tabs of the panels this build answers: the page hides those of
// questions its module has no answers for.
const tabs = [...document.querySelectorAll('[role="tab"]')].filter((tab) => !tab.hidden);
const chooser_panel = new chooser(document.getElementById('chooser'));

// What the tests and the benchmark read: when the first answer was shown
// (ms after navigation), and a promise of the page having answered all
// that was asked of it.
const pending = new Set();
window.calculator = {
  first_answer: null,
  settled: async () => {
    while (pending.size > 0) await Promise.allSettled([...pending]);
    await new Promise((done) => requestAnimationFrame(() => done()));
  },
};

function track(promise) {
  pending.add(promise);
  promise.finally(() => pending.delete(promise));
  return promise;
}

// ---------------------------------------------------------------- the sentence

// Said at once for a choice made, and a moment after the last key while
// typing, so that a screen reader says the answer once rather than after
// every character.
let say_timer = 0;
let said = null; // the resolve of the sentence waiting to be said
function say(text, { typing = false } = {}) {
  clearTimeout(say_timer);
  said?.();
  said = null;
  if (!typing) {
    sentence.textContent = text;
    return;
  }
  track(
    new Promise((done) => {
      said = done;
      say_timer = setTimeout(() => {
        sentence.textContent = text;
        said = null;
        done();
      }, 400);
    }),
  );
}

// ---------------------------------------------------------------- the module

let answers;
try {
  answers = await answers_from(create_answers_module, await compile('answers.wasm'));
} catch (error) {
  // A browser without WebAssembly, or a module that did not arrive: say so,
  // and leave the way to the rest of the site open.
  document.getElementById('loading').textContent = `The calculator could not start: ${error.message}`;
  document.body.classList.add('answered');
  throw error;
}
let search = null;
function searches() {
  search ??= searcher();
  return search;
}

function ask(params) {
  return answers.ask(query_text(params));
}

// ---------------------------------------------------------------- tabs

let shown_panel = 'read';

function show_panel(name, { focus = false } = {}) {
  for (const tab of tabs) {
    const selected = tab.getAttribute('aria-controls') === name;
    tab.setAttribute('aria-selected', String(selected));
    tab.tabIndex = selected ? 0 : -1;
    document.getElementById(tab.getAttribute('aria-controls')).hidden = !selected;
    if (selected && focus) tab.focus();
  }
  shown_panel = name;
  chooser_panel.close(false);
}

for (const tab of tabs) {
  tab.addEventListener('click', () => {
    const name = tab.getAttribute('aria-controls');
    if (name === shown_panel) return;
    show_panel(name);
    panels[name].update();
  });
  tab.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    const at = tabs.indexOf(tab);
    const to = { ArrowRight: at + 1, ArrowLeft: at - 1, Home: 0, End: tabs.length - 1 }[event.key];
    if (to === undefined) return;
    event.preventDefault();
    const next = tabs[(to + tabs.length) % tabs.length];
    show_panel(next.getAttribute('aria-controls'), { focus: true });
    panels[shown_panel].update();
  });
}

// ---------------------------------------------------------------- answers shown

// An answer into a panel's answer box: its lines, or its refusal with the
// way out it offers, and the command line that gives the same.
function show_answer(box, view, { on_way_out, as_cards = false } = {}) {
  box.removeAttribute('aria-busy');
  if (view.asked === 'nothing') {
    box.replaceChildren();
    return;
  }
  if (view.refusal) {
    show_refusal(box, view.refusal, on_way_out);
    return;
  }
  show_sections(box, view.sections, { as_cards });
  show_command(box, view);
}

function first_answer_shown() {
  if (window.calculator.first_answer !== null) return;
  document.body.classList.add('answered');
  performance.mark('first-answer');
  window.calculator.first_answer = performance.now();
  // The worker and the offline copy wait until the answer is on screen.
  setTimeout(() => {
    keep_offline();
    searches();
  }, 0);
}

// Redraws a drawing whenever its box changes size while it is shown.
function redraw_on_resize(box, draw) {
  let width = box.clientWidth;
  new ResizeObserver(() => {
    if (box.clientWidth === width || box.clientWidth === 0) return;
    width = box.clientWidth;
    draw();
  }).observe(box);
}

// ---------------------------------------------------------------- read a part

const role_names = {
  digit: ['first digit', 'second digit', 'third digit'],
  multiplier: 'multiplier',
  tolerance: 'tolerance',
  tcr: 'temperature coefficient',
  zero: 'zero-ohm link',
};

function read_panel() {
  const form = document.getElementById('read-form');
  const colours_field = form.querySelector('[data-key="colours"]');
  // Kept here: a hidden field's default follows every value set on it.
  const default_colours = colours_field.value.split(',');
  const part = document.getElementById('read-part');
  const svg = part.querySelector('svg');
  const buttons = part.querySelector('.bands');
  const box = document.getElementById('read-answer');
  const choices_of = new Map();

  const colours = () => colours_field.value.split(',').filter(Boolean);
  // The places of a count of bands: each one's role and the colours it can take.
  const places = (count) => {
    if (!choices_of.has(count)) choices_of.set(count, answers.ask(`choices=${count}`).places);
    return choices_of.get(count);
  };

  function band_name(place, i, colour) {
    const role = place.role === 'digit' ? role_names.digit[place.digit] : role_names[place.role];
    return `band ${i + 1}, ${role}: ${colour}`;
  }

  function draw() {
    const shown = colours();
    const roles = places(shown.length);
    const { centres } = draw_resistor(
      svg,
      shown.map((colour, i) => ({ colour, role: roles[i].role })),
      { names: true },
    );
    const existing = [...buttons.children];
    const focused = existing.indexOf(document.activeElement);
    const made = shown.map((colour, i) => {
      const button = existing[i] ?? make('button', {}, make('span', { className: 'band-name' }));
      button.type = 'button';
      button.dataset.band = String(i);
      button.setAttribute('aria-haspopup', 'listbox');
      button.setAttribute('aria-controls', 'chooser');
      if (!button.hasAttribute('aria-expanded')) button.setAttribute('aria-expanded', 'false');
      button.setAttribute('aria-label', band_name(roles[i], i, colour));
      button.querySelector('.band-name').textContent = colour;
      // Placed over its band once the drawing has a size (its panel shown).
      if (centres[i]) {
        const { centre, width } = centres[i];
        const w = Math.max(44, width);
        button.style.left = `${centre - w / 2}px`;
        button.style.width = `${w}px`;
      }
      return button;
    });
    buttons.replaceChildren(...made);
    if (focused >= 0) (made[focused] ?? made.at(-1)).focus();
  }

  function set_colours(list) {
    colours_field.value = list.join(',');
    for (const radio of form.querySelectorAll('[name="read-count"]')) {
      radio.checked = Number(radio.value) === list.length;
    }
  }

  buttons.addEventListener('click', (event) => {
    const button = event.target.closest('button');
    if (!button) return;
    const i = Number(button.dataset.band);
    if (chooser_panel.opener === button) {
      chooser_panel.close(true);
      return;
    }
    const shown = colours();
    const place = places(shown.length)[i];
    chooser_panel.open(button, {
      title: `Band ${i + 1}: ${place.role === 'digit' ? role_names.digit[place.digit] : role_names[place.role]}`,
      colours: place.colours,
      chosen: shown[i],
      on_choose(colour) {
        const list = colours();
        list[i] = colour;
        set_colours(list);
        update();
      },
    });
  });

  form.addEventListener('change', (event) => {
    if (event.target.name !== 'read-count') return;
    const count = Number(event.target.value);
    const params = new URLSearchParams({ colours: colours().join(','), recount: String(count) });
    set_colours(ask(params).colours);
    update();
  });

  document.getElementById('flip').addEventListener('click', () => {
    set_colours(colours().reverse());
    update();
  });

  redraw_on_resize(part, draw);

  function update() {
    const params = question_of(form);
    set_address(params);
    const view = ask(params);
    draw();
    show_answer(box, view);
    say(view.sentence);
  }

  return {
    fill(params) {
      fill_form(form, params);
      // Colours as the address may spell them (purple, GY) drawn by their names.
      colours_field.value = ask(new URLSearchParams({ colours: colours().join(','), names: '' })).colours.join(',');
      const given = colours();
      // Bands the page cannot lay out (other than 3 to 6) start from the default.
      if (given.length < 3 || given.length > 6) set_colours(default_colours);
      else set_colours(given);
    },
    update,
  };
}

// ---------------------------------------------------------------- write a part

// What a value typed is as an SMD marking, with the way to the SMD panel's
// answer for it.
function marking_note(note) {
  const button = make('button', { className: 'as-marking', text: `Read ${note.marking} as a marking` });
  button.type = 'button';
  button.addEventListener('click', () => {
    const params = new URLSearchParams({ smd: note.marking });
    panels.smd.fill(params);
    show_panel('smd', { focus: false });
    panels.smd.update();
    document.getElementById('marking').focus();
  });
  return make('div', { className: 'marking-note' }, make('p', { text: note.text }), button);
}

function write_panel() {
  const form = document.getElementById('write-form');
  const part = document.getElementById('write-part');
  const svg = part.querySelector('svg');
  const box = document.getElementById('write-answer');
  let bands = [];

  const draw = () => draw_resistor(svg, bands, { least: 30 });
  redraw_on_resize(part, draw);

  function update({ typing = false } = {}) {
    const params = question_of(form);
    set_address(params);
    const view = ask(params);
    if (!view.refusal && view.asked === 'answer') bands = view.bands;
    part.classList.toggle('stale', Boolean(view.refusal || view.asked === 'nothing'));
    draw();
    show_answer(box, view, {
      on_way_out(way_out) {
        const radio = form.querySelector(`[data-key="bands"][value="${way_out.bands}"]`);
        if (radio) radio.checked = true;
        update();
        radio?.focus();
      },
    });
    if (view.note) box.prepend(marking_note(view.note));
    say(view.sentence ?? '', { typing });
  }

  form.addEventListener('input', (event) => update({ typing: event.target.type === 'text' }));
  form.addEventListener('submit', (event) => event.preventDefault());
  return { fill: (params) => fill_form(form, params), update };
}

// ---------------------------------------------------------------- SMD

function smd_panel() {
  const form = document.getElementById('smd-form');
  const part = document.getElementById('smd-part');
  const svg = part.querySelector('svg');
  const box = document.getElementById('smd-answer');
  let chips = [];

  const draw = () => draw_chips(svg, chips);
  redraw_on_resize(part, draw);

  function update({ typing = false } = {}) {
    const params = question_of(form);
    set_address(params);
    const view = ask(params);
    if (!view.refusal && view.asked === 'answer') chips = view.chips;
    part.classList.toggle('stale', Boolean(view.refusal || view.asked === 'nothing'));
    draw();
    show_answer(box, view);
    say(view.sentence ?? '', { typing });
  }

  form.addEventListener('input', () => update({ typing: true }));
  form.addEventListener('submit', (event) => event.preventDefault());
  return { fill: (params) => fill_form(form, params), update };
}

// ---------------------------------------------------------------- standard values

function standard_panel() {
  const form = document.getElementById('standard-form');
  const box = document.getElementById('standard-answer');
  const table_box = document.getElementById('decade-table');
  const field = (key) => form.querySelector(`[data-key="${key}"]`);

  // The values of a decade as a grid, the nearest value and its neighbours
  // marked by the names of their lines.
  function show_decade(view, marks) {
    if (view.refusal) {
      show_refusal(table_box, view.refusal);
      return;
    }
    const [table] = view.sections;
    const list = make('ul', { className: 'decade-values' });
    for (const value of table.lines.flatMap((line) => line.cells)) {
      const item = make('li', { text: value });
      const named = marks.filter((mark) => mark.value === value).map((mark) => mark.as);
      if (named.length > 0) {
        item.classList.add('marked');
        item.append(make('span', { className: 'mark', text: ` (${named.join(', ')})` }));
      }
      list.append(item);
    }
    table_box.replaceChildren(make('h3', { text: table.heading }), list);
  }

  function update({ typing = false } = {}) {
    const params = question_of(form);
    set_address(params);
    const decade = new URLSearchParams({ series: field('series').value });
    let marks = [];
    if (params.has('nearest')) {
      const view = ask(params);
      show_answer(box, view);
      say(view.sentence ?? '', { typing });
      if (!view.refusal && view.asked === 'answer') marks = view.marks;
      decade.set('decade', field('decade').value || view.decade || '1');
    } else {
      box.replaceChildren();
      decade.set('decade', field('decade').value || '1');
    }
    const table = ask(decade);
    show_decade(table, marks);
    if (!params.has('nearest')) say(table.sentence ?? '', { typing });
  }

  form.addEventListener('input', (event) => update({ typing: event.target.type === 'text' }));
  form.addEventListener('submit', (event) => event.preventDefault());
  return { fill: (params) => fill_form(form, params), update };
}

// ---------------------------------------------------------------- combine and divider

function search_panel(name, { prepare = () => {} } = {}) {
  const form = document.getElementById(`${name}-form`);
  const box = document.getElementById(`${name}-answer`);
  let asked = 0;

  async function update({ typing = false } = {}) {
    prepare(form);
    const params = question_of(form);
    set_address(params);
    const mine = ++asked;
    box.setAttribute('aria-busy', 'true');
    const view = await track(searches().ask(query_text(params)));
    if (view === null || mine !== asked) return;
    show_answer(box, view, { as_cards: name === 'combine' });
    say(view.sentence ?? '', { typing });
  }

  // A stock list is typed a key at a time too.
  form.addEventListener('input', (event) => update({ typing: ['text', 'textarea'].includes(event.target.type) }));
  form.addEventListener('submit', (event) => event.preventDefault());
  return {
    fill(params) {
      fill_form(form, params);
      prepare(form, params);
    },
    update,
  };
}

// A form of more than one way of asking shows and asks with the fields of
// the way chosen only: the divider by its ratio or its voltages, the parts
// from a series or a stock. An address chooses the way its keys ask.
function choose_ways(form, params = null) {
  const ways = [
    ['by', params && (params.has('vin') || params.has('vout') || params.has('vout_within')) ? 'voltages' : 'ratio'],
    ['from', params?.has('stock') ? 'stock' : 'series'],
  ];
  for (const [way, asked] of ways) {
    const radios = form.querySelectorAll(`input[type="radio"][name$="-${way}"]`);
    if (radios.length === 0) continue;
    if (params) for (const radio of radios) radio.checked = radio.value === asked;
    const chosen = [...radios].find((radio) => radio.checked)?.value;
    for (const field of form.querySelectorAll(`[data-${way}]`)) field.hidden = field.dataset[way] !== chosen;
  }
}

// ---------------------------------------------------------------- start

const panels = {
  read: read_panel(),
  write: write_panel(),
  smd: smd_panel(),
  standard: standard_panel(),
  combine: search_panel('combine', { prepare: choose_ways }),
  divider: search_panel('divider', { prepare: choose_ways }),
};

const opened = new URLSearchParams(location.search);
const asked_panel = panel_of(opened);
const first = tabs.some((tab) => tab.getAttribute('aria-controls') === asked_panel) ? asked_panel : 'read';
if (first === asked_panel) panels[first].fill(opened);
// The panel takes the loading line's place in one frame.
document.getElementById('loading').hidden = true;
show_panel(first);
await panels[first].update();
await window.calculator.settled();
// On screen: once the frame that draws it has been painted.
await new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
first_answer_shown();
