#!/usr/bin/env python3
"""Lists the circles between the folders of one module.

A folder depends on another when one of its sources (header or implementation file, tests,
fuzz harnesses and host tools left out: a tools/ folder is a host tool's where the module's
build leaves it out, as ui/navbar's does) includes a header of the other. Files directly in the
module's folder count as the folder "(root)". Every group of folders that reach each other
through such includes is printed with the include lines that tie it, so a circle shows where it
runs; the exit status is 1 when there is one.

    scripts/folder_cycles.py [module folder]     (default: ui/navbar)
"""

import collections
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SKIPPED = ("tests", "fuzz")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(relative):
    return relative.split("/")[0] if "/" in relative else "(root)"


def skipped_folders(module):
    """tests and fuzz, and tools where the module's build leaves its tools/ folders out."""
    cmake = os.path.join(ROOT, module, "CMakeLists.txt")
    text = open(cmake, encoding="utf-8").read() if os.path.exists(cmake) else ""
    return SKIPPED + (("tools",) if '"/tools/"' in text else ())


def include_graph(module):
    base = os.path.join(ROOT, module)
    prefix = module.rstrip("/") + "/"
    skipped = skipped_folders(module)
    edges = collections.defaultdict(lambda: collections.defaultdict(list))
    for directory, subdirs, files in os.walk(base):
        subdirs[:] = [d for d in subdirs if d not in skipped]
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(directory, name)
            source = os.path.relpath(path, base)
            with open(path, encoding="utf-8") as text:
                for header in INCLUDE.findall(text.read()):
                    if not header.startswith(prefix):
                        continue
                    target = folder_of(header[len(prefix):])
                    if target != folder_of(source):
                        edges[folder_of(source)][target].append(f"{source} -> {header[len(prefix):]}")
    return edges


def strongly_connected(edges):
    """Tarjan's algorithm over the folder graph."""
    nodes = sorted(set(edges) | {t for targets in edges.values() for t in targets})
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for target in sorted(edges.get(node, {})):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            groups.append(sorted(group))

    sys.setrecursionlimit(10000)
    for node in nodes:
        if node not in index:
            visit(node)
    return [g for g in groups if len(g) > 1]


def main():
    module = sys.argv[1] if len(sys.argv) > 1 else "ui/navbar"
    edges = include_graph(module)
    circles = strongly_connected(edges)
    for group in circles:
        print("circle:", " ".join(group))
        for source in group:
            for target in sorted(edges[source]):
                if target in group:
                    lines = edges[source][target]
                    print(f"  {source} -> {target}: {len(lines)} include(s), e.g. {lines[0]}")
    if not circles:
        print(f"{module}: no circle between its folders")
    return 1 if circles else 0


if __name__ == "__main__":
    sys.exit(main())
