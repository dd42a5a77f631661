#!/usr/bin/env python3
"""Generates every balance table of assets/JsonData/ and the two configuration files.

    python3 tools/gen_balance.py [--out ROOT]      (ROOT defaults to the repository)

All numbers come from the few curves and parameters in the first section; docs/balance.md
explains them and tools/simulate_balance.py plays the result through to check the pacing.
Running the script again gives the same bytes.

The progression has one coordinate, x ("progress"): one building level is one step of x, and a
new production chain opens 2.5 levels after the one before it. Prices, values, build times and
research times all grow geometrically in x, so a later chain is the earlier one scaled up and the
vault capacity can be derived from the prices that each vault level has to cover.
"""

import argparse
import json
import math
import os
import re
import sys

# ---------------------------------------------------------------------------------------------
# Parameters
# ---------------------------------------------------------------------------------------------

G = 3.1                          # price growth per building level (one step of x)
TIER_SPAN = 2.5          # levels between the opening of one chain and the next
ITEM_BASE = 60.0         # price of the first level of a first-level item at x = 0
ITEM_STEP = 1.22         # price growth from one item level to the next
FIRST_LEVEL_SHARE = 0.8  # first-level factories' items cost this share of their partner's
SERVICE_SHARE = 0.55     # transfer station and loading area items, relative to x

UPGRADE_MULT = 9.0       # building level-up price = UPGRADE_MULT * stage base of the new level
BUILD_MULT = 7.0         # building price of a second-level factory = BUILD_MULT * its stage base
TUTORIAL_BUILD_PRICE = 300   # the chocolate factory: a new player has 500
TUTORIAL_BUILD_TIME = 8      # seconds

# Money value of one box of 20 goods (BaseValue[2]) of the chocolate chain; each later chain is
# CHAIN_STEP times the one before.
CHAIN_VALUE = {"first": 10, "second": 30}
CHAIN_STEP = 15          # value of a chain's box relative to the chain before
STATION_VALUE = 6        # per packed batch of 20 at the transfer station
AIRSHIP_VALUE = 50       # per order line at the loading area

# Seconds per product at base speed.  First-level machines run faster because only the
# second-level factories have processing-speed items.
PRODUCE_TIME = {"可可果工厂": 0.9, "巧克力工厂": 1.5, "鸡蛋农场": 1.0, "蛋糕工厂": 1.6,
                "冰块工厂": 1.1, "冰激凌工厂": 1.8, "糖浆工厂": 1.2, "可乐工厂": 2.0,
                "甜品中转站": 3.0, "飞艇装货区": 3.0}
BOX = 20                 # RawProductMax: box size, one delivery, one order batch
PRODUCE_FACTOR = 0.05    # factoryProduceFactor: one payment per box of 20 products
CARRY_FACTOR = 0.12      # zzCarryFactor

# Construction and research times (seconds) as a function of x: T0 * TIME_GROWTH ** x,
# capped, rounded to whole minutes above ten minutes.
BUILD_T0 = 90.0
BUILD_GROWTH = 2.15
# Capped so that a player of two 30-minute sessions a day can start a level's construction in
# the session its research ends in: at 8 hours every construction of the later chains cost a
# whole session, and the autoplayed default player reached step 35 after 30 hours of play.
BUILD_CAP = 20 * 60
RESEARCH_SHARE = 0.8     # research takes this share of the construction time at the same x
# A level gate's research and then the level's construction both fit into one such session.
RESEARCH_CAP = 10 * 60
VAULT_TIME_SHARE = 0.35  # the vault has its own builder, with shorter jobs

# Item effects per item level, by grade 1..5 of the item (the digit in its name).
REVENUE_VALUE = [4, 6, 8, 10, 12]     # kind 1, percent
PROCESS_VALUE = [2, 2, 2, 2, 2]       # kind 2, percent of production time saved
WORKSPEED_VALUE = [2, 2, 2, 2, 2]     # kind 4, percent of worker cycle saved
TIP_VALUE = [2, 2, 2, 2, 2]           # kind 7, percent chance
GRADED_LEVELS = 5                     # levels of kinds 1, 2, 4, 7
ITEM_WEIGHT = {1: 1.0, 2: 1.1, 4: 0.9, 7: 0.7, 3: 7.0, 5: 6.0, 6: 6.0}

# Staff: ten levels bought with diamonds.
STAFF_PRICE = [5, 8, 12, 18, 26, 36, 50, 70, 95, 125]
STAFF_REVENUE_STEP = 5     # RevenueBuff[level] = 5 * level
STAFF_SPEED_STEP = 2       # WorkSpeedBuff: 2 % per level bought
STAFF_LEVELUP_STEP = 3     # LevelUpBuff: 3 % per level bought (shown, no effect)

# Research.
GATE_PRICE_MULT = 3.0      # research Ⅰ/Ⅱ/Ⅲ, relative to the stage base of the level it opens
CONSUME_PERCENT = 15       # 消耗: building upgrade prices -15 %
CONSUME_PRICE_MULT = 4.0
REVENUE_PERCENT = 20       # 收益增加Ⅰ: revenue +20 %
REVENUE_PRICE_MULT = 6.0

# Vault: capacity of a level = VAULT_HEADROOM * the highest price in the steps it serves.
VAULT_HEADROOM = 1.3
VAULT_PRICE_SHARE = 0.45   # upgrade price = share of the current capacity
VAULT_RESEARCH_SHARE = 0.3
VAULT_MIN_CAPACITY = 2000
INT_MAX = 2 ** 31 - 1

# Rewards.
TASK_MONEY_SHARE = 0.15     # money task reward = share of what the task made the player spend
STAGE_MONEY_SHARE = [0.08, 0.12]

# ---------------------------------------------------------------------------------------------
# Names (spelled exactly as the game's enumerations)
# ---------------------------------------------------------------------------------------------

BUILDING_IDS = ["可可果工厂", "巧克力工厂", "糖浆工厂", "可乐工厂", "鸡蛋农场", "蛋糕工厂",
                "冰块工厂", "冰激凌工厂", "甜品中转站", "飞艇装货区", "金库"]
RESEARCH_UI_IDS = ["可可果工厂", "巧克力工厂", "鸡蛋农场", "蛋糕工厂", "冰块工厂", "冰激凌工厂",
                   "糖浆工厂", "可乐工厂", "金库", "甜品中转站", "飞艇装货区"]
RESEARCH_BUILDINGS = ["可可果工厂", "巧克力工厂", "糖浆工厂", "可乐工厂", "冰块工厂", "冰激凌工厂",
                      "鸡蛋农场", "蛋糕工厂", "甜品中转站", "飞艇装货区"]
RESEARCH_SUFFIXES = ["Ⅰ", "Ⅱ", "Ⅲ", "消耗", "收益增加Ⅰ"]
ROMAN = ["Ⅰ", "Ⅱ", "Ⅲ", "Ⅳ", "Ⅴ", "Ⅵ", "Ⅶ", "Ⅷ", "Ⅸ", "Ⅹ"]

