#!/usr/bin/env python3
"""The balance benchmark: plays headless races on every stage with each bot and prints the
table of win rates and race times (the difficulty curve).

  tools/balance.py [--game build/release/quorvane] [--races 50] [--jobs 6] [--bots expert,novice,none,drift]
                   [--stages 1-12] [--seed 1] [--dev-step 60]

Each (bot, stage) runs as one process: `quorvane --headless --scene Scenes/Race --stage S
--same-stage --races N --bot B --seed K`, so the numbers repeat for the same seed. Every race
must end with an outcome within 60 s of game time; the script says so, or names the runs that
broke the rule, and exits with 1 then. --dev-step N (or N-M) plays the races at another frame
rate, 1/N s of game time a frame (or uneven frames between 1/M and 1/N s), through
QUORVANE_DEV_STEP; the race should come out the same as at the default 60.
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile
import time

RACE = re.compile(r"^Race: stage (\d+), (victory|defeat), time ([\d.]+) s, .*score (\d+)")
TIME_LIMIT = 60.0


def run(game, bot, stage, races, seed, dev_step):
    with tempfile.TemporaryDirectory(prefix="quorvane-balance-") as data:
        cmd = [game, "--headless", "--scene", "Scenes/Race", "--stage", str(stage), "--same-stage",
               "--races", str(races), "--bot", bot, "--seed", str(seed), "--data-dir", data]
        env = dict(os.environ, XDG_STATE_HOME=data)
        if dev_step:
            env["QUORVANE_DEV_STEP"] = dev_step
        p = subprocess.run(cmd, capture_output=True, text=True, env=env, timeout=600)
    results = []
    for line in p.stdout.splitlines():
        m = RACE.match(line)
        if m:
            results.append((int(m.group(1)), m.group(2) == "victory", float(m.group(3)), int(m.group(4))))
    return bot, stage, results, p.returncode


def parse_stages(text):
    out = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        out += list(range(int(a), int(b or a) + 1))
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    ap.add_argument("--game", default=os.path.join(here, "..", "build", "release", "quorvane"))
    ap.add_argument("--races", type=int, default=50)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--bots", default="expert,novice,none,drift")
    ap.add_argument("--stages", default="1-12")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--dev-step", default="", help="frames a second of game time, N or N-M (uneven)")
    a = ap.parse_args()
    bots = a.bots.split(",")
    stages = parse_stages(a.stages)
    started = time.time()
    table = {}
    problems = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        futures = [pool.submit(run, a.game, b, s, a.races, a.seed + 1000 * i + s, a.dev_step)
                   for i, b in enumerate(bots) for s in stages]
        for f in concurrent.futures.as_completed(futures):
            bot, stage, results, code = f.result()
            table[bot, stage] = results
            if code != 0:
                problems.append(f"{bot} on stage {stage}: the game ended with {code}")
            if len(results) != a.races:
                problems.append(f"{bot} on stage {stage}: {len(results)} of {a.races} races had an outcome")
            for st, _, t, _ in results:
                if st != stage:
                    problems.append(f"{bot} on stage {stage}: a race ran on stage {st}")
                if t > TIME_LIMIT:
                    problems.append(f"{bot} on stage {stage}: a race took {t:.2f} s")

    step = f", frames of 1/{a.dev_step} s" if a.dev_step else ""
    print(f"{a.races} races per stage and bot (seed {a.seed}{step}): win rate, mean and longest race time in seconds")
    print("of game time, and the expert's mean score")
    print()
    print("| stage | " + " | ".join(f"{b} wins | mean | longest" for b in bots) + " | expert score |")
    print("|---|" + "---|---|---|" * len(bots) + "---|")
    for s in stages:
        cells = []
        for b in bots:
            r = table.get((b, s), [])
            if not r:
                cells += ["-", "-", "-"]
                continue
            wins = sum(1 for _, w, _, _ in r if w)
            times = [t for _, _, t, _ in r]
            cells += [f"{100 * wins / len(r):.0f} %", f"{sum(times) / len(times):.1f}", f"{max(times):.1f}"]
        scores = [sc for _, _, _, sc in table.get(("expert", s), [])]
        cells.append(f"{sum(scores) / len(scores):.0f}" if scores else "-")
        print(f"| {s} | " + " | ".join(cells) + " |")
    total = sum(len(r) for r in table.values())
    longest = max((t for r in table.values() for _, _, t, _ in r), default=0)
    print()
    print(f"{total} races, every one with an outcome: {'yes' if not problems else 'no'}; "
          f"longest {longest:.2f} s of game time (limit {TIME_LIMIT:.0f} s); {time.time() - started:.0f} s of wall time")
    for p in problems:
        print("PROBLEM: " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
