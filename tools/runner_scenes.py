#!/usr/bin/env python3
"""Writes the runner game mode's scene files under assets/runner/scenes/.

The scenes are large and repetitive, so they are generated; run this after changing it and
commit both the script and its output."""
import json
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


def rect(x, y, w=200, h=80):
    return {"type": "RectTransform", "anchoredPosition": [x, y], "sizeDelta": [w, h]}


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


def labelled_button(name, x, y, sprite, text, button=None, w=500, h=160):
    return obj(name, [rect(x, y, w, h), image(sprite), button or {"type": "Button"}],
               [obj("Label", [rect(0, 0, w, h), label("TextLabel", text, 64)])])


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


def main_menu_view():
    return obj("MainMenuView",
               [rect(0, 0, 1080, 1920),
                {"type": "MainMenuView", "playButton": "/Canvas/MainMenuView/PlayButton",
                 "coinText": "/Canvas/MainMenuView/CoinText"}],
               [labelled_button("PlayButton", 0, -400, "button-play", "PLAY"),
                obj("CoinText", [rect(380, 860, 240, 80), label("RichTextLabel", "0", 48)])])


def counter_panel(name, x, text_name, sprite, tag):
    # Flying pickup icons find their counter by this tag.
    return obj(name, [rect(x, 740, 240, 80), image(sprite)],
               [obj(text_name, [rect(40, 0, 160, 80), label("RichTextLabel", "0", 44)])], tag=tag)


def dialogue_panel(name, y, speaker, line):
    return obj(name, [rect(0, y, 900, 200), image("dialogue-panel")],
               [obj("Name", [rect(-300, 60, 300, 60), label("TextLabel", speaker, 40)]),
                obj("Dialog", [rect(0, -20, 800, 100), label("TextLabel", line, 44)]),
                obj("Emot", [rect(380, 0, 100, 100), label("RichTextLabel", "<sprite=0>", 64)])])


def hud():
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
                 "textwaitInterval": 0.02, "feedbacktextPos": [0, 400, 0],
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
               [obj("ProgressBar", [rect(0, 840, 700, 60)],
                    [obj("Fill", [rect(0, 0, 600, 40), image("bar-fill", [1, 0.8, 0.1, 1], fillAmount=0)]),
                     obj("CLevelText", [rect(-340, 0, 80, 80), label("TextLabel", "1", 48)]),
                     obj("NLevelText", [rect(340, 0, 80, 80), label("TextLabel", "2", 48)])]),
                counter_panel("CoinPanel", -380, "CoinText", "panel-coin", "banknoteP"),
                counter_panel("PlankPanel", 0, "PlankText", "panel-plank", "plankP"),
                counter_panel("JewelPanel", 380, "JewelText", "panel-jewel", "jewelP"),
                obj("ScoreText", [rect(0, 600, 600, 120), label("TextLabel", "", 96)]),
                obj("RescueText", [rect(0, 480, 800, 80), label("TextLabel", "", 48)]),
                obj("CollectorText", [rect(0, 200, 600, 80), label("TextLabel", "", 56)]),
                obj("ScorePanel", [rect(-380, 640, 240, 60)],
                    [obj("Coins", [rect(0, 0, 240, 60), label("TextLabel", "0", 36)]),
                     obj("Best", [rect(0, -50, 240, 60), label("TextLabel", "0", 36)]),
                     obj("Balance", [rect(0, -100, 240, 60), label("TextLabel", "0", 36)])]),
                obj("FeedbackText", [rect(0, 0, 800, 120), label("RichTextLabel", "", 64)], active=False),
                dialogue_panel("PlayerMenu", -300, "Runner", "Let's go!"),
                dialogue_panel("StatusMenu", 300, "Status", "Collect the planks!"),
                # Rests off screen; slides in when play starts.
                obj("MissionMenu", [rect(0, 300, 900, 200), image("mission-panel")],
                    [obj("MissionText", [rect(0, 0, 860, 160), label("TextLabel", "Reach the finish!", 44)])]),
                obj("PauseButton", [rect(460, 880, 120, 120), image("button-pause"),
                                    bound_button("/Canvas/MainMenu", "MainMenu", "PauseGame")]),
                # Scene-bound ends of a level: the win display after 2 s, or the loss.
                labelled_button("WinControl", -250, -820, "button-finish", "FINISH",
                                bound_button("/GameManager", "GameManager", "WaitForGivenTime", 2), 300, 120),
                labelled_button("LoseControl", 250, -820, "button-give-up", "GIVE UP",
                                bound_button("/GameManager", "GameManager", "GameOver"), 300, 120)])


