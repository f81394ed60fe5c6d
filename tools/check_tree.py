#!/usr/bin/env python3
"""The tree's check, of four jobs, each failing with one line per fault (file and line):

1. The layers: reads the #include lines of the program's sources and fails on any that runs
against the layers (docs/architecture.md, "Layers").

  platform/         includes nothing of the tree outside platform/
  state/            includes nothing of the tree outside state/
  drill_common/     no main/, records/ or units/
  units/<subject>/  state/shared_state.h, drill_common/, platform/ and its own folder only
  records/          no main/ or units/
  main/             anything (it calls units only through the dispatch)

and outside platform/ (tools/, bench/ and tests/ are not program code) no system or library
header: <fcntl.h>, <unistd.h>, <sys/...>, <dirent.h>, <spawn.h>, <poll.h>, SDL, FreeType, cairo,
fontconfig, libpng, iconv.

2. The names: every code of PK_UNITS (units/units.h) has its file under units/ named
by the code, the first letter a capital and the rest small (M_KA1 is M_ka1.cpp), and no file
outside tests/ is named test_*, which readers and tools take for a test.

3. The draws: outside platform/ no random number is multiplied by hand; random_below and
random_times (platform/random.h) take the product in the program's single precision.

4. The words: code, comments, tests and docs speak as the system's own, so no file of the tree
(build folders and .git aside) speaks of the text it was written from: WORDS below, as whole
words (a name such as MapSpec is no such word).

usage: check_tree.py SOURCE_DIR   checks the layers, names, draws and words of the tree below
                                  SOURCE_DIR; exit status 1 and one line per fault, 0 when none
"""
import os
import re
import sys

PROGRAM_FOLDERS = ["platform", "state", "drill_common", "main", "records", "units"]
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>|(\w+))')
SYSTEM = re.compile(
    r"^(fcntl\.h|unistd\.h|sys/.*|dirent\.h|spawn\.h|poll\.h|SDL.*|ft2build\.h|freetype.*|"
    r"cairo.*|fontconfig/.*|png\.h|iconv\.h)$"
)

# random_number(...) * or * random_number(...), or the number widened before it is multiplied.
BY_HAND = re.compile(
    r"random_number\((?:[^()]|\((?:[^()]|\([^()]*\))*\))*\)\s*\*|\*\s*random_number\(|"
    r"<double>\(random_number\("
)


# Put together from pieces, so that this file holds none of them whole.
PART = "P" + "art"
WORDS = re.compile(
    r"\b" + PART + r" [0-9]|\b[Tt]he " + PART + r"\b|\b[Ss]pecificat" + r"ions?\b|"
    r"\b[Dd]escript" + r"ion says\b"
)


def check_words(root):
    faults = []
    for base, dirs, names in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d != ".git" and not d.startswith("build"))
        for name in sorted(names):
            path = os.path.join(base, name)
            rel = os.path.relpath(path, root)
            with open(path, "rb") as source:
                text = source.read().decode("utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                m = WORDS.search(line)
                if m:
                    faults.append("%s:%d: speaks of another text: \"%s\"" %
                                  (rel.replace(os.sep, "/"), number, m.group(0)))
    return faults


def allowed(folder, subject, path):
    """Whether a file of `folder` (and of units/`subject`/) may include the tree file `path`."""
    top = path.split("/")[0]
    if folder == "platform":
        return top == "platform"
    if folder == "state":
        return top == "state"
    if folder == "drill_common":
        return top in ("platform", "state", "drill_common")
    if folder == "records":
        return top in ("platform", "state", "drill_common", "records")
    if folder == "units":
        if path == "state/shared_state.h" or top in ("platform", "drill_common"):
            return True
        return subject is not None and path.startswith("units/" + subject + "/")
    return True  # main/


def check(root):
    faults = []
    for folder in PROGRAM_FOLDERS:
        for base, _, names in sorted(os.walk(os.path.join(root, folder))):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(base, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                parts = rel.split("/")
                subject = parts[1] if folder == "units" and len(parts) > 2 else None
                with open(path, encoding="utf-8") as source:
                    for number, line in enumerate(source, 1):
                        where = "%s:%d: " % (rel, number)
                        if folder != "platform" and BY_HAND.search(line.split("//")[0]):
                            faults.append(where + "a random number multiplied by hand: use "
                                          "random_below or random_times")
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        quoted, angled, macro = m.groups()
                        if quoted and not allowed(folder, subject, quoted):
                            faults.append(where + "%s/ may not include %s" % (folder, quoted))
                        if folder != "platform" and (
                            (angled and SYSTEM.match(angled)) or (macro and macro.startswith("FT_"))
                        ):
                            faults.append(where + "only platform/ calls the system: <%s>"
                                          % (angled or macro))
    return faults


UNIT_CODE = re.compile(r"^\s*X\((\w+)\)")


def unit_codes(root):
    """The codes of the X(code) lines of units/units.h."""
    with open(os.path.join(root, "units", "units.h"), encoding="utf-8") as header:
        return [m.group(1) for m in map(UNIT_CODE.match, header) if m]


def check_names(root):
    faults = []
    unit_files = set()
    for base, _, names in os.walk(os.path.join(root, "units")):
        for name in names:
            if name.endswith(".cpp"):
                unit_files.add(name)
    for code in unit_codes(root):
        name = code[0] + code[1:].lower() + ".cpp"
        if name not in unit_files:
            faults.append("units/units.h: the unit %s has no file units/<subject>/%s" % (code, name))
    for base, dirs, names in os.walk(root):
        rel_base = os.path.relpath(base, root).replace(os.sep, "/")
        dirs[:] = [d for d in dirs if not d.startswith((".", "build")) and
                   (rel_base, d) != (".", "tests")]
        for name in names:
            if name.startswith("test_") and name.endswith((".h", ".cpp", ".py", ".sh")):
                faults.append("%s/%s: only tests/ holds files named test_*" % (rel_base, name))
    return faults


def main():
    if len(sys.argv) != 2:
        print("usage: " + __doc__.split("usage: ")[1].rstrip(), file=sys.stderr)
        return 2
    faults = check(sys.argv[1]) + check_names(sys.argv[1]) + check_words(sys.argv[1])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
