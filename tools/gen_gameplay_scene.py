#!/usr/bin/env python3
"""Writes content/scenes/Gameplay.json, the match scene, and the kill effect and pickup templates.

The scene holds, each in its own place so that they never meet:
  story levels        /Level0 (placeholder), /Level1 (KillAllZombie) at the origin, /Level2 (Timer) at z=100,
                      /Level3 (Timer inside a shrinking zone) at z=-200,
                      /Level4 (SemiTimerLevel, won by its trigger volumes) at z=200,
                      /Level5 to /Level9 at x=-200 (z=0, 100, 200, -100, -200), /Level10 at x=-400
  /InfiniteArena      x=200, the endless waves
  /BossArena          x=400, three bosses
  /SniperRange        x=600, the sniper targets
and the player, the match controller (/Match), the cameras, a light and the interface (/Canvas). The
ad service is not here: it comes with the splash scene and survives every load. Enemies, barrels,
pickups and the player are template instances; the player's overrides add the sniper rifles, which
name the scene's kill camera, to its weapons. The sniper kill camera is /KillCam and /KillCamView.
Each story level's own enemies stand in its Enemies group, which sits at the world origin (see enemies()).

Run from anywhere: python3 tools/gen_gameplay_scene.py. The output depends only on this file and
content/templates, so running it twice writes the same bytes.
"""

import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
CHARACTER_LAYER = 13

# Clip names of the world's clip library.
KILL_SOUNDS = ["kill_splat", "kill_crunch"]
AMBIENT_SOUNDS = ["ambient_wind", "ambient_groans"]
VICTORY_SOUND = "victory"

# Colours.
GROUND = "#5A5F4E"
WALL = "#7A7268"
CRATE = "#8B6B3E"
PANEL = "#000000B4"
WHITE = "#FFFFFF"
GOLD = "#FFD23C"
INJECTOR_BUTTON = "#2E8B57"  # the sprite is drawn as its colour; white hid its caption
LOADING = "#101010"  # opaque behind the white "Loading..."; the splash's colour


# ---- Building blocks -----------------------------------------------------------------------------

def obj(name, position=None, rotation=None, scale=None, active=True, tag=None, layer=None,
        components=(), children=()):
    """One scene object; keys left at their defaults are not written."""
    out = {"name": name}
    if tag is not None:
        out["tag"] = tag
    if layer is not None:
        out["layer"] = layer
    if not active:
        out["active"] = False
    if position is not None:
        out["position"] = list(position)
    if rotation is not None:
        out["rotation"] = list(rotation)
    if scale is not None:
        out["scale"] = list(scale)
    if components:
        out["components"] = list(components)
    if children:
        out["children"] = list(children)
    return out


def comp(type_name, **fields):
    return {"type": type_name, **fields}


def call(target, operation, arg=None):
    out = {"target": target, "call": operation}
    if arg is not None:
        out["arg"] = arg
    return out


def load_template(name):
    with open(os.path.join(CONTENT, "templates", name + ".json"), encoding="utf-8") as f:
        return json.load(f)["object"]


def instance(template, name, position=None, rotation=None, active=True):
    """An instance of a template placed in the scene as `name`; the loader copies the template."""
    placed = {"name": name, "instance": "@" + template}
    if not active:
        placed["active"] = False
    if position is not None:
        placed["position"] = list(position)
    if rotation is not None:
        placed["rotation"] = list(rotation)
    return placed


def point(name, position, yaw=0):
    return obj(name, position=position, rotation=[0, yaw, 0] if yaw else None)


def solid_box(name, position, size, color):
    """A static block: its collider on the object, its mesh on a child scaled to the block."""
    return obj(name, position=position,
               components=[comp("BoxCollider", size=list(size))],
               children=[obj("Mesh", scale=size, components=[comp("MeshRenderer", mesh="Cube", color=color)])])


def play_area(width, depth, crates=()):
    """Ground, a wall on each side, obstacles, and the navigation grid enemies walk on."""
    wall_height = 3
    half_w, half_d = width / 2, depth / 2
    children = [
        solid_box("Ground", [0, -0.5, 0], [width, 1, depth], GROUND),
        solid_box("WallNorth", [0, wall_height / 2, half_d + 0.5], [width + 2, wall_height, 1], WALL),
        solid_box("WallSouth", [0, wall_height / 2, -half_d - 0.5], [width + 2, wall_height, 1], WALL),
        solid_box("WallEast", [half_w + 0.5, wall_height / 2, 0], [1, wall_height, depth], WALL),
        solid_box("WallWest", [-half_w - 0.5, wall_height / 2, 0], [1, wall_height, depth], WALL),
    ]
    for i, (x, z, size) in enumerate(crates):
        children.append(solid_box(f"Crate{i}", [x, size[1] / 2, z], size, CRATE))
    children.append(obj("NavArea", components=[comp("NavGridArea", size=[width, depth], cellSize=0.5)]))
    return obj("Area", children=children)


def spawn_points(positions, yaw=0):
    return [point(f"Spawn{i}", p, yaw) for i, p in enumerate(positions)]


def paths(parent, names):
    return [f"{parent}/{n}" for n in names]


# ---- Story levels --------------------------------------------------------------------------------

def cinematics(camera_position):
    """The opening cinematic's camera rig and timeline, switched off when it ends."""
    return obj("Cinemtics", children=[
        obj("Camera", position=camera_position, rotation=[20, 0, 0]),
        obj("Timeline"),
    ])


# The interface types a level's description one UTF-16 unit every tenth of a second while the opening
# cinematic runs; the cinematic lasts until it is typed out and a second more to read it.
TYPING_SECONDS = 0.1
READING_SECONDS = 1.0


def cinematic_seconds(description):
    units = len(description.encode("utf-16-le")) // 2
    typed = units * TYPING_SECONDS + READING_SECONDS
    return math.ceil(typed * 2 - 1e-9) / 2  # the next half second


def enemies(origin, placed, hidden):
    """The level's own enemies, in a group that puts them back in world space: a kill drops its effect
    and pickup at the enemy's local position, so their parent must sit at the world origin. The group
    is still the level's, so it is switched on and off with it; `placed` and `hidden` positions are
    local to the level, as the rest of it is."""
    def world(position):
        return [o + p for o, p in zip(origin, position)]

    shown = [instance(template, f"Enemy{i}", world(position), [0, 180, 0])
             for i, (template, position) in enumerate(placed)]
    held_back = [instance(template, f"Hidden{i}", world(position), [0, 180, 0], active=False)
                 for i, (template, position) in enumerate(hidden)]
    return obj("Enemies", position=[-o for o in origin], children=shown + held_back)


