#!/usr/bin/env python3
"""Counts the functions of the libraries that nothing calls, not even a test.

A cross-reference by name: Universal Ctags lists every function, member function and prototype
defined or declared under the folders given (default: ui), and a function counts as called when
its name appears anywhere in the tree's C++ sources (tests, the program and other modules
included, comments left out) other than at the places where it is declared or defined. Taking
the name alone makes the count a floor: a call to one overload or override counts for all of
that name, so an uncalled override of a called virtual is not listed, while an uncalled virtual
hook (no call to its name at all) is. Constructors, destructors, operators and lambdas are left out.
A name made by token pasting in a binding macro counts as used too: in a file where a macro
pastes a suffix onto its argument (`Name##CommandBindings`), every entry `X(Word)` of the file's
lists names `WordCommandBindings`.

    scripts/uncalled.py [--list] [folder...]

Prints the count of out-of-line functions (defined in a .cpp) and of inline ones (defined in a
header) that nothing calls, per folder two levels down; --list names them with their places.
"""

import collections
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE_DIRS = ["app", "audio_engine", "audio_io", "bench", "cd", "effects", "net", "platform",
               "program", "testing", "ui", "vendor_audio"]
SKIPPED = ("/tests/", "/fuzz/")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"')
WORD = re.compile(r"[A-Za-z_]\w*")
PASTED = re.compile(r"##\s*(\w+)")
ENTRY = re.compile(r"\bX\(\s*(\w+)\s*\)")


def sources(dirs):
    for top in dirs:
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            for name in files:
                if name.endswith((".cpp", ".h")):
                    yield os.path.relpath(os.path.join(folder, name), ROOT)


def host_tool(path):
    """A file of a tools/ folder that its module's build leaves out (EXCLUDE "/tools/")."""
    if "/tools/" not in path:
        return False
    folder = os.path.dirname(path)
    while folder:
        cmake = os.path.join(ROOT, folder, "CMakeLists.txt")
        if os.path.exists(cmake):
            with open(cmake, encoding="utf-8") as f:
                return '"/tools/"' in f.read()
        folder = os.path.dirname(folder)
    return False


def tags(dirs):
    files = [f for f in sources(dirs)
             if not any(s in "/" + f for s in SKIPPED) and not host_tool(f)]
    out = subprocess.run(
        ["ctags", "-x", "--language-force=C++", "--c++-kinds=fp", "--_xformat=%N\t%K\t%n\t%F\t%s"]
        + files, cwd=ROOT, capture_output=True, text=True, check=True).stdout
    for line in out.splitlines():
        name, kind, lineno, path, scope = (line.split("\t") + [""])[:5]
        if (name.startswith(("operator", "~", "__anon")) or "__anon" in scope
                or scope.split("::")[-1] == name):
            continue
        yield name, kind, int(lineno), path, scope


def main(argv):
    listing = "--list" in argv
    dirs = [a.rstrip("/") for a in argv if a != "--list"] or ["ui"]
    found = list(tags(dirs))
    names = {t[0] for t in found}
    uses = collections.Counter()
    for path in sources(SOURCE_DIRS):
        with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as f:
            text = STRING.sub('""', COMMENT.sub(" ", f.read()))
        for word in WORD.findall(text):
            if word in names:
                uses[word] += 1
        for suffix in set(PASTED.findall(text)):
            for entry in ENTRY.findall(text):
                if entry + suffix in names:
                    uses[entry + suffix] += 1
    sites = collections.Counter(t[0] for t in found)
    uncalled = [t for t in found if uses[t[0]] <= sites[t[0]]]
    # A function declared in a header and defined in a .cpp counts once, as out-of-line.
    kinds = {}
    for name, kind, lineno, path, scope in uncalled:
        key = (scope, name)
        if kind == "function" and path.endswith(".cpp"):
            kinds[key] = ("out-of-line", path, lineno)
        elif kind == "function":
            kinds.setdefault(key, ("inline", path, lineno))
        else:
            kinds.setdefault(key, ("declared only", path, lineno))
    per_folder = collections.Counter()
    for (scope, name), (kind, path, lineno) in sorted(kinds.items(), key=lambda kv: kv[1][1:]):
        per_folder[("/".join(path.split("/")[:2]), kind)] += 1
        if listing:
            print(f"{kind}\t{path}:{lineno}\t{scope + '::' if scope else ''}{name}")
    totals = collections.Counter(kind for kind, _, _ in kinds.values())
    for folder in sorted({f for f, _ in per_folder}):
        print(f"{folder}: " + ", ".join(
            f"{per_folder[(folder, k)]} {k}" for k in ("out-of-line", "inline", "declared only")))
    print("total: " + ", ".join(
        f"{totals[k]} {k}" for k in ("out-of-line", "inline", "declared only")))


if __name__ == "__main__":
    main(sys.argv[1:])
