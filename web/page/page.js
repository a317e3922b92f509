// The page: an 80 by 25 xterm.js terminal, and ohms or minmax running in it
// from one WebAssembly module (web/wasm/web_main.cpp). The module writes the
// renderer's bytes to the terminal and reads the bytes the terminal reports
// for each key; a program waiting for a key is suspended, so the page goes on
// meanwhile. The module is fetched once and kept: starting a program again,
// or the other one, fetches nothing.

import { Terminal } from './xterm.js';
import createResistorModule from './resistor.js';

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

// The programs in the module's numbering (web_run).
const programs = ['ohms', 'minmax'];

const keys_text =
  'Keys: 0-9 and . key the value, Backspace steps back, Enter ends a whole number; ' +
  'A, B or C chooses 5 %, 10 % or 20 % (Enter: 5 %); Q quits at either prompt; ' +
  'at "Do another calculation?" N ends, any other key starts again.';

// The bytes the terminal reports for keys, waiting for the program's next read.
class key_input {
  #bytes = new Uint8Array(0);
  #ended = false;
  #waiter = null;  // the resolve of a read that found nothing
  #timer = 0;
  #waiting = false;  // that read waits for as long as it takes

  // Queues what the terminal reported for one key (or a paste), as UTF-8.
  push(data) {
    if (this.#ended) return;
    const more = new TextEncoder().encode(data);
    const joined = new Uint8Array(this.#bytes.length + more.length);
    joined.set(this.#bytes);
    joined.set(more, this.#bytes.length);
    this.#bytes = joined;
    this.#wake();
  }

  // Ends the input: the program reads no key any more and ends as on Q.
  end() {
    this.#ended = true;
    this.#wake();
  }

  // Whether the program waits for a key with nothing held back: no bytes
  // queued, no sequence waiting to settle.
  get waiting() {
    return this.#waiting;
  }

  // Up to `capacity` bytes, as soon as there are any; after `wait_ms` (when
  // not negative) an empty array; null once the input has ended.
  read(capacity, wait_ms) {
    return new Promise((resolve) => {
      this.#waiter = () => {
        this.#waiter = null;
        this.#waiting = false;
        clearTimeout(this.#timer);
        if (this.#bytes.length > 0) {
          const taken = this.#bytes.slice(0, capacity);
          this.#bytes = this.#bytes.slice(taken.length);
          resolve(taken);
        } else {
          resolve(this.#ended ? null : new Uint8Array(0));
        }
      };
      if (this.#bytes.length > 0 || this.#ended) {
        this.#waiter();
      } else if (wait_ms >= 0) {
        this.#timer = setTimeout(() => this.#waiter?.(), wait_ms);
      } else {
        this.#waiting = true;
        page.changed();
      }
    });
  }

  #wake() {
    this.#waiter?.();
  }
}

const select = document.getElementById('program');
const status = document.getElementById('status');

const terminal = new Terminal({
  cols: 80,
  rows: 25,
  theme,
  fontFamily: '"DejaVu Sans Mono", "Liberation Mono", monospace',
  fontSize: 16,
  lineHeight: 1,
  cursorStyle: 'underline',
  cursorBlink: true,
  scrollback: 0,
});
terminal.open(document.getElementById('terminal'));

// What the page is doing: 'loading' the module, 'running' a program, the
// program has 'ended' and the next key starts it again, or it 'failed'.
let phase = 'loading';
let input = new key_input();
let next_program = null;  // chosen while a program still runs
let writes_pending = 0;   // writes the terminal has not parsed yet

// The page's state for anyone driving it (the browser tests): the terminal,
// what it reported for each key typed, and a promise of the next moment when
// the program waits for a key (or has ended) and the terminal shows all it was sent.
const page = {
  terminal,
  reported: [],
  get phase() {
    return phase;
  },
  idle() {
    return writes_pending === 0 && (phase === 'ended' || (phase === 'running' && input.waiting));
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
    for (const resolve of idle_waiters.splice(0)) resolve();
  },
};
const idle_waiters = [];
window.resistor_page = page;

function write(bytes) {
  ++writes_pending;
  terminal.write(bytes, () => {
    --writes_pending;
    page.changed();
  });
}

async function start(module, name) {
  phase = 'running';
  input = new key_input();
  status.textContent = keys_text;
  try {
    await module.ccall('web_run', 'number', ['number'], [programs.indexOf(name)], { async: true });
  } catch (error) {
    // A module that has failed once cannot be trusted to run again.
    phase = 'failed';
    status.textContent = `${name} stopped with an error (${error}); reload the page to start again`;
    return;
  }
  if (next_program !== null) {
    const next = next_program;
    next_program = null;
    return start(module, next);
  }
  phase = 'ended';
  status.textContent = `${name} ended: press any key to start it again`;
  page.changed();
}

function choose(module, name) {
  const address = new URL(window.location.href);
  address.searchParams.set('program', name);
  window.history.replaceState(null, '', address);
  if (phase === 'running') {
    next_program = name;
    input.end();
  } else if (phase === 'ended') {
    start(module, name);
  }
  terminal.focus();
}

const asked = new URLSearchParams(window.location.search).get('program');
if (programs.includes(asked)) select.value = asked;

try {
  const module = await createResistorModule({
    terminal: { write, read: (capacity, wait_ms) => input.read(capacity, wait_ms) },
  });
  terminal.onData((data) => {
    page.reported.push(data);
    if (phase === 'ended') {
      start(module, select.value);  // the key only starts the program
    } else if (phase === 'running') {
      input.push(data);
    }
  });
  select.addEventListener('change', () => choose(module, select.value));
  terminal.focus();
  start(module, select.value);
} catch (error) {
  status.textContent = `The programs could not be loaded: ${error}`;
}
