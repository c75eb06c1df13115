#!/usr/bin/env python3
"""Writes resources/Maps/<sku>.json from the floor plans below.

Floors are rectangles on a 1-unit grid (rooms and corridors); the walls are the
outline of their union, merged into straight runs. Everything else is placed by
hand. Run from the repository root after changing a plan.
"""
import json
import os

NUMBERING = ("Objects are built as children of the map root in the order of this list. "
             "Doors, vents and sabotage points are numbered 1, 2, ... in that order, each kind "
             "on its own, and the match server numbers them the same way: append new objects "
             "at the end of their kind, never reorder.")


def outline(floors):
    cells = set()
    for (x0, z0, x1, z1) in floors:
        for x in range(x0, x1):
            for z in range(z0, z1):
                cells.add((x, z))
    walls = []
    xs = [c[0] for c in cells]
    zs = [c[1] for c in cells]
    # Horizontal edges (constant z) then vertical edges (constant x), merged into runs.
    for z in range(min(zs), max(zs) + 2):
        run = None
        for x in range(min(xs) - 1, max(xs) + 2):
            edge = ((x, z - 1) in cells) != ((x, z) in cells)
            if edge and run is None:
                run = x
            if not edge and run is not None:
                walls.append(((run, z), (x, z)))
                run = None
    for x in range(min(xs), max(xs) + 2):
        run = None
        for z in range(min(zs) - 1, max(zs) + 2):
            edge = ((x - 1, z) in cells) != ((x, z) in cells)
            if edge and run is None:
                run = z
            if not edge and run is not None:
                walls.append(((x, run), (x, z)))
                run = None
    return walls


def ring(cx, cz, r, n=10):
    import math
    return [[round(cx + r * math.cos(2 * math.pi * i / n), 2), round(cz + r * math.sin(2 * math.pi * i / n), 2)]
            for i in range(n)]


def grid(x0, z0, x1, z1, n=10):
    cols = 5
    rows = (n + cols - 1) // cols
    out = []
    for i in range(n):
        c, r = i % cols, i // cols
        out.append([round(x0 + (c + 0.5) * (x1 - x0) / cols, 2), round(z0 + (r + 0.5) * (z1 - z0) / rows, 2)])
    return out


def consoles_at(pairs):
    return [{"kind": "console", "id": k, "at": at} for k, at in pairs]


def centre(a):
    return [(a[0] + a[2]) / 2, (a[1] + a[3]) / 2]


def build(sku, rooms, corridors, extra_floors, objects_after_walls, lobby=None):
    floors = [r["area"] for r in rooms] + corridors + extra_floors
    objs = []
    for i, (a, b) in enumerate(outline(floors)):
        objs.append({"kind": "wall", "id": "Wall%03d" % (i + 1), "from": list(a), "to": list(b)})
    for i, c in enumerate(corridors):
        rooms = rooms + [{"id": "Corridor%02d" % (i + 1), "area": c}]
    for r in rooms:
        o = {"kind": "room", "id": r["id"], "area": r["area"]}
        if "type" in r:
            o["room"] = r["type"]
            o["spawns"] = r["spawns"]
        objs.append(o)
    objs.extend(objects_after_walls)
    doc = {"sku": sku, "numbering": NUMBERING, "objects": objs}
    if lobby:
        doc["lobby"] = lobby
    return doc


