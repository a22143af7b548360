#!/usr/bin/env python3
"""Writes Quellmark's scenes, level templates and animations as JSON under this folder.

Levels are read from the files in levels/.

The scene files are data; this script is where they are authored, so that the layout of the
screen and of the levels stays readable and consistent. Run it after editing:
    python3 content/quellmark/make_content.py
"""
import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = "quellmark"

POWERS = ["Fire", "Water", "Leaf", "Stone", "Thunder"]
POWER_COLOURS = {"Fire": "#ff5a2a", "Water": "#22c6f0", "Leaf": "#4cd44a", "Stone": "#8a8f9c",
                 "Thunder": "#ffb020"}
GOLD = "#ffcc33"
CARD = "#ffffff"
DIM = "#05070ccc"

# Where the player waits, hidden, until a level puts it at its start.
PLAYER_START_Z = -4


def write(path, data):
    full = os.path.join(HERE, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


class Ids:
    def __init__(self, start=1):
        self.next = start

    def __call__(self):
        self.next += 1
        return self.next - 1


ids = Ids(1000)


def ref(i, path=None):
    r = {"ref": i}
    if path:
        r["path"] = path
    return r


def obj(name, components=(), children=(), oid=None, **keys):
    o = {"id": oid if oid is not None else ids(), "name": name}
    o.update(keys)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(type_name, **fields):
    c = {"type": type_name}
    if fields:
        c["fields"] = fields
    return c


# --- interface helpers ---------------------------------------------------------------------------

def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), stretch=None):
    if stretch:
        return comp("RectTransform", anchorMin=list(stretch[0]), anchorMax=list(stretch[1]),
                    pivot=list(pivot), anchoredPosition=list(pos), sizeDelta=list(size))
    return comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor), pivot=list(pivot),
                anchoredPosition=list(pos), sizeDelta=list(size))


FULL = ((0, 0), (1, 1))


def full_rect():
    return rect(stretch=FULL, size=(0, 0))


def image(sprite, color="#ffffff", kind=None, raycast=True, preserve=False, fill=None):
    f = {"sprite": sprite, "color": color}
    if kind:
        f["type"] = kind
    if preserve:
        f["preserveAspect"] = True
    if fill:
        f["fillMethod"], f["fillOrigin"] = fill
    if not raycast:
        f["raycastTarget"] = False
    return comp("Image", **f)


def text(value, size=48, color="#ffffff", align="MiddleCenter", outline=3, outline_color="#00000099", face=None):
    f = {"font": face} if face else {}
    return comp("Text", text=value, fontSize=size, color=color, alignment=align, outlineWidth=outline,
                outlineColor=outline_color, raycastTarget=False, **f)


# Titles, buttons and figures: the rounded display face, always outlined so that it reads on any ground.
OUTLINE = "#0b0f1ccc"


def display_text(value, size=48, color="#ffffff", align="MiddleCenter", outline=4):
    return text(value, size, color, align, max(outline, 3), OUTLINE, face="Display")


def label(value, anchor=(0.5, 0.5), pos=(0, 0), size=(600, 90), font=48, color="#ffffff", name="Label",
          align="MiddleCenter", outline=3, display=False):
    face = display_text(value, font, color, align, outline) if display else text(value, font, color, align, outline)
    return obj(name, [rect(anchor, pos, size), face])


def call(target, component, method, argument=None):
    c = {"target": ref(target), "component": component, "method": method}
    if argument is not None:
        c["argument"] = ref(argument)
    return c


def button(name, caption, calls, anchor=(0.5, 0.5), pos=(0, 0), size=(520, 140), color="#3ecf5a",
           font=56, oid=None, extra=(), comps=()):
    return obj(name, [rect(anchor, pos, size), image("button", color, "Sliced"),
                      comp("Button", onClick=calls)] + list(comps),
               [label(caption, size=(size[0] - 40, size[1] - 10), font=font, outline=4, display=True)] + list(extra),
               oid=oid)


GO = "#3ecf5a"
AD_OFFER = "#ff9f1a"
QUIET = "#46527a"
DANGER = "#d8443a"


def main_button(name, caption, calls, pos, color=GO, oid=None, extra=(), comps=()):
    """The one big, bright, breathing button of a panel: what the player most likely wants."""
    return button(name, caption, calls, pos=pos, size=(620, 160), color=color, font=64, oid=oid, extra=extra,
                  comps=[pulse(1.0, 1.04, 0.6)] + list(comps))


def secondary_button(name, caption, calls, pos, color=QUIET, oid=None):
    return button(name, caption, calls, pos=pos, size=(460, 110), color=color, font=44, oid=oid)


def quiet_button(name, caption, calls, pos, oid=None, comps=()):
    """A refusal: text only, under the main button."""
    return obj(name, [rect(pos=pos, size=(460, 90)), image("white", "#00000000"), comp("Button", onClick=calls)]
               + list(comps), [label(caption, size=(460, 90), font=42, color="#c8cfe0")], oid=oid)


def card(name, oid, title, title_color, children, height, active=False, comps=(), scale_in=False, backdrop=DIM):
    """A dimmed full-screen panel with a centred card; the ribbon stands out over the card's top edge.
    Cards shown while time runs grow in; a paused screen shows at once."""
    grow = [comp("ScaleUp", fromScale=[0.7] * 3, toScale=[1, 1, 1], speed=10)] if scale_in else []
    return obj(name, [full_rect(), image("white", backdrop)] + list(comps), [
        obj("Card", [rect(size=(900, height)), image("card", CARD, "Sliced")] + grow, [
            obj("Ribbon", [rect((0.5, 1), (0, 60), (960, 170), (0.5, 1)), image("panel", title_color, "Sliced")],
                [label(title, size=(900, 150), font=76, name="Title", outline=6, display=True)]),
        ] + children),
    ], oid=oid, active=active)


def ad_badge(*comps):
    """The "watch an ad" mark on a button's top-right corner."""
    return obj("AdBadge", [rect((1, 1), (30, 30), (140, 70), (1, 1)), image("ad_badge", raycast=False)] + list(comps))


def pulse(scale_from=1.0, scale_to=1.08, duration=0.6):
    return comp("TweenAnimation", kind="Scale", **{"from": [scale_from] * 3, "to": [scale_to] * 3},
                duration=duration, loop="PingPong", ease="InOutSine")


# --- device quality and display ------------------------------------------------------------------

# Music loops rendered from content/audio/compose.py by scripts/render_music.sh.
MENU_MUSIC = "audio/menu.ogg"


def music(path):
    # A fixed id keeps the generated ids of the rest as they were.
    return obj("Music", [comp("MusicPlayer", music=path)], oid=930)


def game_camera(**fields):
    """A camera that follows the quality profile. It is authored with the Low profile's look (no
    anti-aliasing, no post-processing), which a device rated Low keeps. Screens narrower than the
    tallest phones keep their width of view, so that a tall window still shows the enemies at the sides."""
    fields.setdefault("antialiasing", "None")
    fields.setdefault("narrowestAspect", 0.45)
    fields.setdefault("renderPostProcessing", False)
    return [comp("Camera", **fields), comp("URPCameraSettings"), comp("AudioListener")]


def screen_fitting(oid):
    # After the scene's canvases: it fits the scalers that exist when it is created.
    return obj("ScreenFitting", [comp("ScreenResolutionHandler")], oid=oid)


def diagnostics(base):
    """The developer's overlay (F3): device facts and frame rate, top left under the hearts. The
    counters sit on the always-active root so that they keep measuring while the panel is hidden."""
    panel, cpu, gpu, ram, fps = base, base + 1, base + 2, base + 3, base + 4

    def line(name, oid, y):
        return obj(name, [rect((0, 1), (24, y), (360, 52), (0, 1)),
                          text("", 38, "#9dffb0", "MiddleLeft", outline=2)], oid=oid)
    return obj("Diagnostics", [
        comp("Canvas", sortingOrder=50),
        comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1080, 1920], matchWidthOrHeight=0),
        comp("CanvasCameraAssigner"),
        comp("DiagnosticsOverlay", panel=ref(panel)),
        comp("DeviceInfo", cpuText=ref(cpu), gpuText=ref(gpu), ramText=ref(ram)),
        comp("FpsCounter", text=ref(fps)),
    ], [obj("Panel", [rect((0, 1), (30, -330), (410, 250), (0, 1)), image("bar", "#000000b0", "Sliced", raycast=False)], [
        line("Fps", fps, -14), line("Cpu", cpu, -70), line("Gpu", gpu, -126), line("Ram", ram, -182),
    ], oid=panel, active=False)], oid=base + 5)


# --- animations -----------------------------------------------------------------------------------

def clip(name, length, tracks, loop=False):
    return {"name": name, "loop": loop, "length": length, "tracks": tracks}


def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": [{"time": t, "value": list(v)} for t, v in keys]}


def trigger_controller(name, trigger, rest_clip, action_clip):
    """A resting state and a one-shot state that the trigger plays from anywhere."""
    return {
        "name": name,
        "parameters": [{"name": trigger, "type": "trigger"}],
        "layers": [{
            "defaultState": "Rest",
            "anyState": [{"to": trigger, "conditions": [{"parameter": trigger}]}],
            "states": [
                {"name": "Rest", "clip": rest_clip},
                {"name": trigger, "clip": action_clip, "transitions": [{"to": "Rest", "exitTime": 1}]},
            ],
        }],
    }


def write_animations():
    write("animation/CameraRest.json", clip("Rest", 0.1, [track("", "position", [(0, (0, 0.6, 0))])]))
    shake = [(0, (0, 0.6, 0)), (0.04, (0.06, 0.64, 0)), (0.08, (-0.07, 0.57, 0)), (0.12, (0.05, 0.62, 0)),
             (0.17, (-0.04, 0.59, 0)), (0.22, (0.02, 0.61, 0)), (0.3, (0, 0.6, 0))]
    roll = [(0, (0, 0, 0)), (0.06, (0, 0, 2.5)), (0.12, (0, 0, -2)), (0.2, (0, 0, 1)), (0.3, (0, 0, 0))]
    write("animation/CameraShake.json", clip("Shake", 0.3, [track("", "position", shake), track("", "rotation", roll)]))
    write("animation/Camera.json",
          trigger_controller("Camera", "Shake", f"{ROOT}/animation/CameraRest.json", f"{ROOT}/animation/CameraShake.json"))
    # The flash is a red overlay that is only on screen while the hit plays.
    write("animation/BloodRest.json", clip("Rest", 0.1, [track("", "scale", [(0, (0, 0, 0))])]))
    write("animation/BloodHit.json", clip("Hit", 0.35, [track("", "scale", [
        (0, (1, 1, 1)), (0.2, (1, 1, 1)), (0.2001, (0, 0, 0)), (0.35, (0, 0, 0))])]))
    write("animation/Blood.json",
          trigger_controller("Blood", "Hit", f"{ROOT}/animation/BloodRest.json", f"{ROOT}/animation/BloodHit.json"))


