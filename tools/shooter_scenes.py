#!/usr/bin/env python3
"""Writes the shooter game mode under assets/shooter/: its scene, templates and input scripts.

One arena scene holds the three levels of the cycle; the saved level picks the content (enemies,
hostages, allies, emitters) that shows. The gunner moves within its band across the near end and
fires down lanes; enemies patrol up and down the lanes, hostages walk their own lane. Agents are
many near-identical objects, so they are generated; run this after changing it and commit both
the script and its output."""
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import runner_scenes as rs  # noqa: E402  (the runner's menu, HUD, screens, sounds and effects)

ROOT = pathlib.Path(__file__).resolve().parent.parent
MODE = ROOT / "assets" / "shooter"

obj, at, mesh, rect, label = rs.obj, rs.at, rs.mesh, rs.rect, rs.label

LEVEL_COUNT = 3
QUOTAS = [3, 4, 5]  # enemies to kill, per level of the cycle
COLORS = {"enemy": [0.85, 0.2, 0.2, 1], "hostage": [1, 0.8, 0.2, 1], "ally": [0.25, 0.5, 1, 1],
          "enemyBot": [0.6, 0.25, 0.8, 1], "drone": [0.6, 0.6, 0.65, 1]}

# The gunner stands at the origin; the shooter's object is the camera boom behind and above it,
# tilted down, so its own rig (which the shots shake) frames the arena.
BOOM_HEIGHT, BOOM_BACK, BOOM_TILT = 6.5, 10.0, 28.0
MUZZLE_HEIGHT = 1.1
# Lanes the enemies and the hostage patrol, within the gunner's band (-2.5 to 1.4).
LANE_A, LANE_B, HOSTAGE_LANE = -2.1, -0.7, 0.6

# Limbs: name, shape, local position, scale. Carried by the animation while the body lives.
LIMBS = [("Torso", "cube", [0, 1.15, 0], [0.5, 0.7, 0.3]),
         ("Head", "sphere", [0, 1.75, 0], [0.35, 0.35, 0.35]),
         ("ArmL", "cube", [-0.38, 1.15, 0], [0.16, 0.65, 0.16]),
         ("ArmR", "cube", [0.38, 1.15, 0], [0.16, 0.65, 0.16]),
         ("LegL", "cube", [-0.14, 0.42, 0], [0.18, 0.8, 0.18]),
         ("LegR", "cube", [0.14, 0.42, 0], [0.18, 0.8, 0.18])]


def boom_local(world):
    """The boom's local coordinates of a world offset from it (the boom turns only about x)."""
    t = math.radians(BOOM_TILT)
    x, y, z = world
    return [x, round(y * math.cos(t) + z * math.sin(t), 4), round(-y * math.sin(t) + z * math.cos(t), 4)]


def limb(name, shape, position, scale, color, tag):
    collider = ({"type": "SphereCollider", "radius": 0.5} if shape == "sphere"
                else {"type": "BoxCollider", "size": [1, 1, 1]})
    # Heavy enough that the fall's blast tosses them a few metres, not out of the arena.
    return obj(name, [mesh(shape, color), {"type": "Rigidbody", "mass": 6, "isKinematic": True}, collider],
               transform=at(*position, scale=scale), tag=tag)


def character(name, position, color, controller, tag="Untagged", limb_tag="Untagged", speed=2.5,
              stopping=0.5):
    """A walking character on the mesh: agent, animator, its living body and capsule, limbs and
    a "PointOfView" sensor on its head."""
    return obj(name,
               # A slim agent radius keeps the crowd from pushing neighbours out of their lanes.
               [{"type": "NavMeshAgent", "speed": speed, "acceleration": 12, "stoppingDistance": stopping,
                 "radius": 0.1},
                {"type": "Animator"},
                {"type": "Rigidbody", "mass": 60, "useGravity": False, "freezeRotation": True, "drag": 5},
                {"type": "CapsuleCollider", "radius": 0.4, "height": 2, "center": [0, 1, 0]},
                controller],
               [limb(*l, color, limb_tag) for l in LIMBS]
               + [obj("PointOfView", [{"type": "SphereCollider", "isTrigger": True, "radius": 0.9}],
                      transform=at(0, 1.75, 0.2))],
               tag=tag, transform=at(*position))


