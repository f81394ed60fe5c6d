#!/usr/bin/env python3
"""tools/install.sh and its --uninstall, into a PREFIX of a scratch folder: the uninstall leaves
no icon cache that names the removed icon (desktops read the cache, not the folders), and drive C
stays.

usage: test_install.py SOURCE_DIR      exit status 0 passed, 1 failed, 77 skipped"""
import os
import shutil
import subprocess
import sys
import tempfile


def main():
    source = sys.argv[1]
    if shutil.which("gtk-update-icon-cache") is None:
        print("no gtk-update-icon-cache: nothing to refresh")
        return 77
    with tempfile.TemporaryDirectory() as root:
        build = os.path.join(root, "build")
        share = os.path.join(build, "share", "pomorika")
        os.makedirs(os.path.join(share, "icon"))
        os.makedirs(os.path.join(share, "box"))
        with open(os.path.join(build, "pomorika"), "w") as program:
            program.write("#!/bin/sh\n")
        os.chmod(os.path.join(build, "pomorika"), 0o755)
        for size in (32, 64):
            shutil.copy(os.path.join(source, "resources", "icon", "pk32_%d.png" % size),
                        os.path.join(share, "icon"))
        open(os.path.join(share, "box", "pi.wav"), "wb").close()
        prefix = os.path.join(root, "prefix")
        env = dict(os.environ, PREFIX=prefix, HOME=os.path.join(root, "home"),
                   PK_DRIVE_C=os.path.join(root, "c"))
        env.pop("XDG_DATA_HOME", None)
        install = os.path.join(source, "tools", "install.sh")
        cache = os.path.join(prefix, "share", "icons", "hicolor", "icon-theme.cache")

        def cached():
            if not os.path.exists(cache):
                return False
            with open(cache, "rb") as f:
                return b"pomorika" in f.read()

        faults = []
        subprocess.run(["bash", install, build], env=env, check=True, capture_output=True)
        if not cached():
            faults.append("the install's icon cache does not name the icon")
        subprocess.run(["bash", install, "--uninstall"], env=env, check=True,
                       capture_output=True)
        if cached():
            faults.append("the icon cache still names the removed icon")
        if os.path.exists(os.path.join(prefix, "bin", "pomorika")):
            faults.append("the program stays")
        if not os.path.exists(os.path.join(root, "c", "pk", "box", "pi.wav")):
            faults.append("drive C went")
        for fault in faults:
            print(fault)
        return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
