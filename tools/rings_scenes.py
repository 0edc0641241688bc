#!/usr/bin/env python3
"""Writes the ball-and-rings game mode's build list, scenes and templates under assets/rings/.

Each ring template holds 24 segments with their colliders, so they are generated; run this
after changing it and commit both the script and its output."""
import math
import pathlib

from runner_scenes import at, mesh, obj, write_json

ROOT = pathlib.Path(__file__).resolve().parent.parent
MODE = ROOT / "assets" / "rings"


def ring_mesh(inner, outer, angle, color, **fields):
    return mesh("ringSegment", color, innerRadius=inner, outerRadius=outer, angle=angle, **fields)


def rect(x, y, w=200, h=80):
    return {"type": "RectTransform", "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def label(text, size=48, color=None):
    c = {"type": "TextLabel", "text": text, "fontSize": size}
    if color:
        c["color"] = color
    return c


def image(sprite, color=None):
    c = {"type": "Image", "sprite": sprite}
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


def button(name, x, y, w, h, sprite, text, calls):
    return obj(name, [rect(x, y, w, h), image(sprite), {"type": "Button", "onClick": calls}],
               [obj("Label", [rect(0, 0, w, h), label(text, 72)])])


def audio(name, clip, length, loop=False):
    return obj(name, [{"type": "AudioSource", "clip": clip, "clipLength": length, "loop": loop}])


# Sound-effect slots: 0 pickup, 1 failure, 2 crate at the finish, 3 wall hit, 4 colour changer.
SFX = [("Pickup", "pickup", 0.3), ("Failure", "failure", 0.6), ("CrateFinish", "crate-finish", 0.5),
       ("WallHit", "wall-hit", 0.3), ("ColorChanger", "color-changer", 0.3)]


def audio_manager(music):
    return obj("AudioManager",
               [{"type": "AudioManager", "levelMusic": "/AudioManager/Music",
                 "sfx": [f"/AudioManager/{name}" for name, _, _ in SFX]}],
               [audio("Music", music, 60, True)] + [audio(name, clip, length) for name, clip, length in SFX])


def camera(position, tilt):
    return obj("Main Camera", [{"type": "Camera", "fieldOfView": 60}], tag="MainCamera",
               transform=at(*position, rotation=[tilt, 0, 0]))


# --- Rings: 24 segments round the ring's y axis, then the body (child 24). ---

SEGMENTS = 24
STEP = 360 / SEGMENTS
PIECE = 13.5  # degrees drawn of each 15, so the pieces show apart
INNER, OUTER = 2.4, 3.2
HEIGHT = 0.6
SINK = 2.98  # a finished ring sinks this far, so the bodies stack into a tower
SLOT_COLOR = [0.3, 0.32, 0.42, 1]
SEGMENT_COLOR = [1, 1, 1, 1]
BODY_COLOR = [0.82, 0.83, 0.88, 1]


def around(radius, degrees, y):
    """A point `degrees` round the ring's y axis from +x, as a rotation about y turns."""
    a = math.radians(degrees)
    return [round(radius * math.cos(a), 4), y, round(-radius * math.sin(a), 4)]


def segment_hull():
    """The segment's collider: its whole 15 degrees, and deep towards the centre, so a ball
    that moves 2 units a physics step cannot pass through it."""
    start, end = -(STEP - PIECE) / 2, PIECE + (STEP - PIECE) / 2
    points = []
    for y in (-0.5, 0.5):
        points += [around(OUTER, a, y) for a in (start, (start + end) / 2, end)]
        points += [around(1.0, a, y) for a in (start, end)]
    return points


def segment(i):
    # Unpainted: renderer off, the dark slot inside shows where the piece goes.
    slot = obj("Slot", [ring_mesh(INNER + 0.04, OUTER - 0.04, PIECE - 0.8, SLOT_COLOR)],
               transform=at(0, 0, 0, rotation=[0, 0.4, 0], scale=[1, 0.93, 1]))
    return obj(f"Segment{i}",
               [ring_mesh(INNER, OUTER, PIECE, SEGMENT_COLOR, enabled=False),
                {"type": "MeshCollider", "points": segment_hull()}],
               [slot], tag="segment", transform=at(0, 0, 0, rotation=[0, i * STEP, 0], scale=[1, HEIGHT, 1]))


def body():
    # From just under the slots' tops down one sink step: finished rings make a solid tower.
    top = HEIGHT / 2 * 0.9
    return obj("Body", [ring_mesh(INNER + 0.1, OUTER - 0.1, 360, BODY_COLOR)],
               transform=at(0, top - SINK / 2, 0, scale=[1, SINK, 1]))


def ring(name, pattern):
    return obj(name, [{"type": pattern}], [segment(i) for i in range(SEGMENTS)] + [body()], tag="circle")


# The first ring of a level, then the later ones.
RING_PATTERNS = {"Round3": "Circle3", "Round4": "Circle4", "Round5": "Cirlce5", "Round6": "Circle2",
                 "round1": "Circle1", "round2": "Circle2", "round3": "Circle3", "round4": "Circle4",
                 "round5": "Cirlce5"}


def fired_ball():
    # Flies straight at the ring; one that misses goes after two seconds.
    return obj("Ball", [mesh("sphere", [1, 1, 1, 1]),
                        {"type": "Rigidbody", "mass": 1, "useGravity": False},
                        {"type": "SphereCollider", "radius": 0.5},
                        {"type": "ColorChanger"}, {"type": "BallStrike"},
                        {"type": "BallLifetime", "lifetime": 2}],
               transform=at(0, 0, 0, scale=[0.7, 0.7, 0.7]))


def shooter_ball(name, radius, mass, lifetime):
    # Light, so the shooters' small impulses carry them clear of the next one; they go after
    # `lifetime` seconds. No ColorChanger: sixty balls a second landing would start its sound in
    # every frame.
    return obj(name, [mesh("sphere", [1, 1, 1, 1]), {"type": "Rigidbody", "mass": mass},
                      {"type": "SphereCollider", "radius": 0.5},
                      {"type": "BallLifetime", "lifetime": lifetime}],
               transform=at(0, 0, 0, scale=[2 * radius] * 3))


# --- The rings scene (build index 0). ---

# Three sets of eight ring colours; painted pieces are green, so no set holds it.
COLOR_SETS = [
    [[0.95, 0.3, 0.35, 1], [1, 0.6, 0.15, 1], [0.2, 0.55, 1, 1], [0.75, 0.35, 0.95, 1],
     [1, 0.85, 0.2, 1], [0.15, 0.8, 0.85, 1], [1, 0.45, 0.7, 1], [0.55, 0.4, 0.3, 1]],
    [[0.3, 0.45, 0.95, 1], [0.95, 0.5, 0.2, 1], [0.85, 0.25, 0.6, 1], [0.2, 0.75, 0.9, 1],
     [0.95, 0.75, 0.3, 1], [0.6, 0.3, 0.85, 1], [0.95, 0.35, 0.3, 1], [0.4, 0.4, 0.55, 1]],
    [[1, 0.75, 0.2, 1], [0.6, 0.3, 0.9, 1], [0.2, 0.65, 0.95, 1], [0.95, 0.35, 0.45, 1],
     [1, 0.55, 0.3, 1], [0.35, 0.85, 0.8, 1], [0.9, 0.45, 0.85, 1], [0.3, 0.35, 0.7, 1]],
]
BALL_ICONS = 5  # the most balls a ring takes
HEARTS = 3
RING_Z = 23


def ball_handler():
    return obj("BallHandler",
               [{"type": "BallHandler", "ball": "Ball", "dummyBall": "/Shooter/DummyBall",
                 "btn": "/Canvas/ShootButton", "levelComplete": "/Canvas/LevelComplete",
                 "failScreen": "/Canvas/FailPanel", "startGameScreen": "/Canvas/StartPanel",
                 "circleEffect": "/CircleEffect", "completeEffect": "/CompleteEffect",
                 "spr": "/Shooter/Glow", "splashMat": "/Shooter/Splash",
                 "balls": [f"/Canvas/BallIcons/Ball{i}" for i in range(BALL_ICONS)],
                 "Hearts": [f"/Canvas/Hearts/Heart{i}" for i in range(HEARTS)],
                 "total_balls_text": "/Canvas/RingCounter/Total",
                 "count_balls_text": "/Canvas/RingCounter/Count",
                 "levelCompleteText": "/Canvas/LevelComplete/Level",
                 "completeSound": "/BallHandler/CompleteSound", "gameFailSound": "/BallHandler/FailSound"},
                {"type": "LevelsHandlerScript"}],
               [audio("CompleteSound", "win", 2.4), audio("FailSound", "game-over", 2.4)])


def rings_world():
    return [
        camera([0, 6, 8], 25),
        obj("Backdrop", [mesh("quad", [0.16, 0.18, 0.32, 1])], transform=at(0, 0, 70, scale=[200, 200, 1])),
        # The tower's core, up to the firing line.
        obj("Pole", [mesh("cylinder", [0.55, 0.57, 0.66, 1])], transform=at(0, -30.3, RING_Z, scale=[2.6, 30, 2.6])),
        # The next ball waits here, where the fired ones come out past the camera.
        obj("Shooter", [], [
            obj("DummyBall", [mesh("sphere", [1, 1, 1, 1])], transform=at(0, 0, 0, scale=[0.7, 0.7, 0.7])),
            obj("Splash", [mesh("cylinder", [1, 1, 1, 1])], transform=at(0, -0.45, 0, scale=[1.0, 0.02, 1.0])),
            obj("Glow", [{"type": "SpriteRenderer", "sprite": "circle-glow-white", "color": [1, 1, 1, 1]}],
                transform=at(0, 0, 0.5, scale=[0.95, 0.95, 1]))],
            transform=at(0, 0, 16)),
        obj("CircleEffect", [ring_mesh(3.4, 4.1, 360, [1, 1, 1, 0.55]), {"type": "RotatorY", "turnSpeed": 4}],
            active=False, transform=at(0, 0, RING_Z, scale=[1, 0.1, 1])),
        obj("CompleteEffect", [{"type": "RotatorY", "turnSpeed": 6}],
            [obj(f"Halo{i}", [ring_mesh(3.5 + 0.8 * i, 3.9 + 0.8 * i, 300, color)],
                 transform=at(0, 0.8 * i, 0, rotation=[0, 120 * i, 0], scale=[1, 0.15, 1]))
             for i, color in enumerate([[1, 0.85, 0.2, 0.8], [1, 0.4, 0.6, 0.7], [0.4, 0.8, 1, 0.6]])],
            active=False, transform=at(0, 0, RING_Z)),
    ]


def rings_canvas():
    ball_icons = [obj(f"Ball{i}", [rect(-200 + 100 * i, 0, 70, 70), image("ball-white")])
                  for i in range(BALL_ICONS)]
    hearts = [obj(f"Heart{i}", [rect(-80 + 80 * i, 0, 70, 70), image("icon-heart")], active=False)
              for i in range(HEARTS)]
    dim = image("", [0, 0, 0, 0.55])
    restart = [call("/BallHandler", "DeleteAllCircles", "BallHandler"),
               call("/Canvas/FailPanel", "SetActive", arg=False),
               call("/Canvas/ShootButton", "SetActive", arg=True)]
    intro = {"type": "ColorScript", "color1": COLOR_SETS[0], "color2": COLOR_SETS[1], "color3": COLOR_SETS[2]}
    return obj("Canvas", [{"type": "Canvas", "referenceResolution": [1080, 1920]}], [
        obj("Hearts", [rect(-400, 860, 240, 80)], hearts),
        # Under the hearts, as RINGS is under the ring counter: how many are left.
        obj("Lives", [rect(-400, 790, 240, 50),
                      {"type": "HeartCount", "ballHandler": "/BallHandler", "countText": "/Canvas/Lives/Count"}], [
            obj("Caption", [rect(-40, 0, 140, 50), label("LIVES", 36, [1, 1, 1, 0.8])]),
            obj("Count", [rect(65, 0, 70, 50), label("×1", 40)])]),
        obj("RingCounter", [rect(0, 830, 400, 160)], [
            obj("Count", [rect(-70, 20, 120, 100), label("1", 80)]),
            obj("Slash", [rect(0, 20, 60, 100), label("/", 80)]),
            obj("Total", [rect(70, 20, 120, 100), label("2", 80)]),
            obj("Caption", [rect(0, -50, 300, 50), label("RINGS", 36, [1, 1, 1, 0.8])])]),
        obj("BallIcons", [rect(0, -560, 520, 90)], ball_icons),
        button("ShootButton", 0, -760, 600, 200, "button-shoot", "SHOOT",
               [call("/BallHandler", "HitBall", "BallHandler")]),
        obj("StartPanel", [rect(0, 250, 760, 360), image("panel-intro", [1, 1, 1, 0.9]),
                           {"type": "StartGame", "levelNo": "/Canvas/StartPanel/Level",
                            "TargetText": "/Canvas/StartPanel/Rings"}, intro], [
            obj("Title", [rect(-90, 80, 300, 110), label("LEVEL", 84)]),
            obj("Level", [rect(140, 80, 160, 110), label("1", 96)]),
            obj("Goal", [rect(-60, -70, 400, 90), label("RINGS TO FILL", 48)]),
            obj("Rings", [rect(190, -70, 100, 90), label("2", 60)])]),
        obj("LevelComplete", [rect(0, 0, 1080, 1920), dim], [
            obj("Title", [rect(0, 260, 900, 140), label("LEVEL", 110)]),
            obj("Level", [rect(0, 90, 400, 180), label("1", 170, [1, 0.85, 0.2, 1])]),
            obj("Done", [rect(0, -90, 900, 140), label("COMPLETE!", 110)])], active=False),
        obj("FailPanel", [rect(0, 0, 1080, 1920), dim], [
            obj("Title", [rect(0, 260, 900, 140), label("YOU HIT A HURDLE", 84)]),
            button("RestartButton", 0, -200, 560, 190, "button-retry", "RETRY", restart)], active=False),
    ])


def rings_scene():
    return {"objects": [ball_handler(), audio_manager("track-1"), *rings_world(), rings_canvas()]}


# --- The shooters scene (build index 1): a spout and a nozzle firing a ball every frame. ---

PAINT_COLORS = [[0.95, 0.3, 0.35, 1], [1, 0.6, 0.15, 1], [1, 0.9, 0.2, 1], [0.2, 0.55, 1, 1],
                [0.75, 0.35, 0.95, 1], [0.2, 0.85, 0.8, 1]]
# Each shooter fires 60 balls a second, so about 2 x 60 x this many are alive at once.
SHOOTER_BALL_LIFETIME = 18


def runner():
    # The runner the spout keeps jogging with a box.
    return obj("Player",
               [{"type": "AudioSource", "clip": "walk", "clipLength": 1, "loop": True},
                {"type": "Animator"},
                {"type": "Player", "anim": "/Player", "m_AudioSourceAttack": "/Player/AttackSound",
                 "m_AudioSourceHit": "/Player/HitSound"}],
               [obj("Model", [mesh("capsule", [0.2, 0.4, 0.9, 1])], transform=at(0, 0.9, 0)),
                obj("Box", [mesh("cube", [0.8, 0.6, 0.3, 1])], transform=at(0, 1.3, 0.5, scale=[0.7, 0.5, 0.5])),
                audio("AttackSound", "attack", 0.4), audio("HitSound", "hit", 0.3)],
               tag="Player", transform=at(-6, 0, 10, rotation=[0, 90, 0]))


def solid(name, color, position, scale, rotation=None):
    return obj(name, [mesh("cube", color), {"type": "BoxCollider", "size": [1, 1, 1]}],
               transform=at(*position, rotation=rotation, scale=scale))


def shooters_world():
    return [
        camera([0, 10, -10], 35),
        obj("Backdrop", [mesh("quad", [0.16, 0.18, 0.32, 1])], transform=at(0, 0, 80, scale=[200, 200, 1])),
        solid("Floor", [0.35, 0.45, 0.4, 1], [0, -0.5, 6], [16, 1, 32]),
        solid("Ramp", [0.7, 0.6, 0.45, 1], [-3, 1.2, 10], [4, 0.3, 3], [0, 0, -25]),
        obj("Spout", [{"type": "BallManager", "ball": "SpoutBall", "speed": 2}],
            [obj("Pipe", [mesh("cylinder", [0.6, 0.6, 0.65, 1])], transform=at(0, 0.8, 0, scale=[0.5, 0.6, 0.5]))],
            transform=at(-4, 6, 10)),
        runner(),
        # The joystick moves the holder; the nozzle points ahead and a little up.
        obj("NozzleHolder", [], [
            obj("Nozzle", [mesh("cylinder", [0.85, 0.85, 0.9, 1])],
                transform=at(0, 0.2, 0.4, rotation=[-30, 0, 0], scale=[0.3, 0.3, 0.3]))],
            transform=at(0, 0.5, -2)),
        obj("PaintManager", [{"type": "PaintManager", "balls": ["PaintBall", "PaintBallSmall", "PaintBallBig"],
                              "nozzle": "/NozzleHolder/Nozzle", "speed": 3, "activeColor": PAINT_COLORS,
                              "objectSpeed": 0.05, "joystick": "/Canvas/Joystick"}]),
    ]


def shooters_canvas():
    return obj("Canvas", [{"type": "Canvas", "referenceResolution": [1080, 1920]}], [
        obj("Title", [rect(0, 840, 900, 100), label("SPOUT AND NOZZLE", 64)]),
        obj("Hint", [rect(0, 760, 900, 60), label("Steer the nozzle with the stick", 40, [1, 1, 1, 0.8])]),
        obj("Joystick", [rect(-260, -640, 440, 440), {"type": "Joystick", "baseSize": 300}]),
        button("RingButton", 300, -640, 320, 160, "button-ring", "RING",
               [call("/PaintManager", "MakeANewCircle", "PaintManager")]),
    ])


def shooters_scene():
    return {"objects": [audio_manager("track-0"), *shooters_world(), shooters_canvas()]}


def write(relative, document):
    write_json(MODE / relative, document)


def templates():
    out = {name: ring(name, pattern) for name, pattern in RING_PATTERNS.items()}
    out["Ball"] = fired_ball()
    out["SpoutBall"] = shooter_ball("SpoutBall", 0.12, 0.1, SHOOTER_BALL_LIFETIME)
    out["PaintBall"] = shooter_ball("PaintBall", 0.08, 0.25, SHOOTER_BALL_LIFETIME)
    out["PaintBallSmall"] = shooter_ball("PaintBallSmall", 0.06, 0.25, SHOOTER_BALL_LIFETIME)
    out["PaintBallBig"] = shooter_ball("PaintBallBig", 0.1, 0.25, SHOOTER_BALL_LIFETIME)
    return out


if __name__ == "__main__":
    for template_name, template in templates().items():
        write(f"templates/{template_name}.json", template)
    write("scenes/Rings.json", rings_scene())
    write("scenes/Shooters.json", shooters_scene())
    write("build.json", {"name": "Rings", "scenes": ["scenes/Rings.json", "scenes/Shooters.json"]})