def spaceship():
    R = lambda i, a, **k: dict(id=i, area=a, **k)
    rooms = [
        R("Cafeteria", [-10, 10, 10, 28], type="spawn", spawns=ring(0, 19, 4.5)),
        R("Admin", [14, 4, 26, 16]),
        R("Storage", [-6, -14, 8, 2]),
        R("Electrical", [-24, -14, -12, -2]),
        R("Engine", [-42, -6, -30, 10]),
        R("Reactor", [-58, -2, -46, 14]),
        R("Medbay", [-26, 12, -16, 22]),
        R("Security", [-42, 14, -32, 22]),
        R("Navigation", [44, 2, 56, 14]),
        R("Observatory", [30, 18, 40, 28]),
        R("Deck", [28, -16, 42, -4]),
        R("Communications", [12, -16, 22, -6]),
        # The meeting ring sits a unit south of the room's middle: a top player's name tag stays
        # off the north wall (and the top of the screen), a bottom player's feet off the south one.
        R("MeetingHall", [-10, 44, 10, 58], type="meeting", spawns=ring(0, 50, 5)),
        R("Lobby", [-62, 44, -44, 58], type="lobby", spawns=grid(-60, 46, -46, 56)),
    ]
    corridors = [
        [10, 12, 14, 16], [-2, 2, 2, 10], [-16, 16, -10, 20], [-32, 16, -26, 20], [-40, 10, -36, 14],
        [-46, 2, -42, 6], [-30, -6, -24, -2], [-12, -10, -6, -6], [8, -14, 12, -10], [22, -14, 28, -10],
        [26, 8, 44, 12], [32, 12, 36, 18], [38, -4, 42, 8],
    ]
    o = []
    # Furniture.
    for i, (x, z) in enumerate([(-5, 15), (5, 15), (-5, 23), (5, 23)]):
        o.append({"kind": "obstacle", "id": "CafeteriaTable%d" % (i + 1), "at": [x, z], "size": [3, 2], "look": "table"})
    o += [
        {"kind": "obstacle", "id": "AdminTableBase", "at": [20, 10], "size": [4, 2.5], "look": "table"},
        {"kind": "obstacle", "id": "StorageCrates", "at": [1, -6], "size": [4, 4]},
        {"kind": "obstacle", "id": "ReactorCore", "at": [-52, 6], "size": [3, 3]},
        {"kind": "obstacle", "id": "EngineBlock", "at": [-36, 2], "size": [4, 5]},
        {"kind": "obstacle", "id": "MedbayBeds", "at": [-21, 20], "size": [5, 1.5]},
        {"kind": "obstacle", "id": "MeetingTable", "at": [0, 50], "size": [6, 4], "look": "table"},
    ]
    o += [
        {"kind": "emergencyButton", "id": "EmergencyButton", "at": [0, 19]},
        # Doors across the corridor mouths.
        {"kind": "door", "id": "DoorCafeteriaStorage", "at": [0, 6], "size": [4, 0.4], "door": "slide", "direction": "right"},
        {"kind": "door", "id": "DoorCafeteriaAdmin", "at": [12, 14], "size": [0.4, 4], "door": "slide", "direction": "up"},
        {"kind": "door", "id": "DoorCafeteriaMedbay", "at": [-13, 18], "size": [0.4, 4], "door": "slide", "direction": "up"},
        {"kind": "door", "id": "DoorElectrical", "at": [-9, -8], "size": [0.4, 4], "door": "slide", "direction": "down",
         "manual": True, "taskAction": 3, "trigger": [-9, -5]},
        {"kind": "door", "id": "DoorSecurity", "at": [-29, 18], "size": [0.4, 4], "door": "fade",
         "manual": True, "taskAction": 3, "trigger": [-29, 21]},
        {"kind": "door", "id": "DoorNavigation", "at": [42, 10], "size": [0.4, 4], "door": "slide", "direction": "down"},
        # Vents.
        {"kind": "vent", "id": "VentCafeteria", "at": [8, 26], "network": 1, "connections": ["VentAdmin", "VentNavigation"]},
        {"kind": "vent", "id": "VentAdmin", "at": [24, 6], "network": 1, "connections": ["VentCafeteria", "VentNavigation"]},
        {"kind": "vent", "id": "VentNavigation", "at": [54, 4], "network": 1, "connections": ["VentCafeteria", "VentAdmin"]},
        {"kind": "vent", "id": "VentElectrical", "at": [-22, -12], "network": 2, "connections": ["VentMedbay", "VentSecurity"]},
        {"kind": "vent", "id": "VentMedbay", "at": [-18, 14], "network": 2, "connections": ["VentElectrical", "VentSecurity"]},
        {"kind": "vent", "id": "VentSecurity", "at": [-40, 16], "network": 2, "connections": ["VentElectrical", "VentMedbay"]},
        {"kind": "vent", "id": "VentReactor", "at": [-56, 12], "network": 3, "connections": ["VentEngine"]},
        {"kind": "vent", "id": "VentEngine", "at": [-32, -4], "network": 3, "connections": ["VentReactor"]},
        # Sabotage points.
        {"kind": "sabotage", "id": "SabotageDoors", "sabotage": "door", "cooldown": 30,
         "doors": ["DoorCafeteriaStorage", "DoorCafeteriaAdmin", "DoorCafeteriaMedbay", "DoorNavigation"]},
        {"kind": "sabotage", "id": "SabotageLights", "sabotage": "lights", "cooldown": 30, "tasks": [901, 913]},
        {"kind": "sabotage", "id": "SabotageReactor", "sabotage": "alienAbduction", "cooldown": 30, "tasks": [902, 910]},
        {"kind": "sabotage", "id": "SabotageAccelerator", "sabotage": "particleAccelerator", "cooldown": 30, "tasks": [903]},
        {"kind": "sabotage", "id": "SabotageNetwork", "sabotage": "network", "cooldown": 30, "tasks": [904, 914]},
    ]
    consoles = {
        "Admin_CardSlide": [16, 14], "Admin_DataTransfer": [25, 14], "Cafeteria_Garbage": [9, 11],
        "Cafeteria_Wires": [-9, 27], "Communications_Network": [17, -7], "Deck_SolarPanel": [35, -15],
        "Electrical_LightsPanel": [-18, -3], "Electrical_Wires": [-23, -3], "Engine_Accelerator": [-41, 9],
        "Engine_Fuel": [-31, -5], "Medbay_Bacteria": [-17, 21], "Medbay_Microscope": [-25, 21],
        "Medbay_Sample": [-17, 13], "Reactor_Lava": [-50, -1],
        "Navigation_DataTransfer": [50, 13],
        "Navigation_Rocket": [55, 8], "Observatory_Telescope": [35, 27], "Reactor_AlienLeft": [-57, 1],
        "Reactor_AlienRight": [-57, 11], "Reactor_Sequence": [-47, 13], "Security_Cameras": [-41, 21],
        "Storage_Fuel": [-5, -13], "Storage_Garbage": [7, -13], "Storage_Wires": [-5, 1],
    }
    for k in sorted(consoles):
        o.append({"kind": "console", "id": k, "at": consoles[k]})
    # Consoles of later tasks follow in the order they were added.
    o += consoles_at([("Storage_Robot", [7, 1])])
    o += [
        {"kind": "cameraNetwork", "id": "CamerasMain", "network": 1, "cameras": [
            {"name": "camera_cafeteria", "at": [9, 27], "facing": 225},
            {"name": "camera_admin_hall", "at": [30, 11], "facing": 90},
            {"name": "camera_navigation", "at": [45, 13], "facing": 135},
            {"name": "camera_electrical", "at": [-13, -3], "facing": 225}]},
        {"kind": "cameraNetwork", "id": "CamerasEngineering", "network": 2, "cameras": [
            {"name": "camera_reactor", "at": [-47, 1], "facing": 315},
            {"name": "camera_storage", "at": [7, 1], "facing": 225}]},
        {"kind": "camerasRoom", "id": "SecurityDesk", "at": [-37, 21]},
        {"kind": "vitals", "id": "VitalsMachine", "at": [-25, 17]},
        {"kind": "admin", "id": "AdminTable", "at": [20, 12]},
        {"kind": "soundZone", "id": "ReactorHum", "area": [-58, -2, -46, 14],
         "sounds": [{"name": "hum", "path": "Sounds/SFX/Ambience/SFX_ReactorHumLoop", "loop": True, "volume": 0.6}]},
        {"kind": "soundZone", "id": "EngineHum", "area": [-42, -6, -30, 10],
         "sounds": [{"name": "hum", "path": "Sounds/SFX/Ambience/SFX_EngineHumLoop", "loop": True, "volume": 0.5}]},
    ]
    o += consoles_at([
        ("Navigation_Maze", [45, 13]), ("Medbay_LabCreature", [-21, 21]), ("Observatory_Windows", [39, 19]),
        ("Communications_Satellite", [21, -15]), ("Deck_MineralSynth", [41, -5]), ("Engine_LavaJar", [-41, -5]),
        ("Reactor_Temperature", [-47, -1]), ("Engine_SpinWheel", [-36, -5]), ("Storage_WasteSort", [1, -13]),
        ("Navigation_Sliders", [45, 8]), ("Electrical_BreakerBox", [-13, -13]), ("Communications_Circuit", [13, -15]),
        ("Engine_Battery", [-31, 9]), ("Security_ColorKeys", [-33, 15]), ("Navigation_RocketFuel", [50, 3]),
        ("Admin_PatternSymbols", [16, 6]), ("Communications_PatternTones", [13, -8]),
        ("Deck_SolarPanelRepair", [30, -15]), ("Security_CamerasFocus", [-34, 21]),
    ])
    lobby = [
        {"kind": "obstacle", "id": "LobbyCargoCrates", "at": [-58, 55], "size": [3, 2]},
        {"kind": "obstacle", "id": "LobbyFuelTanks", "at": [-48, 47], "size": [2, 2]},
        {"kind": "interactableDoor", "id": "LobbyHatch", "at": [-53, 56.5], "size": [2.4, 0.4]},
        {"kind": "lobbySettings", "id": "LobbySettings", "at": [-60.5, 51], "size": [1.4, 2.4]},
        {"kind": "lobbyWardrobe", "id": "LobbyWardrobe", "at": [-45.5, 52.5], "size": [1.4, 2.4]},
    ]
    return build("map-spaceship", rooms, corridors, [], o, lobby)


