#!/usr/bin/env python3
"""Lints every QML file of the views' module and the Controls style with qmllint, against the
module files of a built tree, and compares its warnings with tools/qmllint-accepted.txt: a
warning that is not on that list (by file and message; lines move as files change) fails the
check. Warnings mended since the list was written are reported so the list can shrink.

    tools/check-qmllint.py BUILD_DIR            check
    tools/check-qmllint.py BUILD_DIR --update   write the list from the current warnings
"""
import collections
import glob
import json
import os
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
accepted_path = os.path.join(here, 'tools', 'qmllint-accepted.txt')


def qt_tool(name):
    for d in ('/usr/lib/qt6/bin', '/usr/lib/x86_64-linux-gnu/qt6/bin'):
        if os.access(os.path.join(d, name), os.X_OK):
            return os.path.join(d, name)
    return name


def qt_qml_dir():
    out = subprocess.run([qt_tool('qtpaths6'), '--query', 'QT_INSTALL_QML'], capture_output=True, text=True)
    return out.stdout.strip() or '/usr/lib/x86_64-linux-gnu/qt6/qml'


def current_warnings(build):
    files = subprocess.run(['git', 'ls-files', 'src/*.qml'], cwd=here, capture_output=True, text=True,
                           check=True).stdout.split()
    resources = []
    for qrc in sorted(glob.glob(os.path.join(build, 'src', '.rcc', '*.qrc'))):
        resources += ['--resource', qrc]
    with tempfile.TemporaryDirectory() as tmp:
        report = os.path.join(tmp, 'lint.json')
        # qmllint exits non-zero whenever it warns; the report says what.
        subprocess.run([qt_tool('qmllint'), '--bare', '-I', os.path.join(build, 'qml'), '-I', qt_qml_dir(),
                        *resources, '--json', report, *files], cwd=here, capture_output=True)
        if not os.path.exists(report):
            sys.exit('check-qmllint: qmllint wrote no report')
        data = json.load(open(report, encoding='utf-8'))
    found = collections.Counter()
    for f in data['files']:
        name = os.path.relpath(os.path.join(here, f['filename']), here)
        for w in f['warnings']:
            if w.get('type') in ('warning', 'critical'):
                found[f"{name}: {w['message']}"] += 1
    return found


def read_accepted():
    accepted = collections.Counter()
    if os.path.exists(accepted_path):
        for line in open(accepted_path, encoding='utf-8'):
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            count, _, key = line.partition(' ')
            accepted[key] = int(count)
    return accepted


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    found = current_warnings(build)
    if '--update' in sys.argv[2:]:
        with open(accepted_path, 'w', encoding='utf-8') as out:
            out.write('# qmllint warnings accepted for now: count, file, message. tools/check-qmllint.py fails\n'
                      '# on any other; mend one and drop its line (--update rewrites the list).\n')
            for key in sorted(found):
                out.write(f'{found[key]} {key}\n')
        print(f'check-qmllint: {sum(found.values())} warnings written to {accepted_path}')
        return
    accepted = read_accepted()
    new = {k: n - accepted[k] for k, n in found.items() if n > accepted[k]}
    mended = {k: n - found[k] for k, n in accepted.items() if n > found[k]}
    if mended:
        print(f'check-qmllint: {sum(mended.values())} accepted warnings are gone; drop them from the list:')
        for k in sorted(mended):
            print(f'  {k}')
    if new:
        print(f'check-qmllint: {sum(new.values())} new qmllint warnings:', file=sys.stderr)
        for k in sorted(new):
            print(f'  {new[k]}x {k}', file=sys.stderr)
        sys.exit(1)
    print(f'check-qmllint: no new warnings ({sum(found.values())} accepted ones remain)')


main()
