// The answers laid out: the module gives each answer as sections of
// labelled lines, as resistor prints them, and this only puts them into the
// page. A section's heading comes first; its lines become a table of labels
// and cells, a table of columns where a line heads them (the pairs of a
// divider, each pair a card of its own on a phone), or a card for each way
// of making a value. A band's colour gets a swatch before its name, a part's
// bands a small drawing. Nothing here words or computes an answer.
//
// Every line shown carries the class "line", its label "line-label" and
// each cell "line-cell", whatever the layout, so that the line can be read
// back as resistor prints it.

import { small_resistor, swatch } from './drawing.js';

export function make(name, { className, text } = {}, ...children) {
  const made = document.createElement(name);
  if (className) made.className = className;
  if (text !== undefined) made.textContent = text;
  made.append(...children);
  return made;
}

// A cell's content: the text, after the swatch of the band it names first.
function cell_content(line, i) {
  const text = make('span', { className: 'line-cell', text: line.cells[i] });
  if (i === 0 && line.colour) return make('span', { className: 'band-colour' }, swatch(line.colour), text);
  return text;
}

// Lines of a label and cells: one row each, the label in the row's header
// cell; a line that goes on from the one above has an empty plain cell
// there. A line with fewer cells than others lets its last one span the rest.
function label_table(lines) {
  const columns = Math.max(...lines.map((line) => line.cells.length));
  const body = make('tbody');
  for (const line of lines) {
    const row = make('tr', { className: 'line' });
    if (line.label) {
      const th = make('th', {}, make('span', { className: 'line-label', text: line.label }));
      th.scope = 'row';
      row.append(th);
    } else {
      row.append(make('td'));
    }
    if (line.bands) {
      // A part: its drawing, then its cells, wrapping together on a phone.
      const [part, ...others] = line.cells.map((_, i) => cell_content(line, i));
      const td = make(
        'td',
        { className: 'part-line' },
        small_resistor(line.bands),
        make('span', { className: 'part-value' }, part),
        ...others,
      );
      td.colSpan = columns;
      row.append(td);
    } else {
      line.cells.forEach((_, i) => {
        const td = make('td', {}, cell_content(line, i));
        if (i === line.cells.length - 1 && line.cells.length < columns) td.colSpan = columns - i;
        row.append(td);
      });
    }
    body.append(row);
  }
  return make('div', { className: 'table-wrap' }, make('table', { className: 'lines' }, body));
}

// Lines under a head line: a table of columns, each cell also named by its
// column's head, which a phone shows before it.
function column_table(lines) {
  const [head, ...rows] = lines;
  const head_row = make('tr', { className: 'line head' });
  for (const cell of head.cells) {
    const th = make('th', {}, make('span', { className: 'line-cell', text: cell }));
    th.scope = 'col';
    head_row.append(th);
  }
  const body = make('tbody');
  for (const line of rows) {
    const row = make('tr', { className: 'line' });
    line.cells.forEach((_, i) => {
      const td = make('td', {}, cell_content(line, i));
      td.dataset.column = head.cells[i] ?? '';
      row.append(td);
    });
    body.append(row);
  }
  return make('table', { className: 'columns' }, make('thead', {}, head_row), body);
}

// A way of making a value as a card: its arrangement and formula as the
// card's heading, then its range, then each part with its bands drawn.
function way_card(lines) {
  const [first, ...rest] = lines;
  const heading = make(
    'h3',
    { className: 'line' },
    make('span', { className: 'line-label arrangement', text: first.label }),
    ' ',
    ...first.cells.map((_, i) => cell_content(first, i)),
  );
  const card = make('div', { className: 'result' }, heading);
  const parts = make('ul', { className: 'small-parts' });
  for (const line of rest) {
    if (!line.bands) {
      card.append(make('p', { className: 'line' }, ...line.cells.map((_, i) => cell_content(line, i))));
      continue;
    }
    const [part, ...others] = line.cells.map((_, i) => cell_content(line, i));
    parts.append(
      make('li', { className: 'line' }, small_resistor(line.bands), make('span', { className: 'part-value' }, part), ...others),
    );
  }
  if (parts.children.length > 0) card.append(parts);
  return card;
}

// The sections of an answer into `box`. `as_cards` lays each section of
// lines out as a card (the ways to make a value).
export function show_sections(box, sections, { as_cards = false } = {}) {
  const shown = [];
  for (const section of sections) {
    const part = make('div', { className: 'section' });
    if (section.gap_before) part.classList.add('gap-before');
    if (section.heading) part.append(make('p', { className: 'section-heading', text: section.heading }));
    if (section.lines.length > 0) {
      if (section.lines[0].head) part.append(column_table(section.lines));
      else if (as_cards) part.append(way_card(section.lines));
      else part.append(label_table(section.lines));
    }
    shown.push(part);
  }
  box.replaceChildren(...shown);
}

// A refusal: its one line, and a button for the way out it offers, if any.
export function show_refusal(box, refusal, on_way_out) {
  const shown = [make('p', { className: 'refusal', text: refusal.text })];
  if (refusal.way_out && on_way_out) {
    const button = make('button', { className: 'way-out', text: refusal.way_out.label });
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