# --- the start-up scene ---------------------------------------------------------------------------

def write_ads_manager():
    write("templates/GoogleAds.json", {"object": obj("CvGoogleAds", [comp(
        "CvGoogleAds",
        bannerAd={"adUnitId": "ca-app-pub-3940256099942544/6300978111", "bannerAdPosition": "Bottom"},
        interstitialAd={"adUnitId": "ca-app-pub-3940256099942544/1033173712"},
        rewardedAd={"adUnitId": "ca-app-pub-3940256099942544/5224354917"},
        hasApOpenAd=False,
        appOpenAd={"adUnitId": "ca-app-pub-3940256099942544/9257395921"},
        enableSameAppKey=True)], oid=1)})


def backdrop():
    return obj("Backdrop", [full_rect(), image("white", "#141a2e", raycast=False)], [
        obj("Glow", [rect(pos=(0, 260), size=(1500, 1500)), image("round", "#2b3f8a55", raycast=False),
                     pulse(1.0, 1.06, 1.4)]),
    ])


def brand(pos=(0, 280)):
    powers = [obj(p + "Icon", [rect(pos=(-320 + 160 * i, 0), size=(120, 120)), image(p.lower(), POWER_COLOURS[p], raycast=False)])
              for i, p in enumerate(POWERS)]
    return obj("Brand", [rect(pos=pos, size=(1000, 520))], [
        label("QUELLMARK", pos=(0, 120), size=(1000, 180), font=130, color="#ffffff", name="Title", outline=7,
              display=True),
        label("Master the five powers", pos=(0, 10), size=(1000, 80), font=44, color="#b9c6ff", name="Tagline"),
        obj("Powers", [rect(pos=(0, -150), size=(800, 140))], powers),
    ])


def loading_bar(seconds):
    """A bar that fills over `seconds`, with its caption under it."""
    return obj("Loading", [rect(pos=(0, -440), size=(640, 140))], [
        obj("LoadingBar", [rect(pos=(0, 30), size=(640, 44)), image("bar", "#0b0f1c", "Sliced", raycast=False)], [
            obj("Fill", [rect(stretch=((0, 0), (1, 1)), pivot=(0, 0.5), size=(-12, -12), pos=(6, 0)),
                         image("bar", GOLD, "Sliced", raycast=False),
                         comp("TweenAnimation", kind="Scale", **{"from": [0, 1, 1], "to": [1, 1, 1]}, duration=seconds,
                              ease="InOutQuad")]),
        ]),
        label("Loading...", pos=(0, -40), size=(600, 70), font=40, color="#b9c6ff", name="LoadingText"),
    ])


def write_loading_scene():
    loader = obj("Loader", [comp("BasicLoader")], oid=1)
    ads = obj("Ads", [comp("CvAds", googleAdsTemplate={"template": f"{ROOT}/templates/GoogleAds.json"})], oid=2)
    analytics = obj("Analytics", [comp("AnalyticsManager", isLogEnabled=True), comp("CvFirebaseAnalytics")], oid=3)
    camera = obj("Camera", game_camera(isMain=True, clearFlags="SolidColor", backgroundColor="#141a2e"), oid=4)
    # Rates the device once per run, before the first game scene draws.
    quality = obj("GraphicalSettings", [comp("GraphicalSettings")], oid=6)
    canvas = obj("Canvas", [comp("Canvas"), comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize",
                                               referenceResolution=[1080, 1920], matchWidthOrHeight=0.5)], [
        backdrop(), brand(), loading_bar(1.9),
    ], oid=5)
    objects = [quality, loader, ads, analytics, camera, canvas, diagnostics(900), screen_fitting(920),
               music(MENU_MUSIC)]
    write("scenes/Loading.json", {"objects": objects})


# --- the game scene -------------------------------------------------------------------------------

G = 1          # the game object with the managers
PLAYER = 40
RIG = 41
CAMERA = 44
HANDS = 45
SUN = 90
COINS_GAIN = 29  # the rising "+N" over the coin pill
# The win screen's layouts and the offers.
OLD_PANEL, NEW_PANEL, ARROW, NO_THANKS = 401, 402, 403, 404
OLD_AWARD, NEW_AWARD, MULTIPLIED, OLD_WALLET, NEW_WALLET = 405, 406, 407, 408, 409
OLD_COINS, NEW_COINS = 410, 420
CLAIM = 430
MULTIPLIER_OFFER, GLOVES_OFFER, LIFE_OFFER = 441, 442, 443
# The settings screen and its reset confirmation; the hint's two wordings.
SETTINGS, SETTINGS_PANEL, RESET_CONFIRM = 500, 501, 502
COLOUR_HINT, SYMBOL_HINT = 510, 511


def hearts_row(heart_ids):
    hearts = [obj(f"Heart{i + 1}", [rect((0, 0.5), (42 + 84 * i, 0), (72, 72)), image("heart", "#ff3b5c", raycast=False)],
                  oid=h) for i, h in enumerate(heart_ids)]
    return obj("Hearts", [rect((0, 1), (40, -60), (440, 90), (0, 1))], hearts)


def coins_pill():
    return obj("CoinsPill", [rect((1, 1), (-170, -105), (250, 90), (1, 0.5)), image("bar", "#0b0f1cb0", "Sliced", raycast=False)], [
        obj("CoinIcon", [rect((0, 0.5), (45, 0), (70, 70)), image("coin", raycast=False)]),
        obj("Coins", [rect((0, 0.5), (95, 0), (145, 80), (0, 0.5)), display_text("0", 48, "#ffffff", "MiddleLeft"),
                      comp("CoinsInfo", coinsText=ref(0), coinsType="StorageCoins")], oid=25),
        coins_gain(),
    ])


def coins_gain():
    # Starts just under the pill and rises over it as it fades.
    return obj("CoinsGain", [rect((0.5, 0), (0, -40), (220, 70)), display_text("+0", 52, "#ffd23a", outline=4),
                             comp("CoinsGainPopup", gainText=ref(0), coinsType="StorageCoins")], oid=COINS_GAIN)


def fix_self_ref(o):
    """Components that name their own object: {"ref": 0} (with or without a path under it, and also
    as a button call's target) means the object itself."""
    def fix(v):
        if isinstance(v, dict):
            if v.get("ref") == 0 and set(v) <= {"ref", "path"}:
                v["ref"] = o["id"]
            for x in v.values():
                fix(x)
        elif isinstance(v, list):
            for x in v:
                fix(x)
    for c in o.get("components", []):
        fix(c.get("fields", {}))
    for ch in o.get("children", []):
        fix_self_ref(ch)


def power_button(power, bar_id, x, size, button_id, hand_id, selected):
    calls = [call(bar_id, "PowerSelection", f"Set{power}Power")]
    if power in ("Fire", "Water"):
        # The tutorial's first press points at the enemy to hit.
        calls.append(call(bar_id, "PowerSelection", "Level1Help"))
    highlight = obj("Highlight", [rect(size=(size + 44, size + 44)), image("ring", GOLD, raycast=False), pulse(1.0, 1.06, 0.5)],
                    active=selected)
    icon = obj("Icon", [rect(size=(size * 0.62, size * 0.62)), image(power.lower(), "#ffffff", raycast=False)])
    hand = obj("TutorialHand", [rect(pos=(40, size * 0.6), size=(130, 130)), image("gloves", "#ffffff", raycast=False),
                                comp("TweenAnimation", kind="Move", **{"from": [40, size * 0.6, 0], "to": [40, size * 0.45, 0]},
                                     duration=0.45, loop="PingPong", ease="InOutSine")],
               oid=hand_id, active=False, rotation=[0, 0, 180])
    name = obj("NameCue", [rect(pos=(0, -size * 0.5 - 8), size=(size + 60, 44), pivot=(0.5, 1)),
                           text(power.upper(), 32, "#ffffff", outline=4)], oid=button_id + 40, active=False)
    return obj(f"{power}Button", [rect((0.5, 0.5), (x, 0), (size, size)), image("round", POWER_COLOURS[power]),
                                  comp("Button", onClick=calls), comp("ColourBlindCue", withCues=[ref(button_id + 40)])],
               [highlight, icon, hand, name], oid=button_id, active=power not in ("Stone", "Thunder"))


def power_bar(name, bar_id, first_id, size, spacing, y, height, active):
    # Fire in the middle, so that the tutorial levels' one, two or three buttons sit centred.
    slots = {"Stone": -2, "Water": -1, "Fire": 0, "Leaf": 1, "Thunder": 2}
    buttons = [power_button(p, bar_id, slots[p] * spacing, size, first_id + i, first_id + 10 + i, p == "Fire")
               for i, p in enumerate(POWERS)]
    f = {"fireButton": ref(first_id), "waterButton": ref(first_id + 1), "leafButton": ref(first_id + 2),
         "stoneButton": ref(first_id + 3), "thunderButton": ref(first_id + 4),
         "fireHandTutorial": ref(first_id + 10), "waterHandTutorial": ref(first_id + 11),
         "leafHandTutorial": ref(first_id + 12), "stoneHandTutorial": ref(first_id + 13),
         "thunderHandTutorial": ref(first_id + 14)}
    comps = [rect((0.5, 0), (0, y), (1080, height), (0.5, 0)), comp("PowerSelection", spacing=spacing, **f),
             comp("BannerClearance")]
    return obj(name, comps, buttons, oid=bar_id, active=active)


BOSS_RED = "#ff4040"


def meter_light(name, size, looks, oid=None):
    """A ring that fills when the meter stands on it; `looks` are (ring colour, fill colour, part list)
    of which BossMeterLayout shows the one that fits the level."""
    rings, fills = [], []
    for i, (ring, fill, parts) in enumerate(looks):
        rings.append(obj(f"Ring{i}", [full_rect(), image("ring", ring, raycast=False)]))
        fills.append(obj(f"Fill{i}", [rect(size=(size * 0.62,) * 2), image("round", fill, raycast=False),
                                      pulse(1.0, 1.15, 0.5)]))
        parts += [rings[-1]["id"], fills[-1]["id"]]
    lit = obj("Lit", [full_rect()], fills, active=False)
    return obj(name, [rect(size=(size, size)), comp("BossLevelIndicator", selectedObj=ref(lit["id"]))],
               rings + [lit], oid=oid)


