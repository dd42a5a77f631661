#!/usr/bin/env python3
"""Plays the balance tables through with a simple player model and prints the pacing.

    python3 tools/simulate_balance.py [--data assets/JsonData] [--sessions 2] [--minutes 60]
                                      [--days 40] [--markdown]

The model follows the game's rules where they decide the pacing (prices, level gates, research,
one builder, one researcher, the vault's own builder, vault capacity on capped income, task and
stage rewards, offline earnings from the income estimate) and approximates the factory floor by
rates: each production line makes one product per processing cycle plus the production routine's
pause, workers need a fixed trip time, a box pays once when it is picked up, an airship takes an
order per minute while berths and goods allow.  The trip times are assumptions about the scene and
are listed below; they shift the absolute figures, not the shape.

The player plays `--sessions` sessions a day that add up to `--minutes` minutes, follows the task
chain, keeps every free builder and researcher busy, buys the cheapest item it can afford, upgrades
the vault when it is nearly full or when something it wants costs more than the vault holds, spends
diamonds on staff, and watches no advertisements.
"""

import argparse
import json
import math
import os
import sys

# Assumptions about the factory floor (seconds).
COLLECT_TRIP = 14.0      # a collector walks to the tree / pile and back with one load of 20
FEED_TRIP = 10.0         # the chicken feeder's round with 8 units of feed
CARRY_TRIP = 14.0        # a carrier takes a full box to the next conveyor or the warehouse
STATION_WALK = 16.0      # an order carrier: warehouse, elevator, airship and back, walking only
ROUTINE_PAUSE = 0.35     # the production routine's pause between passes (0.3 s plus a frame)
ORDER_OVERHEAD = 6.0 + 0.85 + 9.5 + 5.0   # arrive, pay, leave, player taps the money box
ORDER_INTERVAL = 60.0
TUTORIAL_SECONDS = 300   # the scripted tutorial: build, first chain, first order
TICK = 5.0               # simulation step while playing

FACTORIES = ["可可果工厂", "巧克力工厂", "糖浆工厂", "可乐工厂", "鸡蛋农场", "蛋糕工厂",
             "冰块工厂", "冰激凌工厂"]
CHAINS = [("可可果工厂", "巧克力工厂"), ("鸡蛋农场", "蛋糕工厂"), ("冰块工厂", "冰激凌工厂"),
          ("糖浆工厂", "可乐工厂")]
PAIR = {s: f for f, s in CHAINS}
STATION, AIRSHIP, VAULT = "甜品中转站", "飞艇装货区", "金库"
OFFLINE_MAX, OFFLINE_MIN, OFFLINE_SHARE = 14400, 600, 0.1


def load(folder):
    def table(name):
        with open(os.path.join(folder, name + ".json"), encoding="utf-8") as f:
            return json.load(f)
    return {n: table(n) for n in ("SweetBuilding", "SweetBuildingItem", "SweetStaff",
                                  "ResearchSweet", "SweetTask", "SweetOrder")}


