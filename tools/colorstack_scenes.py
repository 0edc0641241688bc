#!/usr/bin/env python3
"""Writes the colour-stack game mode: its build list, its level scenes and an input script per
level that plays it to the finish (assets/colorstack/).

The pickups and the steering of the scripts come from one layout per level, so run this after
changing it and commit both the script and its output."""
import json
import math
import pathlib

from runner_scenes import at, image, label, labelled_button, mesh, obj, rect, bound_button

ROOT = pathlib.Path(__file__).resolve().parent.parent
MODE = ROOT / "assets" / "colorstack"

FRAME = 1 / 60
SCREEN = (540, 960)
# The camera sits well behind and above the runner, looking down the track through a long
# lens: from afar, what rises on the runner's back stays over it on the screen, where a near,
# wide camera would throw it out to the side of a runner in a side lane.
CAMERA_OFFSET = (0, 9, -17)
CAMERA_PITCH = 22
FIELD_OF_VIEW = 30
RUNNER_COLOR = [0.2, 0.45, 1, 1]
PICKUP_COLORS = {"red": [1, 0.25, 0.25, 1], "green": [0.3, 0.85, 0.35, 1],
                 "blue": [0.25, 0.5, 1, 1], "yellow": [1, 0.85, 0.2, 1]}
# The camera does not follow sideways and sees about 3 units either way at the runner's depth:
# the track stops where the runner, pulled to its edge, is still wholly in view, and the outer
# lanes keep a pickup, on the track or just stacked on the runner's back, clear of the edges.
TRACK_HALF_WIDTH = 2.2
LANES = {"left": -1.5, "middle": 0, "right": 1.5}
# Flat, since the first pickup rises by each later one's height: on level 3's 34 it stays in
# view below the HUD.
PICKUP_SIZE = [0.9, 0.12, 0.6]
START_FRAME = 10  # the first touch

# Per level: the run's speed, where the finish is and the rows of pickups: (lane, first z,
# count, spacing, colour). The script steers into each row's lane before the row begins.
LEVELS = [
    {"speed": 6, "finish": 60, "ground": [0.85, 0.8, 0.95, 1], "rows": [
        ("middle", 8, 5, 2, "red"), ("right", 22, 5, 2, "green"),
        ("left", 36, 4, 2, "yellow"), ("middle", 48, 4, 2, "blue")]},
    {"speed": 7, "finish": 80, "ground": [0.8, 0.93, 0.85, 1], "rows": [
        ("left", 8, 4, 2, "blue"), ("right", 20, 6, 1.5, "red"), ("middle", 34, 5, 2, "yellow"),
        ("left", 48, 4, 2, "green"), ("right", 60, 5, 2, "blue")]},
    {"speed": 8, "finish": 100, "ground": [0.95, 0.87, 0.8, 1], "rows": [
        ("right", 8, 5, 2, "yellow"), ("left", 22, 5, 2, "red"), ("middle", 36, 6, 1.5, "green"),
        ("right", 50, 5, 2, "blue"), ("left", 64, 5, 2, "yellow"), ("middle", 78, 8, 1.5, "red")]},
]


def pickup(name, x, z, color):
    return obj(name, [mesh("cube", color), {"type": "BoxCollider", "isTrigger": True},
                      {"type": "Rigidbody", "useGravity": False},
                      {"type": "PickupStackColor", "value": 1, "pickupColor": color}],
               tag="Pickup", transform=at(x, 0.3, z, scale=PICKUP_SIZE))


def pickups(layout):
    placed = []
    for lane, first, count, spacing, color in layout["rows"]:
        for i in range(count):
            z = first + i * spacing
            placed.append(pickup(f"Pickup{len(placed) + 1}", LANES[lane], z, PICKUP_COLORS[color]))
    return placed


def runner(layout):
    return obj("Runner",
               [{"type": "Rigidbody", "useGravity": False, "freezeRotation": True},
                {"type": "BoxCollider", "isTrigger": True, "size": [1, 2, 1], "center": [0, 1, 0]},
                {"type": "PlayerControllerStackColor", "myColor": RUNNER_COLOR,
                 "myRends": ["/Runner/Body", "/Runner/Head"], "forwardSpeed": layout["speed"],
                 "sideLerpSpeed": 8, "stackPosition": "/Runner/StackPoint"}],
               [obj("Body", [mesh("capsule", [1, 1, 1, 1])], transform=at(0, 0.7, 0, scale=[0.8, 0.5, 0.8])),
                obj("Head", [mesh("sphere", [1, 1, 1, 1])], transform=at(0, 1.5, 0, scale=[0.55, 0.55, 0.55])),
                # On the runner's back; every pickup it gathers goes here.
                obj("StackPoint", transform=at(0, 1.1, -0.6))],
               transform=at(0, 0, 0))


def world(layout):
    length = layout["finish"] + 30
    width = 2 * TRACK_HALF_WIDTH
    return [
        obj("Main Camera", [{"type": "Camera", "fieldOfView": FIELD_OF_VIEW},
                            {"type": "CameraStackColor", "target": "/Runner"}], tag="MainCamera",
            transform=at(*CAMERA_OFFSET, rotation=[CAMERA_PITCH, 0, 0])),
        # What the pointer's ray lands on.
        obj("Track", [mesh("cube", layout["ground"]), {"type": "BoxCollider"}], tag="Ground",
            transform=at(0, -0.5, length / 2 - 10, scale=[width, 1, length])),
        *[obj(name, [mesh("cube", [0.5, 0.45, 0.7, 1])],
              transform=at(side * (TRACK_HALF_WIDTH + 0.25), 0.25, length / 2 - 10, scale=[0.5, 0.5, length]))
          for name, side in (("LeftRail", -1), ("RightRail", 1))],
        obj("Finish", [mesh("cube", [1, 1, 1, 1]), {"type": "BoxCollider", "isTrigger": True},
                       {"type": "ColorStackFinish", "resultView": "/Canvas/ResultView",
                        "stackText": "/Canvas/ResultView/StackText"}], tag="Finish",
            transform=at(0, 0.02, layout["finish"], scale=[width, 0.04, 1])),
        obj("FinishBanner", [mesh("cube", [0.15, 0.15, 0.2, 1])],
            transform=at(0, 3.2, layout["finish"], scale=[width + 0.5, 0.4, 0.2])),
    ]


