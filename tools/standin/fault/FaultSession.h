#pragma once
// One random match session of the fault server: a seeded stream of what a hostile match server
// can send to a client. It opens like a real match (configuration, map, the client's player,
// the lobby, a round), so that the calls reach the HUD, the tasks, the meetings, the cinematics
// and fishing, then sends every server-to-client call of the runner, player and map tables with
// typed arguments that are mostly plausible and sometimes extreme (NaN, infinities, 2^31, empty
// and garbage payloads), field changes, new remote players and destroyed player objects.
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/net/ObjectSchema.h"
#include "platform/net/WireTypes.h"

namespace standin::fault {

// What the session does next.
struct Action {
    enum class Kind { Call, Fields, CreatePlayer, DestroyPlayer, Wait };
    Kind kind = Kind::Call;
    // For a call or field change: 0 the runner, 1 the map, 2 the client's own player, 3 + i the
    // i-th remote player (wrapped to the ones that exist).
    int target = 0;
    std::string call;
    net::Values args;
    std::vector<std::pair<size_t, net::Value>> fields;
    // For CreatePlayer: the initial synced fields of the new object (frame, position, rotation).
    net::Values initialFields;
    // For Wait (recorded sessions only): milliseconds before the next action.
    int waitMillis = 0;
};

class FaultSession {
public:
    // tasksByMap: the game data's map ids and their task ids (the shaped calls name them).
    FaultSession(uint64_t seed, std::shared_ptr<const net::SchemaRegistry> schemas,
                 std::map<int32_t, std::vector<int32_t>> tasksByMap);

    // The opening of a plausible match, then `steps` random actions.
    std::vector<Action> Opening(uint64_t now);
    Action Next(uint64_t now);

    // The server-to-client calls the session draws from, by object (runner, map, player).
    const std::vector<const net::CallDef*>& Calls(int object) const { return calls_[object]; }

private:
    net::Value Arg(const std::string& call, size_t index, net::WireType type, uint64_t now);
    net::Value Plausible(const std::string& call, size_t index, net::WireType type, uint64_t now);
    net::Value Extreme(net::WireType type, uint64_t now);
    float PlausibleFloat();
    net::Vector3 PlausiblePosition();
    net::Quaternion PlausibleRotation();
    int32_t MapId();
    int32_t TaskId();
    bool Chance(double p);
    template <class T>
    T Pick(const std::vector<T>& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random_)];
    }

    std::mt19937_64 random_;
    std::shared_ptr<const net::SchemaRegistry> schemas_;
    std::map<int32_t, std::vector<int32_t>> tasksByMap_;
    std::vector<const net::CallDef*> calls_[3];
    int32_t mapId_ = 1;
};

}  // namespace standin::fault