ITEM_IDS = """可可果单价1, 可可果单价2, 可可果单价3, 可可果单价4, 可可果单价5, 可可果采集效率1, 可可果采集效率2, 可可果采集效率3, 可可果采集效率4, 可可果采集效率5, 可可生产线1, 可可生产线2, 可可采集员工2, 可可搬运员工3, 巧克力单价1, 巧克力单价2, 巧克力单价3, 巧克力单价4, 巧克力单价5, 巧克力订单获得小费概率1, 巧克力订单获得小费概率2, 巧克力订单获得小费概率3, 巧克力订单获得小费概率4, 巧克力订单获得小费概率5, 巧克力加工效率1, 巧克力加工效率2, 巧克力加工效率3, 巧克力加工效率4, 巧克力加工效率5, 巧克力生产线1, 巧克力生产线2, 巧克力搬运员工3, 鸡蛋单价1, 鸡蛋单价2, 鸡蛋单价3, 鸡蛋单价4, 鸡蛋单价5, 鸡蛋农场效率1, 鸡蛋农场效率2, 鸡蛋农场效率3, 鸡蛋农场效率4, 鸡蛋农场效率5, 鸡蛋生产线1, 鸡蛋生产线2, 饲养员工2, 鸡蛋搬运员工3, 蛋糕单价1, 蛋糕单价2, 蛋糕单价3, 蛋糕单价4, 蛋糕单价5, 蛋糕订单获得小费概率1, 蛋糕订单获得小费概率2, 蛋糕订单获得小费概率3, 蛋糕订单获得小费概率4, 蛋糕订单获得小费概率5, 蛋糕加工效率1, 蛋糕加工效率2, 蛋糕加工效率3, 蛋糕加工效率4, 蛋糕加工效率5, 蛋糕生产线1, 蛋糕生产线2, 蛋糕搬运员工3, 冰块单价1, 冰块单价2, 冰块单价3, 冰块单价4, 冰块单价5, 冰块采集效率1, 冰块采集效率2, 冰块采集效率3, 冰块采集效率4, 冰块采集效率5, 冰块生产线1, 冰块生产线2, 铲冰员工2, 冰块搬运员工3, 冰激凌单价1, 冰激凌单价2, 冰激凌单价3, 冰激凌单价4, 冰激凌单价5, 冰淇凌订单获得小费概率1, 冰淇凌订单获得小费概率2, 冰淇凌订单获得小费概率3, 冰淇凌订单获得小费概率4, 冰淇凌订单获得小费概率5, 冰激凌加工效率1, 冰激凌加工效率2, 冰激凌加工效率3, 冰激凌加工效率4, 冰激凌加工效率5, 冰激凌生产线1, 冰激凌生产线2, 冰激凌搬运员工3, 糖浆单价1, 糖浆单价2, 糖浆单价3, 糖浆单价4, 糖浆单价5, 糖浆采集效率1, 糖浆采集效率2, 糖浆采集效率3, 糖浆采集效率4, 糖浆采集效率5, 糖浆生产线1, 糖浆生产线2, 糖浆采集员工2, 糖浆搬运员工3, 可乐单价1, 可乐单价2, 可乐单价3, 可乐单价4, 可乐单价5, 可乐订单获得小费概率1, 可乐订单获得小费概率2, 可乐订单获得小费概率3, 可乐订单获得小费概率4, 可乐订单获得小费概率5, 可乐加工效率1, 可乐加工效率2, 可乐加工效率3, 可乐加工效率4, 可乐加工效率5, 可乐生产线1, 可乐生产线2, 可乐搬运员工3, 甜品中转站单价1, 甜品中转站单价2, 甜品中转站单价3, 甜品中转站单价4, 甜品中转站单价5, 甜品订单获得小费概率1, 甜品订单获得小费概率2, 甜品订单获得小费概率3, 甜品订单获得小费概率4, 甜品订单获得小费概率5, 甜品搬运员工1, 甜品搬运员工2, 甜品搬运员工3, 甜品中转站效率1, 甜品中转站效率2, 甜品中转站效率3, 甜品中转站效率4, 甜品中转站效率5, 飞艇装货区单价1, 飞艇装货区单价2, 飞艇装货区单价3, 飞艇装货区单价4, 飞艇装货区单价5, 飞艇订单获得小费概率1, 飞艇订单获得小费概率2, 飞艇订单获得小费概率3, 飞艇订单获得小费概率4, 飞艇订单获得小费概率5, 飞艇装货区效率1, 飞艇装货区效率2, 飞艇装货区效率3, 飞艇装货区效率4, 飞艇装货区效率5, 飞艇装货区1, 飞艇装货区2, 飞艇装货区3, 金库Ⅰ, 金库Ⅱ, 金库Ⅲ, 金库Ⅳ, 金库Ⅴ, 金库Ⅵ, 金库Ⅶ, 金库Ⅷ, 金库Ⅸ, 金库Ⅹ""".replace("\n", " ").split(", ")

# How many consecutive members of ITEM_IDS belong to each building (the list is grouped).
ITEM_GROUPS = [("可可果工厂", 14), ("巧克力工厂", 18), ("鸡蛋农场", 14), ("蛋糕工厂", 18),
               ("冰块工厂", 14), ("冰激凌工厂", 18), ("糖浆工厂", 14), ("可乐工厂", 18),
               ("甜品中转站", 18), ("飞艇装货区", 18), ("金库", 10)]

# Kind words in item names, longest first; the value is (item Type, description key).
KIND_WORDS = [("订单获得小费概率", 7), ("采集效率", 4), ("加工效率", 2), ("采集员工", 5),
              ("饲养员工", 5), ("铲冰员工", 5), ("搬运员工", 6), ("生产线", 3), ("单价", 1),
              ("效率", 4)]
VAULT_ITEM_TYPE = 0      # the vault's items only carry the capacity

CHAINS = [("可可果工厂", "巧克力工厂"), ("鸡蛋农场", "蛋糕工厂"), ("冰块工厂", "冰激凌工厂"),
          ("糖浆工厂", "可乐工厂")]
TIER = {b: t for t, pair in enumerate(CHAINS) for b in pair}
FIRST = {f for f, _ in CHAINS}
SECOND = {s for _, s in CHAINS}
PAIR = {**{f: s for f, s in CHAINS}, **{s: f for f, s in CHAINS}}
SERVICES = ["甜品中转站", "飞艇装货区"]
# Progress coordinate of the service buildings' levels 1..5.
SERVICE_X = [0.0, 1.5, 3.5, 5.5, 8.0]
MAX_LEVEL = {b: 5 for b in BUILDING_IDS}
MAX_LEVEL["金库"] = 10

# ---------------------------------------------------------------------------------------------
# The intended path: 35 task steps.  Goals:
#   ("build", b)            build b (type 1)
#   ("level", b, L)         bring b to level L (type 2)
#   ("items", b, L, frac)   bring b's level-L items, kind by kind, to frac of their levels (type 3)
#   ("vault", v)            bring the vault to level v (type 2)
# "chain" goals expand to both buildings of a chain.
# ---------------------------------------------------------------------------------------------

C, K, I, L_ = 0, 1, 2, 3   # chains: chocolate, cake, ice cream, cola
T, A = "甜品中转站", "飞艇装货区"

