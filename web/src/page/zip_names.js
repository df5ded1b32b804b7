// Names inside one zip must differ, also to a file system that ignores case:
// art.png and art.bmp both give art.h, Art.bmp gives Art.h. And a name that
// a Linux file may have, with "\" or ":", is a path or worse where the zip is
// unpacked on Windows: such characters become "_", as a browser's download does.

const NOT_IN_A_NAME = /[\\/:*?"<>|\x00-\x1f]/g;

/** The names in order, made safe, a repeated one given " (2)", " (3)"... before its extension. */
export function distinctNames(names) {
  const taken = new Set();
  return names.map((given) => {
    const name = given.replace(NOT_IN_A_NAME, '_');
    let candidate = name;
    const dot = name.lastIndexOf('.');
    const stem = dot > 0 ? name.slice(0, dot) : name;
    const extension = dot > 0 ? name.slice(dot) : '';
    for (let n = 2; taken.has(candidate.toLowerCase()); ++n) candidate = `${stem} (${n})${extension}`;
    taken.add(candidate.toLowerCase());
    return candidate;
  });
}