def mansion():
    R = lambda i, a, **k: dict(id=i, area=a, **k)
    rooms = [
        R("Hall", [-12, -8, 12, 10], type="spawn", spawns=ring(0, 1, 4.5)),
        R("Library", [16, -6, 32, 10]),
        R("Chapel", [-30, -6, -16, 10]),
        R("Kitchen", [-10, -26, 8, -12]),
        R("Cellar", [-30, -26, -16, -14]),
        R("Garden", [12, -28, 34, -10]),
        R("Crypt", [-30, 14, -16, 26]),
        R("Nursery", [16, 14, 28, 24]),
        R("Roof", [-8, 30, 10, 42]),
        # As in the meeting hall, the ring sits a unit south of the middle.
        R("DiningRoom", [-10, 50, 10, 64], type="meeting", spawns=ring(0, 56, 5)),
        R("Lobby", [-62, 50, -44, 64], type="lobby", spawns=grid(-60, 52, -46, 62)),
    ]
    corridors = [[12, 0, 16, 4], [-16, 0, -12, 4], [-2, -12, 2, -8], [-16, -22, -10, -18], [8, -20, 12, -16],
                 [-26, 10, -22, 14], [20, 10, 24, 14]]
    o = []
    for i, (x, z) in enumerate([(20, 6), (24, 6), (28, 6)]):
        o.append({"kind": "obstacle", "id": "Bookcase%d" % (i + 1), "at": [x, z], "size": [1, 4]})
    o += [
        {"kind": "obstacle", "id": "Pews", "at": [-23, 0], "size": [6, 3]},
        {"kind": "obstacle", "id": "KitchenStove", "at": [-1, -20], "size": [4, 2]},
        {"kind": "obstacle", "id": "Hedges", "at": [23, -19], "size": [8, 1.5]},
        {"kind": "obstacle", "id": "Coffins", "at": [-23, 20], "size": [4, 2]},
        {"kind": "obstacle", "id": "Chimney", "at": [1, 38], "size": [2, 2]},
        {"kind": "obstacle", "id": "DiningTable", "at": [0, 56], "size": [6, 4], "look": "table"},
        {"kind": "emergencyButton", "id": "EmergencyBell", "at": [0, 1]},
        {"kind": "door", "id": "DoorLibrary", "at": [14, 2], "size": [0.4, 4], "door": "fade"},
        {"kind": "door", "id": "DoorChapel", "at": [-14, 2], "size": [0.4, 4], "door": "fade"},
        {"kind": "door", "id": "DoorKitchen", "at": [0, -10], "size": [4, 0.4], "door": "fade"},
        {"kind": "door", "id": "DoorCellar", "at": [-13, -20], "size": [0.4, 4], "door": "fade",
         "manual": True, "taskAction": 3, "trigger": [-11, -17]},
        {"kind": "vent", "id": "VentLibrary", "at": [30, -4], "network": 1, "connections": ["VentCrypt", "VentKitchen"]},
        {"kind": "vent", "id": "VentCrypt", "at": [-18, 24], "network": 1, "connections": ["VentLibrary", "VentKitchen"]},
        {"kind": "vent", "id": "VentKitchen", "at": [6, -24], "network": 1, "connections": ["VentLibrary", "VentCrypt"]},
        {"kind": "vent", "id": "VentGarden", "at": [32, -26], "network": 2, "connections": ["VentNursery"]},
        {"kind": "vent", "id": "VentNursery", "at": [26, 22], "network": 2, "connections": ["VentGarden"]},
        {"kind": "sabotage", "id": "SabotageDoors", "sabotage": "door", "cooldown": 30,
         "doors": ["DoorLibrary", "DoorChapel", "DoorKitchen"]},
        {"kind": "sabotage", "id": "SabotageLights", "sabotage": "lights", "cooldown": 30, "tasks": [905, 912]},
        {"kind": "sabotage", "id": "SabotageRitual", "sabotage": "alienAbduction", "cooldown": 30, "tasks": [906, 911]},
        {"kind": "sabotage", "id": "SabotageStickyBugs", "sabotage": "stickyBugs", "cooldown": 30, "tasks": [907]},
    ]
    consoles = {
        "Cellar_FuseBox": [-29, -15], "Chapel_Candles": [-17, 9], "Chapel_Ritual": [-29, 5],
        "Crypt_Ritual": [-29, 25], "Crypt_Umbrella": [-17, 15], "Garden_Plants": [13, -27],
        "Hall_BugNest": [-11, 9], "Hall_Candles": [11, -7], "Kitchen_Cauldron": [-9, -25],
        "Kitchen_Cockroaches": [7, -13], "Library_Altar": [31, 9], "Library_Grimoire": [17, -5],
        "Library_Shelves": [31, 1], "Nursery_MusicBox": [17, 23], "Roof_Gargoyles": [9, 41],
    }
    for k in sorted(consoles):
        o.append({"kind": "console", "id": k, "at": consoles[k]})
    # Consoles of later tasks follow in the order they were added.
    o += consoles_at([("Kitchen_Elevator", [-9, -13]), ("Nursery_Elevator", [27, 15]), ("Nursery_Toys", [27, 23]),
                      ("Library_Ink", [24, -5])])
    o += [
        {"kind": "vitals", "id": "VitalsMirror", "at": [29, -5]},
        {"kind": "admin", "id": "AdminMap", "at": [-11, -7]},
        {"kind": "teleporter", "id": "StairsUp", "at": [9, 7], "size": [2, 2], "target": "StairsDown", "direction": "south"},
        {"kind": "teleporter", "id": "StairsDown", "at": [0, 32], "size": [2, 2], "target": "StairsUp", "direction": "west"},
        {"kind": "soundZone", "id": "GardenWind", "area": [12, -28, 34, -10],
         "sounds": [{"name": "wind", "path": "Sounds/SFX/Ambience/SFX_GardenWindLoop", "loop": True, "volume": 0.7}]},
        {"kind": "soundZone", "id": "CryptDrips", "area": [-30, 14, -16, 26],
         "sounds": [{"name": "drips", "path": "Sounds/SFX/Ambience/SFX_CryptDripsLoop", "loop": True, "volume": 0.6}]},
    ]
    o += consoles_at([("Cellar_Spiders", [-17, -25]), ("Hall_Theater", [-6, -7]), ("Hall_LightSwitches", [11, 9]),
                      ("Hall_Clock", [0, 9]), ("Crypt_Chest", [-23, 17]), ("Crypt_Coffin", [-29, 15])])
    lobby = [
        {"kind": "obstacle", "id": "LobbyGraveStones", "at": [-58, 61], "size": [4, 1]},
        {"kind": "obstacle", "id": "LobbyCarriage", "at": [-48, 53], "size": [3, 2]},
        {"kind": "interactableDoor", "id": "LobbyGate", "at": [-53, 62.5], "size": [2.4, 0.4]},
        {"kind": "lobbySettings", "id": "LobbySettings", "at": [-60.5, 57], "size": [1.4, 2.4]},
        {"kind": "lobbyWardrobe", "id": "LobbyWardrobe", "at": [-45.5, 58.5], "size": [1.4, 2.4]},
    ]
    return build("map-hauntedmansion", rooms, corridors, [], o, lobby)