def boss_meter(levels):
    """A light per checkpoint walked on from, then the goal: the boss where a level holds one. BossMeterLayout
    fits the row to the level played; the row holds enough lights for the longest level."""
    steps = max(len(level["checkpoints"]) for level in levels) - 1
    lights = [meter_light(f"Light{i}", 44, [("#ffffffcc", GOLD, [])]) for i in range(steps)]
    boss_parts, goal_parts = [], []
    goal = meter_light("Goal", 62, [(BOSS_RED, BOSS_RED, boss_parts), ("#ffffffcc", GOLD, goal_parts)])
    label = obj("BossLabel", [rect((1, 0.5), (12, 0), (120, 60), (0, 0.5)),
                              display_text("BOSS", 36, "#ff7070", "MiddleLeft", outline=4)])
    goal["children"].append(label)
    boss_parts.append(label["id"])
    backing = obj("Backing", [rect(size=(520, 84)), image("bar", "#0b0f1cc8", "Sliced", raycast=False)])
    track = obj("Track", [rect(size=(320, 8)), image("bar", "#ffffff55", "Sliced", raycast=False)])
    layout = comp("BossMeterLayout", meter=ref(16), backing=ref(backing["id"]), track=ref(track["id"]),
                  bossParts=[ref(i) for i in boss_parts], goalParts=[ref(i) for i in goal_parts])
    return obj("BossMeter", [rect((0.5, 1), (0, -270), (380, 80)),
                             comp("BossLevelMeter", bossLevelIndicators=[ref(light["id"]) for light in lights],
                                  bossIndicator=ref(goal["id"])), layout],
               [backing, track] + lights + [goal], oid=16)


def gameplay_panel():
    return obj("GameplayPanel", [full_rect()], [
        hearts_row([300 + i for i in range(5)]),
        coins_pill(),
        obj("Level", [rect((0.5, 1), (0, -190), (600, 90)), display_text("Level: 1", 60, "#ffffff"),
                      comp("LevelInfo", levelText=ref(0))], oid=26),
        obj("PauseButton", [rect((1, 1), (-80, -105), (110, 110)), image("round", "#0b0f1cb0"),
                            comp("Button", onClick=[call(G, "GameplayController", "Pause")])],
            [obj("BarL", [rect(pos=(-14, 0), size=(14, 44)), image("white", "#ffffff", raycast=False)]),
             obj("BarR", [rect(pos=(14, 0), size=(14, 44)), image("white", "#ffffff", raycast=False)])], oid=27),
        power_bar("PowerButtons", 20, 200, 170, 200, 150, 230, True),
        power_bar("PowerButtonsScroller", 21, 220, 150, 190, 140, 210, False),
        obj("TapToStart", [full_rect(), image("white", "#00000055"),
                           comp("Button", onClick=[call(G, "GameplayController", "ResetTime"),
                                                   call(G, "UIManager", "HideLoadingPanel", 28),
                                                   call(20, "PowerSelection", "FireButtonHelp")])],
            [obj("Prompt", [rect(pos=(0, 120), size=(760, 150)), image("bar", "#0b0f1cc0", "Sliced", raycast=False), pulse(1.0, 1.05, 0.7)],
                 [label("TAP TO START", size=(740, 130), font=72, outline=5, display=True)]),
             label("Tap where you want to throw", pos=(0, 10), size=(900, 70), font=40, color="#d8e0ff", name="Hint"),
             # Between levels: spend the coins before the fight.
             multiplier_offer((-190, -330)), gloves_offer((190, -330)),
             settings_button("SettingsButton", anchor=(0, 1), pos=(95, -200))],
            oid=28),
        obj("ColourHint", [rect(pos=(0, 330), size=(900, 80)), comp("Time_to_hide", time=4),
                           comp("ColourBlindCue", withCues=[ref(SYMBOL_HINT)], withoutCues=[ref(COLOUR_HINT)])], [
            obj("ByColour", [full_rect(), text("Hit each enemy with its own colour!", 42, "#ffffff")], oid=COLOUR_HINT),
            obj("BySymbol", [full_rect(), text("Hit each enemy with its own symbol!", 42, "#ffffff")], oid=SYMBOL_HINT,
                active=False),
        ]),
    ], oid=12, active=False)


def offer(name, oid, caption, calls, component, pos, face):
    """An offer button: its image is the face (coin price or watch-ad badge), its first child the price."""
    return obj(name, [rect(pos=pos, size=(150, 150)), image(face, preserve=True), comp("Button", onClick=calls),
                      component], [
        label("500", pos=(0, -105), size=(240, 60), font=44, color=GOLD, name="Price", outline=4, display=True),
        label(caption, pos=(0, 110), size=(300, 60), font=34, color="#ffffff", name="Caption"),
    ], oid=oid)


def gloves_offer(pos):
    # Indexed by the gloves step bought next; the coin face shows those gloves (the pictures' colours
    # follow GLOVE_LOOKS 1 to 4).
    return offer("GlovesOffer", GLOVES_OFFER, "NEW GLOVES", [call(G, "GameplayController", "GlovesUnlocked")],
                 comp("GlovesSprite", CoinsSprite=["gloves"] + [f"gloves_{i}" for i in range(4)],
                      WatchAdSprite=["ad_badge"] * 5),
                 pos, "gloves_0")


def multiplier_offer(pos):
    return offer("MultiplierOffer", MULTIPLIER_OFFER, "DOUBLE NEXT WIN",
                 [call(G, "GameplayController", "MultipleReward")],
                 comp("MultipleCoinsBtn", CoinsSprite="coin", WatchAdSprite="ad_badge"), pos, "coin")


def life_offer(pos):
    return offer("LifeOffer", LIFE_OFFER, "+1 HEART", [call(G, "GameplayController", "MultipleLife")],
                 comp("MultipleLifeBtn", CoinsSprite="heart", WatchAdSprite="ad_badge"), pos, "heart")


def pause_panel():
    # The extra life is offered here: time stands still, and the heart goes to this level's player.
    return card("PausePanel", 19, "PAUSED", "#3b4a7a", [
        life_offer((0, 230)),
        main_button("ResumeButton", "RESUME", [call(G, "GameplayController", "UnPause")], pos=(0, 10)),
        secondary_button("SettingsButton", "SETTINGS", [call(SETTINGS, "SettingsPanel", "Open")], pos=(0, -170)),
        # Time stands still while paused: restore it so that the reload after the delay happens.
        secondary_button("HomeButton", "HOME", [call(G, "GameplayController", "UnPause"),
                                               call(G, "GameplayController", "Home")], pos=(0, -310)),
    ], height=1120)


def settings_button(name, anchor, pos):
    """The round gear that opens the settings screen."""
    return obj(name, [rect(anchor, pos, (120, 120)), image("round", "#0b0f1cc0"),
                      comp("Button", onClick=[call(SETTINGS, "SettingsPanel", "Open")])],
               [obj("Gear", [rect(size=(84, 84)), image("gear", raycast=False)])])


def setting_row(name, caption, y, control):
    return obj(name, [rect(pos=(0, y), size=(820, 130))], [
        label(caption, pos=(-150, 0), size=(500, 100), font=46, align="MiddleLeft", name="Caption"),
        control,
    ])


def setting_toggle(name, caption, setting, y):
    """An on/off switch: the word and the brightness say the state, not only the colour."""
    switch = obj("Switch", [rect(pos=(270, 0), size=(240, 110)), image("button", "#3ecf5a", "Sliced"),
                            comp("Button", onClick=[call(0, "SettingToggle", "Toggle")]),
                            comp("SettingToggle", setting=setting, stateText=ref(0, "State"), face=ref(0))],
                 [label("ON", size=(220, 100), font=48, name="State")])
    return setting_row(name, caption, y, switch)


def quality_row(y):
    choices = [("AUTO", -1), ("LOW", 0), ("MEDIUM", 1), ("HIGH", 2)]
    options = [obj(f"{caption.capitalize()}Option", [rect(pos=(-306 + 204 * i, 0), size=(196, 100)),
                                                    image("button", "#38405a", "Sliced"),
                                                    comp("Button", onClick=[call(0, "QualityOption", "Choose")]),
                                                    comp("QualityOption", choice=choice, face=ref(0))],
                   [label(caption, size=(180, 90), font=38, name="Label")])
               for i, (caption, choice) in enumerate(choices)]
    return obj("Quality", [rect(pos=(0, y), size=(820, 230))], [
        label("GRAPHICS", pos=(-150, 60), size=(500, 100), font=46, align="MiddleLeft", name="Caption"),
        obj("Options", [rect(pos=(0, -55), size=(820, 100))], options),
    ])


def settings_panel():
    """Opened from the pause panel and from the tap-to-start screen; both have time standing still."""
    panel = card("SettingsPanel", SETTINGS_PANEL, "SETTINGS", "#5a6690", [
        setting_toggle("SoundEffects", "SOUND EFFECTS", "SoundEffects", 440),
        setting_toggle("Vibration", "VIBRATION", "Vibration", 290),
        quality_row(95),
        setting_toggle("ColourBlindCues", "COLOUR-BLIND CUES", "ColourBlindCues", -100),
        secondary_button("ResetProgressButton", "RESET PROGRESS",
                         [call(SETTINGS, "SettingsPanel", "AskResetProgress")], pos=(0, -265), color=DANGER),
        main_button("CloseButton", "DONE", [call(SETTINGS, "SettingsPanel", "Close")], pos=(0, -450)),
    ], height=1340)
    confirm = card("ResetConfirm", RESET_CONFIRM, "RESET PROGRESS?", "#c0392b", [
        label("Levels, coins, gloves and powers go back to the start. Settings stay.", pos=(0, 150),
              size=(760, 200), font=44, color="#dfe5ff", name="Warning"),
        main_button("ConfirmResetButton", "RESET", [call(SETTINGS, "SettingsPanel", "ResetProgress")], pos=(0, -50),
                    color=DANGER),
        secondary_button("CancelResetButton", "CANCEL", [call(SETTINGS, "SettingsPanel", "CancelResetProgress")],
                         pos=(0, -220)),
    ], height=780)
    return obj("Settings", [full_rect(), comp("SettingsPanel", panel=ref(SETTINGS_PANEL), confirmation=ref(RESET_CONFIRM))],
               [panel, confirm], oid=SETTINGS)


