#!/usr/bin/env python3
"""Writes the runner game mode's scene files under assets/runner/scenes/.

The scenes are large and repetitive, so they are generated; run this after changing it and
commit both the script and its output."""
import json
import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
SCENES = ROOT / "assets" / "runner" / "scenes"
TEMPLATES = ROOT / "assets" / "runner" / "templates"


def obj(name, components=None, children=None, **header):
    o = {"name": name}
    o.update(header)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def rect(x, y, w=200, h=80, anchor=None):
    r = {"type": "RectTransform", "anchoredPosition": [x, y], "sizeDelta": [w, h]}
    if anchor:
        r["anchorMin"] = r["anchorMax"] = anchor
    return r


def label(kind, text, size=48, color=None):
    c = {"type": kind, "text": text, "fontSize": size}
    if color:
        c["color"] = color
    return c


def image(sprite, color=None, **fields):
    c = {"type": "Image", "sprite": sprite}
    if color:
        c["color"] = color
    c.update(fields)
    return c


def bound_button(target, component, method, arg=None):
    call = {"target": target, "component": component, "method": method}
    if arg is not None:
        call["arg"] = arg
    return {"type": "Button", "onClick": [call]}


def labelled_button(name, x, y, sprite, text, button=None, w=500, h=160, **header):
    return obj(name, [rect(x, y, w, h), image(sprite), button or {"type": "Button"}],
               [obj("Label", [rect(0, 0, w, h), label("TextLabel", text, 64 if h > 120 else 48)])], **header)


def audio_source(name, clip, length, loop=False):
    return obj(name, [{"type": "AudioSource", "clip": clip, "clipLength": length, "loop": loop}])


# Sound-effect slots: 0 pickup, 1 failure, 2 crate at the finish, 3 wall hit, 4 colour changer.
SFX = [("Pickup", "pickup", 0.3), ("Failure", "failure", 0.6), ("CrateFinish", "crate-finish", 0.5),
       ("WallHit", "wall-hit", 0.3), ("ColorChanger", "color-changer", 0.3)]


def audio_manager():
    return obj("AudioManager",
               [{"type": "AudioManager",
                 "levelMusic": "/AudioManager/LevelMusic",
                 "gameOverMusic": "/AudioManager/GameOverMusic",
                 "winMusic": "/AudioManager/WinMusic",
                 "music": ["/AudioManager/Music0", "/AudioManager/Music1"],
                 "sfx": [f"/AudioManager/{name}" for name, _, _ in SFX]}],
               [audio_source("LevelMusic", "level-music", 60, True),
                audio_source("GameOverMusic", "game-over", 3),
                audio_source("WinMusic", "win", 3),
                audio_source("Music0", "track-0", 60, True),
                audio_source("Music1", "track-1", 60, True)]
               + [audio_source(name, clip, length) for name, clip, length in SFX])


def panel(sprite="panel-dark", color=(0.08, 0.08, 0.12, 0.55)):
    # The dark backing of counters, banners and cards: whatever runs behind stays readable.
    return image(sprite, list(color))


def icon(name, x, y, size, sprite):
    return obj(name, [rect(x, y, size, size), image(sprite)])


MENU = "/Canvas/MainMenuView"
LEVEL_LABEL = "/LevelLabel"  # the level's number in the world
DAILY_REWARDS = [("FirstClaim", "FIRST DAY", 50), ("NextDay", "NEXT DAY", 100), ("Comeback", "WELCOME BACK", 150)]
LEVEL_REWARDS = [("OneCoin", "1 COIN", 1), ("TenCoins", "10 COINS", 10)]
NOTE_COLOR = [1, 0.75, 0.35, 1]  # a short word on why something did not happen
# Theme colour, theme skin, character colour, character skin.
PRICES = {"themeColor": 50, "themeSkin": 80, "characterColor": 30, "characterSkin": 60}


def card(name, title, children, close):
    # A card in the middle of the menu; the coin balance above it stays in sight. The level's
    # label in the world would show through it: it comes back as the card closes.
    close = {**close, "onClick": close["onClick"] + [level_label_shown(True)]}
    return obj(name, [rect(0, -60, 960, 1180), panel("card-menu", (0.1, 0.1, 0.16, 0.95))],
               [obj("Title", [rect(0, 480, 900, 110), label("TextLabel", title, 72)])] + children
               + [labelled_button("CloseButton", 0, -480, "button-close", "CLOSE", close, 400, 120)],
               active=False)


def level_label_shown(shown):
    return {"target": LEVEL_LABEL, "method": "SetActive", "arg": shown}


def opening(button):
    # A menu button that opens a card puts the level's label away first.
    return {**button, "onClick": [level_label_shown(False)] + button["onClick"]}


def show(path, shown):
    return {"type": "Button", "onClick": [{"target": path, "method": "SetActive", "arg": shown}]}


def reward_button(name, y, text, target, component, amount, locked=True):
    # The daily buttons wait for the daily check to unlock one of them.
    return labelled_button(name, 0, y, "button-reward", f"{text}  +{amount}",
                           {**bound_button(target, component, "Reward", amount), "interactable": not locked},
                           700, 140)


def daily_panel():
    buttons = [reward_button(name, 260 - 190 * i, text, "/DailyReward", "DailyReward", amount)
               for i, (name, text, amount) in enumerate(DAILY_REWARDS)]
    return card("DailyPanel", "DAILY REWARD", buttons, bound_button("/DailyReward", "DailyReward", "CloseButton"))


def level_reward_panel():
    buttons = [reward_button(name, 200 - 190 * i, text, "/LevelReward", "LevelReward", amount, locked=False)
               for i, (name, text, amount) in enumerate(LEVEL_REWARDS)]
    # A level reward closes the card too.
    for button in buttons:
        clicks = next(c for c in button["components"] if c["type"] == "Button")
        clicks["onClick"].append(level_label_shown(True))
    return card("LevelRewardPanel", "LEVEL REWARD", buttons, bound_button("/LevelReward", "LevelReward", "CloseButton"))


def shop_button(name, x, y, text, target, component, method):
    return obj(name, [rect(x, y, 400, 170), image("button-shop"), bound_button(target, component, method)],
               [obj("Label", [rect(0, 35, 380, 60), label("TextLabel", text, 40)]),
                icon("CoinIcon", -50, -40, 48, "icon-coin"),
                obj("Price", [rect(30, -40, 120, 56), label("RichTextLabel", "0", 44)])])


def shop_panel():
    return card("ShopPanel", "SHOP", [
        obj("Theme", [rect(0, 340, 900, 70), label("TextLabel", "THEME", 48)]),
        shop_button("FloorColorButton", -215, 200, "FLOOR COLOUR", "/Theme", "ThemeManager", "ChangeColorRandom"),
        shop_button("ThemeSkinButton", 215, 200, "FLOOR SKIN", "/Theme", "ThemeManager", "ChangeSkin"),
        obj("Character", [rect(0, 20, 900, 70), label("TextLabel", "RUNNER", 48)]),
        shop_button("CharacterColorButton", -215, -120, "COLOUR", "/Player/Model", "CharacterManager",
                    "ChangeColorRandom"),
        shop_button("CharacterSkinButton", 215, -120, "SKIN", "/Player/Model", "CharacterManager", "ChangeSkin"),
        # Why a purchase was refused.
        obj("Note", [rect(0, -300, 900, 70), label("TextLabel", "", 44, NOTE_COLOR)]),
    ], show(f"{MENU}/ShopPanel", False))


