#!/usr/bin/env python3
"""Writes the rescue game mode under assets/rescue/: its scene, templates and input scripts.

A runner level guarded by observers and a laser beam: the runner must keep out of the guards'
view cones and the beam, strike what comes into its reach (ghosts, enemy balls, a guard from
behind), step on the switch that turns the beam off for good and frees the prisoners behind it,
and reach the exit; the level ending opens the doors and sends the prisoners to the meeting
point. Run this after changing it and commit both the script and its output."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import runner_scenes as rs  # noqa: E402  (the runner, its menu, HUD, sounds and effects)
import shooter_scenes as ss  # noqa: E402  (the walking characters and their limbs)

ROOT = pathlib.Path(__file__).resolve().parent.parent
MODE = ROOT / "assets" / "rescue"

obj, at, mesh, rect, label, image = rs.obj, rs.at, rs.mesh, rs.rect, rs.label, rs.image

RUNNER_SPEED = 5  # units a second along +z once play starts
STEER_SPEED = 6   # units a second sideways on the keys
GUARD_COLOR = [0.85, 0.2, 0.2, 1]
PRISONER_COLOR = [1, 0.8, 0.2, 1]
CONE_COLOR = [1, 0.12, 0.05, 0.55]  # a view cone is danger: red, as the beam is

# Where things stand along the track (z); the runner starts at the origin.
GHOST_Z, BALL_Z = 10, 30
SENTRY = [2, 0, 36]    # on the right lane, facing the runner
GUARD = [-2, 0, 44]    # on the left lane, its back to the runner
SWITCH = [-2, 0.05, 50]
LASER_Z = 54
ENDING_Z = 62
DOORS_Z = 70
MEETING = [0, 0, 75]
FINISH_Z = 80
# The runner's reach (ATTACK_RANGE, ahead of it) meets the finish line first and the runner
# stops there. GameEnding's volume begins just short of where its body then stands, so the exit
# picture comes with the dance and "Rescued N Hostages", not before them.
ATTACK_RANGE = {"size": (1.6, 2, 1.2), "center": (0, 1, 1.2)}
REACH = ATTACK_RANGE["center"][2] + ATTACK_RANGE["size"][2] / 2
EXIT_DEPTH = 2
EXIT_Z = FINISH_Z - 0.05 - REACH + EXIT_DEPTH / 2
LEADER_LANDING = [3, 1, 74]
ENDING_MOVE = [0, -28.22, 22.2]  # how the level ending moves the main character


def trigger(size, center=(0, 0, 0)):
    return rs.trigger_box(size, center)


def caught_call():
    return [{"target": "/GameEnding", "component": "GameEnding", "method": "CaughtPlayer"}]


def guard(name, position, facing):
    """An observer: an enemy whose "PointOfView" is its view cone ahead of it. Walking into the
    cone kills the runner and shows the caught picture."""
    path = f"/Guards/{name}"
    route, paths = ss.patrol("/Guards", f"{name}Post", [position])
    cone = obj("PointOfView",
               [trigger((1.6, 2, 3.2), (0, 1, 2)),
                {"type": "Observer", "player": "/Player", "gameEnding": "/GameEnding"},
                {"type": "ActivateObject", "onPressedEvent": caught_call()}],
               [obj("Look", [mesh("cube", CONE_COLOR)], transform=at(0, 0.05, 2, scale=[1.6, 0.05, 3.2]))],
               transform=at(0, 0, 0.3))
    body = ss.character(name, position, GUARD_COLOR,
                        {"type": "EnemyController", "navAgent": path, "waypoints": paths,
                         "observerCone": f"{path}/PointOfView", "collectibleTemplates": ["Banknote", "Gem"]},
                        tag="Ragdoll")
    # The character's small head sensor gives way to the cone.
    body["children"] = [c for c in body["children"] if c["name"] != "PointOfView"] + [cone]
    body["transform"]["rotation"] = [0, facing, 0]
    return [body, route]


def prisoner(name, position, follows):
    path = f"/Prisoners/{name}"
    post, paths = ss.patrol("/Prisoners", f"{name}Post", [position])
    fields = {"type": "PrisonerController", "navAgent": path, "waypoints": paths}
    if follows:
        fields["player"] = "/Player"
    return [ss.character(name, position, PRISONER_COLOR, fields, speed=7, stopping=2.5), post]


FREED = ["Ana", "Ben", "Cleo"]  # in the cell behind the laser, freed by the switch
CAGED = ["Dev", "Eve"]          # behind the doors until the level ending


def prisoners():
    children = []
    for i, name in enumerate(FREED):
        children += prisoner(name, [-5.5, 0, LASER_Z + 2 + 1.2 * i], True)
    for i, name in enumerate(CAGED):
        children += prisoner(name, [-1 + 2 * i, 0, DOORS_Z + 3], False)
    return obj("Prisoners", [], children)


def laser():
    """The beam across the track, with the switch before it on the left lane."""
    beam = obj("Laser",
               [{"type": "LineRenderer", "points": [[-7, 1, LASER_Z], [7, 1, LASER_Z]], "startWidth": 0.12,
                 "endWidth": 0.12, "startColor": [1, 0.1, 0.1, 1], "endColor": [1, 0.1, 0.1, 1]},
                trigger((14, 2, 0.3), (0, 1, 0)),
                {"type": "LaserPlayerDetection", "player": "/Player", "gameEnding": "/GameEnding"},
                {"type": "ActivateObject", "onPressedEvent": caught_call()}],
               [obj("Emitter", [mesh("cube", [0.3, 0.3, 0.35, 1])], transform=at(-7, 1, 0, scale=[0.4, 2, 0.4])),
                obj("Receiver", [mesh("cube", [0.3, 0.3, 0.35, 1])], transform=at(7, 1, 0, scale=[0.4, 2, 0.4]))],
               transform=at(0, 0, LASER_Z))
    switch = obj("Switch",
                 [mesh("cube", [0.8, 0.15, 0.15, 1]), {"type": "AudioSource", "clip": "pickup", "clipLength": 0.3},
                  trigger((1, 4, 1), (0, 2, 0)),
                  {"type": "LaserSwitchDeactivation", "laser": "/Laser", "unlockedMat": [0.2, 0.8, 0.3, 1],
                   "unlockedMatInside": [0.6, 1, 0.6, 1], "subRenderer": "/Switch/Inside",
                   "prisoner": [f"/Prisoners/{name}" for name in FREED], "prisonerParticles": ["FinishEffect"]}],
                 [obj("Inside", [mesh("cube", [1, 0.4, 0.4, 1])], transform=at(0, 0.5, 0, scale=[0.5, 1, 0.5]))],
                 transform=at(*SWITCH, scale=[2, 0.1, 2]))
    return [beam, switch]


def reach_targets():
    """What comes into the runner's reach before the guards: a ghost, then an enemy ball."""
    ghost = obj("Ghost", [mesh("sphere", [0.95, 0.95, 1, 1]), trigger((1, 1, 1)),
                          {"type": "MoveUpAndDownY", "speed": 0.5, "minY": 0.8, "maxY": 1.4}],
                tag="Ghost", transform=at(0, 1, GHOST_Z, scale=[0.8, 0.8, 0.8]))
    ball = obj("RollingBall", [mesh("sphere", [0.2, 0.2, 0.25, 1]), {"type": "Rigidbody", "mass": 1},
                               {"type": "SphereCollider", "radius": 0.5}, {"type": "EnemyBall", "speed": 2}],
               tag="EnemyBall", transform=at(0, 0.4, BALL_Z, scale=[0.7, 0.7, 0.7]))
    return [ghost, ball]


