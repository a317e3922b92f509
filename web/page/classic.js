// The classic view: an 80 by 25 xterm.js terminal, and ohms or minmax running
// in it from one WebAssembly module (web/wasm/web_main.cpp). The module writes
// the renderer's bytes to the terminal and reads the bytes the terminal
// reports for each key (terminal_link.js); a program waiting for a key is
// suspended, so the page goes on meanwhile. The module is fetched once and
// kept: starting a program again, or the other one, fetches nothing.
//
// Around the screen: the Program list, the line that says in words what the
// screen asks and shows (screen_reading.js), and the on-screen keys, which
// send what the keys of a keyboard send.

import { Terminal } from './xterm.js';
import { WebglAddon } from './addon-webgl.js';
import createResistorModule from './resistor.js';
import { left_to_browser, needs_default_prevented } from './browser_keys.js';
import { fitted_font_size, font_metrics } from './screen_fit.js';
import { screen_of, screen_speaker } from './screen_reading.js';
import { key_input, terminal_output } from './terminal_link.js';

// The sixteen text-mode colours (console/palette.h) in the places of xterm.js's
// ANSI theme: ANSI yellow is the text mode's brown. The default colours are
// the text mode's light gray on black, so that whatever is drawn after a
// program has ended looks as it would on the PC.
const theme = {
  foreground: '#aaaaaa',
  background: '#000000',
  cursor: '#aaaaaa',
  cursorAccent: '#000000',
  selectionBackground: '#55ffff',
  selectionForeground: '#000000',
  black: '#000000',
  red: '#aa0000',
  green: '#00aa00',
  yellow: '#aa5500',
  blue: '#0000aa',
  magenta: '#aa00aa',
  cyan: '#00aaaa',
  white: '#aaaaaa',
  brightBlack: '#555555',
  brightRed: '#ff5555',
  brightGreen: '#55ff55',
  brightYellow: '#ffff55',
  brightBlue: '#5555ff',
  brightMagenta: '#ff55ff',
  brightCyan: '#55ffff',
  brightWhite: '#ffffff',
};

const font_family = '"DejaVu Sans Mono", "Liberation Mono", monospace';

// The programs in the module's numbering (web_run).
const programs = ['ohms', 'minmax'];

// What each on-screen key sends: what xterm.js reports for the same key of a
// keyboard (Backspace as DEL, Enter as CR, a letter unshifted).
const key_bytes = { Backspace: '\x7f', Enter: '\r' };

const select = document.getElementById('program');
const status = document.getElementById('status');
const box = document.getElementById('screen');
const ended_panel = document.getElementById('ended');
const ended_line = document.getElementById('ended-line');
const restart_button = document.getElementById('restart');
const keys_toggle = document.getElementById('keys-toggle');

const terminal = new Terminal({
  cols: 80,
  rows: 25,
  theme,
  fontFamily: font_family,
  fontSize: 16,
  lineHeight: 1,
  cursorStyle: 'underline',
  cursorBlink: true,
  scrollback: 0,
  // The rows as text for screen readers and find in page.
  screenReaderMode: true,
});
terminal.open(document.getElementById('terminal'));

// The terminal's own live region reads out every character drawn, a whole
// screen at a time; the status line says each question and result once instead.
const echo = terminal.element.querySelector('.live-region');
echo?.setAttribute('aria-live', 'off');
echo?.setAttribute('aria-hidden', 'true');

// The WebGL renderer draws block characters as whole cells of whole device
// pixels, so the resistor's blocks meet without seams. Where WebGL is missing
// or lost, the terminal's DOM renderer draws instead.
let renderer = 'dom';
try {
  const webgl = new WebglAddon();
  webgl.onContextLoss(() => {
    webgl.dispose();
    renderer = 'dom';
  });
  terminal.loadAddon(webgl);
  renderer = 'webgl';
} catch {
  // The DOM renderer stays.
}

// The font size at which the screen fills its box, at the box's size and the
// display's pixel ratio now: again after any resize or zoom.
const measure = font_metrics(font_family);
function fit() {
  const size = fitted_font_size(measure, {
    width: box.clientWidth,
    height: box.clientHeight,
    ratio: window.devicePixelRatio || 1,
  });
  if (terminal.options.fontSize !== size) terminal.options.fontSize = size;
}
fit();
new ResizeObserver(fit).observe(box);
let ratio_query = null;
function watch_ratio() {
  ratio_query?.removeEventListener('change', on_ratio_change);
  ratio_query = window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
  ratio_query.addEventListener('change', on_ratio_change);
}
function on_ratio_change() {
  fit();
  watch_ratio();
}
watch_ratio();

// Keys: what the browser keeps, and what the program gets without the
// browser acting on it too.
terminal.attachCustomKeyEventHandler((event) => {
  if (left_to_browser(event)) return false;
  if (event.type === 'keydown' && needs_default_prevented(event)) event.preventDefault();
  return true;
});

// Input that comes with no key event (from some on-screen keyboards of
// phones, dictation, an input method's text) is what the terminal's
// screen-reader mode does not read: it is passed on here as the keys a
// keyboard would send for it. Input between a key's keydown and its keyup
// is that key's, which the terminal has read.
const typed_without_keys = { insertText: null, insertLineBreak: '\r', deleteContentBackward: '\x7f' };
let keyed = false;
terminal.textarea.addEventListener('keydown', () => {
  keyed = true;
}, true);
terminal.textarea.addEventListener('keyup', () => {
  keyed = false;
}, true);
terminal.textarea.addEventListener('input', (event) => {
  const after_a_key = keyed;
  keyed = false;
  if (after_a_key || event.isComposing || !(event.inputType in typed_without_keys)) return;
  const data = typed_without_keys[event.inputType] ?? event.data;
  if (data) terminal.input(data, true);
}, true);

