#pragma once
// The layout document of one map ("Maps/<sku>"): its objects in build order. Parsing checks the
// whole document and refuses it with the file and the path of the first fault.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "match/MatchTypes.h"
#include "platform/engine/Result.h"
#include "platform/engine/Vector2.h"
#include "match/GameRoomType.h"
#include "world/GameSabotageType.h"
#include "world/LocalMapTeleporterDirection.h"

enum class MapLayoutKind {
    Wall,
    Obstacle,
    Room,
    EmergencyButton,
    Door,
    Vent,
    Sabotage,
    Console,
    CameraNetwork,
    CamerasRoom,
    Vitals,
    Admin,
    Teleporter,
    SoundZone,
    Lake,
    InteractableDoor,  // decorative: opens as the player comes to it
    LobbySettings,     // the lobby leader opens the match settings here
    LobbyWardrobe,     // anyone waiting in the lobby opens the cosmetics room here
    FishShopBuy,       // the fish shop counters of the fishing map
    FishShopSell,
};

// The document's name of a kind ("wall", "cameraNetwork", ...).
const char* MapLayoutKindName(MapLayoutKind kind);

enum class DoorLook { Fade, Slide };
// What an obstacle is dressed as: a plain block, or a table top.
enum class ObstacleLook { Block, Table };
enum class DoorDirection : int32_t { Right = 0, Left = 1, Up = 2, Down = 3 };

struct MapLayoutCamera {
    std::string name;
    engine::Vector2 at;  // x, z
    float facing = 0;    // degrees about the vertical axis
};

struct MapLayoutSound {
    std::string name;
    std::string path;
    bool loop = false;
    float volume = 1;
};

// One object. Ground positions are (x, z); sizes are extents along x and z.
struct MapLayoutObject {
    MapLayoutKind kind = MapLayoutKind::Wall;
    std::string id;
    engine::Vector2 at;
    engine::Vector2 size;

    // Obstacles.
    ObstacleLook obstacle = ObstacleLook::Block;

    // Rooms.
    std::optional<GameRoomType> roomType;
    std::vector<engine::Vector2> spawns;

    // Doors.
    DoorLook look = DoorLook::Fade;
    DoorDirection openingDirection = DoorDirection::Right;
    bool manual = false;
    int32_t taskAction = 0;
    GameDoorState start = GameDoorState::Open;
    std::optional<engine::Vector2> trigger;

    // Vents and camera networks.
    uint8_t network = 1;
    std::vector<std::string> connections;

    // Sabotage points.
    GameSabotageType sabotage = GameSabotageType::Door;
    int32_t cooldown = 30;
    std::vector<int32_t> tasks;
    std::vector<std::string> doors;

    std::vector<MapLayoutCamera> cameras;

    // Teleporters.
    std::string target;
    LocalMapTeleporterDirection direction = LocalMapTeleporterDirection::North;

    std::vector<MapLayoutSound> sounds;

    // Lakes: the fish spawner and its zones (x, z); zones are half extents around at + spawnOffset.
    struct Lake {
        bool spawnFishes = false;
        bool preWarm = false;
        int32_t startFishCount = 30;
        int32_t maxFish = 30;
        int32_t frequencyPerMinute = 20;
        engine::Vector2 spawnOffset;
        engine::Vector2 spawnZone{1, 1};
        engine::Vector2 validSwimingZone{1, 1};
    } lake;
};

struct MapLayout {
    static constexpr const char* kFolder = "Maps/";
    static constexpr float kWallThickness = 0.4f;
    // Doors, vents and sabotage points carry one-byte ids from 1.
    static constexpr int kMaxNumbered = 255;

    std::string sku;
    std::vector<MapLayoutObject> objects;
    // The lobby decoration ("lobby"), built on its own; no doors, vents or sabotage points.
    std::vector<MapLayoutObject> lobby;

    // file names the document in errors: "<file>: <path>: <fault>".
    static engine::Result<MapLayout> Parse(const std::string& text, const std::string& file);

    const MapLayoutObject* Find(const std::string& id) const;
};