def menu_buttons(shop):
    daily_x = -350 if shop else -170
    daily = labelled_button("DailyButton", daily_x, -400, "button-daily", "DAILY",
                            {**opening(bound_button("/DailyReward", "DailyReward", "DailyPanel")),
                             "interactable": False},
                            300, 120)
    # Why DAILY stays off, when the daily check says.
    daily_note = obj("DailyNote", [rect(daily_x, -495, 340, 60), label("TextLabel", "", 36, NOTE_COLOR)])
    reward = labelled_button("LevelRewardButton", 0 if shop else 170, -400, "button-reward", "REWARD",
                             opening(bound_button("/LevelReward", "LevelReward", "LevelPanel")), 300, 120)
    buttons = [daily, daily_note, reward]
    if shop:
        buttons.append(labelled_button("ShopButton", 350, -400, "button-shop", "SHOP",
                                       opening(show(f"{MENU}/ShopPanel", True)), 300, 120))
    return buttons


def reward_objects():
    """The daily and the level reward. The addresses are the public services; a run points
    them elsewhere with --set DailyReward.url=... and --set DailyReward.urlDate=..."""
    coin_text = f"{MENU}/CoinText"
    return [
        obj("DailyReward", [{"type": "DailyReward", "url": "https://www.example.com/",
                             "urlDate": "http://worldclockapi.com/api/json/est/now",
                             "coinText": coin_text, "rewardCoin": [amount for _, _, amount in DAILY_REWARDS],
                             "rewardButton": [f"{MENU}/DailyPanel/{name}" for name, _, _ in DAILY_REWARDS],
                             "dailyButton": f"{MENU}/DailyButton", "dailyPanel": f"{MENU}/DailyPanel",
                             "note": f"{MENU}/DailyNote"}]),
        obj("LevelReward", [{"type": "LevelReward", "coinText": coin_text,
                             "levelRewardPanel": f"{MENU}/LevelRewardPanel"}]),
    ]


SEAS = [("SeaCalm", [0.25, 0.55, 0.85, 1]), ("SeaDeep", [0.1, 0.25, 0.6, 1]), ("SeaTeal", [0.15, 0.6, 0.6, 1])]
HILLS = [("HillLeft", -40, [0.3, 0.5, 0.3, 1]), ("HillMiddle", 0, [0.35, 0.45, 0.3, 1]),
         ("HillRight", 40, [0.3, 0.45, 0.35, 1])]


def theme():
    """The theme shop's world: the two floors beside the track, the hills far ahead and the
    sea variants under it all (one shown at a time)."""
    shop = f"{MENU}/ShopPanel"
    floors = [obj(name, [mesh("cube", color)], transform=at(x, -1.2, 180, scale=[10, 1, 420]))
              for name, x, color in (("FloorLeft", -9.5, [0.8, 0.75, 0.6, 1]), ("FloorRight", 9.5, [0.8, 0.75, 0.6, 1]))]
    hills = [obj(name, [mesh("sphere", color)], transform=at(x, -4, 420, scale=[60, 30, 20])) for name, x, color in HILLS]
    seas = [obj(name, [mesh("plane", color)], transform=at(0, -2, 200, scale=[60, 1, 60])) for name, color in SEAS]
    return obj("Theme", [{"type": "ThemeManager", "textures": ["floor-stone", "floor-sand", "floor-moss"],
                          "currentTexture": 0, "skinPrice": PRICES["themeSkin"], "colorPrice": PRICES["themeColor"],
                          "skinButton": f"{shop}/ThemeSkinButton", "colorButton": f"{shop}/FloorColorButton",
                          "skinButtonText": f"{shop}/ThemeSkinButton/Price",
                          "colorButtonText": f"{shop}/FloorColorButton/Price",
                          "coinText": f"{MENU}/CoinText", "note": f"{shop}/Note",
                          "floor1": "/Theme/FloorLeft", "floor2": "/Theme/FloorRight",
                          "bg": [f"/Theme/{name}" for name, _, _ in HILLS],
                          "sea": [f"/Theme/{name}" for name, _ in SEAS]}],
               floors + hills + seas)


def character_shop():
    shop = f"{MENU}/ShopPanel"
    return {"type": "CharacterManager", "textures": ["skin-denim", "skin-lava", "skin-mint"], "currentTexture": 0,
            "skinPrice": PRICES["characterSkin"], "colorPrice": PRICES["characterColor"],
            "skinButton": f"{shop}/CharacterSkinButton", "colorButton": f"{shop}/CharacterColorButton",
            "skinButtonText": f"{shop}/CharacterSkinButton/Price",
            "colorButtonText": f"{shop}/CharacterColorButton/Price", "coinText": f"{MENU}/CoinText",
            "note": f"{shop}/Note"}


RUNNER_HINT = "Steer with the arrow keys or by dragging"
RUNNER_STATUS = "Collect the planks!"


def main_menu_view(play_bindings, rewards, shop, title, hint, hidden_on_play):
    # Play also wakes the level's moving parts, so nothing happens behind the menu, and puts
    # away what only the menu shows (the level's number in the world: in play it would drift
    # under the HUD and off the screen's edge).
    play = {"type": "Button", "onClick": [{"target": path, "method": "SetActive", "arg": True}
                                          for path in play_bindings]
                                         + [{"target": path, "method": "SetActive", "arg": False}
                                            for path in hidden_on_play]}
    extras = []
    if rewards:  # the runner mode's own menu
        extras = menu_buttons(shop) + [daily_panel(), level_reward_panel()] + ([shop_panel()] if shop else [])
    return obj("MainMenuView",
               [rect(0, 0, 1080, 1920),
                {"type": "MainMenuView", "playButton": "/Canvas/MainMenuView/PlayButton",
                 "coinText": "/Canvas/MainMenuView/CoinText"}],
               # The menu's background tints the world while the menu is up, and goes with it.
               [obj("BG", [rect(0, 0, 1080, 1920), image("bg-noon", [1, 1, 1, 0.25])]),
                obj("Title", [rect(0, 740, 1000, 140), label("TextLabel", title, 96)]),
                obj("CoinBalance", [rect(380, 860, 260, 96), panel()]),
                icon("CoinIcon", 300, 860, 72, "icon-coin"),
                obj("CoinText", [rect(410, 860, 170, 80), label("RichTextLabel", "0", 48)]),
                labelled_button("PlayButton", 0, -600, "button-play", "PLAY", play),
                obj("Hint", [rect(0, -760, 1000, 80),
                             label("TextLabel", hint, 40)])]
               + extras)