def wallet(oid, pos):
    """The wallet figure that the coin flight counts up."""
    return obj("Wallet", [rect(pos=pos, size=(300, 90)), image("bar", "#0b0f1cb0", "Sliced", raycast=False)], [
        obj("CoinIcon", [rect((0, 0.5), (50, 0), (70, 70)), image("coin", raycast=False)]),
        obj("Figure", [rect((0, 0.5), (100, 0), (190, 80), (0, 0.5)), display_text("0", 48, "#ffffff", "MiddleLeft")], oid=oid),
    ])


def flying_coins(first_id, start, wallet_pos):
    """Ten coins that fly from the prize into the wallet, one per step of the flight, shrinking as they go."""
    coins = []
    for i in range(10):
        dx, dy = (i % 5 - 2) * 26, (i // 5) * 30 - 15
        to = [wallet_pos[0] - 100 - start[0] - dx, wallet_pos[1] - start[1] - dy, 0]
        coins.append(obj(f"Coin{i + 1}", [rect(pos=(start[0] + dx, start[1] + dy), size=(90, 90)),
                                          image("coin", raycast=False),
                                          comp("TweenAnimation", kind="Move", **{"from": [0, 0, 0], "to": to},
                                               duration=0.45, ease="InQuad"),
                                          comp("ScaleUp", fromScale=[1.3] * 3, toScale=[0.7] * 3, speed=5)],
                         oid=first_id + i, active=False))
    return obj("CoinFlight", [full_rect()], coins)


def rays(size):
    """A slowly turning burst of light behind the prize."""
    beams = [obj(f"Beam{i}", [rect(size=(size, 46)), image("bar", "#ffe27a38", "Sliced", raycast=False)],
                 rotation=[0, 0, 30 * i]) for i in range(6)]
    return obj("Rays", [rect(size=(size, size)), comp("Rotator_", speed=0.6)], beams)


def coin_burst(pos):
    """A big coin in a soft, breathing glow: the win's prize."""
    return obj("Prize", [rect(pos=pos, size=(360, 360))], [
        rays(520),
        obj("Glow", [full_rect(), image("round", "#ffcc3340", raycast=False), pulse(0.9, 1.05, 0.9)]),
        obj("Halo", [rect(size=(270, 270)), image("ring", "#ffe27a", raycast=False), pulse(1.0, 1.08, 0.9)]),
        obj("Coin", [rect(size=(210, 210)), image("coin", raycast=False)]),
    ])


def old_win_panel():
    """Levels 1 to 3: the award only."""
    return obj("OldPanel", [full_rect()], [
        wallet(OLD_WALLET, (0, 330)),
        coin_burst((0, 110)),
        obj("Award", [rect(pos=(0, -110), size=(400, 120))], [
            label("+", pos=(-110, 0), size=(80, 120), font=96, color=GOLD, name="Plus", outline=5, display=True),
            obj("Amount", [rect(pos=(20, 0), size=(240, 120)), display_text("100", 96, GOLD, outline=5)], oid=OLD_AWARD),
        ]),
        label("coins earned", pos=(0, -190), size=(600, 60), font=40, color="#c8cfe0", name="Caption"),
        main_button("NextButton", "NEXT", [call(13, "LevelCompletePanels", "CoinsMovement"),
                                           call(G, "GameplayController", "NextLevel")], pos=(0, -330), oid=132),
        flying_coins(OLD_COINS, (0, 110), (0, 330)),
    ], oid=OLD_PANEL)


def dial():
    """The multiplier dial: the needle swings across seven segments, x2 at both ends and x5 in the middle.
    The dial's picture starts its segments 15 degrees above the right: the needle sits under a parent
    turned by that much, so that its own angle is the table's."""
    needle = obj("Needle", [rect(pos=(0, 0), size=(340, 85), pivot=(0.125, 0.5)), image("needle", raycast=False),
                            comp("TweenAnimation", kind="Rotate", **{"from": [0, 0, 0], "to": [0, 0, 150]},
                                 duration=1.1, loop="PingPong", ease="InOutSine")], oid=ARROW)
    hub = obj("Hub", [rect((0.5, 0), (0, 51), (10, 10))], [needle], rotation=[0, 0, 15])
    return obj("Dial", [rect(pos=(0, 175), size=(720, 422)), image("dial", raycast=False)], [hub])


def new_win_panel():
    """Level 4 on: the award multiplied by the needle, for a rewarded ad, or the plain award."""
    return obj("NewPanel", [full_rect()], [
        wallet(NEW_WALLET, (0, 450)),
        dial(),
        obj("Multiplied", [rect(pos=(0, -90), size=(520, 140))], [
            obj("CoinIcon", [rect(pos=(-170, 0), size=(110, 110)), image("coin", raycast=False), pulse(1.0, 1.1, 0.5)]),
            obj("Amount", [rect(pos=(50, 0), size=(320, 130)), display_text("200", 104, GOLD, "MiddleLeft", outline=5)],
                oid=MULTIPLIED),
        ]),
        obj("Award", [rect(pos=(0, -185), size=(600, 60))], [
            label("award", pos=(-110, 0), size=(200, 60), font=38, color="#c8cfe0", name="Caption", align="MiddleRight"),
            obj("Amount", [rect(pos=(90, 0), size=(160, 60)), text("100", 38, "#c8cfe0", "MiddleLeft")], oid=NEW_AWARD),
        ]),
        # Pressing stops the needle: the award is what the player saw when pressing.
        main_button("ClaimButton", "CLAIM", [call(ARROW, "TweenAnimation", "Stop"),
                                             call(G, "GameplayController", "CompleteMultipleReward")],
                    pos=(0, -330), color=AD_OFFER, oid=CLAIM, extra=[ad_badge(comp("AddCalling"))]),
        quiet_button("NoThanksButton", "No thanks", [call(13, "LevelCompletePanels", "CoinsMovement"),
                                                     call(G, "GameplayController", "NextLevel")],
                     pos=(0, -475), oid=NO_THANKS),
        flying_coins(NEW_COINS, (0, -90), (0, 450)),
    ], oid=NEW_PANEL, active=False)


def complete_panel():
    panels = comp("LevelCompletePanels", oldPanel=ref(OLD_PANEL), newPanel=ref(NEW_PANEL), Arrow=ref(ARROW),
                  noThanks=ref(NO_THANKS), lvlCompleteCoinsoldPanel=ref(OLD_AWARD),
                  lvlCompleteCoinsnewPanel=ref(NEW_AWARD), lvlCompleteCoinsNewPanelRewarded=ref(MULTIPLIED),
                  multipleCoinsTxt=ref(MULTIPLIED), CoinsMove=[ref(OLD_COINS + i) for i in range(10)],
                  CoinsMoveNewPanel=[ref(NEW_COINS + i) for i in range(10)], CoinsMoveDelay=0.15,
                  IncrementalCoinsTextoldPAnel=ref(OLD_WALLET), IncrementalCoinsTextnewPAnel=ref(NEW_WALLET))
    return card("LevelCompletePanel", 13, "LEVEL COMPLETE", "#2e9e4a", [old_win_panel(), new_win_panel()],
                height=1180, comps=[panels, comp("MusicPlayer", music=MENU_MUSIC)], scale_in=True)


def revive_panel():
    countdown = comp("RevivePAnel", ReviveTime=ref(154), ReviveBar=ref(151), AdData=ref(156))
    return card("LevelRevivePanel", 15, "OUT OF HEARTS", "#c0392b", [
        obj("Countdown", [rect(pos=(0, 165), size=(300, 300))], [
            obj("Back", [rect(size=(280, 280)), image("round", "#2a3350", raycast=False)]),
            obj("Fill", [rect(size=(280, 280)), image("round", "#ff5a5a", "Filled", raycast=False)], oid=151),
            obj("Face", [rect(size=(210, 210)), image("round", "#1c2233", raycast=False)]),
            obj("Seconds", [rect(size=(210, 210)), display_text("5", 130, outline=6)], oid=154),
        ], oid=150),
        # The offer by advertisement leaves when the countdown runs out; refusing stays possible.
        obj("AdData", [rect(pos=(0, -110), size=(900, 300)), comp("AddCallingComplete")], [
            label("Watch an ad to keep fighting!", pos=(0, 80), size=(840, 70), font=40, color="#c8cfe0", name="Offer"),
            main_button("ReviveButton", "REVIVE", [call(152, "ReviveButton", "ReviveButtonPressed")], pos=(0, -75),
                        color=AD_OFFER, oid=152, comps=[comp("ReviveButton")], extra=[ad_badge(comp("AddCalling"))]),
        ], oid=156),
        # Refusing the revive leads to the level failed panel.
        quiet_button("NoThanksButton", "No thanks", [call(153, "ReviveButton", "NoThnaksPressed")], pos=(0, -335),
                     oid=153, comps=[comp("ReviveButton")]),
    ], height=900, comps=[countdown], scale_in=True)


def failed_panel():
    return card("LevelFailedPanel", 14, "LEVEL FAILED", "#c0392b", [
        label("The enemies held their ground.", pos=(0, 210), size=(820, 80), font=42, color="#c8cfe0", name="Message"),
        # Every way out plays this level again (its number did not advance); they differ in where and how soon.
        main_button("RestartButton", "RETRY LEVEL", [call(G, "GameplayController", "RestartLevel")], pos=(0, 40),
                    oid=142),
        secondary_button("HomeButton", "HOME", [call(G, "GameplayController", "Home")], pos=(0, -135), oid=143),
        quiet_button("ContinueButton", "Retry at once", [call(G, "GameplayController", "NothanmgotoHome")],
                     pos=(0, -275), oid=144),
    ], height=900, comps=[comp("MusicPlayer", music=MENU_MUSIC)], scale_in=True)


def reward_panel():
    """After a win: how far the next power has come. Water and Leaf come free; Stone and Thunder, once full,
    are claimed with a rewarded ad. It stands over the win screen, which it hides."""
    progress = comp("NewPowerImages", percentageTxt=ref(451), PowerImage=ref(452), fadePowerImage=ref(453),
                    waterSprite="water", leafSprite="leaf", stoneSprite="stone", thunderSprite="thunder",
                    fadeWaterSprite="water", fadeLeafSprite="leaf", fadeStoneSprite="stone",
                    fadeThunderSprite="thunder", NextBtnAd=ref(454), NextBtnSimple=ref(455))
    claim = [call(G, "GameplayController", "GetNewPower")]
    return card("UserRewardPanel", 18, "NEW POWER", "#2e9e4a", [
        obj("Power", [rect(pos=(0, 140), size=(300, 300))], [
            obj("Glow", [rect(size=(340, 340)), image("round", "#ffffff22", raycast=False), pulse(0.95, 1.05, 0.9)]),
            obj("Picture", [rect(size=(260, 260)), image("water", raycast=False)], oid=452),
            # The part still to be earned stays dark.
            obj("Hidden", [rect(size=(260, 260)), image("water", "#0b0f1ce6", "Filled", raycast=False, fill=("Vertical", 1))],
                oid=453),
        ]),
        obj("Percentage", [rect(pos=(0, -60), size=(400, 110)), display_text("0%", 88, GOLD, outline=5)], oid=451),
        main_button("ClaimPowerButton", "CLAIM", claim, pos=(0, -210), color=AD_OFFER, oid=454,
                    comps=[comp("StoneBtn")],
                    # Ads may not come: the player can always go on without the power.
                    extra=[ad_badge(), quiet_button("SkipButton", "No thanks", [call(G, "GameplayController", "Home")],
                                                    pos=(0, -145))]),
        main_button("ContinueButton", "CONTINUE", claim, pos=(0, -210), oid=455),
    ], height=980, comps=[progress], scale_in=True, backdrop="#05070cf5")


def loading_panel():
    return obj("LoadingPanel", [full_rect(), image("white", "#141a2e")], [
        obj("Glow", [rect(pos=(0, 260), size=(1500, 1500)), image("round", "#2b3f8a55", raycast=False)]),
        brand(), loading_bar(0.9),
    ], oid=17, active=False)


def blood_effect():
    return obj("BloodEffect", [full_rect(), image("white", "#e0102a59", raycast=False),
                               comp("Animator", controller=f"{ROOT}/animation/Blood.json"),
                               comp("BloodEffect", hitAnimator=ref(24))], oid=24, scale=[0, 0, 0])


def canvas(levels):
    return obj("Canvas", [comp("Canvas"), comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize",
                                             referenceResolution=[1080, 1920], matchWidthOrHeight=0.5)], [
        obj("MainPanel", [full_rect()], oid=11),
        gameplay_panel(),
        boss_meter(levels),
        blood_effect(),
        pause_panel(),
        complete_panel(),
        revive_panel(),
        failed_panel(),
        reward_panel(),
        settings_panel(),
        loading_panel(),
    ], oid=10)


