// The choices that shape every conversion.

/** { lineEnd: 'lf' | 'crlf', reduction: 'none' | 'floyd-steinberg', background: '#rrggbb' } as the form has them. */
export function readSettings(form) {
  return {
    lineEnd: form.elements['line-end'].value,
    reduction: form.elements.reduction.value,
    background: form.elements.background.value,
  };
}

/** Calls onChange() when a choice changes. */
export function watchSettings(form, onChange) {
  form.addEventListener('change', onChange);
  form.addEventListener('submit', (event) => event.preventDefault());
}