def story_level(index, origin, level, placed, hidden, spawns):
    """A level object and its LevelInfo entry. `placed` and `hidden` are (template, position) pairs."""
    root = f"/Level{index}"
    children = [
        play_area(40, 40, crates=[(-10, -2, [2, 1.5, 2]), (10, -2, [2, 1.5, 2]), (0, 16, [8, 2.5, 1])]),
        point("Start", [0, 0, -12]),
        *spawn_points(spawns, yaw=180),
        cinematics([0, 6, -18]),
    ]
    if placed or hidden:
        children.append(enemies(origin, placed, hidden))
    info = {
        "levelObject": root,
        "playerPoint": f"{root}/Start",
        "winType": level["winType"],
        "startCinematicTime": cinematic_seconds(level["description"]),
        "timer": level.get("timer", 0),
        "zombiesSpawnPoints": paths(root, [f"Spawn{i}" for i in range(len(spawns))]),
        "zombies": level["zombies"],
        "hiddenZombies": paths(f"{root}/Enemies", [f"Hidden{i}" for i in range(len(hidden))]),
        "numberOfZombiesDeadForHiddenZombies": level.get("releaseHiddenAfter", 0),
        "levelTitle": level["title"],
        "levelDescription": level["description"],
    }
    return obj(f"Level{index}", position=origin, children=children), info


def story_levels():
    yard, yard_info = story_level(
        1, [0, 0, 0],
        {"winType": "KillAllZombie", "zombies": ["@Zombie"],
         "releaseHiddenAfter": 2, "title": "The Yard",
         "description": "Clear the yard. Kill every zombie."},
        placed=[("Zombie", [-6, 0, 6]), ("Zombie", [-2, 0, 8]), ("Zombie", [2, 0, 8]),
                ("ZombieFast", [6, 0, 6])],
        hidden=[("Zombie", [-12, 0, 12]), ("ZombieFast", [12, 0, 12])],
        spawns=[[-12, 0, 14], [12, 0, 14]])
    hold, hold_info = story_level(
        2, [0, 0, 100],
        {"winType": "Timer", "timer": 20, "zombies": ["@Zombie", "@ZombieFast"],
         "title": "Hold Out", "description": "Stay alive until the timer runs out."},
        placed=[("Zombie", [-5, 0, 8]), ("ZombieFast", [0, 0, 10]), ("Zombie", [5, 0, 8])],
        hidden=[],
        spawns=[[-14, 0, 14], [-5, 0, 16], [5, 0, 16], [14, 0, 14]])
    ring, ring_info = zone_level()
    run, run_info = trigger_level()
    placeholder = obj("Level0")
    later = later_levels()
    return ([placeholder, yard, hold, ring, run, *(level for level, _ in later)],
            [{"levelObject": "/Level0"}, yard_info, hold_info, ring_info, run_info, *(info for _, info in later)])


# ---- The zone level ------------------------------------------------------------------------------

ZONE_LEVEL = 3
ZONE_ROOT = f"/Level{ZONE_LEVEL}/ZoneArea/Zone"
ZONE_COLOR = "#3FA9F5"


def zone_wall():
    """The wall tagged "ZoneWall": a low fence of 24 panels modelled at radius 100 (the zone scales it
    by radius / 100), and the trigger volume whose leaving the zone damage punishes."""
    panels = []
    for i in range(24):
        yaw = i * 15
        panels.append(obj(f"Panel{i}", position=[round(100 * math.sin(math.radians(yaw)), 3), 0.3,
                                                 round(100 * math.cos(math.radians(yaw)), 3)],
                          rotation=[0, yaw, 0], scale=[27, 0.6, 1.5],
                          components=[comp("MeshRenderer", mesh="Cube", color=ZONE_COLOR)]))
    return obj("Wall", tag="ZoneWall", components=[
        comp("CapsuleCollider", isTrigger=True, radius=100, height=400),
        comp("BRS_ZoneDamage", TickRate=1, TickDamage=5),
    ], children=panels)


def zone():
    """The staged zone: radius 20, halving after 5 s and then every 10 s (each stage about 30 s).
    It sits just above the ground so the drawn circle is not lost in it; new centres are drawn around
    ZoneArea, the level's middle."""
    circle = obj("Zone", components=[
        comp("LineRenderer", width=0.3, color=ZONE_COLOR),
        comp("BRS_ChangeCircle", Segments=96, XRadius=20, YRadius=20, ZoneRadiusFactor=50, ZoneTimes=[5, 10]),
    ], children=[zone_wall()])
    return obj("ZoneArea", position=[0, 0.05, 0], children=[circle])


def zone_level():
    """A Timer level fought inside the zone: the enemies come from outside the ring."""
    level, info = story_level(
        ZONE_LEVEL, [0, 0, -200],
        {"winType": "Timer", "timer": 50, "zombies": ["@Zombie", "@ZombieFast"],
         "title": "Closing Ring", "description": "Stay inside the ring until the timer runs out."},
        placed=[("Zombie", [-8, 0, 12]), ("ZombieFast", [0, 0, 16]), ("Zombie", [8, 0, 12])],
        hidden=[],
        spawns=[[-26, 0, 26], [26, 0, 26], [-26, 0, -26], [26, 0, -26]])
    level["children"][0] = play_area(70, 70, crates=[(-24, 8, [2, 1.5, 2]), (24, -8, [2, 1.5, 2])])
    level["children"].append(zone())
    return level, info


def zone_hud():
    """The zone's countdown and outside warning, with the play controls so they hide with them."""
    return obj("ZoneHud", components=[stretched(), comp(
        "ZoneHud", zone=ZONE_ROOT + ":BRS_ChangeCircle", zoneDamage=ZONE_ROOT + "/Wall:BRS_ZoneDamage",
        countdownPanel="/Canvas/PlayControls/ZoneHud/Countdown",
        countdownText="/Canvas/PlayControls/ZoneHud/Countdown/Text",
        outsideZoneWarning="/Canvas/PlayControls/ZoneHud/OutsideZone")], children=[
        image("Countdown", "timer_bg", [0.5, 1], [320, 50], [0, -110], PANEL, active=False,
              children=[label("Text", "", [0.5, 0.5], [320, 50], font=26, color=ZONE_COLOR)]),
        label("OutsideZone", "Outside the zone!", [0.5, 0.5], [420, 50], [0, 120], font=32, color="#FF4030",
              active=False),
    ])


# ---- The campaign's later levels ----------------------------------------------------------------
# Each in its own place west of the first ones, with its own ground, cover, start, opening camera and
# finish; the enemies grow in number and toughness from level to level.


def barrels(positions):
    """Explosive barrels, instances of the ExplosiveBarrel template, standing on the ground."""
    return [instance("ExplosiveBarrel", f"Barrel{i}", [x, 0.6, z]) for i, (x, z) in enumerate(positions)]


def opening_camera(position, rotation):
    """The level's own opening view: a camera above the player's, switched off when the cinematic ends."""
    return obj("Cinemtics", children=[
        obj("Camera", position=position, rotation=rotation,
            components=[comp("Camera", fieldOfView=55, depth=2)]),
        obj("Timeline"),
    ])


def campaign_level(index, origin, place, level, placed=(), hidden=(), spawns=(), extra=()):
    """A story level with its own place: `place` gives the ground's size, its crates, the start and the
    opening camera's pose; `extra` adds the level's props and script."""
    built, info = story_level(index, origin, level, placed, hidden, spawns)
    children = built["children"]
    children[0] = play_area(*place["size"], crates=place.get("crates", ()))
    children[1] = point("Start", place["start"])
    children[2 + len(spawns)] = opening_camera(*place["camera"])
    children.extend(extra)
    return built, info


