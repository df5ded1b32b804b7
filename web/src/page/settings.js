// The choices that shape every conversion.

/**
 * { lineEnd: 'lf' | 'crlf', colours, background: '#rrggbb', bits: 24 | 4,
 * size, filter, keepOrientation } as the form has them: the values of
 * norvane-prep's --colours, --background, --bits, --size ('' for the
 * picture's own, and for a size the field refuses, which it marks),
 * --filter and --keep-orientation.
 */
export function readSettings(form) {
  return {
    lineEnd: form.elements['line-end'].value,
    colours: form.elements.colours.value,
    background: form.elements.background.value,
    bits: Number(form.elements.bits.value),
    size: form.elements.size.validity.valid ? form.elements.size.value.trim() : '',
    filter: form.elements.filter.value,
    keepOrientation: form.elements['keep-orientation'].checked,
  };
}

/** Calls onChange(name) when the choice of that name changes. */
export function watchSettings(form, onChange) {
  form.addEventListener('change', (event) => onChange(event.target.name));
  form.addEventListener('submit', (event) => event.preventDefault());
}