def hangout():
    rooms = [
        dict(id="Plaza", area=[-20, -15, 20, 15], type="spawn", spawns=ring(0, 0, 5)),
        dict(id="Arcade", area=[24, -8, 38, 8]),
        dict(id="Stage", area=[-36, -10, -24, 10], type="meeting", spawns=ring(-30, 0, 4.5)),
    ]
    corridors = [[20, -2, 24, 2], [-24, -2, -20, 2]]
    o = [
        {"kind": "obstacle", "id": "Fountain", "at": [0, 8], "size": [4, 4]},
        {"kind": "obstacle", "id": "BenchWest", "at": [-12, -8], "size": [3, 1]},
        {"kind": "obstacle", "id": "BenchEast", "at": [12, -8], "size": [3, 1]},
        {"kind": "obstacle", "id": "ArcadeCabinets", "at": [36, 0], "size": [1.5, 10]},
        {"kind": "obstacle", "id": "StagePlatform", "at": [-33, 0], "size": [4, 12]},
        {"kind": "soundZone", "id": "FountainWater", "area": [-5, 3, 5, 13],
         "sounds": [{"name": "water", "path": "Sounds/SFX/Ambience/SFX_FountainLoop", "loop": True, "volume": 0.6}]},
        {"kind": "soundZone", "id": "ArcadeNoise", "area": [24, -8, 38, 8],
         "sounds": [{"name": "arcade", "path": "Sounds/SFX/Ambience/SFX_ArcadeLoop", "loop": True, "volume": 0.5}]},
    ]
    return build("map-hangout", rooms, corridors, [], o)