PLAN = [
    [("build", "巧克力工厂"), ("build", "可可果工厂"), ("items", "巧克力工厂", 1, 0.4),
     ("items", "可可果工厂", 1, 0.4)],
    [("items", "巧克力工厂", 1, 0.6), ("items", "可可果工厂", 1, 0.6)],
    [("items", "巧克力工厂", 1, 1), ("items", "可可果工厂", 1, 1)],
    [("items", T, 1, 0.4), ("items", A, 1, 0.4), ("vault", 2)],
    [("items", T, 1, 1), ("items", A, 1, 1), ("chainlevel", C, 2)],
    [("chainitems", C, 2, 0.4)],
    [("chainitems", C, 2, 0.7)],
    [("chainitems", C, 2, 1), ("vault", 3)],
    [("level", T, 2), ("level", A, 2), ("items", T, 2, 0.4), ("items", A, 2, 0.4)],
    [("items", T, 2, 1), ("items", A, 2, 1), ("chainlevel", C, 3)],
    [("chainitems", C, 3, 0.4), ("items", "可可果工厂", 3, 0.7), ("vault", 4)],
    [("chainitems", C, 3, 1), ("chainbuild", K)],
    [("chainitems", K, 1, 0.4), ("vault", 5)],
    [("chainitems", K, 1, 1), ("level", T, 3), ("level", A, 3)],
    [("items", T, 3, 1), ("items", A, 3, 1), ("chainlevel", K, 2)],
    [("chainitems", K, 2, 1), ("chainlevel", C, 4), ("vault", 6)],
    [("chainitems", C, 4, 1), ("chainlevel", K, 3)],
    [("chainitems", K, 3, 1), ("chainbuild", I)],
    [("chainitems", I, 1, 1), ("chainlevel", C, 5), ("vault", 7)],
    [("chainitems", C, 5, 1), ("chainlevel", I, 2)],
    [("chainitems", I, 2, 1), ("level", T, 4), ("level", A, 4)],
    [("items", T, 4, 1), ("items", A, 4, 1), ("chainlevel", K, 4)],
    [("chainitems", K, 4, 1), ("chainlevel", I, 3), ("vault", 8)],
    [("chainitems", I, 3, 1), ("chainbuild", L_)],
    [("chainitems", L_, 1, 1), ("chainlevel", K, 5)],
    [("chainitems", K, 5, 1), ("chainlevel", L_, 2)],
    [("chainitems", L_, 2, 1), ("chainlevel", I, 4)],
    [("chainitems", I, 4, 1), ("level", T, 5), ("level", A, 5), ("vault", 9)],
    [("items", T, 5, 1), ("items", A, 5, 1), ("chainlevel", L_, 3)],
    [("chainitems", L_, 3, 1), ("chainlevel", I, 5)],
    [("chainitems", I, 5, 1), ("chainlevel", L_, 4), ("vault", 10)],
    [("chainitems", L_, 4, 0.5)],
    [("items", "糖浆工厂", 4, 0.75), ("chainitems", L_, 4, 1)],
    [("chainlevel", L_, 5), ("chainitems", L_, 5, 0.4)],
    [("chainitems", L_, 5, 0.7), ("chainitems", L_, 5, 1)],
]
TASK_COUNT = 282
STEP_COUNT = 35


# ---------------------------------------------------------------------------------------------
# Helpers
# ---------------------------------------------------------------------------------------------

def nice(x):
    """Rounds a price to two significant digits (three from 100 000 on), as players expect."""
    if x <= 0:
        return 0
    if x < 10:
        return max(1, int(round(x)))
    digits = 2 if x < 100000 else 3
    scale = 10 ** (int(math.floor(math.log10(x))) - digits + 1)
    return int(round(x / scale) * scale)


def nice_time(seconds):
    """Whole seconds below a minute, whole minutes below an hour, then whole 5 minutes."""
    if seconds < 60:
        return int(round(seconds))
    if seconds < 3600:
        return int(round(seconds / 60)) * 60
    return int(round(seconds / 300)) * 300


def parse_item(name):
    """Splits an item ID into (prefix, kind word, Type, grade)."""
    if name.startswith("金库"):
        return "金库", "金库", VAULT_ITEM_TYPE, ROMAN.index(name[2:]) + 1
    m = re.match(r"^(.*?)(\d)$", name)
    stem, grade = m.group(1), int(m.group(2))
    for word, kind in KIND_WORDS:
        if stem.endswith(word):
            return stem[: -len(word)], word, kind, grade
    # "飞艇装货区1".."3": the loading area's parking places, one production line each.
    return stem, "泊位", 3, grade


def item_level_of(building, kind, grade):
    """The building level whose item list holds this item."""
    if kind in (1, 2, 4, 7):
        return grade
    if building in SERVICES:             # 甜品搬运员工1..3, 飞艇装货区1..3
        return grade + 1
    if kind == 3:                        # 生产线1, 生产线2
        return {1: 2, 2: 4}[grade]
    return grade                         # 采集员工2 at level 2, 搬运员工3 at level 3


def item_value(kind, grade):
    if kind == 1:
        return REVENUE_VALUE[grade - 1]
    if kind == 2:
        return PROCESS_VALUE[grade - 1]
    if kind == 4:
        return WORKSPEED_VALUE[grade - 1]
    if kind == 7:
        return TIP_VALUE[grade - 1]
    return 1                             # one production line or one worker


def item_levels(kind):
    return GRADED_LEVELS if kind in (1, 2, 4, 7) else 1


def progress(building, level):
    """The progress coordinate x of a building level."""
    if building in SERVICES:
        return SERVICE_X[level - 1]
    return TIER[building] * TIER_SPAN + (level - 1)


def stage_base(building, level):
    """Price of the first level of a weight-1 item at this building level."""
    base = ITEM_BASE * G ** progress(building, level)
    if building in FIRST:
        base *= FIRST_LEVEL_SHARE
    if building in SERVICES:
        base *= SERVICE_SHARE
    return base


def build_time_at(x):
    return nice_time(min(BUILD_CAP, BUILD_T0 * BUILD_GROWTH ** x))


# ---------------------------------------------------------------------------------------------
# Tables
# ---------------------------------------------------------------------------------------------

