#!/usr/bin/env python3
"""Writes the race game mode under assets/race/: its build list and scenes.

Scene 0 is the menu (the player's name and the saved level), scenes 1 to 3 are the race levels
of the cycle, each a closed track round an infield, and scene 4 tries out the camera rigs. The
tracks are laid out from a few numbers, so they are generated; run this after changing it and
commit both the script and its output."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import runner_scenes as rs  # noqa: E402  (scene-file pieces)

ROOT = pathlib.Path(__file__).resolve().parent.parent
MODE = ROOT / "assets" / "race"

obj, at, mesh, rect, image = rs.obj, rs.at, rs.mesh, rs.rect, rs.image

LANE = 8  # track width
# Across the lane, from the racing direction's left to its right; the player has the second.
LANES = [-3, -1, 1, 3]
PLAYER_LANE = 1
BOT_NAMES = 3  # bots take Names.BotNames 0, 1 and 2
ORANGE, GRAY = "trophy-amber", "trophy-lost-grey"  # drawn orange and grey-blue
RACER_COLORS = [[0.25, 0.5, 0.95, 1], [0.9, 0.3, 0.25, 1], [0.3, 0.75, 0.35, 1], [0.85, 0.55, 0.9, 1]]
PLAYER_COLOR = [1, 0.8, 0.15, 1]

# The cycle: the infield's half extents, pillars standing in the lanes (as fractions of the
# straights) and the bots' speeds; the player walks at 3 and sprints at 8.
LEVELS = [
    {"infield": (10, 26), "pillars": [], "bots": [5.2, 5.6, 6.0], "laps": 1},
    {"infield": (14, 34), "pillars": [(1, 0.15), (-1, -0.2)], "bots": [5.8, 6.2, 6.6], "laps": 1},
    {"infield": (12, 44), "pillars": [(1, 0.3), (1, -0.1), (-1, 0.1), (-1, -0.35)],
     "bots": [6.4, 6.8, 7.2], "laps": 1},
]
LEVEL_COUNT = len(LEVELS)
PLAYER = {"walkSpeed": 3, "sprintSpeed": 8}


def label(text, size=48, color=None):
    return rs.label("TextLabel", text, size, color)


def call(target, component, method, arg=None):
    c = {"target": target, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def show(target, active):
    return {"target": target, "method": "SetActive", "arg": active}


def button(name, x, y, w, h, sprite, text, calls, size=64):
    return obj(name, [rect(x, y, w, h), image(sprite), {"type": "Button", "onClick": calls}],
               [obj("Label", [rect(0, 0, w, h), label(text, size)])])


def solid(name, color, position, scale):
    return obj(name, [mesh("cube", color), {"type": "BoxCollider", "size": [1, 1, 1]}],
               transform=at(*position, scale=scale))


# --- A race level: the track, its gates, the racers, the camera and the screens. ---

class Track:
    """A rectangle of ground round an infield; racers go up the right straight (+z), left
    along the top, down the left straight and back along the bottom."""

    def __init__(self, infield):
        self.ix, self.iz = infield
        self.cx, self.cz = self.ix + LANE / 2, self.iz + LANE / 2  # the lanes' middles
        self.start_z = -0.55 * self.iz

    def gates(self):
        """The checkpoints in racing order: position and facing (degrees about y)."""
        cx, cz, z = self.cx, self.cz, 0.55 * self.iz
        return [((cx, -z), 0), ((cx, z), 0), ((0, cz), -90), ((-cx, z), 180), ((-cx, -z), 180),
                ((0, -cz), 90)]

    def finish(self):
        return (self.cx, self.start_z - 4), 0

    def world(self, pillars):
        ox, oz = self.ix + LANE, self.iz + LANE
        wall = [0.9, 0.9, 0.92, 1]
        objects = [
            solid("Ground", [0.42, 0.42, 0.46, 1], (0, -0.5, 0), [2 * ox, 1, 2 * oz]),
            # Too high to step on, so the navigation mesh goes round it.
            solid("Infield", [0.4, 0.7, 0.35, 1], (0, 0.6, 0), [2 * self.ix, 1.2, 2 * self.iz]),
            solid("WallNorth", wall, (0, 0.5, oz + 0.5), [2 * ox + 2, 1, 1]),
            solid("WallSouth", wall, (0, 0.5, -oz - 0.5), [2 * ox + 2, 1, 1]),
            solid("WallEast", wall, (ox + 0.5, 0.5, 0), [1, 1, 2 * oz]),
            solid("WallWest", wall, (-ox - 0.5, 0.5, 0), [1, 1, 2 * oz]),
        ]
        for i, (side, along) in enumerate(pillars):
            objects.append(solid(f"Pillar{i + 1}", [0.95, 0.5, 0.2, 1],
                                 (side * (self.cx + (1.5 if i % 2 else -1.5)), 1, along * self.iz),
                                 [2, 2, 2]))
        return objects


def gate(name, tag, position, facing, color):
    (x, z) = position
    posts = [obj(f"Post{side}", [mesh("cylinder", color)],
                 transform=at(side * LANE / 2, 1.25, 0, scale=[0.3, 1.25, 0.3])) for side in (-1, 1)]
    banner = obj("Banner", [mesh("cube", color)], transform=at(0, 2.6, 0, scale=[LANE, 0.3, 0.15]))
    return obj(name, [{"type": "BoxCollider", "isTrigger": True, "size": [LANE, 3, 2], "center": [0, 1.5, 0]}],
               posts + [banner], tag=tag, transform=at(x, 0, z, rotation=[0, facing, 0]))


def gates(track):
    checkpoints = [gate(f"Gate{i + 1}", "CheckPoint", position, facing, [0.2, 0.6, 1, 1])
                   for i, (position, facing) in enumerate(track.gates())]
    position, facing = track.finish()
    finish = gate("Finish", "Finish", position, facing, [1, 1, 1, 1])
    finish["children"].append(obj("Line", [mesh("cube", [1, 1, 1, 1])], transform=at(0, 0.01, 0, scale=[LANE, 0.02, 1])))
    return obj("Track", [], checkpoints + [finish])


def course():
    """Where the drivers head: from the second checkpoint round, over the finish, to the first."""
    names = [f"/Track/Gate{i + 1}" for i in range(6)]
    return names[1:] + ["/Track/Finish", names[0]]


def racer(name, lane, track, color, extra):
    return obj(name,
               [{"type": "NavMeshAgent", "speed": 3, "acceleration": 20, "radius": 0.45, "height": 1.8},
                {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                {"type": "CapsuleCollider", "isTrigger": True, "radius": 0.45, "height": 1.8, "center": [0, 0.9, 0]},
                {"type": "RankingSystem"},
                {"type": "RaceDriver", "course": course(), "laneOffset": lane}] + extra,
               [obj("Body", [mesh("capsule", color)], transform=at(0, 0.9, 0, scale=[0.9, 0.9, 0.9])),
                obj("Nose", [mesh("cube", [0.1, 0.1, 0.1, 1])], transform=at(0, 1.3, 0.4, scale=[0.25, 0.2, 0.3]))],
               transform=at(track.cx + lane, 0, track.start_z))


def racers(track, bot_speeds):
    """The player and the bots across the start, inside the first checkpoint."""
    children = []
    bot = 0
    for i, lane in enumerate(LANES):
        if i == PLAYER_LANE:
            children.append(racer("Player", lane, track, PLAYER_COLOR, [{"type": "RacePlayer", **PLAYER}]))
            children[-1]["tag"] = "Player"
            continue
        r = racer(f"Bot{bot + 1}", lane, track, RACER_COLORS[bot],
                  [{"type": "RaceBot", "nameIndex": bot % BOT_NAMES}])
        r["components"][0]["speed"] = bot_speeds[bot]
        children.append(r)
        bot += 1
    return obj("Racers", [], children)


MEDALS = [("1st", [1, 0.8, 0.2, 1]), ("2nd", [0.8, 0.82, 0.88, 1]), ("3rd", [0.8, 0.5, 0.25, 1])]


def places_row(name, y, place):
    text, color = MEDALS[place]
    return obj(name, [rect(0, y, 460, 70)],
               [obj("Medal", [rect(-190, 0, 60, 60), image("coin-medal-white", color)]),
                obj("Place", [rect(-120, 0, 80, 60), rs.label("TextLabel", text, 40)]),
                obj("Name", [rect(70, 0, 280, 60), rs.label("TextLabel", "", 44)])])


def in_race_panel():
    rows = [places_row(row, 60 - 60 * i, i) for i, row in enumerate(("First", "Second", "Third"))]
    names = [f"/GameUI/InGame/Places/{row}/Name" for row in ("First", "Second", "Third")]
    # The standings wait for GO: during the countdown everyone is level.
    return obj("InGame", [rect(0, 0, 1080, 1920),
                          {"type": "InGame", "namesTxt": names, "thirdPlaceImg": "/GameUI/InGame/Places/Third/Medal"}],
               [obj("Places", [rect(-270, 780, 500, 220), image("panel-places", [1, 1, 1, 0.7])], rows,
                    active=False),
                obj("Hint", [rect(0, -780, 900, 90), label("HOLD TO RUN", 56, [1, 1, 1, 0.85])])])


def leaderboard():
    rows = [places_row(f"Rank{i + 1}", 300 - 100 * i, i) for i in range(3)]
    ranks = [f"/GameUI/LeaderboradPanel/Rank{i + 1}/Name" for i in range(3)]
    return obj("LeaderboradPanel",
               [rect(0, 0, 1080, 1920), image("", [0, 0, 0, 0.6]), {"type": "LevelFinish", "rankText": ranks}],
               [obj("Title", [rect(0, 560, 900, 140), label("RESULTS", 110)]),
                *rows,
                obj("LevelCaption", [rect(0, 30, 400, 70), label("LEVEL", 48, [1, 1, 1, 0.8])]),
                obj("CurrentLevel", [rect(-230, -90, 160, 120), label("1", 96)]),
                # The result's sprite between the level played and the next.
                obj("Fill", [rect(0, -90, 170, 170), image(ORANGE)]),
                obj("NextLevelText", [rect(230, -90, 160, 120), label("2", 96)]),
                # A lost race goes on to no next level: this stands in its place.
                obj("Lost", [rect(0, -230, 600, 90), label("RACE LOST", 64, [1, 0.75, 0.5, 1])],
                    active=False),
                button("NextLevel", 0, -420, 520, 170, "button-next", "NEXT",
                       [call("/GameUI", "GameUI", "NextLevel")]),
                button("Exit", 0, -640, 400, 130, "button-exit", "EXIT", [call("/GameUI", "GameUI", "Exit")], 52)],
               active=False)


def game_ui():
    board = "/GameUI/LeaderboradPanel"
    return obj("GameUI",
               [{"type": "Canvas", "referenceResolution": [1080, 1920]},
                {"type": "GameUI", "inGame": "/GameUI/InGame", "leaderborad": board, "countText": "/GameUI/Count",
                 "currentLevelText": f"{board}/CurrentLevel", "nextLevelText": f"{board}/NextLevelText",
                 "fill": f"{board}/Fill", "oragne": ORANGE, "gray": GRAY}],
               [in_race_panel(),
                obj("Count", [rect(0, 200, 600, 300), label("3", 260, [1, 1, 1, 1])]),
                leaderboard()])


def level_scene(n):
    level = LEVELS[n - 1]
    track = Track(level["infield"])
    player = [track.cx + LANES[PLAYER_LANE], 0, track.start_z]
    offset = [0, 14, -11]
    return {"objects": [
        # First, so the follow camera's search by name meets the player before anything else.
        racers(track, level["bots"]),
        obj("GameManager", [{"type": "GameManager", "levelCount": LEVEL_COUNT, "enemyCount": [0] * LEVEL_COUNT,
                             "levelNo": "/LevelLabel"}]),
        # Over the finish line's banner.
        obj("LevelLabel", [rs.label("TextLabel3D", "LEVEL", 14)],
            transform=at(track.cx, 3.5, track.start_z - 4)),
        obj("Race", [{"type": "CheckPoints"},
                     {"type": "RaceRanking", "inGame": "/GameUI/InGame"},
                     {"type": "RaceResult", "laps": level["laps"], "leaderboardDelay": 1.5,
                      # The level's label over the start line is for the countdown: once the
                      # camera runs, it would slide off the screen's edge.
                      "OnRaceStart": [show("/GameUI/InGame/Places", True), show("/LevelLabel", False)],
                      "OnRaceLost": [show("/GameUI/LeaderboradPanel/NextLevelText", False),
                                     show("/GameUI/LeaderboradPanel/Lost", True)],
                      "OnRaceEnd": [show("/GameUI/InGame/Hint", False)],
                      "OnRaceOver": [call("/GameUI", "GameUI", "OpenLB")]}]),
        obj("Main Camera", [{"type": "Camera", "fieldOfView": 60},
                            {"type": "CameraFollow", "offset": offset}], tag="MainCamera",
            transform=at(*[p + o for p, o in zip(player, offset)], rotation=[50, 0, 0])),
        *track.world(level["pillars"]),
        gates(track),
        game_ui(),
    ]}


# --- The menu. ---

def menu_scene():
    field = "/Menu/NameField"
    return {"objects": [
        obj("Main Camera", [{"type": "Camera", "fieldOfView": 60}], tag="MainCamera",
            transform=at(0, 5, -9, rotation=[22, 0, 0])),
        solid("Ground", [0.42, 0.42, 0.46, 1], (0, -0.5, 6), [30, 1, 30]),
        *[obj(f"Racer{i}", [mesh("capsule", color)], transform=at(-3 + 2 * i, 0.9, 4, scale=[0.9, 0.9, 0.9]))
          for i, color in enumerate([RACER_COLORS[0], PLAYER_COLOR, RACER_COLORS[1], RACER_COLORS[2]])],
        obj("Menu",
            [{"type": "Canvas", "referenceResolution": [1080, 1920]},
             {"type": "MenuManager", "playerName": field, "currentLevelText": "/Menu/LevelPanel/Current",
              "nextLevelText": "/Menu/LevelPanel/Next", "levelCount": LEVEL_COUNT}],
            [obj("Title", [rect(0, 700, 900, 200), label("RACE", 180)]),
             # Under the racers, which stand between the title and the name.
             obj("NameCaption", [rect(0, -40, 800, 70), label("YOUR NAME", 48, [1, 1, 1, 0.8])]),
             obj("NameField", [rect(0, -150, 700, 130), image("field-name-white", [1, 1, 1, 0.9]),
                               {"type": "Button", "onClick": [call(field, "InputField", "ActivateInputField")]},
                               {"type": "InputField", "characterLimit": 12, "textComponent": f"{field}/Text",
                                "placeholder": f"{field}/Placeholder"}],
                 [obj("Text", [rect(0, 0, 660, 120), label("", 64, [0.1, 0.1, 0.15, 1])]),
                  obj("Placeholder", [rect(0, 0, 660, 120), label("Tap to type", 56, [0.4, 0.4, 0.45, 1])])]),
             obj("LevelPanel", [rect(0, -370, 600, 140)],
                 [obj("Caption", [rect(-220, 0, 200, 100), label("LEVEL", 56)]),
                  obj("Current", [rect(-40, 0, 120, 120), label("1", 88)]),
                  obj("Arrow", [rect(80, 0, 80, 100), label(">", 72)]),
                  obj("Next", [rect(200, 0, 120, 120), label("2", 88, [1, 1, 1, 0.6])])]),
             button("StartButton", 0, -640, 600, 200, "button-start", "START",
                    [call("/Menu", "MenuManager", "StartGame")], 80)])]}


# --- The camera test scene: one button per rig. ---

MODES = {
    "Orbit": ("Left Alt + drag: orbit   Alt + Ctrl + drag: zoom\nQ + drag: pan   wheel: zoom", ["/OrbitCamera"]),
    "Joystick": ("Drag the stick (or move the mouse) to look round", ["/PovCamera", "/PovRig", "/Canvas/Stick"]),
    "Mouse": ("Move the mouse: turn and look up or down", ["/Walker"]),
}


def mode_button(i, mode):
    calls = []
    for other, (_, objects) in MODES.items():
        calls += [show(path, other == mode) for path in objects]
        calls.append(show(f"/Canvas/{other}Help", other == mode))
    return button(f"{mode}Button", -340 + 340 * i, 820, 320, 140, f"button-{mode.lower()}", mode.upper(), calls, 52)


def cameras_scene():
    props = [solid(f"Block{i}", color, position, scale) for i, (color, position, scale) in enumerate([
        ([0.9, 0.3, 0.25, 1], (6, 1, 8), [2, 2, 2]), ([0.25, 0.5, 0.95, 1], (-7, 2, 5), [2, 4, 2]),
        ([0.3, 0.75, 0.35, 1], (0, 0.5, 14), [6, 1, 2]), ([1, 0.8, 0.15, 1], (-4, 1.5, -8), [3, 3, 3]),
        ([0.85, 0.55, 0.9, 1], (9, 3, -4), [1, 6, 1])])]
    help_labels = [obj(f"{mode}Help", [rect(0, -760, 1000, 160), label(text, 40)], active=mode == "Orbit")
                   for mode, (text, _) in MODES.items()]
    return {"objects": [
        solid("Ground", [0.42, 0.42, 0.46, 1], (0, -0.5, 0), [40, 1, 40]),
        *props,
        obj("Pedestal", [mesh("cylinder", [0.9, 0.9, 0.92, 1])], transform=at(0, 0.25, 0, scale=[1.5, 0.25, 1.5])),
        obj("OrbitCamera", [{"type": "Camera", "fieldOfView": 60},
                            {"type": "CameraController", "distance": 14}], tag="MainCamera",
            transform=at(0, 7, -12, rotation=[30, 0, 0])),
        obj("PovCamera", [{"type": "Camera", "fieldOfView": 60}], tag="MainCamera", active=False),
        obj("PovRig", [{"type": "VirtualCamera", "follow": "/Pedestal", "followOffset": [0, 1.6, 0]},
                       {"type": "PovCameraExtension", "joystick": "/Canvas/Stick",
                        "horizontalSpeed": 90, "verticalSpeed": 60}], active=False),
        obj("Walker", [mesh("capsule", PLAYER_COLOR)],
            [obj("View", [{"type": "Camera", "fieldOfView": 60},
                          {"type": "MouseLook", "playerBody": "/Walker", "mouseSensitivity": 120}],
                 tag="MainCamera", transform=at(0, 0.7, 0))],
            active=False, transform=at(0, 1, -6)),
        obj("Canvas", [{"type": "Canvas", "referenceResolution": [1080, 1920]}],
            [mode_button(i, mode) for i, mode in enumerate(MODES)] + help_labels +
            [obj("Stick", [rect(0, -480, 440, 440), {"type": "Joystick", "baseSize": 300}], active=False)]),
    ]}


if __name__ == "__main__":
    scenes = ["scenes/Menu.json"] + [f"scenes/Level{n}.json" for n in range(1, LEVEL_COUNT + 1)]
    scenes.append("scenes/Cameras.json")
    rs.write_json(MODE / "build.json", {"name": "Race", "scenes": scenes})
    rs.write_json(MODE / "scenes" / "Menu.json", menu_scene())
    for n in range(1, LEVEL_COUNT + 1):
        rs.write_json(MODE / "scenes" / f"Level{n}.json", level_scene(n))
    rs.write_json(MODE / "scenes" / "Cameras.json", cameras_scene())