// What the page is doing: 'loading' the module, 'running' a program, the
// program has 'ended' and the next key starts it again, or it 'failed'.
let phase = 'loading';
let running = null;  // the program running, or the one that ended
let next_program = null;  // chosen while a program still runs
const idle_waiters = [];

// The page's state for anyone driving it (the browser tests): the terminal,
// what it reported for each key typed, and a promise of the next moment when
// the program waits for a key (or has ended) and the terminal shows all it was sent.
const page = {
  terminal,
  reported: [],
  said: [],
  get phase() {
    return phase;
  },
  get program() {
    return running;
  },
  get renderer() {
    return renderer;
  },
  // The most bytes the terminal has held unparsed at once.
  get most_pending_bytes() {
    return output.most_pending_bytes;
  },
  get queued_keys() {
    return input.queued;
  },
  idle() {
    return output.caught_up && (phase === 'ended' || (phase === 'running' && input.waiting));
  },
  when_idle() {
    return new Promise((resolve) => {
      idle_waiters.push(resolve);
      page.changed();
    });
  },
  // Called whenever the state behind idle() may have changed.
  changed() {
    if (!page.idle()) return;
    if (phase === 'running') speaker.read(screen_of(terminal));
    for (const resolve of idle_waiters.splice(0)) resolve();
  },
};
window.resistor_page = page;

const output = new terminal_output(terminal, () => page.changed());
let input = new key_input(output, () => page.changed());

function say(sentence) {
  if (status.textContent === sentence) return;
  status.textContent = sentence;
  page.said.push(sentence);
}
const speaker = new screen_speaker(say);

function show_ended(name) {
  ended_line.textContent = `${name} has ended.`;
  restart_button.textContent = `Start ${name} again`;
  ended_panel.hidden = false;
  say(`${name} has ended: press any key to start it again.`);
}

async function start(module, name) {
  phase = 'running';
  running = name;
  ended_panel.hidden = true;
  speaker.reset();
  input = new key_input(output, () => page.changed());
  try {
    await module.ccall('web_run', 'number', ['number'], [programs.indexOf(name)], { async: true });
  } catch (error) {
    // A module that has failed once cannot be trusted to run again.
    phase = 'failed';
    say(`${name} stopped with an error (${error}); reload the page to start again.`);
    return;
  }
  if (next_program !== null) {
    const next = next_program;
    next_program = null;
    return start(module, next);
  }
  phase = 'ended';
  show_ended(name);
  page.changed();
}

// Switches to the program chosen in the list, if it is not the one there is.
// Focus stays where the visitor has put it.
function choose(module) {
  const name = select.value;
  if (name === (next_program ?? running)) return;
  const address = new URL(window.location.href);
  address.searchParams.set('program', name);
  window.history.replaceState(null, '', address);
  if (phase === 'running') {
    next_program = name;
    input.end();
  } else if (phase === 'ended') {
    start(module, name);
  }
}

// The Program list: a change made with the keyboard on the closed list (the
// arrow keys, Home, End, a letter) only moves the choice; Enter, or leaving
// the list, makes it. A choice made with the pointer, or in the open list,
// is made at once.
function watch_program_list(module) {
  let browsing = false;
  select.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      // The choice is made: the list stays closed.
      event.preventDefault();
      choose(module);
      return;
    }
    browsing = true;
    setTimeout(() => {
      browsing = false;
    });
  });
  select.addEventListener('change', () => {
    if (!browsing) choose(module);
  });
  select.addEventListener('blur', () => choose(module));
}

// The on-screen keys, shown at first on touch screens.
function watch_keys(module) {
  const shown = () => keys_toggle.getAttribute('aria-expanded') === 'true';
  const show = (on) => {
    keys_toggle.setAttribute('aria-expanded', String(on));
    document.documentElement.dataset.keys = on ? 'shown' : 'hidden';
  };
  show(window.matchMedia('(any-pointer: coarse)').matches);
  keys_toggle.addEventListener('click', () => show(!shown()));
  for (const button of document.querySelectorAll('#keys button[data-key]')) {
    const key = button.dataset.key;
    button.addEventListener('click', () => terminal.input(key_bytes[key] ?? key, true));
  }
  restart_button.addEventListener('click', () => {
    if (phase !== 'ended') return;
    start(module, select.value);
    terminal.focus();
  });
}

const asked = new URLSearchParams(window.location.search).get('program');
if (programs.includes(asked)) select.value = asked;

try {
  const module = await createResistorModule({
    terminal: { write: (bytes) => output.write(bytes), read: (capacity, wait_ms) => input.read(capacity, wait_ms) },
  });
  terminal.onData((data) => {
    page.reported.push(data);
    if (phase === 'ended') {
      start(module, select.value);  // the key only starts the program
    } else if (phase === 'running') {
      input.push(data);
    }
  });
  watch_program_list(module);
  watch_keys(module);
  terminal.focus();
  start(module, select.value);
} catch (error) {
  phase = 'failed';
  say(`The programs could not be loaded: ${error}`);
}