def ending():
    """The cage at the end: the leader hovering high above, the doors, the meeting point."""
    start = [LEADER_LANDING[i] - ENDING_MOVE[i] for i in range(3)]
    leader = obj("Leader", [mesh("capsule", [1, 0.6, 0.1, 1]),
                            {"type": "MoveUpAndDown", "speed": 0, "distance": 0},
                            {"type": "MoveUpAndDownY", "speed": 0.4, "minY": start[1] - 0.2, "maxY": start[1] + 0.2}],
                 transform=at(*start, scale=[1.2, 1.2, 1.2]))
    doors = [obj(f"Door{i}", [mesh("cube", [0.45, 0.35, 0.25, 1])], transform=at(x, 1.5, DOORS_Z, scale=[3, 3, 0.3]))
             for i, x in enumerate((-1.5, 1.5))]
    return obj("Ending", [], [
        obj("EndingTrigger", [trigger((8, 3, 1), (0, 1.5, 0)),
                              {"type": "AnyVolumeTrigger", "OnVolumeEnterEvent": [
                                  {"target": "/GameManager", "component": "GameManager",
                                   "method": "ActivateLevelEnding"}]}],
            transform=at(0, 0, ENDING_Z)),
        leader, *doors,
        obj("MeetingPoint", [mesh("cylinder", [0.9, 0.9, 0.9, 1])], transform=at(*MEETING, scale=[1.5, 0.02, 1.5])),
        obj("Finish", [mesh("plane", [1, 1, 1, 1]), trigger((8, 2, 1), (0, 1, 0))], tag="Finish",
            transform=at(0, 0.06, FINISH_Z, scale=[0.6, 1, 0.1])),
    ])


