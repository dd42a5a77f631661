#!/usr/bin/env python3
"""Writes the page templates of the reward and offer pages (assets/UI/UIPage_*.json) in the
game's one pop-up style: a dimmed mask, a rounded panel with a title bar, a round close button
at the top right and large buttons. Run it after changing a layout; the pages bind their
children by the names given here."""
import json
import os

UI = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "UI")
BROWN = "#5A3E36"


def rt(size=None, pos=None, anchor=None, pivot=None, stretch=False, inset=0):
    r = {"type": "RectTransform"}
    if stretch:
        r.update(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-inset, -inset])
        return r
    if anchor:
        r.update(anchorMin=anchor, anchorMax=anchor)
    if pivot:
        r["pivot"] = pivot
    if size:
        r["sizeDelta"] = size
    if pos:
        r["anchoredPosition"] = pos
    return r


def node(name, comps, children=None, active=True):
    n = {"name": name, "components": comps}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def text(name, value, size, pos, font=44, color=BROWN, align="MiddleCenter", active=True):
    return node(name, [rt(size, pos), {"type": "Text", "text": value, "fontSize": font, "alignment": align,
                                       "color": color, "raycastTarget": False}], active=active)


def localized(label, key):
    """A label the page binds by name and that shows key in the player's language."""
    label["components"].append({"type": "LocalizationText", "Key": key})
    return label


def image(name, sprite, size, pos, children=None, color=None, active=True, raycast=False):
    img = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    if color:
        img["color"] = color
    return node(name, [rt(size, pos), img], children, active)


def button(name, label_key, pos, colour="Green", size=(380, 140), font=42, label_name=None, children=None):
    label = text(label_name or "LocalizationText_" + name[4:], label_key, [size[0] - 30, size[1] - 20], [0, 0],
                 font=font, color="#FFFFFF")
    return node(name, [rt(list(size), pos), {"type": "Image", "sprite": "UIAtlas/Button_" + colour},
                       {"type": "MyButton", "AnimType": "缩小"}], [label] + (children or []))


def close_button(name="Btn_Close"):
    return node(name, [rt([120, 120], [-10, -10], anchor=[1, 1], pivot=[1, 1]),
                       {"type": "Image", "sprite": "UIAtlas/Btn_Close"}, {"type": "MyButton", "AnimType": "缩小"}])


def title_bar(key, width, name=None):
    return node("TitleBar", [rt([width - 60, 110], [0, -30], anchor=[0.5, 1], pivot=[0.5, 1]),
                             {"type": "Image", "sprite": "UIAtlas/PanelHeader", "raycastTarget": False}],
                [text(name or "LocalizationText_Title", key, [width - 320, 100], [0, 0], font=50, color="#FFFFFF")])


def panel(name, size, title, children, close=True, title_name=None, pos=(0, 0), active=True, title_key=None):
    kids = [title_bar(title if title_key is None else title_key, size[0], title_name)] + children
    if close:
        kids.append(close_button())
    return node(name, [rt(list(size), list(pos)), {"type": "Image", "sprite": "UIAtlas/Panel"},
                       {"type": "CanvasGroup"}], kids, active)


def mask(name="Image_Mask"):
    return node(name, [rt(stretch=True), {"type": "Image", "sprite": "UIAtlas/Mask", "color": "#000000CC"}])


def bar(name, pos, width=700, value=0):
    return node(name, [rt([width, 44], pos), {"type": "Slider", "interactable": False, "transition": "None",
                                              "minValue": 0, "maxValue": 1, "value": value,
                                              "fillRect": "Fill Area/Fill"}], [
        node("Background", [rt(stretch=True), {"type": "Image", "sprite": "UIAtlas/Bar_Bg", "raycastTarget": False}]),
        node("Fill Area", [rt(stretch=True, inset=8)], [
            node("Fill", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]},
                          {"type": "Image", "sprite": "UIAtlas/Bar_Fill", "raycastTarget": False}])])])


def amount_row(icon, text_name, pos, value="", font=56, width=420):
    return node("Row_" + text_name, [rt([width, 110], pos)], [
        image("Icon", icon, [96, 96], [-width / 2 + 60, 0]),
        text(text_name, value, [width - 130, 100], [55, 0], font=font, align="MiddleLeft")])


def page(name, children):
    return {"name": name, "components": [rt(stretch=True)], "children": children}