def night_shift():
    """KillAllZombie: the last two placed enemies hold out long enough for the hidden ones to come."""
    return campaign_level(
        5, [-200, 0, 0],
        {"size": (50, 50), "start": [0, 0, -20], "camera": ([0, 9, -26], [28, 0, 0]),
         "crates": [(-12, 4, [3, 1.5, 2]), (12, 4, [3, 1.5, 2]), (-16, 18, [2, 2.5, 6]), (16, 18, [2, 2.5, 6]),
                    (0, 10, [6, 1.2, 1])]},
        {"winType": "KillAllZombie", "zombies": ["@Zombie"], "releaseHiddenAfter": 2,
         "title": "Night Shift",
         "description": "The depot guards turned. Kill them all, and the ones hiding in the dark."},
        placed=[("Zombie", [-6, 0, 14]), ("ZombieFast", [6, 0, 14]), ("Zombie", [0, 0, 20]),
                ("ZombieArmoured", [-10, 0, 20]), ("ZombieArmoured", [10, 0, 20])],
        hidden=[("ZombieFast", [-20, 0, 22]), ("ZombieFast", [20, 0, 22]), ("Zombie", [0, 0, 23])],
        extra=barrels([(-4, 18), (4, 18)]))


def depot():
    """Timer: hold the loading yard while fast and armoured replacements keep coming."""
    return campaign_level(
        6, [-200, 0, 100],
        {"size": (44, 44), "start": [0, 0, -8], "camera": ([14, 10, -20], [30, 330, 0]),
         "crates": [(-6, -2, [2, 1.5, 2]), (6, -2, [2, 1.5, 2]), (-6, 6, [2, 2.5, 2]), (6, 6, [2, 2.5, 2]),
                    (-14, 12, [4, 2.5, 4]), (14, 12, [4, 2.5, 4])]},
        {"winType": "Timer", "timer": 35,
         "zombies": ["@Zombie", "@ZombieFast", "@ZombieArmoured"],
         "title": "The Depot", "description": "Hold the loading yard for 35 seconds. Mind the fuel drums."},
        placed=[("Zombie", [-8, 0, 14]), ("ZombieFast", [0, 0, 16]), ("Zombie", [8, 0, 14]),
                ("ZombieArmoured", [0, 0, 19])],
        spawns=[[-19, 0, 19], [-7, 0, 20], [7, 0, 20], [19, 0, 19], [-19, 0, 0], [19, 0, 0]],
        extra=barrels([(-10, 10), (10, 10), (0, 12)]))


def the_pit():
    """The finale, KillAllZombie: a boss with its guard, and a pack that comes out once the fight starts."""
    return campaign_level(
        10, [-400, 0, 0],
        {"size": (60, 60), "start": [0, 0, -24], "camera": ([0, 14, -30], [35, 0, 0]),
         "crates": [(-14, -6, [3, 2.5, 3]), (14, -6, [3, 2.5, 3]), (-8, 12, [2, 1.5, 2]), (8, 12, [2, 1.5, 2]),
                    (0, 4, [8, 1.2, 1])]},
        {"winType": "KillAllZombie", "zombies": ["@Zombie"], "releaseHiddenAfter": 3,
         "title": "The Pit", "description": "Their leader waits at the bottom of the pit. End this."},
        placed=[("Boss", [0, 0, 24]), ("ZombieArmoured", [-6, 0, 20]), ("ZombieArmoured", [6, 0, 20]),
                ("Zombie", [-12, 0, 14]), ("Zombie", [12, 0, 14]), ("ZombieFast", [0, 0, 16])],
        hidden=[("ZombieFast", [-26, 0, 26]), ("ZombieFast", [26, 0, 26]), ("ZombieArmoured", [-26, 0, 0]),
                ("ZombieArmoured", [26, 0, 0])],
        extra=barrels([(-3, 18), (3, 18), (-18, 20), (18, 20)]))


def pickups(placed):
    """Pickups lying in a level: (template, position) pairs."""
    return [instance(template, f"{template}{i}", position) for i, (template, position) in enumerate(placed)]


def sliding(name, position, travel, seconds, size, color=CRATE):
    """A prop that slides back and forth between `position` and `travel` (local), without end."""
    return obj(name, position=position, components=[
        comp("MoveOrRotator", directions="Move", dir=list(travel), speed=seconds, numberOfTimesRepeat=-1,
             allowFromStart=True),
    ], children=[mesh("Cube", list(size), color)])


def turning(name, position, size, degrees_per_second, color=WALL):
    return obj(name, position=position, components=[comp("Rotator", dir=[0, 1, 0], rotateSpeed=degrees_per_second)],
               children=[mesh("Cube", list(size), color)])


def crossing():
    """TriggerWin: cross the flooded square to the far gate while the dead keep coming; barges slide
    across the way and the pump's vanes turn."""
    goal = volume("Gate", [0, 1.5, 40], [20, 3, 4], comp("WinOrLoseTrigger", winType="GameWin"),
                  children=[mesh("Cube", [20, 0.05, 4], "#2FBF4A", position=[0, -1.45, 0])])
    props = [
        sliding("BargeWest", [-8, 0.3, -10], [8, 0.3, -10], 4, [3, 0.6, 2]),
        sliding("BargeEast", [8, 0.3, 14], [-8, 0.3, 14], 5, [3, 0.6, 2]),
        turning("PumpVanes", [-9, 3, 28], [4, 0.2, 0.3], 90),
    ]
    return campaign_level(
        7, [-200, 0, 200],
        {"size": (20, 90), "start": [0, 0, -40], "camera": ([6, 8, -44], [25, 340, 0]),
         "crates": [(-6, -24, [2, 1.5, 2]), (5, -4, [2, 1.5, 2]), (-4, 22, [2, 1.5, 2])]},
        {"winType": "TriggerWin", "zombies": ["@Zombie", "@ZombieFast"],
         "title": "The Crossing", "description": "Reach the gate on the far side of the square."},
        placed=[("Zombie", [-4, 0, -18]), ("ZombieFast", [4, 0, -8]), ("Zombie", [0, 0, 4]),
                ("ZombieArmoured", [-5, 0, 18]), ("ZombieFast", [5, 0, 26]), ("Zombie", [0, 0, 32])],
        spawns=[[-8, 0, 42], [8, 0, 42]],
        extra=[goal, *props, *pickups([("PickupHealth", [3, 0.5, -14]), ("PickupAmmo", [-3, 0.5, 8]),
                                        ("PickupCoins", [0, 0.5, 30])])])


def hold_point(root, position, seconds, reveals):
    """A point to hold for `seconds`, with its slider; holding it shows the objects `reveals` names."""
    hold = comp("HoldPositionTriger", timerSlider=f"{root}/HoldCanvas/HoldSlider", stayTime=seconds, speed=1,
                objectToActiveWhenTimerCompletes=[f"{root}/{name}" for name in reveals])
    point_object = obj("HoldPoint", position=position, children=[
        mesh("Cylinder", [6, 0.05, 6], BEACON),
        volume("Volume", [0, 1.5, 0], [6, 3, 6], hold),
    ])
    slider = obj("HoldSlider", active=False, components=[
        rect([0.5, 1], [400, 24], [0, -130]),
        comp("Slider", maxValue=seconds, value=0),
    ], children=[label("Label", "Hold the point", [0.5, 0.5], [400, 24], [0, 30], font=20)])
    return [point_object, obj("HoldCanvas", components=[comp("Canvas", sortingOrder=1), stretched()],
                              children=[slider])]


