#!/usr/bin/env python3
"""Writes the squad battle game mode under assets/squad/: its scene, templates and timelines.

One battlefield scene holds the three levels of the cycle, each in its own stretch of ground
with two platoons ("Locals" and "Foreigners") and a timeline that commands them; the battles
alone win the levels. A runner lane beside the first level has build gates, a tower and a
finish across its end. Units are many near-identical objects, so they are generated; run this
after changing it and commit both the script and its output."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import runner_scenes as rs  # noqa: E402  (the runner's menu, HUD, runner and effects)

ROOT = pathlib.Path(__file__).resolve().parent.parent
MODE = ROOT / "assets" / "squad"

obj, at, mesh, trigger_box, rect = rs.obj, rs.at, rs.mesh, rs.trigger_box, rs.rect

LEVEL_COUNT = 3
BANNER_SECONDS = 2
CAMERA_PITCH = 50
SIDES = "/Canvas/HUD/ProgressBar/Sides"
LEVEL_SPACING = 70  # along z, so one level's guards never see the next level's units
UNITS_PER_PLATOON = 4
COLORS = {"Locals": [0.2, 0.45, 0.95, 1], "Foreigners": [0.9, 0.25, 0.2, 1]}
UNIT_TEMPLATES = {
    # The Locals hit harder, so a battle ends with the Foreigners down.
    "LocalsInfantry": {"faction": "Locals", "health": 12, "attackPower": 3, "attackSpeed": 1,
                       "engageDistance": 1.5, "guardDistance": 8},
    "ForeignersInfantry": {"faction": "Foreigners", "health": 8, "attackPower": 1, "attackSpeed": 1,
                           "engageDistance": 1.5, "guardDistance": 8},
}

# Limbs: name, shape, local position, scale. Carried by the animation while the unit lives.
LIMBS = [("Torso", "cube", [0, 1.15, 0], [0.5, 0.7, 0.3]),
         ("Head", "sphere", [0, 1.75, 0], [0.35, 0.35, 0.35]),
         ("ArmL", "cube", [-0.38, 1.15, 0], [0.16, 0.65, 0.16]),
         ("ArmR", "cube", [0.38, 1.15, 0], [0.16, 0.65, 0.16]),
         ("LegL", "cube", [-0.14, 0.42, 0], [0.18, 0.8, 0.18]),
         ("LegR", "cube", [0.14, 0.42, 0], [0.18, 0.8, 0.18])]


def limb(name, shape, position, scale, color):
    collider = ({"type": "SphereCollider", "radius": 0.5} if shape == "sphere"
                else {"type": "BoxCollider", "size": [1, 1, 1]})
    return obj(name, [mesh(shape, color), {"type": "Rigidbody", "mass": 0.2, "isKinematic": True}, collider],
               transform=at(*position, scale=scale))


def unit(name, faction, position, waypoints):
    color = COLORS[faction]
    ring = obj("Ring", [{"type": "SpriteRenderer", "sprite": "circle ring", "color": color[:3] + [0.3]}],
               transform=at(0, 0.02, 0, rotation=[90, 0, 0], scale=[1.2, 1.2, 1.2]))
    return obj(name,
               [{"type": "NavMeshAgent", "speed": 3, "acceleration": 12, "stoppingDistance": 0.5, "radius": 0.4},
                {"type": "Animator"},
                # The living body: moved by its agent, it keeps upright and does not fall.
                {"type": "Rigidbody", "mass": 60, "useGravity": False, "freezeRotation": True},
                {"type": "CapsuleCollider", "radius": 0.4, "height": 2, "center": [0, 1, 0]},
                {"type": "Unit", "template": f"/UnitTemplates/{faction}Infantry",
                 "selectionCircle": f"{{parent}}/{name}/Ring", "waypoints": waypoints}],
               [limb(*l, color) for l in LIMBS]
               + [obj("PointOfView", [{"type": "SphereCollider", "isTrigger": True, "radius": 0.3}],
                      transform=at(0, 1.75, 0.2)), ring],
               tag=faction, transform=at(*position))


def platoon(level_path, faction, center):
    path = f"{level_path}/{faction}"
    units = []
    for i in range(UNITS_PER_PLATOON):
        x = center[0] + 1.5 * (i - (UNITS_PER_PLATOON - 1) / 2)
        position = [x, 0, center[2]]
        # A short patrol; the Foreigners' reaches towards the Locals.
        waypoints = [position, [x, 0, center[2] + (1.5 if faction == "Locals" else -10)]]
        u = unit(f"{faction}{i}", faction, position, waypoints)
        units.append(json.loads(json.dumps(u).replace("{parent}", path)))
    return obj(faction, [{"type": "Platoon", "units": [f"{path}/{faction}{i}" for i in range(UNITS_PER_PLATOON)]}],
               units)


def clip(command, start, duration, position=None, target=None):
    c = {"type": "AICommandClip", "start": start, "duration": duration, "commandType": command}
    if position is not None:
        c["targetPosition"] = position
    if target is not None:
        c["targetUnit"] = target
    return c


def level_timelines(z0):
    """Per level the command tracks for the Locals and the Foreigners, in that order."""
    def p(x, z):
        return [x, 0, z0 + z]
    return [
        # Level 1: the Locals take a guard post, move on to a spot and wait, then attack.
        {"Locals": [clip("GoToAndGuard", 0, 2, p(0, 8)), clip("GoToAndIdle", 2, 4, p(4, 14)),
                    clip("AttackTarget", 8, 1, target="Target")],
         "Foreigners": [clip("GoToAndGuard", 0, 3, p(2, 24))]},
        # Level 2: the Foreigners come on; the Locals stop short, then strike.
        {"Locals": [clip("GoToAndGuard", 0, 3, p(2, 10)), clip("Stop", 4, 1),
                    clip("AttackTarget", 7, 1, target="Target")],
         "Foreigners": [clip("GoToAndGuard", 0, 4, p(2, 16))]},
        # Level 3: a stand-off the Foreigners lose by laying down their arms.
        {"Locals": [clip("GoToAndGuard", 0, 2, p(-2, 12)), clip("GoToAndIdle", 3, 3, p(2, 14))],
         "Foreigners": [clip("GoToAndGuard", 0, 2, p(2, 22)), clip("Stop", 5, 1), clip("Die", 9, 1)]},
    ]


def timeline_asset(tracks):
    return {"duration": 20, "tracks": [{"type": "AICommandTrack", "name": faction, "clips": clips}
                                       for faction, clips in tracks.items()]}


def level(n):
    z0 = LEVEL_SPACING * (n - 1)
    path = f"/Levels/Level{n}"
    children = [
        platoon(path, "Locals", [0, 0, z0]),
        platoon(path, "Foreigners", [2, 0, z0 + 28]),
        # Cover between the lines, which the agents walk round.
        obj("Wall", [mesh("cube", [0.6, 0.55, 0.45, 1]), {"type": "BoxCollider", "size": [1, 1, 1]}],
            transform=at(-1, 1, z0 + 19, scale=[5, 2, 0.6])),
        obj("Timeline",
            [{"type": "PlayableDirector", "playableAsset": f"Level{n}",
              "bindings": [f"{path}/Locals", f"{path}/Foreigners"],
              "exposedNames": ["Target"], "exposedValues": [f"{path}/Foreigners/Foreigners0"]},
             # The won battle shows for a while before the next one starts.
             {"type": "PlatoonDefeat", "platoon": f"{path}/Foreigners", "battleOverDelay": BANNER_SECONDS,
              "OnAllDead": [{"target": "/Canvas/HUD/BattleWon", "method": "SetActive", "arg": True}],
              "OnBattleOver": [{"target": "/GameManager", "component": "GameManager",
                                "method": "ActivateTimeline"}]},
             # Only the running battle's timeline is active: its sides are the HUD's.
             {"type": "PlatoonCount", "platoon": f"{path}/Locals", "countText": f"{SIDES}/LocalsCount"},
             {"type": "PlatoonCount", "platoon": f"{path}/Foreigners", "countText": f"{SIDES}/ForeignersCount"}],
            # Steep enough that the next battlefield stays out of sight above.
            [obj("CameraRig", [{"type": "VirtualCamera", "priority": 20}],
                 transform=at(-3.5, 26, z0 - 12, rotation=[CAMERA_PITCH, 0, 0]))],
            active=False),
    ]
    return obj(f"Level{n}", [], children)


LANE_X = -9
LANE_HALF_WIDTH = 3  # how far the runner may steer either way of its start x
RUNNER_RADIUS = 0.4
# The finish closes the lane, low enough on the battle camera's view that the runner stops in
# sight below the HUD's panels.
FINISH_Z = 40
LANE_START, LANE_END = -4, FINISH_Z + 1.5


def runner_lane():
    """Beside the first level: the runner passes three build gates, steers round the tower and
    dances at the finish, which spans all the lane it can reach and so always stops it there.
    Only the runner's part ends there: the battles win the levels."""
    x = LANE_X
    gates = [obj(f"BuildGate{i + 1}", [trigger_box((6, 2, 0.5), (0, 1, 0)),
                                       {"type": "BuildTrigger", "unitOffsetX": -4.5, "unitOffsetY": 0.5}],
                 transform=at(x, 0, 8 + 8 * i)) for i in range(3)]
    finish_width = 2 * (LANE_HALF_WIDTH + RUNNER_RADIUS) + 1
    # Its task done, the runner's instructions make way for the battle.
    done = [{"target": "/Canvas/HUD/StatusMenu", "method": "SetActive", "arg": False}]
    return obj("Lane", [], [
        obj("LaneGround", [mesh("cube", [0.8, 0.75, 0.6, 1]), {"type": "BoxCollider", "size": [1, 1, 1]}],
            transform=at(x, -0.45, (LANE_START + LANE_END) / 2,
                         scale=[2 * LANE_HALF_WIDTH, 1, LANE_END - LANE_START])),
        *gates,
        # The block grid stands on the lane's right half; its volume loses the level.
        obj("TowerSpawner", [{"type": "SpawnManagerOnPoint", "block": "SquadBlock", "width": 2, "height": 4,
                              "depth": 2}], transform=at(x + 0.5, 0.5, 34)),
        obj("Tower", [trigger_box((3, 5, 3), (0, 2.5, 0)), {"type": "TowerController"}],
            transform=at(x + 1.5, 0, 34.5)),
        obj("Finish", [trigger_box((finish_width, 2, 1), (0, 1, 0)),
                       {"type": "AnyVolumeTrigger", "OnVolumeEnterEvent": done}],
            [obj("Line", [mesh("plane", [1, 1, 1, 1])],
                 transform=at(0, 0.01, 0, scale=[2 * LANE_HALF_WIDTH / 10, 1, 0.1]))],
            tag="Finish", transform=at(x, 0.05, FINISH_Z)),
    ])


