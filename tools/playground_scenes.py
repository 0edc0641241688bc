#!/usr/bin/env python3
"""Writes the playground game mode under assets/playground/: its build list, one scene per
theme (lights, path platforms, the sea, touch toys, the rope, swipes, helicopters, the walker
with its dialogues, the telephone), a template, and an input script per scene.

The touch scripts aim at objects on the screen, so they are computed from the scenes'
cameras; run this after changing it and commit both the script and its output."""
import math
import pathlib

from runner_scenes import at, mesh, obj, write_json

ROOT = pathlib.Path(__file__).resolve().parent.parent
MODE = ROOT / "assets" / "playground"

SCREEN = (540, 960)  # the engine's screen, headless and the window's first size
FIELD_OF_VIEW = 60


def box(size=(1, 1, 1), trigger=False):
    c = {"type": "BoxCollider", "size": list(size)}
    if trigger:
        c["isTrigger"] = True
    return c


def body(**fields):
    c = {"type": "Rigidbody"}
    c.update(fields)
    return c


def camera(position, tilt=0):
    return obj("Main Camera", [{"type": "Camera", "fieldOfView": FIELD_OF_VIEW}], tag="MainCamera",
               transform=at(*position, rotation=[tilt, 0, 0]))


def screen_point(camera_position, world):
    """Where an untilted camera at `camera_position` shows a world point, in pixels."""
    view = [w - c for w, c in zip(world, camera_position)]
    tan_half = math.tan(math.radians(FIELD_OF_VIEW) / 2)
    aspect = SCREEN[0] / SCREEN[1]
    x = (view[0] / (view[2] * tan_half * aspect) + 1) / 2 * SCREEN[0]
    y = (view[1] / (view[2] * tan_half) + 1) / 2 * SCREEN[1]
    return [round(x, 1), round(y, 1)]