def canvas():
    hud = obj("HUD", [rect(0, 0, 1080, 1920)],
              [obj("LevelText", [rect(0, 820, 520, 120), label("TextLabel", "LEVEL 1", 72)]),
               obj("HintText", [rect(0, -500, 900, 120), label("TextLabel", "HOLD AND DRAG TO RUN", 56)]),
               # The key R does the same.
               labelled_button("RestartButton", 400, 820, "button-retry", "RESTART",
                               bound_button("/Level", "ColorStackLevel", "Restart"), 250, 110)])
    result = obj("ResultView", [rect(0, 0, 1080, 1920), image("dim", [0, 0, 0, 0.5])],
                 [obj("Title", [rect(0, 500, 900, 200), label("TextLabel", "LEVEL COMPLETE!", 96)]),
                  obj("StackLabel", [rect(0, 250, 600, 100), label("TextLabel", "STACKED", 56)]),
                  obj("StackText", [rect(0, 100, 400, 200), label("TextLabel", "0", 160)]),
                  labelled_button("NextButton", 0, -300, "button-next", "NEXT",
                                  bound_button("/Level", "ColorStackLevel", "NextLevel")),
                  labelled_button("RetryButton", 0, -520, "button-retry", "RETRY",
                                  bound_button("/Level", "ColorStackLevel", "Restart"))],
                 active=False)
    return obj("Canvas", [{"type": "Canvas", "referenceResolution": [1080, 1920]}], [hud, result])


def level_scene(layout):
    return {"objects": [
        *world(layout),
        runner(layout),
        *pickups(layout),
        obj("Level", [{"type": "ColorStackLevel", "runner": "/Runner", "startHint": "/Canvas/HUD/HintText",
                       "levelText": "/Canvas/HUD/LevelText"}]),
        canvas(),
    ]}


def screen_x_over(x):
    """The screen x, on the middle row of the screen, whose ray from the camera meets the
    track `x` to the side of the camera."""
    half = math.tan(math.radians(FIELD_OF_VIEW / 2))
    aspect = SCREEN[0] / SCREEN[1]
    down = math.sin(math.radians(CAMERA_PITCH))
    distance = CAMERA_OFFSET[1] / down  # along the middle ray to the track
    ndc = x / (distance * half * aspect)
    return round((ndc + 1) * SCREEN[0] / 2, 1)


def run_script(layout, then_next):
    """Holds the screen from the first touch to the finish, moving into each row's lane as soon
    as the runner is past the row before, at most a second of running ahead."""
    y = SCREEN[1] / 2
    events = [{"frame": START_FRAME, "touch": [screen_x_over(LANES["middle"]), y], "phase": "began"}]
    speed = layout["speed"]
    behind = 0  # where the row before ends
    for lane, first, count, spacing, _ in layout["rows"]:
        z = max(behind + 1, first - speed)
        frame = START_FRAME + max(1, math.floor(z / speed / FRAME))
        events.append({"frame": frame, "touch": [screen_x_over(LANES[lane]), y], "phase": "moved"})
        behind = first + (count - 1) * spacing
    finish = START_FRAME + math.ceil(layout["finish"] / layout["speed"] / FRAME) + 30
    events.append({"frame": finish, "touch": [screen_x_over(0), y], "phase": "ended"})
    frames = finish + 60
    if then_next:
        events.append({"frame": finish + 30, "click": "/Canvas/ResultView/NextButton"})
    return {"frames": frames, "events": events}


def restart_script():
    # Runs a little, then R starts the level again; the hint is back until the next touch.
    y = SCREEN[1] / 2
    return {"frames": 150, "events": [
        {"frame": START_FRAME, "touch": [screen_x_over(0), y], "phase": "began"},
        {"frame": 60, "touch": [screen_x_over(0), y], "phase": "ended"},
        {"frame": 90, "key": "R"}]}


def write(path, document):
    path.parent.mkdir(parents=True, exist_ok=True)
    with open(path, "w") as f:
        json.dump(document, f, indent=1)
        f.write("\n")


def write_script(path, script):
    # One event a line, as the hand-written scripts have them.
    events = ",\n".join("  " + json.dumps(event) for event in script["events"])
    with open(path, "w") as f:
        f.write(f'{{"frames": {script["frames"]}, "events": [\n{events}]}}\n')


if __name__ == "__main__":
    names = [f"Level{n + 1}.json" for n in range(len(LEVELS))]
    write(MODE / "build.json", {"name": "ColorStack", "scenes": [f"scenes/{name}" for name in names]})
    for n, (name, layout) in enumerate(zip(names, LEVELS)):
        write(MODE / "scenes" / name, level_scene(layout))
        write_script(MODE / "inputs" / f"level{n + 1}-run.json", run_script(layout, then_next=n == 0))
    write_script(MODE / "inputs" / "restart.json", restart_script())