class Balance:
    def __init__(self):
        self.items = {}          # ID -> record
        self.items_by_level = {b: [[] for _ in range(MAX_LEVEL[b])] for b in BUILDING_IDS}
        self.buildings = {}
        self.research = []
        self.tasks = []
        self.done_frac = {}      # (building, level) -> share of its items asked for so far
        self.make_items()
        self.make_buildings()
        self.make_research()
        self.make_tasks()
        self.make_vault()

    # -- items --------------------------------------------------------------------------------
    def make_items(self):
        assert len(ITEM_IDS) == 174, len(ITEM_IDS)
        assert len(set(ITEM_IDS)) == 174
        pos = 0
        for building, count in ITEM_GROUPS:
            for index in range(count):
                name = ITEM_IDS[pos]
                pos += 1
                prefix, word, kind, grade = parse_item(name)
                if building == "金库":
                    level = grade
                    prices = [1]         # no rule reads it; filled in by make_vault
                else:
                    level = item_level_of(building, kind, grade)
                    base = stage_base(building, level) * ITEM_WEIGHT[kind]
                    prices = [nice(base * ITEM_STEP ** j) for j in range(item_levels(kind))]
                self.items[name] = {
                    "ID": name,
                    "Name": name,
                    "Des": ("金库容量" if word == "金库" else word) + "描述",
                    "IconName": "Img_dj_" + word,
                    "Type": kind,
                    "Value": 0 if building == "金库" else item_value(kind, grade),
                    "Price": prices,
                    "BuildingID": building,
                    "IndexId": index + 1,
                }
                self.items_by_level[building][level - 1].append(name)
        assert pos == 174

    # -- buildings ----------------------------------------------------------------------------
    def make_buildings(self):
        for number, b in enumerate(BUILDING_IDS, start=1):
            top = MAX_LEVEL[b]
            if b == "金库":
                self.buildings[b] = None      # filled by make_vault
                continue
            price, times = [], []
            for level in range(top):     # index = current level
                if level == 0:
                    if b in ("巧克力工厂", "可可果工厂"):
                        price.append(TUTORIAL_BUILD_PRICE)
                        times.append(TUTORIAL_BUILD_TIME)
                    elif b in SECOND or b in FIRST:
                        s = b if b in SECOND else PAIR[b]
                        price.append(nice(BUILD_MULT * stage_base(s, 1)))
                        times.append(build_time_at(progress(s, 1)))
                    else:                # raised to level 1 at the first start
                        price.append(0)
                        times.append(0)
                else:
                    price.append(nice(UPGRADE_MULT * stage_base(b, level + 1)))
                    times.append(build_time_at(progress(b, level + 1)))
            gates = ["null", "null"] + [b + s for s in ("Ⅰ", "Ⅱ", "Ⅲ")]
            rec = self.building_record(b, number, price, times, gates)
            self.buildings[b] = rec

    def building_record(self, b, number, price, times, gates):
        top = MAX_LEVEL[b]
        if b in FIRST:
            value, employees, dep = CHAIN_VALUE["first"] * self.chain_scale(b), [0, 1], PAIR[b]
        elif b in SECOND:
            value, employees = CHAIN_VALUE["second"] * self.chain_scale(b), [1]
            dep = "null" if TIER[b] == 0 else CHAINS[TIER[b] - 1][1]
        elif b == "甜品中转站":
            value, employees, dep = STATION_VALUE, [1], "null"
        elif b == "飞艇装货区":
            value, employees, dep = AIRSHIP_VALUE, [], "null"
        else:
            value, employees, dep = 0, [], "null"
        rewards = []
        for level in range(1, top + 1):
            rewards.append({"buildRewardDatas": self.stage_rewards(b, level)})
        return {
            "ID": b,
            "Name": b,
            "Des": b + "描述",
            "IconName": "Img_jz_" + b,
            "PreviewPictureName": "Img_yl_" + b,
            "Property": [],
            "BaseValue": [0, 0, int(value)],
            "MaxLevel": top,
            "StaffID": (b + "精灵") if b != "金库" else "null",
            "Price": price,
            "BuildTime": times,
            "BuildReward": rewards,
            "BuildItem": [{"ItemList": list(lst)} for lst in self.items_by_level[b]],
            "DependyResearchID": gates,
            "DependyBuildingID": dep,
            "EmployeeType": employees,
            "ProduceTime": PRODUCE_TIME.get(b, 0.0),
            "ProduceCostNum": 1,
            "ProductMax": BOX * 3 if b != "金库" else 0,
            "RawProductMax": BOX if b != "金库" else 0,
            "factoryProduceFactor": PRODUCE_FACTOR if b not in SERVICES else
            (0.25 if b == "甜品中转站" else 0.04),
            "zzCarryFactor": CARRY_FACTOR,
            "Capacity": [],
        }

    @staticmethod
    def chain_scale(b):
        return CHAIN_STEP ** TIER[b]

    def level_item_cost(self, b, level):
        return sum(sum(self.items[i]["Price"]) for i in self.items_by_level[b][level - 1])

    def stage_rewards(self, b, level):
        if b == "金库":
            cost = 0
        else:
            cost = self.level_item_cost(b, level)
        tier = TIER.get(b, 1)
        diamonds = 3 + 2 * level + 2 * tier
        out = []
        for stage in range(1, 4):
            if stage < 3 and cost > 0:
                kind, num = 1, nice(cost * STAGE_MONEY_SHARE[stage - 1])
            else:
                kind, num = 2, diamonds if b != "金库" else 0
            out.append({"Level": level, "RewardStage": stage, "RewardType": kind, "RewardNum": num})
        return out

    # -- research -----------------------------------------------------------------------------
    def make_research(self):
        study = {b: i + 1 for i, b in enumerate(RESEARCH_UI_IDS)}
        for b in RESEARCH_BUILDINGS:
            for index, suffix in enumerate(RESEARCH_SUFFIXES):
                rid = b + suffix
                deps, study_type, number = [], 1, 0
                if suffix in ("Ⅰ", "Ⅱ", "Ⅲ"):
                    grade = ("Ⅰ", "Ⅱ", "Ⅲ").index(suffix) + 1
                    opens = grade + 2                       # Ⅰ opens level 3
                    price = GATE_PRICE_MULT * stage_base(b, opens)
                    x = progress(b, opens) - 0.5
                    if grade == 1:
                        if b in FIRST:
                            deps.append({"Type": 1, "ID": PAIR[b] + "Ⅰ", "Target": 0})
                        elif b == "飞艇装货区":
                            deps.append({"Type": 1, "ID": "甜品中转站Ⅰ", "Target": 0})
                    else:
                        deps.append({"Type": 1, "ID": b + ("Ⅰ", "Ⅱ")[grade - 2], "Target": 0})
                        deps.append({"Type": 3, "ID": b, "Target": grade + 1})
                elif suffix == "消耗":
                    study_type, number = 3, CONSUME_PERCENT
                    price = CONSUME_PRICE_MULT * stage_base(b, 2)
                    x = progress(b, 2)
                    deps.append({"Type": 1, "ID": b + "Ⅰ", "Target": 0})
                else:
                    study_type, number = 4, REVENUE_PERCENT
                    price = REVENUE_PRICE_MULT * stage_base(b, 3)
                    x = progress(b, 3)
                    deps.append({"Type": 1, "ID": b + "Ⅱ", "Target": 0})
                    deps.append({"Type": 3, "ID": b, "Target": 3})
                self.research.append(self.research_record(rid, study[b], index, price, x, deps,
                                                          study_type, b, number))

    def research_record(self, rid, study, index, price, x, deps, study_type, b, number):
        seconds = nice_time(min(RESEARCH_CAP, BUILD_CAP * RESEARCH_SHARE, BUILD_T0 * BUILD_GROWTH ** x * RESEARCH_SHARE))
        return {
            "ID": rid,
            "StudyID": study,
            "Name": rid,
            "Des": rid + "描述",
            "IconName": "Img_yj_" + ("消耗" if "消耗" in rid else "收益" if "收益" in rid
                                     else "金库" if rid.startswith("金库") else "等级"),
            "Price": nice(price),
            "ResearchTime": seconds,
            "costDiamond": math.ceil(seconds / 60),
            "Dependy": deps,
            "StudyType": study_type,
            "BuildingID": [b],
            "Index": index,
            "number": number,
        }

    # -- tasks --------------------------------------------------------------------------------
    def expand(self, goal):
        kind = goal[0]
        if kind == "chainlevel":
            f, s = CHAINS[goal[1]]
            return [("level", s, goal[2]), ("level", f, goal[2])]
        if kind == "chainitems":
            f, s = CHAINS[goal[1]]
            return [("items", s, goal[2], goal[3]), ("items", f, goal[2], goal[3])]
        if kind == "chainbuild":
            f, s = CHAINS[goal[1]]
            return [("build", s), ("build", f)]
        return [goal]

    def kind_total(self, b, kind, upto_level, frac_level, frac):
        """Total item level of one kind after all levels below frac_level are full and the
        items of frac_level are at frac of their levels."""
        total = 0
        for level in range(1, upto_level + 1):
            for name in self.items_by_level[b][level - 1]:
                it = self.items[name]
                if it["Type"] != kind:
                    continue
                n = len(it["Price"])
                total += n if level < frac_level else math.ceil(n * frac - 1e-9)
        return total

    def make_tasks(self):
        assert len(PLAN) == STEP_COUNT
        number = 0
        self.step_prices = []     # per step: prices the player meets in it
        for step, goals in enumerate(PLAN, start=1):
            prices = []
            for goal in [g for raw in goals for g in self.expand(raw)]:
                for task in self.goal_tasks(goal, prices):
                    number += 1
                    task["ID"] = "task_%d" % number
                    task["StepID"] = step
                    self.tasks.append(task)
            self.step_prices.append(prices)
        assert number == TASK_COUNT, "plan gives %d tasks, want %d" % (number, TASK_COUNT)
        # The first task of each step carries the step reward.
        for step in range(1, STEP_COUNT + 1):
            first = next(t for t in self.tasks if t["StepID"] == step)
            first["StepRewardType"] = 2
            first["StepReward"] = 10 + 3 * step
        seen = set()
        for t in self.tasks:
            assert t["Des"] not in seen, t["Des"]
            seen.add(t["Des"])

    def task(self, kind, building, need, reward_type, reward, target="null"):
        return {"ID": "", "StepID": 0, "Des": "", "Type": kind, "TargetID": target,
                "NeedCount": need, "RewardType": reward_type, "Reward": int(reward),
                "BuildingID": building, "StepRewardType": 0, "StepReward": 0}

    def goal_tasks(self, goal, prices):
        kind = goal[0]
        if kind == "build":
            b = goal[1]
            t = self.task(1, b, 1, 2, 10 + 5 * TIER[b])
            t["Des"] = "建造" + b
            if b in SECOND:
                prices.append(self.buildings[b]["Price"][0])
            return [t]
        if kind == "level":
            b, level = goal[1], goal[2]
            t = self.task(2, b, level, 2, 5 + 2 * level + 3 * TIER.get(b, 1))
            t["Des"] = b + "升到%d级" % level
            prices.append(self.buildings[b]["Price"][level - 1])
            for r in self.research:
                if r["ID"] == self.buildings[b]["DependyResearchID"][level - 1]:
                    prices.append(r["Price"])
            return [t]
        if kind == "vault":
            v = goal[1]
            t = self.task(2, "金库", v, 2, 5 + v)
            t["Des"] = "金库升到%d级" % v
            t["_vault"] = v
            return [t]
        b, level, frac = goal[1], goal[2], goal[3]
        out = []
        for name in self.items_by_level[b][level - 1]:
            it = self.items[name]
            n = len(it["Price"])
            if frac < 1 and n == 1:
                continue                     # single-level items only in the full goal
            need = self.kind_total(b, it["Type"], level, level, frac)
            done_before = self.kind_total(b, it["Type"], level, level, 0)
            bought = need - done_before
            spent = sum(it["Price"][: math.ceil(n * frac - 1e-9)])
            prev = math.ceil(n * self.prev_frac(b, level, frac) - 1e-9)
            spent -= sum(it["Price"][:prev])
            prices.extend(it["Price"][prev: math.ceil(n * frac - 1e-9)])
            if bought <= 0 and prev >= n:
                continue
            t = self.task(3, b, need, 1, max(10, nice(spent * TASK_MONEY_SHARE)), target=name)
            t["Des"] = "%s%s总等级达到%d" % (b, self.kind_label(it), need)
            out.append(t)
        self.done_frac[(b, level)] = frac
        return out

    def prev_frac(self, b, level, frac):
        """The share of this level's items that earlier goals already asked for."""
        return self.done_frac.get((b, level), 0)

    @staticmethod
    def kind_label(it):
        return {1: "单价", 2: "加工效率", 3: "生产线", 4: "效率", 5: "员工", 6: "搬运员工",
                7: "小费概率"}[it["Type"]]

    # -- vault --------------------------------------------------------------------------------
    def make_vault(self):
        top = MAX_LEVEL["金库"]
        # The step at which each vault level is asked for.
        asked = {1: 1}
        for t in self.tasks:
            if "_vault" in t:
                asked[t["_vault"]] = t["StepID"]
        assert sorted(asked) == list(range(1, top + 1)), asked
        capacity = []
        for v in range(1, top + 1):
            first = asked[v]
            last = asked[v + 1] if v < top else STEP_COUNT
            band = [p for s in range(first, last + 1) for p in self.step_prices[s - 1]]
            cap = max(VAULT_MIN_CAPACITY, VAULT_HEADROOM * max(band))
            if capacity:
                cap = max(cap, capacity[-1] * 2)
            capacity.append(min(INT_MAX, nice(cap)))
        price = [0] + [nice(VAULT_PRICE_SHARE * capacity[v - 1]) for v in range(1, top)]
        for v, cap in enumerate(capacity, start=1):
            # The vault grows by its building level, never by this item; its one price is the
            # price that opened the level, so that a page showing it shows something true.
            self.items[ROMAN_ITEM(v)]["Value"] = cap
            self.items[ROMAN_ITEM(v)]["Price"] = [max(1, price[v - 1])]
        times = [0] + [nice_time(build_time_at(self.step_x(asked[v + 1])) * VAULT_TIME_SHARE)
                       for v in range(1, top)]
        gates = ["null"] * top
        for grade, level in enumerate((3, 5, 7, 9)):
            gates[level] = "金库" + ROMAN[grade]
        rec = self.building_record("金库", 11, price, times, gates)
        rec["Capacity"] = [float(c) for c in capacity]
        self.buildings["金库"] = rec
        # Vault research: Ⅰ is needed at level 3 to reach 4, and so on.
        for grade, level in enumerate((3, 5, 7, 9)):
            rid = "金库" + ROMAN[grade]
            deps = [] if grade == 0 else [{"Type": 1, "ID": "金库" + ROMAN[grade - 1], "Target": 0},
                                          {"Type": 3, "ID": "金库", "Target": level}]
            x = self.step_x(asked[level + 1])
            self.research.append(self.research_record(
                rid, RESEARCH_UI_IDS.index("金库") + 1, grade,
                VAULT_RESEARCH_SHARE * capacity[level - 1], x, deps, 1, "金库", 0))
        self.capacity = capacity

    def step_x(self, step):
        """The progress coordinate at the start of a task step (from the plan's level goals)."""
        best = 0.0
        for t in self.tasks:
            if t["StepID"] <= step and t["Type"] == 2 and t["BuildingID"] != "金库":
                best = max(best, progress(t["BuildingID"], t["NeedCount"]))
            if t["StepID"] <= step and t["Type"] == 1:
                best = max(best, progress(t["BuildingID"], 1))
        return best

    # -- the rest ----------------------------------------------------------------------------
    def staff(self):
        out = []
        for b in BUILDING_IDS[:10]:
            sid = b + "精灵"
            top = len(STAFF_PRICE)
            out.append({
                "ID": sid,
                "Name": sid,
                "Des": sid + "描述",
                "IconName": "Img_jl_" + b,
                "RevenueBuff": [STAFF_REVENUE_STEP * lv for lv in range(top + 1)],
                "WorkSpeedBuff": [STAFF_SPEED_STEP] * top + [0],
                "LevelUpBuff": [STAFF_LEVELUP_STEP] * top + [0],
                "Price": list(STAFF_PRICE),
            })
        return out

    def research_ui(self):
        return [{"ID": b, "StudyID": i + 1, "Name": b, "Des": b + "研究描述",
                 "IconName": "Img_jz_" + b} for i, b in enumerate(RESEARCH_UI_IDS)]

    def sweet_change(self):
        out = []
        for b in BUILDING_IDS[:8]:
            r = self.buildings[b]
            out.append({"ID": b, "BuildingID": b, "ProduceTime": r["ProduceTime"],
                        "ProduceCostNum": r["ProduceCostNum"], "ProductMax": r["ProductMax"],
                        "RawProductMax": r["RawProductMax"]})
        return out

    def orders(self):
        # Batches of 20 per order: grows with the step so that an order keeps pace with what the
        # factories make in about a minute and a half.
        out = []
        for n in range(1, 31):
            out.append({"ID": "order_%d" % n, "level": n,
                        "SweetNumber": max(1, int(round(1.0 * 1.105 ** (n - 1))))})
        return out

    @staticmethod
    def reward(kind, num):
        return {"IconName": "Img_reward_钞票" if kind == 1 else "Img_reward_钻石",
                "RewardType": kind, "RewardNum": num}

    def daily(self):
        # Entry 0 is the first week, entry 1 every later week.  Money is minutes of income.
        days = [((1, 30), (1, 45)), ((2, 15), (2, 20)), ((1, 60), (1, 90)), ((2, 25), (2, 30)),
                ((1, 120), (1, 150)), ((2, 40), (2, 50)), ((2, 80), (2, 100))]
        return [{"ID": "daily_%d" % (d + 1), "Des": "第%d天" % (d + 1),
                 "RewardDatas": [self.reward(*first), self.reward(*later)]}
                for d, (first, later) in enumerate(days)]

    def online(self):
        slots = [(5, (1, 10), (1, 15)), (15, (2, 10), (2, 15)), (30, (1, 30), (1, 40)),
                 (60, (2, 25), (2, 30))]
        return [{"ID": "online_%d" % (i + 1), "TargetMinutes": m,
                 "RewardDatas": [self.reward(*first), self.reward(*later)]}
                for i, (m, first, later) in enumerate(slots)]

    def task_table(self):
        return [{"ID": "task_1", "Des": "欢迎来到甜品工厂", "Type": 0, "TargetID": "null",
                 "NeedCount": 0, "RewardType": 1, "Reward": 0, "BuildingID": "null", "StateID": 1}]

    def sweet_tasks(self):
        out = []
        for t in self.tasks:
            t = dict(t)
            t.pop("_vault", None)
            out.append(t)
        return out