def squad_runner():
    player = rs.runner()
    player["tag"] = "Runner"  # what the tower looks for; build gates go by the name "Player"
    player["transform"] = at(LANE_X, 0, 0)
    mover = next(c for c in player["components"] if c["type"] == "RunnerMover")
    mover["trackHalfWidth"] = LANE_HALF_WIDTH  # the reach the finish spans
    return player


def child(parent, name):
    return next(c for c in parent["children"] if c["name"] == name)


def side(name, x, color):
    return [obj(f"{name}Icon", [rect(x, 0, 48, 48), rs.image("dot-white", color)]),
            obj(f"{name}Count", [rect(x + 62, 0, 70, 70), rs.label("TextLabel", "4", 52)])]


def battle_hud(hud):
    """The runner's HUD made the battle's own: one slim bar at the top with the battle's number,
    how many stand on each side and the pause button; none of the runner's counters, so the
    battlefield below stays in view."""
    for c in hud["children"]:
        # The wallet, the best score and the runner's "+0" at the finish mean nothing here; the
        # runner's task is on the panel at the bottom, and its mission banner would slide down
        # over the lane's finish.
        if c["name"] in ("CoinPanel", "PlankPanel", "JewelPanel", "ScorePanel", "ScoreText", "MissionMenu"):
            c["active"] = False
    bar = child(hud, "ProgressBar")
    for c in bar["children"]:
        # The track's progress is the runner's; the battle's number stays.
        if c["name"] in ("Back", "Fill", "Flag", "NLevelText"):
            c["active"] = False
    bar["children"] += [
        obj("Caption", [rect(-250, 0, 180, 70), rs.label("TextLabel", "BATTLE", 44)]),
        obj("Sides", [rect(160, 0, 420, 90), rs.panel()],
            [*side("Locals", -170, COLORS["Locals"]),
             obj("Versus", [rect(0, 0, 60, 60), rs.label("TextLabel", "vs", 36, [1, 1, 1, 0.8])]),
             *side("Foreigners", 60, COLORS["Foreigners"])]),
    ]
    hud["children"].append(
        obj("BattleWon", [rect(0, -200, 760, 150), rs.panel(), {"type": "BattleBanner", "seconds": BANNER_SECONDS}],
            [obj("Label", [rect(0, 0, 740, 130), rs.label("TextLabel", "BATTLE WON!", 88, [1, 0.85, 0.25, 1])])],
            active=False))


