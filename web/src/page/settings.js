// The choices that shape every conversion.

/**
 * { lineEnd: 'lf' | 'crlf', colours, background: '#rrggbb', bits: 24 | 4,
 * keepOrientation } as the form has them: the values of norvane-prep's
 * --colours, --background, --bits and --keep-orientation.
 */
export function readSettings(form) {
  return {
    lineEnd: form.elements['line-end'].value,
    colours: form.elements.colours.value,
    background: form.elements.background.value,
    bits: Number(form.elements.bits.value),
    keepOrientation: form.elements['keep-orientation'].checked,
  };
}

/** Calls onChange() when a choice changes. */
export function watchSettings(form, onChange) {
  form.addEventListener('change', onChange);
  form.addEventListener('submit', (event) => event.preventDefault());
}
