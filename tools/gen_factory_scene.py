#!/usr/bin/env python3
"""Writes assets/Scenes/Factory.json and the world's templates in assets/Prefabs/.

The factory map is laid out here, in code, so that routes, queue points and camera targets
stay consistent with the buildings they belong to. Run it after changing the layout:
    python3 tools/gen_factory_scene.py
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
BUILDING_LAYER = 8
STAFF_LAYER = 9

PRODUCTS = ["FengMi", "KeKeFen", "KeKeGuo", "QiaoKeLi", "DanGao", "BingSha", "BingKuai", "JiDan",
            "SiLiao", "BingJiLing", "KeLe", "Money"]
PRODUCT_COLORS = {"FengMi": "#F2B134", "KeKeFen": "#8B5A2B", "KeKeGuo": "#C47A2C", "QiaoKeLi": "#5C3317",
                  "DanGao": "#F7C6D9", "BingSha": "#D8F1FF", "BingKuai": "#A8DCF0", "JiDan": "#FFF5D6",
                  "SiLiao": "#C8B560", "BingJiLing": "#FFD1E8", "KeLe": "#7A1F1F", "Money": "#3FAE49"}
BUILDING_NAMES = {1: "可可果工厂", 2: "巧克力工厂", 3: "糖浆工厂", 4: "可乐工厂", 5: "鸡蛋农场", 6: "蛋糕工厂",
                  7: "冰块工厂", 8: "冰激凌工厂", 9: "甜品中转站", 10: "飞艇装货区", 11: "金库"}


def shape(kind, color, lit=True):
    return {"type": "ShapeRenderer", "shape": kind, "color": color, "lit": lit}


def node(name, pos=(0, 0, 0), comps=None, children=None, **kw):
    n = {"name": name, "position": [round(v, 3) for v in pos]}
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    n.update(kw)
    return n


def model(kind, color, scale, pos=(0, 0, 0), name="Model", rot=None):
    n = node(name, pos, [shape(kind, color)], scale=list(scale))
    if rot:
        n["rotation"] = list(rot)
    return n


def add(v, d):
    return tuple(a + b for a, b in zip(v, d))


def map_camera_position(ground):
    pitch, yaw = math.radians(46), math.radians(138)
    f = (math.cos(pitch) * math.sin(yaw), -math.sin(pitch), math.cos(pitch) * math.cos(yaw))
    d = (75 - ground[1]) / -f[1]
    return [round(ground[i] - f[i] * d, 3) for i in range(3)]


# ---- the scene's pieces --------------------------------------------------------------------

points = []  # (name, world position): every path point lives below the PointManager


def point(name, pos):
    points.append(node(name, pos, [{"type": "PointNode"}]))


def route(name, waypoints):
    """A route node whose children are the waypoints (world positions; the node sits at 0)."""
    return node(name, (0, 0, 0), children=[node(f"{name}_{i}", p) for i, p in enumerate(waypoints)])


def relative(path_of_building, child):
    return f"/Map/{path_of_building}/{child}"


def worker(name, pos, kind="EmployeeContorl", extra=None, tree=None, color="#3A7BD5", face="Up"):
    fields = {"type": kind, "aiPathType": "PointGraph" if tree else "GridGraph", "MoveSpeed": 3.0,
              "action1Name": "pick", "action2Name": "put", "action1_WaitTime": 1.0,
              "action2_WaitTime": 1.0, "IdleFaceDir": face, "VisibleModel": "Carry"}
    if extra:
        fields.update(extra)
    comps = [fields,
             {"type": "NavAgent", "maxSpeed": 3.0, "endReachedDistance": 0.2},
             {"type": "Seeker"},
             {"type": "Animator", "states": [
                 {"name": "idle", "length": 1, "loop": True}, {"name": "walk", "length": 1, "loop": True},
                 {"name": "carryMove", "length": 1, "loop": True}, {"name": "packing", "length": 1, "loop": True},
                 {"name": "fly", "length": 1, "loop": True}, {"name": "pick", "length": 1},
                 {"name": "put", "length": 1}, {"name": "feed", "length": 1}]},
             {"type": "BoxCollider", "center": [0, 0.6, 0], "size": [0.8, 1.2, 0.8]}]
    children = [model("Capsule", color, (0.5, 0.6, 0.5), (0, 0.6, 0)),
                node("Carry", (0, 1.0, 0.35), children=[model("Box", "#C9A36B", (0.5, 0.4, 0.4))], active=False),
                node("HeadTips", (0, 2.0, 0), [{"type": "HeadTips"}])]
    if tree:
        comps.append({"type": "BehaviorTree", "tree": tree, "startWhenEnabled": False})
        children += [node(f"{p}BoxModel", (0, 1.0, 0.35),
                          [{"type": "ProductControl", "productID": p}],
                          [model("Box", PRODUCT_COLORS[p], (0.5, 0.4, 0.4))], active=False)
                     for p in ("QiaoKeLi", "DanGao", "KeLe", "BingJiLing")]
    return node(name, pos, comps, children, layer=STAFF_LAYER)


def manager(name, staff, listen, routes, deliver, workers, mode="GridGraph", origin=(0, 0, 0)):
    """Routes and workers are given in world coordinates; the manager sits below its building."""
    for w in workers:
        w["position"] = [round(a - b, 3) for a, b in zip(w["position"], origin)]
    fields = {"type": "EmployeeManager", "staffType": staff, "AiPathMode": mode, "ListenMessageID": listen,
              "PathData": [{"TargetId": t, "PathParentsTransform": f"Routes/{r}"} for t, r in routes]}
    if deliver:
        fields["DelverObject"] = deliver
    route_nodes = [route(r, wps) for _, r, wps in [(t, r, ROUTES[r]) for t, r in routes]]
    back = tuple(-v for v in origin)
    return node(name, (0, 0, 0), [fields], [node("Routes", back, children=route_nodes)] + workers)


ROUTES = {}


def building_sign(size, center, at=None):
    """The sign over a building (over its body's centre unless placed): its localized name and level."""
    top = center[1] + size[1] / 2 if center else size[1]
    c = center or (0, 0, 0)
    return node("Sign", at or (c[0], top + 3.4, c[2]), [{"type": "BuildingSign", "scale": 0.016}])


# ---- looks -----------------------------------------------------------------------------------
# What makes a building read as a factory at a glance: low walls on the two far sides (the
# camera looks from -x, +z, so they hide nothing), a hall with a roof off its right corner and
# one landmark off its left side (clear of the sign over the middle) per building (chimney, silo, tanks, tower, barn roof, cake, fans, cone), all
# from the unit shapes and a few dozen of them at most, so that each kind stays one draw call.
# Thin and small parts are boxes (12 triangles; a cylinder has 64, a sphere about 290).

HALL_AT = (-4.6, 0, -4.6)  # on screen, right of the floor
WALL, ROOF_DARK, BRICK, SOOT, STEEL, CRATE, CRATE_DARK, WHITE = ("#EADCC6", "#5B4A42", "#A0522D", "#3B3B3B",
                                                                 "#9AA5B1", "#C9A36B", "#A67C45", "#F4F1EA")


def part(kind, color, scale, pos, rot=None):
    return {"kind": kind, "color": color, "scale": scale, "pos": pos, "rot": rot}


def parts_node(name, parts, pos=(0, 0, 0)):
    """A node holding the given parts as numbered shape models."""
    return node(name, pos, children=[model(p["kind"], p["color"], p["scale"], p["pos"], name=f"{name}{i + 1}",
                                           rot=p["rot"]) for i, p in enumerate(parts)])


def pitched_roof(color, width, depth, ridge_y, pos, along_x=False, pitch=32):
    """Two slabs meeting at a ridge (along z unless along_x) over a width x depth hall."""
    half = width / 2
    run = half / math.cos(math.radians(pitch))
    drop = half * math.tan(math.radians(pitch)) / 2
    out = []
    for side in (-1, 1):
        if along_x:
            out.append(part("Box", color, (depth, 0.18, run + 0.2), (pos[0], ridge_y - drop, pos[2] + side * half / 2),
                            (side * pitch, 0, 0)))
        else:
            out.append(part("Box", color, (run + 0.2, 0.18, depth), (pos[0] + side * half / 2, ridge_y - drop, pos[2]),
                            (0, 0, -side * pitch)))
    return out


def hall(color, roof, pos=None, size=(2.6, 2.0, 2.6), roof_kind="pitched"):
    """The factory's hall, at the corner off its right side."""
    pos = pos or HALL_AT
    w, h, d = size
    out = [part("Box", color, size, (pos[0], h / 2, pos[2]))]
    if roof_kind == "pitched":
        out += pitched_roof(roof, w, d, h + w * 0.3, pos)
    elif roof_kind == "sawtooth":
        for k in range(3):
            out.append(part("Box", roof, (w + 0.1, 0.16, d / 3 * 1.25),
                            (pos[0], h + 0.3, pos[2] - d / 3 + k * d / 3), (-30, 0, 0)))
            out.append(part("Box", "#CFE8F5", (w, 0.5, 0.06), (pos[0], h + 0.25, pos[2] - d / 3 + k * d / 3 - d / 6 + 0.1)))
    else:
        out.append(part("Box", roof, (w + 0.2, 0.2, d + 0.2), (pos[0], h + 0.1, pos[2])))
    return out


def walls(color=WALL):
    """Low walls on the far sides; the back one leaves a gate where a delivery conveyor comes in."""
    return [part("Box", color, (0.25, 1.4, 6.2), (3.1, 0.7, 0)),
            part("Box", color, (2.3, 1.4, 0.25), (-1.95, 0.7, -3.1)),
            part("Box", color, (2.3, 1.4, 0.25), (1.95, 0.7, -3.1))]


def crates(pos=(-2.5, 0, 2.4)):
    x, _, z = pos
    return [part("Box", CRATE, (0.7, 0.6, 0.7), (x, 0.3, z)), part("Box", CRATE_DARK, (0.6, 0.5, 0.6), (x + 0.75, 0.25, z)),
            part("Box", CRATE, (0.55, 0.5, 0.55), (x + 0.1, 0.85, z + 0.05), (0, 20, 0))]


def chimney(pos, height, color=BRICK):
    x, _, z = pos
    return [part("Cylinder", color, (0.6, height / 2, 0.6), (x, height / 2, z)),
            part("Cylinder", SOOT, (0.7, 0.12, 0.7), (x, height + 0.06, z))]


def tank(pos, radius, height, color, dome=True):
    x, y, z = pos
    out = [part("Cylinder", color, (2 * radius, height / 2, 2 * radius), (x, y + height / 2, z))]
    if dome:
        out.append(part("Sphere", color, (2 * radius, radius, 2 * radius), (x, y + height, z)))
    return out


FACTORY_IDS = range(1, 9)
POLE, PLANK = "#C8A165", "#9C6B3A"


def scaffold(size, height=3.6):
    """Poles round the building's floor and planks on every side at two heights."""
    hx, hz = size[0] / 2 + 0.3, size[2] / 2 + 0.3
    poles = [part("Box", POLE, (0.14, height, 0.14), (x, height / 2, z))
             for x in (-hx, 0, hx) for z in (-hz, 0, hz) if (x, z) != (0, 0)]
    planks = []
    for y in (1.3, 2.6):
        planks += [part("Box", PLANK, (2 * hx + 0.3, 0.1, 0.5), (0, y, z)) for z in (-hz, hz)]
        planks += [part("Box", PLANK, (0.5, 0.1, 2 * hz + 0.3), (x, y, 0)) for x in (-hx, hx)]
    braces = [part("Box", POLE, (0.08, 2 * hz * 1.12, 0.08), (-hx, height / 2, 0), (48, 0, 0)),
              part("Box", POLE, (2 * hx * 1.12, 0.08, 0.08), (0, height / 2, hz), (0, 0, 48))]
    return poles + planks + braces


def hammer():
    return [part("Box", "#8B4513", (0.18, 1.2, 0.18), (0, 0, 0), (0, 0, 30)),
            part("Box", STEEL, (0.35, 0.35, 0.7), (-0.3, 0.55, 0), (0, 0, 30))]


def looks_of(bid):
    """The parts of building bid (design units, relative to its node) shown once it is built."""
    if bid == 1:  # cocoa-fruit factory: a drying silo beside a shed
        return (walls() + hall("#C98B4F", "#6B3E1F") + tank((4.8, 0, 0.6), 0.75, 2.8, "#D9B38C") +
                [part("Box", STEEL, (0.12, 2.2, 0.12), (4.8, 1.8, -0.6), (30, 0, 0))] + crates())
    if bid == 2:  # chocolate factory: sawtooth hall and a tall brick chimney
        return (walls() + hall("#7A4A2A", "#3E2A1E", size=(2.8, 2.0, 2.8), roof_kind="sawtooth") +
                chimney((5.4, 0, -0.4), 5.0) + crates())
    if bid == 3:  # syrup factory: two domed honey tanks and their pipe
        return (walls() + hall("#E8C46A", "#8A5A1A", roof_kind="flat") + tank((4.8, 0, 1.0), 0.7, 2.2, "#F2B134") +
                tank((4.8, 0, -0.8), 0.55, 1.6, "#E8A317") +
                [part("Box", STEEL, (0.16, 0.16, 1.8), (4.8, 1.4, 0.1))] + crates())
    if bid == 4:  # cola factory: a water tower on legs
        legs = [part("Box", STEEL, (0.14, 3.0, 0.14), (5.0 + dx, 1.5, 0.6 + dz)) for dx in (-0.6, 0.6) for dz in (-0.6, 0.6)]
        return (walls() + hall("#B22222", "#5A1010", roof_kind="flat") + legs +
                tank((5.0, 3.0, 0.6), 0.95, 1.3, "#C62828") + [part("Cylinder", WHITE, (1.95, 0.08, 1.95), (5.0, 3.7, 0.6))] +
                crates())
    if bid == 5:  # egg farm: a red barn with a white-trimmed roof, and a fence
        fence = [part("Box", WHITE, (0.12, 0.8, 0.12), (-3.3, 0.4, -2.6 + 1.3 * k)) for k in range(5)]
        fence.append(part("Box", WHITE, (0.08, 0.1, 5.3), (-3.3, 0.6, 0)))
        return walls() + hall("#B03A2E", "#6E1F17", size=(3.0, 1.8, 2.6)) + fence + crates((-2.2, 0, 2.5))
    if bid == 6:  # cake factory: a three-tier cake with a cherry
        return (walls() + hall("#F7C6D9", "#C2185B", roof_kind="flat") +
                tank((5.0, 0, 0.8), 0.95, 0.9, "#FFF0F5", dome=False) + tank((5.0, 0.9, 0.8), 0.7, 0.7, "#F48FB1", dome=False) +
                tank((5.0, 1.6, 0.8), 0.45, 0.6, "#FFF0F5", dome=False) +
                [part("Box", "#D32F2F", (0.35, 0.35, 0.35), (5.0, 2.35, 0.8), (45, 45, 0))] + crates())
    if bid == 7:  # ice factory: a cold store with roof fans
        fans = [part("Cylinder", "#DFF6FF", (0.9, 0.06, 0.9), (HALL_AT[0] + dx, 2.3, HALL_AT[2])) for dx in (-0.6, 0.6)]
        return (walls("#DCEFF7") + hall("#B0E0E6", "#6FA8C0", size=(2.8, 2.1, 2.6), roof_kind="flat") + fans +
                tank((4.9, 0, 0.8), 0.5, 1.8, "#E0FFFF") + crates())
    if bid == 8:  # ice-cream factory: a giant cone sign on a pole
        return (walls() + hall("#FFB6D9", "#C2185B", roof_kind="flat") +
                [part("Box", STEEL, (0.14, 2.4, 0.14), (5.0, 1.2, 0.8)),
                 part("Cylinder", "#D9A066", (0.6, 0.5, 0.6), (5.0, 2.7, 0.8)),
                 part("Sphere", "#FF8FC7", (1.3, 1.2, 1.3), (5.0, 3.6, 0.8)),
                 part("Sphere", WHITE, (0.7, 0.6, 0.7), (5.0, 4.25, 0.8))] + crates())
    if bid == 9:  # transfer station: a back wall behind the warehouses, the lift's tower, crates
        tower = [part("Box", STEEL, (0.15, 6.2, 0.15), (12 + dx, 3.1, 6 + dz)) for dx in (-0.8, 0.8) for dz in (-0.8, 0.8)]
        tower.append(part("Box", ROOF_DARK, (1.9, 0.2, 1.9), (12, 6.3, 6)))
        return ([part("Box", WALL, (21, 1.2, 0.25), (0, 0.6, -6.7)), part("Box", WALL, (0.25, 1.2, 12), (15.4, 0.6, 0.5))] +
                tower + crates((8.8, 0, -4.6)) + crates((-9.6, 0, -4.6)))
    if bid == 10:  # loading area: the pillars under its platform and a mooring mast at each dock
        pillars = [part("Box", "#8C8C8C", (0.6, UPPER, 0.6), (x, UPPER / 2, z))
                   for x in (-10, -3, 4, 11, 15) for z in (6.8, 19.3)]
        masts = []
        for x in AIRSHIP_X:
            masts += [part("Box", STEEL, (0.2, 2.8, 0.2), (x + 2, UPPER + 1.4, 21)),
                      part("Box", "#E53935", (0.4, 0.4, 0.4), (x + 2, UPPER + 2.9, 21))]
        return pillars + masts
    if bid == 11:  # vault: columns under a pediment, a gold coin on top
        cols = [part("Cylinder", WHITE, (0.45, 1.5, 0.45), (x, 1.5, 2.4)) for x in (-1.5, -0.5, 0.5, 1.5)]
        return cols + [part("Box", WHITE, (4.8, 0.3, 5.2), (0, 3.15, 0.3)),
                       part("Box", "#EFE8D8", (4.8, 1.3, 1.3), (0, 3.3, 0.3), (0, 0, 45)),
                       part("Cylinder", "#FFD700", (1.6, 0.06, 1.6), (0, 4.9, 0.3), (90, 0, 0))]
    return []


def building_shell(bid, pos, comp, body_color, size=(6, 3, 6), extra_children=(), second=False, center=None,
                   collider_at=None, sign_at=None):
    name = BUILDING_NAMES[bid]
    tap_center, tap_size = list(center or (0, size[1] / 2, 0)), list(size)
    if looks_of(bid) and bid in FACTORY_IDS:  # a tap on the hall or the landmark taps the factory too
        tap_center, tap_size = [0, size[1] / 2, -1.5], [size[0] + 6, size[1], size[2] + 3]
    comp = dict(comp)
    always_open = bid in (9, 10, 11)  # raised to level 1 at the first start, never locked
    comp.update({"ID": bid})
    if not always_open:
        comp.update({"objLock": "Lock", "objUnLock": "UnLock"})
    if second:
        comp.update({"BuildSmoke": "BuildSmoke", "BuildChuiziAni": "BuildChuiziAni", "BuildAddAni": "BuildAddAni"})
    children = [
        node("Lock", (0, 0, 0), children=[model("Box", "#9A9A9A", (size[0], 0.4, size[2]), (0, 0.2, 0)),
                                          model("Box", "#6E6E6E", (1, 1.5, 1), (0, 1.2, 0), name="Padlock")],
             active=not always_open),
        node("UnLock", (0, 0, 0), children=([] if bid == 10 else [
            model("Box", body_color, (size[0], 0.3, size[2]), ((center or (0, 0, 0))[0], 0.15, (center or (0, 0, 0))[2]),
                  name="Floor")]) + ([parts_node("Looks", looks_of(bid))] if looks_of(bid) else [])),
        node("UpgradeTXPoint", (0, size[1] + 0.5, 0)),
        node("CanBuildTip", (0, size[1] + 2.0, 0), [{"type": "CanBuildTips"}],
             [model("Sphere", "#FFD700", (0.8, 0.8, 0.8))]),
        node("Collider", collider_at or (0, 0, 0),
             [{"type": "BoxCollider", "center": [0, 0, 0] if collider_at else tap_center, "size": tap_size}],
             layer=BUILDING_LAYER),
    ]
    if second:
        children += [
            node("HeadTimeTips", (0, size[1] + 1, 0), [{"type": "BuildingHeadTimeTips", "scale": 0.011}],
                 active=False),
            node("BuildSmoke", (0, 1, 0), [{"type": "ParticleSystem", "loop": True, "playOnAwake": False,
                                            "startColor": [0.8, 0.8, 0.8, 1], "rateOverTime": 8},
                                           {"type": "ParticleSystemRenderer"}], active=False),
            node("BuildChuiziAni", (0, 0, 0), children=[parts_node("Scaffold", scaffold(size)),
                                                        parts_node("Hammer", hammer(), (1.5, 2, 1.5))], active=False),
            node("BuildAddAni", (0, 2, 0), children=[model("Box", "#33CC33", (1.2, 0.3, 0.3)),
                                                    model("Box", "#33CC33", (0.3, 0.3, 1.2), name="Model2")], active=False),
        ]
    children += list(extra_children)
    children.append(building_sign(size, center, sign_at))
    return node(name, pos, [comp], children)


def storage_boxes(prefix, product, queue, positions, line_ids=("First", "Second", "Third")):
    out = []
    for i, p in enumerate(positions):
        models = [model("Box", PRODUCT_COLORS[product], (0.3, 0.3, 0.3), (-0.6 + 0.3 * (k % 5), 0.2 + 0.3 * (k // 5), 0),
                        name=f"Item{k}") for k in range(10)]
        out.append(node(f"{prefix}产品箱{i + 1}", p, [{"type": "StorageBox", "ProductID": product, "TID": line_ids[i],
                                                    "MessageQueueID": queue}], models))
    return out


def machine(name, pos, product, kind="MachineBox", queue=None, color="#B0B0B0"):
    comp = {"type": kind, "ProductID": product}
    if queue:
        comp["messageQueueID"] = queue
    return node(name, pos, [comp], [model("Box", color, (1.6, 1.2, 1.6), (0, 0.6, 0)),
                                    parts_node("Parts", [part("Box", STEEL, (0.9, 0.5, 0.9), (0, 1.45, 0), (0, 45, 0)),
                                                         part("Box", "#5F6B75", (0.5, 0.5, 0.7), (0, 0.6, 0.95)),
                                                         part("Box", "#7CFC00", (0.2, 0.2, 0.2), (0.6, 1.3, 0.6))]),
                                    node("HeadTips", (0, 2.2, 0), [{"type": "HeadTips"}])])


def lines(prefix, machine_pos, box_positions, lift=0.8):
    """Conveyor-mode lines: from the machine to each output box, as waypoint nodes."""
    out = []
    for i, b in enumerate(box_positions):
        a = add(machine_pos, (0, lift, 0))
        mid = ((a[0] + b[0]) / 2, lift, (a[2] + b[2]) / 2)
        out.append(node(f"{prefix}Line{i + 1}", (0, 0, 0),
                        children=[node("P0", a), node("P1", mid), node("P2", add(b, (0, lift, 0)))]))
    return out


BELT_TEXTURE_SPEED = 0.15  # ChuansongdaiAuto's base speed: belt lengths per second


def moving_surface(length, surface_speed, width, top):
    """The components and slats of a belt whose surface moves at surface_speed along local +z."""
    comps = [{"type": "ChuansongdaiAuto", "speedMultipleNum": round(surface_speed / (BELT_TEXTURE_SPEED * length), 4)},
             {"type": "BeltSlats", "length": length, "slats": "Slats"}]
    n = max(3, round(length / 0.5))
    slats = node("Slats", (0, 0, 0), children=[model("Box", "#8A8A8A", (width, 0.04, 0.14), (0, top + 0.02, 0),
                                                     name=f"Slat{i + 1}") for i in range(n)])
    return comps, slats


def line_belt(name, machine_pos, box_pos, product_speed, color="#4A4A4A"):
    """A belt from the machine's side to an output box, its slats riding towards the box as fast as
    the products on it."""
    dx, dz = box_pos[0] - machine_pos[0], box_pos[2] - machine_pos[2]
    dist = math.hypot(dx, dz)
    length = max(dist - 0.8, 0.5)
    ux, uz = dx / dist, dz / dist
    mid = (machine_pos[0] + ux * (0.8 + length / 2), 0, machine_pos[2] + uz * (0.8 + length / 2))
    comps, slats = moving_surface(length, product_speed, 0.7, 0.6)
    return node(name, mid, comps, [model("Box", color, (0.8, 0.2, length), (0, 0.5, 0), name="Frame"), slats],
                rotation=[0, round(math.degrees(math.atan2(dx, dz)), 3), 0])


def belt_models(machine_pos, box_positions, product_speed, one_line_each):
    """The factory's belt models by line count. The factory shows model N alone for N lines, so
    model N holds the belts of lines 1 to N; a pack-mode factory shows models 1 to N together,
    so each of its models holds its own line."""
    out = []
    for k in range(1, len(box_positions) + 1):
        lines_shown = [k] if one_line_each else range(1, k + 1)
        out.append(node(f"Belt{k}", (0, 0, 0), children=[
            line_belt(f"Line{j}", machine_pos, box_positions[j - 1], product_speed) for j in lines_shown]))
    return out


def conveyor(name, pos, product, deliver, length=4, model_kind="BoxModel"):
    trip = 2.0  # seconds from Start to End
    comps, slats = moving_surface(length, (length - 0.6) / trip, 0.9, 0.3)
    return node(name, pos, [{"type": "MapConveyor", "ProductID": product, "DeliverBox": deliver,
                             "startTrans": "Start", "endTrans": "End", "moveSpeed": trip,
                             "isBoxModel": model_kind == "BoxModel", "SmokeTx": "Smoke"}] + comps,
                [model("Box", "#444444", (1.0, 0.3, length), (0, 0.15, 0)), slats,
                 node("Start", (0, 0.5, -length / 2 + 0.3)), node("End", (0, 0.5, length / 2 - 0.3)),
                 node("Smoke", (0, 0.8, length / 2), [{"type": "ParticleSystem", "loop": False, "playOnAwake": False,
                                                       "burst": 10, "startColor": [0.9, 0.9, 0.9, 1]},
                                                      {"type": "ParticleSystemRenderer"}])])


def factory(bid, pos, product, mode, inner, machines, box_positions, body_color, second, pack_lines=None,
            belts=3):
    """A factory with its machines, output boxes, lines and belt models (positions local)."""
    comp = {"type": "Factory", "ProductionMode": mode, "productID": product, "checkInterval": 0.3,
            "productSpeed": 2.5, "ConverBeltModels": [f"Belts/Belt{i + 1}" for i in range(belts)]}
    children = list(inner) + machines
    children += storage_boxes(BUILDING_NAMES[bid], product, PRODUCT_QUEUES[product], box_positions)
    children.append(node("Belts", (0, 0, 0),
                         children=belt_models(machines[0]["position"], box_positions[:belts], comp["productSpeed"],
                                              one_line_each=mode != "ConveyorMode")))
    children.append(node("BeltSound", (0, 0, 0), [{"type": "AudioSource", "clip": "YX_Sn_Conveyor", "volume": 0.2}]))
    if mode == "ConveyorMode":
        ls = lines("", machines[0]["position"], box_positions)
        children.append(node("Lines", (0, 0, 0), children=ls))
        comp["conveyorBeltDatas"] = [{"ID": i, "PathsTransform": f"Lines/Line{i + 1}"} for i in range(len(box_positions))]
    else:
        packs = []
        for i, bp in enumerate(box_positions):
            packs.append(node(f"Pack{i + 1}", add(tuple(bp), (0, 1.4, 0)),
                              [{"type": "ParticlePackageControl", "YeTiMian": "YeTiMian", "endPos": [0, 0, 0.17]}],
                              [node("Pour", (0, 0.6, 0), [{"type": "ParticleSystem", "loop": True, "playOnAwake": False,
                                                            "startColor": [0.5, 0.1, 0.1, 1]},
                                                           {"type": "ParticleSystemRenderer"}]),
                               node("YeTiMian", (0, 0, 0), children=[model("Cylinder", PRODUCT_COLORS[product],
                                                                           (0.6, 0.1, 0.6))], scale=[0.7, 0.7, 0.7])]))
        children.append(node("Packs", (0, 0, 0), children=packs))
        comp["particlePackData"] = [{"ID": i, "particleControl": f"Packs/Pack{i + 1}",
                                     "ProductBox": f"{BUILDING_NAMES[bid]}产品箱{i + 1}"} for i in range(len(box_positions))]
    return building_shell(bid, pos, comp, body_color, extra_children=children, second=second)


PRODUCT_QUEUES = {"KeKeFen": "KKS_CarryBox", "QiaoKeLi": "QKL_CarryBox", "FengMi": "TJC_CarryBox",
                  "KeLe": "KLC_CarryBox", "JiDan": "YJC_CarryBox", "DanGao": "DGC_CarryBox",
                  "BingKuai": "ZBC_CarryBox", "BingJiLing": "BQL_CarryBox"}

# ---- layout --------------------------------------------------------------------------------
# Ground plane x/z. The transfer station's two floors sit in the middle (lower floor y 0 with
# the warehouses, upper floor y 5 with the airship platform); the four chains lie around it.

# Where each production building and the vault stand. The chocolate chain (1, 2) stands behind
# the chocolate warehouse, in a line the default view shows from the cocoa tree down to the
# loading area's first airship.
ORIGINS = {1: (12.5, 0, -23), 2: (12.5, 0, -9), 3: (30, 0, -24), 4: (30, 0, -10), 5: (-30, 0, 14),
           6: (-30, 0, 28), 7: (30, 0, 14), 8: (30, 0, 28), 11: (0, 0, -30)}
STATION = (0, 0, 0)
WAREHOUSES = [("巧克力仓库", "QiaoKeLi", "QKL_order", -6), ("蛋糕仓库", "DanGao", "DG_order", -2),
              ("可乐仓库", "KeLe", "KL_order", 2), ("冰淇凌仓库", "BingJiLing", "BQL_order", 6)]
UPPER = 5.0
# Where the loading area's tap collider sits, relative to the area's node.
LOADING_AREA_COLLIDER_AT = (2.5, UPPER + 1.5, 13)
AIRSHIP_X = [-6, -1, 4, 9]
# Airships come from and leave to this far beside their dock, off the map (each leg is timed).
AIRSHIP_AWAY = 75


def world(p, origin):
    return tuple(a + b for a, b in zip(p, origin))


def chain(first_id, second_id, first_pos, second_pos, build_chain):
    """Two factories and their worker managers; build_chain says what feeds what."""
    return build_chain(first_id, second_id, first_pos, second_pos)


def warehouse_drop(name):
    x = [w[3] for w in WAREHOUSES if w[0] == name][0]
    return (x, 0, -9.0)


def standard_boxes():
    return [(2.5, 0, -1.5), (2.5, 0, 0), (2.5, 0, 1.5)]


def carrier_routes(key, origin, boxes, drop, home):
    routes = []
    for i, b in enumerate(boxes):
        bw = world(b, origin)
        r = f"{key}Route{i + 1}"
        ROUTES[r] = [add(bw, (1.5, 0, 0)), add(bw, (0.8, 0, 0)), drop, home]
        routes.append((["First", "Second", "Third"][i], r))
    return routes


def build_map():
    buildings = []
    # Chocolate: cocoa tree -> cocoa-fruit factory (1) -> conveyor -> chocolate factory (2) -> warehouse.
    o1, o2 = ORIGINS[1], ORIGINS[2]
    ROUTES["KKSShake"] = [world((-4, 0, 1), o1), world((-3.2, 0, 0), o1), world((-1.2, 0, 0), o1), world((-2, 0, 2.5), o1)]
    b1_inner = [node("KeKeShu", (-4, 0, 0), [{"type": "KeKeShu", "ProductID": "KeKeGuo"},
                                               {"type": "AudioSource", "clip": "YX_Sn_TreeShake", "volume": 0.5},
                                               {"type": "Animator", "states": [
                                                   {"name": "Stand", "length": 1, "loop": True},
                                                   {"name": "Shake", "length": 0.8, "events": [{"time": 0.8, "function": "ShakeEnd"}]}],
                                                "transitions": [{"from": "Shake", "to": "Stand", "hasExitTime": True, "exitTime": 1}]}],
                     [model("Cylinder", "#7B4A1E", (0.6, 2, 0.6), (0, 1, 0), name="Trunk"),
                      model("Sphere", "#2E8B57", (2.4, 2.0, 2.4), (0, 2.6, 0), name="Crown")]),
                node("KKS_Collector", (0, 0, 0)),
                ]
    b1_home_c = world((-2, 0, 3), o1)
    b1_home_k = world((4.5, 0, 3), o1)
    k_routes = carrier_routes("KKS", o1, standard_boxes(), world((0, 0, -2.6), o2), world((4.5, 0, 2.5), o1))
    b1_mgrs = [manager("KKS_ShakeTree", "采集员工", ["KKS_ShakeTree"], [("First", "KKSShake")], "../可可果机器",
                       [worker(f"KKS_ShakeTree员工{i + 1}", b1_home_c, color="#E07B39") for i in range(3)], origin=o1),
               manager("KKS_CarryBox", "搬运员工", ["KKS_CarryBox"], k_routes, f"/Map/{BUILDING_NAMES[2]}/MapConveyor",
                       [worker(f"KKS_CarryBox员工{i + 1}", b1_home_k) for i in range(3)], origin=o1)]
    for i in range(3):
        point(f"KKS_ShakeTree员工{i + 1}待机点", add(b1_home_c, (i * 0.8, 0, 0)))
        point(f"KKS_CarryBox员工{i + 1}待机点", add(b1_home_k, (i * 0.8, 0, 0)))
    b1 = factory(1, o1, "KeKeFen", "ConveyorMode", b1_inner + b1_mgrs,
                 [machine("可可果机器", (-1, 0, 0), "KeKeGuo")], standard_boxes(), "#D9A066", second=False)
    buildings.append(b1)

    q_routes = carrier_routes("QKL", o2, standard_boxes(), warehouse_drop("巧克力仓库"), world((4.5, 0, 2.5), o2))
    b2_inner = [conveyor("MapConveyor", (0, 0, -3.5), "KeKeFen", "../巧克力机器", length=3)]
    b2_inner[0]["rotation"] = [0, 0, 0]
    b2_mgrs = [manager("QKL_CarryBox", "搬运员工", ["QKL_CarryBox"], q_routes, f"/Map/{BUILDING_NAMES[9]}/巧克力仓库",
                       [worker(f"QKL_CarryBox员工{i + 1}", world((4.5, 0, 3), o2)) for i in range(3)], origin=o2)]
    for i in range(3):
        point(f"QKL_CarryBox员工{i + 1}待机点", add(world((4.5, 0, 3), o2), (i * 0.8, 0, 0)))
    b2 = factory(2, o2, "QiaoKeLi", "ConveyorMode", b2_inner + b2_mgrs,
                 [machine("巧克力机器", (-1, 0, -1), "KeKeFen", color="#6B4226")], standard_boxes(), "#8B5A2B", second=True)
    # The machine sits where the conveyor ends.
    buildings.append(b2)

    # Cola: beehive -> syrup factory (3) -> conveyor -> cola factory (4, pack mode) -> warehouse.
    o3, o4 = ORIGINS[3], ORIGINS[4]
    ROUTES["TJCGet"] = [world((-4, 0, 1), o3), world((-3.2, 0, 0), o3), world((-1.2, 0, 0), o3), world((-2, 0, 2.5), o3)]
    t_routes = carrier_routes("TJC", o3, standard_boxes(), world((0, 0, -2.6), o4), world((4.5, 0, 2.5), o3))
    b3_inner = [node("FengChao", (-4, 0, 0), [{"type": "FengChao", "ProductID": "FengMi"}],
                     [model("Sphere", "#E8A317", (1.4, 1.8, 1.4), (0, 1.2, 0))]),
                manager("TJC_GetFengMi", "采集员工", ["TJC_GetFengMi"], [("First", "TJCGet")], "../蜂蜜机器",
                        [worker(f"TJC_GetFengMi员工{i + 1}", world((-2, 0, 3), o3), color="#F5C542") for i in range(3)], origin=o3),
                manager("TJC_CarryBox", "搬运员工", ["TJC_CarryBox"], t_routes, f"/Map/{BUILDING_NAMES[4]}/MapConveyor",
                        [worker(f"TJC_CarryBox员工{i + 1}", world((4.5, 0, 3), o3)) for i in range(3)], origin=o3)]
    for i in range(3):
        point(f"TJC_GetFengMi员工{i + 1}待机点", add(world((-2, 0, 3), o3), (i * 0.8, 0, 0)))
        point(f"TJC_CarryBox员工{i + 1}待机点", add(world((4.5, 0, 3), o3), (i * 0.8, 0, 0)))
    buildings.append(factory(3, o3, "FengMi", "ConveyorMode", b3_inner,
                             [machine("蜂蜜机器", (-1, 0, 0), "FengMi")], standard_boxes(), "#F3D37A", second=False))
    l_routes = carrier_routes("KLC", o4, standard_boxes(), warehouse_drop("可乐仓库"), world((4.5, 0, 2.5), o4))
    b4_inner = [conveyor("MapConveyor", (0, 0, -3.5), "FengMi", "../可乐机器", length=3),
                manager("KLC_CarryBox", "搬运员工", ["KLC_CarryBox"], l_routes, f"/Map/{BUILDING_NAMES[9]}/可乐仓库",
                        [worker(f"KLC_CarryBox员工{i + 1}", world((4.5, 0, 3), o4)) for i in range(3)], origin=o4)]
    for i in range(3):
        point(f"KLC_CarryBox员工{i + 1}待机点", add(world((4.5, 0, 3), o4), (i * 0.8, 0, 0)))
    buildings.append(factory(4, o4, "KeLe", "ParticlePackMode", b4_inner,
                             [machine("可乐机器", (-1, 0, -1), "FengMi", color="#8B1A1A")], standard_boxes(), "#B22222",
                             second=True))

    # Cake: chicken coop fed by the feeder -> egg farm (5) -> robot arm -> cake factory (6) -> warehouse.
    o5, o6 = ORIGINS[5], ORIGINS[6]
    ROUTES["YJCFeed"] = [world((-3, 0, 2), o5), world((-2.5, 0, 1), o5), world((-1.8, 0, 0), o5),
                         world((-3, 0, 2.5), o5), world((-3.5, 0, 3), o5)]
    y_routes = carrier_routes("YJC", o5, standard_boxes(), world((-2.5, 0, -2), o6), world((4.5, 0, 2.5), o5))
    b5_inner = [manager("YJC_FeedChicken", "采集员工", ["YJC_FeedChicken"], [("First", "YJCFeed")], "../鸡舍",
                        [worker(f"YJC_FeedChicken员工{i + 1}", world((-3.5, 0, 3), o5), kind="YJC_FeedChickenEmployeeControl",
                                extra={"action1Name": "feed"}, color="#F0E68C") for i in range(3)], origin=o5),
                manager("YJC_CarryBox", "搬运员工", ["YJC_CarryBox"], y_routes, f"/Map/{BUILDING_NAMES[6]}/DGC_JiXieBi",
                        [worker(f"YJC_CarryBox员工{i + 1}", world((4.5, 0, 3), o5)) for i in range(3)], origin=o5)]
    for i in range(3):
        point(f"YJC_FeedChicken员工{i + 1}待机点", add(world((-3.5, 0, 3), o5), (i * 0.8, 0, 0)))
        point(f"YJC_CarryBox员工{i + 1}待机点", add(world((4.5, 0, 3), o5), (i * 0.8, 0, 0)))
    buildings.append(factory(5, o5, "JiDan", "ConveyorMode", b5_inner,
                             [machine("鸡舍", (-1, 0, 0), "SiLiao", kind="ChickenBox", queue="YJC_FeedChicken",
                                      color="#DEB887")], standard_boxes(), "#F5DEB3", second=False))
    d_routes = carrier_routes("DGC", o6, standard_boxes(), warehouse_drop("蛋糕仓库"), world((4.5, 0, 2.5), o6))
    b6_inner = [node("DGC_JiXieBi", (-2.5, 0, -1), [{"type": "DGC_JiXieBi", "ProductID": "JiDan",
                                                    "JixieBi_JiDanBoxPre": "ArmBox", "Ground_JiDanBoxPre": "GroundBox",
                                                    "JiDanMachineBox": "../蛋糕机器"},
                                                   {"type": "Animator", "states": [
                                                       {"name": "Wait", "length": 1, "loop": True},
                                                       {"name": "GetJiDanBox", "length": 1.2, "events": [
                                                           {"time": 0.5, "function": "GetJiDan"},
                                                           {"time": 1.1, "function": "PutJiDan"}]}],
                                                    "transitions": [{"from": "GetJiDanBox", "to": "Wait",
                                                                     "hasExitTime": True, "exitTime": 1}]}],
                     [model("Cylinder", "#708090", (0.4, 1.6, 0.4), (0, 0.8, 0), name="Arm"),
                      node("ArmBox", (0, 1.7, 0.5), children=[model("Box", PRODUCT_COLORS["JiDan"], (0.5, 0.4, 0.4))]),
                      node("GroundBox", (0, 0.2, -0.8), children=[model("Box", PRODUCT_COLORS["JiDan"], (0.5, 0.4, 0.4))])]),
                manager("DGC_CarryBox", "搬运员工", ["DGC_CarryBox"], d_routes, f"/Map/{BUILDING_NAMES[9]}/蛋糕仓库",
                        [worker(f"DGC_CarryBox员工{i + 1}", world((4.5, 0, 3), o6)) for i in range(3)], origin=o6)]
    for i in range(3):
        point(f"DGC_CarryBox员工{i + 1}待机点", add(world((4.5, 0, 3), o6), (i * 0.8, 0, 0)))
    buildings.append(factory(6, o6, "DanGao", "ConveyorMode", b6_inner,
                             [machine("蛋糕机器", (-1, 0, 0), "JiDan", color="#FFB6C1")], standard_boxes(), "#FFC0CB",
                             second=True))

    # Ice cream: ice pile -> goods lift -> robot arm -> ice factory (7) -> conveyor -> ice-cream factory (8).
    o7, o8 = ORIGINS[7], ORIGINS[8]
    ROUTES["ZBCPut"] = [world((-4, 0, 1.5), o7), world((-4, 0, 0.8), o7), world((-2.4, 0, 1.2), o7), world((-3, 0, 3), o7)]
    z_routes = carrier_routes("ZBC", o7, standard_boxes(), world((0, 0, -2.6), o8), world((4.5, 0, 2.5), o7))
    b7_inner = [node("BingDui", (-4, 0, 0), [{"type": "BingDui", "ProductID": "BingKuai", "messageQueueID": "ZBC_PutIce"}],
                     [model("Box", "#BFEFFF", (1.6, 1.0, 1.6), (0, 0.5, 0)),
                      node("Crunch", (0, 0, 0), [{"type": "AudioSource", "clip": "YX_Sn_Machine", "volume": 0.3}])]),
                node("LiftShaft", (-2.4, 0.85, 0.5), children=[node("ElevatorAuto", (0, 0, 0), [{"type": "ElevatorAuto", "ProductID": "BingSha", "maxHeight": 0,
                                                      "minHeight": -0.85, "speed": 0.6, "productBoxPre": "LiftBox"}],
                     [model("Box", "#A9A9A9", (0.9, 0.2, 0.9), (0, 0.1, 0)),
                      node("LiftBox", (0, 0.4, 0), children=[model("Box", PRODUCT_COLORS["BingSha"], (0.5, 0.4, 0.4))])])],
                     rotation=[-90, 0, 0]),
                node("JiXieBiAuto", (-1.8, 0, -0.6), [{"type": "JiXieBiAuto", "BingShaXiangPre": "HeldBox",
                                                     "BingShaProductBox": "../冰沙机器",
                                                     "BingShaBoxMovePos": ["MoveFrom", "MoveTo"]},
                                                    {"type": "Animator", "states": [
                                                        {"name": "Wait", "length": 1, "loop": True},
                                                        {"name": "GetBingShaBox", "length": 1.0, "events": [
                                                            {"time": 0.4, "function": "GetBingShaBox"},
                                                            {"time": 0.9, "function": "PutBingShaBox"}]}],
                                                     "transitions": [{"from": "GetBingShaBox", "to": "Wait",
                                                                      "hasExitTime": True, "exitTime": 1}]}],
                     [model("Cylinder", "#708090", (0.4, 1.4, 0.4), (0, 0.7, 0), name="Arm"),
                      node("HeldBox", (0, 1.5, 0.4), children=[model("Box", PRODUCT_COLORS["BingSha"], (0.4, 0.3, 0.3))],
                           active=False),
                      node("MoveFrom", (0.2, 0.4, 0.2)), node("MoveTo", (0.8, 0.4, 0.6))]),
                manager("ZBC_PutIce", "采集员工", ["ZBC_PutIce"], [("First", "ZBCPut")], "../LiftShaft/ElevatorAuto",
                        [worker(f"ZBC_PutIce员工{i + 1}", world((-3, 0, 3), o7), color="#87CEEB") for i in range(3)], origin=o7),
                manager("ZBC_CarryBox", "搬运员工", ["ZBC_CarryBox"], z_routes, f"/Map/{BUILDING_NAMES[8]}/MapConveyor",
                        [worker(f"ZBC_CarryBox员工{i + 1}", world((4.5, 0, 3), o7)) for i in range(3)], origin=o7)]
    for i in range(3):
        point(f"ZBC_PutIce员工{i + 1}待机点", add(world((-3, 0, 3), o7), (i * 0.8, 0, 0)))
        point(f"ZBC_CarryBox员工{i + 1}待机点", add(world((4.5, 0, 3), o7), (i * 0.8, 0, 0)))
    buildings.append(factory(7, o7, "BingKuai", "ConveyorMode", b7_inner,
                             [machine("冰沙机器", (-1, 0, 0), "BingSha", color="#E0FFFF")], standard_boxes(), "#B0E0E6",
                             second=False))
    b_routes = carrier_routes("BQL", o8, standard_boxes(), warehouse_drop("冰淇凌仓库"), world((4.5, 0, 2.5), o8))
    b8_inner = [conveyor("MapConveyor", (0, 0, -3.5), "BingKuai", "../冰淇凌机器", length=3),
                manager("BQL_CarryBox", "搬运员工", ["BQL_CarryBox"], b_routes, f"/Map/{BUILDING_NAMES[9]}/冰淇凌仓库",
                        [worker(f"BQL_CarryBox员工{i + 1}", world((4.5, 0, 3), o8)) for i in range(3)], origin=o8)]
    for i in range(3):
        point(f"BQL_CarryBox员工{i + 1}待机点", add(world((4.5, 0, 3), o8), (i * 0.8, 0, 0)))
    buildings.append(factory(8, o8, "BingJiLing", "ConveyorMode", b8_inner,
                             [machine("冰淇凌机器", (-1, 0, -1), "BingKuai", color="#FF69B4")], standard_boxes(), "#FFB6D9",
                             second=True))

    buildings.append(station())
    buildings.append(loading_area())
    buildings.append(building_shell(11, ORIGINS[11], {"type": "MoneyVault"}, "#DAA520",
                                    extra_children=[model("Box", "#E8C547", (4, 3, 4), (0, 1.5, 0), name="Vault")]))
    return buildings


def station():
    children = []
    for name, product, queue, x in WAREHOUSES:
        children.append(node(name, (x, 0, -5.5), [{"type": "ProductStore", "EID": name, "ProductID": product,
                                                   "MessageQueueID": queue, "QueuePoints": 3}],
                             [model("Box", PRODUCT_COLORS[product], (3, 2.5, 1.5), (0, 1.25, 0)),
                              parts_node("Parts", [part("Box", ROOF_DARK, (3.3, 0.2, 1.8), (0, 2.6, 0)),
                                                   part("Box", "#4A3B33", (1.1, 1.5, 0.06), (0, 0.75, 0.77))]),
                              node("Count", (0, 3.2, 0), [{"type": "BillboardRenderer", "text": "0", "size": [120, 60],
                                                           "scale": 0.01}])]))
        point(f"{name}交互点", (x, 0, -4.2))
        for k in range(1, 4):
            point(f"{name}排队点{k}", (x, 0, -4.2 + 1.2 * k))
        point(f"{name}检测点", (x, 0, -4.2 + 1.2 * 4 + 0.6))
        point(f"{name}出口", (x + 1.2, 0, -3.5))
    # The staff elevator: a shaft scaled so that the cab's local Z runs from the lower floor up.
    children.append(node("电梯井", (12, 5.28, 6), children=[
        node("电梯", (0, 0, 0), [{"type": "EmployeeElevator", "EID": "电梯", "QueuePoints": 3,
                                  "maxHeight": -0.095, "minHeight": -1.76, "speed": 0.5}],
             [model("Box", "#C0C0C0", (0.6, 0.6, 0.05), (0, 0, 0))])],
        rotation=[-90, 0, 0], scale=[3, 3, 3]))
    for landing, y, check_z in (("下层电梯", 0.0, 4.0), ("上层电梯", UPPER, 8.0)):
        point(f"{landing}交互点", (12, y, 6))
        for k in range(1, 4):
            point(f"{landing}排队点{k}", (12 - 1.4 * k, y, 6))
        point(f"{landing}检测点", (12 - 1.4 * 4, y, check_z))
        point(f"{landing}出口", (13.2, y, check_z))
    workers = []
    for i in range(4):
        home = (-6 + 4 * i, 0, -8)
        workers.append(worker(f"中转站员工{i + 1}", home, tree="搬运工人", color="#2E8B57"))
        point(f"中转站员工{i + 1}待机点", home)
    children.append(node("ZZ_Order", (0, 0, 0), [{"type": "EmployeeManager", "staffType": "搬运员工",
                                                   "AiPathMode": "PointGraph", "ListenMessageID": []}], workers))
    children.append(model("Box", "#D3D3D3", (26, 0.2, 12), (2.5, 0.1, 0.5), name="LowerFloor"))
    comp = {"type": "ProductStoreManager"}
    return building_shell(9, STATION, comp, "#CFCFCF", size=(26, 4, 12), extra_children=children,
                          center=(2.5, 2, 0.5))


def loading_area():
    o = (0, 0, 0)
    children = [model("Box", "#A0A0A0", (26, 0.3, 14), (2.5, UPPER - 0.15, 13), name="Platform")]
    path_datas = []
    ids = ["飞艇1", "飞艇2", "飞艇3", "飞艇4"]
    for i, (eid, x) in enumerate(zip(ids, AIRSHIP_X)):
        park = (x, UPPER + 1, 23.5)
        children.append(node(eid, (x - AIRSHIP_AWAY, UPPER + 1, 23.5), [
            {"type": "Aircraft", "EID": eid, "QueuePoints": 3},
            {"type": "Animator", "states": [{"name": "Idle", "length": 1, "loop": True},
                                            {"name": "Move", "length": 1, "loop": True}],
             "parameters": [{"name": "Move", "type": "Trigger"}, {"name": "Idle", "type": "Trigger"}],
             "transitions": [{"from": "", "to": "Move", "conditions": [{"parameter": "Move", "mode": "If"}]},
                             {"from": "", "to": "Idle", "conditions": [{"parameter": "Idle", "mode": "If"}]}]},
            {"type": "AudioSource", "clip": "YX_Sn_Machine", "volume": 0.2}],
            [model("Capsule", "#4682B4", (2.2, 1.6, 4.0), (0, 1, 0), rot=(90, 0, 0)),
             node("OrderBoard", (0, 3.5, 0), [{"type": "UI_AircaftOrder", "duration": 0.5}],
                  [node(f"Item{k}", (0, 0.6 * k, 0), [{"type": "UI_AircaftOrderItem"}]) for k in range(2)])]))
        children.append(node(f"{eid}航线", (0, 0, 0), children=[
            node("Spawn", (x - AIRSHIP_AWAY, UPPER + 1, 23.5)), node("Park", park),
            node("Exit", (x + AIRSHIP_AWAY, UPPER + 1, 23.5))]))
        path_datas.append({"equipmentID": eid, "airshipPath": f"{eid}航线"})
        children.append(node(f"停机位{i + 1}", (x, UPPER, 21), [{"type": "AircraftStation", "Smoke_PS": "Smoke"}],
                             [model("Cylinder", "#696969", (3, 0.1, 3)),
                              node("Smoke", (0, 0.3, 0), [{"type": "ParticleSystem", "loop": False, "playOnAwake": False,
                                                            "burst": 20}, {"type": "ParticleSystemRenderer"}])]))
        children.append(node(f"{eid}钱箱", (x, UPPER, 19), [{"type": "AircraftMoneyBox", "EID": eid,
                                                             "MoneyBoxModel": "Box", "GetMoney_PS": "Burst",
                                                             "spineAni": "Attention"},
                                                            {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [1.2, 1, 1.2]}],
                             [node("Box", (0, 0, 0), children=[model("Box", "#3FAE49", (1, 0.8, 1), (0, 0.4, 0))]),
                              node("Burst", (0, 1, 0), [{"type": "ParticleSystem", "loop": False, "playOnAwake": False,
                                                         "burst": 15, "startColor": [0.2, 0.8, 0.2, 1]},
                                                        {"type": "ParticleSystemRenderer"}]),
                              node("Attention", (0, 1.5, 0), children=[model("Sphere", "#FF4500", (0.4, 0.4, 0.4))],
                                   active=False),
                              node("HeadTips", (0, 2, 0), [{"type": "HeadTips"}])],
                             layer=STAFF_LAYER))
        point(f"{eid}交互点", (x, UPPER, 19.8))
        for k in range(1, 4):
            point(f"{eid}排队点{k}", (x, UPPER, 19.8 - 1.2 * k))
        point(f"{eid}检测点", (x, UPPER, 19.8 - 1.2 * 4 - 0.6))
        point(f"{eid}出口", (x + 1.5, UPPER, 18.6))
    money_park = (2, UPPER + 4, 27)
    children.append(node("钞票飞艇", (money_park[0] - AIRSHIP_AWAY, money_park[1], money_park[2]), [
        {"type": "Money_Aircraft", "EID": "钞票飞艇", "MoneyModel": "Cargo"},
        {"type": "Animator", "states": [{"name": "Idle", "length": 1, "loop": True}, {"name": "Move", "length": 1, "loop": True}],
         "parameters": [{"name": "Move", "type": "Trigger"}, {"name": "Idle", "type": "Trigger"}]},
        {"type": "BoxCollider", "center": [0, 1, 0], "size": [3, 2, 5], "enabled": False}],
        [model("Capsule", "#DAA520", (2.6, 1.8, 4.4), (0, 1, 0), rot=(90, 0, 0)),
         node("Cargo", (0, -0.4, 0), children=[model("Box", "#3FAE49", (1.4, 0.8, 1.4))], active=False)],
        layer=STAFF_LAYER))
    children.append(node("钞票飞艇航线", (0, 0, 0), children=[
        node("Spawn", (money_park[0] - AIRSHIP_AWAY, money_park[1], money_park[2])), node("Park", money_park),
        node("Exit", (money_park[0] + AIRSHIP_AWAY, money_park[1], money_park[2]))]))
    path_datas.append({"equipmentID": "钞票飞艇", "airshipPath": "钞票飞艇航线"})
    comp = {"type": "AircraftManager", "airshipPathDatas": path_datas,
            "AirParkModels": [f"停机位{i + 1}" for i in range(4)]}
    # The collider's node sits at the area's middle with its centre at zero: a tap on the area
    # adds (±2 × |collider centre|, 0, 0) to the camera target, which then stays on the area.
    return building_shell(10, (0, 0, 0), comp, "#A0A0A0", size=(26, 3, 14), extra_children=children,
                          collider_at=LOADING_AREA_COLLIDER_AT, sign_at=(2.5, UPPER + 3.4, 15))


def nav_graphs():
    outdoor = []
    for ix in range(-20, 21):
        for iz in range(-20, 21):
            x, z = ix * 3.0, iz * 3.0
            if -10 <= x <= 15 and -6.5 <= z <= 21:
                continue
            outdoor.append([x, 0, z])
    indoor = []
    for ix in range(0, 17):
        x = -9 + ix * 1.5
        for iz in range(0, 8):
            indoor.append([x, 0, -5 + iz * 1.5])
        for iz in range(0, 10):
            indoor.append([x, UPPER, 6 + iz * 1.5])
    return [node("外围导航", (0, 0, 0), [{"type": "NavGraphSource", "index": 8, "name": "外围", "nodes": outdoor,
                                          "maxDistance": 3.01}]),
            node("室内导航", (0, 0, 0), [{"type": "NavGraphSource", "index": 9, "name": "室内", "nodes": indoor,
                                          "maxDistance": 1.51}])]


def camera_targets():
    out = []
    centres = {**ORIGINS, 9: (2, 0, 0), 10: (2.5, UPPER, 13)}
    for bid in range(1, 12):
        pos = map_camera_position(scaled_point(centres[bid]))
        out.append({"ID": bid, "UnlockPos": pos, "LevelUpPos": pos})
    return out


def ambient_sounds():
    """The ambient loops sit below Gu_AudioManager, so that the sound setting reaches them."""
    return node("Gu_AudioManager", (0, 0, 0), [{"type": "Gu_AudioManager"}],
                [node("Ambient_Wind", (0, 0, 0), [{"type": "AudioSource", "clip": "YX_Sn_Ambient", "volume": 1,
                                                   "loop": True, "playOnAwake": True}])])


# A returning player's first view: the chocolate chain from the cocoa tree down to its
# warehouse and the loading area's first airship.
START_VIEW = (3.4, 0, -2.8)
# How far the middle of the view may be panned: the map's ground with a margin.
GROUND_BOUNDS_X, GROUND_BOUNDS_Z = (-40, 40), (-38, 36)


def pan_bounds():
    """The camera's pan limits (camera x and z) that keep the view's middle over the map."""
    lo = map_camera_position(scaled_point((GROUND_BOUNDS_X[0], 0, GROUND_BOUNDS_Z[0])))
    hi = map_camera_position(scaled_point((GROUND_BOUNDS_X[1], 0, GROUND_BOUNDS_Z[1])))
    return {"panBoundsX": [lo[0], hi[0]], "panBoundsY": [lo[2], hi[2]]}


# ---- scale ----------------------------------------------------------------------------------
# The layout above is written in design units; the map is built at MAP_SCALE world units per
# design unit, so that the default zoom shows a whole chain. Speeds and heights of travel scale
# with it, so that every walk, ride and product's trip takes as long as in design units.
MAP_SCALE = 0.5
LENGTH_FIELDS = {
    "BoxCollider": ("center", "size"),
    "NavGraphSource": ("nodes", "maxDistance"),
    "NavAgent": ("maxSpeed", "endReachedDistance"),
    "EmployeeContorl": ("MoveSpeed",),
    "YJC_FeedChickenEmployeeControl": ("MoveSpeed",),
    "EmployeeElevator": ("maxHeight", "minHeight", "speed"),
    "ElevatorAuto": ("maxHeight", "minHeight", "speed"),
    "Factory": ("productSpeed",),
    "ParticlePackageControl": ("endPos",),
    "BillboardRenderer": ("scale",),
    "BuildingSign": ("scale",),
    "BeltSlats": ("length",),
}


def scaled_point(p):
    return tuple(round(v * MAP_SCALE, 4) for v in p)


def scaled_value(v):
    if isinstance(v, list):
        return [scaled_value(x) for x in v]
    return round(v * MAP_SCALE, 4)


def scaled(n):
    """A copy of a node tree at MAP_SCALE: positions, the sizes of shapes (a node's own scale only
    where it has no children, whose positions scale instead) and the length fields above."""
    n = dict(n)
    if "position" in n:
        n["position"] = scaled_value(n["position"])
    if "scale" in n and not n.get("children"):
        n["scale"] = scaled_value(n["scale"])
    if "components" in n:
        comps = []
        for c in n["components"]:
            c = dict(c)
            for field in LENGTH_FIELDS.get(c["type"], ()):
                if field in c:
                    c[field] = scaled_value(c[field])
            comps.append(c)
        n["components"] = comps
    if "children" in n:
        n["children"] = [scaled(ch) for ch in n["children"]]
    return n


def scene():
    buildings = build_map()
    helpers = [node(f"YunDaoPoint{i}", p) for i, p in enumerate([(-12, 0, -14), (22, 0, -18), (-12, 0, 24), (16, 0, 24)])]
    helpers.append(node("DanGaoPoint0", (-14, 0, 4)))
    roots = [
        node("GameEntry", (0, 0, 0), [{"type": "GameEntry"}]),
        node("Main Camera", tuple(map_camera_position(scaled_point(START_VIEW))),
             [{"type": "Camera", "orthographicSize": 15, "isMain": True},
              {"type": "CameraManager", "_moveSpeed": 150, "_size": 15, "upgradeSize": 20,
               "BuildingPosList": camera_targets(), **pan_bounds()}]),
        scaled(node("HelpYunDaoStaff", (0, 0, 0), [{"type": "HelpYunDaoStaff", "maxNumber": 1,
                                                     "targetName": "YunDaoPoint"}], helpers)),
        ambient_sounds(),
        scaled(node("Ground", (0, -0.1, 0), children=[model("Plane", "#7EC850", (14, 1, 14))])),
        # The map comes alive first (its start-up runs inside GameEntry's), so what its
        # buildings need at once sits below it, before them: queues, path points, graphs.
        scaled(node("Map", (0, 0, 0), [{"type": "MapManager", "buildMask": 1 << BUILDING_LAYER,
                                        "touchStaffMask": 1 << STAFF_LAYER}],
                    [node("MessageQueueManager", (0, 0, 0), [{"type": "MessageQueueManager"}]),
                     node("PointManager", (0, 0, 0), [{"type": "PointManager"}], points),
                     node("Navigation", (0, 0, 0), children=nav_graphs())] + buildings)),
    ]
    return {"roots": roots}


# ---- templates ------------------------------------------------------------------------------

def effect(name, color, burst=20, loop=False, one_shot=False):
    """One-shot effects go back to their pool by themselves; kept ones (upgrade sparks, leaves,
    packing, smoke) stay where they were put and are played again."""
    return {"name": name, "components": [{"type": "PooledEffect" if one_shot else "PoolObj"}],
            "children": [node("FX", (0, 0, 0), [{"type": "ParticleSystem", "loop": loop, "playOnAwake": False,
                                                  "burst": burst, "startColor": color, "startLifetime": 0.8},
                                                 {"type": "ParticleSystemRenderer"}])]}


def visitor(name, color):
    """A visitor the main screen's offers bring onto the map; a tap on it opens its offer."""
    return {"name": name, "layer": STAFF_LAYER,
            "components": [{"type": name}, {"type": "Animator", "states": [{"name": "idle", "length": 1, "loop": True}]},
                           {"type": "BoxCollider", "center": [0, 0.7, 0], "size": [1.0, 1.4, 1.0]}],
            "children": [model("Capsule", color, (0.7, 0.7, 0.7), (0, 0.7, 0)),
                         model("Sphere", "#FFE066", (0.4, 0.4, 0.4), (0, 1.7, 0), name="Badge")]}


def templates():
    out = {}
    for p in PRODUCTS:
        c = PRODUCT_COLORS[p]
        out[p + "Model"] = scaled({"name": p + "Model", "components": [{"type": "ProductControl", "productID": p}],
                                   "children": [model("Sphere", c, (0.35, 0.35, 0.35))]})
        out[p + "BoxModel"] = scaled({"name": p + "BoxModel", "components": [{"type": "ProductControl", "productID": p}],
                                      "children": [model("Box", c, (0.6, 0.45, 0.45), (0, 0.22, 0))]})
    for name, color in (("YunDaoStaff", "#FFB347"), ("DanGaoStaff", "#F7C6D9")):
        out[name] = scaled(visitor(name, color))
    out["TX_Pr_buildFinish"] = effect("TX_Pr_buildFinish", [1, 0.9, 0.3, 1], 40, one_shot=True)
    for name in BUILDING_NAMES.values():
        out["TX_Pr_UP" + name] = effect("TX_Pr_UP" + name, [0.3, 1, 0.4, 1], 30)
    out["TX_Pr_Leaf"] = effect("TX_Pr_Leaf", [0.2, 0.7, 0.2, 1], 12)
    out["TX_Pr_GetMoney"] = effect("TX_Pr_GetMoney", [1, 0.85, 0.1, 1], 10, one_shot=True)
    out["TX_Pr_package"] = effect("TX_Pr_package", [0.9, 0.9, 0.9, 1], 0, loop=True)
    out["TX_Pr_yan"] = effect("TX_Pr_yan", [0.8, 0.8, 0.8, 1], 0, loop=True)
    return out


def main():
    with open(os.path.join(ROOT, "Scenes", "Factory.json"), "w", encoding="utf-8") as f:
        json.dump(scene(), f, ensure_ascii=False, indent=1)
        f.write("\n")
    for name, t in templates().items():
        with open(os.path.join(ROOT, "Prefabs", name + ".json"), "w", encoding="utf-8") as f:
            json.dump(t, f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
