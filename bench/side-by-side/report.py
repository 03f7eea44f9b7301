#!/usr/bin/env python3
"""report.py REPS : the side-by-side table (markdown) from runs/SET/REP, run from the scratch folder.

Per run: first visible (the X screen's first non-uniform content), the game's own first picture
(the race's log line "first frame X s (from exec)"; for the peers the first visible), and in the
window marked by the driving script the frame rate, p95 and longest frame (from swap times),
frames over 25 ms a minute, cores busy (the game's CPU time over wall time) and memory read mid-run
(anonymous, PSS, USS, RSS from smaps_rollup). Each cell is the median of the runs."""
import re
import statistics
import sys

REPS = int(sys.argv[1]) if len(sys.argv) > 1 else 1
COLUMNS = [("gears", "glxgears"), ("etr", "Extreme Tux Racer"), ("nb", "Neverball"),
           ("qv576_", "race 576x768"), ("qvfree_", "race 576x768 uncapped"),
           ("qv1440_", "race 1440x1920"), ("qv1080_", "race 1920x1080")]


def rd(path, default=""):
    try:
        with open(path) as f:
            return f.read()
    except OSError:
        return default


def run_figures(d):
    meas = dict(l.split(None, 1) for l in rd(f"{d}/measure.txt").splitlines() if l.strip())
    if "t_content" not in meas:
        return None
    t0 = float(rd(f"{d}/t0") or 0)
    f = {"visible": float(meas["t_content"])}
    own = re.search(r"first frame ([0-9.]+) s", rd(f"{d}/game.log"))
    f["own"] = float(own.group(1)) if own else f["visible"]
    marks = {}
    for l in rd(f"{d}/marks.txt").splitlines():
        if l.strip():
            k, v = l.split()
            marks[k] = float(v) - t0
    if "game_start" in marks and "game_end" in marks:
        a, b = marks["game_start"], marks["game_end"]
        swaps = [float(x) - t0 for x in rd(f"{d}/swaps.txt").split()]
        swaps = [x for x in swaps if a <= x <= b]
        gaps = sorted((y - x) * 1000 for x, y in zip(swaps, swaps[1:]))
        if gaps:
            f["fps"] = (len(swaps) - 1) / (swaps[-1] - swaps[0])
            f["p95"] = gaps[int(0.95 * (len(gaps) - 1))]
            f["longest"] = gaps[-1]
            f["over25"] = sum(g > 25 for g in gaps) * 60 / (b - a)
        hz = int(meas.get("hz", "100"))
        samples = []
        for l in rd(f"{d}/samples.tsv").splitlines()[1:]:
            t, ticks, _ = l.split("\t")
            if a <= float(t) <= b:
                samples.append((float(t), int(ticks)))
        if len(samples) > 1:
            f["cores"] = (samples[-1][1] - samples[0][1]) / hz / (samples[-1][0] - samples[0][0])
    smaps = rd(f"{d}/smaps_mid.txt")
    if smaps:
        g = lambda k: int(re.search(rf"^{k}:\s+(\d+)", smaps, re.M).group(1)) / 1024
        f["anon"] = g("Anonymous")
        f["pss"], f["uss"], f["rss"] = g("Pss"), g("Private_Clean") + g("Private_Dirty"), g("Rss")
    return f


def median_of(set_name):
    runs = [r for r in (run_figures(f"runs/{set_name}/{i}") for i in range(1, REPS + 1)) if r]
    keys = {k for r in runs for k in r}
    return {k: statistics.median(r[k] for r in runs if k in r) for k in keys}


ROWS = [("first visible (s)", lambda f: f"{f['visible']:.3f}" if "visible" in f else "-"),
        ("first own picture (s)", lambda f: f"{f['own']:.3f}" if "own" in f else "-"),
        ("fps", lambda f: f"{f['fps']:.1f}" if "fps" in f else "-"),
        ("frame p95 / longest (ms)",
         lambda f: f"{f['p95']:.1f} / {f['longest']:.1f}" if "p95" in f else "-"),
        ("frames over 25 ms a minute", lambda f: f"{f['over25']:.0f}" if "over25" in f else "-"),
        ("cores busy", lambda f: f"{f['cores']:.2f}" if "cores" in f else "-"),
        ("anonymous / PSS / USS / RSS mid-run (MB)",
         lambda f: f"{f['anon']:.1f} / {f['pss']:.0f} / {f['uss']:.0f} / {f['rss']:.0f}" if "anon" in f else "-")]

for n in (4, 2):
    figs = [median_of(f"{prefix}{n}") for prefix, _ in COLUMNS]
    print(f"\n{n} cores (glxgears uncapped; the races at the 60 cap unless uncapped; big windows with the automatic scale)\n")
    print("| figure | " + " | ".join(name for _, name in COLUMNS) + " |")
    print("|---|" + "---|" * len(COLUMNS))
    for label, cell in ROWS:
        print(f"| {label} | " + " | ".join(cell(f) for f in figs) + " |")
