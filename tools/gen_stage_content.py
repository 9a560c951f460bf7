#!/usr/bin/env python3
"""Writes the shipped stage files, the stage-side, map-side and AI-side configuration tables and the
shop table under assets/Json/. Deterministic: running it again gives the same files.

Usage: tools/gen_stage_content.py [assets folder]   (default: the repository's assets/)
"""
import json
import math
import os
import random
import sys

BALL_RADIUS = 0.5
# Ball centres stay this far inside the cloth (x -15..15, z -7.5..7.5) and away from the pockets.
X_LIMIT, Z_LIMIT = 13.5, 6.5
POCKETS = [(-15, 7.5), (0, 7.5), (15, 7.5), (-15, -7.5), (0, -7.5), (15, -7.5)]
POCKET_CLEARANCE = 2.0
BALL_SPACING = 1.4
OBSTACLE_CLEARANCE = 2.5
RING_OBSTACLE = 5  # template "Prefabs/Obstacle/Obstacle_5": the ring target
TABLE_COUNT = 4

NORMAL, SPECIAL, HERO, RING, CONSTELLATION, AI, THREE_STAR, REWARD = 10, 20, 30, 40, 50, 70, 80, 90

rng = random.Random(20240501)


def num(value):
    value = float(round(value, 2))
    return 0.0 if value == 0 else value


def point(x=0.0, y=0.0, z=0.0):
    return {"X": num(x), "Y": num(y), "Z": num(z)}


def ball(ball_id, number, x, z):
    return {"ID": ball_id, "Number": number, "Point": point(x, 0, z), "Rotate": point(), "IntoBag": False}


def far_from_pockets(x, z, clearance=POCKET_CLEARANCE):
    return all(math.hypot(x - px, z - pz) >= clearance for px, pz in POCKETS)


def free_spot(taken, spacing, x_range=(-X_LIMIT, X_LIMIT), z_range=(-Z_LIMIT, Z_LIMIT)):
    for _ in range(10000):
        x = num(rng.uniform(*x_range))
        z = num(rng.uniform(*z_range))
        if not far_from_pockets(x, z):
            continue
        if all(math.hypot(x - tx, z - tz) >= spacing for tx, tz in taken):
            return x, z
    raise RuntimeError("no free spot left on the table")


def layout(numbers):
    """The cue ball in the left half, the target balls anywhere, none touching."""
    taken = []
    cue = free_spot(taken, BALL_SPACING, x_range=(-12.0, -6.0), z_range=(-4.0, 4.0))
    taken.append(cue)
    balls = [ball(0, 0, *cue)]
    for i, number in enumerate(numbers, start=1):
        spot = free_spot(taken, BALL_SPACING, x_range=(-4.0, X_LIMIT))
        taken.append(spot)
        balls.append(ball(i, number, *spot))
    return balls


def add_obstacles(balls, kinds):
    taken = [(b["Point"]["X"], b["Point"]["Z"]) for b in balls]
    placed = []
    obstacles = []
    for i, kind in enumerate(kinds, start=1):
        for _ in range(10000):
            x = num(rng.uniform(-11.0, 11.0))
            z = num(rng.uniform(-5.0, 5.0))
            if not far_from_pockets(x, z, 3.0):
                continue
            if any(math.hypot(x - tx, z - tz) < OBSTACLE_CLEARANCE for tx, tz in taken):
                continue
            if any(math.hypot(x - ox, z - oz) < 3.0 for ox, oz in placed):
                continue
            break
        else:
            raise RuntimeError("no room for an obstacle")
        placed.append((x, z))
        rotate = 0 if kind == RING_OBSTACLE else rng.choice(range(0, 360, 15))
        obstacles.append({"ID": i, "Type": kind, "X": x, "Z": z, "Rotate": point(0, rotate, 0),
                          "Scale": point(1, 1, 1)})
    return obstacles


def lucky_ring_layout(balls, obstacles):
    """A lucky-ring stage is won by its first shot: one object ball on a straight line from the cue ball
    to a middle pocket, and the ring's centre where the cue ball stops after a full hit with no follow
    (the ghost ball's spot, one ball diameter short of the object ball)."""
    cue = balls[0]["Point"]
    cx, cz = cue["X"], cue["Z"]
    px, pz = (0.0, -7.5) if cz >= 0 else (0.0, 7.5)
    length = math.hypot(px - cx, pz - cz)
    dx, dz = (px - cx) / length, (pz - cz) / length
    target = balls[1]
    target["Point"] = point(cx + 6.0 * dx, 0, cz + 6.0 * dz)
    ring = obstacles[0]
    ring["X"], ring["Z"] = num(cx + 5.0 * dx), num(cz + 5.0 * dz)
    return balls[:2], obstacles[:1]