def ad_get_reward():
    w = 880
    return page("UIPage_AdGetReward", [mask(), panel("Trans_Content", [w, 900], "", [
        image("Image_Money", "RewardAtlas/Img_reward_钞票", [240, 240], [0, 150]),
        image("Image_Diamond", "RewardAtlas/Img_reward_钻石", [240, 240], [0, 150], active=False),
        localized(text("Text_YourReward", "你的奖励", [700, 70], [0, -20], font=40), "你的奖励"),
        node("Row", [rt([460, 110], [0, -110])], [
            image("Image_MoneyIcon", "UIAtlas/Icon_Money", [96, 96], [-170, 0]),
            image("Image_DiamondIcon", "UIAtlas/Icon_Diamond", [96, 96], [-170, 0], active=False),
            text("Text_RewardNum", "", [320, 100], [60, 0], font=60, align="MiddleLeft")]),
        button("Btn_Claim", "看广告领取", [0, -300], "Yellow", size=(560, 150)),
    ], title_name="Text_RewardName", title_key="")])


def offline():
    w = 900
    return page("UIPage_OffLine", [mask(), panel("Trans_Content", [w, 1000], "离线收益", [
        text("LocalizationText_Desc", "你不在的时候，工厂一直在为你赚钱！", [800, 120], [0, 300], font=40),
        bar("Slider_OfflineDuration", [0, 170]),
        text("Text_OffLineTimes", "", [700, 70], [0, 110], font=40),
        amount_row("UIAtlas/Icon_Money", "Text_NormalMoneyNum", [-210, -80], width=380, font=52),
        amount_row("UIAtlas/Icon_Money", "Text_DoubleMoneyNum", [210, -80], width=380, font=52),
        button("Btn_Get", "领取", [-210, -300], "Green", size=(360, 150)),
        button("Btn_Boost", "双倍领取", [210, -300], "Yellow", size=(360, 150)),
    ])])


def double_money():
    w = 880
    return page("UIPage_DoubleMoney", [mask(), panel("Trans_Content", [w, 920], "双倍收益", [
        image("Image_Double", "RewardAtlas/Img_reward_双倍", [200, 200], [0, 180]),
        text("LocalizationText_Desc", "看一段广告，收益翻倍10分钟（最多30分钟）", [780, 130], [0, 20], font=40),
        bar("Slider_BoostTime", [0, -100]),
        text("Text_BoostTime", "", [700, 70], [0, -160], font=44),
        button("Btn_Boost", "看广告加10分钟", [0, -320], "Yellow", size=(520, 150)),
    ])])


def box_animations():
    """The box's looks, played by name as the skeleton view's animations are."""
    def clip(cid, prop, keys, loops=1, loop_type="Restart"):
        return {"id": cid, "unscaledTime": True, "loops": loops, "loopType": loop_type,
                "tracks": [{"property": prop, "keys": keys}]}
    return {"type": "AuthoredAnimation", "animations": [
        clip("RewardIdle", "rotation", [{"time": 0, "value": -4}, {"time": 0.6, "value": 4, "ease": "InOutSine"}],
             loops=-1, loop_type="Yoyo"),
        clip("RewardTask", "scale", [{"time": 0, "value": 1}, {"time": 0.15, "value": [1.2, 0.85, 1], "ease": "OutQuad"},
                                     {"time": 0.3, "value": [0.9, 1.1, 1], "ease": "InOutQuad"},
                                     {"time": 0.45, "value": 1, "ease": "OutQuad"}]),
        clip("RewardStar", "scale", [{"time": 0, "value": 1}, {"time": 0.6, "value": 1.06, "ease": "InOutSine"}],
             loops=-1, loop_type="Yoyo")]}


def pop_reward():
    return page("UIPage_PopReward", [
        mask(),
        node("Trans_TaskBubbleStartPos", [rt([10, 10], [-380, 700])]),
        node("Trans_TaskPageStartPos", [rt([10, 10], [0, -400])]),
        panel("Trans_Content", [880, 1000], "阶段奖励", [
            text("LocalizationText_Desc", "本阶段任务全部完成！", [780, 80], [0, 290], font=44),
            node("Trans_TaskRewardIcon", [rt([420, 120], [0, -120])], [
                image("Icon", "UIAtlas/Icon_Diamond", [110, 110], [-120, 0]),
                text("Text_RewardNumbers", "", [260, 110], [90, 0], font=64, align="MiddleLeft")]),
            button("Btn_Claim", "领取", [-210, -340], "Green", size=(360, 150)),
            button("Btn_AdClaimX2", "双倍领取", [210, -340], "Yellow", size=(360, 150)),
        ], close=False),
        node("Trans_Reward", [rt([260, 220], [7, 124])], [
            node("Image_RewardBox", [rt([260, 220], [0, 0]),
                                     {"type": "Image", "sprite": "RewardAtlas/Img_reward_宝箱", "raycastTarget": False},
                                     box_animations()]),
            node("Spin_RewardBox", [rt([260, 220], [0, 0]),
                                    {"type": "SkeletonAnimation", "unscaledTime": True,
                                     "animations": {"RewardIdle": 1.0, "RewardTask": 0.8, "RewardStar": 1.2}}])]),
    ])


