// The drawings of parts: a resistor with its colour bands, at the size of
// the box it is drawn in, and a chip with its marking. They only draw what
// the answers say (the colours and roles of the bands, the marking); the
// paints are the stylesheet's, one class per colour.
//
// The bands are laid out as resistor's preview lays them out: a gap before
// the tolerance band, room kept where a tolerance band would be on a
// three-band part, and the one band of a zero-ohm link in the middle. On the
// large drawing the bands are at least 44 px apart, so that each has a
// button of its own as wide as a finger.

const svg_ns = 'http://www.w3.org/2000/svg';

// Distances in band pitches.
const gap_before_tolerance = 0.4;
const end_margin = 0.5;
const band_width = 0.42;

function element(name, attributes = {}, parent = null) {
  const made = document.createElementNS(svg_ns, name);
  for (const [key, value] of Object.entries(attributes)) made.setAttribute(key, String(value));
  parent?.appendChild(made);
  return made;
}

// Where each band sits along the body, in pitches from the first, and where
// the body ends: for `roles` as the answers name them (digit, multiplier,
// tolerance, tcr, zero).
export function band_places(roles) {
  if (roles.length === 1) return { places: [0], start: -1.2, end: 1.2 };
  const places = [];
  let at = 0;
  for (const [i, role] of roles.entries()) {
    if (i > 0) at += 1;
    if (role === 'tolerance') at += gap_before_tolerance;
    places.push(at);
  }
  // Three bands keep the room of the tolerance band they do not have.
  const last = roles.length === 3 ? at + 1 + gap_before_tolerance : at;
  return { places, start: -end_margin, end: last + end_margin };
}

// The pitch at which the bands fit a box `width` px wide with some wire at
// each end: at least `least` px, at most `most`.
function pitch_for(width, span, least, most) {
  const wire = Math.min(48, width * 0.08);
  return Math.max(least, Math.min(most, (width - 2 * wire) / span));
}

// The room under the body for the names of the bands, in px.
const names_height = 24;

// Draws a resistor with `bands` ({colour, role}) into `svg`, filling its
// box; returns the centre and the width given to each band, in px from the
// box's left edge. `least` is the smallest pitch between bands; with
// `names` the body leaves room under it for the bands' names. Without
// bands, the body alone is drawn, as long as four bands would make it.
export function draw_resistor(svg, bands, { least = 44, most = 72, names = false } = {}) {
  const box = svg.getBoundingClientRect();
  if (box.width === 0 || box.height === 0) return { centres: [], body: null };
  const width = Math.max(1, Math.round(box.width));
  const height = Math.max(1, Math.round(box.height));
  svg.replaceChildren();
  svg.setAttribute('viewBox', `0 0 ${width} ${height}`);

  const roles = bands.length > 0 ? bands.map((b) => b.role) : ['digit', 'digit', 'multiplier', 'tolerance'];
  const { places, start, end } = band_places(roles);
  const pitch = pitch_for(width, end - start, least, most);
  const body_length = (end - start) * pitch;
  const left = (width - body_length) / 2;
  const x_of = (place) => left + (place - start) * pitch;

  const room = names ? height - names_height : height;
  const body_height = Math.min(room * 0.72, pitch * 1.15);
  const centre_y = room / 2 + (names ? 4 : 0);
  const top = centre_y - body_height / 2;
  const wire_thickness = Math.max(3, body_height * 0.09);

  element('rect', { class: 'wire', x: 0, y: centre_y - wire_thickness / 2, width, height: wire_thickness }, svg);
  element(
    'rect',
    { class: 'body', x: left, y: top, width: body_length, height: body_height, rx: body_height * 0.34 },
    svg,
  );
  const centres = [];
  for (const [i, band] of bands.entries()) {
    const centre = x_of(places[i]);
    const w = pitch * band_width;
    element(
      'rect',
      {
        class: `band band-edge paint-${band.colour}`,
        x: centre - w / 2,
        y: top,
        width: w,
        height: body_height,
        'data-colour': band.colour,
      },
      svg,
    );
    centres.push({ centre, width: pitch });
  }
  return { centres, body: { top, height: body_height } };
}

// A small drawing of `bands` for a list of parts: fixed proportions, 120 by 32.
export function small_resistor(bands) {
  const svg = element('svg', { viewBox: '0 0 120 32', 'aria-hidden': 'true', focusable: 'false' });
  const { places, start, end } = band_places(bands.map((b) => b.role));
  const pitch = Math.min(14, 80 / (end - start));
  const length = (end - start) * pitch;
  const left = (120 - length) / 2;
  element('rect', { class: 'wire', x: 0, y: 14.5, width: 120, height: 3 }, svg);
  element('rect', { class: 'body', x: left, y: 5, width: length, height: 22, rx: 7 }, svg);
  for (const [i, band] of bands.entries()) {
    const w = pitch * 0.5;
    element(
      'rect',
      {
        class: `band band-edge paint-${band.colour}`,
        x: left + (places[i] - start) * pitch - w / 2,
        y: 5,
        width: w,
        height: 22,
        'data-colour': band.colour,
      },
      svg,
    );
  }
  return svg;
}

// A swatch of one band colour, for the chooser and the lines of bands.
export function swatch(colour) {
  const svg = element('svg', { class: 'swatch', viewBox: '0 0 24 24', 'aria-hidden': 'true', focusable: 'false' });
  element('rect', { class: `band-edge paint-${colour}`, x: 1, y: 1, width: 22, height: 22, rx: 4 }, svg);
  return svg;
}

// Draws chip resistors into `svg`, filling its box: one for each of
// `chips` ({marking, system}), side by side, each with its marking printed
// on it and the name of its system under it.
export function draw_chips(svg, chips) {
  const box = svg.getBoundingClientRect();
  if (box.width === 0 || box.height === 0) return;
  const width = Math.max(1, Math.round(box.width));
  const height = Math.max(1, Math.round(box.height));
  svg.replaceChildren();
  svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
  const slot = width / Math.max(1, chips.length);
  const chip_height = Math.min(height * 0.5, 64);
  const chip_width = Math.min(slot * 0.85, chip_height * 2.1);
  const y = (height - 24 - chip_height) / 2;
  for (const [i, { marking, system }] of chips.entries()) {
    const x = i * slot + (slot - chip_width) / 2;
    const end = chip_width * 0.12;
    const chip = element('g', { class: 'chip', 'data-marking': marking }, svg);
    element('rect', { class: 'chip-end', x, y, width: chip_width, height: chip_height, rx: 3 }, chip);
    element('rect', { class: 'chip-body', x: x + end, y, width: chip_width - 2 * end, height: chip_height }, chip);
    const printed = element(
      'text',
      {
        class: 'chip-marking',
        x: x + chip_width / 2,
        y: y + chip_height / 2,
        'text-anchor': 'middle',
        'dominant-baseline': 'central',
        'font-size': Math.min(chip_height * 0.45, ((chip_width - 2 * end) / Math.max(3, marking.length)) * 1.5),
      },
      chip,
    );
    printed.textContent = marking;
    const name = element(
      'text',
      { class: 'chip-system', x: x + chip_width / 2, y: height - 8, 'text-anchor': 'middle', 'font-size': 13 },
      chip,
    );
    name.textContent = system;
  }
}
