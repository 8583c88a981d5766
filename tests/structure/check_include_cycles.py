#!/usr/bin/env python3
"""check_include_cycles.py ROOT FOLDER...: fails when the units of the folders include each other in a circle.

A unit is a header and its source (app/views/ql_window.h and .cpp are one unit). An include of
another unit of the folders, by its path from ROOT, is an arrow from the including unit to it.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)\.h"', re.MULTILINE)


def units(root, folders):
    found = {}
    for folder in folders:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".h", ".cpp"):
                unit = str(path.relative_to(root).with_suffix(""))
                found.setdefault(unit, set()).update(INCLUDE.findall(path.read_text(encoding="utf-8")))
    return {unit: {target for target in includes if target in found and target != unit}
            for unit, includes in found.items()}


def find_cycle(graph):
    state = {}  # 1 while on the path, 2 once done
    path = []

    def visit(unit):
        state[unit] = 1
        path.append(unit)
        for target in sorted(graph[unit]):
            if state.get(target) == 1:
                return path[path.index(target):] + [target]
            if target not in state:
                cycle = visit(target)
                if cycle:
                    return cycle
        path.pop()
        state[unit] = 2
        return None

    for unit in sorted(graph):
        if unit not in state:
            cycle = visit(unit)
            if cycle:
                return cycle
    return None


def main():
    root = pathlib.Path(sys.argv[1])
    cycle = find_cycle(units(root, sys.argv[2:]))
    if cycle:
        print("include circle: " + " -> ".join(cycle))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