def stage(stage_id, stage_type, balls, index, obstacles=None):
    return {"StageID": stage_id, "Type": stage_type, "BallList": balls, "StartBagReward": index % 6,
            "ObstacleList": obstacles, "TableID": index % TABLE_COUNT + 1}


def target_numbers(count, must=(1,)):
    rest = [n for n in range(1, 16) if n not in must]
    rng.shuffle(rest)
    return sorted(list(must) + rest[:count - len(must)])


def rack():
    """The eight-ball rack: apex on the foot spot, the black ball in the middle of the third row."""
    balls = [ball(0, 0, -7.5, 0.0)]
    solids, stripes = [1, 2, 3, 4, 5, 6, 7], [9, 10, 11, 12, 13, 14, 15]
    order = []
    for i in range(15):
        if i == 4:
            order.append(8)
        elif i % 2 == 0 and solids:
            order.append(solids.pop(0))
        elif stripes:
            order.append(stripes.pop(0))
        else:
            order.append(solids.pop(0))
    diameter = 2 * BALL_RADIUS * 1.005
    row_step = diameter * math.sqrt(3) / 2
    k = 0
    for row in range(5):
        for j in range(row + 1):
            x = 7.5 + row * row_step
            z = (j - row / 2) * diameter
            balls.append(ball(k + 1, order[k], x, z))
            k += 1
    return balls


# ---- the level chain and the world map


LEVELS = list(range(1, 26))
# The node map: one page per scene of the map.
MAP_PAGES = 21
# The items the map's popups show ("Json/Map/Items").
MAP_ITEMS = [100, 200, 300, 400, 500, 600, 700, 1000, 1100]
REWARD_LEVELS = [lv for lv in LEVELS if lv % 5 == 0]
PLAYER_LEVELS = 30
TITLE_RANKS = ["bronze", "silver", "gold", "platinum", "diamond"]
THREE_STAR_LEVELS = [lv for lv in LEVELS if lv % 5 != 0]

COUNTRIES = [
    (1, "晨曦王国", ["白沙港", "琥珀谷", "松涛岭", "银湖城", "落日原"]),
    (2, "翡翠联邦", ["青石镇", "雾林郡", "铁桥堡", "星河湾", "云顶山"]),
]
# Map chapters (first stage of each): city t of every country lies in chapter t.
CHAPTER_FIRST = [1, 73, 201, 331, 461]
STAGES_PER_CITY = 10


def world_map():
    countries = []
    for c, (country_id, name, cities) in enumerate(COUNTRIES):
        city_rows = []
        for t, city_name in enumerate(cities):
            first = CHAPTER_FIRST[t] + c * STAGES_PER_CITY
            city_rows.append({"ID": country_id * 100 + t + 1, "Name": city_name,
                              "StageList": list(range(first, first + STAGES_PER_CITY))})
        countries.append({"ID": country_id, "Name": name, "CityList": city_rows})
    return countries


# ---- more countries: chapter 0's cities hold the normal stages 1-72 without a gap

# Countries after the first two: the sizes of their chapter-0 cities fill stages 21-72; their cities of
# the later chapters follow the first two countries' cities of that chapter, MORE_CITY_STAGES each
# (fill_chapters then re-splits the later chapters over their whole ranges).
MORE_COUNTRIES = [
    (3, "琉璃群岛", ["珊瑚礁", "潮音岬", "浮光屿", "碧螺湾", "海市城"]),
    (4, "赤岩帝国", ["烈风关", "赭石堡", "熔炉镇", "丹霞岭", "火凤城"]),
    (5, "霜原公国", ["白桦村", "冰川港", "雪松堡", "寒星城", "极光原"]),
    (6, "金沙王朝", ["驼铃镇", "绿洲城", "日轮殿", "流沙湾", "沙漠之心"]),
    (7, "苍穹共和国", ["风车镇", "云梯城", "天穹港", "星辰塔", "凌霄阁"]),
]
MORE_CHAPTER0_STAGES = [10, 10, 10, 10, 12]
MORE_CITY_STAGES = 10
# A stream of their own, so that adding them leaves every other stage as it was.
MORE_SEED = 48072