def ROMAN_ITEM(v):
    return "金库" + ROMAN[v - 1]


# ---------------------------------------------------------------------------------------------
# Localization
# ---------------------------------------------------------------------------------------------

LANG_COLUMNS = ["English", "Chinese", "ChineseTraditional", "German", "Spanish", "French",
                "Indonesian", "Italian", "Japanese", "Korean", "Portuguese", "Russian", "Thai",
                "Turkish", "Vietnamese"]

BUILDING_EN = {"可可果工厂": "Cocoa Fruit Factory", "巧克力工厂": "Chocolate Factory",
               "糖浆工厂": "Syrup Factory", "可乐工厂": "Cola Factory", "鸡蛋农场": "Egg Farm",
               "蛋糕工厂": "Cake Factory", "冰块工厂": "Ice Factory",
               "冰激凌工厂": "Ice Cream Factory", "甜品中转站": "Sweets Transfer Station",
               "飞艇装货区": "Airship Loading Area", "金库": "Money Vault"}
BUILDING_DES = {
    "可可果工厂": ("Workers shake the cocoa trees; the machines grind the fruit into cocoa powder.",
              "员工摇动可可树，机器把可可果磨成可可粉。"),
    "巧克力工厂": ("Turns cocoa powder into chocolate bars for the airships.",
              "把可可粉做成巧克力，装上飞艇卖出。"),
    "糖浆工厂": ("Bees and pumps make the sweet syrup that cola needs.",
             "蜜蜂和泵站制作可乐所需的甜糖浆。"),
    "可乐工厂": ("Mixes syrup into fizzy cola, the most valuable sweet of all.",
             "把糖浆调成冒泡的可乐，最值钱的甜品。"),
    "鸡蛋农场": ("Well-fed chickens lay the eggs for the cake factory.",
             "吃饱的母鸡为蛋糕工厂下蛋。"),
    "蛋糕工厂": ("The robot arm bakes fresh eggs into cakes.", "机械臂把新鲜鸡蛋烤成蛋糕。"),
    "冰块工厂": ("Workers shovel ice from the glacier and crush it into shaved ice.",
             "员工从冰堆铲冰，压成冰沙。"),
    "冰激凌工厂": ("Freezes shaved ice into ice cream cones.", "把冰沙冻成冰激凌。"),
    "甜品中转站": ("Stores every sweet in its warehouse and packs the airship orders.",
              "把甜品存进仓库，并为飞艇订单打包。"),
    "飞艇装货区": ("Airships park here, take their orders on board and pay for them.",
              "飞艇在这里停靠、装货并支付订单。"),
    "金库": ("Holds your money. Its level decides how much money you can keep.",
           "存放钞票。金库等级决定你最多能存多少钱。"),
}
PREFIX_EN = {"可可果": "Cocoa Fruit", "可可": "Cocoa", "巧克力": "Chocolate", "鸡蛋": "Egg",
             "鸡蛋农场": "Egg Farm", "蛋糕": "Cake", "冰块": "Ice", "冰激凌": "Ice Cream",
             "冰淇凌": "Ice Cream", "糖浆": "Syrup", "可乐": "Cola",
             "甜品中转站": "Transfer Station", "甜品": "Sweets", "飞艇装货区": "Loading Area",
             "飞艇": "Airship", "": ""}