def counter_panel(name, x, text_name, sprite, tag):
    # Flying pickup icons find their counter by this tag; its icon says what it counts.
    return obj(name, [rect(x, 760, 280, 96), panel()],
               [icon("Icon", -88, 0, 76, sprite),
                obj(text_name, [rect(40, 0, 170, 80), label("RichTextLabel", "0", 48)])], tag=tag)


def dialogue_panel(name, y, speaker, line):
    return obj(name, [rect(0, y, 920, 160), image("dialogue-panel")],
               [obj("Name", [rect(-300, 50, 300, 50), label("TextLabel", speaker, 36)]),
                obj("Dialog", [rect(0, -15, 800, 90), label("TextLabel", line, 42)]),
                obj("Emot", [rect(390, 0, 90, 90), label("RichTextLabel", "<sprite=0>", 56)])])


def level_badge(name, x, text):
    return obj(name, [rect(x, 0, 96, 96), image("dot-level"), label("TextLabel", text, 48)])


def hud(mission_text, status=RUNNER_STATUS):
    # Across the top the level's progress and the counters; the runner and the track ahead
    # keep the middle; the instructions sit below the runner.
    return obj("HUD",
               [rect(0, 0, 1080, 1920),
                {"type": "InGameView",
                 "cLevelText": "/Canvas/HUD/ProgressBar/CLevelText",
                 "nLevelText": "/Canvas/HUD/ProgressBar/NLevelText",
                 "fill": "/Canvas/HUD/ProgressBar/Fill",
                 "coinText": "/Canvas/HUD/CoinPanel/CoinText",
                 "plankText": "/Canvas/HUD/PlankPanel/PlankText",
                 "jewelText": "/Canvas/HUD/JewelPanel/JewelText",
                 "feedbackText": "/Canvas/HUD/FeedbackText",
                 "feedbackMessages": ["Great!", "Awesome!", "Perfect!"],
                 "textwaitInterval": 0.02, "feedbacktextPos": [0, 250, 0],
                 "playerMenuNameText": "/Canvas/HUD/PlayerMenu/Name",
                 "playerMenuDialogText": "/Canvas/HUD/PlayerMenu/Dialog",
                 "playerEmot": "/Canvas/HUD/PlayerMenu/Emot",
                 "playerMenuBgImage": "/Canvas/HUD/PlayerMenu",
                 "statusMenuNameText": "/Canvas/HUD/StatusMenu/Name",
                 "statusMenuDialogText": "/Canvas/HUD/StatusMenu/Dialog",
                 "statusEmot": "/Canvas/HUD/StatusMenu/Emot",
                 "statusMenuBgImage": "/Canvas/HUD/StatusMenu",
                 "statusMenu": "/Canvas/HUD/StatusMenu",
                 "fadeInterval": 1, "delayAmount": 2}],
               [obj("ProgressBar", [rect(-65, 860, 880, 100)],
                    [obj("Back", [rect(-10, 0, 600, 40), image("bar-back", [0.15, 0.15, 0.2, 0.6])]),
                     obj("Fill", [rect(-10, 0, 600, 40), image("bar-fill", [1, 0.8, 0.1, 1], fillAmount=0)]),
                     level_badge("CLevelText", -380, "1"),
                     icon("Flag", 330, 0, 80, "icon-flag"),
                     level_badge("NLevelText", 420, "2")]),
                obj("PauseButton", [rect(470, 860, 110, 110), image("button-pause"),
                                    bound_button("/Canvas/MainMenu", "MainMenu", "PauseGame")],
                    [icon("Icon", 0, 0, 80, "icon-pause")]),
                counter_panel("CoinPanel", -360, "CoinText", "icon-coin", "banknoteP"),
                counter_panel("PlankPanel", 0, "PlankText", "icon-plank", "plankP"),
                counter_panel("JewelPanel", 360, "JewelText", "icon-jewel", "jewelP"),
                # The best score; the score side's two copies of the balance stay out of
                # sight, since the coin counter shows the balance as it grows.
                obj("ScorePanel", [rect(-430, 660, 200, 64), panel()],
                    [icon("Icon", -68, 0, 48, "star"),
                     obj("Best", [rect(30, 0, 120, 60), label("TextLabel", "0", 36)]),
                     obj("Balance", [], [obj("Coins", [rect(0, 0, 240, 60), label("TextLabel", "0", 36)]),
                                         obj("Copy", [rect(0, 0, 240, 60), label("TextLabel", "0", 36)])],
                         active=False)]),
                obj("CollectorText", [rect(0, 560, 600, 80), label("TextLabel", "", 52)]),
                obj("ScoreText", [rect(0, 470, 600, 120), label("TextLabel", "", 96)]),
                obj("RescueText", [rect(0, 380, 800, 80), label("TextLabel", "", 48)]),
                # The praise rises from above the runner's head towards the counters.
                obj("FeedbackText", [rect(0, 0, 800, 120, anchor=[0.5, 0.65]), label("RichTextLabel", "", 64)],
                    active=False),
                dialogue_panel("PlayerMenu", -640, "Runner", "Let's go!"),
                dialogue_panel("StatusMenu", -820, "Status", status),
                # Rests above the screen's top edge and slides down under the counters.
                obj("MissionMenu", [rect(0, 200, 640, 90, anchor=[0.5, 1]), panel()],
                    [obj("MissionText", [rect(0, 0, 620, 80), label("TextLabel", mission_text, 40)])]),
                # Scene-bound ends of a level for developers (--debug-controls): the win
                # display after 2 s, or the loss.
                labelled_button("WinControl", -390, -430, "button-finish", "FINISH",
                                bound_button("/GameManager", "GameManager", "WaitForGivenTime", 2), 240, 100,
                                tag="DebugControl"),
                labelled_button("LoseControl", 390, -430, "button-give-up", "GIVE UP",
                                bound_button("/GameManager", "GameManager", "GameOver"), 240, 100,
                                tag="DebugControl")])


def result_card(y, height):
    return obj("Card", [rect(0, y, 960, height), panel("card-result", (0.1, 0.1, 0.16, 0.95))])


def win_view():
    # Three stars, the middle one raised; the card keeps the carried stack out of the text.
    stars = [obj(f"Star{i}", [rect(-230 + 230 * i, 500 + (30 if i == 1 else 0), 200 if i == 1 else 170,
                                   200 if i == 1 else 170), image("star"), {"type": "Animator"}])
             for i in range(3)]
    return obj("WinView",
               [rect(0, 0, 1080, 1920),
                {"type": "WinView", "nextButton": "/Canvas/WinView/NextButton",
                 "coins": [f"/Canvas/WinView/Stars/Star{i}" for i in range(3)],
                 "coinText": "/Canvas/WinView/CoinText", "rescueText": "/Canvas/WinView/RescueText"}],
               [result_card(430, 760),
                obj("Title", [rect(0, 700, 900, 140), label("TextLabel", "LEVEL COMPLETE!", 88)]),
                obj("Stars", [rect(0, 0, 800, 200)], stars),
                icon("CoinIcon", -90, 300, 84, "icon-coin"),
                obj("CoinText", [rect(60, 300, 220, 100), label("RichTextLabel", "0", 72)]),
                obj("RescueText", [rect(0, 170, 800, 80), label("RichTextLabel", "", 44)]),
                labelled_button("NextButton", 0, -600, "button-next", "NEXT")],
               active=False)


