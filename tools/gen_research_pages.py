#!/usr/bin/env python3
"""Writes the page templates of the research centre, the research page and the vault page
(assets/UI/UIPage_ResearchCentre.json, UIPage_Research.json, UIPage_Treasury.json).

The three pages share many alike rows (eleven building entries with five state views each, two
trees of research nodes), which are easier to keep in one style from here than by hand.
Run it after changing the layout: python3 tools/gen_research_pages.py"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
UI_DIR = os.path.join(ROOT, "assets", "UI")

BROWN = "#5A3E36"
CREAM = "#FFF6E8"
WHITE = "#FFFFFF"
RED = "#D9412B"


def rect(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=(0.5, 0.5), pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def stretch(inset=(0, 0)):
    return rect((0, 0), (-inset[0], -inset[1]), (0, 0), (1, 1))


def node(name, comps, children=None, active=True):
    n = {"name": name, "components": comps}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def image(name, sprite, r, color=None, raycast=False, children=None, active=True, **extra):
    img = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        img["sprite"] = sprite
    if color:
        img["color"] = color
    img.update(extra)
    return node(name, [r, img], children, active)


def text(name, r, value="", size=40, color=BROWN, align="MiddleCenter", key=None, wrap=True, active=True):
    comps = [r, {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color,
                 "raycastTarget": False, "wrap": wrap}]
    if key:
        comps.append({"type": "LocalizationText", "Key": key})
    return node(name, comps, active=active)


def button(name, sprite, r, children, active=True, interactable=True):
    return node(name, [r, {"type": "Image", "sprite": sprite, "raycastTarget": True},
                       {"type": "MyButton", "AnimType": "缩小", "interactable": interactable}], children, active)


def slider(name, r, children=None, fill="UIAtlas/Bar_Fill"):
    kids = [
        image("Background", "UIAtlas/Bar_Bg", stretch()),
        node("Fill Area", [stretch((8, 8))], [image("Fill", fill, rect((0, 0), (0, 0), (0, 0), (0, 1)))]),
    ] + (children or [])
    return node(name, [r, {"type": "Slider", "interactable": False, "transition": "None", "minValue": 0,
                           "maxValue": 1, "value": 1, "fillRect": "Fill Area/Fill"}], kids)


def icon_number(name, icon, pos, width, size=44, color=WHITE, icon_size=64, align="MiddleLeft"):
    """An icon followed by a number, centred at pos."""
    return node(name + "Row", [rect(pos, (width, icon_size))], [
        image("Icon", icon, rect((icon_size / 2, 0), (icon_size, icon_size), (0, 0.5), (0, 0.5))),
        text(name, rect((icon_size + 8, 0), (width - icon_size - 8, icon_size), (0, 0.5), (0, 0.5), (0, 0.5)),
             "", size, color, align, wrap=False),
    ])


def close_button(pos):
    return button("Btn_Close", "UIAtlas/Btn_Close", rect(pos, (120, 120), (1, 1), (1, 1)), [])


def title_bar(name, width, key=None, text_name="Text_Title", y=0):
    return image(name, "UIAtlas/PanelHeader", rect((0, y), (width, 120), (0.5, 1), (0.5, 1), (0.5, 1)), children=[
        text(text_name, stretch((160, 0)), "", 56, WHITE, key=key, wrap=False),
    ])


def mask():
    return image("Image_Mask", "UIAtlas/Mask", stretch(), [0, 0, 0, 0.7], raycast=True)


# ---- Research centre ------------------------------------------------------------------------

ENTRY_W, ENTRY_H = 940, 210


def entry_state_view(state):
    """One UI_ResearchBuildingItem: the parts every state shows, then those of its state."""
    kids = [
        image("Bg", "UIAtlas/Research_Entry", stretch(), "#FFE7C7" if state in (0, 1) else "#E9DDD2"),
        image("Image_BuildingIcon", "IconAtlas/Img_jz_金库", rect((100, 0), (150, 150), (0, 0.5), (0, 0.5))),
        text("LocalizationText_BuildingName", rect((200, 60), (420, 60), (0, 0.5), (0, 0.5), (0, 0.5)),
             "", 44, BROWN, "MiddleLeft", wrap=False),
        text("Text_ResearchDes", rect((200, 2), (440, 56), (0, 0.5), (0, 0.5), (0, 0.5)),
             "", 22, "#8C6E60", "MiddleLeft"),
    ]
    bar = (rect((200, -58), (400, 40), (0, 0.5), (0, 0.5), (0, 0.5)))
    btn_r = rect((-120, 0), (220, 130), (1, 0.5), (1, 0.5))
    if state == 0:  # researching: countdown and the diamonds to finish
        kids += [
            slider("Slider_ResearchingRemainTime", bar, [
                text("Text_ResearchingRemainTime", stretch(), "", 30, WHITE, wrap=False)]),
            button("Btn_Event", "UIAtlas/Button_Yellow", btn_r, [
                text("Label", rect((0, 32), (200, 50)), "", 34, WHITE, key="立即完成", wrap=False),
                icon_number("Text_CostNumber", "UIAtlas/Icon_Diamond", (0, -24), 150, 38, WHITE, 48),
            ]),
        ]
    elif state == 1:  # can research: researched count / total
        kids += [
            slider("Slider_ResearchedProgress", bar, [
                text("Text_ResearchedProgress", stretch(), "", 30, WHITE, wrap=False)]),
            button("Btn_Event", "UIAtlas/Button_Green", btn_r, [
                text("Label", stretch(), "", 44, WHITE, key="研究", wrap=False),
                image("Trans_CanResearchTipImg", "UIAtlas/Research_Hint", rect((-8, -8), (48, 48), (1, 1), (1, 1)), active=False),
            ]),
        ]
    elif state == 2:  # under construction: countdown and its diamond price
        kids += [
            slider("Slider_UnderConstructionProgress", bar, [
                text("Text_BuildRemainTime", stretch(), "", 30, WHITE, wrap=False)]),
            button("Btn_Event", "UIAtlas/Button_Grey", btn_r, [
                text("Label", rect((0, 32), (200, 50)), "", 34, WHITE, key="建造中", wrap=False),
                icon_number("Text_CostNumber", "UIAtlas/Icon_Diamond", (0, -24), 150, 38, WHITE, 48),
            ], interactable=False),
        ]
    else:  # locked: the building's price, and why it cannot be built yet
        kids[2]["components"][0]["anchoredPosition"] = [200, 60]
        if state == 4:
            kids.append(text("Text_CantUpgradeWarnTips", rect((200, -58), (440, 56), (0, 0.5), (0, 0.5), (0, 0.5)),
                             "", 22, RED, "MiddleLeft"))
        kids.append(button("Btn_Event", "UIAtlas/Button_Green" if state == 3 else "UIAtlas/Button_Grey", btn_r, [
            text("Label", rect((0, 32), (200, 50)), "", 36, WHITE, key="建造", wrap=False),
            icon_number("Text_CostNumber", "UIAtlas/Icon_Money", (0, -24), 160, 36, WHITE, 48),
        ]))
    return node("State%d" % state, [stretch(), {"type": "UI_ResearchBuildingItem", "state": state}], kids, active=False)


def research_centre():
    entries = [node("UI_ResearchBuildings%d" % i, [rect((0, 0), (ENTRY_W, ENTRY_H)),
                                                    {"type": "LayoutElement", "preferredHeight": ENTRY_H,
                                                     "preferredWidth": ENTRY_W},
                                                    {"type": "UI_ResearchBuildings"}],
                    [entry_state_view(s) for s in range(5)]) for i in range(11)]

    def area(name, key):
        return node(name, [rect((0, 0), (ENTRY_W, 100)),
                           {"type": "VerticalLayoutGroup", "spacing": 16, "childAlignment": "UpperCenter",
                            "childForceExpandWidth": False, "childForceExpandHeight": False},
                           {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], [
            text("Header", rect((0, 0), (ENTRY_W, 70)), "", 40, BROWN, "MiddleLeft", key=key, wrap=False),
        ])
    unlocked = area("Trans_UnlockedArea", "已解锁的研究")
    locked = area("Trans_LockArea", "未解锁的研究")
    for a in (unlocked, locked):
        a["children"][0]["components"].append({"type": "LayoutElement", "preferredHeight": 70,
                                               "preferredWidth": ENTRY_W})
    # The entries wait in a pool below the content until the page distributes them.
    pool = node("EntryPool", [rect((0, 0), (0, 0)), {"type": "LayoutElement", "ignoreLayout": True}], entries,
                active=False)
    content = node("Content", [rect((0, 0), (ENTRY_W, 0), (0.5, 1), (0.5, 1), (0.5, 1)),
                               {"type": "VerticalLayoutGroup", "spacing": 24, "childAlignment": "UpperCenter",
                                "padding": [0, 0, 10, 30],
                                "childForceExpandWidth": False, "childForceExpandHeight": False},
                               {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
                   [unlocked, locked, pool])
    scroll = node("Scroll", [rect((0, -60), (ENTRY_W, 1440)),
                             {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport",
                              "horizontal": False, "vertical": True}], [
        node("Viewport", [stretch(), {"type": "RectMask2D"},
                          {"type": "Image", "color": [1, 1, 1, 0.01], "raycastTarget": True}], [content]),
    ])
    panel = node("Trans_Content", [rect((0, -20), (1000, 1700))], [
        image("Image_researchRollBg", "UIAtlas/Research_Panel", stretch(), children=[
            node("RollMask", [rect((0, -30), (940, 1560)), {"type": "RectMask2D"}], [
                image("Image_RollPattern", None, rect((0, 0), (1400, 2100)), [1, 1, 1, 0],
                      children=[image("Stripe%d" % i, None, rect((0, -140 * i), (1400, 50), (0.5, 1), (0.5, 1)),
                                      [1, 0.85, 0.6, 0.18]) for i in range(15)]),
            ]),
        ]),
        node("Research", [rect((0, 0), (1000, 120), (0.5, 1), (0.5, 1), (0.5, 1)), {"type": "CanvasGroup"}], [
            image("TitleBg", "UIAtlas/PanelHeader", stretch()),
            text("Text_Title", stretch((160, 0)), "", 58, WHITE, key="研究中心", wrap=False),
        ]),
        scroll,
        close_button((-10, -10)),
    ])
    return node("UIPage_ResearchCentre", [stretch(), {"type": "CanvasGroup"}], [mask(), panel])


# ---- Research page --------------------------------------------------------------------------

NODE = 190
CROSS = [(0, 260), (0, 0), (0, -260), (-300, 0), (300, 0)]
VERTICAL = [(0, 322), (0, 107), (0, -107), (0, -322)]


def research_item(i, pos):
    return node("UI_ResearchItem%d" % i, [rect(pos, (NODE, NODE)), {"type": "UI_ResearchItem"},
                                          {"type": "Toggle", "transition": "None", "graphic": "Select"}], [
        image("Select", "UIAtlas/Research_Select", rect((0, 0), (NODE + 28, NODE + 28))),
        node("trans_Content", [rect((0, 0), (NODE, NODE))], [
            image("Bg", "UIAtlas/Research_Node", stretch(), raycast=True),
            image("Image_ResearchIcon", "IconAtlas/Img_yj_等级", rect((0, 18), (90, 90))),
            image("PS_Upgrade", "UIAtlas/Research_Select", rect((0, 0), (NODE, NODE)), [1, 1, 0.6, 0.8],
                  active=False),
            node("trans_CanResearch", [stretch()], [
                icon_number("Text_CostMoneyNumber", "UIAtlas/Icon_Money", (0, -50), 180, 34, BROWN, 40),
                text("Text_ResearchTime", rect((0, -84), (200, 34)), "", 28, "#8C6E60", wrap=False),
                image("trans_Researching", "UIAtlas/Button_Yellow", rect((0, 82), (184, 44)), active=False, children=[
                    text("Label", stretch(), "", 28, WHITE, key="研究中", wrap=False)]),
            ]),
            node("trans_CantResearch", [stretch()], [
                image("Shade", "UIAtlas/Research_Node", stretch(), [0.35, 0.3, 0.28, 0.35]),
                image("Lock", "UIAtlas/Research_Lock", rect((0, -55), (64, 64))),
            ], active=False),
            node("trans_Researched", [stretch()], [
                image("Done", "UIAtlas/Research_Done", rect((0, -55), (64, 64))),
            ], active=False),
        ]),
    ])


def tree(name, items_name, positions):
    return node(name, [rect((0, 0), (1000, 900))], [
        node("Lines", [stretch()]),
        node(items_name, [stretch()], [research_item(i, p) for i, p in enumerate(positions)]),
    ], active=False)


def info_panel():
    def panel(name, children):
        return node(name, [rect((0, -190), (900, 160))], children, active=False)
    big = rect((0, 0), (380, 140))
    return node("UI_ResearchItemInfoPanel", [rect((0, 40), (940, 600), (0.5, 0), (0.5, 0), (0.5, 0)),
                                             {"type": "UI_ResearchItemInfoPanel"}], [
        image("Bg", "UIAtlas/Research_Info", stretch()),
        image("Image_ReserachItemIcon", "IconAtlas/Img_yj_等级", rect((110, -110), (150, 150), (0, 1), (0, 1))),
        text("Text_ResearchItemName", rect((210, -60), (690, 70), (0, 1), (0, 1), (0, 0.5)), "", 48, BROWN,
             "MiddleLeft", wrap=False),
        text("Text_ReserachDes", rect((210, -150), (690, 110), (0, 1), (0, 1), (0, 0.5)), "", 30, "#8C6E60",
             "UpperLeft"),
        slider("Slider_ResearchingTime", rect((0, -40), (760, 52)), [
            text("Text_ResearchingTime", stretch(), "", 32, WHITE, wrap=False)]),
        panel("Trans_CanReserach", [button("Btn_UpgradeResearchItem", "UIAtlas/Button_Green", big, [
            text("Label", rect((0, 32), (360, 56)), "", 40, WHITE, key="研究", wrap=False),
            icon_number("Text_UpgradeCostMoneyNum", "UIAtlas/Icon_Money", (0, -28), 240, 40, WHITE, 52),
        ])]),
        panel("Trans_NoEnoughMoney", [button("Btn_NoEnoughMoney", "UIAtlas/Button_Grey", big, [
            text("Label", rect((0, 32), (360, 56)), "", 40, WHITE, key="获取", wrap=False),
            icon_number("Text_NoEnoughMoneyNumbers", "UIAtlas/Icon_Money", (0, -28), 240, 40, "#FFD0C8", 52),
        ])]),
        panel("Trans_Reseraching", [button("Btn_FinishResearchingItem", "UIAtlas/Button_Yellow", big, [
            text("Label", rect((0, 32), (360, 56)), "", 40, WHITE, key="立即完成", wrap=False),
            icon_number("Text_ConstDiamondNum", "UIAtlas/Icon_Diamond", (0, -28), 200, 40, WHITE, 52),
        ])]),
        panel("Trans_Reserached", [
            image("Done", "UIAtlas/Research_Done", rect((-200, 0), (96, 96))),
            text("Label", rect((60, 0), (480, 100)), "", 48, "#3E9E3A", key="研究已完成", wrap=False),
        ]),
        panel("Trans_CantReserach", [
            text("Text_DependyTips", rect((-170, 0), (540, 140)), "", 32, RED, "MiddleCenter"),
            button("Btn_CantReserach", "UIAtlas/Button_Yellow", rect((270, 0), (300, 130)), [
                text("Label", stretch(), "", 44, WHITE, key="前往", wrap=False)]),
        ]),
    ])


def research_page():
    panel = node("Trans_Content", [rect((0, -20), (1000, 1720))], [
        image("Bg", "UIAtlas/Research_Panel", stretch()),
        title_bar("TitleBar", 1000),
        node("ResearchPanel", [rect((0, 230), (1000, 900)), {"type": "ToggleGroup", "allowSwitchOff": True}], [
            tree("transform_十字形", "UI_ResearchItemList_十字形", CROSS),
            tree("transform_垂直形", "UI_ResearchItemList_垂直形", VERTICAL),
        ]),
        info_panel(),
        close_button((-10, -10)),
    ])
    return node("UIPage_Research", [stretch()], [mask(), panel])


# ---- Vault page -----------------------------------------------------------------------------

def level_row(cur, nxt, y=110):
    return node("Levels", [rect((0, y), (800, 70))], [
        text(cur, rect((-230, 0), (320, 70)), "", 46, BROWN, wrap=False),
        text("Arrow", rect((0, 0), (100, 70)), "→", 52, "#F08A5D", wrap=False),
        text(nxt, rect((230, 0), (320, 70)), "", 46, "#3E9E3A", wrap=False),
    ])


def treasury_page():
    big = rect((0, -70), (420, 140))

    def state_panel(name, children):
        return node(name, [rect((0, -290), (880, 400))], children, active=False)
    content = node("Trans_Content", [rect((0, 0), (960, 1100))], [
        image("Bg", "UIAtlas/Treasury_Panel", stretch()),
        title_bar("TitleBar", 960, key="金库"),
        image("Image_JinkuIcon", "UIAtlas/Img_yl_金库", rect((0, 270), (420, 280))),
        node("CurLimit", [rect((0, 80), (860, 80))], [
            text("Label", rect((-210, 0), (420, 80)), "", 40, BROWN, "MiddleRight", key="当前上限", wrap=False),
            icon_number("Text_CurMoneyLimit", "UIAtlas/Icon_Money", (230, 0), 400, 52, BROWN, 64),
        ]),
        node("Trans_NextLevel", [rect((0, -10), (860, 80))], [
            text("Label", rect((-210, 0), (420, 80)), "", 36, "#8C6E60", "MiddleRight", key="下一级上限", wrap=False),
            icon_number("Text_NextLevelCapacityNum", "UIAtlas/Icon_Money", (230, 0), 400, 44, "#3E9E3A", 56),
        ]),
        state_panel("Trans_Upgrade", [
            level_row("Text_UpgradeCurLevel", "Text_UpgradeNextLevel"),
            icon_number("Text_UpgradeMoneyNum", "UIAtlas/Icon_Money", (0, 30), 320, 48, BROWN, 60),
            button("Btn_Upgrade", "UIAtlas/Button_Green", big, [
                text("Label", stretch(), "", 52, WHITE, key="升级", wrap=False)], active=False),
            button("Btn_CantUpgrade", "UIAtlas/Button_Grey", big, [
                text("Label", stretch(), "", 52, WHITE, key="升级", wrap=False)], active=False),
        ]),
        state_panel("Trans_UnLock", [
            level_row("Text_UnLockCurLevel", "Text_UnLockNextLevel"),
            text("Text_UnlockTips", rect((0, 25), (820, 60)), "", 38, RED, wrap=False),
            button("Btn_UnLock", "UIAtlas/Button_Yellow", big, [
                text("Label", stretch(), "", 52, WHITE, key="去研究", wrap=False)]),
        ]),
        state_panel("Trans_Uping", [
            level_row("Text_UpingCurLevel", "Text_UpingNextLevel"),
            slider("Slider_Uping", rect((0, 25), (720, 56)), [
                text("Text_UpingRemianTime", stretch(), "", 34, WHITE, wrap=False)]),
            button("Btn_Finish", "UIAtlas/Button_Yellow", big, [
                text("Label", rect((0, 32), (400, 56)), "", 42, WHITE, key="立即完成", wrap=False),
                icon_number("Text_FinishDiamondNum", "UIAtlas/Icon_Diamond", (0, -28), 200, 40, WHITE, 52),
            ]),
        ]),
        node("Trans_Max", [rect((0, -290), (880, 400))], [
            node("Trans_MAxLevel", [rect((0, 0), (880, 160))], [
                text("Label", stretch(), "", 56, "#D4AF37", key="已达最高等级", wrap=False)], active=False),
        ], active=False),
        close_button((-10, -10)),
    ])
    return node("UIPage_Treasury", [stretch()], [mask(), content])


def write(page):
    path = os.path.join(UI_DIR, page["name"] + ".json")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(json.dumps(page, ensure_ascii=False, separators=(",", ":")) + "\n")


if __name__ == "__main__":
    for page in (research_centre(), research_page(), treasury_page()):
        write(page)