GLOVE_LOOKS = [("#f4f4f4", "#c9ced8"), ("#ff5a2a", "#7a1a08"), ("#22c6f0", "#0a3d6e"), ("#4cd44a", "#145c1a"),
               ("#2a2a33", "#ffb020")]


def player():
    looks = [{"recipe": "noise", "colors": [a, b], "size": 64, "scale": 5, "seed": i + 1}
             for i, (a, b) in enumerate(GLOVE_LOOKS)]
    orbs = {f: {"template": f"powers/orbs/{p}Orb.json"} for f, p in
            [("fireTemplate", "Fire"), ("waterTemplate", "Water"), ("leafTemplate", "Leaf"), ("StoneTemplate", "Stone"),
             ("ThunderTemplate", "Thunder")]}
    # Pushed out from the lens so that the gloves sit in the lower corners rather than fill them.
    hands = {"id": HANDS, "instance": "powers/Hands.json", "name": "Hands", "position": [0, -0.06, 0.5], "scale": 0.85}
    cam = obj("Camera", game_camera(fieldOfView=60, isMain=True, nearClipPlane=0.3, farClipPlane=150) +
              [comp("HitFeedback")], [hands], oid=CAMERA)
    rig = obj("CameraRig", [comp("Animator", controller=f"{ROOT}/animation/Camera.json")], [cam], oid=RIG,
              position=[0, 0.6, 0])
    return obj("Player", [
        comp("CapsuleCollider", radius=0.4, height=2),
        comp("NavMeshAgent", speed=4, angularSpeed=120, acceleration=10, stoppingDistance=0.1, baseOffset=1),
        comp("PlayerController", strength=5, handsManager=ref(HANDS), checkPointsManager=ref(G), agent=ref(PLAYER),
             cameraAnimator=ref(RIG),
             Gloves=[ref(HANDS, "RightHand/Glove"), ref(HANDS, "LeftHand/Glove")], GlovesTextures=looks),
        comp("PlayerInput"),
        comp("Fire", input=ref(PLAYER), maxDistance=40, instantiationTransform=ref(HANDS, "OrbSpawn"),
             currentPower="Fire", handsManager=ref(HANDS), **orbs),
    ], [rig], oid=PLAYER, layer=8, active=False, position=[0, 1, PLAYER_START_Z])


# --- levels ---------------------------------------------------------------------------------------
# Each level is a file under levels/ that a designer edits: its environment, its checkpoints in walking
# order, and at each checkpoint the enemies fought there and the barrels beside them. Files play in the
# order of their names; a level's id is its place in that order. Positions are [x, z] on the ground.

class LevelFileError(Exception):
    pass


ENEMY_KINDS = {"idle": "IdleEnemy", "walker": "WalkingEnemy", "shooter": "FiringEnemy", "weapon": "WeaponEnemy",
               "boss": "Boss"}
# Walkers set off from where they stand, not only once the player is close.
WALKER_DETECTION = 12


def level_object(data, where):
    if not isinstance(data, dict):
        raise LevelFileError(f"{where}: must be an object")


def level_field(data, key, kind, where, default=None):
    if key not in data:
        if default is not None:
            return default
        raise LevelFileError(f"{where}: missing field \"{key}\"")
    value = data[key]
    ok = isinstance(value, kind) and not (kind in (int, float, (int, float)) and isinstance(value, bool))
    if not ok:
        raise LevelFileError(f"{where}: field \"{key}\" has the wrong type")
    return value


def ground_position(data, key, where):
    p = level_field(data, key, list, where)
    if len(p) != 2 or not all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in p):
        raise LevelFileError(f"{where}: field \"{key}\" must be [x, z] in metres")
    return p


def read_enemy(data, where, tutorial):
    level_object(data, where)
    kind = level_field(data, "kind", str, where)
    if kind not in ENEMY_KINDS:
        raise LevelFileError(f"{where}: field \"kind\" is \"{kind}\", not one of {', '.join(ENEMY_KINDS)}")
    power = level_field(data, "power", str, where)
    if power != "random" and power not in POWERS:
        raise LevelFileError(f"{where}: field \"power\" is \"{power}\", not \"random\" or one of {', '.join(POWERS)}")
    if tutorial and power == "random":
        raise LevelFileError(f"{where}: field \"power\" must name a power in a tutorial level")
    fields = dict(level_field(data, "fields", dict, where, {}))
    if kind in ("walker", "weapon", "boss"):
        fields.setdefault("detectionRadiusWb", WALKER_DETECTION)
    if power == "random":
        fields["randomizePowerOnStart"] = True
    else:
        fields["powerType"] = power
        fields["randomizePowerOnStart"] = False
    if tutorial:
        # Tutorial enemies keep their power, so that the buttons shown always fit them.
        fields["canSwitchColorOnHit"] = False
    return {"template": ENEMY_KINDS[kind], "position": ground_position(data, "position", where),
            "facing": level_field(data, "facing", (int, float), where, 180), "fields": fields}


def read_cover(data, where):
    level_object(data, where)
    ends = (ground_position(data, "from", where), ground_position(data, "to", where))
    if ends[0] == ends[1]:
        raise LevelFileError(f"{where}: fields \"from\" and \"to\" are the same point")
    return ends


def read_checkpoint(data, where, tutorial):
    level_object(data, where)
    name = level_field(data, "name", str, where)
    where = f"{where} ({name})"
    enemies = level_field(data, "enemies", list, where)
    return {"name": name, "position": ground_position(data, "position", where),
            "enemies": [read_enemy(e, f"{where} enemy {i + 1}", tutorial) for i, e in enumerate(enemies)],
            "cover": [read_cover(c, f"{where} cover {i + 1}") for i, c in enumerate(level_field(data, "cover", list, where, []))],
            "barrels": [ground_position({"barrel": b}, "barrel", f"{where} barrel {i + 1}")
                        for i, b in enumerate(level_field(data, "barrels", list, where, []))]}


def read_level(path):
    where = os.path.relpath(path, os.path.dirname(HERE))
    try:
        with open(path) as f:
            data = json.load(f)
    except json.JSONDecodeError as e:
        raise LevelFileError(f"{where}: not valid JSON ({e})")
    level_object(data, where)
    environment = level_field(data, "environment", str, where)
    env = next((e for e in ENVIRONMENTS if e["scene"] == environment), None)
    if not env:
        raise LevelFileError(f"{where}: field \"environment\" is \"{environment}\", not one of "
                             f"{', '.join(e['scene'] for e in ENVIRONMENTS)}")
    tutorial = level_field(data, "tutorial", bool, where, False)
    checkpoints = level_field(data, "checkpoints", list, where)
    if not checkpoints:
        raise LevelFileError(f"{where}: field \"checkpoints\" is empty")
    level = {"name": level_field(data, "name", str, where), "env": env, "tutorial": tutorial,
             "start": ground_position(data, "start", where),
             "checkpoints": [read_checkpoint(c, f"{where}: checkpoint {i + 1}", tutorial)
                             for i, c in enumerate(checkpoints)]}
    names = [c["name"] for c in level["checkpoints"]]
    if len(set(names)) != len(names):
        raise LevelFileError(f"{where}: field \"checkpoints\" names a checkpoint twice")
    return level


def read_levels(folder=os.path.join(HERE, "levels")):
    return [read_level(os.path.join(folder, name)) for name in sorted(os.listdir(folder)) if name.endswith(".json")]


def level_template(number, level):
    children = []
    for cp in level["checkpoints"]:
        for e in cp["enemies"]:
            x, z = e["position"]
            children.append({"id": 10 + len(children), "instance": f"enemies/templates/{e['template']}.json",
                             "name": f"{e['template']}{len(children)}", "position": [x, 0, z],
                             "rotation": [0, e["facing"], 0], "components": [comp("EnemyController", **e["fields"])]})
        for x, z in cp["barrels"]:
            children.append({"id": 10 + len(children), "instance": "powers/ExplosiveBarrel.json",
                             "name": f"Barrel{len(children)}", "position": [x, 0, z]})
    # Cover numbers its parts after everything else, so that adding a wall leaves the enemies' ids alone.
    part_ids = Ids(10 + sum(len(cp["enemies"]) + len(cp["barrels"]) for cp in level["checkpoints"]))
    rng = random.Random(number * 31)
    for cp in level["checkpoints"]:
        children += [cover_ridge(level["env"], ends, rng, part_ids) for ends in cp["cover"]]
    write(f"templates/levels/Level{number}.json", {"object": {"id": 1, "name": f"Level{number}", "children": children}})