def fishing():
    rooms = [
        dict(id="Shore", area=[-22, -20, 22, 20], type="spawn", spawns=grid(-12, -18, 12, -10)),
        dict(id="BaitShop", area=[-34, -16, -26, -6], type="meeting", spawns=ring(-30, -11, 2.5)),
    ]
    corridors = [[-26, -12, -22, -8]]
    o = [
        {"kind": "lake", "id": "Lake", "at": [0, 6], "size": [30, 16], "spawnFishes": True, "preWarm": True,
         "spawnOffset": [0, 0], "spawnZone": [12, 6], "swimZone": [14, 7.5]},
        {"kind": "obstacle", "id": "PierPostWest", "at": [-6, -1.5], "size": [1, 1]},
        {"kind": "obstacle", "id": "PierPostEast", "at": [6, -1.5], "size": [1, 1]},
        {"kind": "obstacle", "id": "ShopCounter", "at": [-30, -8], "size": [5, 1], "look": "table"},
        {"kind": "soundZone", "id": "LakeWater", "area": [-16, -4, 16, 16],
         "sounds": [{"name": "water", "path": "Sounds/SFX/Ambience/SFX_LakeLoop", "loop": True, "volume": 0.7}]},
        {"kind": "fishShopBuy", "id": "FishShopBuyCounter", "at": [-31.5, -9.2], "size": [2, 0.8]},
        {"kind": "fishShopSell", "id": "FishShopSellCounter", "at": [-28.5, -9.2], "size": [2, 0.8]},
    ]
    return build("map-fishing", rooms, corridors, [], o)


if __name__ == "__main__":
    os.makedirs("resources/Maps", exist_ok=True)
    for doc in (spaceship(), mansion(), hangout(), fishing()):
        with open("resources/Maps/%s.json" % doc["sku"], "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
