#!/usr/bin/env python3
"""Refuses an include or a call that runs up or sideways between the layers of a library folder.

    check_layers.py --source DIR --stamp FILE [--nm NM] LAYER...

Each LAYER is LEVEL:FOLDER:ARCHIVE, from the bottom up; a folder may use only its own files and
those of folders on a lower level. Includes are read from the sources (#include "app/FOLDER/...");
calls from the archives (a symbol one archive needs that only an archive of a higher or the same
level, but another folder, defines). A class's virtual table, type information and Qt meta-object
are not calls: they are emitted where the class's first virtual function is defined, while the
include check already holds the class's header to the folders below. Any other such arrow fails
the build with its files or symbols. On success the stamp file is written.
"""

import argparse
import os
import re
import subprocess
import sys


def parse_layers(arguments):
    layers = []
    for argument in arguments:
        level, folder, archive = argument.split(':', 2)
        layers.append((int(level), folder, archive))
    return layers


def include_arrows(source, layers):
    levels = {folder: level for level, folder, _ in layers}
    parent = os.path.basename(os.path.normpath(source))
    pattern = re.compile(r'\s*#\s*include\s+"' + re.escape(parent) + r'/([A-Za-z0-9_]+)/')
    wrong = []
    for _, folder, _ in layers:
        for directory, _, names in os.walk(os.path.join(source, folder)):
            for name in sorted(names):
                if not name.endswith(('.cpp', '.h')):
                    continue
                path = os.path.join(directory, name)
                with open(path, encoding='utf-8', errors='replace') as text:
                    for number, line in enumerate(text, 1):
                        match = pattern.match(line)
                        if not match or match.group(1) not in levels or match.group(1) == folder:
                            continue
                        if levels[match.group(1)] >= levels[folder]:
                            wrong.append(f'{os.path.relpath(path, os.path.dirname(source))}:{number}: '
                                         f'{folder}/ includes {match.group(1)}/ ({line.strip()})')
    return wrong


def symbols(nm, archive, undefined):
    options = ['--undefined-only'] if undefined else ['--defined-only']
    listing = subprocess.run([nm, '--portability', *options, archive], capture_output=True, text=True,
                             check=True).stdout
    names = set()
    for line in listing.splitlines():
        fields = line.split()
        # "archive[member]:" lines name the members; symbol lines are "NAME TYPE [VALUE SIZE]".
        if len(fields) >= 2 and not line.endswith(':'):
            names.add(fields[0])
    return names


# Virtual tables, type information and its names, and Qt's static meta-objects.
CLASS_DATA = re.compile(r'^_ZT[VIS]|staticMetaObjectE$')


def call_arrows(nm, layers):
    defined = {folder: symbols(nm, archive, False) for _, folder, archive in layers}
    levels = {folder: level for level, folder, _ in layers}
    wrong = []
    for level, folder, archive in layers:
        below = set().union(*(defined[f] for f in defined if levels[f] < level or f == folder))
        for name in sorted(symbols(nm, archive, True) - below):
            if CLASS_DATA.search(name):
                continue
            owners = [f for f in defined if name in defined[f]]
            if owners:
                shown = subprocess.run(['c++filt', name], capture_output=True, text=True).stdout.strip() or name
                wrong.append(f'{folder}/ calls {"/, ".join(owners)}/: {shown}')
    return wrong


def main():
    arguments = argparse.ArgumentParser()
    arguments.add_argument('--source', required=True)
    arguments.add_argument('--stamp', required=True)
    arguments.add_argument('--nm', default='nm')
    arguments.add_argument('layers', nargs='+')
    options = arguments.parse_args()
    layers = parse_layers(options.layers)
    wrong = include_arrows(options.source, layers) + call_arrows(options.nm, layers)
    if wrong:
        print('Arrows that run up or sideways between the folders of '
              f'{os.path.basename(os.path.normpath(options.source))}/:', file=sys.stderr)
        for arrow in wrong:
            print('  ' + arrow, file=sys.stderr)
        return 1
    with open(options.stamp, 'w') as stamp:
        stamp.write('ok\n')
    return 0


if __name__ == '__main__':
    sys.exit(main())
