#!/usr/bin/env python3
"""Writes two more runner scenes and their templates: the destructibles level (walls and trees
worn down by the runner's saw, a log it cuts, a gate a mission breaks, jars that break on
impact or a tap) and the ray-tool level (a dropper steered with the joystick over a grid of
placeholders). They are build indices 3 and 4 of assets/runner/build.json.

The runner pieces come from tools/runner_scenes.py, unchanged; run this after changing it and
commit both the script and its output."""
import copy
import json
import math

from runner_scenes import (LEVEL_LABEL, ROOT, at, canvas, effect, mesh, obj, playing_scene_objects,
                           rect, runner, trigger_box, write, write_template)

BUILD = ROOT / "assets" / "runner" / "build.json"
SCENE_FILES = ["scenes/Destructibles.json", "scenes/RayTool.json"]
INPUTS = ROOT / "assets" / "runner" / "inputs"

MISSIONS = 10
WALL_MISSION, TREE_MISSION, RAY_MISSION = 1, 4, 6


def hull_cylinder(sides=16):
    # The cylinder mesh (1 across, 2 long along y) as the points of a convex collider.
    points = []
    for i in range(sides):
        a = 2 * math.pi * i / sides
        for y in (-1, 1):
            points.append([round(0.5 * math.cos(a), 4), y, round(0.5 * math.sin(a), 4)])
    return {"type": "MeshCollider", "points": points}


def box(size=(1, 1, 1), center=(0, 0, 0)):
    return {"type": "BoxCollider", "size": list(size), "center": list(center)}


def body(mass=1, **fields):
    return {"type": "Rigidbody", "mass": mass, **fields}


def missions(tasks, complete):
    """Task counts by mission number, and the scene calls each mission's completion makes."""
    counts = [tasks.get(n, 0) for n in range(MISSIONS)]
    return {"remainingTasks": counts, "totalTasks": list(counts), "clearedTasks": [0] * MISSIONS,
            "buildCost": [0] * MISSIONS,
            "OnMissionComplete": [complete.get(n, []) for n in range(MISSIONS)],
            "timelines": ["/Timelines/Timeline0"]}


