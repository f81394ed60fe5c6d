#!/usr/bin/env python3
"""The tree's check fails on each word that speaks of another text, in any file of a tree, and
passes on names and ordinary words that merely contain them; it holds none of those words whole.

usage: test_check_tree.py CHECK_TREE_PY"""
import sys

sys.dont_write_bytecode = True  # the helper's import leaves no __pycache__ in the source tree
from small_tree import run_check  # noqa: E402

# Put together here so that this file holds none of them whole.
FAILING = [
    ("tests/units/test_a.cpp", "// " + "Part" + " 4 asks the sum.\n"),
    ("docs/a.md", "As t" + "he Part says.\n"),
    ("units/a/a.h", "// See the " + "speci" + "fication.\n"),
    ("tools/a.sh", "# The " + "description" + " says so.\n"),
]
PASSING = "MapSpec spec_row; the part 2 of it; Partly; " + "specifications_list\n"


def run(check, files):
    return run_check(check, [("units/units.h", "")] + files)


def main():
    check = sys.argv[1]
    faults = []
    for rel, text in FAILING:
        status, out = run(check, [(rel, text)])
        if status != 1 or not out.startswith(rel + ":1: "):
            faults.append("%s: not caught (%d) %r" % (rel, status, out))
    status, out = run(check, [("docs/b.md", PASSING)])
    if status != 0:
        faults.append("ordinary words caught: %r" % out)
    with open(check, encoding="utf-8") as source:
        status, out = run(check, [("tools/check.py", source.read())])
    if status != 0:
        faults.append("the check speaks of another text itself: %r" % out)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
