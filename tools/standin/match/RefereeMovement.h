#pragma once
// The movement authority of a refereed match: every player's own movement handler in the server
// role, stepped on the client's fixed step against the walls and doors of the match's map. It
// keeps a headless engine of its own, made current on the calling thread only while it works;
// one thread at a time uses it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/net/WireTypes.h"

struct MapLayout;
class GamePlayer;
class GameRunner;
class LocalMapDoor;
class LocalPlayerMovementHandler;
namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace standin {

class RefereeMovement {
public:
    // What the player's state changes in its movement.
    struct Flags {
        bool dead = false;
        bool stuck = false;
        bool accelerated = false;
        bool unleashed = false;
        bool locked = false;  // may not move (the server's movement lock)
        uint8_t vent = 0;
        uint8_t role = 0;
    };
    // Changed synced fields of a player object after a step (index: frame 0, position 1, rotation 2).
    using Publish = std::function<void(uint8_t id, std::vector<std::pair<size_t, net::Value>> fields)>;

    explicit RefereeMovement(Publish publish);
    ~RefereeMovement();
    RefereeMovement(const RefereeMovement&) = delete;
    RefereeMovement& operator=(const RefereeMovement&) = delete;

    // The walls the players walk against: the map's and, with a lobby, its lobby decoration's.
    // Without a layout the players walk freely.
    void SetMap(std::shared_ptr<const MapLayout> layout, bool withLobby);
    void SetRules(uint8_t mode, float speedModifier);

    void Add(uint8_t id, const net::Vector3& position);
    void Remove(uint8_t id);
    bool Has(uint8_t id) const { return players_.count(id) != 0; }
    // The bytes of an UpdateInputs call.
    void OnInput(uint8_t id, const std::vector<uint8_t>& bytes);
    // False when an input frame (UpdateInputs bytes) starts so far ahead of what the player's
    // authority has played that it would jump over the frames between rather than hold for them.
    bool LandsOnItsFrame(uint8_t id, const std::vector<uint8_t>& bytes) const;
    void OnTeleportAcknowledged(uint8_t id, uint32_t teleportId);
    // Puts the player at a point and returns the teleport's id (0 for an unknown player).
    uint32_t Teleport(uint8_t id, const net::Vector3& position);
    void SetFlags(uint8_t id, const Flags& flags);
    // A door's state by its map number (GameDoorState values); closed and jammed doors block.
    void SetDoor(uint8_t door, uint8_t state);
    // Every door back to the state the map starts it in.
    void ResetDoors();
    // The map's vents by number, where a player in a vent stands.
    std::optional<net::Vector3> VentPosition(uint8_t vent) const;
    // The doors a sabotage point of the map jams, by number.
    std::vector<uint8_t> SabotageDoors(uint8_t sabotage) const;

    // A player carried by a teleporter pad to its target pad, facing the target's exit direction.
    struct PadTeleport {
        uint8_t player = 0;
        uint32_t teleport = 0;
        net::Vector3 position;
        net::Quaternion rotation;
    };
    // One fixed step of every player.
    void Step();
    // The pad teleports of the steps since the last call, oldest first.
    std::vector<PadTeleport> TakePadTeleports();
    net::Vector3 Position(uint8_t id) const;
    // Seconds of one fixed step, the client's.
    float FixedStep() const;

private:
    struct Body {
        GamePlayer* player = nullptr;
        std::unique_ptr<LocalPlayerMovementHandler> handler;
        Flags flags;
        net::Values published;   // frame, position, rotation as last sent
        uint32_t teleports = 0;  // the handler's count of teleports, which names each one
        int pad = -1;            // the pad the player stands on; it carries only one stepped onto
    };
    struct Pad {
        net::Vector3 at;
        net::Vector3 half;  // half the box along x and z
        int target = -1;
        net::Quaternion exit;  // the facing on arrival: the target's exit direction
    };
    int PadAt(const net::Vector3& position) const;
    void PublishChanges(uint8_t id, Body& body);

    Publish publish_;
    std::unique_ptr<engine::Engine> engine_;
    GameRunner* runner_ = nullptr;
    engine::GameObject* mapRoot_ = nullptr;
    std::shared_ptr<const MapLayout> layout_;
    std::map<uint8_t, LocalMapDoor*> doors_;
    std::map<uint8_t, net::Vector3> vents_;
    std::map<uint8_t, std::vector<uint8_t>> sabotageDoors_;
    std::vector<Pad> pads_;
    std::vector<PadTeleport> padTeleports_;
    std::map<uint8_t, Body> players_;
};

}  // namespace standin