# Each environment's rock, as body and top, for the ridges that close a checkpoint's fighting area.
COVER_LOOKS = {"Forest": ("#7b8475", "#5d6b52"), "Desert": ("#c48d57", "#a5713f"), "Volcano": ("#3a2f2c", "#2a2220"),
               "Glacier": ("#cfe2ee", "#a7c6da"), "Ruins": ("#b3a892", "#8e846f")}
COVER_HEIGHT = 2.8
COVER_THICKNESS = 1.2


def cover_ridge(env, ends, rng, next_id):
    """A ridge of the environment's rock from one ground point to another: a static box that orbs, sight
    lines and the navigation mesh stop at, drawn as a row of overlapping faceted boulders."""
    (x0, z0), (x1, z1) = ends
    length = math.hypot(x1 - x0, z1 - z0)
    looks = COVER_LOOKS.get(env["scene"], (env["edge"], env["pebble"]))
    size = [length, COVER_HEIGHT, COVER_THICKNESS]
    ridge = {"id": next_id(), "name": "Ridge", "position": [0, COVER_HEIGHT / 2, 0],
             "components": [comp("BoxCollider", size=size)]}
    boulders = []
    count = max(2, math.ceil(length / 1.3))
    for i in range(count):
        w, h = rng.uniform(2.0, 2.6), rng.uniform(3.0, 3.6)
        t = -length / 2 + (i + 0.5) * length / count
        boulders.append({"id": next_id(), "name": "Boulder", "position": [t, h / 2 - 0.35, rng.uniform(-0.1, 0.1)],
                         "rotation": [rng.uniform(-8, 8), rng.uniform(0, 180), rng.uniform(-8, 8)], "components": [
                             comp("MeshRenderer", mesh={"shape": "sphere", "size": [w, h, COVER_THICKNESS * 1.5],
                                                        "segments": 6}, material=lit(looks[i % 2]))]})
    yaw = -math.degrees(math.atan2(z1 - z0, x1 - x0))
    return {"id": next_id(), "name": "Cover", "position": [(x0 + x1) / 2, 0, (z0 + z1) / 2], "rotation": [0, yaw, 0],
            "children": [ridge] + boulders}


def level_marks(levels):
    """The game scene's start and checkpoint marks of every level, with the ids their records point at."""
    marks, starts, checkpoints = [], [], []
    for n, level in enumerate(levels, start=1):
        x, z = level["start"]
        start = obj(f"Level{n}Start", position=[x, 1, z])
        cps = [obj(f"Level{n}{cp['name']}", position=[cp["position"][0], 1, cp["position"][1]])
               for cp in level["checkpoints"]]
        marks += [start] + cps
        starts.append(start["id"])
        checkpoints.append([c["id"] for c in cps])
    return marks, starts, checkpoints


def game_manager(levels, starts, checkpoints):
    records, groups = [], []
    for n, level in enumerate(levels, start=1):
        env = level["env"]
        records.append({"id": n, "levelObject": {"template": f"{ROOT}/templates/levels/Level{n}.json"},
                        "playerPosition": ref(starts[n - 1]), "showBossMeter": True, "hasCheckPointGroup": True,
                        "groupId": n, "environmentId": env["id"], "hasSkybox": True, "skyboxId": env["id"],
                        "HasTutorial": level["tutorial"]})
        groups.append({"id": n, "checkPoints": [{"numberOfEnemies": len(cp["enemies"]), "checkPointTransform": ref(mark)}
                                                for cp, mark in zip(level["checkpoints"], checkpoints[n - 1])]})
    buttons = {f"{p}button": [ref(200 + i), ref(220 + i)] for i, p in enumerate(POWERS)}
    return obj("Game", [
        comp("GameplayController", levelManager=ref(G), checkPointsManager=ref(G), playerController=ref(PLAYER),
             bossLevelMeter=ref(16), uiManager=ref(G), pausePanel=ref(19), powerButtons=ref(20),
             powerButtonsScroller=ref(21), MultipleRewardBtn=ref(MULTIPLIER_OFFER), MultipleLifeeBtn=ref(LIFE_OFFER),
             GlovesBtn=ref(GLOVES_OFFER), MultipleLifeBtn=ref(LIFE_OFFER), hearts=[ref(300 + i) for i in range(5)]),
        comp("LevelManager", useEnvironmentManager=True, environmentManager=ref(G), useSkyManager=True,
             skyboxManager=ref(G), levels=records, minLevelId=1, maxLevelId=len(levels)),
        comp("CheckPointsManager", checkPointGroups=groups),
        comp("EnvironmentManager", environments=[{"id": e["id"], "sceneName": e["scene"]} for e in ENVIRONMENTS]),
        comp("SkyboxManager", skys=[{"id": e["id"], "fogColor": e["fog"], "skyMat": sky_material(e)} for e in ENVIRONMENTS]),
        comp("UIManager", mainPanel=ref(11), levelCompletePanel=ref(13), levelFailedPanel=ref(14), gameplayPanel=ref(12),
             LevelRevivePanel=ref(15), bossMeter=ref(16), bloodEffect=ref(24),
             Firebutton=buttons["Firebutton"], Waterbutton=buttons["Waterbutton"], Leafbutton=buttons["Leafbutton"],
             Stonebutton=buttons["Stonebutton"], Thunderbutton=buttons["Thunderbutton"],
             loadinpanel=ref(17), UserRewardPanel=ref(18)),
    ], oid=G)


def write_gameplay_scene(levels):
    marks, starts, checkpoints = level_marks(levels)
    sun = obj("Sun", [comp("Light", color="#fff1dc", intensity=1.15, shadows="Soft", shadowStrength=0.55)], oid=SUN,
              rotation=[48, -35, 0])
    scene = {"objects": [game_manager(levels, starts, checkpoints), canvas(levels), diagnostics(900), screen_fitting(920), player()] + marks + [sun]}
    for o in scene["objects"]:
        fix_self_ref(o)
    write("scenes/Gameplay.json", scene)


# --- environments ---------------------------------------------------------------------------------

# Each place (its own music, or a shared track where it names one): its sky (zenith, horizon and ground
# colours, how fast the zenith colour takes over, the sun's place, size, glow and colour,
# the clouds' cover, size and colours), fog, ground, path and its edging stones, the props beside the
# path (model node, share, size, tint), a second row further out, and the distant shapes.
ENVIRONMENTS = [
    {"id": 1, "scene": "Forest",
     "sky": {"colors": ("#2f6fd6", "#cfe6f5", "#5d7f4e"), "exponent": 3.5, "sun": (25, 16, 2.2, 0.18, "#fff2d6"),
             "clouds": (0.42, 1.6, "#ffffff", "#9fb0c8")},
     "fog": "#b9d6e6", "fogRange": (24, 130), "ground": "#5c8f3e", "path": "#c9b27c", "edge": "#4a7a33",
     "pebble": "#a8946a", "ambient": 1.0, "edgeStones": "#9c9a8c",
     "near": [("Pine", 0.55, 1.0, None), ("Rock", 0.15, 1.0, "#8a8f86"), ("Bush", 0.18, 1.0, None),
              ("Log", 0.12, 1.0, None)],
     "mid": ("Pine", 1.4, None),
     "far": [("Mountains", (-62, 45), 90, 1.0, "#6f8fa6"), ("Mountains", (66, 55), -90, 1.1, "#7895aa"),
             ("Mountains", (10, 140), 0, 1.3, "#86a2b8")]},
    {"id": 2, "scene": "Desert",
     "sky": {"colors": ("#d8652e", "#ffd9a0", "#b58a58"), "exponent": 3.0, "sun": (-20, 20, 2.6, 0.3, "#fff0c8"),
             "clouds": (0.3, 1.3, "#fff4e0", "#d89468")},
     "fog": "#f0cf9e", "fogRange": (22, 140), "ground": "#e2b36e", "path": "#c99a5a", "edge": "#d19f5c",
     "pebble": "#a8784a", "ambient": 1.05, "edgeStones": "#b98a5c",
     "near": [("Cactus", 0.5, 1.0, None), ("Rock", 0.5, 1.3, "#c08a55")],
     "mid": ("Mesa", 0.18, "#e0a070"),
     "far": [("Mesa", (-55, 70), 0, 1.6, None), ("Mesa", (48, 110), 40, 2.0, None),
             ("Mountains", (-70, 40), 90, 1.0, "#d8a070"), ("Mountains", (0, 145), 0, 1.2, "#e2b080")]},
    {"id": 3, "scene": "Volcano",
     "sky": {"colors": ("#1a0f2e", "#c2452a", "#2a1410"), "exponent": 2.5, "sun": (-30, 9, 3.0, 0.25, "#ff9a5a"),
             "clouds": (0.55, 1.4, "#9a4a3a", "#24141e")},
     "fog": "#5a2a2a", "fogRange": (16, 115), "ground": "#3a302e", "path": "#5a4a44", "edge": "#2a2220",
     "pebble": "#ff6a2a", "ambient": 0.85, "edgeStones": "#2e2624",
     "near": [("Crystals", 0.45, 1.0, None), ("Rock", 0.55, 1.4, "#2e2624")],
     "mid": ("Rock", 3.0, "#2a2220"),
     "far": [("Volcano", (0, 128), 0, 1.0, None), ("Mountains", (-64, 50), 90, 1.0, "#3a2622"),
             ("Mountains", (64, 60), -90, 1.1, "#3a2622")]},
    {"id": 4, "scene": "Glacier",
     "sky": {"colors": ("#2a5aa8", "#d6e6f6", "#c6d5e4"), "exponent": 3.5, "sun": (15, 14, 2.0, 0.22, "#fff6e6"),
             "clouds": (0.4, 1.5, "#ffffff", "#94aac6")},
     "fog": "#bcd3ea", "fogRange": (22, 120), "ground": "#e6eef6", "path": "#c2d2e2", "edge": "#dbe6f0",
     "pebble": "#8fb8dc", "ambient": 1.0, "edgeStones": "#a9c0d6", "music": "forest",
     "near": [("SnowPine", 0.55, 1.0, None), ("IceRock", 0.28, 1.1, None), ("SnowDrift", 0.17, 1.0, None)],
     "mid": ("SnowPine", 1.3, None),
     "far": [("Peaks", (-60, 45), 90, 1.0, "#c8d8ea"), ("Peaks", (62, 60), -90, 1.0, "#c0d2e6"),
             ("Peaks", (0, 140), 0, 1.2, "#d2e0f0")]},
    {"id": 5, "scene": "Ruins",
     "sky": {"colors": ("#3a2f66", "#f4a65a", "#4a5a32"), "exponent": 2.5, "sun": (-12, 6, 3.4, 0.35, "#ffb060"),
             "clouds": (0.4, 1.4, "#ffc890", "#6a5478")},
     "fog": "#b4a45e", "fogRange": (20, 110), "ground": "#4f6a2c", "path": "#9a8a6a", "edge": "#3f5a26",
     "pebble": "#7a8a5a", "ambient": 0.92, "edgeStones": "#8a8468", "music": "desert",
     "near": [("JungleTree", 0.3, 1.0, None), ("Column", 0.22, 1.0, None), ("OvergrownStone", 0.2, 1.0, None),
              ("Bush", 0.18, 1.2, None), ("Arch", 0.1, 1.0, None)],
     "mid": ("JungleTree", 1.5, None),
     "far": [("Temple", (-8, 122), 15, 1.0, None), ("Mountains", (-62, 50), 90, 0.8, "#3e5a3a"),
             ("Mountains", (64, 60), -90, 0.9, "#44603e")]},
]
# Props stand (by their origin) at least this far from the middle of the path, so that the play
# corridor stays clear.
CORRIDOR = 5.5
PATH_HALF_WIDTH = 3.0


