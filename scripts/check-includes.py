#!/usr/bin/env python3
"""Checks the include lines of the sources against the libraries' link lists.

Reads the CMake files of the source folders (no build folder needed): each
library's sources from zelk_add_layer / add_library / add_executable (with
the zelk_glob_sources, file(GLOB), set and list calls that fill their
variables), and its links from the LINKS of zelk_add_layer and from
target_link_libraries. Every source and header then belongs to a library:
a listed file to the library that compiles it, a header to the library
that compiles the source of its name, else to the library that compiles
most sources of its folder.

Two lists come out:
- include lines that reach a library outside the including library's link
  closure (the libraries it links, directly or through others): a static
  link that works today only by the order of the link line;
- include arrows between folders that point up: a folder includes one whose
  library stands higher in the link graph. A library's level is 0 when it
  links none of ours, else one more than the highest it links; a folder's
  level is its library's.

Exit status 1 when an include line reaches outside the closure, unless
--report-only is given. Tests, benchmarks and fuzz targets are not checked.

    scripts/check-includes.py [--root DIR] [--report-only] [--verbose]
"""

import argparse
import collections
import glob
import os
import re
import sys

# Folders whose CMake files and sources are not part of the libraries.
SKIPPED_FOLDERS = {"tests", "bench", "fuzz", "cmake", "scripts", "examples", ".git"}
SOURCE_SUFFIXES = (".cpp", ".cxx", ".cc", ".c")
HEADER_SUFFIXES = (".h", ".hpp", ".hxx")
# The include directories every library gets from zelk_add_layer.
INCLUDE_ROOTS = ["", "core/include"]

INCLUDE_LINE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
VARIABLE = re.compile(r"\$\{([A-Za-z0-9_]+)\}")


def is_skipped(relative):
    first = relative.split("/", 1)[0]
    return first in SKIPPED_FOLDERS or first.startswith("build")