KIND_EN = {"单价": "Unit Price", "采集效率": "Collecting Speed", "效率": "Efficiency",
           "加工效率": "Processing Speed", "生产线": "Production Line", "采集员工": "Collector",
           "饲养员工": "Chicken Feeder", "铲冰员工": "Ice Shoveller", "搬运员工": "Carrier",
           "订单获得小费概率": "Tip Chance", "泊位": "Airship Berth", "金库": "Vault"}
KIND_ZH = {"订单获得小费概率": "小费概率", "泊位": "飞艇泊位"}
ITEM_DES = {
    "单价": ("Every box pays more. Revenue +**%", "每箱收入提高。收益 +**%"),
    "采集效率": ("Workers collect faster. Work time -**%", "员工采集更快。工作时间 -**%"),
    "效率": ("Workers pack and load faster. Work time -**%", "员工打包装货更快。工作时间 -**%"),
    "加工效率": ("Machines process faster. Production time -**%", "机器加工更快。生产时间 -**%"),
    "生产线": ("Adds one more production line. Extra lines: **", "增加一条生产线。已增加：**"),
    "采集员工": ("Hires one more collector.", "雇佣一名采集员工。"),
    "饲养员工": ("Hires one more chicken feeder.", "雇佣一名饲养员工。"),
    "铲冰员工": ("Hires one more ice shoveller.", "雇佣一名铲冰员工。"),
    "搬运员工": ("Hires one more carrier.", "雇佣一名搬运员工。"),
    "订单获得小费概率": ("Chance of a tip on every delivery: **%", "每次交货获得小费的概率：**%"),
    "泊位": ("Opens one more airship berth. Extra berths: **", "开放一个飞艇泊位。已开放：**"),
    "金库容量": ("Raises the money the vault can hold.", "提高金库可存放的钞票上限。"),
}
ROMAN_EN = ["I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"]