def last_stand():
    """Hold position, won by a trigger: hold the radio mast until the helicopter comes, then run to its
    pad."""
    root = "/Level8"
    pad = volume("Helipad", [0, 1.5, 20], [6, 3, 6], comp("WinOrLoseTrigger", winType="GameWin"), active=False,
                 children=[mesh("Cylinder", [6, 0.05, 6], "#2FBF4A", position=[0, -1.45, 0])])
    return campaign_level(
        8, [-200, 0, -100],
        {"size": (50, 50), "start": [0, 0, -18], "camera": ([-16, 12, -24], [32, 30, 0]),
         "crates": [(-5, 4, [2, 1.2, 1]), (5, 4, [2, 1.2, 1]), (-5, -4, [2, 1.2, 1]), (5, -4, [2, 1.2, 1]),
                    (-16, 14, [3, 2.5, 3]), (16, 14, [3, 2.5, 3])]},
        {"winType": "TriggerWin",
         "zombies": ["@Zombie", "@ZombieFast", "@ZombieArmoured"],
         "title": "Last Stand", "description": "Hold the radio mast for 12 seconds, then reach the helipad."},
        placed=[("Zombie", [-10, 0, 16]), ("ZombieFast", [10, 0, 16]), ("ZombieArmoured", [0, 0, 22]),
                ("Zombie", [-20, 0, 0]), ("Zombie", [20, 0, 0]), ("ZombieFast", [0, 0, -22])],
        spawns=[[-22, 0, 22], [22, 0, 22], [-22, 0, -22], [22, 0, -22]],
        extra=[*hold_point(root, [0, 0, 0], 12, ["Helipad"]), pad,
               turning("Mast", [3, 4, 0], [0.2, 0.2, 3], 60), *barrels([(-12, 8), (12, 8)]),
               *pickups([("PickupAmmo", [-2, 0.5, -2]), ("PickupHealth", [2, 0.5, -2])])])


def burning_streets():
    """SemiTimerLevel: the alarm at the crossroads starts the countdown and a rocket into the fuel
    drums; survive until the countdown ends."""
    root = "/Level9"
    alarm = volume("Alarm", [0, 1.5, -16], [30, 3, 1], comp("SimpleTrigger", onTriggerEvent=[
        call(f"{root}/SemiTimer", "SetUpSemiTimerLevel.SetTimer"),
        call(f"{root}/Launcher/Rocket", "SetActive", True),
    ]))
    rocket = obj("Rocket", position=[0, 1.5, 0], rotation=[0, 90, 0], active=False, components=[
        comp("SphereCollider", radius=0.3, isTrigger=True),
        comp("Rigidbody", mass=5, isKinematic=True, useGravity=False),
        comp("RPG", speed=14, explosive=f"{root}/Barrel0"),
    ], children=[mesh("Capsule", [0.2, 0.6, 0.2], "#505050", rotation=[90, 0, 0])])
    launcher = obj("Launcher", position=[-12, 0, 10], children=[
        mesh("Cube", [0.8, 1.2, 1.6], "#404848", position=[0, 0.6, 0]), rocket])
    return campaign_level(
        9, [-200, 0, -200],
        {"size": (36, 60), "start": [0, 0, -26], "camera": ([0, 16, -34], [40, 0, 0]),
         "crates": [(-10, -6, [4, 2.5, 4]), (10, -6, [4, 2.5, 4]), (-10, 14, [4, 2.5, 4]), (10, 14, [4, 2.5, 4])]},
        {"winType": "SemiTimerLevel", "timer": 40,
         "zombies": ["@Zombie", "@ZombieFast", "@ZombieArmoured"],
         "title": "Burning Streets", "description": "Sound the alarm at the crossroads, then survive 40 seconds."},
        placed=[("Zombie", [-4, 0, 4]), ("ZombieFast", [4, 0, 8]), ("ZombieArmoured", [0, 0, 12]),
                ("Zombie", [-6, 0, 20]), ("Zombie", [6, 0, 20]), ("ZombieFast", [0, 0, 24])],
        spawns=[[-15, 0, 27], [15, 0, 27], [-15, 0, 4], [15, 0, 4]],
        extra=[alarm, obj("SemiTimer", components=[comp("SetUpSemiTimerLevel")]), launcher,
               *barrels([(2, 10), (-2, 10), (0, 14)]),
               sliding("Tram", [-14, 0.8, 24], [14, 0.8, 24], 6, [4, 1.6, 2], "#6A7A8A"),
               *pickups([("PickupAmmo", [0, 0.5, -20]), ("PickupHealth", [-4, 0.5, -10]),
                         ("PickupCoins", [4, 0.5, -10])])])


def later_levels():
    """The story levels after the first ones, in the order they are played."""
    return [night_shift(), depot(), crossing(), last_stand(), burning_streets(), the_pit()]
# ---- The trigger level ---------------------------------------------------------------------------
# /Level4 at z=200, "The Run": a corridor walked from south to north, scripted by trigger volumes.
#   z=-30  IntroCinematic  a fly-over, played once (TriggerCinematics)
#   z=-20  Alarm           starts the semi-timer, fires the rocket at the barrels, raises the barrier
#   z=0    HoldPoint       hold for 5 s; then the ledge and the goal's beacon appear
#   z=22   Ledge           enables the goal's volume (any body does)
#   z=38   Goal            wins the level (WinOrLoseTrigger)
# with pickups on the way and moving props beside it. Positions are local to /Level4.

RUN = "/Level4"
BEACON = "#3CE0FF"
BARREL = "#B02020"


def volume(name, position, size, component, active=True, enabled=True, children=()):
    """A trigger box carrying `component`; `enabled` False leaves the box switched off."""
    box = comp("BoxCollider", size=list(size), isTrigger=True)
    if not enabled:
        box["enabled"] = False
    return obj(name, position=position, active=active, components=[box, component], children=children)


def mesh(mesh_kind, scale, color, name="Mesh", position=None, rotation=None):
    return obj(name, position=position, rotation=rotation, scale=scale,
               components=[comp("MeshRenderer", mesh=mesh_kind, color=color)])


def gate_line(name, z, component):
    """A volume across the whole corridor, one metre deep."""
    return volume(name, [0, 1.5, z], [16, 3, 1], component)


def run_intro():
    flyover = obj("Flyover", position=[0, 8, -34], rotation=[30, 0, 0], active=False, components=[
        comp("Camera", fieldOfView=50, depth=2),
        comp("MoveOrRotator", directions="Move", dir=[0, 8, 20], speed=2, numberOfTimesRepeat=1,
             allowFromStart=True),
    ])
    trigger = gate_line("IntroCinematic", -30, comp(
        "TriggerCinematics", cinematicTime=2, cinematicTimeLine=f"{RUN}/Flyover",
        onTriggerEvent=[call("/CinematicCamera", "SetActive", True)]))
    return [flyover, trigger]