def marker(name, position):
    return obj(name, transform=at(*position))


def patrol(path, name, points):
    """Markers for a waypoint loop under `path`/`name`; returns (object, paths)."""
    markers = [marker(f"{name}{i}", p) for i, p in enumerate(points)]
    return obj(name, [], markers), [f"{path}/{name}/{name}{i}" for i in range(len(points))]


def enemy(path, name, lane, near, far, drops=("Banknote", "Gem")):
    waypoints, paths = patrol(path, f"{name}Route", [[lane, 0, near], [lane, 0, far]])
    body = character(name, [lane, 0, near], COLORS["enemy"],
                     {"type": "EnemyController", "navAgent": f"{path}/{name}", "waypoints": paths,
                      "observerCone": f"{path}/{name}/PointOfView", "collectibleTemplates": list(drops)},
                     tag="Ragdoll", limb_tag="Ragdoll")
    return [body, waypoints]


def hostage(path, name, lane, near, far):
    """A hostage among the enemies: a squad unit tagged "Prisoner"; hitting it loses the level."""
    return obj(name,
               [{"type": "NavMeshAgent", "speed": 1.5, "acceleration": 12, "stoppingDistance": 0.5, "radius": 0.1},
                {"type": "Animator"},
                {"type": "Rigidbody", "mass": 60, "useGravity": False, "freezeRotation": True, "drag": 5},
                {"type": "CapsuleCollider", "radius": 0.4, "height": 2, "center": [0, 1, 0]},
                {"type": "Unit", "template": "/UnitTemplates/Hostages",
                 "waypoints": [[lane, 0, near], [lane, 0, far]]}],
               [limb(*l, COLORS["hostage"], "Untagged") for l in LIMBS]
               + [obj("PointOfView", [{"type": "SphereCollider", "isTrigger": True, "radius": 0.3}],
                      transform=at(0, 1.75, 0.2))],
               tag="Prisoner", transform=at(lane, 0, near))


def ally(path, name, position):
    """An allied bot following the gunner; it counts as a hostage for the shots."""
    waypoints, paths = patrol(path, f"{name}Post", [position])
    return [character(name, position, COLORS["ally"],
                      {"type": "BotController", "player": "/Shooter/Player", "waypoints": paths,
                       "followPlayer": True}, tag="Prisoner", speed=3, stopping=2), waypoints]


def enemy_bot(path, name, position):
    """An enemy bot roaming towards the allies (its first waypoint is "BotEnemyWaypoint1")."""
    waypoints, paths = patrol(path, f"{name}Route", [position, [position[0], 0, position[2] + 6]])
    return [character(name, position, COLORS["enemyBot"],
                      {"type": "BotEnemyController", "navAgent": f"{path}/{name}", "waypoints": paths},
                      tag="Ragdoll", speed=2), waypoints]


def drone(path, name, points):
    """A patrolling drone on the flank: a plain waypoint patroller the shots pass by."""
    waypoints, paths = patrol(path, f"{name}Route", points)
    return [obj(name, [{"type": "NavMeshAgent", "speed": 2, "acceleration": 8, "stoppingDistance": 0.5},
                       {"type": "WaypointPatrol", "navAgent": f"{path}/{name}", "waypoints": paths}],
                [obj("Body", [mesh("sphere", COLORS["drone"])], transform=at(0, 1.2, 0, scale=[0.6, 0.4, 0.6]))],
                transform=at(*points[0])), waypoints]


def emitter(name, position, rotation, component, look):
    return obj(name, [component], [obj("Look", [mesh(*look)], transform=at(0, 0, 0, scale=[0.6, 0.6, 0.6]))],
               transform=at(*position, rotation=rotation))