FIXED_KEYS = {
    "完成所有任务获得奖励": ("Complete all tasks to get the reward", "完成所有任务获得奖励"),
    "钱不够了": ("Not enough money", "钱不够了"),
    "钻石不够了": ("Not enough diamonds", "钻石不够了"),
    "完成任务！": ("Task completed!", "完成任务！"),
    "所有任务已完成！": ("All tasks completed!", "所有任务已完成！"),
    "有订单的报酬可以领取！": ("An order's payment can be collected!", "有订单的报酬可以领取！"),
    "需要完成建筑:xx": ("Build xx first", "需要完成建筑:xx"),
    "建筑工正在忙！": ("The builder is busy!", "建筑工正在忙！"),
    "建筑工忙碌描述": ("Only one building can be built or upgraded at a time. Wait for it, or "
                "finish it now with diamonds.",
                "同一时间只能建造或升级一座建筑。等待完成，或使用钻石立即完成。"),
    "研究员正在忙！": ("The researcher is busy!", "研究员正在忙！"),
    "研究员忙碌描述": ("Only one research can run at a time. Wait for it, or finish it now "
                "with diamonds.", "同一时间只能进行一项研究。等待完成，或使用钻石立即完成。"),
    "提高房间等级上限": ("Raise the room's level cap", "提高房间等级上限"),
    "研究 xxx 后解锁": ("Unlocked after researching xxx", "研究 xxx 后解锁"),
    "建造 xxx，解锁相关研究。": ("Build xxx to unlock the related research.",
                       "建造 xxx，解锁相关研究。"),
    "需要完成研究:xx": ("Research xx first", "需要完成研究:xx"),
    "获取钞票": ("Get money", "获取钞票"),
    "获取钻石": ("Get diamonds", "获取钻石"),
    "Need research: xx": ("Need research: xx", "需要研究：xx"),
    "收费增加": ("Higher charges", "收费增加"),
    "加快工作速度": ("Faster work", "加快工作速度"),
    "减少升级时间": ("Shorter upgrades", "减少升级时间"),
    "欢迎来到甜品工厂": ("Welcome to the sweets factory", "欢迎来到甜品工厂"),
}


def item_texts(name):
    prefix, word, kind, grade = parse_item(name)
    if word == "金库":
        return "Vault " + ROMAN_EN[grade - 1], name
    en_prefix = PREFIX_EN[prefix]
    if word == "泊位":
        return "Airship Berth %d" % grade, "飞艇泊位%d" % grade
    en = ("%s %s %d" % (en_prefix, KIND_EN[word], grade)).strip()
    zh = "%s%s%d" % (prefix, KIND_ZH.get(word, word), grade)
    return en, zh


def research_texts(rid):
    b = next(x for x in BUILDING_IDS if rid.startswith(x))
    suffix = rid[len(b):]
    en_b = BUILDING_EN[b]
    if b == "金库":
        grade = ROMAN.index(suffix) + 1
        # Same key as the vault item of that numeral, hence the same text.
        name = ("Vault " + ROMAN_EN[grade - 1], rid)
        level = 2 * grade + 2
        des = ("Lets the vault grow to level %d." % level, "金库可以升到%d级。" % level)
        return name, des
    if suffix in ("Ⅰ", "Ⅱ", "Ⅲ"):
        grade = ("Ⅰ", "Ⅱ", "Ⅲ").index(suffix) + 1
        name = ("%s %s" % (en_b, ROMAN_EN[grade - 1]), rid)
        des = ("Lets the %s grow to level %d." % (en_b, grade + 2),
               "%s可以升到%d级。" % (b, grade + 2))
    elif suffix == "消耗":
        name = ("%s Savings" % en_b, rid)
        des = ("Upgrades of the %s cost %d%% less." % (en_b, CONSUME_PERCENT),
               "%s的升级价格降低%d%%。" % (b, CONSUME_PERCENT))
    else:
        name = ("%s Revenue I" % en_b, rid)
        des = ("The %s earns %d%% more." % (en_b, REVENUE_PERCENT),
               "%s的收益提高%d%%。" % (b, REVENUE_PERCENT))
    return name, des


def task_texts(t, items):
    b = t["BuildingID"]
    en_b = BUILDING_EN[b]
    if t["Type"] == 1:
        return "Build the %s" % en_b
    if t["Type"] == 2:
        return "Upgrade the %s to level %d" % (en_b, t["NeedCount"])
    it = items[t["TargetID"]]
    kind_en = {1: "unit price", 2: "processing speed", 3: "production lines" if b not in SERVICES
               else "airship berths", 4: "efficiency", 5: "collectors", 6: "carriers",
               7: "tip chance"}[it["Type"]]
    return "Raise the %s %s to Lv.%d" % (en_b, kind_en, t["NeedCount"])


def task_texts_zh(t, items):
    b = t["BuildingID"]
    if t["Type"] == 1:
        return "建造%s" % b
    if t["Type"] == 2:
        return "将%s升到%d级" % (b, t["NeedCount"])
    it = items[t["TargetID"]]
    kind_zh = {1: "单价", 2: "加工效率", 3: "生产线" if b not in SERVICES else "飞艇泊位",
               4: "效率", 5: "采集员工", 6: "搬运员工", 7: "小费概率"}[it["Type"]]
    return "将%s的%s提升到%d级" % (b, kind_zh, t["NeedCount"])


TEXTS_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "texts")