def lose_view():
    return obj("LoseView",
               [rect(0, 0, 1080, 1920), {"type": "LoseView", "loseButton": "/Canvas/LoseView/LoseButton"}],
               [result_card(500, 440),
                obj("Title", [rect(0, 560, 900, 140), label("TextLabel", "TRY AGAIN", 96)]),
                obj("Subtitle", [rect(0, 420, 860, 80), label("TextLabel", "The level starts over from the top.", 40)]),
                labelled_button("LoseButton", 0, -600, "button-retry", "RETRY")],
               active=False)


def main_menu():
    return obj("MainMenu",
               [rect(0, 0, 1080, 1920),
                {"type": "MainMenu", "BG": "/Canvas/MainMenuView/BG",
                 "spr": ["bg-sunrise", "bg-noon", "bg-dusk", "bg-night"],
                 "pauseScreen": "/Canvas/MainMenu/PauseScreen"}],
               # Over the HUD while paused; a tap anywhere but RESUME lands on the blocker, so
               # none reaches the game's buttons beneath.
               [obj("PauseScreen", [rect(0, 0, 1080, 1920), image("dim", [0, 0, 0, 0.6])],
                    [obj("Blocker", [rect(0, 0, 1080, 1920), {"type": "Button"}]),
                     obj("Label", [rect(0, 200, 800, 200), label("TextLabel", "PAUSED", 96)]),
                     labelled_button("ResumeButton", 0, -200, "button-play", "RESUME",
                                     bound_button("/Canvas/MainMenu", "MainMenu", "unPauseGame"))],
                    active=False)])


def world():
    """The drawn world of the level: a camera behind and above the start looking down the
    track, grass, the track and a finish line. Put these among the level's root objects."""
    return [
        obj("Main Camera", [{"type": "Camera", "fieldOfView": 60}], tag="MainCamera",
            transform={"position": [0, 7, -9], "rotation": [25, 0, 0]}),
        obj("Grass", [mesh("plane", [0.45, 0.75, 0.4])], transform={"position": [0, 0, 40], "scale": [4, 1, 10]}),
        obj("Track", [mesh("cube", [0.85, 0.8, 0.7])], transform={"position": [0, 0.05, 40], "scale": [6, 0.1, 100]}),
        obj("FinishLine", [mesh("cube", [1, 1, 1])], transform={"position": [0, 0.11, 85], "scale": [6, 0.02, 1]}),
    ]


def canvas(mission_text="Reach the finish!", play_bindings=(), rewards=False, shop=False,
           title="POCKET RUNNER", hint=RUNNER_HINT, status=RUNNER_STATUS, hidden_on_play=()):
    """The runner's canvas; with `rewards` its menu has the daily and level rewards (the scene
    needs reward_objects()), with `shop` the shop too (it needs shop_objects() and a runner
    with_character_shop()). `title` and `hint` are the menu's, `status` the HUD's lower panel;
    Play hides the objects `hidden_on_play`."""
    return obj("Canvas", [{"type": "Canvas", "referenceResolution": [1080, 1920]}],
               [main_menu_view(play_bindings, rewards, shop, title, hint, hidden_on_play),
                hud(mission_text, status),
                main_menu(), win_view(), lose_view()])


def game_manager(**missions):
    fields = {"type": "GameManager", "levelCount": 3, "enemyCount": [0, 0, 0], "levelNo": LEVEL_LABEL}
    fields.update(missions)
    return obj("GameManager", [fields])


def ui_manager():
    return obj("UIManager", [{"type": "UIManager",
                              "inGameView": "/Canvas/HUD", "winView": "/Canvas/WinView",
                              "loseView": "/Canvas/LoseView", "mainMenuView": "/Canvas/MainMenuView",
                              "missionMenu": "/Canvas/HUD/MissionMenu"}])


def level_scene():
    return {"objects": [
        game_manager(),
        obj("LevelLabel", [label("TextLabel3D", "LEVEL", 8)], transform={"position": [0, 4, 12]}),
        ui_manager(),
        audio_manager(),
        obj("Player", [{"type": "AudioSource", "clip": "walk", "clipLength": 1, "loop": True},
                       {"type": "Player", "m_AudioSourceAttack": "/Player/AttackSound",
                        "m_AudioSourceHit": "/Player/HitSound"}],
            [audio_source("AttackSound", "attack", 0.4), audio_source("HitSound", "hit", 0.3)],
            tag="Player"),
        *reward_objects(),
        canvas(rewards=True, hidden_on_play=[LEVEL_LABEL]),
    ]}


# --- The test level: the runner's pieces on a short straight track, through real physics. ---

def at(x, y, z, rotation=None, scale=None):
    t = {"position": [x, y, z]}
    if rotation:
        t["rotation"] = rotation
    if scale:
        t["scale"] = scale
    return t


def mesh(shape, color, **fields):
    return {"type": "MeshRenderer", "shape": shape, "color": color, **fields}


def trigger_box(size=(1, 1, 1), center=(0, 0, 0)):
    return {"type": "BoxCollider", "isTrigger": True, "size": list(size), "center": list(center)}


def effect(name, color, lifetime=1.0):
    return obj(name, [{"type": "ParticleEffect", "lifetime": lifetime, "color": color, "startSize": 0.4,
                       "emissionCount": 12}])


def flying_icon(name, tag, sprite):
    # Spawned under a HUD counter; flies to it and goes.
    return obj(name, [image(sprite), {"type": "UIAnimate"}], tag=tag)


def test_level_templates():
    return {
        "PickupEffect": effect("PickupEffect", [1, 0.9, 0.2, 1]),
        "HitEffect": effect("HitEffect", [1, 0.3, 0.2, 1]),
        "DeathEffect": effect("DeathEffect", [0.7, 0, 0, 1], 1.5),
        "FinishEffect": effect("FinishEffect", [0.3, 1, 0.4, 1], 2),
        "BuildEffect": effect("BuildEffect", [0.5, 0.7, 1, 1]),
        "FailEffect": effect("FailEffect", [0.4, 0.4, 0.4, 1]),
        "PlateEffect": effect("PlateEffect", [1, 0.6, 0.9, 1]),
        "BanknoteUI": flying_icon("BanknoteUI", "BanknoteUI", "icon-banknote"),
        "PlankUI": flying_icon("PlankUI", "PlankUI", "icon-plank"),
        "JewelUI": flying_icon("JewelUI", "JewelUI", "icon-jewel"),
        "PlankPiece": obj("PlankPiece", [mesh("cube", [0.75, 0.5, 0.25, 1])], transform=at(0, 0, 0, scale=[0.9, 0.2, 0.5])),
        "FloatingScore": obj("FloatingScore", [label("TextLabel3D", "", 4, [1, 1, 0.3, 1]),
                                               {"type": "FloatingText"}]),
    }


