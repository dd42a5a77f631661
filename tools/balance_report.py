#!/usr/bin/env python3
"""Writes docs/balance-report.md and its plots from the milestones of autoplayed runs.

    python3 tools/balance_report.py [--out ROOT] NAME=MILESTONES.jsonl ...

Each NAME is a profile (default, ads, long); its file holds the JSON lines that
`sugarworks --autoplay NAME --milestones FILE` wrote. The targets are measured on the default
profile: the tutorial within 5 minutes of play, task step 1 within 10 minutes after it, step 35
after about 21 hours of play.
"""

import argparse
import json
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

TUTORIAL_TARGET_MIN = 5
STEP1_AFTER_TUTORIAL_MIN = 10
LAST_STEP = 35
LAST_STEP_TARGET_H = 21
LAST_STEP_TOLERANCE = 0.15   # "about": within 15 %
WAIT_REASONS = ["money", "builder", "researcher", "vault", "stuck"]


def read(path):
    lines = []
    with open(path, encoding="utf-8") as f:
        for number, text in enumerate(f, 1):
            text = text.strip()
            if not text:
                continue
            try:
                lines.append(json.loads(text))
            except json.JSONDecodeError as e:
                sys.exit("%s:%d: %s" % (path, number, e))
    return lines


class Run:
    def __init__(self, name, lines):
        self.name = name
        self.lines = lines
        self.tutorial = next((l for l in lines if l["event"] == "tutorial"), None)
        self.steps = {l["step"]: l for l in lines if l["event"] == "step"}
        self.samples = [l for l in lines if l["event"] == "sample"]
        self.deadends = [l for l in lines if l["event"] == "deadend"]
        self.waits = {l["step"]: l["waits"] for l in lines if l["event"] == "waits"}
        self.end = next((l for l in lines if l["event"] == "end"), None)
        self.counts = {}
        for l in lines:
            self.counts[l["event"]] = self.counts.get(l["event"], 0) + 1

    def step_minutes(self, step):
        l = self.steps.get(step)
        return l["play"] / 60 if l else None


