#!/usr/bin/env python3
"""Writes the page templates of the building pages (assets/UI/UIPage_Build.json,
UIPage_ConstructionBusy.json, UIPage_UpgradeAndStaff.json) in the game's one page style:
a rounded panel on a dimmed mask, a title bar, large buttons, a close button top right.
Run it after changing the layout here; the JSON it writes is what the game loads."""

import json
import os

UI = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "UI")

BROWN = "#5A3E36"
WHITE = "#FFFFFF"
GREY_TEXT = "#8A7A70"


def rt(pos=(0, 0), size=(100, 100), anchor=None, pivot=None, stretch=False):
    r = {"type": "RectTransform"}
    if stretch:
        r.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [size[0], size[1]] if size != (100, 100) else [0, 0]})
    else:
        r.update({"anchoredPosition": list(pos), "sizeDelta": list(size)})
    if anchor:
        r.update({"anchorMin": list(anchor), "anchorMax": list(anchor)})
    if pivot:
        r["pivot"] = list(pivot)
    return r


def node(name, comps, children=(), active=True):
    n = {"name": name, "components": comps}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def image(name, sprite, pos=(0, 0), size=(100, 100), color=None, raycast=False, children=(), active=True, **kw):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    if color:
        c["color"] = color
    return node(name, [rt(pos, size, **kw), c], children, active)


def text(name, value, pos=(0, 0), size=(400, 60), font=36, color=BROWN, align="MiddleCenter", key=None,
         active=True, wrap=True, **kw):
    comps = [rt(pos, size, **kw),
             {"type": "Text", "text": value, "fontSize": font, "alignment": align, "color": color,
              "raycastTarget": False, "wrap": wrap}]
    if key:
        comps.append({"type": "LocalizationText", "Key": key})
    return node(name, comps, active=active)


def button(name, sprite, pos, size, children=(), my=True, active=True):
    comp = {"type": "MyButton", "AnimType": "缩小"} if my else {"type": "Button"}
    return node(name, [rt(pos, size), {"type": "Image", "sprite": sprite}, comp], children, active)


def slider(name, pos, size, children=()):
    return node(name, [rt(pos, size),
                       {"type": "Slider", "interactable": False, "transition": "None", "minValue": 0, "maxValue": 1,
                        "value": 0, "fillRect": "Fill Area/Fill"}],
                [image("Background", "UIAtlas/Bar_Bg", stretch=True),
                 node("Fill Area", [rt(size=(-8, -8), stretch=True)],
                      [node("Fill", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]},
                                     {"type": "Image", "sprite": "UIAtlas/Bar_Fill", "raycastTarget": False}])])]
                + list(children))


def mask():
    return node("Image_Mask", [rt(stretch=True), {"type": "Image", "sprite": "UIAtlas/Mask", "color": "#00000099"}])


def panel_frame(title_name, title_font=52):
    """Background, title bar and close button of a panel (children of its content node)."""
    return [
        image("Bg", "UIAtlas/Panel", stretch=True),
        node("TitleBar", [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                           "sizeDelta": [0, 130], "anchoredPosition": [0, 0]},
                          {"type": "Image", "sprite": "UIAtlas/PanelHeader", "raycastTarget": False}],
             [text(title_name, "", size=(-280, 0), font=title_font, color=WHITE, stretch=True)]),
        node("Btn_Close", [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                            "anchoredPosition": [-6, -5], "sizeDelta": [120, 120]},
                           {"type": "Image", "sprite": "UIAtlas/Btn_Close"}, {"type": "MyButton", "AnimType": "缩小"}]),
    ]


def price_button(name, sprite, pos, icon, number_name, label_key, size=(480, 160)):
    return button(name, sprite, pos, size, [
        image("Icon", icon, (-size[0] / 2 + 70, 0), (80, 80)),
        text(number_name, "0", (40, 24), (size[0] - 150, 64), font=48, color=WHITE),
        text("Label", label_key, (40, -34), (size[0] - 150, 50), font=32, color=WHITE, key=label_key),
    ])


