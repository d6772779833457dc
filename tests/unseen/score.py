#!/usr/bin/env python3
"""Scores `lanque --compile` on the unseen cases: the first row's line and
advice. Usage: score.py LANQUE_BINARY [-v]; any program that prints the
rows as `lanque --compile FILE` does can stand for it with --command
'PROGRAM ARGS' (FILE is added)."""
import os, re, subprocess, sys

here = os.path.dirname(os.path.abspath(__file__))
verbose = '-v' in sys.argv
args = [a for a in sys.argv[1:] if a != '-v']
command = args[1].split() if args[0] == '--command' else [args[0], '--compile']
row = re.compile(r'^(\d+):(\d+): ([^:]+): (.*)$')
hits = total = 0
for line in open(os.path.join(here, 'cases.txt'), encoding='utf-8'):
    if not line.strip() or line.startswith('#'):
        continue
    name, lines, advice = line.split(None, 2)
    out = subprocess.run(command + [os.path.join(here, name + '.cpp')],
                         capture_output=True, text=True).stdout.splitlines()
    first = row.match(out[0]) if out else None
    hint = out[1].strip() if len(out) > 1 and not row.match(out[1]) else ''
    ok = bool(first) and first.group(1) in lines.split(',') and re.search(advice.strip(), hint) is not None
    hits += ok
    total += 1
    if verbose or not ok:
        print(('ok   ' if ok else 'MISS ') + name + ': ' + ' / '.join(out[:2]))
print(f'{hits} of {total}')
