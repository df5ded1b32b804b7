// The choices that shape every conversion.

/**
 * { lineEnd: 'lf' | 'crlf', colours, background: '#rrggbb', bits: 24 | 4 } as
 * the form has them; colours, background and bits are the values of
 * norvane-prep's --colours, --background and --bits.
 */
export function readSettings(form) {
  return {
    lineEnd: form.elements['line-end'].value,
    colours: form.elements.colours.value,
    background: form.elements.background.value,
    bits: Number(form.elements.bits.value),
  };
}

/** Calls onChange(name) when the choice of that name changes. */
export function watchSettings(form, onChange) {
  form.addEventListener('change', (event) => onChange(event.target.name));
  form.addEventListener('submit', (event) => event.preventDefault());
}
