#!/usr/bin/env python3
"""Every command the README, CONTRIBUTING.md and docs/ give is run.

Each command line of a ```sh block must have an entry in docs_commands.txt
saying who runs it: "here", run by this script in a folder holding the
bundled examples with the build's programs first on PATH (each must end with
status 0), or "FILE: TEXT", a test or script in the source tree that runs it
and holds TEXT. An entry whose command no page gives any more is an error
too, so the table never outgrows the pages.

    docs_commands_test.py SOURCE_DIR BIN_DIR
"""

import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path


def pages(source):
    """The Markdown pages whose commands count, in a fixed order."""
    found = [source / 'README.md', source / 'CONTRIBUTING.md']
    found += sorted((source / 'docs').glob('*.md'))
    return [page for page in found if page.exists()]


def commands_of(page):
    """The commands of the page's sh blocks, continuation lines joined, each
    without the comment that ends it."""
    commands = []
    inside = False
    pending = ''
    for line in page.read_text(encoding='utf-8').splitlines():
        if not inside:
            inside = line.strip() == '```sh'
            continue
        if line.strip() == '```':
            inside = False
            continue
        text = pending + line.strip()
        if text.endswith('\\'):
            pending = text[:-1] + ' '
            continue
        pending = ''
        text = re.sub(r'\s+#\s.*$', '', text)
        if text and not text.startswith('#'):
            commands.append(text)
    return commands


def read_table(path):
    """{command: runner} from the table: a command on a line of its own, its
    runner on the indented line after it."""
    table = {}
    command = None
    for number, line in enumerate(path.read_text(encoding='utf-8').splitlines(), 1):
        if not line.strip() or line.startswith('#'):
            continue
        if line[0] in ' \t':
            if command is None:
                raise SystemExit(f'{path}:{number}: a runner with no command before it')
            table[command] = line.strip()
            command = None
        else:
            if command is not None:
                raise SystemExit(f'{path}:{number}: "{command}" has no runner')
            command = line.rstrip()
    if command is not None:
        raise SystemExit(f'{path}: "{command}" has no runner')
    return table


def programs_of(command):
    """The programs a command line starts: the first word of each part
    between |, && and ;, past any NAME=value."""
    programs = []
    for part in re.split(r'\|\||&&|\||;', command):
        words = shlex.split(part)
        while words and re.match(r'^[A-Za-z_][A-Za-z0-9_]*=', words[0]):
            words.pop(0)
        if words:
            programs.append(words[0])
    return programs


def set_up_folder(source, bin_dir, folder):
    """The names the pages' examples use, made from the bundled examples."""
    examples = source / 'examples'
    shutil.copy(examples / 'ship24.bmp', folder / 'ship.bmp')
    shutil.copy(examples / 'ship24.bmp', folder / 'art.bmp')
    shutil.copy(examples / 'font4.bmp', folder / 'font4.bmp')
    shutil.copy(examples / 'font4.bmp', folder / 'tiles.bmp')
    for name in ('sprite.png', 'art.png', 'tiles.png'):
        shutil.copy(examples / 'sunset.png', folder / name)
    (folder / 'art').mkdir()
    shutil.copy(examples / 'sunset.png', folder / 'art' / 'ship.png')
    subprocess.run([str(bin_dir / 'norvane'), 'ship.bmp'], cwd=folder, check=True, stdout=subprocess.DEVNULL)


def main():
    source = Path(sys.argv[1]).resolve()
    bin_dir = Path(sys.argv[2]).resolve()
    table = read_table(source / 'tests' / 'docs_commands.txt')
    env = dict(os.environ, PATH=f'{bin_dir}{os.pathsep}{os.environ.get("PATH", "")}')
    failures = []
    given = set()
    for page in pages(source):
        name = page.relative_to(source)
        with tempfile.TemporaryDirectory() as folder:
            folder = Path(folder)
            set_up_folder(source, bin_dir, folder)
            for command in commands_of(page):
                given.add(command)
                runner = table.get(command)
                if runner is None:
                    failures.append(f'{name}: "{command}" is in no entry of tests/docs_commands.txt')
                elif runner != 'here':
                    file, _, text = runner.partition(': ')
                    path = source / file
                    if not text or not path.is_file() or text not in path.read_text(encoding='utf-8'):
                        failures.append(f'{name}: "{command}": {file} does not hold "{text}"')
                else:
                    missing = [program for program in programs_of(command)
                               if shutil.which(program, path=env['PATH']) is None]
                    if missing:
                        print(f'{name}: skipped, {" ".join(missing)} not found: {command}')
                        continue
                    run = subprocess.run(['sh', '-c', command], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                                         capture_output=True, timeout=120)
                    if run.returncode != 0:
                        failures.append(f'{name}: "{command}" ended with status {run.returncode}:\n'
                                        + run.stdout.decode(errors='replace')[-2000:]
                                        + run.stderr.decode(errors='replace')[-2000:])
                    else:
                        print(f'{name}: ran {command}')
    for command in sorted(set(table) - given):
        failures.append(f'tests/docs_commands.txt: "{command}" is on no page')
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