def run_alarm():
    alarm = gate_line("Alarm", -20, comp("SimpleTrigger", onTriggerEvent=[
        call(f"{RUN}/SemiTimer", "SetUpSemiTimerLevel.SetTimer"),
        call(f"{RUN}/Launcher/Rocket", "SetActive", True),
        call(f"{RUN}/Barrier/Arm", "MoveOrRotator.DoAnimations"),
    ]))
    return [alarm, obj("SemiTimer", components=[comp("SetUpSemiTimerLevel")])]


def run_hold():
    hold = comp("HoldPositionTriger", timerSlider=f"{RUN}/HoldCanvas/HoldSlider", stayTime=5, speed=1,
                objectToActiveWhenTimerCompletes=[f"{RUN}/Ledge", f"{RUN}/GoalBeacon"])
    point_object = obj("HoldPoint", position=[0, 0, 0], children=[
        mesh("Cylinder", [6, 0.05, 6], BEACON),
        volume("Volume", [0, 1.5, 0], [6, 3, 6], hold),
    ])
    slider = obj("HoldSlider", active=False, components=[
        rect([0.5, 1], [400, 24], [0, -130]),
        comp("Slider", maxValue=5, value=0),
    ], children=[label("Label", "Hold the point", [0.5, 0.5], [400, 24], [0, 30], font=20)])
    hold_canvas = obj("HoldCanvas", components=[comp("Canvas", sortingOrder=1), stretched()], children=[slider])
    return [point_object, hold_canvas]


def run_goal():
    ledge = volume("Ledge", [0, 1.5, 22], [16, 3, 1],
                   comp("EdgeClimbTriggerActivate", triggerToActivate=f"{RUN}/Goal"), active=False)
    goal = volume("Goal", [0, 1.5, 38], [16, 3, 4], comp("WinOrLoseTrigger", winType="GameWin"),
                  enabled=False, children=[mesh("Cube", [16, 0.05, 4], "#2FBF4A", position=[0, -1.45, 0])])
    beacon = obj("GoalBeacon", position=[0, 0, 38], active=False, components=[
        comp("MoveOrRotator", directions="Scale", dir=[1.3, 1.3, 1.3], speed=0.6, numberOfTimesRepeat=-1,
             allowFromStart=True),
    ], children=[mesh("Cylinder", [0.6, 6, 0.6], BEACON, position=[0, 3, 0])])
    return [ledge, goal, beacon]


def run_rocket():
    rocket = obj("Rocket", position=[0, 1.5, 0], rotation=[0, 90, 0], active=False, components=[
        comp("SphereCollider", radius=0.3, isTrigger=True),
        comp("Rigidbody", mass=5, isKinematic=True, useGravity=False),
        comp("RPG", speed=12, explosive=f"{RUN}/Barrels/Barrel0"),
    ], children=[mesh("Capsule", [0.2, 0.6, 0.2], "#505050", rotation=[90, 0, 0])])
    launcher = obj("Launcher", position=[-7, 0, 12], children=[
        mesh("Cube", [0.8, 1.2, 1.6], "#404848", position=[0, 0.6, 0]),
        rocket,
    ])
    barrels = obj("Barrels", position=[6, 0, 12], children=[
        obj(f"Barrel{i}", position=[0, 0.6, 1.5 * i], components=[
            comp("BoxCollider", size=[0.8, 1.2, 0.8]),
            comp("ExplosiveProp", hitPoints=100, explosionRadius=4),
        ], children=[mesh("Cylinder", [0.8, 1.2, 0.8], BARREL)]) for i in range(2)])
    return [launcher, barrels]


def run_props():
    platform = obj("Platform", position=[-5, 0, -5], components=[
        comp("MoveOrRotator", directions="Move", dir=[-5, 1.2, -5], speed=1.5, numberOfTimesRepeat=-1,
             allowFromStart=True),
    ], children=[mesh("Cube", [2, 0.3, 2], CRATE)])
    fan = obj("Fan", position=[6, 2.5, -8], components=[
        comp("MoveOrRotator", directions="Rotate", dir=[0, 0, 90], speed=0.5, numberOfTimesRepeat=-1,
             allowFromStart=True, isBikeTyres=True),
    ], children=[mesh("Cube", [3, 0.2, 0.2], WALL)])
    sign = obj("Sign", position=[-6, 3, 26], components=[comp("Rotator", dir=[0, 1, 0], rotateSpeed=45)],
               children=[mesh("Cube", [1.5, 0.8, 0.1], GOLD)])
    barrier = obj("Barrier", position=[-7, 0, -18], children=[
        mesh("Cube", [0.4, 1.2, 0.4], WALL, name="Post", position=[0, 0.6, 0]),
        obj("Arm", position=[0, 1.2, 0], components=[
            comp("MoveOrRotator", directions="Rotate", dir=[0, 0, 80], speed=1, numberOfTimesRepeat=1),
        ], children=[mesh("Cube", [4, 0.15, 0.15], "#E04040", position=[2, 0, 0])]),
    ])
    return [platform, fan, sign, barrier]


def run_pickups():
    return [
        instance("PickupCoins", "Coins0", [0, 0.5, -12]),
        instance("PickupAmmo", "Ammo0", [1, 0.5, -6]),
        instance("PickupHealth", "Health0", [-1, 0.5, 10]),
    ]


RUN_DESCRIPTION = "Reach the far end. Hold the marked point on the way."


def trigger_level():
    spawns = [[-5, 0, 32], [5, 0, 32]]
    children = [
        play_area(16, 90, crates=[(-5, -14, [2, 1.5, 2]), (5, 6, [2, 1.5, 2])]),
        point("Start", [0, 0, -40]),
        *spawn_points(spawns, yaw=180),
        cinematics([0, 6, -46]),
        *run_intro(),
        *run_alarm(),
        *run_hold(),
        *run_goal(),
        *run_rocket(),
        *run_props(),
        *run_pickups(),
    ]
    info = {
        "levelObject": RUN,
        "playerPoint": f"{RUN}/Start",
        "winType": "SemiTimerLevel",
        "startCinematicTime": cinematic_seconds(RUN_DESCRIPTION),
        "timer": 90,
        "zombiesSpawnPoints": paths(RUN, [f"Spawn{i}" for i in range(len(spawns))]),
        "zombies": ["@Zombie"],
        "hiddenZombies": [],
        "levelTitle": "The Run",
        "levelDescription": RUN_DESCRIPTION,
    }
    return obj("Level4", position=[0, 0, 200], children=children), info


# ---- Arenas of the other modes -------------------------------------------------------------------

def arena(name, origin, width, depth, player_point, spawns, spawn_yaw=180, crates=()):
    return obj(name, position=origin, active=False, children=[
        play_area(width, depth, crates),
        point("PlayerPoint", player_point),
        *spawn_points(spawns, spawn_yaw),
    ])


def infinite_arena():
    return arena("InfiniteArena", [200, 0, 0], 50, 50, [0, 0, -15],
                 [[-18, 0, 18], [-6, 0, 20], [6, 0, 20], [18, 0, 18], [-20, 0, 0], [20, 0, 0]],
                 crates=[(-8, 0, [2, 1.5, 2]), (8, 0, [2, 1.5, 2]), (0, 8, [6, 2.5, 1])])