def call(target, component, method, arg=None):
    c = {"target": target, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


WIN_AFTER_TWO_SECONDS = call("/GameManager", "GameManager", "WaitForGivenTime", 2)


FINISH_DEPTH = 1


def finish(z):
    # The runner dances at the tag; the scene shows the win screen two seconds on. Its saw
    # reaches the line first, so the line answers any part of the runner's body.
    return obj("Finish", [trigger_box((8, 6, FINISH_DEPTH), (0, 3, 0)),
                          {"type": "SimpleTrigger", "triggerBody": "/Player",
                           "onTriggerEnter": [WIN_AFTER_TWO_SECONDS]}],
               [obj("Line", [mesh("plane", [1, 1, 1, 1])], transform=at(0, 0.01, 0, scale=[0.8, 1, 0.1]))],
               tag="Finish", transform=at(0, 0.05, z))


# --- The destructibles level ---

def saw_runner():
    player = runner()
    # A circular saw in front of the runner: the blade spins, the box round it grinds and cuts.
    player["children"].append(
        obj("Saw", [box((0.1, 0.9, 0.9)), {"type": "Saw"}],
            [obj("Blade", [mesh("cylinder", [0.75, 0.78, 0.82, 1]), {"type": "RotatorY", "turnSpeed": 30}],
                 transform=at(0, 0, 0, rotation=[0, 0, 90], scale=[0.9, 0.04, 0.9]))],
            tag="PlayerSaw", transform=at(0, 0.5, 0.8)))
    return player


def bricks(name, size, columns, rows, color, spread):
    """A broken version: a grid of pieces, each a body of its own, thrown apart."""
    w, h, d = size[0] / columns, size[1] / rows, size[2]
    pieces = []
    for r in range(rows):
        for c in range(columns):
            x = -size[0] / 2 + w * (c + 0.5)
            y = -size[1] / 2 + h * (r + 0.5)
            pieces.append(obj(f"Piece{r * columns + c + 1}",
                              [mesh("cube", color), box(), body(2, velocity=[round(x * spread, 2), 2 + r, 3])],
                              transform=at(round(x, 3), round(y, 3), 0, scale=[round(w * 0.95, 3), round(h * 0.95, 3), d])))
    return obj(name, [], pieces)


def tree_broken():
    trunk = [obj(f"Log{i + 1}", [mesh("cylinder", [0.5, 0.33, 0.2, 1]), hull_cylinder(), body(5, velocity=[1.5 * (i - 0.5), 2, 3])],
                 transform=at(0, -1 + 1.1 * i, 0, scale=[0.4, 0.5, 0.4])) for i in range(2)]
    crown = [obj(f"Leaves{i + 1}", [mesh("sphere", [0.25, 0.6, 0.25, 1]), {"type": "SphereCollider"},
                                     body(1, velocity=[2.5 * (i - 1), 4, 2])],
                 transform=at(0.6 * (i - 1), 1.2, 0, scale=[0.8, 0.8, 0.8])) for i in range(3)]
    return obj("TreeBroken", [], trunk + crown)


def shards(name, color):
    pieces = [obj(f"Shard{i + 1}", [mesh("cube", color), box(), body(0.5, velocity=[2 * math.cos(i * 2.1), 3, 2 * math.sin(i * 2.1)])],
                  transform=at(round(0.2 * math.cos(i * 2.1), 3), 0.1 * i, round(0.2 * math.sin(i * 2.1), 3), scale=[0.3, 0.3, 0.3]))
              for i in range(5)]
    # The puff of dust goes with its own object; the shards stay.
    return obj(name, [], [effect("Dust", [0.8, 0.7, 0.6, 1], 0.8)] + pieces)


def destructibles_templates():
    return {
        "WallBroken": bricks("WallBroken", (6, 2.4, 0.5), 4, 3, [0.75, 0.35, 0.25, 1], 1.2),
        "GateBroken": bricks("GateBroken", (7, 1, 1), 5, 1, [0.45, 0.45, 0.5, 1], 0.8),
        "TreeBroken": tree_broken(),
        "JarShards": shards("JarShards", [0.3, 0.55, 0.9, 1]),
        "BarrelShards": shards("BarrelShards", [0.65, 0.4, 0.2, 1]),
    }


def wall(name, z, x=0):
    return obj(name, [mesh("cube", [0.8, 0.4, 0.3, 1]), box(), body(50, freezeRotation=True),
                      {"type": "DestructibleWall", "pfWallBroken": "WallBroken"}],
               tag="Wall", transform=at(x, 1.2, z, scale=[6, 2.4, 0.5]))


def tree(name, z, x=0):
    return obj(name, [box((0.8, 2, 0.8)), body(30, freezeRotation=True),
                      {"type": "DestructibleWall", "pfWallBroken": "TreeBroken"}],
               [obj("Trunk", [mesh("cylinder", [0.5, 0.33, 0.2, 1])], transform=at(0, 0, 0, scale=[0.4, 1, 0.4])),
                obj("Crown", [mesh("sphere", [0.25, 0.6, 0.25, 1])], transform=at(0, 1.6, 0, scale=[1.8, 1.8, 1.8]))],
               tag="Tree", transform=at(x, 1, z))


def breakable(name, x, y, z, color, broken, shape="cylinder"):
    # Breaks on a hard knock or a tap, with a crack of its own.
    return obj(name, [mesh(shape, color), box((1, 2, 1) if shape == "cylinder" else (1, 1, 1)), body(2),
                      {"type": "AudioSource", "clip": "hit", "clipLength": 0.3},
                      {"type": "Destructable", "destroyedVersion": broken}],
               transform=at(x, y, z, scale=[0.6, 0.4, 0.6] if shape == "cylinder" else [0.7, 0.7, 0.7]))


DESTRUCTIBLES = {"log": 10, "walls": [24, 32], "trees": [42, 50], "gate": 62, "finish": 80, "jars": 76}
JAR_XS, JAR_HEIGHT = (-1.9, 1.9), 0.4  # beside the runner's path, in view once it stops


def destructibles_track():
    d = DESTRUCTIBLES
    ground_length = d["finish"] + 25
    track = [
        obj("Ground", [mesh("cube", [0.55, 0.5, 0.4, 1]), box()],
            transform=at(0, -0.5, ground_length / 2 - 5, scale=[8, 1, ground_length])),
        # A log lying across the track: the saw cuts it where the runner meets it.
        obj("Log", [mesh("cylinder", [0.55, 0.35, 0.2, 1]), hull_cylinder(), body(100)],
            transform=at(0, 0.4, d["log"], rotation=[0, 0, -90], scale=[0.8, 3, 0.8])),
        *[wall(f"Wall{i + 1}", z) for i, z in enumerate(d["walls"])],
        *[tree(f"Tree{i + 1}", z) for i, z in enumerate(d["trees"])],
        # The gate gives way when the walls are down; the barrels on it fall and burst.
        obj("Gate", [mesh("cube", [0.45, 0.45, 0.5, 1]), box(),
                     {"type": "Destructible", "destroyedVersion": "GateBroken"}],
            transform=at(0, 3, d["gate"], scale=[7, 1, 1])),
        obj("GatePostLeft", [mesh("cube", [0.35, 0.35, 0.4, 1]), box()], transform=at(-3.8, 1.75, d["gate"], scale=[0.6, 3.5, 1])),
        obj("GatePostRight", [mesh("cube", [0.35, 0.35, 0.4, 1]), box()], transform=at(3.8, 1.75, d["gate"], scale=[0.6, 3.5, 1])),
        *[breakable(f"Barrel{i + 1}", x, 3.9, d["gate"], [0.65, 0.4, 0.2, 1], "BarrelShards")
          for i, x in enumerate((-2, 0, 2))],
        finish(d["finish"]),
        # Jars by the track just before the finish, to smash with a tap once the run is over.
        *[breakable(f"Jar{i + 1}", x, JAR_HEIGHT, d["jars"], [0.3, 0.55, 0.9, 1], "JarShards")
          for i, x in enumerate(JAR_XS)],
    ]
    return track


def destructibles_scene():
    complete = {WALL_MISSION: [call("/Gate", "Destructible", "DestructWall")],
                TREE_MISSION: [{"target": "/Canvas/HUD/MissionMenu/MissionText", "method": "SetActive", "arg": False}]}
    scene_canvas = canvas("Saw through the walls and trees!", status="The saw wears down what it meets!",
                          hidden_on_play=[LEVEL_LABEL])
    return {"objects": [
        *playing_scene_objects(missions({WALL_MISSION: 2, TREE_MISSION: 2}, complete),
                               rig_offset=RIG_OFFSET, rig_tilt=RIG_TILT),
        saw_runner(),
        *destructibles_track(),
        scene_canvas,
    ]}


# --- The ray-tool level ---

GRID_SPACING = 1.6
DROPPER_HEIGHT = 3
DROPPER_START = (-GRID_SPACING, DROPPER_HEIGHT, 0)  # just left of the first placeholder
OBJECT_SPEED = 0.08  # per frame at full deflection
STICK = {"canvas": (0, -640), "baseSize": 300}


def cell(index):
    return GRID_SPACING * (index % 5), GRID_SPACING * (index // 5)


def placeholders():
    discs = []
    for index in range(16):
        x, z = cell(index)
        discs.append(obj(str(index), [mesh("cylinder", [0.55, 0.6, 0.75, 1]), hull_cylinder()],
                         tag="cylinderph", transform=at(round(x, 2), 0.1, round(z, 2), scale=[1.1, 0.1, 1.1])))
    return obj("Grid", [], discs)


def held(name, shape, color, collider):
    return obj(name, [mesh(shape, color), collider, body(1, isKinematic=True)],
               transform=at(0, 0, 0, scale=[0.7, 0.7, 0.7]))


def ray_templates():
    return {
        "DropCube": held("DropCube", "cube", [1, 0.55, 0.2, 1], box()),
        "DropBall": held("DropBall", "sphere", [0.9, 0.3, 0.6, 1], {"type": "SphereCollider"}),
        "DropBarrel": held("DropBarrel", "cylinder", [0.3, 0.7, 0.9, 1], hull_cylinder()),
    }


def dropper():
    # Looking straight down; it holds its object at its own position, where its ray starts.
    return obj("Dropper",
               [{"type": "RayTest", "reflectObjects": ["DropCube", "DropBall", "DropBarrel"],
                 "objectSpeed": OBJECT_SPEED, "joystick": "/Canvas/HUD/Joystick",
                 "spawnTransform": "/Dropper/Spawn", "lineRenderer": "/Dropper/Guide",
                 "missionType": f"MISSION{RAY_MISSION}"},
                {"type": "PolygonMarker", "rayTest": "/Dropper", "vertexNumber": 6, "radius": 0.8,
                 "startWidth": 0.05, "endWidth": 0.12}],
               [obj("Spawn"),
                obj("Claw", [mesh("cube", [0.3, 0.3, 0.35, 1])], transform=at(0, 0, -0.6, scale=[0.9, 0.9, 0.3])),
                obj("Cable", [mesh("cylinder", [0.2, 0.2, 0.2, 1])], transform=at(0, 0, -4, rotation=[90, 0, 0], scale=[0.08, 3.5, 0.08])),
                obj("Guide", [{"type": "LineRenderer", "startColor": [1, 0.9, 0.2, 1], "endColor": [1, 0.9, 0.2, 1]}])],
               transform=at(*DROPPER_START, rotation=[90, 0, 0]))


def idle_runner():
    # The level flow needs its runner; here it is an unseen point by the grid that the camera
    # rig frames.
    player = runner()
    player["components"] = [c for c in player["components"]
                            if c["type"] not in ("RunnerMover", "Rigidbody", "CapsuleCollider")]
    next(c for c in player["children"] if c["name"] == "Model")["active"] = False
    player["transform"] = at(2 * GRID_SPACING, 0, GRID_SPACING / 2)
    return player


def ray_tool_scene():
    complete = {RAY_MISSION: [WIN_AFTER_TWO_SECONDS]}
    scene_canvas = canvas("Fill every placeholder!", hint="Steer the dropper with the stick at the bottom",
                          hidden_on_play=[LEVEL_LABEL])
    hud = next(c for c in scene_canvas["children"] if c["name"] == "HUD")
    # The stick takes the dialogue panels' place at the bottom.
    for child in hud["children"]:
        if child["name"] in ("PlayerMenu", "StatusMenu"):
            child["active"] = False
    hud["children"].append(obj("Joystick", [rect(*STICK["canvas"], 600, 600),
                                            {"type": "Joystick", "mode": "fixed", "baseSize": STICK["baseSize"]}]))
    return {"objects": [
        # The rig looks steeply down, so the grid sits above the mission panel and the stick.
        # The level's label lies between the menu's title and the grid.
        *playing_scene_objects(missions({RAY_MISSION: 16}, complete), rig_offset=[0, 17, -10], rig_tilt=62,
                               label_at=(2 * GRID_SPACING, 0.3, GRID_SPACING / 2 + 7)),
        idle_runner(),
        obj("Floor", [mesh("cube", [0.85, 0.85, 0.8, 1]), box()],
            transform=at(2 * GRID_SPACING, -0.5, 1.5 * GRID_SPACING, scale=[16, 1, 14])),
        placeholders(),
        dropper(),
        scene_canvas,
    ]}


# --- Input scripts ---

SCREEN = (540, 960)
CANVAS_SCALE = SCREEN[0] / 1080


def write_script(name, frames, events):
    text = ",\n".join("  " + json.dumps(e) for e in events)
    with open(INPUTS / name, "w") as f:
        f.write(f'{{"frames": {frames}, "events": [\n{text}]}}\n')


def destructibles_run():
    # Steer right of the middle to cut the log off centre, back to the middle for the walls and
    # trees, then tap both jars past the finish. The camera rig settles once the runner stops.
    events = [{"frame": 5, "click": "/Canvas/MainMenuView/PlayButton"},
              {"frame": 20, "key": "Right", "down": True}, {"frame": 30, "key": "Right", "down": False},
              {"frame": 140, "key": "Left", "down": True}, {"frame": 150, "key": "Left", "down": False}]
    for i, point in enumerate(JAR_TAPS):
        frame = 900 + 20 * i
        events += [{"frame": frame, "touch": point, "phase": "began", "finger": 0},
                   {"frame": frame + 2, "touch": point, "phase": "ended", "finger": 0}]
    return 1000, events


def screen_point(camera, pitch, world):
    """Where the world point shows on the screen of a camera at `camera` pitched down by
    `pitch` degrees (a 60 degree field of view; pixels from the bottom left)."""
    c, s = math.cos(math.radians(pitch)), math.sin(math.radians(pitch))
    x, y, z = (w - e for w, e in zip(world, camera))
    up, ahead = y * c + z * s, -y * s + z * c
    half = math.tan(math.radians(30))
    aspect = SCREEN[0] / SCREEN[1]
    return [round((1 + x / (ahead * half * aspect)) * SCREEN[0] / 2, 1),
            round((1 + up / (ahead * half)) * SCREEN[1] / 2, 1)]


# The runner stops as its saw's front meets the finish; the camera rig stays behind it.
SAW_AHEAD = 0.8 + 0.45
RIG_OFFSET, RIG_TILT = [0, 6, -8], 25
STOP_Z = DESTRUCTIBLES["finish"] - FINISH_DEPTH / 2 - SAW_AHEAD
JAR_TAPS = [screen_point([RIG_OFFSET[0], RIG_OFFSET[1], STOP_Z + RIG_OFFSET[2]], RIG_TILT,
                         [x, JAR_HEIGHT, DESTRUCTIBLES["jars"]]) for x in JAR_XS]


def stick_point(dx, dy):
    cx = SCREEN[0] / 2 + STICK["canvas"][0] * CANVAS_SCALE
    cy = SCREEN[1] / 2 + STICK["canvas"][1] * CANVAS_SCALE
    return [round(cx + dx, 1), round(cy + dy, 1)]


def ray_tool_fill():
    """Snakes the dropper over the grid at full deflection: right along row 0, up, left along
    row 1, up, right along row 2, up, left along row 3."""
    push = STICK["baseSize"] * CANVAS_SCALE  # past the base's rim: a full deflection
    row, step = 4 * GRID_SPACING, GRID_SPACING
    legs = [((1, 0), row - DROPPER_START[0]), ((0, 1), step), ((-1, 0), row), ((0, 1), step),
            ((1, 0), row), ((0, 1), step), ((-1, 0), row)]
    frame = 20
    events = [{"frame": 5, "click": "/Canvas/MainMenuView/PlayButton"},
              {"frame": frame, "touch": stick_point(0, 0), "phase": "began", "finger": 0}]
    for (dx, dy), distance in legs:
        frame += 1
        events.append({"frame": frame, "touch": stick_point(dx * push, dy * push), "phase": "moved", "finger": 0})
        frame += round(distance / OBJECT_SPEED)
    events.append({"frame": frame, "touch": stick_point(0, 0), "phase": "ended", "finger": 0})
    return frame + 200, events


def write_build_list():
    with open(BUILD) as f:
        build = json.load(f)
    for scene in SCENE_FILES:
        if scene not in build["scenes"]:
            build["scenes"].append(scene)
    with open(BUILD, "w") as f:
        json.dump(build, f, indent=2)
        f.write("\n")


def write_all():
    for name, template in {**destructibles_templates(), **ray_templates()}.items():
        write_template(name, template)
    write("Destructibles.json", destructibles_scene())
    write("RayTool.json", ray_tool_scene())
    write_build_list()
    write_script("destructibles-run.json", *destructibles_run())
    write_script("ray-tool-fill.json", *ray_tool_fill())


if __name__ == "__main__":
    write_all()