def game_ending():
    # The game quits at the exit: what the runner gathered is saved as a won level's is, once
    # (the runner's reach comes in before its body).
    save = obj("SaveAtExit", [trigger((8, 3, EXIT_DEPTH), (0, 1.5, 0)),
                              {"type": "SimpleTrigger", "triggerBody": "/Player",
                               "onTriggerEnter": [{"target": "/UIManager", "component": "UIManager", "method": "SaveCoins"},
                                                  {"target": "/GameEnding/SaveAtExit", "method": "SetActive",
                                                   "arg": False}]}])
    return obj("GameEnding",
               [trigger((8, 3, EXIT_DEPTH), (0, 1.5, 0)),
                {"type": "GameEnding", "player": "/Player",
                 "exitBackgroundImageCanvasGroup": "/Canvas/ExitPicture", "exitAudio": "/GameEnding/ExitAudio",
                 "caughtBackgroundImageCanvasGroup": "/Canvas/CaughtPicture",
                 "caughtAudio": "/GameEnding/CaughtAudio"}],
               [rs.audio_source("ExitAudio", "win", 3), rs.audio_source("CaughtAudio", "game-over", 3), save],
               transform=at(0, 0, EXIT_Z))


def picture(name, title, color):
    # Faded in by the ending; on top of everything else.
    return obj(name, [rect(0, 0, 1080, 1920), {"type": "CanvasGroup", "alpha": 0, "interactable": False}],
               [obj("Background", [rect(0, 0, 1080, 1920), image("dim", color)]),
                obj("Title", [rect(0, 200, 900, 200), label("TextLabel", title, 96)])])


def canvas():
    c = rs.canvas("Free the prisoners, stay unseen!", title="PRISON BREAK",
                  status="Red beams and red view cones kill!", hidden_on_play=[rs.LEVEL_LABEL])
    for child in c["children"]:
        if child["name"] == "HUD":
            child["children"] = [h for h in child["children"] if h["name"] not in ("WinControl", "LoseControl")]
            for h in child["children"]:
                # One level, no missions: no level progress to show, and no next level.
                if h["name"] == "ProgressBar":
                    h["active"] = False
                # Dark, to read on the pale yard and sky.
                if h["name"] == "RescueText":
                    h["components"][1].update({"color": [0.08, 0.08, 0.12, 1], "fontSize": 60})
    c["children"] += [picture("ExitPicture", "YOU GOT OUT!", [0.15, 0.45, 0.25, 1]),
                      picture("CaughtPicture", "CAUGHT!", [0.45, 0.1, 0.1, 1])]
    return c


def rescue_runner():
    player = rs.runner()
    mover = next(c for c in player["components"] if c["type"] == "RunnerMover")
    mover.update({"playerSpeed": RUNNER_SPEED, "turnSpeed": STEER_SPEED})
    # The runner's reach: a volume ahead of it.
    player["children"].append(obj("AttackRange", [trigger(ATTACK_RANGE["size"], ATTACK_RANGE["center"]),
                                                  {"type": "PlayerAttack", "gameEnding": "/GameEnding"}]))
    return player