class Game:
    def __init__(self, data):
        self.b = {r["ID"]: r for r in data["SweetBuilding"]}
        self.items = {r["ID"]: r for r in data["SweetBuildingItem"]}
        self.staff = {r["ID"]: r for r in data["SweetStaff"]}
        self.research = {r["ID"]: r for r in data["ResearchSweet"]}
        self.research_order = [r["ID"] for r in data["ResearchSweet"]]
        self.tasks = data["SweetTask"]
        self.orders = {r["level"]: r["SweetNumber"] for r in data["SweetOrder"]}
        self.max_step = max(t["StepID"] for t in self.tasks)
        self.level = {k: 0 for k in self.b}
        self.item_level = {k: 0 for k in self.items}
        self.staff_level = {k: 0 for k in self.staff}
        self.researched = set()
        self.price_buff = {k: 0 for k in self.b}
        self.revenue_buff = {k: 0 for k in self.b}
        self.stage_taken = set()
        self.tasks_done = set()
        self.step = 1
        self.money = 500.0
        self.diamonds = 0.0
        self.offline_mode = False
        self.build_job = None      # (building, end)
        self.vault_job = None
        self.research_job = None   # (id, end)
        self.now = 0.0
        self.active = 0.0          # seconds played
        self.log = []              # (event, ...)
        self.step_done_at = {}     # step -> (active seconds, wall seconds)
        self.vault_hints = 0       # wanted something above the capacity, vault upgrade possible
        self.vault_walls = 0       # ... and no vault upgrade possible either
        self.earned = 0.0
        self.waiting_money = 0.0   # seconds of play in the current step spent saving up
        self.short = False
        for b in (STATION, AIRSHIP, VAULT):
            self.level[b] = 1

    # -- rules ---------------------------------------------------------------------------------
    def capacity(self):
        lst = self.b[VAULT]["BuildItem"][self.level[VAULT] - 1]["ItemList"]
        return self.items[lst[0]]["Value"]

    def cur_items(self, b):
        lv = self.level[b]
        return self.b[b]["BuildItem"][lv - 1]["ItemList"] if lv > 0 else []

    def item_buff(self, b, kind):
        total = 0
        for lv in range(self.level[b]):
            for i in self.b[b]["BuildItem"][lv]["ItemList"]:
                it = self.items[i]
                if it["Type"] == kind:
                    total += self.item_level[i] * it["Value"]
        return total

    def total_level(self, b, kind):
        total = 0
        for lv in range(self.level[b]):
            for i in self.b[b]["BuildItem"][lv]["ItemList"]:
                if self.items[i]["Type"] == kind:
                    total += self.item_level[i]
                    if total > 14:
                        self.offline_mode = True
        return total

    def staff_of(self, b):
        return self.b[b]["StaffID"] if self.b[b]["StaffID"] in self.staff else None

    def revenue(self, b):
        s = self.staff_of(b)
        staff = self.staff[s]["RevenueBuff"][self.staff_level[s]] if s else 0
        return 1 + (self.item_buff(b, 1) + staff + self.revenue_buff[b]) / 100

    def produce_factor(self, b):
        s = self.staff_of(b)
        staff = sum(self.staff[s]["WorkSpeedBuff"][: self.staff_level[s]]) if s else 0
        return 1 - (self.item_buff(b, 2) + staff) / 100

    def work_factor(self, b):
        return 1 - self.item_buff(b, 4) / 100

    def belts(self, b):
        return 1 + self.item_buff(b, 3)

    def workers(self, b, kind):
        n = 1
        for lv in range(self.level[b]):
            for i in self.b[b]["BuildItem"][lv]["ItemList"]:
                it = self.items[i]
                if it["Type"] == (5 if kind == 0 else 6) and self.item_level[i] >= len(it["Price"]):
                    n += 1
        return n

    def cur_price(self, b):
        return int(self.b[b]["Price"][self.level[b]] * (1 - self.price_buff[b] / 100))

    def gate(self, b):
        lv = self.level[b]
        if lv >= self.b[b]["MaxLevel"]:
            return "null"
        return self.b[b]["DependyResearchID"][lv]

    def gate_done(self, b):
        g = self.gate(b)
        return g == "null" or g in self.researched

    def items_full(self, b):
        return all(self.item_level[i] >= len(self.items[i]["Price"]) for i in self.cur_items(b))

    def dep_ok(self, r):
        for d in r["Dependy"]:
            if d["Type"] == 1 and d["ID"] not in self.researched:
                return False
            if d["Type"] == 2 and self.level[d["ID"]] <= 0:
                return False
            if d["Type"] == 3 and self.level[d["ID"]] < d["Target"]:
                return False
        return True

    # -- the factory floor -----------------------------------------------------------------------
    def income(self):
        """(money per minute on the floor, the game's own estimate BaseMinuteGains)."""
        money = 0.0
        sweets = 0.0       # per minute into the warehouses
        for f, s in CHAINS:
            if self.level[s] <= 0:
                continue
            bf, bs = self.b[f], self.b[s]
            line_f = 60 / (bf["ProduceTime"] * self.produce_factor(f) + ROUTINE_PAUSE)
            prod_f = line_f * self.belts(f)
            raw_load, trip = (8, FEED_TRIP) if f == "鸡蛋农场" else (bf["RawProductMax"],
                                                                    COLLECT_TRIP)
            raw = self.workers(f, 0) * raw_load * 60 / (trip * self.work_factor(f))
            carry_f = self.workers(f, 1) * bf["RawProductMax"] * 60 / (CARRY_TRIP *
                                                                       self.work_factor(f))
            q_f = min(prod_f, raw, carry_f)
            line_s = 60 / (bs["ProduceTime"] * self.produce_factor(s) + ROUTINE_PAUSE)
            carry_s = self.workers(s, 1) * bs["RawProductMax"] * 60 / CARRY_TRIP
            q_s = min(line_s * self.belts(s), q_f, carry_s)
            for b, q in ((f, q_f), (s, q_s)):
                box = self.revenue(b) * self.b[b]["BaseValue"][2]
                tip = self.item_buff(b, 7) / 100 * box / 5
                money += q / self.b[b]["RawProductMax"] * (box + tip)
            sweets += q_s
        # Orders: one per minute at most, one berth per airship in flight or unpaid.
        unlocked = [s for _, s in CHAINS if self.level[s] > 0]
        n = self.orders.get(self.step, self.orders[max(self.orders)])
        if unlocked and sweets > 0:
            st, ar = self.b[STATION], self.b[AIRSHIP]
            trip = (STATION_WALK + st["ProduceTime"] * self.work_factor(STATION) +
                    ar["ProduceTime"] * self.work_factor(AIRSHIP))
            station_rate = self.workers(STATION, 1) * 60 / trip          # batches / minute
            load_time = n / station_rate * 60
            cycle = ORDER_OVERHEAD + load_time
            per_min = min(60 / ORDER_INTERVAL, self.belts(AIRSHIP) * 60 / cycle,
                          sweets / (20 * n), station_rate / n)
            lines = 2 if len(unlocked) >= 2 and n > 1 else 1
            pack = self.revenue(STATION) * st["BaseValue"][2]
            pack_tip = self.item_buff(STATION, 7) / 100 * pack / 5
            pay = self.revenue(AIRSHIP) * ar["BaseValue"][2]
            load_tip = self.item_buff(AIRSHIP, 7) / 100 * pay / 5
            money += per_min * (n * (pack + pack_tip + load_tip) + lines * pay)
        estimate = 0.0
        for b, rec in self.b.items():
            if b == VAULT or self.level[b] <= 0 or rec["ProduceTime"] <= 0:
                continue
            per = rec["factoryProduceFactor"] * 60 / (rec["ProduceTime"] * self.produce_factor(b))
            estimate += per * self.belts(b) * self.revenue(b) * rec["BaseValue"][2]
        return money, estimate

    # -- actions -------------------------------------------------------------------------------
    def add_money(self, v, can_break=False):
        cap = self.capacity()
        if can_break:
            self.money += v
        elif self.money < cap:
            self.money = min(cap, self.money + v)

    def pay(self, price):
        self.money = max(0.0, self.money - price)

    def level_up(self, b):
        self.level[b] += 1
        self.log.append((self.now, "level", b, self.level[b]))

    def complete_timers(self):
        if self.build_job and self.now >= self.build_job[1]:
            b = self.build_job[0]
            if self.level[b] == 0 and b in PAIR:
                self.level_up(PAIR[b])
            self.level_up(b)
            self.build_job = None
        if self.vault_job and self.now >= self.vault_job[1]:
            self.level_up(VAULT)
            self.vault_job = None
        if self.research_job and self.now >= self.research_job[1]:
            rid = self.research_job[0]
            r = self.research[rid]
            self.researched.add(rid)
            target = r["BuildingID"][0]
            if r["StudyType"] == 3:
                self.price_buff[target] += r["number"]
            elif r["StudyType"] == 4:
                self.revenue_buff[target] += r["number"]
            self.research_job = None
            self.log.append((self.now, "research", rid))

    def step_tasks(self):
        return [t for t in self.tasks if t["StepID"] == self.step]

    def task_count(self, t):
        b = t["BuildingID"]
        if t["Type"] in (1, 2):
            return self.level[b]
        return self.total_level(b, self.items[t["TargetID"]]["Type"])

    def collect_tasks(self):
        while self.step <= self.max_step:
            open_tasks = [t for t in self.step_tasks() if t["ID"] not in self.tasks_done]
            for t in open_tasks:
                if self.task_count(t) >= t["NeedCount"]:
                    self.tasks_done.add(t["ID"])
                    if t["RewardType"] == 1:
                        self.add_money(t["Reward"])
                    else:
                        self.diamonds += t["Reward"]
            if any(t["ID"] not in self.tasks_done for t in self.step_tasks()):
                return
            first = self.step_tasks()[0]
            if first["StepRewardType"] == 2:
                self.diamonds += first["StepReward"]
            self.step_done_at[self.step] = (self.active, self.now, self.income()[0],
                                            self.capacity(), self.waiting_money)
            self.waiting_money = 0.0
            self.step += 1

    def wanted(self):
        """Buildings, levels and items the current step asks for."""
        builds, items = set(), set()
        for t in self.step_tasks():
            if t["ID"] in self.tasks_done:
                continue
            if t["Type"] in (1, 2):
                builds.add(t["BuildingID"])
            else:
                items.add(t["BuildingID"])
        return builds, items

    def try_stage_rewards(self, b):
        if b == VAULT:
            return
        lst = self.cur_items(b)
        total = sum(len(self.items[i]["Price"]) for i in lst)
        cur = sum(self.item_level[i] for i in lst)
        thresholds = [math.ceil(total / 3), math.ceil(2 * total / 3), total]
        for stage, th in enumerate(thresholds):
            key = (b, self.level[b], stage)
            if cur == th and key not in self.stage_taken:
                self.stage_taken.add(key)
                r = self.b[b]["BuildReward"][self.level[b] - 1]["buildRewardDatas"][stage]
                if r["RewardType"] == 1:
                    self.add_money(r["RewardNum"])
                else:
                    self.diamonds += r["RewardNum"]

    def buildable(self, b):
        rec = self.b[b]
        if b == VAULT or self.level[b] >= rec["MaxLevel"]:
            return False
        if self.level[b] == 0:
            dep = rec["DependyBuildingID"]
            return b in PAIR and (dep == "null" or self.level[dep] > 0)
        return self.items_full(b) and self.gate_done(b)

    def decide(self):
        changed = True
        while changed:
            changed = False
            self.collect_tasks()
            cap = self.capacity()
            builds, item_targets = self.wanted()
            want_prices = []
            # Staff for diamonds, cheapest first.
            staff = [(self.staff[s]["Price"][self.staff_level[s]], s) for s in self.staff
                     if self.staff_level[s] < len(self.staff[s]["Price"])
                     and self.level[s[:-2]] > 0]
            staff.sort()
            if staff and staff[0][0] <= self.diamonds:
                self.diamonds -= staff[0][0]
                self.staff_level[staff[0][1]] += 1
                changed = True
                continue
            # The builder.
            if self.build_job is None:
                cands = [b for b in self.b if self.buildable(b)]
                cands.sort(key=lambda b: (b not in builds, self.cur_price(b)))
                if cands:
                    b = cands[0]
                    price = self.cur_price(b)
                    want_prices.append(price)
                    if price <= self.money:
                        self.pay(price)
                        self.build_job = (b, self.now + self.b[b]["BuildTime"][self.level[b]])
                        changed = True
                        continue
            # The researcher: level gates first, the lowest building first, then the rest.
            if self.research_job is None:
                cands = []
                for rid in self.research_order:
                    r = self.research[rid]
                    if rid in self.researched or not self.dep_ok(r):
                        continue
                    b = r["BuildingID"][0]
                    if self.level[b] <= 0:
                        continue
                    is_gate = r["StudyType"] == 1
                    cands.append((not is_gate, r["Price"], rid))
                cands.sort()
                if cands:
                    optional, price, rid = cands[0]
                    want_prices.append(price)
                    if price <= self.money * (0.6 if optional else 1.0):
                        self.pay(price)
                        self.research_job = (rid, self.now + self.research[rid]["ResearchTime"])
                        changed = True
                        continue
            # Saving up for what the step asks for: no spending on anything else meanwhile.
            saving = bool(want_prices) and self.build_job is None and any(
                b in builds and self.buildable(b) for b in self.b)
            if self.vault_job is None and VAULT in builds and self.gate_done(VAULT):
                price = self.cur_price(VAULT)
                want_prices.append(price)
                if price <= self.money:
                    self.pay(price)
                    self.vault_job = (VAULT, self.now + self.b[VAULT]["BuildTime"]
                                      [self.level[VAULT]])
                    changed = True
                    continue
                saving = True
            # Items: the step's targets first, then the cheapest of anything.
            offers = []
            for b in self.b:
                if self.level[b] <= 0 or b == VAULT:
                    continue
                for i in self.cur_items(b):
                    it = self.items[i]
                    lv = self.item_level[i]
                    if lv < len(it["Price"]):
                        offers.append((b not in item_targets, it["Price"][lv], i, b))
            offers.sort()
            if offers:
                _, price, i, b = offers[0]
                want_prices.append(price)
                if price <= self.money and not (saving and offers[0][0]):
                    self.pay(price)
                    self.item_level[i] += 1
                    self.try_stage_rewards(b)
                    self.total_level(b, self.items[i]["Type"])
                    changed = True
                    continue
            # The vault, when it is nearly full or something wanted does not fit in it.
            too_big = [p for p in want_prices if p > cap]
            if self.vault_job is None and self.level[VAULT] < self.b[VAULT]["MaxLevel"]:
                gate = self.gate(VAULT)
                if gate != "null" and gate not in self.researched:
                    r = self.research[gate]
                    if self.research_job is None and self.dep_ok(r) and r["Price"] <= self.money:
                        self.pay(r["Price"])
                        self.research_job = (gate, self.now + r["ResearchTime"])
                        changed = True
                        continue
                elif self.money >= 0.9 * cap or too_big:
                    price = self.cur_price(VAULT)
                    if price <= self.money:
                        self.pay(price)
                        self.vault_job = (VAULT, self.now + self.b[VAULT]["BuildTime"]
                                          [self.level[VAULT]])
                        changed = True
                        continue
            self.short = bool(want_prices) and min(want_prices) > self.money
            if too_big:
                self.note_vault(too_big)

    def note_vault(self, too_big):
        if self.level[VAULT] >= self.b[VAULT]["MaxLevel"]:
            self.vault_walls += 1
            return
        gate = self.gate(VAULT)
        reachable = self.cur_price(VAULT) <= self.capacity() and (
            gate == "null" or gate in self.researched or
            self.research[gate]["Price"] <= self.capacity())
        if reachable:
            self.vault_hints += 1
        else:
            self.vault_walls += 1

    def open_prices(self):
        """Cheapest open item level, next building level on offer, next research on offer."""
        items = [self.items[i]["Price"][self.item_level[i]] for b in self.b if b != VAULT
                 for i in self.cur_items(b) if self.item_level[i] < len(self.items[i]["Price"])]
        levels = [self.b[b]["Price"][self.level[b]] for b in self.b if b != VAULT and (
            0 < self.level[b] < self.b[b]["MaxLevel"] or (self.level[b] == 0 and b in PAIR))]
        research = [r["Price"] for rid, r in self.research.items() if rid not in self.researched
                    and self.dep_ok(r) and self.level[r["BuildingID"][0]] > 0]
        return (min(items, default=0), min(levels, default=0), min(research, default=0))

    # -- time ----------------------------------------------------------------------------------
    def play(self, seconds):
        end = self.now + seconds
        while self.now < end and self.step <= self.max_step:
            dt = min(TICK, end - self.now)
            money, _ = self.income()
            before = self.money
            self.add_money(money * dt / 60)
            self.earned += self.money - before
            self.now += dt
            self.active += dt
            if self.short:
                self.waiting_money += dt
            self.complete_timers()
            self.decide()

    def offline(self, seconds):
        self.now += seconds
        self.complete_timers()
        if self.offline_mode and seconds > OFFLINE_MIN:
            _, estimate = self.income()
            self.add_money(estimate * min(seconds, OFFLINE_MAX) / 60 * OFFLINE_SHARE, True)

    def tutorial(self):
        self.level["巧克力工厂"] = 1
        self.level["可可果工厂"] = 1
        self.money = 500 - self.b["巧克力工厂"]["Price"][0] + self.b[AIRSHIP]["BaseValue"][2] \
            + self.b["可可果工厂"]["BaseValue"][2] + self.b["巧克力工厂"]["BaseValue"][2]
        self.now += TUTORIAL_SECONDS
        self.active += TUTORIAL_SECONDS
        self.tutorial_done = self.active
        self.decide()