def level_content(n):
    path = f"/Levels/Level{n}"
    content = []
    if n == 1:
        content += enemy(path, "EnemyA1", LANE_A, 8, 13)
        content += enemy(path, "EnemyA2", LANE_A, 19, 25)
        content += enemy(path, "EnemyB1", LANE_B, 11, 18)
        content.append(hostage(path, "Hostage", HOSTAGE_LANE, 9, 16))
        content += drone(path, "Drone", [[5, 0, 6], [5, 0, 22]])
    elif n == 2:
        content += enemy(path, "EnemyA1", LANE_A, 10, 16)
        content += enemy(path, "EnemyA2", LANE_A, 20, 26)
        content += enemy(path, "EnemyB1", LANE_B, 8, 14)
        content += enemy(path, "EnemyB2", LANE_B, 18, 25)
        content.append(hostage(path, "Hostage", HOSTAGE_LANE, 12, 20))
        # Beside the gunner and beyond the 2 units at which they stop following it, not between
        # it and the camera.
        content += ally(path, "AllyL", [-3, 0, 0.5])
        content += ally(path, "AllyR", [2.5, 0, 0.5])
        content += enemy_bot(path, "Raider", [-5.5, 0, 20])
        # An ally waiting by the wall runs off once the gunner walks up to it.
        waypoints, paths = patrol(path, "ScoutPost", [[-5, 0, 1]])
        content += [character("Scout", [-3.5, 0, 3], COLORS["ally"],
                              {"type": "AllyController", "navAgent": f"{path}/Scout", "waypoints": paths},
                              tag="Prisoner", speed=4), waypoints]
        content.append(marker("BotEnemyWaypoint1", [-4, 0, 2]))
        content.append(marker("BotWaypoint1", [0, 0, -3]))
        content.append(marker("Waypoint", [-5.5, 0, -1]))
        content.append(emitter("FireballThrower", [4.5, MUZZLE_HEIGHT, 29], [0, 0, 0],
                               {"type": "Fireball", "ftemplate": "Fireball", "throwForce": 3},
                               ("sphere", [0.9, 0.35, 0.1, 1])))
        content.append(emitter("FireballCross", [0, MUZZLE_HEIGHT, 22], [0, 0, 0],
                               {"type": "Fireball4Dir", "ftemplate": "Fireball", "throwForce": 2,
                                "spawnInterval": 3, "directionLeft": True, "directionRight": True},
                               ("cylinder", [0.9, 0.35, 0.1, 1])))
    else:
        content += enemy(path, "EnemyA1", LANE_A, 8, 12)
        content += enemy(path, "EnemyA2", LANE_A, 16, 20)
        content += enemy(path, "EnemyA3", LANE_A, 23, 27)
        content += enemy(path, "EnemyB1", LANE_B, 10, 17)
        content += enemy(path, "EnemyB2", LANE_B, 20, 26)
        content.append(hostage(path, "Hostage", HOSTAGE_LANE, 10, 18))
        content.append(emitter("BallLauncher", [-5, 0.5, 26], [0, 0, 0],
                               {"type": "SpawnBotEnemy", "ftemplate": "EnemyBall", "throwForce": 4,
                                "spawnInterval": 6, "directionDown": True},
                               ("cube", [0.3, 0.3, 0.35, 1])))
        # Bombs from above, going off where they land.
        content.append(emitter("BombDropper", [4.5, 8, 14], [0, 0, 0],
                               {"type": "SpawnManagerTimed", "enemyTemplate": "Grenade", "throwForce": 0.2},
                               ("cube", [0.5, 0.4, 0.3, 1])))
        content.append(obj("Barrels", [{"type": "SpawnManager", "enemyTemplate": "Barrel"}]))
    return obj(f"Level{n}", [], content, active=False)