def page_texts():
    """The texts of pages and the tutorial: tools/texts/*.json, one file per area of the game,
    each an object {key: {"English": ..., "Chinese": ...}}."""
    texts = {}
    if not os.path.isdir(TEXTS_DIR):
        return texts
    for name in sorted(os.listdir(TEXTS_DIR)):
        if not name.endswith(".json"):
            continue
        path = os.path.join(TEXTS_DIR, name)
        with open(path, encoding="utf-8") as f:
            entries = json.load(f)
        for key, row in entries.items():
            if set(row) != {"English", "Chinese"} or not all(row.values()):
                raise SystemExit("%s: %r needs a non-empty English and Chinese text" % (path, key))
            if key in texts and texts[key] != (row["English"], row["Chinese"]):
                raise SystemExit("%s: %r is given elsewhere with other texts" % (path, key))
            texts[key] = (row["English"], row["Chinese"])
    return texts


def localization(bal, tables):
    loc = {}

    def put(key, en, zh):
        assert key, "empty key"
        if key in loc and loc[key] != (en, zh):
            raise SystemExit("localization key %r given twice with different texts" % key)
        loc[key] = (en, zh)

    for b in BUILDING_IDS:
        put(b, BUILDING_EN[b], b)
        put(b + "描述", *BUILDING_DES[b])
        if b != "金库":
            en_b = BUILDING_EN[b]
            put(b + "精灵", en_b + " Sprite", b + "精灵")
            put(b + "精灵描述", "The sprite of the %s makes it earn more and work faster." % en_b,
                "%s精灵让建筑赚得更多、干得更快。" % b)
        put(b + "研究描述", "Research that raises the %s's level cap and earnings." %
            BUILDING_EN[b], "提高%s等级上限与收益的研究。" % b)
    for name, it in bal.items.items():
        put(it["Name"], *item_texts(name))
        word = it["Des"][:-2]
        put(it["Des"], *ITEM_DES[word])
    for r in bal.research:
        (en, zh), (den, dzh) = research_texts(r["ID"])
        put(r["Name"], en, zh)
        put(r["Des"], den, dzh)
    for t in bal.tasks:
        put(t["Des"], task_texts(t, bal.items), task_texts_zh(t, bal.items))
    for d in range(1, 8):
        put("第%d天" % d, "Day %d" % d, "第%d天" % d)
    for key, (en, zh) in FIXED_KEYS.items():
        put(key, en, zh)
    for key, (en, zh) in page_texts().items():
        put(key, en, zh)
    # Every Name and Des of every table must be in the table.
    for table, records in tables.items():
        for rec in records:
            for field in ("Name", "Des"):
                if field in rec:
                    assert rec[field] in loc, (table, rec["ID"], field, rec[field])
    out = []
    for key in sorted(loc, key=lambda k: (k.encode("utf-8"))):
        en, zh = loc[key]
        row = {"Key": key}
        for col in LANG_COLUMNS:
            row[col] = en if col == "English" else zh if col == "Chinese" else ""
        out.append(row)
    return out


# ---------------------------------------------------------------------------------------------

def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(data, ensure_ascii=False, indent=2) + "\n"
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def build_tables():
    bal = Balance()
    tables = {
        "DailyReward": bal.daily(),
        "OnlineReward": bal.online(),
        "ResearchSweet": sorted(bal.research, key=lambda r: research_order(r["ID"])),
        "SweetBuilding": [bal.buildings[b] for b in BUILDING_IDS],
        "SweetBuildingItem": [bal.items[i] for i in ITEM_IDS],
        "SweetChange": bal.sweet_change(),
        "SweetOrder": bal.orders(),
        "SweetResearchUI": bal.research_ui(),
        "SweetStaff": bal.staff(),
        "SweetTask": bal.sweet_tasks(),
        "Task": bal.task_table(),
    }
    tables["Localization"] = localization(bal, {k: v for k, v in tables.items()})
    check(tables)
    return bal, tables


def research_order(rid):
    order = [b + s for b in RESEARCH_BUILDINGS for s in RESEARCH_SUFFIXES]
    order += ["金库" + r for r in ROMAN[:4]]
    return order.index(rid)


def check(tables):
    """Invariants the game relies on; a failure here is a bug in the parameters."""
    b = {r["ID"]: r for r in tables["SweetBuilding"]}
    items = {r["ID"]: r for r in tables["SweetBuildingItem"]}
    research = {r["ID"]: r for r in tables["ResearchSweet"]}
    assert len(tables["ResearchSweet"]) == 54
    assert len(tables["SweetTask"]) == TASK_COUNT
    assert len(tables["SweetOrder"]) == 30
    assert len(tables["SweetStaff"]) == 10
    assert b["巧克力工厂"]["Price"][0] <= 500 and b["巧克力工厂"]["BuildTime"][0] < 60
    for rec in b.values():
        top = rec["MaxLevel"]
        for field in ("Price", "BuildTime", "BuildReward", "BuildItem", "DependyResearchID"):
            assert len(rec[field]) == top, (rec["ID"], field)
        for rid in rec["DependyResearchID"]:
            assert rid == "null" or rid in research, rid
        for lst in rec["BuildItem"]:
            for i in lst["ItemList"]:
                assert items[i]["BuildingID"] == rec["ID"]
        assert all(0 <= p <= INT_MAX for p in rec["Price"])
    for it in items.values():
        assert all(0 < p <= INT_MAX for p in it["Price"])
    cap = [items["金库" + r]["Value"] for r in ROMAN]
    assert all(a < c for a, c in zip(cap, cap[1:])) and cap[-1] <= INT_MAX
    vault = b["金库"]
    for v in range(1, 10):
        # The next vault level is always within reach of the current capacity.
        assert vault["Price"][v] <= cap[v - 1], v
        gate = vault["DependyResearchID"][v]
        if gate != "null":
            assert research[gate]["Price"] <= cap[v - 1], gate
    # Nothing costs more than the largest vault holds.
    everything = [p for rec in b.values() for p in rec["Price"]]
    everything += [p for it in items.values() for p in it["Price"]]
    everything += [r["Price"] for r in research.values()]
    assert max(everything) <= cap[-1], (max(everything), cap[-1])
    for r in research.values():
        for d in r["Dependy"]:
            assert (d["ID"] in research) if d["Type"] == 1 else (d["ID"] in b), d
    for t in tables["SweetTask"]:
        assert t["BuildingID"] in b
        if t["Type"] == 3:
            assert items[t["TargetID"]]["BuildingID"] == t["BuildingID"]
    # Egg farm: the chicken coop asks for feed when a production empties it; feed comes in 8s.
    assert 8 % b["鸡蛋农场"]["ProduceCostNum"] == 0
    steps = sorted({t["StepID"] for t in tables["SweetTask"]})
    assert steps == list(range(1, STEP_COUNT + 1))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.dirname(here), help="repository root")
    args = ap.parse_args()
    _, tables = build_tables()
    for name, data in tables.items():
        write_json(os.path.join(args.out, "assets", "JsonData", name + ".json"), data)
    write_json(os.path.join(args.out, "assets", "Configs", "GameConfig.json"), {})
    write_json(os.path.join(args.out, "assets", "Configs", "TestConfig.json"),
               {"ShowTestButton": False, "AdOpen": True, "ShowFPS": False, "ShowConsole": False})
    print("wrote %d tables" % len(tables))


if __name__ == "__main__":
    sys.exit(main())
