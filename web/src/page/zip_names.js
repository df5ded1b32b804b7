// Names inside one zip must differ; art.png and art.bmp both give art.h.

/** The names in order, a repeated one given " (2)", " (3)"... before its extension. */
export function distinctNames(names) {
  const taken = new Set();
  return names.map((name) => {
    let candidate = name;
    const dot = name.lastIndexOf('.');
    const stem = dot > 0 ? name.slice(0, dot) : name;
    const extension = dot > 0 ? name.slice(dot) : '';
    for (let n = 2; taken.has(candidate); ++n) candidate = `${stem} (${n})${extension}`;
    taken.add(candidate);
    return candidate;
  });
}