def boss_arena():
    return arena("BossArena", [400, 0, 0], 60, 60, [0, 0, -20],
                 [[-15, 0, 18], [0, 0, 22], [15, 0, 18]])


SNIPER_ORIGIN = [600, 0, 0]
SNIPER_PLAYER_POINT = [0, 0, -60]


def sniper_range():
    # Targets walk along +z from their spawn point (their route is relative to where they start). The
    # crates beside their lanes leave some kill-cam target tracks no room.
    sniper = arena("SniperRange", SNIPER_ORIGIN, 60, 160, SNIPER_PLAYER_POINT,
                   [[-20, 0, 0], [-10, 0, 5], [0, 0, 0], [10, 0, 5], [20, 0, 0]], spawn_yaw=0,
                   crates=[(-16, 30, [2, 1.5, 2]), (16, 30, [2, 1.5, 2]), (-5, 42, [2, 1.5, 2])])
    sniper["children"].append(sniper_escape_line())
    return sniper


def sniper_escape_line():
    """Across the range before the targets' routes end: the third target through it ends the wave."""
    return obj("EscapeLine", position=[0, 1.5, 40], components=[
        comp("BoxCollider", size=[60, 3, 1], isTrigger=True),
        comp("SniperLoseTrigger"),
    ])


# ---- Player, cameras, light, ads -----------------------------------------------------------------

def player():
    """The Player template's instance, on the characters' layer, with the scene's crosshair, injector,
    health readout, scope and sniper rifles."""
    # Sniper mode leaves the player where the scene puts it; the other modes move it to their start.
    at_sniper_point = [a + b for a, b in zip(SNIPER_ORIGIN, SNIPER_PLAYER_POINT)]
    body = instance("Player", "Player", position=at_sniper_point)
    body["layer"] = CHARACTER_LAYER
    body["overrides"] = [comp("PlayerController", crosshair="/Canvas/Crosshair", injector=INJECTOR)]
    body["components"] = [
        comp("HealthReadout", player="/Player", label="/Canvas/HealthText"),
        comp("SniperScope", sniperCrossHair="/Canvas/SniperCrossHair"),
        comp("ColorCrosshairByTarget"),
    ]
    arm_sniper_weapon(body)
    add_injector(body)
    return body


INJECTOR = "/Player/Head/WeaponCamera/Injector"


def add_injector(body):
    """The first-person health injector beside the weapons, run by the HUD's injector button."""
    injector = obj("Injector", position=[0.25, -0.25, 0.5], active=False, components=[
        comp("Animator", states=["Idle", "InjectionStart"]),
        comp("Injector", unarmedIndex=0, animator=INJECTOR, weaponSwitcher="/Player/Head/WeaponCamera/Weapons",
             waitTime=1.5),
    ], children=[mesh("Capsule", [0.05, 0.15, 0.05], "#E0E0F0", rotation=[70, 0, 0])])
    body["overrides"].append({"path": "Head/WeaponCamera", "children": [injector]})


# ---- Sniper kill camera --------------------------------------------------------------------------

SNIPER_SLOT = 21
# The sniper rifles of the player's weapon switcher, by slot; sniper mode opens on SNIPER_SLOT.
SNIPER_WEAPONS = {18: "WeaponMarksman", 19: "WeaponHunter", SNIPER_SLOT: "WeaponSniper", 22: "WeaponLongshot"}
WEAPONS = "/Player/Head/WeaponCamera/Weapons"
DIRECTOR = "/KillCam:BulletTimeController"


def arm_sniper_weapon(body):
    """Places each sniper rifle in the player's weapons, an instance of its template with the game's
    sniper fields, so that it can name the scene's kill-cam director; the switcher's slots name them."""
    template_switcher = next(c for c in load_template("Player")["children"][0]["children"][0]["children"][0]
                             ["components"] if c["type"] == "WeaponSwitcher")
    slots = list(template_switcher["slots"])
    rifles = []
    for slot, template in SNIPER_WEAPONS.items():
        path = f"{WEAPONS}/{template}"
        weapon = instance(template, template, active=False)
        weapon["components"] = [comp(
            "SniperWeapon", isSniper=True, bulletTimeController=DIRECTOR, bulletTemplate="@Bullet:Bullet",
            bulletSpawnTransform=f"{path}/Muzzle", shootingForce=120, sniperModel=f"{path}/Visual")]
        rifles.append(weapon)
        slots[slot] = path
    weapons = WEAPONS[len("/Player/"):]
    body["overrides"].append({"path": weapons, "children": rifles})
    body["overrides"].append({"path": weapons, "type": "WeaponSwitcher", "slots": slots})


def setup(track, dolly, distances=None):
    out = {"avaliableTrack": f"@{track}:TrackPathController", "avaliableDolly": f"@{dolly}:CameraCartController"}
    if distances is not None:
        out["minDistance"], out["maxDistance"] = distances
    return out


def kill_cam():
    """The director with its candidate tracks, its camera brain, and the camera the brain drives. That
    camera sits below the player's camera, so it shows only while the kill-cam has switched the player's
    off, and keeps the last view afterwards."""
    bullet_dolly, target_dolly = "KillCamDollyBullet", "KillCamDollyTarget"
    director = comp(
        "BulletTimeController",
        cameraBrain="/KillCam/Brain:CameraBrain",
        # The first entry of each list is a placeholder, dropped when the director is created.
        bulletTackingSetup=[
            setup("KillCamTrackShort", bullet_dolly, (0, 0)),
            setup("KillCamTrackShort", bullet_dolly, (20, 70)),
            setup("KillCamTrackMiddle", bullet_dolly, (60, 100)),
            setup("KillCamTrackLong", bullet_dolly, (90, 600)),
        ],
        enemyTrackingSetup=[
            setup("KillCamTrackFront", target_dolly),
            setup("KillCamTrackFront", target_dolly),
            setup("KillCamTrackSide", target_dolly),
            setup("KillCamTrackHigh", target_dolly),
        ],
        shootingController="/Player:PlayerController",
        distanceToChangeCamera=10,
        finishingCameraDuration=3,
    )
    return [
        obj("KillCam", components=[comp("TimeScaleController", slowTimeScale=0.2), director], children=[
            obj("Brain", active=False, components=[comp("CameraBrain", outputCamera="/KillCamView:Camera")]),
        ]),
        obj("KillCamView", position=[a + b for a, b in zip(SNIPER_ORIGIN, SNIPER_PLAYER_POINT)],
            components=[comp("Camera", fieldOfView=55, nearClipPlane=0.05, depth=-1), comp("AudioListener")]),
    ]


def world_objects():
    return [
        obj("CinematicCamera", position=[0, 6, -18], rotation=[20, 0, 0], active=False,
            components=[comp("Camera", fieldOfView=50, depth=1)]),
        obj("Sun", rotation=[50, 330, 0],
            components=[comp("Light", lightType="Directional", color="#FFF4E0", intensity=1.1)]),
    ]


# ---- Interface -----------------------------------------------------------------------------------

