// What the screen says, in words for a screen reader: the question the
// program asks (the row the cursor is on) and, when one is shown, the result
// as one sentence:
//
//   4700 ohms, 5 %: yellow, purple, red, gold; minimum 4465 ohms, maximum 4935 ohms.
//
// Everything is read off the program's own screen (its labels, its numbers,
// its band names), so the words can never say other than what it shows.

// The cursor's row, without what has been typed after the prompt's colon.
export function prompt_of(rows, cursor) {
  const row = (rows[cursor.y - 1] ?? '').trim();
  const colon = row.indexOf(':');
  return colon < 0 ? row : row.slice(0, colon + 1);
}

// The band names ohms writes to the left of the resistor's body, top down.
function bands_of(rows) {
  const bands = [];
  for (const row of rows) {
    const body = row.search(/[█▄▀]/u);
    if (body < 0) continue;
    const name = row.slice(0, body).trim();
    if (name) bands.push(name.toLowerCase());
  }
  return bands;
}

// The result shown on the screen as a sentence (with the notice on standard
// values after it), or null when the screen shows none.
export function result_of(rows) {
  const text = rows.join('\n');
  const range = /Tolerance Range \((\d+)%\)/.exec(text);
  const min = /MIN: (\S+) ohms/.exec(text);
  const max = /MAX: (\S+) ohms/.exec(text);
  if (!range || !min || !max) return null;
  // The value is the first number of ohms in reading order: above the range,
  // or on its row to the left of it.
  const value = /(\S+) ohms/.exec(text.slice(0, range.index));
  if (!value) return null;
  const bands = bands_of(rows);
  const colours = bands.length > 0 ? `${bands.join(', ')}; ` : '';
  let sentence = `${value[1]} ohms, ${range[1]} %: ${colours}minimum ${min[1]} ohms, maximum ${max[1]} ohms.`;
  const notice = rows.map((row) => row.trim()).find((row) => /standard value/i.test(row));
  if (notice) sentence += ` ${notice}.`;
  return sentence;
}

// The screen's rows and cursor (1-based) from the terminal's buffer.
export function screen_of(terminal) {
  const buffer = terminal.buffer.active;
  const rows = [];
  for (let y = 0; y < terminal.rows; ++y) {
    rows.push(buffer.getLine(buffer.viewportY + y)?.translateToString(false) ?? '');
  }
  return { rows, cursor: { x: buffer.cursorX + 1, y: buffer.cursorY + 1 } };
}

// Says each new question and each new result once: `say` gets a sentence
// whenever the screen asks another question or shows another result than
// when it last spoke.
export class screen_speaker {
  #say;
  #prompt = null;
  #result = null;

  constructor(say) {
    this.#say = say;
  }

  // Forgets what was said, so that a program started again is heard from its first question.
  reset() {
    this.#prompt = null;
    this.#result = null;
  }

  // Reads the screen; says what is new, if anything.
  read({ rows, cursor }) {
    const prompt = prompt_of(rows, cursor);
    const result = result_of(rows);
    if (prompt === this.#prompt && result === this.#result) return;
    const new_result = result !== this.#result ? result : null;
    this.#prompt = prompt;
    this.#result = result;
    const sentence = [new_result, prompt].filter(Boolean).join(' ');
    if (sentence) this.#say(sentence);
  }
}