def sky_material(env):
    sky = env["sky"]
    top, horizon, bottom = sky["colors"]
    azimuth, elevation, size, glow, sun_color = sky["sun"]
    cover, scale, cloud, shade = sky["clouds"]
    return {"shader": "Sky", "name": env["scene"] + "Sky", "_TopColor": top, "_HorizonColor": horizon,
            "_BottomColor": bottom, "_Exponent": sky["exponent"], "_SunAzimuth": azimuth, "_SunElevation": elevation,
            "_SunSize": size, "_SunGlow": glow, "_SunColor": sun_color, "_CloudCover": cover, "_CloudScale": scale,
            "_CloudColor": cloud, "_CloudShade": shade}


def lit(color, emission=None):
    m = {"shader": "Lit", "_BaseColor": color}
    if emission:
        m["_EmissionColor"] = emission
    return m


def part(name, shape, size, color, pos, rotation=None, collider=False, emission=None, segments=0):
    mesh = {"shape": shape, "size": list(size)}
    if segments:
        mesh["segments"] = segments
    comps = [comp("MeshRenderer", mesh=mesh, material=lit(color, emission))]
    if collider:
        comps.insert(0, comp("BoxCollider", size=list(size)))
    o = obj(name, comps, position=list(pos))
    if rotation:
        o["rotation"] = list(rotation)
    return o


def placed(node, x, z, s, yaw, color=None):
    # A modelled prop (content/art/props.py); its own colours are kept and `color` tints them.
    return obj(node, [comp("MeshRenderer", mesh={"model": "art/props.glb", "node": node, "size": [s, s, s]},
                           material=lit(color or "#ffffff"))],
               position=[x, 0, z], rotation=[0, yaw, 0])


def prop(node, rng, x, z, s, color=None):
    return placed(node, x, z, s, rng.uniform(0, 360), color)


def pine(rng, x, z, s):
    return prop("Pine", rng, x, z, s)


def near_prop(env, rng, x, z, s):
    roll = rng.random() * sum(share for _, share, _, _ in env["near"])
    for node, share, size, tint in env["near"]:
        roll -= share
        if roll <= 0:
            break
    if node == "Arch":
        # Arches face the path, so that they read as gateways beside it; the near pillar stays out of
        # the corridor.
        return placed(node, x + math.copysign(1.9 * s, x), z, s, rng.uniform(-12, 12), tint)
    return prop(node, rng, x, z, s * size, tint)


def path_edges(env, rng):
    """Low stones lining both sides of the path, with a gap now and then."""
    stones = []
    for side in (-1, 1):
        z = -9.0
        while z < 80:
            if rng.random() > 0.12:
                x = side * (PATH_HALF_WIDTH + 0.3 + rng.uniform(0, 0.15))
                stones.append(placed("EdgeStones", x, z, rng.uniform(0.8, 1.1), rng.uniform(-8, 8) + (side + 1) * 90,
                                     env["edgeStones"]))
            z += rng.uniform(2.0, 2.4)
    return stones


def scenery(env, rng):
    things = []
    mid_node, mid_size, mid_tint = env["mid"]
    for side in (-1, 1):
        z = -8.0
        while z < 80:
            things.append(near_prop(env, rng, side * rng.uniform(CORRIDOR, 11), z, rng.uniform(0.8, 1.4)))
            z += rng.uniform(3.5, 6.5)
        # A second row further out fills the view between the path and the distant shapes.
        z = -6.0
        while z < 100:
            things.append(prop(mid_node, rng, side * rng.uniform(13, 30), z, mid_size * rng.uniform(0.8, 1.3), mid_tint))
            z += rng.uniform(4, 9)
    far = [placed(node, x, z, s, yaw, tint) for node, (x, z), yaw, s, tint in env["far"]]
    return things + far


ENVIRONMENT_IDS = 1103


def write_environment(env):
    rng = random.Random(env["id"] * 97)
    atmosphere = comp("SceneAtmosphere", settings={
        "fog": True, "fogColor": env["fog"], "fogMode": "Linear", "fogStartDistance": env["fogRange"][0],
        "fogEndDistance": env["fogRange"][1], "skybox": sky_material(env), "ambientIntensity": env["ambient"],
        "bloomIntensity": 0.7, "bloomThreshold": 1.35, "vignetteIntensity": 0.3})
    # Levels are shared between places: the same walkable ground everywhere.
    ground = obj("Ground", [comp("BoxCollider", size=[26, 1, 100]),
                            comp("MeshRenderer", mesh={"shape": "box", "size": [26, 1, 100]}, material=lit(env["ground"]))],
                 position=[0, -0.5, 35])
    outer = part("OuterGround", "box", (300, 1, 320), env["edge"], (0, -0.52, 60))
    path = part("Path", "box", (2 * PATH_HALF_WIDTH, 0.02, 90), env["path"], (0, 0.01, 35))
    stones = [part("Pebble", "sphere", (s, 0.12, s * 0.8), env["pebble"], (rng.uniform(-2.8, 2.8), 0.02, z),
                   rotation=(0, rng.uniform(0, 90), 0), segments=5,
                   emission=[1.6, 0.4, 0.05] if env["scene"] == "Volcano" else None)
              for z in range(-6, 70, 2) for s in [rng.uniform(0.2, 0.45)]]
    objects = [obj("Atmosphere", [atmosphere]), ground, outer, path, music(f"audio/{env.get('music', env['scene'].lower())}.ogg")] + \
        stones + path_edges(env, rng) + scenery(env, rng)
    write(f"scenes/{env['scene']}.json", {"objects": objects})


# --- the throwing range -------------------------------------------------------------------------
# A second, self-contained way to play: the player walks its checkpoints across a chasm (an off-mesh
# link it crosses by itself), throws a returning weapon, drags to throw balls at stacked crates, and
# W/A/S/D drive a cart.

TR_RANGE, TR_PLAYER, TR_CAMERA, TR_HANDS, TR_WEAPON, TR_SPAWN = 1, 40, 44, 45, 46, 47
TR_CP = 60


def write_throwing_animations():
    rest = (0, (0, 0, 0))
    write("animation/ThrowIdle.json", clip("Idle", 1.6, [track("Glove", "position", [rest, (0.8, (0, 0.015, 0)), (1.6, (0, 0, 0))]),
                                                       track("Flight", "scale", [(0, (0, 0, 0))])], loop=True))
    write("animation/ThrowWalk.json", clip("Walk", 0.6, [track("Glove", "position", [rest, (0.15, (0.02, 0.03, 0)), (0.3, (0, 0, 0)),
                                                                                   (0.45, (-0.02, 0.03, 0)), (0.6, (0, 0, 0))]),
                                                       track("Flight", "scale", [(0, (0, 0, 0))])], loop=True))
    # Out along an arc and back to the hand; the weapon in the hand is hidden meanwhile.
    write("animation/ThrowThrow.json", clip("Throw", 0.9, [
        track("Glove", "position", [rest, (0.1, (0.05, 0.12, 0.2)), (0.25, (0, -0.08, 0)), (0.9, (0, -0.08, 0))]),
        track("Glove", "rotation", [rest, (0.1, (-40, 0, 0)), (0.25, (15, 0, 0)), (0.9, (15, 0, 0))]),
        track("Flight", "scale", [(0, (0, 0, 0)), (0.09, (0, 0, 0)), (0.1, (1, 1, 1)), (0.85, (1, 1, 1)), (0.9, (0, 0, 0))]),
        track("Flight", "position", [(0, (0, 0, 0)), (0.1, (0, 0.1, 0.3)), (0.45, (-1.2, 0.6, 7)), (0.9, (0, 0, 0.2))]),
        track("Flight", "rotation", [(0, (0, 0, 0)), (0.3, (0, 360, 0)), (0.6, (0, 720, 0)), (0.9, (0, 1080, 0))]),
    ]))
    write("animation/ThrowHold.json", clip("Hold", 0.2, [track("Glove", "position", [(0, (0, -0.08, 0))]),
                                                       track("Glove", "rotation", [(0, (15, 0, 0))]),
                                                       track("Flight", "scale", [(0, (0, 0, 0))])]))
    write("animation/ThrowCatch.json", clip("Catch", 0.3, [
        track("Glove", "position", [(0, (0, -0.08, 0)), (0.1, (0, 0.06, 0.12)), (0.3, (0, 0, 0))]),
        track("Glove", "rotation", [(0, (15, 0, 0)), (0.1, (-20, 0, 0)), (0.3, (0, 0, 0))]),
        track("Flight", "scale", [(0, (0, 0, 0))])]))
    a = f"{ROOT}/animation/"
    write("animation/ThrowHands.json", {
        "name": "ThrowHands",
        "parameters": [{"name": "Throw", "type": "trigger"}, {"name": "Recieve", "type": "trigger"},
                       {"name": "Movement", "type": "float"}],
        "layers": [{
            "defaultState": "Idle",
            "anyState": [{"to": "Throw", "conditions": [{"parameter": "Throw"}]},
                         {"to": "Recieve", "conditions": [{"parameter": "Recieve"}]}],
            "states": [
                {"name": "Idle", "clip": a + "ThrowIdle.json",
                 "transitions": [{"to": "Walk", "conditions": [{"parameter": "Movement", "mode": "greater", "value": 0.25}]}]},
                {"name": "Walk", "clip": a + "ThrowWalk.json",
                 "transitions": [{"to": "Idle", "conditions": [{"parameter": "Movement", "mode": "less", "value": 0.25}]}]},
                {"name": "Throw", "clip": a + "ThrowThrow.json", "transitions": [{"to": "Hold", "exitTime": 1}]},
                {"name": "Hold", "clip": a + "ThrowHold.json"},
                {"name": "Recieve", "clip": a + "ThrowCatch.json", "transitions": [{"to": "Idle", "exitTime": 1}]},
            ],
        }],
    })