def rect(anchor, size, offset=(0, 0)):
    """A widget of `size` at `anchor` of its parent, moved by `offset` pixels. The layouts here are written
    with y up (anchor y 1 is the parent's top edge, a positive offset moves up); the engine's rectangles
    run y down from the top-left corner, so y is mirrored here."""
    mirrored = [anchor[0], 1 - anchor[1]]
    return comp("RectTransform", anchorMin=mirrored, anchorMax=list(mirrored), pivot=[0.5, 0.5],
                sizeDelta=list(size), anchoredPosition=[offset[0], 0 - offset[1]])


def stretched():
    return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])


def label(name, text, anchor, size, offset=(0, 0), font=24, color=WHITE, active=True):
    return obj(name, active=active, components=[rect(anchor, size, offset),
                                                comp("Text", text=text, fontSize=font, color=color)])


def image(name, sprite, anchor, size, offset=(0, 0), color=WHITE, active=True, children=()):
    return obj(name, active=active, components=[rect(anchor, size, offset), comp("Image", sprite=sprite, color=color)],
               children=children)


def button(name, caption, handler, anchor, offset):
    return obj(name, components=[
        rect(anchor, [220, 60], offset),
        comp("Image", sprite="button", color=WHITE),
        comp("Button", onClick=[call("/Canvas", "UIManager." + handler)]),
    ], children=[label("Label", caption, [0.5, 0.5], [220, 60], font=22, color="#202020")])


def stars(shown_in_scene):
    return [image(f"Star{i}", "star", [0.5, 0.5], [80, 80], [(i - 1) * 100, 110], GOLD, active=shown_in_scene)
            for i in range(3)]


def end_panel(name, title, buttons, star_objects, extras=()):
    return obj(name, active=False, components=[stretched(), comp("Image", sprite="panel", color=PANEL)],
               children=[
                   label("Title", title, [0.5, 0.5], [600, 80], [0, 220], font=48),
                   *star_objects,
                   *extras,
                   *buttons,
               ])


def star_slots():
    """The win screen's three places for stars, drawn empty under the stars it shows, so that two stars
    read as two of three."""
    empty = comp("Image", sprite="star_empty", color=WHITE)
    return [dict(s, name=f"StarSlot{i}", components=[s["components"][0], empty])
            for i, s in enumerate(stars(shown_in_scene=True))]


def win_panel():
    centre = [0.5, 0.5]
    return end_panel("WinPanel", "Victory!", [
        button("NextButton", "Next", "NextButtonClick", centre, [0, -80]),
        button("RestartButton", "Restart", "RestartButtonClick", centre, [0, -150]),
        button("HomeButton", "Home", "HomeButtonClick", centre, [0, -220]),
    ], star_slots() + stars(shown_in_scene=False),
        # The interface writes the coins the win earned here.
        extras=[label("CoinsText", "", centre, [300, 50], [0, 20], font=30, color=GOLD)])


def lose_panel():
    centre = [0.5, 0.5]
    # The lose screen shows its three stars empty.
    empty = [dict(s, components=[s["components"][0], comp("Image", sprite="star_empty", color=WHITE)])
             for s in stars(shown_in_scene=True)]
    # A lost level is replayed or left, never skipped.
    return end_panel("LosePanel", "You died", [
        button("RestartButton", "Restart", "RestartButtonClick", centre, [0, -80]),
        button("HomeButton", "Home", "HomeButtonClick", centre, [0, -150]),
    ], empty)


def settings_button(*args, **kwargs):
    from settings_panel import settings_button as make  # imports this module's helpers
    return make(*args, **kwargs)


def settings_panel(*args, **kwargs):
    from settings_panel import settings_panel as make
    return make(*args, **kwargs)


def subtitles(*args, **kwargs):
    from settings_panel import subtitles as make
    return make(*args, **kwargs)


def pause_panel():
    centre = [0.5, 0.5]
    return obj("PausePanel", active=False, components=[stretched(), comp("Image", sprite="panel", color=PANEL)],
               children=[
                   label("Title", "Paused", centre, [600, 80], [0, 160], font=48),
                   button("ResumeButton", "Resume", "ResumeButtonClick", centre, [0, 40]),
                   button("RestartButton", "Restart", "RestartButtonClick", centre, [0, -30]),
                   button("HomeButton", "Home", "HomeButtonClick", centre, [0, -100]),
                   settings_button("/Canvas", centre, [0, -170]),
               ])


def revive_panel():
    centre = [0.5, 0.5]
    return obj("RevivePanel", active=False, components=[stretched(), comp("Image", sprite="panel", color=PANEL)],
               children=[
                   label("Title", "Revive?", centre, [600, 80], [0, 160], font=44),
                   label("ReviveTime", "5", centre, [160, 120], [0, 40], font=80, color=GOLD),
                   button("WatchAdButton", "Watch ad", "ReviveButtonClick", centre, [0, -90]),
               ])


def description_panel():
    return obj("DescriptionPanel", active=False,
               components=[rect([0.5, 1], [700, 160], [0, -120]), comp("Image", sprite="panel", color=PANEL)],
               children=[
                   label("Title", "", [0.5, 0.5], [680, 60], [0, 40], font=36, color=GOLD),
                   label("Description", "", [0.5, 0.5], [680, 80], [0, -30], font=24),
               ])


def play_controls():
    """The in-play interface that comes and goes as a group (UIManager's uiPlayElements): hidden during
    cinematics, the kill camera and once the match has ended. The auto-shoot switch is hidden on its own
    as well, in sniper mode."""
    return obj("PlayControls", components=[stretched()], children=[
        off_screen_arrows(),
        auto_shoot(),
        obj("PauseButton", components=[
            rect([1, 1], [80, 80], [-60, -60]),
            comp("Image", sprite="pause", color=WHITE),
            comp("Button", onClick=[call("/Canvas", "UIManager.PauseButtonClick")]),
        ]),
        obj("InjectorButton", components=[
            rect([1, 0], [90, 90], [-70, 130]),
            comp("Image", sprite="injector", color=INJECTOR_BUTTON),
            comp("Button", onClick=[call("/Player", "PlayerController.ActivateInjector")]),
        ], children=[label("Label", "Heal", [0.5, 0.5], [90, 90], font=20)]),
        zone_hud(),
    ])


def off_screen_arrows():
    """Where the enemies' off-screen arrows are shown: with the play controls, so none is drawn over a
    cinematic or an end screen."""
    return obj("OffScreenArrows", components=[stretched(), comp("OffScreenArrows")])


def level_timer():
    """Not with the play controls: a countdown that wins the level ends on 0:0, and that stays in view."""
    return image("TimerBg", "timer_bg", [0.5, 1], [180, 60], [0, -50], PANEL, active=False,
                 children=[label("TimerText", "", [0.5, 0.5], [180, 60], font=32)])


def health_bar():
    return obj("HealthBar", components=[rect([0, 0], [300, 30], [180, 40]),
                                        comp("Slider", maxValue=100, value=100)])


def auto_shoot():
    return obj("AutoShoot", components=[
        rect([1, 0], [160, 50], [-100, 40]),
        comp("Toggle", onValueChanged=[call("/Canvas", "UIManager.ToggleAutoShoot")]),
    ], children=[label("Label", "Auto shoot", [0.5, 0.5], [160, 50], font=18)])