def pickup(name, tag, z, color, shape="cube", x=0, extra=None):
    components = [mesh(shape, color), trigger_box((0.8, 0.8, 0.8))] + (extra or [])
    return obj(name, components, tag=tag, transform=at(x, 0.6, z))


def drop_zone(name, z):
    # Its look is the size of its volume, not a plane's full ten units.
    return obj(name, [trigger_box((3, 1, 1.5))],
               [obj("Look", [mesh("plane", [0.9, 0.9, 0.2, 1])], transform=at(0, 0, 0, scale=[0.3, 1, 0.15]))],
               tag="DropPlane", transform=at(0, 0.05, z))


def finish_line():
    # A white stripe across the track, as deep as the finish's volume, not a ten-unit plane.
    return obj("Line", [mesh("plane", [1, 1, 1, 1])], transform=at(0, 0.01, 0, scale=[0.8, 1, 0.1]))


def sweeper(name, path, x, z, mover, speed, distance, color, scale=(1.2, 1, 0.6), moving_right=True):
    """A hazard that moves. Its lethal volume is a child that switches itself off once the runner
    has left it: a runner it killed lies still, and the hazard would come back to it again and
    again."""
    disarm = [{"target": f"{path}/{name}/Edge", "method": "SetActive", "arg": False}]
    edge = obj("Edge", [trigger_box(), {"type": "AnyVolumeTrigger", "OnVolumeExitEvent": disarm}], tag="Obstacle")
    return obj(name, [mesh("cube", color), {"type": mover, "speed": speed, "distance": distance,
                                           "right": moving_right}],
               [edge], transform=at(x, 0.5, z, scale=list(scale)))


RUNNER_SPEED = 6
SWEEP = 3.4  # half the sweep of a slider across the track


def slider(name, path, z, meets, slowest):
    """A slider across the track, starting in the middle as play starts and timed against a
    runner that keeps to the middle: with meets "end" it is at the far end of its sweep when the
    runner gets there, with "middle" it is crossing the middle, so the runner must step aside.
    It goes at least `slowest` units a second."""
    arrival = z / RUNNER_SPEED
    # Sweeps done by then: a quarter puts it at the right end, a half back in the middle.
    fraction = {"end": 0.25, "middle": 0.5}[meets]
    laps = 0
    while 4 * SWEEP * (laps + fraction) / arrival < slowest:
        laps += 1
    speed = round(4 * SWEEP * (laps + fraction) / arrival, 4)
    return sweeper(name, path, 0, z, "MoveLeftAndRight", speed, SWEEP, [0.9, 0.3, 0.1, 1])


def test_level_track():
    track = [
        obj("Ground", [mesh("cube", [0.35, 0.55, 0.35, 1]), {"type": "BoxCollider", "size": [1, 1, 1]}],
            transform=at(0, -0.5, 60, scale=[8, 1, 150])),
        pickup("Banknote", "banknote", 8, [0.3, 0.8, 0.3, 1]),
        pickup("Plank", "plank", 12, [0.75, 0.5, 0.25, 1], extra=[{"type": "Collectible"}]),
        pickup("Jewel", "jewel", 16, [0.3, 0.6, 1, 1], "sphere"),
        pickup("ScoreUp", "scoreup", 20, [1, 0.85, 0.1, 1], "sphere"),
    ]
    for i, z in enumerate((26, 38, 50)):
        track.append(obj(f"Box{i + 1}", [mesh("cube", [0.8, 0.6, 0.3, 1]), {"type": "Rigidbody", "mass": 1},
                                         {"type": "MeshCollider", "size": [0.8, 0.8, 0.8]}],
                         tag="Box", transform=at(0, 0.4, z)))
        track.append(drop_zone(f"DropZone{i + 1}", z + 6))
    coins = [obj(f"PickCoin{i + 1}", [mesh("cylinder", [1, 0.8, 0, 1]), trigger_box((0.7, 0.7, 0.7)),
                                      {"type": "Collectible"}],
                 tag="coin", transform=at(0, 0.6, 2 * i)) for i in range(3)]
    track.append(obj("Collector", [{"type": "Collector", "_text": "/Canvas/HUD/CollectorText",
                                    "_gatherables": [f"/Collector/PickCoin{i + 1}" for i in range(3)]}],
                     coins, transform=at(0, 0, 62)))
    # The moving hazard waits for Play.
    track.append(obj("Live", [], [sweeper("Swinger", "/Live", 2.5, 75, "MoveUpAndDown", 3, 3, [0.9, 0.2, 0.2, 1],
                                          scale=(1, 1, 1))], active=False))
    track.append(obj("Obstacle", [mesh("cube", [0.9, 0.1, 0.1, 1]), trigger_box()],
                     tag="Obstacle", transform=at(2.5, 0.5, 85, scale=[1.5, 1, 1])))
    # The runner dances at the finish; the win screen follows two seconds later.
    win = [{"target": "/GameManager", "component": "GameManager", "method": "WaitForGivenTime", "arg": 2}]
    track.append(obj("Finish", [trigger_box((8, 2, 1)), {"type": "AnyVolumeTrigger", "OnVolumeEnterEvent": win}],
                     [finish_line()], tag="Finish", transform=at(0, 0.05, 95)))
    return track


