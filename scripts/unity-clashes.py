#!/usr/bin/env python3
"""Lists the file-local names that two files of one unity-built target share.

Usage: unity-clashes.py BUILD_DIR

A unity build (cmake/Unity.cmake) compiles a target's files in batches, one file after
the other in one compiler run, so a name that a file keeps to itself (in an anonymous
namespace, or static) is seen by every file after it in its batch. Two such names
either clash (a compile error) or, with other parameter types, overload each other and
a call may silently take the other file's function. Which files share a batch changes
whenever a file is added, so no two files of one target may share such a name at all:
rename one, share one definition through a header, or list a file in
VL_UNITY_OWN_FILES. A file that opens a big namespace for the files after it (using
namespace Ogre or MyGUI), or includes Xlib, whose macros (None, Bool...) break the
files after it, is listed too. Exits 1 when anything is found, 0 otherwise.
Needs universal-ctags.
"""
import collections
import json
import os
import re
import subprocess
import sys

OPENED = re.compile(r"^(?:using namespace (Ogre|MyGUI)\s*;|#include <(X11/\w+\.h|SDL_syswm\.h)>)", re.M)


def batches(build):
    """{target folder: [source files]} from the batch files CMake wrote."""
    targets = collections.defaultdict(list)
    with open(os.path.join(build, "build.ninja")) as ninja:  # the batches of this configuration only
        used = sorted(set(re.findall(r"(/\S*/Unity/unity_\d+_cxx\.cxx)(?=\s)", ninja.read())))
    for f in used:
        target = f.split(os.sep + "Unity" + os.sep)[0]
        with open(f) as text:
            for line in text:
                m = re.match(r'#include "(.*)"', line)
                if m:
                    targets[target].append(m.group(1))
    return targets


def file_locals(paths):
    """{path: the names that the file defines for itself alone, as (name, kind, signature)}."""
    out = subprocess.run(["ctags", "--output-format=json", "--fields=+SKZpe", "--fields-C++=+{properties}",
                          "--language-force=C++", "-f", "-"] + paths, capture_output=True, text=True).stdout
    found = collections.defaultdict(set)
    for line in out.splitlines():
        try:
            t = json.loads(line)
        except ValueError:
            continue
        if t.get("_type") != "tag" or t.get("kind") in ("local", "parameter", "member", "header", "macro"):
            continue
        scope = t.get("scope", "")
        anonymous = t.get("scopeKind") == "namespace" and scope.split("::")[-1].startswith("__anon")
        static_here = (scope == "" or t.get("scopeKind") == "namespace") and "static" in t.get("properties", "")
        if anonymous or static_here:
            found[t["path"]].add((t["name"], t.get("kind"), t.get("signature", "")))
    return found


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    build = sys.argv[1]
    targets = batches(build)
    if not targets:
        print("no unity batches in " + build + " (configured with VL_UNITY=OFF?)")
        return 0
    src = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    problems = []
    for target, files in sorted(targets.items()):
        names = collections.defaultdict(set)
        found = file_locals(files)
        for f in files:
            for name, kind, signature in found[f]:
                names[name].add((os.path.relpath(f, src), kind + signature))
            with open(f, errors="replace") as text:
                m = OPENED.search(text.read())
            if m:
                problems.append("%s: %s opens %s for the files after it" % (os.path.basename(target),
                                                                           os.path.relpath(f, src), m.group(1) or m.group(2)))
        for name, where in sorted(names.items()):
            if len({w[0] for w in where}) > 1:
                problems.append("%s: %s in %s" % (os.path.basename(target), name,
                                                  ", ".join("%s (%s)" % w for w in sorted(where))))
    for p in problems:
        print(p)
    print("%d file-local name(s) shared within a unity-built target" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