def more_countries(countries):
    after = [max(city["StageList"][-1] for country in countries for city in country["CityList"][t:t + 1])
             for t in range(len(CHAPTER_FIRST))]
    rows = []
    for c, (country_id, name, cities) in enumerate(MORE_COUNTRIES):
        city_rows = []
        for t, city_name in enumerate(cities):
            size = MORE_CHAPTER0_STAGES[c] if t == 0 else MORE_CITY_STAGES
            first = after[t] + 1
            after[t] += size
            city_rows.append({"ID": country_id * 100 + t + 1, "Name": city_name,
                              "StageList": list(range(first, first + size))})
        rows.append({"ID": country_id, "Name": name, "CityList": city_rows})
    return rows


def seeded_normal_stages(stage_ids, first_index, seed):
    """Normal stages drawn as the first ones are, from a stream of their own."""
    global rng
    kept, rng = rng, random.Random(seed)
    stages = []
    for i, stage_id in enumerate(stage_ids, start=first_index):
        balls = layout(target_numbers(2 + i % 6))
        obstacles = add_obstacles(balls, [1 + i % 4]) if i % 4 == 3 else None
        stages.append(stage(stage_id, NORMAL, balls, i, obstacles))
    rng = kept
    return stages


# ---- every later chapter's cities hold the chapter's whole range

# Chapter t's last stage; the last chapter has no end of its own and gets as many stages as the others.
CHAPTER_LAST = [72, 200, 330, 460, 590]
# The stages the re-split adds are drawn from a stream of their own, so every earlier stage keeps its layout.
CHAPTER_SEED = 59012


def fill_chapters(countries):
    """Re-splits city t of every country, in country order, over chapter t's whole range (t >= 1), the
    sizes as even as the range allows (the last cities take the odd stages, as in chapter 0). Returns the
    ids that no city held before."""
    before = set(normal_stage_ids(countries))
    for t in range(1, len(CHAPTER_FIRST)):
        cities = [country["CityList"][t] for country in countries]
        first = CHAPTER_FIRST[t]
        size, odd = divmod(CHAPTER_LAST[t] - first + 1, len(cities))
        for k, city in enumerate(cities):
            count = size + (1 if k >= len(cities) - odd else 0)
            city["StageList"] = list(range(first, first + count))
            first += count
    return sorted(set(normal_stage_ids(countries)) - before)


def level_type(level):
    """The level chain in groups of five: four three-star stages (6), then the reward stage (4) whose
    win opens the group's reward box."""
    return 4 if level % 5 == 0 else 6


def node_icon(level):
    return "Maps/Textures/Node/%s" % ("box" if level % 5 == 0 else "ball_%d" % (level % 8 + 1))


def normal_stage_ids(countries):
    return sorted(s for country in countries for city in country["CityList"] for s in city["StageList"])


# ---- tables


def hero_conditions():
    """Hero stage id -> (target ball numbers, conditions)."""
    def cond(kind, sub, bags=(), ball_number=0, value=""):
        return {"CondType": kind, "SubType": sub, "BagTypeList": list(bags), "BallNumber": ball_number,
                "Value": value, "Finish": 0, "State": 0}

    # Only the kinds that the shot cycle reports: no shipped event reports the trick shots yet.
    WIN, FIRST, NOT_MOVE, NO_EDGE, INTO, NO_OBSTACLE = 1, 2, 4, 5, 6, 11
    ONE, PURE, FLOWER, ALL = 1, 2, 3, 4
    return {
        1: ([1, 2, 3], None, [cond(WIN, 0), cond(INTO, ONE, [1], ball_number=3), cond(NO_EDGE, ONE)]),
        2: ([1, 2, 5, 9], None, [cond(INTO, PURE, value="2"), cond(FIRST, ALL, value="1"), cond(WIN, 0)]),
        3: ([1, 4, 6, 10, 12], [1, 3], [cond(NO_OBSTACLE, ALL), cond(INTO, ALL, [0, 2], value="3"), cond(WIN, 0)]),
        4: ([2, 3, 7, 11], None, [cond(INTO, ONE, [4], ball_number=11), cond(NOT_MOVE, ONE, ball_number=7), cond(WIN, 0)]),
        5: ([1, 5, 9, 13, 14, 15], [2], [cond(FIRST, ALL, value="1"), cond(INTO, FLOWER, value="1"), cond(WIN, 0)]),
    }