def write_ball_template():
    write("templates/Ball.json", {"object": obj("Ball", [
        comp("SphereCollider", radius=0.22),
        comp("Rigidbody", mass=1, collisionDetectionMode="ContinuousDynamic"),
        comp("MeshRenderer", mesh={"shape": "sphere", "size": [0.44, 0.44, 0.44]}, material=lit("#ff7a2a", [0.5, 0.15, 0.02])),
    ], oid=1)})


def crate_stack(x, z, rows=4, size=0.6):
    crates = []
    for row in range(rows):
        for k in range(rows - row):
            cx = x + (k - (rows - row - 1) / 2) * (size + 0.02)
            color = ["#c7843f", "#b06f33", "#d89a55"][(row + k) % 3]
            crates.append(obj("Crate", [comp("BoxCollider", size=[size] * 3), comp("Rigidbody", mass=0.6),
                                        comp("MeshRenderer", mesh={"shape": "roundedBox", "size": [size] * 3, "radius": 0.05},
                                             material=lit(color))],
                              position=[cx, size / 2 + row * (size + 0.01), z]))
    return crates


def range_player():
    weapon_mesh = {"shape": "roundedBox", "size": [0.24, 0.025, 0.06], "radius": 0.012}
    weapon_mat = lit("#ffd24a", [0.4, 0.3, 0.05])
    glove = obj("Glove", [comp("MeshRenderer", mesh={"shape": "roundedBox", "size": [0.16, 0.09, 0.22], "radius": 0.04},
                                material=lit("#f2f2f2", [0.05, 0.05, 0.05]))], [
        obj("Weapon", [comp("MeshRenderer", mesh=weapon_mesh, material=weapon_mat)], oid=TR_WEAPON,
            position=[-0.03, 0.06, 0.08], rotation=[0, 60, 0]),
    ])
    flight = obj("Flight", [comp("MeshRenderer", mesh=weapon_mesh, material=weapon_mat)], scale=[0, 0, 0])
    hands = obj("Hands", [comp("Animator", controller=f"{ROOT}/animation/ThrowHands.json")],
                [glove, flight, obj("BallSpawn", oid=TR_SPAWN, position=[-0.25, 0.1, 0.3])],
                oid=TR_HANDS, position=[0.2, -0.27, 0.7])
    pad = obj("ThrowPad", [comp("BoxCollider", size=[8, 12, 0.05], isTrigger=True),
                           comp("ThrowBall", ballTemplate={"template": f"{ROOT}/templates/Ball.json"},
                                instantiationPosition=ref(TR_SPAWN), factor=100)], position=[0, 0, 3])
    camera = obj("Camera", game_camera(fieldOfView=60, isMain=True, nearClipPlane=0.1, farClipPlane=150), [hands, pad],
                 oid=TR_CAMERA, position=[0, 0.6, 0])
    return obj("Player", [
        comp("NavMeshAgent", speed=3, acceleration=10, stoppingDistance=0.1, baseOffset=1, autoTraverseOffMeshLink=False),
        comp("AudioSource", playOnAwake=False),
        comp("PlayerController1", handsAnimator=ref(TR_HANDS), weaponInHand=ref(TR_WEAPON), timeToResetHands=0.9,
             baseSpeed=3, deathSound="player_hit", checkPointsManager=ref(TR_RANGE)),
    ], [camera], oid=TR_PLAYER, position=[0, 1, -2])


def range_canvas():
    def calls(*methods):
        return [call(TR_PLAYER, "PlayerController1", m) for m in methods]
    return obj("Canvas", [comp("Canvas"), comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize",
                                             referenceResolution=[1080, 1920], matchWidthOrHeight=0.5),
                          comp("CanvasCameraAssigner")], [
        obj("TitleBar", [rect((0.5, 1), (0, -40), (820, 130), (0.5, 1)), image("bar", "#0b0f1cb0", "Sliced", raycast=False)],
            [label("THROWING RANGE", pos=(0, 18), size=(800, 80), font=64, name="Title", outline=4),
             label("Drag up on the field to throw a ball", pos=(0, -38), size=(800, 50), font=34, color="#d8e0ff",
                   name="Hint")]),
        label("W A S D drive the cart, Shift speeds it up", anchor=(0.5, 0), pos=(0, 330), size=(1000, 60), font=34,
              color="#ffffff", name="KeysHint"),
        button("ThrowButton", "THROW", calls("PlayThrowAnimation", "DisableWeaponInHand"), anchor=(0.5, 0),
               pos=(-250, 180), size=(440, 140), color="#ff9f1a", font=56),
        button("WalkButton", "WALK ON", calls("MoveToNextCheckPoint"), anchor=(0.5, 0), pos=(250, 180), size=(440, 140),
               color="#3ecf5a", font=56),
    ], oid=10)


def write_throwing_range():
    write_throwing_animations()
    write_ball_template()
    forest = ENVIRONMENTS[0]
    atmosphere = comp("SceneAtmosphere", settings={
        "fog": True, "fogColor": forest["fog"], "fogMode": "Linear", "fogStartDistance": 25, "fogEndDistance": 90,
        "skybox": sky_material(forest), "bloomIntensity": 0.7, "bloomThreshold": 1.35, "vignetteIntensity": 0.3})
    checkpoints = [(0, 0), (0, 14), (-2.5, 19)]
    marks = [obj(f"CheckPoint{i + 1}", oid=TR_CP + i, position=[x, 1, z]) for i, (x, z) in enumerate(checkpoints)]
    rng_manager = obj("Range", [
        comp("CheckPointsManager", checkPointGroups=[{"id": 1, "checkPoints": [
            {"numberOfEnemies": 0, "checkPointTransform": ref(TR_CP + i)} for i in range(len(checkpoints))]}]),
        comp("ThrowingRange", checkPointsManager=ref(TR_RANGE), player=ref(TR_PLAYER), groupId=1),
    ], oid=TR_RANGE)

    def platform(name, z0, z1, width):
        # A grass top on a rock cliff, so that the chasm between the platforms reads as one.
        length = z1 - z0
        return obj(name, [comp("BoxCollider", size=[width, 1, length])], [
            part("Cliff", "box", (width, 8, length), "#4a4038", (0, -3.5, 0)),
            part("Grass", "box", (width + 0.02, 0.06, length + 0.02), forest["ground"], (0, 0.5, 0)),
        ], position=[0, -0.5, (z0 + z1) / 2])
    # The link starts and ends a little inside the platforms' edges, on the mesh.
    link = obj("ChasmLink", [comp("OffMeshLink", startPoint=[0, 0, 5.6], endPoint=[0, 0, 10.6], biDirectional=False)])
    chasm = part("ChasmFloor", "box", (30, 1, 3.2), "#141a12", (0, -9, 8.1))
    path_a = part("PathA", "box", (2.5, 0.02, 11.5), forest["path"], (0, 0.05, 0.25))
    path_b = part("PathB", "box", (2.5, 0.02, 17.5), forest["path"], (0, 0.05, 18.75))
    cart = obj("Cart", [comp("BoxCollider", size=[1.0, 0.6, 1.4]),
                        comp("Rigidbody", mass=20, constraints="FreezeRotation"),
                        comp("Movement", runningSpeed=5, sprintSpeed=10),
                        comp("MeshRenderer", mesh={"shape": "roundedBox", "size": [1.0, 0.6, 1.4], "radius": 0.1},
                             material=lit("#3a7bd5"))], position=[2.6, 0.3, 15])
    sun = obj("Sun", [comp("Light", color="#fff1dc", intensity=1.15, shadows="Soft", shadowStrength=0.55)], rotation=[48, -35, 0])
    rng = random.Random(5)
    trees = [pine(rng, side * rng.uniform(7, 12), z, rng.uniform(0.8, 1.3)) for side in (-1, 1) for z in range(-6, 40, 5)]
    objects = ([obj("Atmosphere", [atmosphere]), obj("GraphicalSettings", [comp("GraphicalSettings")], oid=5), rng_manager,
                platform("PlatformNear", -6, 6.5, 8), platform("PlatformFar", 9.7, 30, 10), link, chasm, path_a, path_b,
                cart, sun] + marks + crate_stack(0, 24) + crate_stack(-2.8, 27, rows=3) + trees +
               [range_canvas(), diagnostics(900), screen_fitting(920), range_player()])
    scene = {"objects": objects}
    for o in scene["objects"]:
        fix_self_ref(o)
    write("scenes/ThrowingRange.json", scene)


def write_scene_list():
    scenes = [{"name": "Loading", "file": f"{ROOT}/scenes/Loading.json"},
              {"name": "Gameplay", "aliases": ["Quellmark"], "file": f"{ROOT}/scenes/Gameplay.json"}]
    scenes += [{"name": e["scene"], "file": f"{ROOT}/scenes/{e['scene']}.json"} for e in ENVIRONMENTS]
    scenes.append({"name": "ThrowingRange", "file": f"{ROOT}/scenes/ThrowingRange.json"})
    write("scenes.json", {"scenes": scenes})


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        # Reads the level files of a folder and writes nothing.
        try:
            print(f"make_content: {len(read_levels(sys.argv[2]))} levels read")
        except LevelFileError as e:
            sys.exit(f"make_content: {e}")
        return
    write_animations()
    write_ads_manager()
    write_loading_scene()
    try:
        levels = read_levels()
    except LevelFileError as e:
        sys.exit(f"make_content: {e}")
    for n, level in enumerate(levels, start=1):
        level_template(n, level)
    write_gameplay_scene(levels)
    # Environments number their objects from a fixed start, so that a change to the game scene leaves
    # their files as they are.
    ids.next = ENVIRONMENT_IDS
    for env in ENVIRONMENTS:
        write_environment(env)
    write_throwing_range()
    write_scene_list()


if __name__ == "__main__":
    main()
