"""A small tree for a check's test: its files written into a scratch folder, the check run on it."""
import os
import subprocess
import sys
import tempfile


def run_check(check, files):
    """The exit status and output of the check `check` over a tree of `files` (path, text)."""
    with tempfile.TemporaryDirectory() as root:
        for rel, text in files:
            os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
            with open(os.path.join(root, rel), "w", encoding="utf-8") as out:
                out.write(text)
        done = subprocess.run([sys.executable, check, root], capture_output=True, text=True)
        return done.returncode, done.stdout
