#!/usr/bin/env python3
# over25.py SET... : per set, median [min-max] of fps, p95 frame (ms) and frames over 25 ms per minute in the marks window
import sys, statistics
def rd(p, d=""):
    try: return open(p).read()
    except OSError: return d
for s in sys.argv[1:]:
    fps, over, p95 = [], [], []
    for r in (1, 2, 3):
        d = f"runs/{s}/{r}"
        t0 = float(rd(f"{d}/t0") or 0)
        marks = dict((l.split()[0], float(l.split()[1]) - t0) for l in rd(f"{d}/marks.txt").splitlines() if l.strip())
        if "game_start" not in marks: continue
        a, b = marks["game_start"], marks["game_end"]
        sw = [float(x) - t0 for x in rd(f"{d}/swaps.txt").split()]
        sw = [x for x in sw if a <= x <= b]
        g = sorted((y - x) * 1000 for x, y in zip(sw, sw[1:]))
        if not g: continue
        fps.append((len(sw) - 1) / (sw[-1] - sw[0])); over.append(sum(x > 25 for x in g) * 60 / (b - a)); p95.append(g[int(.95 * (len(g) - 1))])
    f = lambda v, p: f"{statistics.median(v):.{p}f} [{min(v):.{p}f}-{max(v):.{p}f}]" if v else "-"
    print(f"{s:10s} fps {f(fps,1)}  p95 {f(p95,1)} ms  over-25ms/min {f(over,0)}")