def rescue_scene():
    tasks = [0] * 10
    missions = {"levelCount": 1, "enemyCount": [0],
                "remainingTasks": tasks, "totalTasks": tasks, "clearedTasks": tasks, "buildCost": tasks,
                "OnMissionComplete": [[] for _ in range(10)], "timelines": ["/Timelines/Timeline0"],
                "mainCharacter": "/Ending/Leader", "mainPoint": "/Ending/MeetingPoint",
                "prisoners": [f"/Prisoners/{name}" for name in FREED + CAGED],
                "doors": ["/Ending/Door0", "/Ending/Door1"]}
    guards = []
    guards += guard("Sentry", SENTRY, 180)
    guards += guard("Guard", GUARD, 0)
    return {"objects": [
        *rs.playing_scene_objects(missions, rig_offset=[0, 7, -9], rig_tilt=28),
        obj("Ground", [mesh("cube", [0.4, 0.42, 0.45, 1]), {"type": "BoxCollider", "size": [1, 1, 1]}],
            transform=at(0, -0.5, 40, scale=[16, 1, 100])),
        obj("Track", [mesh("cube", [0.55, 0.55, 0.6, 1])], transform=at(0, 0.01, 40, scale=[7, 0.02, 100])),
        *reach_targets(),
        obj("Guards", [], guards),
        *laser(),
        prisoners(),
        ending(),
        game_ending(),
        rescue_runner(),
        canvas(),
    ]}


def templates():
    def pickup(name, tag, shape, color):
        return obj(name, [mesh(shape, color), trigger((0.8, 0.8, 0.8))], tag=tag,
                   transform=at(0, 0, 0, scale=[0.6, 0.6, 0.6]))
    return {**rs.test_level_templates(),
            "Banknote": pickup("Banknote", "banknote", "cube", [0.3, 0.8, 0.3, 1]),
            "Gem": pickup("Gem", "jewel", "sphere", [0.3, 0.6, 1, 1])}


# --- Input scripts: 60 frames a second, play at frame 10. ---

PLAY_FRAME = 10


def frame_at(z):
    """The frame at which the runner, running from play on, reaches z."""
    return PLAY_FRAME + round(z / RUNNER_SPEED * 60)


def steer(key, first, distance):
    frames = round(distance / STEER_SPEED * 60)
    return [{"frame": first, "key": key, "down": True}, {"frame": first + frames, "key": key, "down": False}]


def play():
    return [{"frame": PLAY_FRAME, "click": "/Canvas/MainMenuView/PlayButton"}]


def win_script():
    """Keep left past the sentry, strike the guard from behind, step on the switch, lead the
    freed prisoners to the exit; the exit picture fades in and the game quits."""
    return {"frames": frame_at(FINISH_Z) + 400, "events": play() + steer("Left", frame_at(20), 2)}


def observer_script():
    """Keep right, into the sentry's view."""
    return {"frames": frame_at(SENTRY[2]) + 240, "events": play() + steer("Right", frame_at(20), 2)}


def laser_script():
    """Left past the sentry and the guard, then back to the middle: the switch is missed and
    the beam kills."""
    return {"frames": frame_at(LASER_Z) + 240,
            "events": play() + steer("Left", frame_at(20), 2) + steer("Right", frame_at(46), 2)}


if __name__ == "__main__":
    rs.write_json(MODE / "build.json", {"name": "Rescue", "scenes": ["scenes/Prison.json"]})
    rs.write_json(MODE / "scenes" / "Prison.json", rescue_scene())
    for name, template in templates().items():
        rs.write_json(MODE / "templates" / f"{name}.json", template)
    rs.write_json(MODE / "inputs" / "rescue-win.json", win_script())
    rs.write_json(MODE / "inputs" / "rescue-caught-observer.json", observer_script())
    rs.write_json(MODE / "inputs" / "rescue-caught-laser.json", laser_script())