def runner():
    return obj("Player",
               [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                {"type": "CapsuleCollider", "isTrigger": True, "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
                {"type": "AudioSource", "clip": "walk", "clipLength": 1, "loop": True},
                {"type": "Animator"},
                {"type": "Player", "anim": "/Player", "m_AudioSourceAttack": "/Player/AttackSound",
                 "m_AudioSourceHit": "/Player/HitSound", "helicopter": "/Helicopter",
                 "scoreParticles": ["PickupEffect", "HitEffect", "DeathEffect"],
                 "currentScoreUI": "/Canvas/HUD/ScoreText", "rescueText": "/Canvas/HUD/RescueText",
                 "virtualCamera": "/CameraRig", "playerModel": "/Player/Model",
                 "crate": ["PlankPiece", "PlankPiece", "PlankPiece"], "offset": 0.25,
                 "jointPoint": "/Player/JointPoint",
                 "banknoteUI": "BanknoteUI", "plankUI": "PlankUI", "jewelUI": "JewelUI",
                 "panelB": "/Canvas/HUD/CoinPanel", "panelP": "/Canvas/HUD/PlankPanel",
                 "panelJ": "/Canvas/HUD/JewelPanel", "panel": "/Canvas/HUD/PlankPanel"},
                {"type": "Score", "coinText": "/Canvas/HUD/ScorePanel/Balance/Coins",
                 "highScoreUI": "/Canvas/HUD/ScorePanel/Best", "testText": "/Canvas/HUD/ScorePanel/Balance/Copy",
                 "floatingText": "FloatingScore"},
                {"type": "RunnerMover", "playerSpeed": 6, "turnSpeed": 6, "trackHalfWidth": 3}],
               [obj("Stack", transform=at(0, 1.9, -0.3)),  # first child: the stack holder
                obj("JointPoint", transform=at(0, 1.0, 0.6)),
                obj("Model", [mesh("capsule", [0.2, 0.4, 0.9, 1])], transform=at(0, 0.9, 0)),
                audio_source("AttackSound", "attack", 0.4), audio_source("HitSound", "hit", 0.3)],
               tag="Player")


def playing_scene_objects(missions, rig_offset, rig_tilt, label_at=(0, 4, 10)):
    # What every playable runner scene has besides its runner, track and canvas; the level's
    # label stands where the menu shows it clear of the title and the buttons.
    return [
        game_manager(**missions),
        obj("LevelLabel", [label("TextLabel3D", "LEVEL", 8)], transform=at(*label_at)),
        ui_manager(),
        audio_manager(),
        obj("FXManager", [{"type": "FXManager", "scoreParticles": ["PickupEffect", "HitEffect"],
                           "triggerParticles": ["FinishEffect", "BuildEffect", "PickupEffect", "PickupEffect",
                                                "FailEffect", "PlateEffect"]}]),
        obj("Main Camera", [{"type": "Camera", "fieldOfView": 60}], tag="MainCamera",
            transform=at(0, 6, -8, rotation=[25, 0, 0])),
        obj("CameraRig", [{"type": "VirtualCamera", "priority": 10, "follow": "/Player",
                           "followOffset": rig_offset}], transform=at(*rig_offset, rotation=[rig_tilt, 0, 0])),
        obj("Helicopter", [{"type": "Animator", "enabled": False}], transform=at(0, 8, 100)),
        obj("Timelines", [], [obj("Timeline0", active=False)]),
    ]


def shop_objects():
    return [*reward_objects(), theme()]


def with_character_shop(player):
    model = next(child for child in player["children"] if child["name"] == "Model")
    model["components"].append(character_shop())
    return player


def test_level_scene():
    missions = {"remainingTasks": [0, 0, 3, 0, 0, 0, 0, 0, 0, 0],
                "totalTasks": [0, 0, 3, 0, 0, 0, 0, 0, 0, 0],
                "clearedTasks": [0] * 10, "buildCost": [0] * 10,
                "OnMissionComplete": [[] for _ in range(10)],
                "timelines": ["/Timelines/Timeline0"]}
    missions["OnMissionComplete"][2] = [{"target": "/Canvas/HUD/MissionMenu/MissionText", "method": "SetActive",
                                         "arg": False}]
    return {"objects": [
        *playing_scene_objects(missions, rig_offset=[0, 6, -8], rig_tilt=25),
        *shop_objects(),
        with_character_shop(runner()),
        *test_level_track(),
        canvas("Deliver the three boxes!", ["/Live"], rewards=True, shop=True, hidden_on_play=[LEVEL_LABEL]),
    ]}


def write_json(path, document):
    path.parent.mkdir(parents=True, exist_ok=True)
    with open(path, "w") as f:
        json.dump(document, f, indent=1)
        f.write("\n")


def write(name, scene):
    write_json(SCENES / name, scene)


def write_template(name, template):
    write_json(TEMPLATES / f"{name}.json", template)


# --- The levels: one scene, the level flow's build index 0, with one content root per level
# of the cycle; LevelSelector shows the one the saved level asks for. Each level has its own
# layout and pace; everything that moves sits in the level's "Live" group, which the play
# button wakes. ---

LEVEL_COUNT = 3


def crate_volume(name):
    return obj(name, [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                      trigger_box((0.7, 0.35, 0.7)), {"type": "Crate"}])


def crate_piece(name, y):
    # A stack piece whose volume, with a body of its own, meets enemies, plates and the finish.
    return obj(f"Piece{name}", [mesh("cube", [0.85, 0.55, 0.25, 1])], [crate_volume(name)],
               transform=at(0, y, 0, scale=[0.8, 0.4, 0.8]))


def level_templates():
    def spawned(name, tag, color, shape="cube"):
        return obj(name, [mesh(shape, color), trigger_box((0.8, 0.8, 0.8)), {"type": "Collectible"}], tag=tag)

    disarm = [{"target": "Edge", "method": "SetActive", "arg": False}]
    return {
        "CrBanknote": spawned("CrBanknote", "banknote", [0.3, 0.8, 0.3, 1]),
        "CrPlank": spawned("CrPlank", "plank", [0.75, 0.5, 0.25, 1]),
        "JewelGem": spawned("JewelGem", "jewel", [0.3, 0.6, 1, 1], "sphere"),
        "CaCandy": spawned("CaCandy", "Untagged", [1, 0.4, 0.7, 1], "sphere"),
        "IcCube": spawned("IcCube", "Untagged", [0.7, 0.9, 1, 1]),
        "Bush": obj("Bush", [mesh("sphere", [0.2, 0.6, 0.2, 1])], transform=at(0, 0, 0, scale=[1.5, 1.5, 1.5])),
        "Lamp": obj("Lamp", [mesh("cylinder", [0.6, 0.6, 0.6, 1])], transform=at(0, 0, 0, scale=[0.2, 3, 0.2])),
        "Rock": obj("Rock", [mesh("sphere", [0.55, 0.5, 0.45, 1])], transform=at(0, 0, 0, scale=[1.4, 0.9, 1.2])),
        "Cactus": obj("Cactus", [mesh("capsule", [0.3, 0.6, 0.3, 1])], transform=at(0, 0.8, 0, scale=[0.5, 1.6, 0.5])),
        # A bar turning over a side lane; like every moving hazard it strikes a runner once.
        "Spinner": obj("Spinner", [mesh("cube", [0.9, 0.2, 0.2, 1]), {"type": "RotatorY", "turnSpeed": 3}],
                       [obj("Edge", [trigger_box(), {"type": "AnyVolumeTrigger", "OnVolumeExitEvent": disarm}],
                            tag="Obstacle")],
                       transform=at(0, 0, 0, scale=[3, 0.5, 0.3])),
        "Block": obj("Block", [mesh("cube", [0.9, 0.1, 0.1, 1]), trigger_box()], tag="Obstacle"),
        "Barrier": obj("Barrier", [mesh("cube", [0.95, 0.55, 0.1, 1]), trigger_box()], tag="Obstacle",
                       transform=at(0, 0, 0, scale=[2, 0.6, 0.4])),
    }


def customer(name, z, side=1):
    # Stands beside the track; the plate over the track at the height of the second stack piece.
    x = 1.8 * side
    return obj(name, [mesh("capsule", [0.9, 0.7, 0.5, 1]), {"type": "Animator"}, {"type": "CustomerController"}],
               [obj("Bubble", [{"type": "SpeechBubble", "text": f"/Levels/{{level}}/{name}/Bubble", "foods": []},
                               label("RichTextLabel", "", 2)], transform=at(0, 2.6, 0)),
                # Its look is the size of its volume, not a plane's full ten units.
                obj("Plate", [trigger_box((3, 0.3, 0.6))],
                    [obj("Look", [mesh("plane", [1, 1, 1, 1])], transform=at(0, 0, 0, scale=[0.3, 1, 0.06]))],
                    tag="Plate", transform=at(-x, 2.4, 0))],
               transform=at(x, 0, z))


def candy_drop(cue_z, gate_z, x=-3.3):
    """The candy mission: as the runner passes the cue, three candies drop from a dispenser
    through a hoop at the side of the track, each counting once as it leaves the hoop."""
    release = [{"target": "/Levels/{level}/Candies", "method": "SetActive", "arg": True}]
    candies = [obj(f"Candy{i + 1}", [mesh("sphere", [1, 0.3, 0.6, 1]), {"type": "Rigidbody", "mass": 0.2},
                                     {"type": "SphereCollider", "radius": 0.5}],
                   tag="candy", transform=at(x, 5 + 1.6 * i, gate_z, scale=[0.5, 0.5, 0.5]))
               for i in range(3)]
    return [
        obj("CandyCue", [trigger_box((8, 3, 1), (0, 1.5, 0)), {"type": "AnyVolumeTrigger", "OnVolumeEnterEvent": release}],
            transform=at(0, 0, cue_z)),
        obj("Dispenser", [mesh("cylinder", [1, 0.45, 0.7, 1])], transform=at(x, 9.8, gate_z, scale=[1.4, 0.8, 1.4])),
        obj("CandyGate", [mesh("ringSegment", [1, 0.5, 0.8, 1]) | {"innerRadius": 0.6, "outerRadius": 0.8, "angle": 360},
                          trigger_box((1.4, 0.6, 1.4)), {"type": "VolumeTrigger", "missionType": "MISSION0"}],
            transform=at(x, 2.6, gate_z, scale=[1, 0.2, 1])),
        obj("Candies", [], candies, active=False),
    ]


def box_run(i, z, drop_z):
    # Carry the box from where it waits to its drop zone further on.
    return [obj(f"Box{i}", [mesh("cube", [0.8, 0.6, 0.3, 1]), {"type": "Rigidbody", "mass": 1},
                            {"type": "MeshCollider", "size": [0.8, 0.8, 0.8]}],
                tag="Box", transform=at(0, 0.4, z)),
            drop_zone(f"DropZone{i}", drop_z)]


def pit(name, x, z, length):
    return obj(name, [mesh("cube", [0.1, 0.15, 0.35, 1]), trigger_box(), {"type": "DeathZone"}],
               transform=at(x, 0.02, z, scale=[2.2, 0.1, length]))


def enemy(name, z):
    # At the height of the bottom piece: it knocks that one off.
    return obj(name, [mesh("cube", [0.5, 0.1, 0.5, 1]), trigger_box()], tag="Enemy",
               transform=at(0, 1.9, z, scale=[3, 0.3, 0.5]))


def enemy_wall(name, x, z):
    # A wall of enemies in a side lane takes the whole stack: from the bottom piece to above the
    # tallest stack a level gathers, and no higher, so it does not wall off the view.
    return obj(name, [mesh("cube", [0.5, 0.1, 0.5, 1]), trigger_box()], tag="Enemy",
               transform=at(x, 4.8, z, scale=[1.4, 6.4, 0.3]))


def bridge(z):
    # Hidden until the runner walks onto it; building it takes three planks.
    return obj("Bridge", [{"type": "MeshRenderer", "shape": "cube", "color": [0.6, 0.4, 0.2, 1], "enabled": False},
                          trigger_box((1, 1, 1)), {"type": "BridgeTrigger", "missionType": "MISSION3"}],
               transform=at(0, 0.1, z, scale=[3, 0.2, 4]))


def level_content(n, level):
    name = f"Level{n}"
    ground_length = level["finish"] + 25
    spawner = {
        "type": "ObjectSpawner", "player": "/Player",
        "otherTemplates": [kind for kind, _ in level["others"]] * 2,
        "otherOffset": [offset for _, offset in level["others"]] + [offset for _, offset in level["others2"]],
        "otherRotation": [[0, 0, 0]] * 8,
        "isOtherActive": [True] * 8,
        "collectibleTemplates": ["CrBanknote", "CrPlank", "JewelGem", "CaCandy", "IcCube"],
        "collectibleOffset": [[0, 0, 0]],
        "sideTemplates": level["sides"], "sideOffset": [[4.5, 0, 0], [4.2, 0, 0]],
        "sideRotation": [[0, 0, 0], [0, 0, 0]], "sideObjectMax": 14, "spawnLeft": True,
        "spawnRange": level["range"], "counterIncrement": 10,
        "collectibleSpacing": level["firstPickup"], "collectibleSpacingIncrement": level["pickupEvery"],
        "objectSpacing": 6, "objectSpacingIncrement": 12,
        "objectSpacingLeft": 9, "objectSpacingLeftIncrement": 12}
    content = [
        obj("Ground", [mesh("cube", level["ground"]), {"type": "BoxCollider", "size": [1, 1, 1]}],
            transform=at(0, -0.5, ground_length / 2 - 5, scale=[8, 1, ground_length])),
        obj("Track", [], [obj("Spawner", [spawner], transform=at(0, 0.6, 0))]),
        obj("Finish", [trigger_box((8, 6, 1), (0, 3, 0))], [finish_line()], tag="Finish",
            transform=at(0, 0.05, level["finish"])),
        bridge(level["bridge"]),
        *candy_drop(*level["candies"]),
        *level["features"],
        obj("Live", [], level["live"], active=False),
    ]
    for i, (z, drop_z) in enumerate(level["boxes"]):
        content += box_run(i + 1, z, drop_z)
    text = json.dumps(obj(name, [], content, active=False)).replace("{level}", name)
    return json.loads(text)


def live_path(n):
    return f"/Levels/Level{n}/Live"


def placed_template(name, template, x, z, y=0.5):
    return {"name": name, "template": template, "transform": at(x, y, z)}


def row(name, template, z, xs):
    return [placed_template(f"{name}{i + 1}", template, x, z) for i, x in enumerate(xs)]


# Level 1, the meadow: short and gentle. Boxes to carry early and close together, one enemy,
# a customer, the bridge, candies, a single slow slider near the end.
# Level 2, the canyon: longer, pits on both sides, boxes carried a long way, two enemies and two
# customers, the bridge over a chasm, two sliders.
# Level 3, the night: the longest; a coin rush, spinners guarding the side lanes, a gauntlet of
# three sliders, a wall of enemies with a gap in the middle.
LEVELS = [
    {"ground": [0.35, 0.55, 0.35, 1], "finish": 150, "range": 140, "firstPickup": 10, "pickupEvery": 12,
     "sides": ["Bush", "Lamp"],
     "others": [("Block", [-2.5, 0.5, 28]), ("Block", [2.5, 0.5, 64]), ("Barrier", [-2.2, 0.5, 100]),
                ("Block", [2.5, 0.5, 124])],
     "others2": [("Block", [2.5, 0.5, 28]), ("Block", [-2.5, 0.5, 64]), ("Barrier", [-2.2, 0.5, 100]),
                 ("Block", [-2.5, 0.5, 124])],
     "boxes": [(8, 16), (22, 30), (36, 44)], "bridge": 92, "candies": (60, 70),
     "features": [enemy("Enemy", 52), customer("Customer", 80), enemy_wall("EnemyWall", 2.8, 108),
                  pit("Pit", -2.9, 132, 6)],
     "live": [slider("Slider", live_path(1), 118, "end", 2.5)]},
    {"ground": [0.62, 0.52, 0.36, 1], "finish": 190, "range": 180, "firstPickup": 6, "pickupEvery": 9,
     "sides": ["Rock", "Cactus"],
     "others": [("Barrier", [2.2, 0.5, 20]), ("Block", [-2.5, 0.5, 48]), ("Block", [2.5, 0.5, 138]),
                ("Barrier", [-2.2, 0.5, 160])],
     "others2": [("Barrier", [-2.2, 0.5, 20]), ("Block", [2.5, 0.5, 48]), ("Block", [-2.5, 0.5, 138]),
                 ("Barrier", [2.2, 0.5, 160])],
     "boxes": [(12, 40), (66, 100), (140, 150)], "bridge": 95, "candies": (150, 162),
     "features": [pit("PitLeft1", -2.9, 32, 10), pit("PitRight1", 2.9, 58, 10),
                  pit("ChasmLeft", -2.6, 95, 8), pit("ChasmRight", 2.6, 95, 8),
                  enemy("Enemy1", 44), enemy("Enemy2", 118), customer("Customer1", 75, -1),
                  customer("Customer2", 128), enemy_wall("EnemyWall", -2.8, 176), pit("PitRight2", 2.9, 176, 8)],
     "live": [slider("Slider1", live_path(2), 84, "end", 3.5), slider("Slider2", live_path(2), 168, "end", 4)]},
    {"ground": [0.3, 0.35, 0.55, 1], "finish": 240, "range": 230, "firstPickup": 40, "pickupEvery": 8,
     "sides": ["Lamp", "Lamp"],
     "others": [("Block", [-2.5, 0.5, 160]), ("Block", [2.5, 0.5, 186]), ("Barrier", [-2.2, 0.5, 206]),
                ("Block", [2.5, 0.5, 226])],
     "others2": [("Block", [2.5, 0.5, 160]), ("Block", [-2.5, 0.5, 186]), ("Barrier", [2.2, 0.5, 206]),
                 ("Block", [-2.5, 0.5, 226])],
     "boxes": [(150, 158), (196, 204), (214, 222)], "bridge": 176, "candies": (124, 134),
     "features": [*[pickup(f"Note{i + 1}", "banknote", 8 + 3 * i, [0.3, 0.8, 0.3, 1], x=(-1.5, 0, 1.5)[i % 3])
                    for i in range(9)],
                  pickup("Gem1", "jewel", 44, [0.3, 0.6, 1, 1], "sphere", x=-1.5),
                  pickup("Gem2", "jewel", 48, [0.3, 0.6, 1, 1], "sphere", x=1.5),
                  enemy("Enemy", 140), enemy_wall("WallLeft", -2.2, 146), enemy_wall("WallRight", 2.2, 146),
                  customer("Customer", 188)],
     "live": [placed_template("Spinner1", "Spinner", 2.6, 60, 0.6), placed_template("Spinner2", "Spinner", -2.6, 76, 0.6),
              placed_template("Spinner3", "Spinner", 2.6, 92, 0.6),
              slider("Slider1", live_path(3), 102, "end", 4), slider("Slider2", live_path(3), 110, "middle", 4),
              slider("Slider3", live_path(3), 118, "end", 4)]},
]


def levels_runner():
    player = runner()
    fields = next(c for c in player["components"] if c["type"] == "Player")
    fields["crate"] = ["CrPlankPiece", "CaCandyPiece", "IcCubePiece"]
    stack = player["children"][0]
    stack["children"] = [crate_piece(name, 0.5 * i) for i, name in enumerate(["HamCrate1", "HamCrate2", "HamCrate3"])]
    return player


def piece_templates():
    # Every piece is a crate: enemies knock it off, plates take it, customers judge it by name.
    return {f"{prefix}Piece": obj(f"{prefix}Piece", [mesh("cube", color)], [crate_volume(prefix)],
                                  transform=at(0, 0, 0, scale=[0.8, 0.4, 0.8]))
            for prefix, color in (("CrPlank", [0.75, 0.5, 0.25, 1]), ("CaCandy", [1, 0.4, 0.7, 1]),
                                  ("IcCube", [0.7, 0.9, 1, 1]))}


def levels_scene():
    tasks = [3, 0, 3, 1, 0, 0, 0, 0, 0, 0]
    missions = {"levelCount": LEVEL_COUNT, "enemyCount": [0] * LEVEL_COUNT,
                "remainingTasks": tasks, "totalTasks": list(tasks), "clearedTasks": [0] * 10,
                "buildCost": [0, 0, 0, 3, 0, 0, 0, 0, 0, 0],
                "OnMissionComplete": [[] for _ in range(10)]}
    # Building the bridge spends the planks it needs: the top three pieces fly to the counter.
    missions["OnMissionComplete"][3] = [{"target": "/Player", "component": "Player",
                                         "method": "HandleDeStacking", "arg": 3}]
    missions["timelines"] = ["/Timelines/Timeline0"]
    levels = [level_content(n + 1, level) for n, level in enumerate(LEVELS)]
    tilt = 50
    scene_objects = playing_scene_objects(missions, rig_offset=[0, 12, -7], rig_tilt=tilt, label_at=(0, 1, 7))
    # Past six pieces the rig backs away along its view, as far again as a piece is tall, so
    # the runner keeps its place on the screen and the camera stays above the stack's top.
    back = [0, round(0.7 * math.sin(math.radians(tilt)), 4), round(-0.7 * math.cos(math.radians(tilt)), 4)]
    rig = next(o for o in scene_objects if o["name"] == "CameraRig")
    rig["components"].append({"type": "StackFraming", "player": "/Player", "freePieces": 6, "perPiece": back})
    return {"objects": [
        *scene_objects,
        *shop_objects(),
        obj("Levels", [{"type": "LevelSelector", "levels": [f"/Levels/Level{n + 1}" for n in range(LEVEL_COUNT)]}],
            levels),
        with_character_shop(levels_runner()),
        canvas("Carry the crates to the finish!", [live_path(n + 1) for n in range(LEVEL_COUNT)], rewards=True,
               shop=True, hidden_on_play=[LEVEL_LABEL]),
    ]}


if __name__ == "__main__":
    for stale in TEMPLATES.glob("*.json"):
        stale.unlink()
    for name, template in {**test_level_templates(), **level_templates(), **piece_templates()}.items():
        write_template(name, template)
    write("Levels.json", levels_scene())
    write("TestLevel.json", test_level_scene())
    write("Spine.json", level_scene())
    # The destructibles and ray-tool levels share the templates folder cleared above.
    import runner_content_scenes
    runner_content_scenes.write_all()
