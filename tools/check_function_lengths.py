#!/usr/bin/env python3
"""The function length check: no function of the program (platform/, state/, drill_common/,
records/, units/, main/) runs over 80 lines, head to closing brace, as universal-ctags measures
it. A long function reads as several steps, which it names as functions of their own; the one
kind that may stay long is a single switch over a unit's rows, each listed in
tools/row_switches.txt, one a line: the file, the function, and a comment saying which rows it
switches over:

  units/typing/romaji.cpp romaji_kana  # one switch over the romaji table's rows

A listed function matches every function of that name in the file. A listed function that is
gone, or no longer over 80 lines, fails too, so the list holds only what still needs it.

usage: check_function_lengths.py SOURCE_DIR   checks the functions of the program below
                                              SOURCE_DIR; exit status 1 and one line per fault
                                              (file and line), 0 when none, 2 without
                                              universal-ctags
"""
import os
import subprocess
import sys

PROGRAM_FOLDERS = ["platform", "state", "drill_common", "records", "units", "main"]
LONGEST = 80
LIST = "tools/row_switches.txt"


def functions(root):
    """(file, first line, length, name) of every function the program's folders define."""
    folders = [f for f in PROGRAM_FOLDERS if os.path.isdir(os.path.join(root, f))]
    if not folders:
        return []
    done = subprocess.run(
        ["ctags", "-R", "--languages=C++", "--kinds-C++=f", "--fields=+ne", "-x",
         "--_xformat=%{input}:%{line}:%{end}:%{name}"] + folders,
        cwd=root, capture_output=True, text=True, check=True)
    found = []
    for row in done.stdout.splitlines():
        path, line, end, name = row.split(":", 3)
        if line.isdigit() and end.isdigit():
            found.append((path.replace(os.sep, "/"), int(line), int(end) - int(line) + 1, name))
    return sorted(found)


def row_switches(root):
    """(line of the list, file, function, comment) of each entry of the list; none without it."""
    path = os.path.join(root, LIST)
    if not os.path.exists(path):
        return []
    entries = []
    with open(path, encoding="utf-8") as listed:
        for number, line in enumerate(listed, 1):
            entry, _, comment = line.partition("#")
            if not entry.strip():
                continue
            entries.append((number, entry.split(), comment.strip()))
    return entries


def check(root):
    faults = []
    found = functions(root)
    listed = {}
    for number, words, comment in row_switches(root):
        where = "%s:%d: " % (LIST, number)
        if len(words) != 2:
            faults.append(where + "an entry is a file and a function, then a comment")
            continue
        if not comment:
            faults.append(where + "%s %s: say in a comment which rows it switches over"
                          % tuple(words))
        listed[tuple(words)] = number
    for path, line, length, name in found:
        if length > LONGEST and (path, name) not in listed:
            faults.append("%s:%d: %s runs %d lines, over %d: cut it into named steps"
                          % (path, line, name, length, LONGEST))
    for (path, name), number in sorted(listed.items(), key=lambda item: item[1]):
        where = "%s:%d: " % (LIST, number)
        lengths = [length for p, _, length, n in found if (p, n) == (path, name)]
        if not lengths:
            faults.append(where + "%s %s: no such function now: take it off the list"
                          % (path, name))
        elif max(lengths) <= LONGEST:
            faults.append(where + "%s %s runs %d lines, no longer over %d: take it off the list"
                          % (path, name, max(lengths), LONGEST))
    return faults


def main():
    if len(sys.argv) != 2:
        print("usage: " + __doc__.split("usage: ")[1].rstrip(), file=sys.stderr)
        return 2
    try:
        version = subprocess.run(["ctags", "--version"], capture_output=True, text=True).stdout
    except OSError:
        version = ""
    if "Universal Ctags" not in version:
        print("check_function_lengths.py: universal-ctags is needed (tools/setup.sh --tests)",
              file=sys.stderr)
        return 2
    faults = check(sys.argv[1])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