class CMakeReader:
    """Just enough of CMake to collect the targets, their sources and links.

    Control flow is not followed: the commands of if and foreach bodies run
    once, in order, which is what the layer folders' files need."""

    def __init__(self, root):
        self.root = root
        self.targets = {}          # name -> {"sources": set, "links": list, "kind": str}
        self.scopes = {}           # folder -> variables after its file
        self.later = []            # calls on targets another folder may define

    def read_tree(self):
        files = []
        for folder, subfolders, names in os.walk(self.root):
            relative = os.path.relpath(folder, self.root)
            relative = "" if relative == "." else relative.replace(os.sep, "/")
            if relative and is_skipped(relative):
                subfolders[:] = []
                continue
            subfolders.sort()
            if "CMakeLists.txt" in names:
                files.append(relative)
        # Parents first, so that a folder inherits its parent's variables as
        # add_subdirectory gives them.
        for relative in sorted(files, key=lambda f: (f.count("/") if f else -1, f)):
            parent = relative
            variables = {}
            while parent:
                parent = parent.rsplit("/", 1)[0] if "/" in parent else ""
                if parent in self.scopes:
                    variables = dict(self.scopes[parent])
                    break
            self.read_file(relative, variables)
            self.scopes[relative] = variables
        for handler, arguments, source_dir in self.later:
            handler(arguments, source_dir)

    def read_file(self, folder, variables):
        path = os.path.join(self.root, folder, "CMakeLists.txt")
        with open(path, encoding="utf-8") as handle:
            text = handle.read()
        source_dir = os.path.normpath(os.path.join(self.root, folder))
        variables["CMAKE_SOURCE_DIR"] = [self.root]
        variables["PROJECT_SOURCE_DIR"] = [self.root]
        variables["CMAKE_CURRENT_SOURCE_DIR"] = [source_dir]
        variables["CMAKE_CURRENT_LIST_DIR"] = [source_dir]
        depth = 0
        for name, raw in commands(text):
            name = name.lower()
            if name in ("function", "macro"):
                depth += 1
                continue
            if name in ("endfunction", "endmacro"):
                depth -= 1
                continue
            if depth:
                continue
            arguments = expand(raw, variables)
            handler = getattr(self, "cmd_" + name, None)
            if handler:
                handler(arguments, variables, source_dir)

    def absolute(self, path, source_dir):
        if not os.path.isabs(path):
            path = os.path.join(source_dir, path)
        return os.path.normpath(path)

    def target(self, name, kind):
        return self.targets.setdefault(name, {"sources": set(), "links": [], "kind": kind})

    def add_sources(self, name, paths, source_dir):
        target = self.targets[name]
        for path in paths:
            if path.startswith("$<"):
                continue
            if path.endswith(SOURCE_SUFFIXES + HEADER_SUFFIXES):
                target["sources"].add(self.absolute(path, source_dir))

    def cmd_set(self, arguments, variables, source_dir):
        if not arguments:
            return
        values = [a for a in arguments[1:] if a not in ("PARENT_SCOPE", "CACHE")]
        if "CACHE" in arguments[1:]:
            return
        variables[arguments[0]] = values

    def cmd_list(self, arguments, variables, source_dir):
        if len(arguments) < 2:
            return
        operation, name, rest = arguments[0], arguments[1], arguments[2:]
        values = list(variables.get(name, []))
        if operation == "APPEND":
            values += rest
        elif operation == "REMOVE_ITEM":
            values = [v for v in values if v not in rest]
        elif operation == "TRANSFORM" and len(rest) >= 2 and rest[0] in ("PREPEND", "APPEND"):
            values = [rest[1] + v if rest[0] == "PREPEND" else v + rest[1] for v in values]
        elif operation == "SORT":
            values.sort()
        else:
            return
        variables[name] = values

    def cmd_file(self, arguments, variables, source_dir):
        if len(arguments) < 3 or arguments[0] not in ("GLOB", "GLOB_RECURSE"):
            return
        name, rest = arguments[1], arguments[2:]
        relative_to = None
        patterns = []
        skip = False
        for index, argument in enumerate(rest):
            if skip:
                skip = False
                continue
            if argument == "RELATIVE":
                relative_to = rest[index + 1]
                skip = True
            elif argument in ("CONFIGURE_DEPENDS", "LIST_DIRECTORIES"):
                continue
            else:
                patterns.append(self.absolute(argument, source_dir))
        found = []
        for pattern in patterns:
            if arguments[0] == "GLOB_RECURSE":
                folder, leaf = os.path.split(pattern)
                pattern = os.path.join(folder, "**", leaf)
            found += glob.glob(pattern, recursive=arguments[0] == "GLOB_RECURSE")
        found = sorted(set(found))
        if relative_to:
            found = [os.path.relpath(f, relative_to) for f in found]
        variables[name] = found

    def cmd_zelk_glob_sources(self, arguments, variables, source_dir):
        if len(arguments) == 2:
            pattern = os.path.join(self.root, arguments[1], "*.cpp")
            variables[arguments[0]] = sorted(glob.glob(pattern))

    def cmd_zelk_add_layer(self, arguments, variables, source_dir):
        name = arguments[0]
        self.target(name, "library")
        section = None
        for argument in arguments[1:]:
            if argument in ("SOURCES", "LINKS", "QT"):
                section = argument
            elif section == "SOURCES":
                self.add_sources(name, [argument], source_dir)
            elif section == "LINKS":
                self.targets[name]["links"].append(argument)

    def cmd_add_library(self, arguments, variables, source_dir):
        if len(arguments) < 1 or "IMPORTED" in arguments or "ALIAS" in arguments:
            return
        self.target(arguments[0], "library")
        self.add_sources(arguments[0], [a for a in arguments[1:] if a not in
                                        ("STATIC", "SHARED", "MODULE", "OBJECT", "INTERFACE")],
                         source_dir)

    def cmd_add_executable(self, arguments, variables, source_dir):
        if len(arguments) < 1 or "IMPORTED" in arguments:
            return
        self.target(arguments[0], "program")
        self.add_sources(arguments[0], arguments[1:], source_dir)

    def cmd_target_sources(self, arguments, variables, source_dir):
        self.later.append((self.target_sources, arguments, source_dir))

    def cmd_target_link_libraries(self, arguments, variables, source_dir):
        self.later.append((self.target_link_libraries, arguments, source_dir))

    def target_sources(self, arguments, source_dir):
        if arguments and arguments[0] in self.targets:
            self.add_sources(arguments[0], [a for a in arguments[1:] if a not in
                                            ("PUBLIC", "PRIVATE", "INTERFACE")], source_dir)

    def target_link_libraries(self, arguments, source_dir):
        if arguments and arguments[0] in self.targets:
            self.targets[arguments[0]]["links"] += [a for a in arguments[1:] if a not in
                                                    ("PUBLIC", "PRIVATE", "INTERFACE")]