def airship():
    w = 880
    return page("UIPage_AirShip", [mask(), panel("Trans_Content", [w, 940], "钞票飞艇", [
        image("Image_AirShip", "RewardAtlas/Img_reward_飞艇", [280, 170], [0, 210]),
        text("LocalizationText_Desc", "飞艇运来了一大笔钞票！看一段广告就能收下。", [780, 130], [0, 60], font=40),
        amount_row("UIAtlas/Icon_Money", "Text_MoneyNum", [0, -80], width=460, font=60),
        button("Btn_NoThanks", "不用了", [-210, -320], "Grey", size=(360, 150)),
        button("Btn_Reception", "看广告收下", [210, -320], "Yellow", size=(360, 150)),
    ])])


def cake():
    w = 880
    order = panel("Trans_CakeOrder", [w, 960], "蛋糕师来访", [
        image("Image_Chef", "RewardAtlas/Img_reward_蛋糕师", [200, 200], [0, 230]),
        text("Text_OrderMessage", "", [780, 120], [0, 60], font=40),
        amount_row("UIAtlas/Icon_Money", "Text_Reward", [0, -60], width=420, font=52),
        button("Btn_Apprentic", "学徒烘焙（10%成功）", [-215, -320], "Green", size=(390, 150), font=38),
        button("Btn_AdMaster", "大师烘焙（必定成功）", [215, -320], "Yellow", size=(390, 150), font=38),
    ])
    baking = node("Trans_Baking", [rt([760, 320], [0, 0]), {"type": "Image", "sprite": "UIAtlas/Panel"},
                                   {"type": "CanvasGroup"}], [
        text("Text_Baking", "", [680, 80], [0, 70], font=46),
        bar("Slider_Baking", [0, -50], width=640)], active=False)
    delicious = panel("Trans_Delicious", [w, 760], "美味的蛋糕！", [
        image("Image_Cake", "IconAtlas/Img_yd_DanGao", [180, 180], [0, 140]),
        amount_row("UIAtlas/Icon_Money", "Text_MoneyNum", [0, -40], width=460, font=60),
        button("Btn_OK", "领取", [0, -240], "Green", size=(400, 150)),
    ], close=False, active=False)
    bad = panel("Trans_Bad", [w, 860], "蛋糕烤糊了", [
        image("Trans_WhiteGuang", "RewardAtlas/Img_reward_光", [360, 360], [0, 160], color="#FFFFFF80"),
        image("Image_BadCake", "IconAtlas/Img_yd_DanGao", [180, 180], [0, 160], color="#5A3E36"),
        text("Text_BadCakeDes", "", [780, 120], [0, -60], font=40),
        button("Btn_GiveUp", "放弃", [-210, -290], "Grey", size=(360, 150)),
        button("Btn_Agin", "看广告再烤一次", [210, -290], "Yellow", size=(360, 150), font=38),
    ], close=False, active=False)
    m = mask("Trans_Mask")
    return page("UIPage_Cake", [m, node("Trans_Content", [rt([w, 960], [0, 0]), {"type": "CanvasGroup"}],
                                        [order, baking, delicious, bad])])


def food(i, x):
    return node("Food_%d" % i, [rt([220, 220], [x, 0]), {"type": "UI_HelpItem"}], [
        node("Toggle", [rt(stretch=True), {"type": "Image", "sprite": "RewardAtlas/Img_reward_格子"},
                        {"type": "Toggle", "graphic": "Image_Choose"}], [
            image("Image_Choose", "RewardAtlas/Img_reward_今日", [220, 220], [0, 0], color="#FFD35CFF"),
            image("Image_FoodIcon", "IconAtlas/Img_yd_QiaoKeLi", [140, 140], [0, 0])])])