def win_view():
    coins = [obj(f"Coin{i}", [rect(-200 + 200 * i, 200, 120, 120), image("coin"), {"type": "Animator"}])
             for i in range(3)]
    return obj("WinView",
               [rect(0, 0, 1080, 1920),
                {"type": "WinView", "nextButton": "/Canvas/WinView/NextButton",
                 "coins": [f"/Canvas/WinView/Coins/Coin{i}" for i in range(3)],
                 "coinText": "/Canvas/WinView/CoinText", "rescueText": "/Canvas/WinView/RescueText"}],
               [obj("Title", [rect(0, 500, 900, 200), label("TextLabel", "LEVEL COMPLETE!", 96)]),
                obj("Coins", [rect(0, 0, 800, 200)], coins),
                obj("CoinText", [rect(0, 0, 400, 100), label("RichTextLabel", "0", 72)]),
                obj("RescueText", [rect(0, -150, 800, 100), label("RichTextLabel", "", 48)]),
                labelled_button("NextButton", 0, -500, "button-next", "NEXT")],
               active=False)


def lose_view():
    return obj("LoseView",
               [rect(0, 0, 1080, 1920), {"type": "LoseView", "loseButton": "/Canvas/LoseView/LoseButton"}],
               [obj("Title", [rect(0, 500, 900, 200), label("TextLabel", "TRY AGAIN", 96)]),
                labelled_button("LoseButton", 0, -500, "button-retry", "RETRY")],
               active=False)