ZODIAC = ["白羊座", "金牛座", "双子座", "巨蟹座", "狮子座", "处女座", "天秤座", "天蝎座", "射手座", "摩羯座", "水瓶座",
          "双鱼座"]

AI_OPPONENTS = [
    ("新手阿杰", "你好，来一局吧！"),
    ("老练的琳", "我可不会手下留情。"),
    ("球馆老板", "在我的球馆里赢我？"),
    ("冠军小马", "准备好接受挑战了吗？"),
    ("传奇球王", "最后的对手就是我。"),
]


# Shop tabs (an offer's "group" is its tab + 1); tabs 0 and 3 are not open.
SHOP_AIDS, SHOP_CUES, SHOP_LOOKS = 2, 3, 5
DIAMONDS, GOLD, AD, NOT_FOR_SALE = 1, 2, 3, 4
CUE_BY_CUPS, CUE_BY_FRAGMENTS, CUE_BY_DIAMONDS, CUE_BY_LOGIN = 1, 2, 3, 4
TABLE_ITEM_BASE = 10199  # a table's bag item is this + its id
CUE_ITEM_BASE, TRAIL_ITEM_BASE, CLOTH_ITEM_BASE = 10000, 10300, 10400


def shop_offers(cue_infos, tables):
    """The shop's offers: aids for diamonds, gold or an ad; the cues (shop id = cue id + 5); tables,
    cloths, trails and rooms."""
    rows = []

    def offer(uid, kind, icon, group, args, cost):
        rows.append({"id": str(uid), "type": kind, "icon": icon, "group": group, "args": args, "cost": cost})

    offer(1, 2, "Shop/1100", SHOP_AIDS, "1100,5", "%d,10" % DIAMONDS)
    offer(2, 2, "Shop/1000", SHOP_AIDS, "1000,5", "%d,10" % DIAMONDS)
    offer(3, 2, "Shop/100", SHOP_AIDS, "100,20000", "%d,50" % DIAMONDS)
    offer(4, 2, "Shop/200", SHOP_AIDS, "200,30", "%d,0" % AD)
    offer(5, 2, "Shop/300", SHOP_AIDS, "300,10", "%d,5000" % GOLD)
    for info in cue_infos:
        cue = info["CueID"]
        how = info["getCueType"]
        if how == CUE_BY_DIAMONDS:
            cost = "%d,%d" % (DIAMONDS, info["price"])
        elif how == CUE_BY_CUPS and cue > 1:
            cost = "%d,%d" % (GOLD, 4000 * cue * cue)
        else:
            cost = "%d,0" % NOT_FOR_SALE
        offer(cue + 5, 1, "Shop/Cue/%d" % cue, SHOP_CUES, "2,%d,%d" % (cue, CUE_ITEM_BASE + cue), cost)
    uid = 30
    for table in tables:
        offer(uid, 1, "Shop/Table/%d" % table["TableID"], SHOP_LOOKS,
              "1,%d,%d" % (table["TableID"], TABLE_ITEM_BASE + table["TableID"]), "%d,%d" % (GOLD, table["Price"]))
        uid += 1
    for cloth, cost in ((1, "2,0"), (2, "2,20000"), (3, "2,50000"), (4, "1,300")):
        offer(uid, 1, "Shop/Taini/%d" % cloth, SHOP_LOOKS, "4,%d,%d" % (cloth, CLOTH_ITEM_BASE + cloth), cost)
        uid += 1
    for trail, cost in ((1, "%d,0" % AD), (2, "2,30000"), (3, "1,200")):
        offer(uid, 1, "Shop/Trailing/%d" % trail, SHOP_LOOKS, "3,%d,%d" % (trail, TRAIL_ITEM_BASE + trail), cost)
        uid += 1
    # Rooms have no bag item: the shop owns them through the player store itself.
    for field, cost in ((1, "2,40000"), (2, "1,150"), (3, "2,0")):
        offer(uid, 1, "Shop/Field/%d" % field, SHOP_LOOKS, "5,%d,0" % field, cost)
        uid += 1
    return rows


