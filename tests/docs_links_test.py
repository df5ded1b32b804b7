#!/usr/bin/env python3
"""Every relative link of the README, CONTRIBUTING.md and docs/ resolves: its
file exists in the source tree, and its #anchor, if any, is a heading of the
Markdown page it leads to (as the pages' anchors are made on the forges that
show them: lower case, punctuation dropped, spaces as hyphens, repeats
numbered).

    docs_links_test.py SOURCE_DIR
"""

import re
import sys
from pathlib import Path

# [text](target) and ![alt](target), the target up to a space or ")".
LINK = re.compile(r'!?\[[^\]]*\]\(([^)\s]+)(?:\s+"[^"]*")?\)')


def pages(source):
    found = [source / 'README.md', source / 'CONTRIBUTING.md']
    found += sorted((source / 'docs').glob('*.md'))
    return [page for page in found if page.exists()]


def prose_lines(page):
    """The page's lines outside fenced blocks, with inline code taken out."""
    inside = False
    for number, line in enumerate(page.read_text(encoding='utf-8').splitlines(), 1):
        if line.lstrip().startswith('```'):
            inside = not inside
            continue
        if not inside:
            yield number, re.sub(r'`[^`]*`', '', line)


def anchor_of(heading, seen):
    text = re.sub(r'[^\w\- ]', '', heading.strip().lower())
    anchor = text.replace(' ', '-')
    count = seen.get(anchor, 0)
    seen[anchor] = count + 1
    return anchor if count == 0 else f'{anchor}-{count}'


def anchors(page):
    seen = {}
    found = set()
    for _, line in prose_lines(page):
        heading = re.match(r'^#{1,6}\s+(.*?)\s*#*\s*$', line)
        if heading:
            found.add(anchor_of(heading.group(1), seen))
    return found


def main():
    source = Path(sys.argv[1]).resolve()
    failures = []
    checked = 0
    for page in pages(source):
        name = page.relative_to(source)
        for number, line in prose_lines(page):
            for target in LINK.findall(line):
                if re.match(r'^[a-z][a-z0-9+.-]*:', target):
                    continue  # an address elsewhere, not between the pages
                checked += 1
                path, _, anchor = target.partition('#')
                goal = (page.parent / path).resolve() if path else page
                if source not in goal.parents and goal != source:
                    failures.append(f'{name}:{number}: {target} leads out of the source tree')
                elif not goal.exists():
                    failures.append(f'{name}:{number}: {target}: no such file')
                elif anchor:
                    if goal.suffix != '.md':
                        failures.append(f'{name}:{number}: {target}: an anchor into a page that is not Markdown')
                    elif anchor not in anchors(goal):
                        failures.append(f'{name}:{number}: {target}: {goal.name} has no heading for #{anchor}')
    for failure in failures:
        print(failure, file=sys.stderr)
    print(f'{checked} links checked')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