def countdown(slider_name, text_name, pos, width=720):
    return [slider(slider_name, pos, (width, 56)),
            text(text_name, "", pos, (width, 56), font=34, color=WHITE)]


def click_hint(name, pos):
    return node(name, [rt(pos, (160, 160)),
                       {"type": "Image", "sprite": "UIAtlas/Hint_Ring", "raycastTarget": False},
                       {"type": "SkeletonAnimation", "animations": {"dianji_quan": 0.6}}], active=False)


# ---- UIPage_Build ---------------------------------------------------------------------------

def build_page():
    sub = (0, -250)
    upgrade = node("Transform_Upgrade", [rt(sub, (820, 440))], [
        text("Label_BuildTime", "建造时间", (0, 170), (820, 56), font=34, color=GREY_TEXT, key="建造时间"),
        text("Text_BuildTime", "", (0, 112), (820, 64), font=46),
        price_button("Btn_Upgrade", "UIAtlas/Button_Green", (0, -90), "UIAtlas/Icon_Money", "Text_UpgradeMoneyNumber",
                     "建造"),
    ], active=False)
    unlock = node("Transform_Unlock", [rt(sub, (820, 440))], [
        text("Text_UnLockTips", "", (0, 130), (820, 130), font=40, color="#C0392B"),
        button("Btn_Unlock", "UIAtlas/Button_Yellow", (0, -90), (480, 160),
               [text("Label", "前往", size=(440, 120), font=46, color=WHITE, key="前往")]),
    ], active=False)
    building = node("Transform_Building", [rt(sub, (820, 440))], [
        text("Label_Remain", "剩余时间", (0, 185), (820, 56), font=34, color=GREY_TEXT, key="剩余时间"),
        *countdown("Slider_RemainBuildingTime", "Text_RemainBuildingTime", (0, 120)),
        price_button("Btn_Finish", "UIAtlas/Button_Yellow", (0, -90), "UIAtlas/Icon_Diamond", "Text_DiamondNumber",
                     "立即完成"),
    ], active=False)
    content = node("Trans_Content", [rt((0, 0), (920, 1220))], panel_frame("Text_BuildName") + [
        image("Image_BuildIcon", "UIAtlas/Img_yl_巧克力工厂", (0, 320), (360, 240)),
        text("Text_BuildDes", "", (0, 110), (820, 150), font=36, align="UpperCenter"),
        upgrade, unlock, building,
    ])
    return node("UIPage_Build", [rt(stretch=True)], [mask(), content])


# ---- UIPage_ConstructionBusy ----------------------------------------------------------------