def main_menu():
    return obj("MainMenu",
               [rect(0, 0, 1080, 1920),
                {"type": "MainMenu", "BG": "/Canvas/MainMenu/BG",
                 "spr": ["bg-sunrise", "bg-noon", "bg-dusk", "bg-night"],
                 "pauseScreen": "/Canvas/MainMenu/PauseScreen"}],
               [obj("BG", [rect(0, 0, 1080, 1920), image("bg-noon", [1, 1, 1, 0.25])]),
                obj("PauseScreen", [rect(0, 0, 1080, 1920), image("dim", [0, 0, 0, 0.6])],
                    [obj("Label", [rect(0, 200, 800, 200), label("TextLabel", "PAUSED", 96)]),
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


def canvas():
    return obj("Canvas", [{"type": "Canvas", "referenceResolution": [1080, 1920]}],
               [main_menu(), main_menu_view(), hud(), win_view(), lose_view()])


def game_manager(**missions):
    fields = {"type": "GameManager", "levelCount": 3, "enemyCount": [0, 0, 0], "levelNo": "/LevelLabel"}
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
        canvas(),
    ]}


# --- The test level: the runner's pieces on a short straight track, through real physics. ---

def at(x, y, z, rotation=None, scale=None):
    t = {"position": [x, y, z]}
    if rotation:
        t["rotation"] = rotation
    if scale:
        t["scale"] = scale
    return t


def mesh(shape, color):
    return {"type": "MeshRenderer", "shape": shape, "color": color}


def trigger_box(size=(1, 1, 1), center=(0, 0, 0)):
    return {"type": "BoxCollider", "isTrigger": True, "size": list(size), "center": list(center)}


def effect(name, color, lifetime=1.0):
    return obj(name, [{"type": "ParticleEffect", "lifetime": lifetime, "color": color, "startSize": 0.4,
                       "emissionCount": 12}])


def icon(name, tag, sprite):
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
        "BanknoteUI": icon("BanknoteUI", "BanknoteUI", "icon-banknote"),
        "PlankUI": icon("PlankUI", "PlankUI", "icon-plank"),
        "JewelUI": icon("JewelUI", "JewelUI", "icon-jewel"),
        "PlankPiece": obj("PlankPiece", [mesh("cube", [0.75, 0.5, 0.25, 1])], transform=at(0, 0, 0, scale=[0.9, 0.2, 0.5])),
        "FloatingScore": obj("FloatingScore", [label("TextLabel3D", "", 4, [1, 1, 0.3, 1]),
                                               {"type": "FloatingText"}]),
    }


def pickup(name, tag, z, color, shape="cube", x=0, extra=None):
    components = [mesh(shape, color), trigger_box((0.8, 0.8, 0.8))] + (extra or [])
    return obj(name, components, tag=tag, transform=at(x, 0.6, z))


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
        track.append(obj(f"DropZone{i + 1}", [mesh("plane", [0.9, 0.9, 0.2, 1]), trigger_box((3, 1, 1.5))],
                         tag="DropPlane", transform=at(0, 0.05, z + 6)))
    coins = [obj(f"PickCoin{i + 1}", [mesh("cylinder", [1, 0.8, 0, 1]), trigger_box((0.7, 0.7, 0.7)),
                                      {"type": "Collectible"}],
                 tag="coin", transform=at(0, 0.6, 2 * i)) for i in range(3)]
    track.append(obj("Collector", [{"type": "Collector", "_text": "/Canvas/HUD/CollectorText",
                                    "_gatherables": [f"/Collector/PickCoin{i + 1}" for i in range(3)]}],
                     coins, transform=at(0, 0, 62)))
    track.append(obj("Swinger", [mesh("cube", [0.9, 0.2, 0.2, 1]), trigger_box(),
                                 {"type": "MoveUpAndDown", "speed": 3, "distance": 3, "right": True}],
                     tag="Obstacle", transform=at(2.5, 0.5, 75)))
    track.append(obj("Obstacle", [mesh("cube", [0.9, 0.1, 0.1, 1]), trigger_box()],
                     tag="Obstacle", transform=at(2.5, 0.5, 85, scale=[1.5, 1, 1])))
    track.append(obj("Finish", [mesh("plane", [1, 1, 1, 1]), trigger_box((8, 2, 1))],
                     tag="Finish", transform=at(0, 0.05, 95)))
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
                {"type": "Score", "coinText": "/Canvas/HUD/ScorePanel/Coins",
                 "highScoreUI": "/Canvas/HUD/ScorePanel/Best", "testText": "/Canvas/HUD/ScorePanel/Balance",
                 "floatingText": "FloatingScore"},
                {"type": "RunnerMover", "playerSpeed": 6, "turnSpeed": 6, "trackHalfWidth": 3}],
               [obj("Stack", transform=at(0, 1.9, -0.3)),  # first child: the stack holder
                obj("JointPoint", transform=at(0, 1.0, 0.6)),
                obj("Model", [mesh("capsule", [0.2, 0.4, 0.9, 1])], transform=at(0, 0.9, 0)),
                audio_source("AttackSound", "attack", 0.4), audio_source("HitSound", "hit", 0.3)],
               tag="Player")


def playing_scene_objects(missions, rig_offset, rig_tilt):
    # What every playable runner scene has besides its runner, track and canvas.
    return [
        game_manager(**missions),
        obj("LevelLabel", [label("TextLabel3D", "LEVEL", 8)], transform=at(0, 4, 10)),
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
        runner(),
        *test_level_track(),
        canvas(),
    ]}


