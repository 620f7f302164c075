#!/usr/bin/env python3
"""Looks for include cycles between the program's modules.

A module is a header and the source of the same stem in the same folder (app/main_form.h and
app/main_form.cpp are the module app/main_form). Module A depends on module B when any file of
A includes B's header with #include "..."; the name is looked up beside the including file
first and then from the project's root, as the compiler does with the project's include
folder. Names that lead to no file of the checked folders (system headers, generated files)
take part in nothing.

Usage: check-include-cycles.py [--root DIR] [FOLDER ...]

The folders are relative to the root and are read recursively; without any, the program's own
folders are checked. Every cycle found is printed, its modules in the order in which each
includes the next, and the exit status is 1; without a cycle it is 0, and 2 when a folder is
missing.
"""

import argparse
import os
import re
import sys

PRODUCT_FOLDERS = ["app", "dialogs", "payroll", "platform", "print", "resources"]
EXTENSIONS = (".h", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')

# Past this many, the cycles of one tangle say nothing more than its modules do.
CYCLE_LIMIT = 200


def source_files(root, folders):
    """Every header and source under the folders, as paths relative to the root."""
    files = []
    for folder in folders:
        top = os.path.join(root, folder)
        if not os.path.isdir(top):
            print(f"check-include-cycles: no folder {folder} under {root}", file=sys.stderr)
            sys.exit(2)
        for directory, subdirectories, names in os.walk(top):
            subdirectories.sort()
            for name in sorted(names):
                if name.endswith(EXTENSIONS):
                    path = os.path.join(directory, name)
                    files.append(os.path.normpath(os.path.relpath(path, root)))
    return files


def module_of(path):
    return os.path.splitext(path)[0].replace(os.sep, "/")


def includes_of(root, path):
    names = []
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
        for line in text:
            match = INCLUDE.match(line)
            if match:
                names.append(match.group(1))
    return names


def resolve(root, including, name, known):
    """The checked file the name leads to, relative to the root, or None."""
    for base in (os.path.dirname(including), ""):
        candidate = os.path.normpath(os.path.join(base, name))
        if candidate in known:
            return candidate
    return None


def module_graph(root, folders):
    files = source_files(root, folders)
    known = set(files)
    graph = {module_of(path): set() for path in files}
    for path in files:
        for name in includes_of(root, path):
            target = resolve(root, path, name, known)
            if target is None:
                continue
            source, dependency = module_of(path), module_of(target)
            if source != dependency:
                graph[source].add(dependency)
    return graph


def strongly_connected(graph):
    """Tarjan's components, without recursion so that long chains cannot overflow the stack."""
    index = {}
    lowest = {}
    on_stack = set()
    stack = []
    components = []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = lowest[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, successors = work[-1]
            advanced = False
            for successor in successors:
                if successor not in index:
                    index[successor] = lowest[successor] = counter
                    counter += 1
                    stack.append(successor)
                    on_stack.add(successor)
                    work.append((successor, iter(sorted(graph[successor]))))
                    advanced = True
                    break
                if successor in on_stack:
                    lowest[node] = min(lowest[node], index[successor])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                lowest[parent] = min(lowest[parent], lowest[node])
            if lowest[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                components.append(sorted(component))
    return components


def cycles_in(graph, component, limit):
    """The elementary cycles within one component, each starting at its smallest module: a
    depth-first search from each module in turn through the larger modules alone, so that every
    cycle is found exactly once."""
    members = set(component)
    found = []
    for start in component:
        path = [start]
        on_path = {start}
        work = [iter(sorted(graph[start] & members))]
        while work and len(found) < limit:
            successor = next(work[-1], None)
            if successor is None:
                work.pop()
                on_path.discard(path.pop())
                continue
            if successor == start:
                found.append(list(path))
            elif successor > start and successor not in on_path:
                path.append(successor)
                on_path.add(successor)
                work.append(iter(sorted(graph[successor] & members)))
    return found


def main():
    parser = argparse.ArgumentParser(description="Looks for include cycles between modules.")
    parser.add_argument("--root",
                        default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        help="the project's root (default: the folder above this script's)")
    parser.add_argument("folders", nargs="*", default=PRODUCT_FOLDERS,
                        help="folders under the root to check (default: %(default)s)")
    arguments = parser.parse_args()

    graph = module_graph(arguments.root, arguments.folders)
    tangles = [component for component in strongly_connected(graph) if len(component) > 1]
    if not tangles:
        print(f"no include cycle among {len(graph)} modules of {' '.join(arguments.folders)}")
        return 0
    count = 0
    for component in tangles:
        cycles = cycles_in(graph, component, CYCLE_LIMIT)
        for cycle in cycles:
            print("include cycle: " + " -> ".join(cycle + [cycle[0]]))
        count += len(cycles)
        if len(cycles) >= CYCLE_LIMIT:
            print(f"(more cycles among {' '.join(component)} are not listed)")
    print(f"{count} include cycles among {len(graph)} modules", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