def gunner():
    """The shooter: the boom with the player's controls, the level-outcome flags of the runner
    (which also pick up what the enemies drop), its rig and its sounds; the gunner below it."""
    player = next(c for c in rs.runner()["components"] if c["type"] == "Player")
    player = {**player, "anim": "/Shooter", "m_AudioSourceAttack": "/Shooter/AttackSound",
              "m_AudioSourceHit": "/Shooter/HitSound", "virtualCamera": "/Shooter",
              "playerModel": "/Shooter/Player", "jointPoint": "/Shooter/Player"}
    for unused in ("helicopter", "crate", "offset"):
        player.pop(unused, None)
    tilt_back = [-BOOM_TILT, 0, 0]
    model = obj("Player",
                [{"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}],
                [obj("Stack"),  # the runner's stack holder (first child): the gunner carries nothing
                 obj("Body", [mesh("capsule", [0.2, 0.6, 0.35, 1])], transform=at(0, 0.9, 0, scale=[0.8, 0.9, 0.8])),
                 obj("Weapon", [],
                     [obj("Gun", [mesh("cube", [0.25, 0.25, 0.3, 1])], transform=at(0, 0, 0, scale=[0.15, 0.15, 0.7])),
                      obj("Muzzle", transform=at(0, 0, 0.45)),
                      # The second launcher's tube: its up points ahead and up, to lob.
                      obj("Launcher", [{"type": "ProjectileLauncher", "projectileTemplate": "Grenade",
                                        "projectileSpawnLocation": "/Shooter/Player/Weapon/Launcher",
                                        "launchPower": 60}],
                          transform=at(0, 0.2, 0.3, rotation=[50, 0, 0]))],
                     transform=at(0, MUZZLE_HEIGHT, 0.45))],
                tag="Player", transform=at(*boom_local([0, -BOOM_HEIGHT, BOOM_BACK]), rotation=tilt_back))
    return obj("Shooter",
               [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                {"type": "Animator"},
                {"type": "AudioSource", "clip": "walk", "clipLength": 1, "loop": True},
                # A shot shakes it with amplitude 5: a few tenths of a unit, so the gunner stays
                # clear of the buttons beside it.
                {"type": "VirtualCamera", "priority": 20, "noiseScale": 0.06, "noiseFrequency": 2},
                {"type": "PlayerController", "projectileTemplate": "Projectile",
                 "projectileSpawnLocation": "/Shooter/Player/Weapon/Muzzle", "weapon": "/Shooter/Player/Weapon",
                 "forceAmount": 100, "joystick": "/Canvas/HUD/Joystick", "playerSpeed": 3},
                player],
               [model, rs.audio_source("AttackSound", "attack", 0.4), rs.audio_source("HitSound", "hit", 0.3)],
               transform=at(0, BOOM_HEIGHT, -BOOM_BACK, rotation=[BOOM_TILT, 0, 0]))


def wall(name, position, scale, color=(0.55, 0.55, 0.6, 1)):
    return obj(name, [mesh("cube", list(color)), {"type": "BoxCollider", "size": [1, 1, 1]}], tag="Wall",
               transform=at(*position, scale=scale))


def arena():
    """Ground and walls every level shares (the navigation mesh is cut from them at load). The
    ground is wide: the barrel spawner of level 3 scatters over [-20, 20] on both axes."""
    return obj("Arena", [], [
        # Shots fly level and never touch it; the lobbed grenade goes off where it lands.
        wall("Ground", [0, -0.5, 4], [44, 1, 60], (0.38, 0.5, 0.33, 1)),
        wall("BackWall", [0, 1.5, 30], [14, 3, 1]),
        wall("LeftWall", [-7, 1.5, 12], [1, 3, 37]),
        wall("RightWall", [7, 1.5, 12], [1, 3, 37]),
        wall("FrontWall", [0, 0.5, -6], [14, 1, 1]),
        wall("CoverLeft", [-4.8, 0.75, 12], [1.4, 1.5, 1.4], (0.6, 0.45, 0.3, 1)),
        wall("CoverRight", [4.0, 0.75, 17], [1.4, 1.5, 1.4], (0.6, 0.45, 0.3, 1)),
    ])


def hud_with_controls():
    hud = rs.hud("Hit enemies, spare hostages!", status="Hostages walk in yellow!")
    # No scene-bound finish or give-up here: the quota and the hostages end a level. Nor planks
    # to count; the one who speaks is the gunner.
    hud["children"] = [c for c in hud["children"] if c["name"] not in ("WinControl", "LoseControl")]
    for child in hud["children"]:
        if child["name"] == "PlankPanel":
            child["active"] = False
        if child["name"] == "PlayerMenu":
            speaker = next(c for c in child["children"] if c["name"] == "Name")
            speaker["components"][1]["text"] = "Gunner"
    fire = rs.labelled_button("FireButton", 330, -330, "button-fire", "FIRE",
                              rs.bound_button("/Shooter", "PlayerController", "Shoot"), 320, 320)
    fire["components"].append({"type": "JoyButton"})
    lob = rs.labelled_button("LobButton", 330, -60, "button-lob", "LOB",
                             rs.bound_button("/Shooter/Player/Weapon/Launcher", "ProjectileLauncher", "Launch"),
                             240, 160)
    hud["children"] += [fire, lob,
                        obj("Joystick", [rect(-270, -620, 500, 560),
                                         {"type": "Joystick", "mode": "floating", "baseSize": 300}])]
    return hud


def canvas():
    c = rs.canvas(title="POCKET SHOOTER", hint="Move with the stick or the arrow keys; FIRE shoots",
                  hidden_on_play=[rs.LEVEL_LABEL])
    c["children"] = [hud_with_controls() if child["name"] == "HUD" else child for child in c["children"]]
    # A hostage hit is the only way to lose.
    lose = next(child for child in c["children"] if child["name"] == "LoseView")
    subtitle = next(child for child in lose["children"] if child["name"] == "Subtitle")
    subtitle["components"][1]["text"] = "A hostage was hit."
    return c


def arena_scene():
    game_manager = rs.game_manager(levelCount=LEVEL_COUNT, enemyCount=QUOTAS)
    return {"objects": [
        game_manager,
        obj("LevelLabel", [label("TextLabel3D", "LEVEL", 12)], transform=at(0, 1.6, 29.4)),  # on the back wall's face
        rs.ui_manager(),
        rs.audio_manager(),
        obj("FXManager", [{"type": "FXManager", "scoreParticles": ["PickupEffect", "HitEffect"],
                           "triggerParticles": ["FinishEffect", "BuildEffect", "PickupEffect", "PickupEffect",
                                                "FailEffect", "PlateEffect"]}]),
        obj("Main Camera", [{"type": "Camera", "fieldOfView": 60}], tag="MainCamera",
            transform=at(0, BOOM_HEIGHT, -BOOM_BACK, rotation=[BOOM_TILT, 0, 0])),
        obj("UnitTemplates", [], [obj("Hostages", [{"type": "UnitTemplate", "faction": "Locals"}])]),
        arena(),
        obj("Levels", [{"type": "LevelSelector", "levels": [f"/Levels/Level{n}" for n in range(1, LEVEL_COUNT + 1)]}],
            [level_content(n) for n in range(1, LEVEL_COUNT + 1)]),
        gunner(),
        canvas(),
    ]}


def ball(name, color, radius, components, tag="Untagged", gravity=False, mass=1.0, trigger=True):
    return obj(name, [mesh("sphere", color),
                      {"type": "Rigidbody", "mass": mass, "useGravity": gravity},
                      {"type": "SphereCollider", "isTrigger": trigger, "radius": 0.5}] + components,
               tag=tag, transform=at(0, 0, 0, scale=[2 * radius] * 3))


def templates():
    def projectile(name, color, gravity):
        return ball(name, color, 0.18, [
            {"type": "BulletController", "radius": 5, "power": 10, "explosionParticle": "Explosion"},
            {"type": "ImpulseSource", "amplitude": 0.35, "duration": 0.3}], gravity=gravity, mass=0.1)

    def pickup(name, tag, shape, color):
        return obj(name, [mesh(shape, color), rs.trigger_box((0.8, 0.8, 0.8))], tag=tag,
                   transform=at(0, 0, 0, scale=[0.6, 0.6, 0.6]))

    return {
        **rs.test_level_templates(),
        "Projectile": projectile("Projectile", [1, 0.6, 0.1, 1], False),
        "Grenade": projectile("Grenade", [0.3, 0.7, 0.2, 1], True),
        "Explosion": obj("Explosion", [{"type": "ParticleEffect", "lifetime": 0.6, "color": [1, 0.55, 0.1, 1],
                                        "startSize": 0.7, "emissionCount": 24}]),
        "Banknote": pickup("Banknote", "banknote", "cube", [0.3, 0.8, 0.3, 1]),
        "Gem": pickup("Gem", "jewel", "sphere", [0.3, 0.6, 1, 1]),
        "Fireball": ball("Fireball", [1, 0.35, 0.05, 1], 0.25, [{"type": "HurtPlayerByFireBall"}]),
        "EnemyBall": ball("EnemyBall", [0.2, 0.2, 0.25, 1], 0.35, [{"type": "EnemyBall", "speed": 4}],
                          tag="EnemyBall", gravity=True, trigger=False),
        "Barrel": obj("Barrel", [mesh("cylinder", [0.7, 0.3, 0.2, 1]), {"type": "Rigidbody", "mass": 1},
                                 {"type": "BoxCollider", "size": [1, 2, 1]}],
                      transform=at(0, 0, 0, rotation=[0, 30, 0], scale=[0.5, 0.3, 0.5])),
    }


# --- Input scripts: 60 frames a second; the gunner moves 3 units a second. ---

def hold(key, first, frames):
    return [{"frame": first, "key": key, "down": True}, {"frame": first + frames, "key": key, "down": False}]


def fire(*frames):
    return [{"frame": f, "click": "/Canvas/HUD/FireButton"} for f in frames]


def frames_to(distance):
    return round(abs(distance) / 3 * 60)


def win_script():
    """Level 1: lane A's two enemies, then lane B's, which meets the quota; the win screen's
    NEXT leads to level 2."""
    to_a = frames_to(LANE_A)
    events = [{"frame": 10, "click": "/Canvas/MainMenuView/PlayButton"}]
    events += hold("Left", 20, to_a)
    start = 20 + to_a + 10
    events += fire(start, start + 40, start + 80)
    move = start + 100
    events += hold("Right", move, frames_to(LANE_B - LANE_A))
    start = move + frames_to(LANE_B - LANE_A) + 10
    events += fire(start, start + 40)
    events += [{"frame": start + 300, "click": "/Canvas/WinView/NextButton"}]
    return {"frames": start + 600, "events": events}


def lose_script():
    """Level 1: a shot down the hostage's lane loses the level; RETRY plays it again."""
    events = [{"frame": 10, "click": "/Canvas/MainMenuView/PlayButton"}]
    events += hold("Right", 20, frames_to(HOSTAGE_LANE))
    events += fire(60)
    events += [{"frame": 200, "click": "/Canvas/LoseView/LoseButton"}]
    return {"frames": 300, "events": events}


if __name__ == "__main__":
    rs.write_json(MODE / "build.json", {"name": "Shooter", "scenes": ["scenes/Arena.json"]})
    rs.write_json(MODE / "scenes" / "Arena.json", arena_scene())
    for name, template in templates().items():
        rs.write_json(MODE / "templates" / f"{name}.json", template)
    rs.write_json(MODE / "inputs" / "shooter-win.json", win_script())
    rs.write_json(MODE / "inputs" / "shooter-lose-hostage.json", lose_script())