def rect(x, y, w=200, h=80):
    return {"type": "RectTransform", "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def label(text, size=48, color=None):
    c = {"type": "TextLabel", "text": text, "fontSize": size}
    if color:
        c["color"] = color
    return c


def call(target, method, component=None, arg=None):
    c = {"target": target, "method": method}
    if component:
        c["component"] = component
    if arg is not None:
        c["arg"] = arg
    return c


def button(name, x, y, w, text, calls, h=140):
    return obj(name, [rect(x, y, w, h), {"type": "Image", "sprite": f"button-{name.lower()}"},
                      {"type": "Button", "onClick": calls}],
               [obj("Label", [rect(0, 0, w, h), label(text, 56)])])


def canvas(title, hint, *children):
    return obj("Canvas", [{"type": "Canvas", "referenceResolution": [1080, 1920]}], [
        obj("Title", [rect(0, 860, 1000, 100), label(title, 64)]),
        obj("Hint", [rect(0, 780, 1040, 60), label(hint, 34, [1, 1, 1, 0.85])]),
        *children,
    ])


def floor(size=24, y=0, color=(0.36, 0.37, 0.4, 1)):
    return obj("Floor", [mesh("cube", list(color)), box()],
               transform=at(0, y - 0.5, 4, scale=[size, 1, size]))


def walker(position):
    """The capsule walker: the mover's capsule is 1 across and 2 tall; its kinematic body's
    collider is a little larger, so volumes and bodies feel it."""
    return obj("Player",
               [{"type": "CharacterController"},
                body(isKinematic=True),
                {"type": "CapsuleCollider", "radius": 0.6, "height": 2.2},
                {"type": "PlayerController2"}],
               [obj("Body", [mesh("capsule", [0.95, 0.55, 0.2, 1])]),
                obj("Visor", [mesh("cube", [0.15, 0.2, 0.3, 1])],
                    transform=at(0, 0.55, 0.42, scale=[0.6, 0.2, 0.2]))],
               transform=at(*position))


def write(relative, document):
    write_json(MODE / relative, document)


def script(frames, events):
    return {"frames": frames, "events": events}


# --- 0 Lights: colour blenders, a flickering lamp and its glowing bulb, a blinking laser.

def pad(name, x, z, lerper):
    """A floor pad that the walker switches on by stepping onto it (its volume reaches up)."""
    return obj(name, [mesh("cube", [0.12, 0.12, 0.14, 1]), box((1, 24, 1), trigger=True),
                      dict({"type": "ColorLerper"}, **lerper)],
               transform=at(x, 0.05, z, scale=[2, 0.1, 2]))


def lamp(name, x, light_color, glow, flicker):
    bulb = obj("Bulb", [mesh("sphere", [0.22, 0.2, 0.18, 1], emissionColor=glow)],
               transform=at(0, 0, 0, scale=[0.5, 0.5, 0.5]))
    holder = obj("Holder", [mesh("cylinder", [0.2, 0.2, 0.22, 1])],
                 transform=at(0, 0.45, 0, scale=[0.08, 0.2, 0.08]))
    return obj(name, [{"type": "Light", "color": light_color, "range": 6},
                      dict({"type": "LightFlicker", "flickeringLight": f"/{name}",
                            "flickeringRenderer": f"/{name}/Bulb"}, **flicker)],
               [bulb, holder], transform=at(x, 3.2, 9))


def lights_scene():
    laser = obj("Laser", [mesh("cylinder", [1, 0.15, 0.1, 1], emission=True, emissionColor=[0.9, 0.05, 0]),
                          {"type": "Light", "color": [1, 0.1, 0.05], "intensity": 2.5, "range": 3},
                          {"type": "LaserBlinking", "onTime": 1, "offTime": 0.5}],
                transform=at(0, 1.2, 4.6, rotation=[0, 0, 90], scale=[0.06, 3, 0.06]))
    posts = [obj(f"Post{i}", [mesh("cube", [0.3, 0.3, 0.34, 1]), box()],
                 transform=at(x, 0.75, 4.6, scale=[0.3, 1.5, 0.3])) for i, x in enumerate((-3.15, 3.15))]
    runner = obj("Runner", [mesh("cube", [0.8, 0.8, 0.85, 1]), body(isKinematic=True), box(),
                            {"type": "MoveLeftAndRight", "speed": 1.5, "distance": 2.5, "right": True}],
                 tag="Player", transform=at(0, 0.5, 7, scale=[0.6, 0.6, 0.6]))
    return {"objects": [
        camera((0, 5, -9), 20),
        floor(),
        obj("BackWall", [mesh("cube", [0.3, 0.3, 0.34, 1]), box()], transform=at(0, 3, 10, scale=[16, 6, 0.5])),
        walker((0, 1.1, -2)),
        # Non-repeating and slow: it reaches its end colour 10 s after the first frame.
        pad("LerperPad", -3, 2, {"speed": 0.1, "startColor": [0.12, 0.12, 0.14], "endColor": [1, 0.85, 0.1]}),
        pad("PulsePad", 3, 2, {"speed": 1, "repeatable": True, "startColor": [0.12, 0.12, 0.3],
                               "endColor": [0.95, 0.2, 0.8]}),
        # Crossed again and again by an object tagged "Player" but named otherwise: stays dark.
        pad("TagPad", 0, 7, {"speed": 1, "startColor": [0.12, 0.12, 0.14], "endColor": [0.2, 1, 0.3]}),
        runner,
        obj("Beacon", [mesh("cube", [1, 1, 1, 1]),
                       {"type": "Trigger", "switchOn": True, "repeatable": True, "speed": 1,
                        "startColor": [0.2, 0.3, 1], "endColor": [1, 0.25, 0.2]}],
            transform=at(-4.6, 1, 8.4, scale=[0.8, 2, 0.8])),
        obj("Painted", [mesh("cube", [1, 1, 1, 1]), {"type": "ChangingColor", "activeColor": [0.2, 0.85, 0.45]}],
            transform=at(4.6, 1, 8.4, scale=[0.8, 2, 0.8])),
        lamp("FlickerLamp", -3, [1, 0.6, 0.25], [1, 0.6, 0.2], {}),
        lamp("CurveLamp", 3, [0.35, 0.6, 1], [0.4, 0.7, 1],
             {"flickerMode": "AnimationCurve", "intensityCurve": [[0, 0.4], [0.8, 2.6], [1.6, 0.4]]}),
        laser, *posts,
        canvas("LIGHTS AND COLOUR", "Arrows or WASD walk, Space jumps: step on the pads"),
    ]}


def lights_script():
    return script(480, [
        {"frame": 20, "axis": "Horizontal", "value": -1},
        {"frame": 20, "axis": "Vertical", "value": 1},
        {"frame": 110, "axis": "Horizontal", "value": 0},
        {"frame": 150, "axis": "Vertical", "value": 0},
        {"frame": 200, "key": "Space"},
        {"frame": 260, "axis": "Horizontal", "value": 1},
        {"frame": 440, "axis": "Horizontal", "value": 0},
    ])


# --- 1 Platforms: three loops of waypoints, each with its own speed curve.

def waypoint(name, x, y, z, active=True):
    return obj(name, [mesh("sphere", [0.1, 0.1, 0.12, 1])], active=active,
               transform=at(x, y, z, scale=[0.25, 0.25, 0.25]))


def path(name, position, points, extra=()):
    return obj(name, [{"type": "WayPointPath"}],
               [waypoint(f"W{i}", *p) for i, p in enumerate(points)] + list(extra), transform=at(*position))


def platform(name, path_name, color, speed, curve=None):
    fields = {"type": "Platform", "Path": f"/{path_name}", "Speed": speed}
    if curve is not None:
        fields["Animation"] = curve
    return obj(name, [mesh("cube", color), body(isKinematic=True), box(), fields],
               transform=at(0, 0, 0, scale=[1.4, 0.2, 1.4]))


def platforms_scene():
    return {"objects": [
        camera((0, 9, -11), 35),
        floor(20, -1),
        path("SquareLoop", (-6, 0, 0), [(0, 0, 0), (4, 0, 0), (4, 0, 4), (0, 0, 4)]),
        path("Triangle", (1, 0.5, 0), [(0, 0, 0), (5, 0, 1), (2, 0, 5)]),
        # The parked waypoint is inactive: the lift skips it.
        path("Elevator", (-2, 0, 7), [(0, 0, 0), (0, 4, 0)], [waypoint("Parked", 0, 2, -2, active=False)]),
        platform("SteadyPlatform", "SquareLoop", [0.95, 0.6, 0.2, 1], 2),
        # Slows to a crawl near each waypoint, then starts off at full speed.
        platform("EasingPlatform", "Triangle", [0.3, 0.8, 0.95, 1], 3, [[0, 0.06], [0.35, 1], [1, 1]]),
        # Leaves each stop slowly and picks up speed.
        platform("Lift", "Elevator", [0.55, 0.9, 0.35, 1], 1.5, [[0, 1], [0.6, 1], [1, 0.15]]),
        canvas("PATH PLATFORMS", "Steady, easing into each stop, a lift leaving slowly"),
    ]}


# --- 2 Sea: a wave bending the water mesh, and bodies floating on it.

def floater(name, shape, x, y, z, size, mass=1, **fields):
    collider = {"type": "SphereCollider"} if shape == "sphere" else box()
    return obj(name, [mesh(shape, [0.9, 0.55, 0.25, 1] if shape == "cube" else [0.95, 0.95, 0.9, 1]),
                      body(mass=mass, useGravity=False), collider,
                      dict({"type": "Floater", "rigidBody": f"/Floaters/{name}"}, **fields)],
               transform=at(x, y, z, scale=[size, size, size]))


def sea_scene():
    water = obj("Water", [{"type": "MeshFilter", "size": [40, 30], "resolution": 81},
                          mesh("plane", [0.12, 0.38, 0.72, 1]), {"type": "WaterManager"}],
                transform=at(0, 0, 8))
    floaters = [floater("Crate0", "cube", -3, 3, 2, 1),
                floater("Crate1", "cube", 1.5, 4, 5, 1.2, mass=3),
                floater("Ball0", "sphere", -1, 3, 7, 1.2),
                # More lift: it rides high.
                floater("Raft", "cube", 3, 5, 9, 1, displacementAmount=6),
                floater("Crate2", "cube", -3, 5, 11, 1),
                # Less lift: it rides low in the water.
                floater("Buoy", "sphere", 0.5, 2, 13, 1.6, displacementAmount=1.6)]
    return {"objects": [
        camera((0, 7, -8), 32),
        obj("Waves", [{"type": "WaveManager", "amplitude": 0.5, "length": 1.6, "speed": 1.5}]),
        water,
        obj("Floaters", children=floaters),
        canvas("WAVES AND WATER", "The mesh follows the wave; the bodies float on it"),
    ]}


# --- 3 Touch: cans to drag, cylinders that spawn cans, bodies switched between kinematic
# and simulated. The camera looks along +z from 10 behind the origin.

TOUCH_CAMERA = (0, 0, -10)
CANS = [(-2, 1.5, 0), (0, 1.5, 0), (2, 1.5, 0)]
SPAWNERS = [(-2, -2.6, 0), (2, -2.6, 0)]


def can(name, position, color):
    return obj(name, [mesh("cylinder", color), body(isKinematic=True), box((1, 2, 1))], tag="can",
               transform=at(*position, scale=[0.6, 0.5, 0.6]))


def new_can_template():
    return obj("NewCan", [mesh("cylinder", [0.95, 0.9, 0.3, 1]), body(mass=0.5), box((1, 2, 1))], tag="can",
               transform=at(0, 0, 0, scale=[0.5, 0.4, 0.5]))


def touch_scene():
    colors = [[0.9, 0.25, 0.2, 1], [0.25, 0.6, 0.95, 1], [0.3, 0.85, 0.4, 1]]
    cans = obj("Cans", [{"type": "PhysicsModifier"}],
               [can(f"Can{i}", p, c) for i, (p, c) in enumerate(zip(CANS, colors))])
    spawners = [obj(f"Spawner{i}", [mesh("cylinder", [0.55, 0.3, 0.8, 1]), box(trigger=True)], tag="cylinderph",
                    transform=at(*p, scale=[0.9, 0.35, 0.9])) for i, p in enumerate(SPAWNERS)]
    # Blocks stacked askew on a base: once simulated they topple; the base stays put.
    blocks = [obj(f"Block{i}", [mesh("cube", [0.8, 0.75, 0.6, 1]), body(isKinematic=True), box()],
                  transform=at(0.35 * i, i, 0)) for i in range(1, 4)]
    tower = obj("Tower", [mesh("cube", [0.45, 0.45, 0.5, 1]), body(isKinematic=True), box(),
                          {"type": "PhysicsManager"}], blocks, transform=at(0, -3.5, 1.5, scale=[0.7, 0.7, 0.7]))
    return {"objects": [
        camera(TOUCH_CAMERA),
        obj("Floor", [mesh("cube", [0.36, 0.37, 0.4, 1]), box()], transform=at(0, -4.5, 1, scale=[12, 1, 8])),
        obj("BackWall", [mesh("cube", [0.3, 0.3, 0.35, 1])], transform=at(0, 0, 5, scale=[12, 12, 0.5])),
        obj("Dragger", [{"type": "Dragging", "nextToSpawn": "NewCan"}]),
        cans, *spawners, tower,
        canvas("DRAG AND SPAWN", "Drag a can; touch a purple cylinder for a new one",
               button("Drop", -340, -820, 300, "DROP",
                      [call("/Cans", "SetRigidbodyState", "PhysicsModifier", False)]),
               button("Hold", 0, -820, 300, "HOLD",
                      [call("/Cans", "SetRigidbodyState", "PhysicsModifier", True)]),
               button("Topple", 340, -820, 300, "TOPPLE",
                      [call("/Tower", "SetRigidbodyState", "PhysicsManager", False)])),
    ]}


def touch_script():
    def touch(frame, phase, point, finger=0):
        return {"frame": frame, "touch": point, "phase": phase, "finger": finger}

    middle = screen_point(TOUCH_CAMERA, CANS[1])
    held = [middle[0] + 10, middle[1] - 6]  # off the can's centre: it keeps that offset
    events = [touch(20, "began", held)]
    for step in range(1, 11):
        events.append(touch(20 + 2 * step, "moved", [held[0] + 8 * step, held[1] + 12 * step]))
    events.append(touch(44, "ended", [held[0] + 80, held[1] + 120]))
    spawner = screen_point(TOUCH_CAMERA, SPAWNERS[0])
    events += [touch(60, "began", spawner), touch(62, "ended", spawner)]
    # A second finger ends the drag of the left can at once.
    left = screen_point(TOUCH_CAMERA, CANS[0])
    events += [touch(80, "began", left), touch(82, "moved", [left[0] + 20, left[1]]),
               touch(84, "began", [300, 650], 1), touch(86, "moved", [left[0] + 60, left[1]]),
               touch(88, "ended", [left[0] + 60, left[1]]), touch(88, "ended", [300, 650], 1)]
    events += [{"frame": 110, "click": "/Canvas/Drop"}, {"frame": 170, "click": "/Canvas/Topple"}]
    return script(320, events)


# --- 4 Rope: hook the nearest anchor while the mouse button is held.

def anchor(i, x):
    return obj(f"Anchor{i}", [mesh("sphere", [0.85, 0.85, 0.9, 1]),
                              {"type": "Rigidbody2D", "bodyType": "static"}, {"type": "HingeJoint2D"}],
               tag="Hinge", transform=at(x, 5, 0, scale=[0.35, 0.35, 0.35]))


def wall2d(name, x, y, w, h):
    return obj(name, [mesh("cube", [0.36, 0.37, 0.4, 1]), {"type": "BoxCollider2D"}],
               transform=at(x, y, 0, scale=[w, h, 1]))


def rope_scene():
    ball = obj("Swinger", [mesh("sphere", [0.95, 0.5, 0.2, 1]),
                           {"type": "Rigidbody2D", "velocity": [5, 4]},
                           {"type": "CircleCollider2D"},
                           {"type": "HingeMovement"}],
               [obj("Rope", [{"type": "LineRenderer", "endColor": [0.75, 0.85, 1, 1]}])],
               transform=at(-3, 0, 0, scale=[0.6, 0.6, 0.6]))
    return {"objects": [
        camera((0, 0, -13)),
        *[anchor(i, x) for i, x in enumerate((-3, -1, 1, 3))],
        wall2d("Ground", 0, -5.5, 10, 1), wall2d("LeftWall", -4.5, 0, 1, 12), wall2d("RightWall", 4.5, 0, 1, 12),
        obj("BackWall", [mesh("cube", [0.3, 0.3, 0.35, 1])], transform=at(0, 0, 3, scale=[12, 14, 0.5])),
        ball,
        canvas("ROPE SWING", "Hold the screen: the ball hooks the nearest anchor"),
    ]}


def rope_script():
    def mouse(frame, down):
        return {"frame": frame, "mouse": [270, 480], "button": 0, "down": down}

    return script(420, [mouse(25, True), mouse(110, False), mouse(150, True), mouse(250, False),
                        mouse(300, True), mouse(380, False)])


# --- 5 Swipes: detected, drawn 10 in front of the camera and logged.

def swipes_scene():
    return {"objects": [
        camera((0, 0, 0)),
        obj("Backdrop", [mesh("quad", [0.16, 0.18, 0.24, 1])], transform=at(0, 0, 12, scale=[20, 30, 1])),
        obj("Swipes", [{"type": "SwipeDetector"}, {"type": "SwipeLogger"},
                       {"type": "LineRenderer", "startWidth": 0.12, "endWidth": 0.04,
                        "startColor": [1, 0.85, 0.2, 1], "endColor": [1, 0.35, 0.1, 1]},
                       {"type": "SwipeDrawer"}]),
        canvas("SWIPES", "Swipe with a finger or the mouse: the last one is drawn"),
    ]}


def swipes_script():
    def touch(frame, phase, point):
        return {"frame": frame, "touch": point, "phase": phase, "finger": 0}

    events = [touch(20, "began", [150, 480]), touch(22, "moved", [260, 500]), touch(24, "ended", [260, 500]),
              touch(40, "began", [270, 300]), touch(42, "moved", [280, 420]), touch(44, "ended", [280, 420]),
              # Too short to count.
              touch(60, "began", [270, 480]), touch(62, "moved", [283, 476]), touch(64, "ended", [283, 476]),
              touch(80, "began", [440, 600])]
    # A long steady drag to the left: a swipe each time it passes 20 pixels again.
    for step in range(1, 11):
        events.append(touch(80 + 2 * step, "moved", [440 - 10 * step, 600]))
    events += [touch(102, "ended", [340, 600]),
               touch(120, "began", [270, 700]), touch(122, "moved", [262, 560]), touch(124, "ended", [262, 560])]
    return script(160, events)


# --- 6 Helicopters: one sways up and down under a ball to drop, one sways across the walk.

def helicopter(name, position, color, controller):
    parts = [obj("Cabin", [mesh("sphere", color)], transform=at(0, 0, 0, scale=[1.2, 0.9, 1.5])),
             obj("Tail", [mesh("cube", color)], transform=at(0, 0.1, -1.5, scale=[0.18, 0.18, 1.6])),
             obj("Rotor", [mesh("cube", [0.15, 0.15, 0.15, 1]), {"type": "RotatorY", "turnSpeed": 30}],
                 transform=at(0, 0.6, 0, scale=[3.2, 0.05, 0.2])),
             obj("Skids", [mesh("cube", [0.2, 0.2, 0.2, 1])], transform=at(0, -0.55, 0, scale=[0.9, 0.06, 1.4]))]
    return obj(name, [body(mass=3, useGravity=False, freezeRotation=True), box((1.2, 1.1, 2.4)),
                      dict({"type": "HelicopterController"}, **controller)], parts, transform=at(*position))


def helicopter_scene():
    ball = obj("DropBall", [mesh("sphere", [1, 1, 1, 1]), body(mass=2), {"type": "SphereCollider"}],
               tag="White", active=False, transform=at(-3, 9, 5, scale=[0.6, 0.6, 0.6]))
    return {"objects": [
        camera((0, 5, -12), 15),
        floor(24),
        helicopter("Helicopter", (-3, 4, 5), [0.95, 0.8, 0.2, 1],
                   {"speed": 1, "maxDistanceY": 1.5, "up": True, "dontMoveZ": True}),
        helicopter("LowHelicopter", (2.5, 1.7, 2), [0.3, 0.7, 0.4, 1],
                   {"speed": 1.5, "maxDistanceZ": 6, "right": True, "dontMoveY": True}),
        ball,
        walker((0, 1.1, -1)),
        canvas("HELICOPTERS", "DROP BALL hits the high one; walk into the low one",
               button("DropBallButton", 0, -820, 440, "DROP BALL", [call("/DropBall", "SetActive", arg=True)])),
    ]}


def helicopter_script():
    return script(420, [
        {"frame": 30, "click": "/Canvas/DropBallButton"},
        {"frame": 60, "axis": "Horizontal", "value": 1},
        {"frame": 135, "axis": "Horizontal", "value": 0},
        {"frame": 135, "axis": "Vertical", "value": 1},
        {"frame": 230, "axis": "Vertical", "value": 0},
    ])


# --- 7 Walker: the capsule walker and dialogue volumes on the dialogue display.

def dialogue_volume(name, x, z, speaker, sentences, lamp_name):
    return obj(name, [mesh("cube", [0.2, 0.45, 0.3, 1]), box((1, 40, 1), trigger=True),
                      {"type": "DialogueTrigger", "dialogue": {"name": speaker, "sentences": sentences},
                       "OnCompleteEvent": [call(f"/{lamp_name}", "SetActive", arg=True)]}],
               transform=at(x, 0.03, z, scale=[2.2, 0.06, 2.2]))


def signal_lamp(name, x, z, color):
    return obj(name, [mesh("sphere", [0.2, 0.2, 0.2, 1], emission=True, emissionColor=color),
                      {"type": "Light", "color": color, "intensity": 2, "range": 4}],
               active=False, transform=at(x, 2.6, z, scale=[0.5, 0.5, 0.5]))


def dialogue_box():
    return obj("DialogueBox", [rect(0, -560, 1000, 420), {"type": "Image", "color": [0.08, 0.09, 0.14, 0.85]}], [
        obj("Name", [rect(0, 140, 900, 80), label("", 52, [1, 0.85, 0.3, 1])]),
        obj("Sentence", [rect(0, 20, 900, 120), label("", 40)]),
        button("Next", 340, -130, 260, "NEXT", [call("/Dialogue", "DisplayNextSentence", "DialogueManager")],
               h=110),
    ])


def walker_scene():
    return {"objects": [
        camera((0, 7, -11), 25),
        floor(),
        obj("Step", [mesh("cube", [0.5, 0.5, 0.55, 1]), box()], transform=at(0, 0.3, 6, scale=[2, 0.6, 2])),
        walker((0, 1.1, -1)),
        dialogue_volume("GuideVolume", -3.5, 3, "Guide", "Welcome to the playground.\nThe sign is on the right.",
                        "GuideLamp"),
        dialogue_volume("SignVolume", 3.5, 3, "Sign", ["Jump onto the step ahead of you.", "That is all."],
                        "SignLamp"),
        signal_lamp("GuideLamp", -3.5, 3, [0.3, 1, 0.4]),
        signal_lamp("SignLamp", 3.5, 3, [0.4, 0.6, 1]),
        obj("Dialogue", [{"type": "DialogueManager", "nameText": "/Canvas/DialogueBox/Name",
                          "dialogueText": "/Canvas/DialogueBox/Sentence", "dialogueBox": "/Canvas/DialogueBox"}]),
        canvas("WALKER AND DIALOGUES", "Arrows walk, Space jumps; Return or NEXT reads on", dialogue_box()),
    ]}


def walker_script():
    return script(600, [
        {"frame": 20, "axis": "Horizontal", "value": -1},
        {"frame": 20, "axis": "Vertical", "value": 1},
        {"frame": 125, "axis": "Horizontal", "value": 0},
        {"frame": 140, "axis": "Vertical", "value": 0},
        {"frame": 180, "key": "Return"},
        {"frame": 200, "key": "Return"},
        {"frame": 230, "key": "Space"},
        {"frame": 280, "axis": "Horizontal", "value": 1},
        {"frame": 490, "axis": "Horizontal", "value": 0},
        {"frame": 520, "click": "/Canvas/DialogueBox/Next"},
        {"frame": 540, "click": "/Canvas/DialogueBox/Next"},
    ])


# --- 8 Phone: the character whose right hand reaches for the receiver.

def bone(name, position, visual, children=()):
    return obj(name, children=[visual, *children], transform=at(*position))


def phone_scene():
    skin = [0.9, 0.7, 0.55, 1]
    hand = bone("Hand", (0, -0.32, 0), obj("Palm", [mesh("sphere", skin)], transform=at(0, 0, 0, scale=[0.1, 0.1, 0.1])))
    forearm = bone("Forearm", (0, -0.32, 0),
                   obj("ForearmMesh", [mesh("cube", skin)], transform=at(0, -0.16, 0, scale=[0.08, 0.32, 0.08])),
                   [hand])
    upper = bone("UpperArm", (0.32, 1.42, 0),
                 obj("UpperArmMesh", [mesh("cube", [0.3, 0.45, 0.8, 1])],
                     transform=at(0, -0.16, 0, scale=[0.1, 0.32, 0.1])), [forearm])
    arm_path = "/Caller/UpperArm"
    caller = obj("Caller", [
        {"type": "Animator", "parameters": {"IKPickup": 0, "isAnswering": False}},
        {"type": "ArmIK", "upperArm": arm_path, "forearm": f"{arm_path}/Forearm", "hand": f"{arm_path}/Forearm/Hand"},
        {"type": "Controller", "phone": "/Receiver/Phone", "receiver": "/Receiver",
         "hand": f"{arm_path}/Forearm/Hand"}],
        [obj("Torso", [mesh("capsule", [0.3, 0.45, 0.8, 1])], transform=at(0, 1.05, 0, scale=[0.5, 0.45, 0.32])),
         obj("Head", [mesh("sphere", skin)], transform=at(0, 1.72, 0, scale=[0.32, 0.32, 0.32])),
         obj("Legs", [mesh("cube", [0.2, 0.2, 0.3, 1])], transform=at(0, 0.3, 0, scale=[0.35, 0.6, 0.2])),
         upper])
    handset = obj("Phone", [mesh("cube", [0.1, 0.1, 0.1, 1])], transform=at(0, 0, 0, scale=[0.22, 0.06, 0.07]))
    # The receiver is where the handset rests and the hand reaches; its cradle is only a look.
    cradle = obj("Cradle", [mesh("cube", [0.75, 0.15, 0.12, 1])], transform=at(0, -0.04, 0, scale=[0.26, 0.05, 0.14]))
    receiver = obj("Receiver", children=[cradle, handset], transform=at(0.5, 1.0, 0.4))
    table = obj("Table", [mesh("cube", [0.55, 0.4, 0.25, 1])], transform=at(0.55, 0.92, 0.45, scale=[0.6, 0.05, 0.45]))
    parameter = lambda name, value: call("/Caller", "SetParameter", "Animator", {"name": name, "value": value})
    return {"objects": [
        # In front of the caller, looking back at it: its right arm shows on the left.
        obj("Main Camera", [{"type": "Camera", "fieldOfView": FIELD_OF_VIEW}], tag="MainCamera",
            transform=at(0.3, 1.5, 2.7, rotation=[10, 180, 0])),
        floor(8),
        caller, table, receiver,
        canvas("THE TELEPHONE", "Left and Right turn the caller",
               # Two rows of two, in the order of a call, with room between them and below the caller.
               button("PickUp", -230, -720, 420, "PICK UP", [parameter("IKPickup", 1)], 130),
               button("Answer", 230, -720, 420, "ANSWER", [parameter("isAnswering", True)], 130),
               button("PutDown", -230, -870, 420, "LOWER", [parameter("IKPickup", 0)], 130),
               button("HangUp", 230, -870, 420, "HANG UP", [parameter("isAnswering", False)], 130)),
    ]}


def phone_script():
    return script(320, [
        {"frame": 20, "click": "/Canvas/PickUp"},
        {"frame": 60, "click": "/Canvas/Answer"},
        {"frame": 100, "click": "/Canvas/PutDown"},
        {"frame": 130, "axis": "Horizontal", "value": 1},
        {"frame": 160, "axis": "Horizontal", "value": 0},
        {"frame": 200, "click": "/Canvas/HangUp"},
        {"frame": 240, "click": "/Canvas/PickUp"},
    ])


SCENES = [("Lights", lights_scene, "lights-walk", lights_script),
          ("Platforms", platforms_scene, "platforms-loop", lambda: script(600, [])),
          ("Sea", sea_scene, "sea-float", lambda: script(600, [])),
          ("Touch", touch_scene, "touch-drag", touch_script),
          ("Rope", rope_scene, "rope-swing", rope_script),
          ("Swipes", swipes_scene, "swipes-draw", swipes_script),
          ("Helicopter", helicopter_scene, "helicopter-stop", helicopter_script),
          ("Walker", walker_scene, "walker-talk", walker_script),
          ("Phone", phone_scene, "phone-answer", phone_script)]


if __name__ == "__main__":
    for scene_name, make_scene, script_name, make_script in SCENES:
        write(f"scenes/{scene_name}.json", make_scene())
        write(f"inputs/{script_name}.json", make_script())
    write("templates/NewCan.json", new_can_template())
    write("build.json", {"name": "Playground", "scenes": [f"scenes/{name}.json" for name, *_ in SCENES]})
