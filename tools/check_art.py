"""Reruns every template generator (tools/*/make_*.py) into a temporary folder and compares what
they write with resources/, byte for byte: a hand edit of a generated template, a generator
changed without rerunning it, or a template no generator writes any more fails here.

    python3 -m tools.check_art        (from the repository root; the build runs it as a test)

A changed template is mended by rerunning its generator (python3 -m tools.menuart.make_menus) and
committing both.
"""
import filecmp
import glob
import os
import subprocess
import sys
import tempfile

from tools.artkit import REPOSITORY


def generators():
    """The generators as module names, tools.menuart.make_menus and the like."""
    found = sorted(glob.glob(os.path.join(REPOSITORY, "tools", "*", "make_*.py")))
    return [os.path.relpath(path, REPOSITORY)[:-3].replace(os.sep, ".") for path in found]


def written(folder):
    """Every file under folder, as a path relative to it."""
    return sorted(os.path.relpath(os.path.join(d, f), folder) for d, _, files in os.walk(folder) for f in files)


def check(resources, fresh):
    """What differs between the generators' output in fresh and the committed resources folder."""
    problems = []
    made = written(fresh)
    for rel in made:
        committed = os.path.join(resources, rel)
        if not os.path.exists(committed):
            problems.append("%s: a generator writes it, resources/ does not have it" % rel)
        elif not filecmp.cmp(committed, os.path.join(fresh, rel), shallow=False):
            problems.append("%s: differs from what its generator writes" % rel)
    # The folders the generators fill are theirs alone: anything else there is a template that no
    # generator writes any more, or one written by hand.
    made_set = set(made)
    for folder in sorted({os.path.dirname(rel) for rel in made}):
        for name in sorted(os.listdir(os.path.join(resources, folder))):
            rel = os.path.join(folder, name)
            if os.path.isfile(os.path.join(resources, rel)) and rel not in made_set:
                problems.append("%s: in a generated folder, but no generator writes it" % rel)
    return problems


def main():
    failed = []
    with tempfile.TemporaryDirectory(prefix="quorvane-art-") as fresh:
        for module in generators():
            run = subprocess.run([sys.executable, "-m", module, fresh], cwd=REPOSITORY,
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            if run.returncode != 0:
                failed.append("%s failed (exit %d):\n%s" % (module, run.returncode, run.stdout))
        failed += check(os.path.join(REPOSITORY, "resources"), fresh)
    for line in failed:
        print(line)
    if failed:
        print("rerun the generator (python3 -m tools.<folder>.<generator>) and commit what it writes")
        return 1
    print("%d generators reproduce resources/" % len(generators()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
