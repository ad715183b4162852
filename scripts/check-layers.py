#!/usr/bin/env python3
"""Checks the include layering of src/.

  check-layers.py SRC_DIR QT_HEADERS_DIR

- A file under base/, data/ or records/ includes only from its own folder or one below
  (base <- data <- records), and from Qt only QtCore and QtSql headers: no widgets below
  the subsystems.
- The folders of src/ include one another without a circle.

Prints each fault and exits 1 when there is one.
"""
import os
import re
import sys

BOTTOM = {"base": 0, "data": 1, "records": 2}
CORE_QT = {"QtCore", "QtSql"}
QUOTED = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ANGLED = re.compile(r'^\s*#\s*include\s*<([^>]+)>')


def qt_module(header, qt_dir, modules):
    """The Qt module a header <QFoo> or <QtFoo/QBar> comes from, or None if not Qt's."""
    first = header.split("/")[0]
    if first in modules:
        return first
    for module in modules:
        if os.path.isfile(os.path.join(qt_dir, module, header)):
            return module
    return None


def main(src, qt_dir):
    modules = sorted(m for m in os.listdir(qt_dir) if m.startswith("Qt") and os.path.isdir(os.path.join(qt_dir, m)))
    faults = []
    edges = {}  # folder -> {folder: first file that makes the edge}
    for folder in sorted(os.listdir(src)):
        path = os.path.join(src, folder)
        if not os.path.isdir(path):
            continue
        for dirpath, _, names in os.walk(path):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                file = os.path.join(dirpath, name)
                shown = os.path.relpath(file, src)
                with open(file, encoding="utf-8") as f:
                    lines = f.read().splitlines()
                for number, line in enumerate(lines, 1):
                    m = QUOTED.match(line)
                    if m:
                        local = os.path.normpath(os.path.join(dirpath, m.group(1)))
                        target = local if os.path.isfile(local) else os.path.normpath(os.path.join(src, m.group(1)))
                        if not os.path.isfile(target):
                            continue  # generated or outside src/
                        to = os.path.relpath(target, src).split(os.sep)[0]
                        if to != folder:
                            edges.setdefault(folder, {}).setdefault(to, "%s:%d" % (shown, number))
                        if folder in BOTTOM and BOTTOM.get(to, 99) > BOTTOM[folder]:
                            faults.append("%s:%d: %s/ includes %s, above it" % (shown, number, folder, m.group(1)))
                        continue
                    m = ANGLED.match(line)
                    if m and folder in BOTTOM:
                        module = qt_module(m.group(1), qt_dir, modules)
                        if module and module not in CORE_QT:
                            faults.append("%s:%d: %s/ includes <%s> of %s; only QtCore and QtSql below the subsystems"
                                          % (shown, number, folder, m.group(1), module))

    # A circle between folders: depth-first search for a back edge.
    state = {}
    def visit(node, trail):
        state[node] = "open"
        for nxt in sorted(edges.get(node, {})):
            if state.get(nxt) == "open":
                circle = trail[trail.index(nxt):] + [nxt]
                via = ", ".join(edges[a][b] for a, b in zip(circle, circle[1:]))
                faults.append("include circle %s (%s)" % (" -> ".join(circle), via))
            elif nxt not in state:
                visit(nxt, trail + [nxt])
        state[node] = "done"
    for node in sorted(edges):
        if node not in state:
            visit(node, [node])

    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
