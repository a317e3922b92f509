// The chooser of a band's colour: a list box of only the colours that band
// can take, opened from the band's button. By touch or mouse a colour is
// chosen by pressing it; by keyboard the arrow keys move (Up and Down by a
// row of the grid the colours are laid out in), Home and End go to the
// ends, a letter to the next colour of that initial, Enter or Space
// chooses, and Escape closes the chooser and gives the focus back to the
// band. Tab closes it and goes on from the band, to the next band or back
// to the one before, as from a menu; a press outside closes it. Keys with
// Ctrl, Alt or Meta are left to the browser.

import { swatch } from './drawing.js';

export class chooser {
  // `panel` holds a title and a [role=listbox] element.
  constructor(panel) {
    this.panel = panel;
    this.title = panel.querySelector('.chooser-title');
    this.list = panel.querySelector('[role="listbox"]');
    this.options = [];
    this.current = 0;
    this.opener = null;
    this.on_choose = null;
    this.list.addEventListener('keydown', (event) => this.key(event));
    this.list.addEventListener('click', (event) => {
      const option = event.target.closest('[role="option"]');
      if (option) this.choose(this.options.indexOf(option));
    });
    this.list.addEventListener('focusout', (event) => {
      if (!this.panel.contains(event.relatedTarget) && event.relatedTarget !== this.opener) this.close(false);
    });
    document.addEventListener('pointerdown', (event) => {
      if (this.is_open() && !this.panel.contains(event.target) && !this.opener?.contains(event.target)) {
        this.close(false);
      }
    });
  }

  is_open() {
    return !this.panel.hidden;
  }

  // Opens the chooser for `opener` (the band's button): `title` says which
  // band, `colours` are [{colour, meaning}] in the order to show them, and
  // `chosen` the band's colour now. `on_choose(colour)` is called with the
  // colour chosen.
  open(opener, { title, colours, chosen, on_choose }) {
    if (this.opener && this.opener !== opener) this.opener.setAttribute('aria-expanded', 'false');
    this.opener = opener;
    this.on_choose = on_choose;
    this.title.textContent = title;
    this.options = colours.map(({ colour, meaning }, i) => {
      const option = document.createElement('div');
      option.setAttribute('role', 'option');
      option.id = `colour-option-${i}`;
      option.dataset.colour = colour;
      option.setAttribute('aria-selected', String(colour === chosen));
      const text = document.createElement('span');
      text.className = 'option-text';
      const name = document.createElement('span');
      name.textContent = colour;
      const what = document.createElement('span');
      what.className = 'option-meaning';
      what.textContent = meaning;
      text.append(name, what);
      option.append(swatch(colour), text);
      return option;
    });
    this.list.replaceChildren(...this.options);
    this.panel.hidden = false;
    opener.setAttribute('aria-expanded', 'true');
    this.move_to(Math.max(0, colours.findIndex((c) => c.colour === chosen)));
    this.list.focus();
    this.panel.scrollIntoView({ block: 'nearest' });
  }

  // Closes the chooser; with `refocus` the focus goes back to the band.
  close(refocus) {
    if (!this.is_open()) return;
    this.panel.hidden = true;
    this.list.removeAttribute('aria-activedescendant');
    const opener = this.opener;
    opener?.setAttribute('aria-expanded', 'false');
    this.opener = null;
    if (refocus) opener?.focus();
  }

  choose(index) {
    const option = this.options[index];
    if (!option) return;
    const on_choose = this.on_choose;
    this.close(true);
    on_choose?.(option.dataset.colour);
  }

  move_to(index) {
    if (this.options.length === 0) return;
    this.current = Math.max(0, Math.min(this.options.length - 1, index));
    for (const [i, option] of this.options.entries()) option.classList.toggle('current', i === this.current);
    const option = this.options[this.current];
    this.list.setAttribute('aria-activedescendant', option.id);
    option.scrollIntoView({ block: 'nearest' });
  }

  // How many options a row of the grid holds, as laid out now.
  row_length() {
    const first_top = this.options[0]?.offsetTop;
    const in_first_row = this.options.findIndex((option) => option.offsetTop !== first_top);
    return in_first_row === -1 ? this.options.length : in_first_row;
  }

  key(event) {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    const moves = {
      ArrowRight: 1,
      ArrowLeft: -1,
      ArrowDown: this.row_length(),
      ArrowUp: -this.row_length(),
    };
    if (event.key in moves) {
      this.move_to(this.current + moves[event.key]);
    } else if (event.key === 'Home') {
      this.move_to(0);
    } else if (event.key === 'End') {
      this.move_to(this.options.length - 1);
    } else if (event.key === 'Enter' || event.key === ' ') {
      this.choose(this.current);
    } else if (event.key === 'Escape') {
      this.close(true);
    } else if (event.key === 'Tab') {
      // The browser's own Tab then moves on from the band.
      this.close(true);
      return;
    } else if (event.key.length === 1 && /\p{L}/u.test(event.key)) {
      // The next colour after the current one whose name starts with the letter.
      const letter = event.key.toLowerCase();
      const n = this.options.length;
      for (let step = 1; step <= n; ++step) {
        const i = (this.current + step) % n;
        if (this.options[i].dataset.colour.startsWith(letter)) {
          this.move_to(i);
          break;
        }
      }
    } else {
      return;
    }
    event.preventDefault();
  }
}
