#!/usr/bin/env python3
"""No file of a library includes a header of a library above its own.

The libraries' files are read from the folders' CMakeLists.txt
(target_sources and add_library); a header belongs to the library of the
source file of its name (or of its platform halves), and one without a source
file to the library of most of its folder's sources. Test programs are not a
library's files.

    library_layers_test.py SOURCE_DIR
"""

import re
import sys
from pathlib import Path

# Each library and those below it that its files may include.
BELOW = {
    'norvane_host_facts': set(),
    'norvane_format': {'norvane_host_facts'},
    'norvane_core': {'norvane_format', 'norvane_host_facts'},
    'norvane_preview': {'norvane_format', 'norvane_host_facts'},
    'norvane_picture': {'norvane_format', 'norvane_host_facts'},
}
HEIGHT = {'norvane_host_facts': 0, 'norvane_format': 1, 'norvane_core': 2, 'norvane_preview': 2,
          'norvane_picture': 2}
FOLDERS = ['app', 'bitmap', 'header_out', 'messages', 'names', 'platform', 'platform/host_facts', 'preview', 'picture',
           'reader', 'writer']
LISTING = re.compile(r'(?:target_sources|add_library)\(\s*(norvane_\w+)([^)]*)\)', re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def library_sources(source):
    """{path relative to SOURCE_DIR: library} for every listed .cc."""
    owner = {}
    for folder in FOLDERS:
        text = re.sub(r'#[^\n]*', '', (source / folder / 'CMakeLists.txt').read_text(encoding='utf-8'))
        for library, names in LISTING.findall(text):
            if library not in BELOW:
                continue
            for name in names.split():
                if name.endswith('.cc'):
                    owner[f'{folder}/{name}'] = library
    return owner


def library_files(source):
    owner = library_sources(source)
    for folder in FOLDERS:
        in_folder = [lib for path, lib in owner.items() if path.startswith(folder + '/')]
        for header in (source / folder).glob('*.h'):
            path = f'{folder}/{header.name}'
            # Or of its platform halves' sources.
            sources = [path[:-2] + end for end in ('.cc', '_posix.cc', '_windows.cc', '_wasm.cc')]
            own = next((owner[s] for s in sources if s in owner), None)
            if own is None and in_folder:
                own = max(sorted(set(in_folder), key=HEIGHT.get), key=in_folder.count)
            if own is not None:
                owner[path] = own
    return owner


def main():
    source = Path(sys.argv[1])
    owner = library_files(source)
    wrong = []
    for path, library in sorted(owner.items()):
        for included in INCLUDE.findall((source / path).read_text(encoding='utf-8')):
            other = owner.get(included)
            if other is not None and other != library and other not in BELOW[library]:
                wrong.append(f'{path} ({library}) includes {included} ({other})')
    for line in wrong:
        print(line)
    if not owner:
        print('no library files found')
        return 1
    return 1 if wrong else 0


if __name__ == '__main__':
    sys.exit(main())