def loading_panel():
    """Shown while the next scene loads; its LoadingPanelScript shows the banners meanwhile."""
    return obj("LoadingPanel", active=False,
               components=[stretched(), comp("Image", sprite="loading", color=LOADING),
                           comp("LoadingPanelScript", progressBar="/Canvas/LoadingPanel/Progress")],
               children=[label("Text", "Loading...", [0.5, 0.5], [400, 60], font=36),
                         obj("Progress", components=[rect([0.5, 0.5], [400, 24], [0, -60]),
                                                     comp("Slider", maxValue=1, value=0, interactable=False)])])


def sound(name, clip=None):
    fields = {"clip": clip} if clip else {}
    return obj(name, components=[comp("AudioSource", **fields)])


def canvas():
    ui = comp(
        "UIManager",
        sniperCorssHair="/Canvas/SniperCrossHair",
        uiPlayElements=["/Canvas/PlayControls", "/Canvas/HealthBar", "/Canvas/HealthText", "/Canvas/Crosshair"],
        timerBg="/Canvas/TimerBg",
        timerText="/Canvas/TimerBg/TimerText",
        autoShootToggle="/Canvas/PlayControls/AutoShoot",
        healthSlider="/Canvas/HealthBar",
        loadingPanel="/Canvas/LoadingPanel",
        pausePanel="/Canvas/PausePanel",
        gameLosePanel="/Canvas/LosePanel",
        gameWinPanel="/Canvas/WinPanel",
        stars=paths("/Canvas/WinPanel", ["Star0", "Star1", "Star2"]),
        descriptionPanel="/Canvas/DescriptionPanel",
        titleText="/Canvas/DescriptionPanel/Title",
        descriptionText="/Canvas/DescriptionPanel/Description",
        killEffectsSound=KILL_SOUNDS,
        killEffectSoundSource="/Canvas/KillSound",
        randomSounds=AMBIENT_SOUNDS,
        randomSoundSource="/Canvas/AmbientSound",
        victorySoundSource="/Canvas/VictorySound",
        revivePanel="/Canvas/RevivePanel",
        reviveTimeText="/Canvas/RevivePanel/ReviveTime",
        winCoinsText="/Canvas/WinPanel/CoinsText",
    )
    return obj("Canvas", components=[comp("Canvas"), stretched(), ui], children=[
        image("Crosshair", "crosshair", [0.5, 0.5], [32, 32]),
        image("SniperCrossHair", "sniper_scope", [0.5, 0.5], [900, 900], active=False),
        play_controls(),
        health_bar(),
        label("HealthText", "100", [0, 0], [120, 40], [380, 40], font=26),
        level_timer(),
        description_panel(),
        subtitles("/Canvas"),
        pause_panel(),
        settings_panel("/Canvas", look="/Player/Head:LookController", player="/Player:PlayerController")[1],
        win_panel(),
        lose_panel(),
        revive_panel(),
        loading_panel(),
        sound("KillSound"),
        sound("AmbientSound"),
        sound("VictorySound", VICTORY_SOUND),
    ])


# ---- The match controller ------------------------------------------------------------------------

def match(level_entries):
    return obj("Match", components=[comp(
        "GameManager",
        pickups=["@PickupHealth", "@PickupAmmo"],
        uiExtraElementsTohide=["/Canvas/PlayControls/AutoShoot"],
        sniperInfiniteModeObject="/SniperRange",
        sniperPlayerInfinitePoint="/SniperRange/PlayerPoint",
        sniperEnemies=["@SniperTarget"],
        sniperEnemiesSpawnPoints=paths("/SniperRange", [f"Spawn{i}" for i in range(5)]),
        sniperStartNumberOfEnemies=5,
        sniperIncrementOfNextWave=1,
        zombieBossLevel="/BossArena",
        bossBattlePlayerPoint="/BossArena/PlayerPoint",
        bossSpawnPoints=paths("/BossArena", [f"Spawn{i}" for i in range(3)]),
        bosses=["@Boss", "@Boss", "@Boss"],
        infiniteModeObject="/InfiniteArena",
        playerInfinitePoint="/InfiniteArena/PlayerPoint",
        enemies=["@Zombie", "@ZombieFast"],
        infiniteModeBoss=["@Boss"],
        enemiesSpawnPoints=paths("/InfiniteArena", [f"Spawn{i}" for i in range(6)]),
        startNumberOfEnemies=5,
        incrementOfNextWave=1,
        player="/Player:PlayerController",
        cinematicCamera="/CinematicCamera",
        enemyKillEffects=["@KillEffectBlood", "@KillEffectGore"],
        levels=level_entries,
    )])


def scene():
    level_objects, level_entries = story_levels()
    return {"scene": "Gameplay", "objects": [
        match(level_entries),
        *world_objects(),
        *level_objects,
        infinite_arena(),
        boss_arena(),
        sniper_range(),
        player(),
        *kill_cam(),
        settings_panel("/Canvas", look="/Player/Head:LookController", player="/Player:PlayerController")[0],
        canvas(),
    ]}


# ---- Templates -----------------------------------------------------------------------------------

def kill_effect(name, count, color, speed):
    return {"template": name, "object": obj(name, components=[comp(
        "ParticleEffect", count=count, lifetime=0.6, speed=speed, spread=70, size=0.1, color=color,
        positionOffset=[0, 1, 0])])}


def pickup(name, color, mesh_kind, kind, amount=0):
    """A small body that lands where it drops, with a wider volume that the player walks into."""
    return {"template": name, "object": obj(name, components=[
        comp("SphereCollider", radius=0.3),
        comp("SphereCollider", radius=1, isTrigger=True),
        comp("Rigidbody", mass=1),
        comp("PickUp", pickUp=kind, pickupSound="pickup", ammount=amount),
    ], children=[obj("Mesh", scale=[0.5, 0.5, 0.5],
                     components=[comp("MeshRenderer", mesh=mesh_kind, color=color)])])}


def templates():
    return {
        "KillEffectBlood": kill_effect("KillEffectBlood", 24, "#8A0A0A", 3),
        "KillEffectGore": kill_effect("KillEffectGore", 40, "#5C1010", 4.5),
        "PickupHealth": pickup("PickupHealth", "#2FBF4A", "Cube", "Health", 30),
        "PickupAmmo": pickup("PickupAmmo", "#D9B030", "Cylinder", "Ammo"),
        "PickupCoins": pickup("PickupCoins", GOLD, "Sphere", "Coins", 50),
    }


def to_json(value, indent=0):
    """JSON with two-space indents; lists of numbers, strings and nulls stay on one line."""
    pad, inner = "  " * indent, "  " * (indent + 1)
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = [f"{inner}{json.dumps(k)}: {to_json(v, indent + 1)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value):
            return "[" + ", ".join(json.dumps(v) for v in value) + "]"
        items = [inner + to_json(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(value)


def write(relative, data):
    with open(os.path.join(CONTENT, relative), "w", encoding="utf-8", newline="\n") as f:
        f.write(to_json(data) + "\n")


def main():
    for name, data in templates().items():
        write(os.path.join("templates", name + ".json"), data)
    write(os.path.join("scenes", "Gameplay.json"), scene())


if __name__ == "__main__":
    main()