# ---- towns: three towns opened by the challenge buildings 1 to 3, eight blocks of 50 levels


TOWNS = [("1", "晨光镇", 4, "1"), ("2", "枫叶镇", 6, "3"), ("3", "星河城", 8, "5")]  # id, name, slots, first block
BLOCK_NAMES = ["面包房", "花店", "咖啡馆", "书店", "渔具店", "钟表行", "酒馆", "银行"]
# Odd blocks open when their level node is finished; even ones are bought for diamonds.
BLOCK_NODES = {1: "3", 3: "8", 5: "13", 7: "18"}
BLOCK_DIAMONDS = {2: 50, 4: 80, 6: 120, 8: 200}
BLOCK_MAX_LEVEL = 50
# The level rows: the picture from that level on and the cooldown before it is reached.
BLOCK_STAGES = [(5, 600), (15, 1800), (30, 3600), (50, 7200)]


def town_tables():
    blocks = range(1, len(BLOCK_NAMES) + 1)
    return {
        "Town/Towns": {"root": {"towns": [{"id": t, "name": name, "slot": slots, "blockID": first}
                                          for t, name, slots, first in TOWNS]}},
        "Town/KickWinUnlockTowns": {"root": {"towns": [
            {"townID": t, "buildingID": t, "tip": "赢下第%s座挑战馆后解锁" % t} for t, _, _, _ in TOWNS]}},
        "Town/LockedBlockSlot": {"root": {"locked": [
            {"id": str(2 * i + k + 1), "townID": t, "slotPos": slots - 2 + k}
            for i, (t, _, slots, _) in enumerate(TOWNS) for k in (0, 1)]}},
        "Town/Blocks": {"root": {"blocks": [
            {"id": str(b), "name": BLOCK_NAMES[b - 1], "iconName": "Town/Block/block_%d_1" % b, "cost": 500 * b,
             "unlockType": "1" if b in BLOCK_NODES else "2",
             "unlockArgs": BLOCK_NODES[b] if b in BLOCK_NODES else str(BLOCK_DIAMONDS[b])} for b in blocks]}},
        "Town/BlockLevel": {"root": {"levels": [
            {"id": str(4 * (b - 1) + k + 1), "buidingID": str(b), "level": level,
             "icon": "Town/Block/block_%d_%d" % (b, k + 2), "cd": cd}
            for b in blocks for k, (level, cd) in enumerate(BLOCK_STAGES)]}},
        # Every cell is text; the last level has nothing to upgrade to.
        "Town/BlockLevelProduce": {"root": {"blocks": [
            {"blockID": str(b), "blockLevel": str(lv), "produceType": "1",
             "produce": "%.2f" % (0.2 * b * (1 + 0.12 * (lv - 1))),
             "cost": "0" if lv == BLOCK_MAX_LEVEL else str(int(250 * b * 1.15 ** (lv - 1)))}
            for b in blocks for lv in range(1, BLOCK_MAX_LEVEL + 1)]}},
    }


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    json_root = os.path.join(root, "Json")

    def write(relative, value, one_line=True):
        path = os.path.join(json_root, relative + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            if one_line:
                f.write(json.dumps(value, ensure_ascii=False, separators=(",", ":")))
            else:
                f.write(json.dumps(value, ensure_ascii=False, indent=1))
            f.write("\n")

    countries = world_map()
    normal_ids = normal_stage_ids(countries)

    def read(relative):
        with open(os.path.join(json_root, relative + ".json"), encoding="utf-8-sig") as f:
            return json.load(f)

    write("Shop/Shops", {"root": {"shops": shop_offers(read("L_CueInfo"), read("L_Table"))}}, one_line=False)
    for relative, table in town_tables().items():
        write(relative, table, one_line=False)

    normal = []
    for i, stage_id in enumerate(normal_ids):
        numbers = target_numbers(2 + i % 6)
        balls = layout(numbers)
        obstacles = add_obstacles(balls, [1 + i % 4] + ([1 + (i + 1) % 4] if i % 8 == 3 else [])) \
            if i % 4 == 3 else None
        normal.append(stage(stage_id, NORMAL, balls, i, obstacles))

    # The added countries and their stages (MORE_COUNTRIES).
    more = more_countries(countries)
    normal = sorted(normal + seeded_normal_stages(normal_stage_ids(more), len(normal), MORE_SEED),
                    key=lambda s: s["StageID"])
    countries += more
    # The later chapters re-split over their whole ranges (CHAPTER_LAST), the new stages from CHAPTER_SEED.
    added = fill_chapters(countries)
    normal = sorted(normal + seeded_normal_stages(added, len(normal), CHAPTER_SEED), key=lambda s: s["StageID"])
    normal_ids = normal_stage_ids(countries)

    three_star = []
    for i, level in enumerate(THREE_STAR_LEVELS):
        balls = layout(target_numbers(3 + i % 4))
        obstacles = add_obstacles(balls, [1 + i % 4]) if i % 5 == 4 else None
        three_star.append(stage(level, THREE_STAR, balls, i, obstacles))

    reward = [stage(level, REWARD, layout(target_numbers(3 + i % 3)), i) for i, level in enumerate(REWARD_LEVELS)]

    special = []
    for i in range(3):
        balls = layout(target_numbers(1 + i % 2))
        obstacles = add_obstacles(balls, [RING_OBSTACLE])
        balls, obstacles = lucky_ring_layout(balls, obstacles)
        special.append(stage(i + 1, SPECIAL, balls, i, obstacles))

    heroes = hero_conditions()
    hero = []
    for hero_id, (numbers, obstacle_kinds, _) in heroes.items():
        balls = layout(numbers)
        hero.append(stage(hero_id, HERO, balls, hero_id - 1, add_obstacles(balls, obstacle_kinds)
                          if obstacle_kinds else None))

    ring = []
    for i in range(3):
        balls = layout(target_numbers(4 + i))
        ring.append(stage(i + 1, RING, balls, i, add_obstacles(balls, [RING_OBSTACLE] + ([3] if i == 2 else []))))

    constellation = []
    for i in range(12):
        balls = layout(target_numbers(4 + i % 5))
        obstacles = add_obstacles(balls, [1 + i % 4]) if i % 3 == 2 else None
        constellation.append(stage(i + 1, CONSTELLATION, balls, i, obstacles))

    ai = [stage(i + 1, AI, rack(), i) for i in range(5)]

    write("StageConfig/Normal/Stages", normal)
    write("StageConfig/NormalStarStage/Stages", three_star)
    write("StageConfig/RewardStage/Stages", reward)
    write("StageConfig/Special/Stages", special)
    write("StageConfig/Hero/Stages", hero)
    write("StageConfig/Ring/Stages", ring)
    write("StageConfig/Constellation/Stages", constellation)
    write("StageConfig/AIStage/Stages", ai)

    for hero_id, (_, _, conds) in heroes.items():
        write("StageConfig/HeroStageCondConfig/HeroStageCond_%d" % hero_id,
              {"HeroStageID": hero_id, "CondList": conds})

    # Three-star tasks: row n belongs to level n.
    tasks = [("1", "2,3", "3"), ("1", "2,2", "3"), ("1", "2,4", "3")]
    write("StageConfig/NormalStarStage/normalStarCondConfig",
          [{"stageID": lv, "task1": tasks[lv % 3][0], "task2": tasks[lv % 3][1], "task3": tasks[lv % 3][2]}
           for lv in LEVELS], one_line=False)

    write("StageConfig/Constellation/constellation", [
        {"id": i + 1, "type": 1, "args": 0, "icon": "Textures/Constellation/icon_%d" % (i + 1),
         "pos": "%d,%d" % (round(300 * math.sin(i * math.pi / 6)), round(300 * math.cos(i * math.pi / 6))),
         "name": name, "desc": "清空%s的全部目标球" % name, "awardicon": "GameItem/200", "awardpos": "0,-40",
         "data": "", "taini": "taini_xz_%d" % (i % 4 + 1), "WinEffect": "Effect/Constellation/WinEffect_%d" % (i + 1)}
        for i, name in enumerate(ZODIAC)], one_line=False)

    write("StageConfig/AIStage/AILevel", [
        {"id": i + 1, "stageID": i + 1, "level": i + 1, "bossName": name,
         "bossIcon": "Textures/AI/boss_%d" % (i + 1), "mapSpeak": speak, "speak1": "好球！", "speak2": "可惜了。",
         "task1": "1,%d" % (3 + i), "task2": "2,%d" % (2 + i // 2), "task3": "4", "CueID": str(i + 2)}
        for i, (name, speak) in enumerate(AI_OPPONENTS)], one_line=False)

    # Bosses: hero stages 1-5, then the King of Ring stages 1-3.
    bosses = []
    for i in range(8):
        hero_boss = i < 5
        bosses.append({"ID": 10001 + i, "StageShow": ("英雄试炼 %d" % (i + 1)) if hero_boss else ("擂台之王 %d" % (i - 4)),
                       "Icon": i + 1, "Color": i % 3 + 1, "StageType": HERO if hero_boss else RING,
                       "StageID": i + 1 if hero_boss else i - 4, "ChallengeNeedTicket": 100 + 50 * i,
                       "StarRewardList": ["100=%d" % (200 + 100 * i), "100=%d" % (500 + 100 * i), "200=%d" % (5 + i)]})
    write("L_BossConfig", bosses, one_line=False)
    # The bosses in lists of two or three, in chain order; the later lists wait for more bosses.
    boss_lists = [[10001, 10002], [10003, 10004, 10005], [10006, 10007], [10008]]
    write("L_BossListConfig", [
        {"ID": 100 + i, "UnlockID": i, "ListName": "挑战名单 %d" % (i + 1), "NeedNormalStage": 5 * i,
         "BossIDList": boss_lists[i] if i < len(boss_lists) else []} for i in range(14)], one_line=False)
    write("L_BossChestConfig", [
        {"ID": i + 1, "NeedStar": need, "RewardItemArr": reward_text}
        for i, (need, reward_text) in enumerate([(3, "100=500"), (8, "200=10"), (15, "100=2000,200=20"),
                                                 (24, "200=50")])], one_line=False)

    # Per-stage configuration.
    # Stage ids are level numbers shared by the normal and three-star stages: a row's combos fit both.
    targets_by_id = {}
    for s in normal + three_star:
        targets = len(s["BallList"]) - 1
        targets_by_id[s["StageID"]] = min(targets, targets_by_id.get(s["StageID"], targets))
    write("L_ComboReward", [{"StageID": stage_id, "Reward": ",".join("%d=100=%d" % (combo, 20 * combo)
                                                                      for combo in range(2, targets + 1))}
                            for stage_id, targets in sorted(targets_by_id.items()) if targets >= 2], one_line=False)
    write("L_AimBallConfig", [{"StageID": lv, "TargetBallID": 1} for lv in (1, 2, 3)], one_line=False)
    # The lucky-ring prizes: row n is zone n - 1 (the centre first); items and amounts pair up by position.
    write("Map/LuckyBonus", {"root": {"bonus": [
        {"id": "1", "items": "100,200", "itemsAmount": "5000,50"},
        {"id": "2", "items": "100,200", "itemsAmount": "2000,20"},
        {"id": "3", "items": "100,300", "itemsAmount": "500,2"}]}}, one_line=False)
    write("L_SpecialStageOpenConfig", [{"StageID": 3 * (i + 1), "OpenSpecialStageID": i + 1, "GoldReward": 200 + 100 * i}
                                       for i in range(3)], one_line=False)

    bonus_ids = sorted(set(LEVELS) | set(normal_ids))
    write("Map/LevelBonus", {"root": {"bonus": [
        {"id": str(n), "itemID": "100,400", "itemAmount": "%d,%d" % (100 + 10 * n, 10 + n),
         "pellarItemId": "100,200", "pellarAmount": "%d,%d" % (200 + 20 * n, 2 + n // 10)} for n in bonus_ids]}},
        one_line=False)

    write("Map/NewLevels", [
        {"id": str(lv), "type": level_type(lv), "stageID": str(lv),
         "icon": node_icon(lv),
         "flipX": str(lv % 2), "holderIcon": "Maps/Textures/Node/holder"} for lv in LEVELS], one_line=False)

    # The level chain: one node per level, of the same kind, icon and flip as its "NewLevels" row; a
    # won stage finishes its own node, which activates the next one.
    write("Map/Levels", {"root": {"levels": [
        {"id": str(lv), "type": level_type(lv), "args": str(lv), "icon": node_icon(lv), "flipX": lv % 2,
         "holderIcon": "Maps/Textures/Node/holder"} for lv in LEVELS]}}, one_line=False)

    # The node map's pages: ten levels each on one of the page's three paths; the buildings stand on the
    # page of the reward level that opens them. Pages without levels carry on the road.
    write("Map/Maps", {"root": {"maps": [
        {"id": str(page), "levels": ",".join(str(lv) for lv in LEVELS if (lv - 1) // 10 + 1 == page),
         "buildings": ",".join(str(b) for b in range(1, 5) if (5 * b - 1) // 10 + 1 == page),
         "path": (page - 1) % 3, "iconName": "map_bg_%d" % page, "mapBtnPos": "0|0|0|0",
         "SceneChangeAnimatorName": "StageCross%d" % page, "mapBtnImage": "", "mapAnim": ""}
        for page in range(1, MAP_PAGES + 1)]}}, one_line=False)
    write("Map/Items", {"root": {"items": [{"id": str(item), "iconName": str(item)} for item in MAP_ITEMS]}},
          one_line=False)
    write("Map/FinishList", {"root": {"levels": [{"id": str(lv), "args": str(lv)} for lv in LEVELS]}},
          one_line=False)
    write("Map/LevelActiveList", {"root": {"levels": [
        {"id": str(lv + 1), "unlockType": "1", "args": str(lv)} for lv in LEVELS[:-1]]}}, one_line=False)

    # The player's levels and titles: five ranks of three grades; a title's last digit is its grade.
    write("Map/PlayerInfo", {"root": {"levels": [{"id": str(lv), "exp": 100 + 50 * (lv - 1)}
                                                 for lv in range(1, PLAYER_LEVELS + 1)]}}, one_line=False)
    write("Map/PlayerTitle", {"root": {"playerTitle": [
        {"id": str(3 * r + g), "title": "Textures/Title/%s_%d" % (rank, g)}
        for r, rank in enumerate(TITLE_RANKS) for g in (1, 2, 3)]}}, one_line=False)

    write("L_Map", countries, one_line=False)

    # Buildings 1 and 2 are won by the dice gamble; 3 and 4 open a boss list.
    write("L_BuildingConfig", [{"BuildingID": b, "ChallengeReward": "100=%d" % (1000 * b),
                                "BossListID": 99 + b if b > 2 else 0} for b in range(1, 5)], one_line=False)
    write("L_BuildingLvConfig", [
        {"BuildingID": b, "Lv": lv, "Produce": num(0.5 * b * lv), "Capacity": 1000 * b * lv,
         "UpLvGold": 0 if lv == 5 else 500 * b * lv, "Icon": lv} for b in range(1, 5) for lv in range(1, 6)],
        one_line=False)
    write("Map/Buildings", {"root": {"buildings": [
        {"id": str(b), "type": 1 if b % 2 else 2, "args": b, "cost": 100 * b,
         "iconName": ",".join("building_%d_%d" % (b, lv) for lv in range(1, 6))} for b in range(1, 5)]}},
        one_line=False)
    # Building b opens when the reward level 5b is finished and is finished by its own win.
    write("Map/BuildingUnlockList", {"root": {"buildings": [{"id": str(b), "args": str(5 * b)} for b in range(1, 5)]}},
          one_line=False)
    write("Map/BuildingFinishList", {"root": {"buildings": [{"id": str(b), "args": str(b)} for b in range(1, 5)]}},
          one_line=False)

    # Built-in replays of the first two normal stages: one straight shot at the nearest target ball.
    for s, spin in ((normal[0], (0.0, 0.0)), (normal[1], (0.2, -0.3))):
        cue = s["BallList"][0]["Point"]
        target = min(s["BallList"][1:], key=lambda b: math.hypot(b["Point"]["X"] - cue["X"],
                                                                 b["Point"]["Z"] - cue["Z"]))["Point"]
        dx, dz = target["X"] - cue["X"], target["Z"] - cue["Z"]
        length = math.hypot(dx, dz)
        write("VideoConfig/Normal/Video_%d" % s["StageID"], [{"StageID": s["StageID"], "BoutOperateList": [
            {"PowValue": 60, "PowDire": {"X": round(dx / length, 4), "Y": 0.0, "Z": round(dz / length, 4)}, "Point": {"X": spin[0], "Y": spin[1]},
             "BallList": s["BallList"]}]}])


if __name__ == "__main__":
    main()