def write(name, scene):
    SCENES.mkdir(parents=True, exist_ok=True)
    with open(SCENES / name, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


def write_template(name, template):
    TEMPLATES.mkdir(parents=True, exist_ok=True)
    with open(TEMPLATES / f"{name}.json", "w") as f:
        json.dump(template, f, indent=1)
        f.write("\n")


# --- The levels: one scene, the level flow's build index 0, with one content root per level
# of the cycle; LevelSelector shows the one the saved level asks for. ---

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

    return {
        "CrBanknote": spawned("CrBanknote", "banknote", [0.3, 0.8, 0.3, 1]),
        "CrPlank": spawned("CrPlank", "plank", [0.75, 0.5, 0.25, 1]),
        "JewelGem": spawned("JewelGem", "jewel", [0.3, 0.6, 1, 1], "sphere"),
        "CaCandy": spawned("CaCandy", "Untagged", [1, 0.4, 0.7, 1], "sphere"),
        "IcCube": spawned("IcCube", "Untagged", [0.7, 0.9, 1, 1]),
        "Bush": obj("Bush", [mesh("sphere", [0.2, 0.6, 0.2, 1])], transform=at(0, 0, 0, scale=[1.5, 1.5, 1.5])),
        "Lamp": obj("Lamp", [mesh("cylinder", [0.6, 0.6, 0.6, 1])], transform=at(0, 0, 0, scale=[0.2, 3, 0.2])),
        "Spinner": obj("Spinner", [mesh("cube", [0.9, 0.2, 0.2, 1]), trigger_box(),
                                   {"type": "RotatorY", "turnSpeed": 3}], tag="Obstacle",
                       transform=at(0, 0, 0, scale=[2, 0.5, 0.3])),
        "Block": obj("Block", [mesh("cube", [0.9, 0.1, 0.1, 1]), trigger_box()], tag="Obstacle"),
    }


def customer(name, z, x=1.8):
    return obj(name, [mesh("capsule", [0.9, 0.7, 0.5, 1]), {"type": "Animator"}, {"type": "CustomerController"}],
               [obj("Bubble", [{"type": "SpeechBubble", "text": f"/Levels/{{level}}/{name}/Bubble", "foods": []},
                               label("RichTextLabel", "", 2)], transform=at(0, 2.6, 0)),
                # The plate sits over the track at the height of the second stack piece.
                obj("Plate", [mesh("plane", [1, 1, 1, 1]), trigger_box((3, 0.3, 0.6))], tag="Plate",
                    transform=at(-x, 2.4, 0))],
               transform=at(x, 0, z))


def level_content(n, layout):
    name = f"Level{n}"
    ground_length = layout["finish"] + 20
    content = [
        obj("Ground", [mesh("cube", layout["ground"]), {"type": "BoxCollider", "size": [1, 1, 1]}],
            transform=at(0, -0.5, ground_length / 2 - 5, scale=[8, 1, ground_length])),
        obj("Track", [], [obj("Spawner", [{
            "type": "ObjectSpawner", "player": "/Player",
            "otherTemplates": ["Block", "Spinner", "Block", "Spinner"] * 2,
            "otherOffset": [[-2.5, 0.5, z] for z in layout["others"]] * 2,
            "otherRotation": [[0, 0, 0]] * 8,
            "isOtherActive": [True] * 8,
            "collectibleTemplates": ["CrBanknote", "CrPlank", "JewelGem", "CaCandy", "IcCube"],
            "collectibleOffset": [[0, 0, 0]],
            "sideTemplates": ["Bush", "Lamp"], "sideOffset": [[4.5, 0, 0], [4.2, 0, 0]],
            "sideRotation": [[0, 0, 0], [0, 0, 0]], "sideObjectMax": 12, "spawnLeft": True,
            "spawnRange": layout["range"], "counterIncrement": 10,
            "collectibleSpacing": 8, "collectibleSpacingIncrement": 10,
            "objectSpacing": 6, "objectSpacingIncrement": 10,
            "objectSpacingLeft": 9, "objectSpacingLeftIncrement": 10}], transform=at(0, 0.6, 0))]),
        # An enemy at the height of the bottom piece knocks it off.
        obj("Enemy", [mesh("cube", [0.5, 0.1, 0.5, 1]), trigger_box()], tag="Enemy",
            transform=at(0, 1.9, layout["enemy"], scale=[3, 0.3, 0.5])),
        # A wall of enemies on the right takes the whole stack.
        obj("EnemyWall", [mesh("cube", [0.5, 0.1, 0.5, 1]), trigger_box()], tag="Enemy",
            transform=at(2.8, 5, layout["wall"], scale=[1.2, 10, 0.5])),
        customer("Customer", layout["plate"]),
        obj("Bridge", [{"type": "MeshRenderer", "shape": "cube", "color": [0.6, 0.4, 0.2, 1], "enabled": False},
                       trigger_box((1, 1, 1)), {"type": "BridgeTrigger", "missionType": "MISSION3"}],
            transform=at(0, 0.1, layout["bridge"], scale=[3, 0.2, 4])),
        obj("CandyGate", [trigger_box((2, 2, 1)), {"type": "VolumeTrigger", "missionType": "MISSION0"}],
            transform=at(-3.5, 0.5, layout["candy"])),
        obj("Candy", [mesh("sphere", [1, 0.3, 0.6, 1]), {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                      trigger_box((0.5, 0.5, 0.5)),
                      {"type": "MoveUpAndDown", "speed": 2, "distance": 2, "right": True}],
            tag="candy", transform=at(-3.5, 0.5, layout["candy"])),
        obj("Pit", [mesh("cube", [0.1, 0.2, 0.6, 1]), trigger_box(), {"type": "DeathZone"}],
            transform=at(-2.8, 0.5, layout["pit"], scale=[1.2, 1, 3])),
        obj("Finish", [mesh("plane", [1, 1, 1, 1]), trigger_box((8, 6, 1), (0, 3, 0))], tag="Finish",
            transform=at(0, 0.05, layout["finish"])),
        # A hazard sliding back and forth along the right edge.
        obj("Slider", [mesh("cube", [0.9, 0.3, 0.1, 1]), trigger_box(),
                       {"type": "MoveUpAndDown", "speed": 4, "distance": 4, "right": True}],
            tag="Obstacle", transform=at(2.5, 0.5, layout["slider"])),
    ]
    # The box mission: carry each box to the drop zone just ahead of it.
    for i, z in enumerate(layout["boxes"]):
        content.append(obj(f"Box{i + 1}", [mesh("cube", [0.8, 0.6, 0.3, 1]), {"type": "Rigidbody", "mass": 1},
                                           {"type": "MeshCollider", "size": [0.8, 0.8, 0.8]}],
                           tag="Box", transform=at(0, 0.4, z)))
        content.append(obj(f"DropZone{i + 1}", [mesh("plane", [0.9, 0.9, 0.2, 1]), trigger_box((3, 1, 1.5))],
                           tag="DropPlane", transform=at(0, 0.05, z + 6)))
    text = json.dumps(obj(name, [], content, active=False)).replace("{level}", name)
    return json.loads(text)


LEVEL_LAYOUTS = [
    {"ground": [0.35, 0.55, 0.35, 1], "range": 150, "others": [30, 70, 110, 130], "enemy": 40, "wall": 55,
     "plate": 65, "bridge": 90, "candy": 100, "pit": 120, "finish": 160, "slider": 135, "boxes": [12, 72, 138]},
    {"ground": [0.55, 0.5, 0.35, 1], "range": 150, "others": [25, 60, 95, 125], "enemy": 35, "wall": 50,
     "plate": 80, "bridge": 105, "candy": 70, "pit": 115, "finish": 160, "slider": 140, "boxes": [12, 85, 130]},
    {"ground": [0.4, 0.45, 0.6, 1], "range": 180, "others": [40, 85, 120, 150], "enemy": 60, "wall": 75,
     "plate": 95, "bridge": 130, "candy": 110, "pit": 140, "finish": 190, "slider": 165, "boxes": [12, 100, 170]},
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
    levels = [level_content(n + 1, layout) for n, layout in enumerate(LEVEL_LAYOUTS)]
    return {"objects": [
        *playing_scene_objects(missions, rig_offset=[0, 7, -9], rig_tilt=28),
        obj("Levels", [{"type": "LevelSelector", "levels": [f"/Levels/Level{n + 1}" for n in range(LEVEL_COUNT)]}],
            levels),
        levels_runner(),
        canvas(),
    ]}


if __name__ == "__main__":
    for name, template in {**test_level_templates(), **level_templates(), **piece_templates()}.items():
        write_template(name, template)
    write("Levels.json", levels_scene())
    write("TestLevel.json", test_level_scene())
    write("Spine.json", level_scene())
