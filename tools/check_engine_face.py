"""Keeps the engine's face true: the game (src/), the programs (app/) and the engine's own
public headers include no header of an internal/ folder (the engine's sources, the tests, the
benchmarks and the fuzz targets may), and every public header of a module is listed by one of
the indexes in engine/ (engine/Engine.h lists those).

    python3 -m tools.check_engine_face [FOLDER...]        (from the repository root)

The build runs it as a test. An internal header that a game needs is a sign that the public
header beside it should offer what the game uses (RenderSystem::warmUp rather than the GL
backend's), not a reason to include the internal one.
"""
import os
import re
import sys

from tools.artkit import REPOSITORY

# src/ and app/: every file; engine/: only the headers outside internal/ folders.
FOLDERS = ("src", "app", "engine")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"](?P<path>[^">]*/internal/[^">]*)[">]')
SOURCE = (".h", ".hpp", ".cpp", ".cc", ".inc")


def public_files(folders):
    for folder in folders:
        top = os.path.join(REPOSITORY, folder)
        for d, dirs, files in os.walk(top):
            in_engine = os.path.basename(os.path.normpath(folder)) == "engine"
            if in_engine:
                dirs[:] = [x for x in dirs if x != "internal"]
            for name in sorted(files):
                if name.endswith(SOURCE) and (not in_engine or name.endswith((".h", ".hpp"))):
                    yield os.path.join(d, name)


def leaks(folders):
    found = []
    for path in public_files(folders):
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if m:
                    found.append("%s:%d: includes %s" % (os.path.relpath(path, REPOSITORY), number, m.group("path")))
    return found


def unindexed(engine="engine"):
    """Public headers of the modules that no index (engine/*.h) includes, and index lines that
    name a header that is not there."""
    top = os.path.join(REPOSITORY, engine)
    listed, found = set(), []
    for name in sorted(os.listdir(top)):
        if not name.endswith(".h"):
            continue
        with open(os.path.join(top, name), encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                m = re.match(r'^\s*#\s*include\s*"engine/(?P<path>[^"]+)"', line)
                if not m:
                    continue
                listed.add(m.group("path"))
                if not os.path.isfile(os.path.join(top, m.group("path"))):
                    found.append("%s/%s:%d: lists %s, which is not there" % (engine, name, number, m.group("path")))
    for path in public_files([engine]):
        rel = os.path.relpath(path, top).replace(os.sep, "/")
        if "/" in rel and rel not in listed:
            found.append("%s/%s: in no index (engine/*.h): list it where its module's calls are" % (engine, rel))
    return found


def main():
    found = leaks(sys.argv[1:] or FOLDERS) + (unindexed() if not sys.argv[1:] else [])
    for line in found:
        print(line)
    if found:
        print("%d problems with the engine's face: use a public header (engine/Engine.h lists them) or give it "
              "what the caller needs; list every public header in its module's index" % len(found))
        return 1
    print("src/, app/ and the engine's public headers include no internal header; every public header is listed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
