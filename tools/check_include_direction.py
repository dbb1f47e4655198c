#!/usr/bin/env python3
"""Fails when a file of one of our targets includes a header of a library that the target does not
link, directly or through the public links of what it links.

Usage: check_include_direction.py ROOT BUILD GRAPH.dot

BUILD is a configured build tree (its compile_commands.json tells which target compiles which
source); GRAPH is the library graph that `cmake --graphviz` wrote. A header belongs to the library
that compiles the source of the same name beside it, or else to the one library that compiles
sources in its folder (or the nearest folder above that has one); where several do, to the one of
them whose own sources include it. Headers of tests and benchmarks belong to no library. Each offending include is printed as FILE:LINE with the header, the library
that owns it and the target that includes it.
"""
import json
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
OBJECT_DIR = re.compile(r"CMakeFiles/([^/]+)\.dir/")
NODE = re.compile(r'^\s*"(node\d+)" \[ label = "([^"]+)", shape = (\w+) \]')
EDGE = re.compile(r'^\s*"(node\d+)" -> "(node\d+)"(.*)$')
HEADER_EXTENSIONS = (".h", ".hpp")
# Folders whose files belong to no library of the game: tests, benchmarks, build trees, toolchain shims.
UNOWNED = ("tests/", "bench/", "build/", "cmake/")


def read_graph(path):
    names, shapes, edges = {}, {}, defaultdict(list)
    with open(path, encoding="utf-8") as dot:
        for line in dot:
            node = NODE.match(line)
            if node:
                names[node.group(1)] = node.group(2)
                shapes[node.group(2)] = node.group(3)
                continue
            edge = EDGE.match(line)
            if edge and edge.group(1) in names and edge.group(2) in names:
                private = "dotted" in edge.group(3)
                edges[names[edge.group(1)]].append((names[edge.group(2)], private))
    return shapes, edges


def reachable(target, edges):
    """What the target may include: what it links, and what those link publicly, transitively."""
    seen = {target}
    todo = [dependency for dependency, _ in edges[target]]
    while todo:
        name = todo.pop()
        if name in seen:
            continue
        seen.add(name)
        todo.extend(dependency for dependency, private in edges[name] if not private)
    return seen


def read_sources(root, build):
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as commands:
        entries = json.load(commands)
    sources = defaultdict(set)
    for entry in entries:
        target = OBJECT_DIR.search(entry.get("output", "") or entry["command"])
        path = os.path.relpath(os.path.realpath(entry["file"]), root)
        if target and not path.startswith(".."):
            sources[target.group(1)].add(path)
    return sources


def header_owners(root, sources, libraries):
    compiled_by = {}
    folder_libraries = defaultdict(set)
    for target, paths in sources.items():
        for path in paths:
            compiled_by[path] = target
            if target in libraries:
                folder_libraries[os.path.dirname(path)].add(target)

    def owner(path):
        if path.startswith(UNOWNED):
            return None
        stem = os.path.splitext(path)[0]
        for extension in (".cpp", ".cc"):
            if stem + extension in compiled_by:
                target = compiled_by[stem + extension]
                return target if target in libraries else None
        folder = os.path.dirname(path)
        while True:
            candidates = folder_libraries.get(folder)
            if candidates:
                if len(candidates) == 1:
                    return next(iter(candidates))
                return "ambiguous: " + ", ".join(sorted(candidates))
            if not folder:
                return None
            folder = os.path.dirname(folder)

    def included_by(target, header):
        # The target's sources and the headers beside them.
        files = set(sources[target])
        files.update(os.path.splitext(path)[0] + ext for path in sources[target] for ext in HEADER_EXTENSIONS)
        for path in sorted(files):
            if not os.path.isfile(os.path.join(root, path)):
                continue
            with open(os.path.join(root, path), encoding="utf-8") as text:
                for line in text:
                    include = INCLUDE.match(line)
                    if include and resolve(root, path, include.group(1)) == header:
                        return True
        return False

    owners = {}
    for folder, dirs, files in os.walk(root):
        rel_folder = os.path.relpath(folder, root)
        dirs[:] = [d for d in dirs if not d.startswith(".") and d != "build"]
        for name in files:
            if name.endswith(HEADER_EXTENSIONS):
                path = os.path.normpath(os.path.join(rel_folder, name))
                owners[path] = owner(path)
                if owners[path] and owners[path].startswith("ambiguous: "):
                    users = [t for t in owners[path][11:].split(", ") if included_by(t, path)]
                    if len(users) == 1:
                        owners[path] = users[0]
    return owners


def resolve(root, including, written):
    for base in (os.path.dirname(including), "", "tests"):
        path = os.path.normpath(os.path.join(base, written))
        if os.path.isfile(os.path.join(root, path)):
            return path
    return None


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    root, build, graph = (os.path.realpath(argument) for argument in sys.argv[1:])
    shapes, edges = read_graph(graph)
    libraries = {name for name, shape in shapes.items() if shape == "octagon"}
    sources = read_sources(root, build)
    if not libraries or not sources:
        sys.exit("check_include_direction: found no libraries in the graph or no sources in the build")
    owners = header_owners(root, sources, libraries)

    problems = []
    for path, owner in sorted(owners.items()):
        if owner and owner.startswith("ambiguous"):
            problems.append(f"{path}: no single library owns this header ({owner[11:]})")
    for target in sorted(sources):
        files = set(sources[target])
        files.update(path for path, owner in owners.items() if owner == target)
        allowed = reachable(target, edges)
        for path in sorted(files):
            with open(os.path.join(root, path), encoding="utf-8") as text:
                for number, line in enumerate(text, 1):
                    include = INCLUDE.match(line)
                    if not include:
                        continue
                    header = resolve(root, path, include.group(1))
                    owner = owners.get(header) if header else None
                    if owner and not owner.startswith("ambiguous") and owner not in allowed:
                        problems.append(
                            f"{path}:{number}: {target} includes {header} of {owner}, "
                            f"which {target} does not link")
    if problems:
        print("\n".join(problems))
        sys.exit(f"check_include_direction: {len(problems)} include(s) reach a library not linked")
    print(f"Include direction: {len(sources)} targets include only what they link")


if __name__ == "__main__":
    main()