def help_page():
    w = 900
    give_food = node("Trans_GiveFood", [rt([w, 900], [0, -60])], [
        image("Spin_YunDao", "RewardAtlas/Img_reward_帮手", [220, 220], [0, 250]),
        node("Trans_HelpAndGiveUp", [rt([w, 500], [0, -150])], [
            text("LocalizationText_Hungry", "我饿了，能给我点吃的吗？", [800, 100], [0, 150], font=42),
            button("Btn_GiveUp_One", "拒绝", [-210, -100], "Grey", size=(360, 150)),
            button("Btn_Help", "帮助", [210, -100], "Green", size=(360, 150))]),
        node("Trans_ChooseFood", [rt([w, 560], [0, -150])], [
            text("LocalizationText_Choose", "选一种食物送给他", [800, 80], [0, 190], font=42),
            node("ToggleGroup_FoodItems", [rt([760, 220], [0, 30]), {"type": "ToggleGroup"}],
                 [food(1, -260), food(2, 0), food(3, 260)]),
            button("Btn_Choose", "就这个", [0, -180], "Green", size=(400, 150))], active=False)])
    more = node("Trans_GiveMoreFood", [rt([w, 900], [0, -60])], [
        image("Image_Helper", "RewardAtlas/Img_reward_帮手", [220, 220], [0, 250]),
        text("LocalizationText_Thanks", "谢谢！这是给你的报酬。", [800, 90], [0, 80], font=42),
        amount_row("UIAtlas/Icon_Money", "Text_RewardNum", [0, -40], width=460, font=60),
        node("Trans_GiveOrGiveUp", [rt([w, 200], [0, -240])], [
            button("Btn_GiveUp_Two", "收下", [-210, 0], "Green", size=(360, 150)),
            button("Btn_AdGive", "看广告得更多", [210, 0], "Yellow", size=(360, 150), font=38)]),
        node("Trans_OK", [rt([w, 200], [0, -240])], [button("Btn_OK", "领取", [0, 0], "Green", size=(400, 150))],
             active=False)], active=False)
    return page("UIPage_Help", [mask(), panel("Trans_Content", [w, 1080], "来访的帮手", [give_food, more])])


def day_cell(day, x, y):
    return node("Day_%d" % day, [rt([200, 250], [x, y])], [
        image("Image_Today", "RewardAtlas/Img_reward_今日", [212, 262], [0, 0], active=False),
        image("Image_Bg", "RewardAtlas/Img_reward_格子", [200, 250], [0, 0]),
        text("Text_Day", "", [190, 50], [0, 92], font=34),
        image("Image_Icon", "RewardAtlas/Img_reward_钞票", [96, 96], [0, 10]),
        text("Text_Num", "", [190, 50], [0, -80], font=38),
        node("Image_Got", [rt([200, 250], [0, 0]), {"type": "Image", "sprite": "RewardAtlas/Img_reward_已领取",
                                                    "raycastTarget": False}],
             [text("LocalizationText_Got", "已领取", [190, 60], [0, 0], font=36, color="#FFFFFF")], active=False)])


def online_cell(n, x, y):
    return node("Online_%d" % n, [rt([200, 250], [x, y])], [
        image("Image_Bg", "RewardAtlas/Img_reward_格子", [200, 250], [0, 0]),
        text("Text_Minutes", "", [190, 50], [0, 92], font=34),
        image("Image_Icon", "RewardAtlas/Img_reward_钞票", [96, 96], [0, 10]),
        text("Text_Num", "", [190, 50], [0, -80], font=38),
        node("Image_Got", [rt([200, 250], [0, 0]), {"type": "Image", "sprite": "RewardAtlas/Img_reward_已领取",
                                                    "raycastTarget": False}],
             [text("LocalizationText_Got", "已领取", [190, 60], [0, 0], font=36, color="#FFFFFF")], active=False)])


def daily():
    w = 1000
    xs = [-345, -115, 115, 345]
    cells = [day_cell(d + 1, xs[d], 480) for d in range(4)] + [day_cell(d + 5, xs[d] + 115, 210) for d in range(3)]
    online = [online_cell(n + 1, xs[n], -380) for n in range(4)]
    return page("UIPage_DailyReward", [mask(), panel("Trans_Content", [w, 1560], "每日奖励", cells + [
        text("Text_DailyCountdown", "", [900, 60], [0, 50], font=36),
        button("Btn_DailyClaim", "领取", [-210, -60], "Green", size=(360, 130)),
        button("Btn_DailyClaimX2", "双倍领取", [210, -60], "Yellow", size=(360, 130)),
        node("OnlineHeader", [rt([w - 60, 90], [0, -190]), {"type": "Image", "sprite": "UIAtlas/PanelHeader",
                                                           "raycastTarget": False}],
             [text("LocalizationText_Online", "在线奖励", [w - 200, 80], [0, 0], font=44, color="#FFFFFF")]),
    ] + online + [
        text("Text_OnlineCountdown", "", [900, 60], [0, -545], font=36),
        button("Btn_OnlineClaim", "领取", [0, -660], "Green", size=(400, 130)),
    ])])


PAGES = [ad_get_reward, offline, double_money, pop_reward, airship, cake, help_page, daily]

if __name__ == "__main__":
    for make in PAGES:
        tpl = make()
        path = os.path.join(UI, tpl["name"] + ".json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(tpl, f, ensure_ascii=False, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path))
