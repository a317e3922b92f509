// The page's state in its address: the question of the answer shown, in the
// words of the panel's fields (?value=4k7J&bands=5, ?colours=brown,black,red,
// ?nearest=4.5k&series=E96). Each change replaces the address, so that the
// history holds one entry for the page; opening an address asks its question.

// The panel an address opens, by the first of its keys that one asks with.
// A series alone asks for its table of values.
const panel_keys = [
  ['colours', 'read'],
  ['value', 'write'],
  ['smd', 'smd'],
  ['nearest', 'standard'],
  ['combine', 'combine'],
  ['ratio', 'divider'],
  ['vin', 'divider'],
  ['vout', 'divider'],
  ['decade', 'standard'],
  ['series', 'standard'],
];

export function panel_of(params) {
  return panel_keys.find(([key]) => params.has(key))?.[1] ?? null;
}

// The question a form asks: each field with a data-key and a value, in the
// order of the form (of radio buttons, the one checked). Hidden fields
// (those of another way of asking) are left out.
export function question_of(form) {
  const params = new URLSearchParams();
  for (const field of form.querySelectorAll('[data-key]')) {
    if (field.closest('[hidden]')) continue;
    if (field.type === 'radio' && !field.checked) continue;
    if (field.value !== '') params.append(field.dataset.key, field.value);
  }
  return params;
}

// Sets a form's fields from an address. A list given a value it has no
// choice for gets that choice, so that the answer says what is wrong with it
// rather than the page quietly asking something else.
export function fill_form(form, params) {
  for (const field of form.querySelectorAll('[data-key]')) {
    const given = params.get(field.dataset.key) ?? '';
    if (field.type === 'radio') {
      field.checked = field.value === given;
    } else if (field.tagName === 'SELECT') {
      const option = [...field.options].find((o) => o.value.toLowerCase() === given.toLowerCase());
      if (option) {
        field.value = option.value;
      } else if (given !== '') {
        field.append(new Option(given, given));
        field.value = given;
      } else {
        field.selectedIndex = [...field.options].findIndex((o) => o.defaultSelected);
      }
    } else {
      field.value = given;
    }
  }
  // A radio group whose value the address does not give keeps its first choice.
  for (const radio of form.querySelectorAll('input[type="radio"][data-key]')) {
    const group = form.querySelectorAll(`input[type="radio"][name="${radio.name}"]`);
    if (![...group].some((r) => r.checked)) radio.checked = radio.defaultChecked;
  }
}

// A question as the text of an address's query: as URLSearchParams writes
// it, but with commas left as they are, so that a list of colours reads as one.
export function query_text(params) {
  return [...params]
    .map(([key, value]) => `${encodeURIComponent(key)}=${encodeURIComponent(value).replaceAll('%2C', ',').replaceAll('%20', '+')}`)
    .join('&');
}

export function set_address(params) {
  const query = query_text(params);
  if (location.search !== (query ? `?${query}` : '')) {
    history.replaceState(history.state, '', query ? `?${query}` : location.pathname);
  }
}