def commands(text):
    """The commands of a CMake file as (name, argument text) pairs."""
    position = 0
    length = len(text)
    command = re.compile(r"([A-Za-z_][A-Za-z0-9_]*)\s*\(")
    while position < length:
        character = text[position]
        if character == "#":
            end = text.find("\n", position)
            position = length if end < 0 else end
            continue
        match = command.match(text, position)
        if not match:
            position += 1
            continue
        depth = 1
        index = match.end()
        quoted = False
        while index < length and depth:
            character = text[index]
            if quoted:
                if character == "\\":
                    index += 1
                elif character == '"':
                    quoted = False
            elif character == '"':
                quoted = True
            elif character == "#":
                end = text.find("\n", index)
                index = length if end < 0 else end
                continue
            elif character == "(":
                depth += 1
            elif character == ")":
                depth -= 1
            index += 1
        yield match.group(1), text[match.end():index - 1]
        position = index


def expand(raw, variables):
    """The arguments of a command with variables expanded; an unquoted
    argument holding a list becomes its items."""
    arguments = []
    for token in re.findall(r'"(?:[^"\\]|\\.)*"|[^\s"]+', raw):
        quoted = token.startswith('"')
        if quoted:
            token = token[1:-1]
        for _ in range(8):
            replaced = VARIABLE.sub(lambda m: ";".join(variables.get(m.group(1), [])), token)
            if replaced == token:
                break
            token = replaced
        if quoted:
            arguments.append(token)
        else:
            arguments += [item for item in token.split(";") if item]
    return arguments


def folder_of(relative):
    """A file's folder as its include lines name it: core/include/eng/Zone.h
    is in eng, with eng/Zone.cpp."""
    folder = os.path.dirname(relative)
    for root in INCLUDE_ROOTS:
        if root and (folder == root or folder.startswith(root + "/")):
            return folder[len(root) + 1:]
    return folder