def canvas():
    c = rs.canvas(title="SQUAD BATTLE", hint="Left and Right steer the runner round the blocks",
                  status="Steer round the block tower!")
    battle_hud(child(c, "HUD"))
    # The runner's crash loses the battle: the lose screen says so.
    lose = child(c, "LoseView")
    child(lose, "Title")["components"][1]["text"] = "BATTLE LOST"
    child(lose, "Subtitle")["components"][1]["text"] = "The runner ran into the block tower."
    menu = next(child for child in c["children"] if child["name"] == "MainMenuView")
    play = next(child for child in menu["children"] if child["name"] == "PlayButton")
    button = next(comp for comp in play["components"] if comp["type"] == "Button")
    # Play also sends the first level's timeline off, and puts the level's label away as the
    # runner's levels do: the HUD's badge shows the battle's number.
    button["onClick"] = [{"target": "/Levels/Level1/Timeline", "method": "SetActive", "arg": True},
                         rs.level_label_shown(False)]
    return c


def battle_scene():
    tasks = [0] * 10
    missions = {"levelCount": LEVEL_COUNT, "enemyCount": [0] * LEVEL_COUNT,
                "remainingTasks": tasks, "totalTasks": tasks, "clearedTasks": tasks, "buildCost": tasks,
                "OnMissionComplete": [[] for _ in range(10)],
                # The first level's timeline starts with play; each win switches on the next.
                "timelines": [f"/Levels/Level{n}/Timeline" for n in range(2, LEVEL_COUNT + 1)],
                "vcam": "/CameraRig", "camOffsetY": 9, "camDeOffsetY": 7}
    # The label stands as the runner levels' do before the menu's camera, which follows the
    # runner in its lane.
    objects = rs.playing_scene_objects(missions, rig_offset=[0, 7, -9], rig_tilt=28,
                                       label_at=(LANE_X, 4, 10))
    objects = [o for o in objects if o["name"] != "Timelines"]
    return {"objects": [
        *objects,
        obj("WorldController", [{"type": "WorldController", "block": "SquadBlock"},
                                {"type": "ImpulseSource", "amplitude": 0.3, "duration": 0.25}]),
        obj("Demo", [{"type": "DemoScript",
                      "timelines": [f"/Levels/Level{n}/Timeline" for n in range(1, LEVEL_COUNT + 1)]}]),
        obj("UnitTemplates", [], [obj(name, [{"type": "UnitTemplate", **fields}])
                                  for name, fields in UNIT_TEMPLATES.items()]),
        obj("Battlefield", [mesh("cube", [0.4, 0.6, 0.35, 1]), {"type": "BoxCollider", "size": [1, 1, 1]}],
            transform=at(2, -0.5, 65, scale=[30, 1, 190])),
        obj("Levels", [], [level(n) for n in range(1, LEVEL_COUNT + 1)]),
        runner_lane(),
        squad_runner(),
        canvas(),
    ]}


if __name__ == "__main__":
    rs.write_json(MODE / "build.json", {"name": "Squad", "scenes": ["scenes/Battle.json"]})
    rs.write_json(MODE / "scenes" / "Battle.json", battle_scene())
    templates = {**rs.test_level_templates(),
                 "SquadBlock": obj("SquadBlock", [mesh("cube", [0.85, 0.8, 0.7, 1]),
                                                  {"type": "BoxCollider", "size": [1, 1, 1]}])}
    for name, template in templates.items():
        rs.write_json(MODE / "templates" / f"{name}.json", template)
    for n in range(1, LEVEL_COUNT + 1):
        tracks = level_timelines(LEVEL_SPACING * (n - 1))[n - 1]
        rs.write_json(MODE / "timelines" / f"Level{n}.json", timeline_asset(tracks))