def busy_page():
    open_ui = {"type": "AuthoredAnimation", "animations": [
        {"id": "OpenUI", "unscaledTime": True, "tracks": [
            {"property": "scale", "keys": [{"time": 0, "value": 0.6}, {"time": 0.18, "value": 1.06, "ease": "OutQuad"},
                                           {"time": 0.28, "value": 1, "ease": "InOutQuad"}]},
            {"property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 0.15, "value": 1}]}]}]}
    content = node("Trans_Content", [rt((0, 0), (900, 940)), {"type": "CanvasGroup"}, open_ui],
                   panel_frame("Text_ConstructionBusy") + [
        image("Image_Builder", "UIAtlas/Icon_Builder", (0, 240), (140, 140)),
        text("Text_Des", "", (0, 70), (800, 170), font=36, align="MiddleCenter"),
        *countdown("Slider_RemainBuildingTime", "Text_RemainBuildingTime", (0, -80)),
        price_button("Btn_Finish", "UIAtlas/Button_Yellow", (0, -280), "UIAtlas/Icon_Diamond", "Text_DiamondNumber",
                     "立即完成"),
    ])
    return node("UIPage_ConstructionBusy", [rt(stretch=True)], [mask(), content])


# ---- UIPage_UpgradeAndStaff -----------------------------------------------------------------

ROW_W, ROW_H = 940, 210
ITEM_ROWS = 6


def item_row(i):
    left = -ROW_W / 2
    text_x, text_w = left + 160, 520  # the text column, from its left edge
    col = text_x + text_w / 2
    return node(f"UI_BuildingItem{i + 1}", [
        {"type": "RectTransform", "sizeDelta": [ROW_W, ROW_H]},
        {"type": "LayoutElement", "preferredWidth": ROW_W, "preferredHeight": ROW_H},
        {"type": "Image", "sprite": "UIAtlas/Row_Bg", "raycastTarget": False},
        {"type": "UI_BuildingItem"}], [
        image("Image_ItemIcon", "IconAtlas/Img_dj_单价", (left + 80, 18), (110, 110)),
        text("Text_ItemLevel", "Lv.0", (left + 80, -62), (140, 44), font=30, color="#E67E22"),
        text("Text_ItemName", "", (col, 62), (text_w, 50), font=34, align="MiddleLeft", wrap=False),
        text("Text_ItemDes", "", (col, 2), (text_w, 66), font=26, color=GREY_TEXT, align="MiddleLeft"),
        slider("Slider_ItemProgress", (col, -62), (text_w, 36)),
        text("Text_ItemProgress", "0/0", (col, -62), (text_w, 36), font=26, color=WHITE),
        node("Transform_Upgrade", [rt((ROW_W / 2 - 125, 0), (220, 150))], [
            button("Btn_Upgrade", "UIAtlas/Button_Green", (0, 0), (220, 150), [
                image("Icon", "UIAtlas/Icon_Money", (0, 35), (60, 60)),
                text("Text_ItemPrice", "0", (0, -32), (210, 56), font=40, color=WHITE),
            ]),
        ]),
        node("Transform_CompeletUpgrade", [rt((ROW_W / 2 - 125, 0), (220, 150))], [
            image("Mark", "UIAtlas/Badge_Max", size=(210, 110)),
            text("Label", "已满级", size=(210, 110), font=40, color=WHITE, key="已满级"),
        ], active=False),
        click_hint("Spin_DianJi", (ROW_W / 2 - 125, 0)),
    ], active=False)


def reward_item(i, x):
    """A reward above its threshold on the bar, its amount below the bar."""
    return node(f"UI_BuildingRewardItem{i + 1}", [rt((x, 0), (180, 240)), {"type": "UI_BuildingRewardItem"}], [
        image("NoGetRewardObj", "UIAtlas/Reward_Box", (0, 75), (100, 100)),
        image("GetRewardObj", "UIAtlas/Reward_Got", (0, 75), (100, 100), active=False),
        image("Image_RewardType", "UIAtlas/Icon_Money", (-45, -50), (40, 40)),
        text("Text_BuildingRewardNum", "0", (43, -50), (120, 44), font=30, align="MiddleLeft"),
    ])


def level_numerals(suffix, y=95):
    return [
        image("Badge_From", "UIAtlas/Badge_Level", (-130, y), (110, 110)),
        text("Text_AfterLevelNumber" + suffix, "I", (-130, y), (110, 110), font=50, color=WHITE),
        text("Arrow", "→", (0, y), (100, 90), font=56, color="#E67E22"),
        image("Badge_To", "UIAtlas/Badge_Level", (130, y), (110, 110)),
        text("Text_BeforeLevelNumber" + suffix, "II", (130, y), (110, 110), font=50, color=WHITE),
    ]


def level_panels():
    size = (940, 380)
    pos = (0, -560)
    bar_w = 600
    no_up = node("Transform_NoUp", [rt(pos, size)], [
        text("Label_Reward", "等级奖励", (0, 165), (900, 50), font=34, color=GREY_TEXT, key="等级奖励"),
        image("Badge", "UIAtlas/Badge_Level", (-380, 0), (120, 120)),
        text("Text_CurrentLevelNumbers", "I", (-380, 0), (120, 120), font=56, color=WHITE),
        slider("Slider_RewardProgress", (20, -10), (bar_w, 36)),
    ] + [reward_item(i, 20 - bar_w / 2 + bar_w * (i + 1) / 3) for i in range(3)], active=False)
    can_up = node("Transform_CanUp", [rt(pos, size)], level_numerals("") + [
        text("Text_CanUpDes", "", (0, 10), (900, 56), font=34, color=GREY_TEXT),
        price_button("Btn_UpgradeLevel", "UIAtlas/Button_Green", (0, -110), "UIAtlas/Icon_Money",
                     "Text_BuildingUpgradeMoneyNum", "升级"),
        click_hint("Spin_DianJi", (170, -110)),
    ], active=False)
    uping = node("Transform_Uping", [rt(pos, size)], level_numerals("_Uping") + [
        *countdown("Slider_UpgradingProgress", "Text_RemainUpgradingTimes", (0, 0), width=700),
        price_button("Btn_FinshBuild", "UIAtlas/Button_Yellow", (0, -110), "UIAtlas/Icon_Diamond",
                     "Text_DiamondNumbers", "立即完成"),
    ], active=False)
    cant_up = node("Transform_CantUp", [rt(pos, size)], level_numerals("_CantUp") + [
        text("Text_UnLockDes", "", (0, 5), (900, 90), font=32, color="#C0392B"),
        button("Btn_UnLock", "UIAtlas/Button_Yellow", (0, -110), (480, 160),
               [text("Label", "前往研究", size=(440, 120), font=44, color=WHITE, key="前往研究")]),
    ], active=False)
    return [no_up, can_up, uping, cant_up]


def stat(name, icon, label_key, x):
    return [image("Icon_" + name, icon, (x - 100, 0), (70, 70)),
            text("Label_" + name, label_key, (x + 45, 22), (190, 40), font=26, color=GREY_TEXT, align="MiddleLeft",
                 key=label_key),
            text(name, "0", (x + 45, -18), (190, 44), font=32, align="MiddleLeft")]


def staff_item(i, skill, lock_level):
    y = 110 - i * 180
    return node(f"UI_BuildingStaffItem{i + 1}", [rt((0, y), (ROW_W, 160)),
                                                {"type": "Image", "sprite": "UIAtlas/Row_Bg", "raycastTarget": False},
                                                {"type": "UI_BuildingStaffItem", "StaffSkillType": skill,
                                                 "LockLevel": lock_level}], [
        image("Image_SkillIcon", f"UIAtlas/Skill_{skill}", (-ROW_W / 2 + 80, 0), (110, 110)),
        text("Text_SkillDes", "", (-60, 30), (440, 54), font=36, align="MiddleLeft"),
        node("Trans_NoMaxPrec", [rt((-60, -32), (440, 50))], [
            text("Text_CurUpgradePrec", "0%", (-130, 0), (160, 50), font=34, color="#27AE60", align="MiddleLeft"),
            text("Arrow", "→", (-20, 0), (60, 50), font=34, color=GREY_TEXT),
            text("Text_NextUpgradePrec", "0%", (90, 0), (160, 50), font=34, color="#E67E22", align="MiddleLeft"),
        ]),
        text("Text_MaxUpgradePrec", "0%", (-60, -32), (440, 50), font=34, color="#27AE60", align="MiddleLeft",
             active=False),
        node("UnLock", [rt((ROW_W / 2 - 130, 0), (200, 100))], [
            node("Upgrade_PS", [rt((0, 0), (10, 10)),
                                {"type": "ParticleSystem", "loop": False, "playOnAwake": False, "duration": 0.6}]),
            image("Mark", "UIAtlas/Reward_Got", (0, 0), (90, 90)),
        ]),
        node("Lock", [rt((0, 0), (ROW_W, 160)), {"type": "Image", "sprite": "UIAtlas/Lock_Cover", "raycastTarget": False}], [
            image("Icon_Lock", "UIAtlas/Icon_Lock", (ROW_W / 2 - 200, 0), (90, 90)),
            text("Text_UnLockLevel", "", (ROW_W / 2 - 90, 0), (150, 60), font=34, color=WHITE),
        ], active=False),
    ])


SKILLS = [("收费增加", 0), ("加快工作速度", 1), ("减少升级时间", 3)]


def upgrade_page():
    top = 620
    tabs = [
        button("Btn_TabUpgrade", "UIAtlas/Tab_Off", (-170, top), (320, 120), [
            image("Image_TabUpgradeOn", "UIAtlas/Tab_On", stretch=True),
            text("Label", "升级", size=(300, 100), font=42, color=WHITE, key="升级")]),
        button("Btn_TabStaff", "UIAtlas/Tab_Off", (170, top), (320, 120), [
            image("Image_TabStaffOn", "UIAtlas/Tab_On", stretch=True, active=False),
            text("Label", "员工", size=(300, 100), font=42, color=WHITE, key="员工")]),
    ]
    rows = [item_row(i) for i in range(ITEM_ROWS)]
    scroll = node("Scroll_UpgradeItem", [rt((0, -20), (ROW_W, 670)), {"type": "ScrollRect", "content": "Viewport/Content",
                                                                          "viewport": "Viewport", "horizontal": False},
                                         {"type": "Image", "sprite": "UIAtlas/Mask", "color": "#00000000"}], [
        node("Viewport", [rt(stretch=True)], [
            node("Content", [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                              "sizeDelta": [0, 0], "anchoredPosition": [0, 0]},
                             {"type": "VerticalLayoutGroup", "spacing": 12, "childForceExpandWidth": False,
                              "childForceExpandHeight": False, "childControlWidth": True, "childControlHeight": True,
                              "childAlignment": "UpperCenter"},
                             {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], rows)])])
    upgrade_tab = node("Transform_Upgrade", [rt((0, 0), (1000, 1640))], [
        image("Header_Bg", "UIAtlas/Row_Bg", (0, 440), (ROW_W, 230)),
        text("Text_RANK", "Rank.1", (0, 510), (ROW_W - 40, 60), font=40, color="#E67E22"),
        *stat("Text_ProduceSpeed", "IconAtlas/Img_yj_等级", "生产速度", -300),
        *stat("Text_StaffNumber", "IconAtlas/Img_dj_搬运员工", "员工数量", 0),
        *stat("Text_MoneyAndMin", "IconAtlas/Img_yj_收益", "收益", 300),
        scroll,
    ] + level_panels())
    # the header stats sit on one line below the rank
    for n in upgrade_tab["children"]:
        if n["name"].startswith(("Icon_Text_", "Label_Text_", "Text_ProduceSpeed", "Text_StaffNumber",
                                 "Text_MoneyAndMin")):
            n["components"][0]["anchoredPosition"][1] += 420
    staff_tab = node("Transform_Staff", [rt((0, 0), (1000, 1640))], [
        image("Header_Bg", "UIAtlas/Row_Bg", (0, 400), (ROW_W, 300)),
        image("Image_StaffIcon", "IconAtlas/Img_jl_巧克力工厂", (-320, 400), (220, 220)),
        text("Text_StaffName", "", (130, 500), (620, 60), font=36, align="MiddleLeft", wrap=False),
        text("Text_StaffLevel", "Lv.0", (130, 445), (620, 50), font=34, color="#E67E22", align="MiddleLeft"),
        text("Text_StaffDes", "", (130, 345), (620, 130), font=30, color=GREY_TEXT, align="UpperLeft"),
    ] + [staff_item(i, s, lv) for i, (s, lv) in enumerate(SKILLS)] + [
        button("Btn_StaffUpgrade", "UIAtlas/Button_Yellow", (0, -470), (480, 160), [
            image("Icon", "UIAtlas/Icon_Diamond", (-170, 0), (80, 80)),
            text("Text_CostDiamond", "0", (40, 24), (330, 64), font=48, color=WHITE),
            text("Text_StaffUpgrade", "升级", (40, -34), (330, 50), font=32, color=WHITE, key="升级"),
        ]),
    ], active=False)
    content = node("Transform_Content", [rt((0, -20), (1000, 1640))],
                   panel_frame("Text_BuildName") + tabs + [upgrade_tab, staff_tab])
    return node("UIPage_UpgradeAndStaff", [rt(stretch=True)], [mask(), content])


def write(page):
    path = os.path.join(UI, page["name"] + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(page, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    for page in (build_page(), busy_page(), upgrade_page()):
        write(page)