class Tree:
    def __init__(self, root):
        self.root = os.path.normpath(os.path.abspath(root))
        reader = CMakeReader(self.root)
        reader.read_tree()
        self.targets = reader.targets
        self.owners = collections.defaultdict(set)   # relative path -> targets
        for name, target in self.targets.items():
            for path in target["sources"]:
                relative = self.relative(path)
                if relative is not None and not is_skipped(relative):
                    self.owners[relative].add(name)
        self.files = self.source_files()
        self.assign_headers()
        self.links = {name: [link for link in target["links"] if link in self.targets]
                      for name, target in self.targets.items()}
        self.closures = {name: self.closure(name) for name in self.targets}
        self.levels = {}
        for name in self.targets:
            self.level(name, [])

    def relative(self, path):
        relative = os.path.relpath(path, self.root)
        if relative.startswith(".."):
            return None
        return relative.replace(os.sep, "/")

    def source_files(self):
        found = []
        for folder, subfolders, names in os.walk(self.root):
            relative = self.relative(folder)
            relative = "" if relative == "." else relative
            if relative and is_skipped(relative):
                subfolders[:] = []
                continue
            for name in names:
                if name.endswith(SOURCE_SUFFIXES + HEADER_SUFFIXES):
                    found.append(f"{relative}/{name}" if relative else name)
        return sorted(found)

    @staticmethod
    def include_names(relative):
        """The names a file is included by, one per include root, without
        its suffix: core/include/eng/Zone.h is "eng/Zone"."""
        names = []
        for root in INCLUDE_ROOTS:
            prefix = root + "/" if root else ""
            if relative.startswith(prefix):
                names.append(os.path.splitext(relative[len(prefix):])[0])
        return names

    def assign_headers(self):
        by_name = collections.defaultdict(set)
        by_folder = collections.defaultdict(collections.Counter)
        for relative, owners in self.owners.items():
            if not relative.endswith(SOURCE_SUFFIXES):
                continue
            for name in self.include_names(relative):
                by_name[name] |= owners
                for owner in owners:
                    by_folder[os.path.dirname(name)][owner] += 1
        for relative in self.files:
            if relative in self.owners:
                continue
            names = self.include_names(relative)
            owners = set()
            for name in names:
                owners |= by_name.get(name, set())
            if not owners:
                # A folder of headers only (scene/, say) belongs with its parent.
                counts = collections.Counter()
                for name in names:
                    folder = os.path.dirname(name)
                    while folder and folder not in by_folder:
                        folder = os.path.dirname(folder)
                    counts.update(by_folder.get(folder, {}))
                if counts:
                    best = max(counts.values())
                    owners = {sorted(o for o, c in counts.items() if c == best)[0]}
            if owners:
                self.owners[relative] = owners

    def closure(self, name):
        seen = set()
        stack = list(self.links[name])
        while stack:
            link = stack.pop()
            if link not in seen:
                seen.add(link)
                stack += self.links[link]
        return seen

    def level(self, name, path):
        if name in self.levels:
            return self.levels[name]
        if name in path:
            raise SystemExit("link cycle: " + " -> ".join(path + [name]))
        below = [self.level(link, path + [name]) for link in self.links[name]]
        self.levels[name] = 1 + max(below) if below else 0
        return self.levels[name]

    def resolve(self, including, included):
        candidates = [os.path.join(os.path.dirname(including), included)]
        candidates += [os.path.join(root, included) for root in INCLUDE_ROOTS]
        for candidate in candidates:
            candidate = os.path.normpath(candidate).replace(os.sep, "/")
            if os.path.isfile(os.path.join(self.root, candidate)):
                return candidate
        return None

    def includes(self):
        """(including file, line number, included file) for every include
        line that names a file of the tree."""
        for relative in self.files:
            with open(os.path.join(self.root, relative), encoding="utf-8", errors="replace") as handle:
                for number, line in enumerate(handle, 1):
                    match = INCLUDE_LINE.match(line)
                    if not match:
                        continue
                    target = self.resolve(relative, match.group(1))
                    if target and not is_skipped(target):
                        yield relative, number, target

    def folder_owner(self):
        counts = collections.defaultdict(collections.Counter)
        for relative, owners in self.owners.items():
            for owner in owners:
                counts[folder_of(relative)][owner] += 1
        result = {}
        for folder, counter in counts.items():
            best = max(counter.values())
            result[folder] = sorted(o for o, c in counter.items() if c == best)[0]
        return result

    def check(self):
        outside = []
        arrows = collections.defaultdict(list)
        for including, number, included in self.includes():
            for owner in sorted(self.owners.get(including, ())):
                reached = self.owners.get(included, set())
                if reached and owner not in reached and not (reached & self.closures[owner]):
                    outside.append((including, number, included, owner, sorted(reached)))
            source_folder, target_folder = folder_of(including), folder_of(included)
            if source_folder != target_folder:
                arrows[(source_folder, target_folder)].append(including)
        return outside, arrows


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."),
                        help="the source tree (default: the one this script is in)")
    parser.add_argument("--report-only", action="store_true",
                        help="exit 0 even when an include reaches outside the link closure")
    parser.add_argument("--verbose", action="store_true",
                        help="also list each library with its level, links and folders")
    options = parser.parse_args()

    tree = Tree(options.root)
    outside, arrows = tree.check()
    folder_owner = tree.folder_owner()

    unowned = [f for f in tree.files if f not in tree.owners]
    if options.verbose:
        print("Libraries (level, name: links; folders of their files):")
        folders = collections.defaultdict(set)
        for relative, owners in tree.owners.items():
            for owner in owners:
                folders[owner].add(os.path.dirname(relative) or ".")
        for name in sorted(tree.targets, key=lambda n: (tree.levels[n], n)):
            print(f"  {tree.levels[name]:2} {name}: {' '.join(tree.links[name]) or '-'};"
                  f" {' '.join(sorted(folders[name])) or '-'}")
        print()

    if unowned:
        print(f"Files no library compiles or owns ({len(unowned)}):")
        for relative in unowned:
            print("  " + relative)
        print()

    print(f"Include lines reaching a library outside the link closure ({len(outside)}):")
    for including, number, included, owner, reached in outside:
        print(f"  {including}:{number}: {included} ({owner} does not link {', '.join(reached)})")

    upward = []
    for (source, target), files in sorted(arrows.items()):
        source_level = tree.levels.get(folder_owner.get(source), -1)
        target_level = tree.levels.get(folder_owner.get(target), -1)
        if source_level < target_level:
            upward.append((source, target, files))
    print()
    print(f"Include arrows from a lower library's folder up to a higher one"
          f" ({len(upward)} of {len(arrows)} arrows between folders):")
    for source, target, files in upward:
        print(f"  {source or '.'} ({folder_owner.get(source)}, level"
              f" {tree.levels.get(folder_owner.get(source), '?')}) -> {target} ({folder_owner.get(target)}, level"
              f" {tree.levels.get(folder_owner.get(target), '?')}): {len(files)} line(s), from"
              f" {', '.join(sorted(set(files))[:3])}{' …' if len(set(files)) > 3 else ''}")

    levels = {tree.levels[folder_owner[f]] for f in folder_owner}
    print()
    print(f"Summary: {len(outside)} include line(s) outside the link closure,"
          f" {len(upward)} upward arrow(s) of {len(arrows)},"
          f" {len(folder_owner)} folders on {len(levels)} levels, {len(tree.targets)} targets.")
    if outside and not options.report_only:
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