def fmt_min(m):
    if m is None:
        return "–"
    return "%d h %02d min" % (m // 60, round(m % 60)) if m >= 60 else "%.1f min" % m


def plot_steps(runs, path):
    fig, ax = plt.subplots(figsize=(8, 5))
    for r in runs:
        steps = sorted(r.steps)
        ax.plot([r.steps[s]["play"] / 3600 for s in steps], steps, marker=".", label=r.name)
    ax.axvline(LAST_STEP_TARGET_H, color="grey", linestyle="--", label="target for step 35 (21 h)")
    ax.set_xlabel("play time (hours)")
    ax.set_ylabel("task step done")
    ax.set_title("Play time to each task step")
    ax.grid(True, alpha=0.3)
    ax.legend()
    fig.tight_layout()
    fig.savefig(path, dpi=100)
    plt.close(fig)


def plot_economy(runs, path):
    fig, (top, bottom) = plt.subplots(2, 1, figsize=(8, 8), sharex=True)
    for r in runs:
        hours = [s["play"] / 3600 for s in r.samples]
        top.plot(hours, [max(1, s["money"]) for s in r.samples], label=r.name)
        bottom.plot(hours, [max(1, s["income"]) for s in r.samples], label=r.name)
    top.set_yscale("log")
    bottom.set_yscale("log")
    top.set_ylabel("money")
    bottom.set_ylabel("income per minute")
    bottom.set_xlabel("play time (hours)")
    top.set_title("Money and income per minute over play time")
    for ax in (top, bottom):
        ax.grid(True, alpha=0.3, which="both")
        ax.legend()
    fig.tight_layout()
    fig.savefig(path, dpi=100)
    plt.close(fig)


def plot_waits(runs, path):
    fig, ax = plt.subplots(figsize=(8, 4.5))
    bottoms = [0.0] * len(runs)
    for reason in WAIT_REASONS:
        hours = [(r.end or {}).get("waits", {}).get(reason, 0) / 3600 for r in runs]
        if not any(hours):
            continue
        ax.bar([r.name for r in runs], hours, bottom=bottoms, label=reason)
        bottoms = [b + h for b, h in zip(bottoms, hours)]
    ax.set_ylabel("hours of play spent waiting")
    ax.set_title("What the player waited for")
    ax.legend()
    ax.grid(True, axis="y", alpha=0.3)
    fig.tight_layout()
    fig.savefig(path, dpi=100)
    plt.close(fig)


def report(runs, root):
    by_name = {r.name: r for r in runs}
    default = by_name.get("default", runs[0])
    out = []
    w = out.append
    w("# Balance report")
    w("")
    w("Written by `scripts/balance` from three autoplayed runs of the real game (`sugarworks --autoplay`),")
    w("each from a fresh save (seed 1, wall clock from 2026-12-30 10:00), played through the pages and the")
    w("map only. Play time is the time the player spent in the game; the game runs on the wall clock")
    w("between sessions (constructions, research and offline earnings go on).")
    w("")
    w("| profile | sessions | advertisements |")
    w("|---|---|---|")
    w("| default | two of 30 minutes a day | none |")
    w("| ads | two of 30 minutes a day | every one offered, watched |")
    w("| long | one of 2 hours a day | none |")
    w("")
    w("## Targets (default profile)")
    w("")
    tut = default.tutorial["play"] / 60 if default.tutorial else None
    s1 = default.step_minutes(1)
    last = default.step_minutes(LAST_STEP)
    rows = [
        ("tutorial done", "≤ %d min" % TUTORIAL_TARGET_MIN, fmt_min(tut), tut is not None and tut <= TUTORIAL_TARGET_MIN),
        ("task step 1 after the tutorial", "≤ %d min" % STEP1_AFTER_TUTORIAL_MIN,
         fmt_min(s1 - tut) if s1 is not None and tut is not None else "–",
         s1 is not None and tut is not None and s1 - tut <= STEP1_AFTER_TUTORIAL_MIN),
        ("task step 35", "about %d h" % LAST_STEP_TARGET_H, fmt_min(last),
         last is not None and abs(last / 60 - LAST_STEP_TARGET_H) <= LAST_STEP_TARGET_H * LAST_STEP_TOLERANCE),
    ]
    w("| milestone | target | measured | met |")
    w("|---|---|---|---|")
    for name, target, measured, met in rows:
        w("| %s | %s | %s | %s |" % (name, target, measured, "yes" if met else "**no**"))
    w("")
    w("## Play time to each task step")
    w("")
    w("![play time to each task step](balance/steps.png)")
    w("")
    w("| step | " + " | ".join(r.name for r in runs) + " |")
    w("|---|" + "---|" * len(runs))
    w("| tutorial | " + " | ".join(fmt_min(r.tutorial["play"] / 60 if r.tutorial else None) for r in runs) + " |")
    for step in range(1, LAST_STEP + 1):
        cells = []
        for r in runs:
            l = r.steps.get(step)
            cells.append("%s (day %d)" % (fmt_min(l["play"] / 60), l["day"]) if l else "–")
        w("| %d | %s |" % (step, " | ".join(cells)))
    w("")
    w("## Money and income")
    w("")
    w("![money and income per minute over play time](balance/economy.png)")
    w("")
    w("| profile | income/min at step 10 | at step 20 | at step 35 | money at the end |")
    w("|---|---|---|---|---|")
    for r in runs:
        cells = [("%.3g" % r.steps[s]["income"]) if s in r.steps else "–" for s in (10, 20, 35)]
        w("| %s | %s | %.3g |" % (r.name, " | ".join(cells), (r.end or {}).get("money", 0)))
    w("")
    w("## Waiting on the builder and the researcher")
    w("")
    w("![what the player waited for](balance/waits.png)")
    w("")
    w("Play time in which the next purchase for the current step could not be made, by what it")
    w("waited for (money: saving up; builder: the one construction at a time; vault: the vault's own")
    w("construction; researcher: the one research at a time; stuck: nothing time would end).")
    w("")
    w("| profile | play | " + " | ".join(WAIT_REASONS) + " |")
    w("|---|---|" + "---|" * len(WAIT_REASONS))
    for r in runs:
        waits = (r.end or {}).get("waits", {})
        play = (r.end or {}).get("play", 0)
        w("| %s | %s | %s |" % (r.name, fmt_min(play / 60),
                                " | ".join("%s (%d %%)" % (fmt_min(waits.get(k, 0) / 60), round(100 * waits.get(k, 0) / max(play, 1)))
                                           for k in WAIT_REASONS)))
    w("")
    w("## Dead ends")
    w("")
    w("A dead end is a stretch of %s of play with no purchase, claim or milestone." %
      fmt_min(30))
    w("")
    any_dead = False
    for r in runs:
        for d in r.deadends:
            any_dead = True
            w("- %s, step %d, day %d, after %s of play: waiting for %s (%s)" %
              (r.name, d["step"], d["day"], fmt_min(d["play"] / 60), d["wait"], d["why"]))
    if not any_dead:
        w("None in any profile.")
    w("")
    w("## The runs")
    w("")
    w("| profile | result | play | wall | sessions | milestones | advertisements watched | refused taps |")
    w("|---|---|---|---|---|---|---|---|")
    for r in runs:
        e = r.end or {}
        result = "reached step %d" % LAST_STEP if e.get("ok") else "**failed**: " + e.get("failure", "no end line")
        milestones = sum(r.counts.get(k, 0) for k in ("tutorial", "step", "built", "level", "research", "vault"))
        w("| %s | %s | %s | day %d | %d | %d | %d | %d |" % (r.name, result, fmt_min(e.get("play", 0) / 60), e.get("day", 0),
                                                           e.get("session", 0), milestones, e.get("adsWatched", 0),
                                                           e.get("refusedTaps", 0)))
    w("")
    w("A refused tap is a click the game did not take (a button not yet shown, a row below the fold")
    w("before the list was scrolled); the player then looks again.")
    w("")
    w("## Balance changes made from these runs")
    w("")
    w("- With the tables tuned by the old simulation beside the game, the default profile reached step 35")
    w("  after 30 h 00 min of play (day 31): from the cake chain on, every construction (up to 8 h) and")
    w("  every research gate (up to 6.4 h) took a whole session, because the next session came 12 hours")
    w("  later. Research capped at 10 min (tools/gen_balance.py `RESEARCH_CAP`): 25 h 30 min. Constructions")
    w("  also capped at 20 min (`BUILD_CAP`, was 8 h): a level's research and its construction now start in")
    w("  the same session, and step 35 comes after the figure above. A cap of 15 min gave 20 h 30 min, one")
    w("  of 30 min 25 h 00 min.")
    w("")
    with open(os.path.join(root, "docs", "balance-report.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(out))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("runs", nargs="+", help="NAME=MILESTONES.jsonl")
    args = parser.parse_args()
    runs = []
    for arg in args.runs:
        name, _, path = arg.partition("=")
        if not path:
            sys.exit("expected NAME=FILE, got " + arg)
        runs.append(Run(name, read(path)))
    plots = os.path.join(args.out, "docs", "balance")
    os.makedirs(plots, exist_ok=True)
    plot_steps(runs, os.path.join(plots, "steps.png"))
    plot_economy(runs, os.path.join(plots, "economy.png"))
    plot_waits(runs, os.path.join(plots, "waits.png"))
    report(runs, args.out)
    failed = [r.name for r in runs if not (r.end or {}).get("ok")]
    if failed:
        sys.exit("these runs failed: " + ", ".join(failed))


if __name__ == "__main__":
    main()
