#!/usr/bin/env python3
"""Prints the include graph between the modules, as ARCHITECTURE.md's table gives it.

A module includes another when one of its sources (tests, fuzz harnesses, fakes and host tools
left out) includes a header of the other. The platform (platform/win, platform/fw) is left out of
the table, since every module includes it. With --from MODULE --to MODULE it prints the include
lines that make that one arrow instead, so that a sentence of the map can be checked against the
lines it speaks of; with --external it prints, per module, the third-party headers it includes.

    scripts/module_graph.py
    scripts/module_graph.py --from app --to audio_engine
    scripts/module_graph.py --external
"""

import argparse
import collections
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MODULES = ["app", "audio_io", "effects", "cd", "net", "program", "ui/bars", "ui/navbar",
           "ui/skin", "ui/common", "ui/graphics", "audio_engine", "vendor_audio",
           "platform/fw", "platform/win"]
PLATFORM = ("platform/fw", "platform/win")
SKIPPED = {"tests", "fuzz", "fakes", "tools"}
SOURCE = (".h", ".cpp")
QUOTED = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
ANGLED = re.compile(r'^\s*#\s*include\s+<([^>]+)>', re.M)


def module_of(path):
    for module in sorted(MODULES, key=len, reverse=True):
        if path == module or path.startswith(module + "/"):
            return module
    return None


def sources(module):
    top = os.path.join(ROOT, module)
    for folder, subfolders, files in os.walk(top):
        subfolders[:] = sorted(s for s in subfolders if s not in SKIPPED)
        for name in sorted(files):
            if name.endswith(SOURCE):
                full = os.path.join(folder, name)
                yield os.path.relpath(full, ROOT), open(full, encoding="utf-8").read()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--from", dest="source")
    parser.add_argument("--to", dest="target")
    parser.add_argument("--external", action="store_true")
    args = parser.parse_args()

    edges = collections.defaultdict(list)
    external = collections.defaultdict(set)
    for module in MODULES:
        for path, text in sources(module):
            for header in QUOTED.findall(text):
                target = module_of(header)
                if target and target != module:
                    edges[(module, target)].append("%s: %s" % (path, header))
            for header in ANGLED.findall(text):
                if "/" in header:
                    external[module].add(header.split("/")[0])

    if args.source or args.target:
        for (source, target), lines in sorted(edges.items()):
            if args.source in (None, source) and args.target in (None, target):
                for line in lines:
                    print(line)
        return
    if args.external:
        for module in MODULES:
            print("%-14s %s" % (module, " ".join(sorted(external[module]))))
        return
    print("| module | includes |\n| --- | --- |")
    for module in MODULES:
        if module in PLATFORM:
            continue
        targets = [t for t in MODULES if (module, t) in edges and t not in PLATFORM]
        print("| `%s` | %s |" % (module, ", ".join("`%s`" % t for t in targets) or "the platform only"))
    if ("platform/win", "platform/fw") in edges:
        print("platform/win includes platform/fw:")
        for line in edges[("platform/win", "platform/fw")]:
            print("  " + line)


if __name__ == "__main__":
    main()
