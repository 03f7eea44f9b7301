#!/usr/bin/env python3
# memline.py RUNDIR... : anonymous memory, PSS, USS and RSS (MB) mid-run, per run and median
import sys, re, statistics
rows = []
for d in sys.argv[1:]:
    try: t = open(f"{d}/smaps_mid.txt").read()
    except OSError: continue
    g = lambda k: int(re.search(rf"^{k}:\s+(\d+)", t, re.M).group(1)) / 1024
    r = dict(anon=g("Anonymous"), pss=g("Pss"), uss=g("Private_Clean") + g("Private_Dirty"), rss=g("Rss"))
    rows.append(r); print(d, " ".join(f"{k}={v:.1f}" for k, v in r.items()))
if rows: print("median", " ".join(f"{k}={statistics.median(r[k] for r in rows):.1f}" for k in rows[0]))