def run(data, sessions, minutes, days):
    g = Game(data)
    day = 86400
    starts = [8 * 3600 + k * (12 * 3600 // max(1, sessions - 1) if sessions > 1 else 0)
              for k in range(sessions)]
    length = minutes * 60 / sessions
    snapshots = []
    g.now = starts[0]
    g.tutorial()
    first = True
    for d in range(days):
        for k, start in enumerate(starts):
            t = d * day + start
            if not first:
                g.offline(t - g.now)
            play = length - (TUTORIAL_SECONDS if first else 0)
            first = False
            g.play(play)
            money, estimate = g.income()
            snapshots.append((d + 1, k + 1, g.step, money, estimate, g.capacity(),
                              g.level.copy(), g.money, g.diamonds, g.open_prices()))
            if g.step > g.max_step:
                return g, snapshots
    return g, snapshots


def fmt(x):
    for unit, div in (("B", 1e9), ("M", 1e6), ("K", 1e3)):
        if x >= div:
            return ("%.3g" % (x / div)) + unit
    return "%.0f" % x


def report(g, snapshots, data, markdown):
    out = []
    p = out.append
    p("tutorial done after %.1f min of play" % (g.tutorial_done / 60))
    if 1 in g.step_done_at:
        p("step 1 done after %.1f min of play" % (g.step_done_at[1][0] / 60))
    p("")
    p("| step done | play time | day | income/min | vault cap | saving up |")
    p("|---|---|---|---|---|---|")
    prev = 0
    for step in sorted(g.step_done_at):
        active, wall, income, cap, saving = g.step_done_at[step]
        span = max(1.0, active - prev)
        prev = active
        p("| %d | %.0f min | %d | %s | %s | %.0f %% |" % (
            step, active / 60, wall // 86400 + 1, fmt(income), fmt(cap),
            100 * min(1.0, saving / span)))
    p("")
    p("| day | step | income/min | estimate/min | vault | cheapest item | next level | "
      "next research | item in minutes of income |")
    p("|---|---|---|---|---|---|---|---|---|")
    for snap in snapshots:
        day, session, step, money, estimate, cap, levels, cash, diamonds, (it, lv, rs) = snap
        if session != max(s[1] for s in snapshots):
            continue
        p("| %d | %d | %s | %s | %s (Lv %d) | %s | %s | %s | %.1f |" % (
            day, min(step, g.max_step), fmt(money), fmt(estimate), fmt(cap), levels[VAULT],
            fmt(it), fmt(lv), fmt(rs), it / money if money else 0))
    p("")
    p("vault: %d times a wanted price was above the capacity with a vault upgrade in reach, "
      "%d times without one" % (g.vault_hints, g.vault_walls))
    p("reached step %d after %d days (%.0f min of play)" % (
        g.step, snapshots[-1][0], g.active / 60))
    return "\n".join(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--data", default=os.path.join(os.path.dirname(here), "assets", "JsonData"))
    ap.add_argument("--sessions", type=int, default=2)
    ap.add_argument("--minutes", type=float, default=60)
    ap.add_argument("--days", type=int, default=40)
    ap.add_argument("--markdown", action="store_true")
    args = ap.parse_args()
    data = load(args.data)
    g, snaps = run(data, args.sessions, args.minutes, args.days)
    print(report(g, snaps, data, args.markdown))


if __name__ == "__main__":
    sys.exit(main())
