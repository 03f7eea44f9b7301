"""Finds process-wide state that nothing puts back: every variable of the game and the engine
that lives as long as the process (a static, a global, a static member) must either be named by
a QUORVANE_PROCESS_STATE registration in its own file pair (Name.h / Name.cpp), which resets it
between tests as a fresh process has it, or say on its line, or the line above, why it is kept:

    // kept across resets: <why>

    python3 -m tools.check_process_state [FOLDER...]        (from the repository root)

The build runs it as a test on engine/, src/ and app/.

It reads the sources as clang-format leaves them: namespace-scope definitions start in the first
column, anything indented with "static" is a static member or a function's static.
"""
import os
import re
import sys

from tools.artkit import REPOSITORY

FOLDERS = ("engine", "src", "app")
KEPT = "kept across resets:"
REGISTRATION = re.compile(r"QUORVANE_PROCESS_STATE\(([^)]*)\)")

# "static T name;", "inline static T name = ...;", "thread_local T name{...};" at any depth.
STATIC = re.compile(r"^\s*(?:inline\s+)?(?:static\s+|thread_local\s+)(?:inline\s+)?(?:thread_local\s+|static\s+)?(?P<decl>[^()=;{]*?)"
                    r"(?P<name>\w+)\s*(?:=[^;]*|\{[^;]*\}?)?;?\s*(?://.*)?$")
# "T name = ...;" or "T Class::name;" in the first column: a namespace-scope variable.
GLOBAL = re.compile(r"^(?:thread_local\s+)?(?P<decl>[A-Za-z_][\w:<>,\s\*&\[\]]*?[\s\*&>])"
                    r"(?P<name>[\w:]+?)(?:\[[^\]]*\])?\s*(?:=[^;]*|\{[^;]*\}?)?;\s*(?://.*)?$")
RAW_STRING = re.compile(r'R"([^(\s]*)\(')
NOT_A_VARIABLE = re.compile(r"^\s*(?:inline\s+)?(?:static\s+)?(?:inline\s+)?(?:const\b|constexpr\b|consteval\b|"
                            r"using\b|typedef\b|return\b|friend\b|extern\b|class\b|struct\b|enum\b|union\b|"
                            r"namespace\b|template\b|static_assert\b|goto\b|case\b|delete\b|throw\b|"
                            r"co_return\b|public:|private:|protected:|#)")


def sources(folders):
    for folder in folders:
        for d, _, files in os.walk(os.path.join(REPOSITORY, folder)):
            for f in files:
                if f.endswith((".cpp", ".h")):
                    yield os.path.join(d, f)


def declarations(path):
    """(line number, name, line, the lines above it that may say why it is kept) of each
    process-wide variable in a source file: the line just above, or above a run of them."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    in_comment = False
    run_start = None  # the first line of the run of declarations this one belongs to
    raw_end = None  # the end of a raw string literal (shader sources) being skipped
    for i, line in enumerate(lines):
        stripped = line.strip()
        if raw_end:
            if raw_end in line:
                raw_end = None
            continue
        raw = RAW_STRING.search(line)
        if raw and ')' + raw.group(1) + '"' not in line[raw.end():]:
            raw_end = ')' + raw.group(1) + '"'
            continue
        if in_comment or stripped.startswith("/*"):
            in_comment = "*/" not in stripped
            continue
        if not stripped or stripped.startswith("//") or NOT_A_VARIABLE.match(line):
            if not stripped.startswith("//"):
                run_start = None
            continue
        m = STATIC.match(line) if stripped.startswith(("static", "inline", "thread_local")) else None
        if m is None and not line[0].isspace():
            m = GLOBAL.match(line)
            if m and ("(" in line.split("=")[0] or m.group("decl").strip() in ("", "else", "do")):
                m = None
        declared = m is not None and "(" not in m.group("decl")
        if declared or stripped.startswith("static "):  # "static T name(args);" belongs to a run too
            if run_start is None or run_start["end"] != i - 1:
                run_start = {"first": i}
            run_start["end"] = i
        else:
            run_start = None
        if not declared:
            continue
        first = run_start["first"]
        name = m.group("name").split("::")[-1]
        yield i + 1, name, line, "\n".join(lines[max(first - 1, 0):i])


def registered(path):
    """The names the registrations of a file pair put back."""
    stem = os.path.splitext(path)[0]
    names = set()
    for pair in (stem + ".h", stem + ".cpp"):
        if os.path.exists(pair):
            with open(pair, encoding="utf-8") as f:
                for m in REGISTRATION.finditer(f.read()):
                    names.update(n.strip() for n in m.group(1).split(","))
    return names


def unaccounted(folders=FOLDERS):
    """Each variable that its file pair neither resets nor says is kept (a static member is
    declared in the header and defined in the source: either may say it)."""
    found = []
    pairs = {}
    for path in sorted(sources(folders)):
        pairs.setdefault(os.path.splitext(path)[0], []).append(path)
    for stem, paths in sorted(pairs.items()):
        declared = [(path, d) for path in paths for d in declarations(path)]
        if not declared:
            continue
        kept = {name for _, (_, name, line, above) in declared if KEPT in line or KEPT in above}
        names = registered(paths[0]) | kept
        for path, (number, name, line, _) in declared:
            if name not in names:
                found.append("%s:%d: %s" % (os.path.relpath(path, REPOSITORY), number, line.strip()))
    return found


def main():
    found = unaccounted(sys.argv[1:] or FOLDERS)
    for line in found:
        print(line)
    if found:
        print("%d variables live as long as the process with nothing to put them back: register a reset beside "
              "each (QUORVANE_PROCESS_STATE(name) { ... }, engine/scene/ProcessState.h) or say why it is kept "
              "(// %s ...)" % (len(found), KEPT))
        return 1
    print("every process-wide variable has a reset or says why it is kept")
    return 0


if __name__ == "__main__":
    sys.exit(main())
