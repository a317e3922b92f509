// The answers laid out: the module gives each answer as blocks of labelled
// lines, as resistor prints them, and this only puts them into the page: a
// heading, then a table of the lines, a swatch before a band's colour and a
// small drawing beside a part's bands. Nothing here words or computes an
// answer.

import { small_resistor, swatch } from './drawing.js';

function make(name, { className, text } = {}, ...children) {
  const made = document.createElement(name);
  if (className) made.className = className;
  if (text !== undefined) made.textContent = text;
  made.append(...children);
  return made;
}

// One line: its label, then its cells. A line of a band has the band's
// colour first, after its swatch; a line of a part has its bands drawn.
function line_row(line) {
  const row = document.createElement('tr');
  if (line.header) {
    for (const cell of [line.label, ...line.cells]) row.append(make('th', { text: cell }));
    for (const th of row.children) th.scope = 'col';
    return row;
  }
  // A line without a label continues the one above; an empty header cell
  // would name nothing, so it is a plain cell.
  if (line.label) {
    const th = make('th', { text: line.label });
    th.scope = 'row';
    row.append(th);
  } else {
    row.append(make('td'));
  }
  for (const [i, cell] of line.cells.entries()) {
    const td = make('td');
    if (i === 0 && line.colour) {
      td.append(make('span', { className: 'band-colour' }, swatch(line.colour), make('span', { text: cell })));
    } else {
      td.textContent = cell;
    }
    row.append(td);
  }
  if (line.bands) {
    const td = make('td', { className: 'drawn' }, small_resistor(line.bands));
    row.append(td);
  }
  return row;
}

// The blocks of an answer into `box`: each block's heading and its lines.
// `as_cards` puts each block in a card of its own (the ways to make a value).
export function show_blocks(box, blocks, { as_cards = false } = {}) {
  const shown = [];
  for (const block of blocks) {
    const parts = [];
    if (block.heading) parts.push(make('p', { className: 'reading-heading', text: block.heading }));
    if (block.lines.length > 0) {
      const table = make('table', { className: 'lines' });
      const body = make('tbody');
      for (const line of block.lines) body.append(line_row(line));
      table.append(body);
      parts.push(make('div', { className: 'table-wrap' }, table));
    }
    shown.push(as_cards && block.lines.length > 0 ? make('div', { className: 'result' }, ...parts) : parts);
  }
  box.replaceChildren(...shown.flat());
}

// A refusal: its one line, and a button for the way out it offers, if any.
export function show_refusal(box, refusal, on_way_out) {
  const line = make('p', { className: 'refusal', text: refusal.text });
  const shown = [line];
  if (refusal.way_out && on_way_out) {
    const button = make('button', { text: refusal.way_out.label });
    button.type = 'button';
    button.addEventListener('click', () => on_way_out(refusal.way_out));
    shown.push(make('p', { className: 'actions' }, button));
  }
  box.replaceChildren(...shown);
}

// The same answer from the command line: the command and what it prints,
// as text and as JSON, folded away under a summary.
export function show_command(box, view) {
  if (!view.command_line) return;
  const details = make('details', { className: 'command' });
  details.append(
    make('summary', { text: 'The same from the command line' }),
    make('pre', { className: 'command-text', text: `$ ${view.command_line}\n${view.text}` }),
    make('pre', { className: 'command-json', text: `$ ${view.command_line} --json\n${view.json}` }),
  );
  box.append(details);
}

export { make };
