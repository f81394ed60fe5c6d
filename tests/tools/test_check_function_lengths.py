#!/usr/bin/env python3
"""The function length check on small trees of its own: a function of 81 lines fails in each
folder of the program and 80 passes; tools/ and tests/ are not the program; a listed row switch
passes, and a listed one that is gone, no longer over 80 or without its comment fails.

usage: test_check_function_lengths.py CHECK_FUNCTION_LENGTHS_PY"""
import sys

sys.dont_write_bytecode = True  # the helper's import leaves no __pycache__ in the source tree
from small_tree import run_check  # noqa: E402

LIST = "tools/row_switches.txt"


def function(name, lines, head=""):
    """C++ text whose function `name` runs `lines` lines, head to closing brace, after the lines
    of `head`."""
    body = "".join("  x += %d;\n" % k for k in range(lines - 4))
    return head + "int " + name + "() {\n  int x = 0;\n" + body + "  return x;\n}\n"


ROWS = "units/a/Rows1.cpp row_question  # one switch over the rows' questions\n"

# (what, files, status, the first line of what the check prints)
CASES = [
    ("81 lines in units/", [("units/a/A1.cpp", function("question", 81))], 1,
     "units/a/A1.cpp:1: question runs 81 lines, over 80: cut it into named steps"),
    ("80 lines in units/", [("units/a/A1.cpp", function("question", 80))], 0, ""),
    ("81 lines in platform/, found at its line", [
        ("platform/p.cpp", function("draw", 81, "// a file\n\nnamespace pk {\n") + "}\n")], 1,
     "platform/p.cpp:4: draw runs 81 lines, over 80: cut it into named steps"),
    ("81 lines of a class's function in a header of main/", [
        ("main/m.h", "struct Screen {\n" + function("show", 81) + "};\n")], 1,
     "main/m.h:2: show runs 81 lines, over 80: cut it into named steps"),
    ("81 lines in state/", [("state/s.cpp", function("load", 81))], 1, "state/s.cpp:1: "),
    ("81 lines in drill_common/", [("drill_common/d.cpp", function("ask", 81))], 1,
     "drill_common/d.cpp:1: "),
    ("81 lines in records/", [("records/r.cpp", function("save", 81))], 1, "records/r.cpp:1: "),
    ("81 lines in tools/ and tests/, which are not the program", [
        ("tools/t.cpp", function("make", 81)), ("tests/a/test_a.cpp", function("check", 81))],
     0, ""),
    ("a listed row switch", [
        ("units/a/Rows1.cpp", function("row_question", 120)), (LIST, ROWS)], 0, ""),
    ("a listed row switch matches its name in its own file only", [
        ("units/a/Rows1.cpp", function("row_question", 90)),
        ("units/b/Rows2.cpp", function("row_question", 81)), (LIST, ROWS)], 1,
     "units/b/Rows2.cpp:1: row_question runs 81 lines, over 80: cut it into named steps"),
    ("a listed row switch that is gone", [
        ("units/a/Rows1.cpp", function("another", 20)), (LIST, "# rows\n\n" + ROWS)], 1,
     LIST + ":3: units/a/Rows1.cpp row_question: no such function now: take it off the list"),
    ("a listed row switch no longer over 80", [
        ("units/a/Rows1.cpp", function("row_question", 80)), (LIST, ROWS)], 1,
     LIST + ":1: units/a/Rows1.cpp row_question runs 80 lines, no longer over 80: take it off "
     "the list"),
    ("a listed row switch without its comment", [
        ("units/a/Rows1.cpp", function("row_question", 81)),
        (LIST, "units/a/Rows1.cpp row_question\n")], 1,
     LIST + ":1: units/a/Rows1.cpp row_question: say in a comment which rows it switches over"),
]


def main():
    check = sys.argv[1]
    faults = []
    for what, files, status, first_line in CASES:
        got_status, out = run_check(check, files)
        lines = out.splitlines()
        if got_status != status or (first_line and not (lines and lines[0].startswith(first_line))):
            faults.append("%s: status %d, %r" % (what, got_status, out))
        if status == 1 and len(lines) != 1:
            faults.append("%s: one fault, one line: %r" % (what, out))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
