/*
 * Produces, from one seed, the actions that a match client is put through. The constructor sorts
 * the schemas' server-to-client calls into one list per object; Opening then returns a mostly
 * fixed start of a match, and each Next returns one random action. For a call, Next picks a
 * definition and fills its arguments through Arg, which chooses between Extreme and Plausible.
 * Every choice draws from random_, and mapId_ links map, configuration and task ids, so a seed
 * repeats its choices only while the methods run in the same order with the same schemas and game
 * data.
 */
#include "tools/standin/fault/FaultSession.h"

#include <cmath>
#include <limits>

#include "tools/standin/match/StandinSchemas.h"

namespace standin::fault {

namespace {

using W = net::WireType;
// These numbers serve both as action targets and as indexes into calls_. Targets from 3 up are
// remote players, which have no list of their own and share the one at kPlayer.
constexpr int kRunner = 0, kMap = 1, kPlayer = 2;

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Floats that break arithmetic: NaN, infinities, the largest and smallest, a denormal.
const std::vector<float> kExtremeFloats = {kNaN, kInf, -kInf, 3.4e38f, -3.4e38f, 1e30f, -1e30f, 1e-45f, -0.0f, 1e7f};
// The minimum has no positive counterpart in 32 bits, so negating it overflows, while minimum + 1
// can still be negated; both sides of that edge are in the list.
const std::vector<int32_t> kExtremeInts = {std::numeric_limits<int32_t>::min(),
                                           std::numeric_limits<int32_t>::max(),
                                           std::numeric_limits<int32_t>::min() + 1,
                                           std::numeric_limits<int32_t>::max() - 1,
                                           -1,
                                           0,
                                           1 << 30,
                                           -(1 << 30)};

// n counts pieces, not bytes: 2000 pieces can reach 22000 bytes, because the longest piece has 11.
// Pieces are appended whole, so a multi-byte character is never cut in half.
std::string Utf8Garbage(std::mt19937_64& r, size_t n) {
    static const char* const pieces[] = {"a",  "é",   "漢", "🙂", "<color=red>", "</b>",       "{", "}", "\"",
                                         "%s", "{0}", "\\", "\n",   " ",           "<size=900>", "#", "0"};
    std::string s;
    for (size_t i = 0; i < n; ++i) s += pieces[std::uniform_int_distribution<size_t>(0, std::size(pieces) - 1)(r)];
    return s;
}

}  // namespace

// calls_ keeps plain pointers to definitions inside the registry, so schemas_ must hold its share
// of the registry for as long as the session lives.
FaultSession::FaultSession(uint64_t seed, std::shared_ptr<const net::SchemaRegistry> schemas,
                           std::map<int32_t, std::vector<int32_t>> tasksByMap)
    : random_(seed), schemas_(std::move(schemas)), tasksByMap_(std::move(tasksByMap)) {
    // The order must match kRunner, kMap and kPlayer, since the position here becomes the index
    // into calls_.
    const uint32_t identities[3] = {kRunnerIdentity, kMapIdentity, kPlayerIdentity};
    for (int o = 0; o < 3; ++o)
        if (const net::ObjectSchema* s = schemas_->Find(identities[o]))
            for (const auto& c : s->Calls())
                if (c.direction == net::CallDirection::ServerToClient) calls_[o].push_back(&c);
    // The map is sorted, so this is the lowest map id. Without game data mapId_ keeps its default
    // of 1.
    if (!tasksByMap_.empty()) mapId_ = tasksByMap_.begin()->first;
}

// Each call uses up part of the random stream, so adding, removing or moving one changes what an
// existing seed produces from there on.
bool FaultSession::Chance(double p) { return std::bernoulli_distribution(p)(random_); }

int32_t FaultSession::MapId() {
    // Without game data there is no id to choose, so the result is an extreme one; with it, that
    // happens in 5% of draws.
    if (tasksByMap_.empty() || Chance(0.05)) return Pick(kExtremeInts);
    std::vector<int32_t> ids;
    for (const auto& [id, tasks] : tasksByMap_) ids.push_back(id);
    return Pick(ids);
}

int32_t FaultSession::TaskId() {
    auto it = tasksByMap_.find(mapId_);
    // An unknown current map or one without tasks also ends here, so after an extreme map id was
    // sent the task ids are normally extreme too.
    if (it == tasksByMap_.end() || it->second.empty() || Chance(0.1)) return Pick(kExtremeInts);
    return Pick(it->second);
}

float FaultSession::PlausibleFloat() { return std::uniform_real_distribution<float>(0.0f, 3.0f)(random_); }

net::Vector3 FaultSession::PlausiblePosition() {
    std::uniform_real_distribution<float> d(-30.0f, 30.0f);
    // Braces fix the evaluation order from left to right, so x takes the first draw and z the
    // second.
    return {d(random_), 0.0f, d(random_)};
}

net::Quaternion FaultSession::PlausibleRotation() {
    const float a = std::uniform_real_distribution<float>(0.0f, 6.2831853f)(random_);
    // A turn by angle a around the y axis. The sine and cosine of the same half angle give a
    // quaternion of length 1: for half a turn it is about (0, 1, 0, 0).
    return {0.0f, std::sin(a / 2), 0.0f, std::cos(a / 2)};
}

// Each case must return the C++ type that stands for the wire type, because the value itself
// carries its type when it is formatted or sent.
net::Value FaultSession::Extreme(W type, uint64_t now) {
    switch (type) {
        case W::Byte:
            return uint8_t(Pick(std::vector<int>{0, 1, 5, 7, 31, 128, 200, 254, 255}));
        case W::Bool:
            return Chance(0.5);
        case W::Int:
            return Pick(kExtremeInts);
        case W::UInt:
            return Pick(std::vector<uint32_t>{0, 1, std::numeric_limits<uint32_t>::max(), 1u << 31});
        case W::ULong:
            // The comparison keeps the unsigned subtraction from wrapping: a clock at 50000 gives
            // 0, not a huge number. The last entry lies 1000 years of 365 days ahead in
            // milliseconds, and its ull suffix forces 64-bit arithmetic.
            return Pick(std::vector<uint64_t>{0, 1, now, now + 1, std::numeric_limits<uint64_t>::max(), 1ull << 63,
                                              now > 100000 ? now - 100000 : 0, now + 86400000ull * 365 * 1000});
        case W::Float:
            return Pick(kExtremeFloats);
        case W::String: {
            const size_t n = Pick(std::vector<size_t>{0, 1, 3, 40, 2000});
            return Utf8Garbage(random_, n);
        }
        case W::Bytes: {
            std::vector<uint8_t> b(Pick(std::vector<size_t>{0, 1, 4, 17, 64, 300}));
            for (auto& x : b) x = uint8_t(random_());
            return b;
        }
        case W::Vector3:
            return net::Vector3{Pick(kExtremeFloats), Pick(kExtremeFloats), Pick(kExtremeFloats)};
        case W::Quaternion:
            // The all-zero quaternion has length 0, so it describes no rotation and cannot be
            // normalised.
            return Chance(0.3)
                       ? net::Quaternion{0, 0, 0, 0}
                       : net::Quaternion{Pick(kExtremeFloats), Pick(kExtremeFloats), 0.0f, Pick(kExtremeFloats)};
    }
    return uint8_t{0};
}

// Values that a real server could send, by call and argument where the game looks them up.
net::Value FaultSession::Plausible(const std::string& call, size_t index, W type, uint64_t now) {
    std::uniform_int_distribution<int> small(0, 12);
    // Stores the id as well as returning it, so later tasks and configurations refer to the map
    // just sent. When Arg takes the extreme path for this call instead, mapId_ stays as it was.
    if (call == "OnMapId") return mapId_ = MapId();
    if (call == "OnTaskUpdated" && index == 0) return TaskId();
    // Positions not listed here fall through to the choice by type at the end.
    if (call == "OnConfigUpdated") {
        if (index == 0) return uint8_t(std::uniform_int_distribution<int>(1, 4)(random_));
        if (index == 1) return mapId_;
        if (index == 18) return uint8_t(std::uniform_int_distribution<int>(0, 3)(random_));
    }
    if (call == "OnStateUpdated") {
        if (index <= 1) return uint8_t(std::uniform_int_distribution<int>(0, 4)(random_));
        if (index == 2) return now;
        if (index == 3) return now + uint64_t(std::uniform_int_distribution<int>(0, 60000)(random_));
    }
    if (call == "OnEventTriggered") {
        if (index == 0) return uint8_t(std::uniform_int_distribution<int>(1, 6)(random_));
        // Mixes well-formed payloads with a missing key, an id of 300 that exceeds the byte
        // OnPlayerId uses, a negative id, a string in place of a number and truncated JSON.
        return Pick(std::vector<std::string>{"", "{}", "{\"reporterId\":1}", "{\"callerId\":2}", "{\"reporterId\":300}",
                                             "{\"callerId\":-1}", "[", "null", "{\"reporterId\":\"x\"}"});
    }
    // Single bits and combinations of them: 10 is 8 + 2, 18 is 16 + 2 and 6 is 4 + 2; 0 and 255
    // are the two ends.
    if (call == "OnPlayerState" && index == 3) return uint8_t(Pick(std::vector<int>{2, 4, 8, 16, 10, 18, 6, 0, 255}));
    if (call == "OnPlayerMurdered" && index == 1) return uint8_t(std::uniform_int_distribution<int>(0, 2)(random_));
    if (call == "OnRoundEnded" && index == 1) {
        // Gives 0 to 4 ids, each from 1 to 13, and the same id may occur twice.
        std::vector<uint8_t> ids(size_t(small(random_) % 5));
        for (auto& x : ids) x = uint8_t(1 + small(random_));
        return ids;
    }
    switch (type) {
        case W::Byte:
            return uint8_t(small(random_));
        case W::Bool:
            return Chance(0.5);
        case W::Int:
            return int32_t(std::uniform_int_distribution<int>(0, 60)(random_));
        case W::UInt:
            return uint32_t(std::uniform_int_distribution<int>(1, 1000)(random_));
        case W::ULong:
            return now + uint64_t(std::uniform_int_distribution<int>(0, 30000)(random_));
        case W::Float:
            return PlausibleFloat();
        case W::String:
            return Pick(std::vector<std::string>{"hi", "Ann#0001", "Ann", "it was blue", "", "ABCD"});
        case W::Bytes:
            return std::vector<uint8_t>{};
        case W::Vector3:
            return PlausiblePosition();
        case W::Quaternion:
            return PlausibleRotation();
    }
    return uint8_t{0};
}

net::Value FaultSession::Arg(const std::string& call, size_t index, W type, uint64_t now) {
    // Decided for each argument separately, so a call with four arguments is fully plausible in
    // about 52% of cases (0.85 to the fourth power).
    return Chance(0.15) ? Extreme(type, now) : Plausible(call, index, type, now);
}

std::vector<Action> FaultSession::Opening(uint64_t now) {
    auto call = [](int target, std::string name, net::Values args) {
        Action a;
        a.target = target;
        a.call = std::move(name);
        a.args = std::move(args);
        return a;
    };
    // Must be set before the configuration, the map call and the TaskId draws below, which all use
    // it.
    mapId_ = tasksByMap_.empty() ? 1 : tasksByMap_.begin()->first;
    const uint8_t mode = uint8_t(std::uniform_int_distribution<int>(1, 4)(random_));
    std::vector<Action> out;
    // Arguments go by position and are typed explicitly, because a bare literal could select
    // another wire type. The uint8_t{2} is at position 18, which Plausible also treats as a byte.
    out.push_back(
        call(kRunner, "OnConfigUpdated",
             {mode,        mapId_,     int32_t{1},  int32_t{2}, int32_t{4},  true,        int32_t{30}, int32_t{3},
              int32_t{30}, int32_t{1}, int32_t{30}, int32_t{1}, int32_t{30}, int32_t{15}, int32_t{45}, 1.0f,
              0.75f,       1.0f,       uint8_t{2},  true,       false,       true,        true}));
    out.push_back(call(kMap, "OnMapId", {mapId_}));
    out.push_back(call(kPlayer, "OnPlayerId", {uint8_t{1}, true}));
    out.push_back(call(kPlayer, "OnPlayerConfig",
                       {true, std::string("Ann#0001"), std::string("Ann"), uint8_t{0}, uint8_t{0}, uint8_t{53},
                        int32_t{461}, int32_t{0}, int32_t{0}, int32_t{0}, int32_t{0}, int32_t{0}, int32_t{0},
                        int32_t{0}, int32_t{0}, int32_t{0}, int32_t{0}, int32_t{1}}));
    out.push_back(call(kRunner, "OnStateUpdated", {uint8_t{0}, uint8_t{1}, now, uint64_t{0}, uint8_t{0}}));
    // The remote player has to be created before the next call, whose target 3 is the first remote
    // player.
    Action remote;
    remote.kind = Action::Kind::CreatePlayer;
    remote.initialFields = {uint32_t{0}, PlausiblePosition(), PlausibleRotation()};
    out.push_back(remote);
    out.push_back(call(3, "OnPlayerId", {uint8_t{2}, false}));
    out.push_back(call(kPlayer, "OnPlayerState", {true, false, false, uint8_t(Chance(0.3) ? 8 : 2)}));
    out.push_back(call(kRunner, "OnRoundStarted", {now}));
    out.push_back(call(kRunner, "OnStateUpdated", {uint8_t{1}, uint8_t{2}, now, uint64_t{0}, uint8_t{0}}));
    for (int i = 0; i < 3; ++i) out.push_back(call(kPlayer, "OnTaskUpdated", {TaskId(), false}));
    return out;
}

Action FaultSession::Next(uint64_t now) {
    Action a;
    // One roll divides the actions: 2% create, 1% destroy, 7% field changes, 25% runner calls, 10%
    // map calls and 55% player calls. Widening one band shrinks the band after it.
    const double roll = std::uniform_real_distribution<double>(0, 1)(random_);
    if (roll < 0.02) {
        a.kind = Action::Kind::CreatePlayer;
        a.initialFields = {uint32_t{0},
                           Chance(0.2) ? std::get<net::Vector3>(Extreme(W::Vector3, now)) : PlausiblePosition(),
                           Chance(0.2) ? std::get<net::Quaternion>(Extreme(W::Quaternion, now)) : PlausibleRotation()};
        return a;
    }
    if (roll < 0.03) {
        a.kind = Action::Kind::DestroyPlayer;
        a.target = Chance(0.3) ? kPlayer : 3 + int(random_() % 4);
        return a;
    }
    if (roll < 0.10) {
        a.kind = Action::Kind::Fields;
        if (Chance(0.5)) {
            a.target = kRunner;  // totalTasks, completedTasks
            a.fields.emplace_back(random_() % 2,
                                  Chance(0.3) ? Extreme(W::Int, now) : net::Value(int32_t(random_() % 12)));
        } else {
            a.target = Chance(0.5) ? kPlayer : 3 + int(random_() % 4);  // frame, position, rotation
            a.fields.emplace_back(1, Chance(0.3) ? Extreme(W::Vector3, now) : net::Value(PlausiblePosition()));
            if (Chance(0.5))
                a.fields.emplace_back(2, Chance(0.3) ? Extreme(W::Quaternion, now) : net::Value(PlausibleRotation()));
        }
        return a;
    }
    // Players get most calls: they carry the tasks, the fishing and the HUD's state.
    const int object = roll < 0.35 ? kRunner : roll < 0.45 ? kMap : kPlayer;
    // Pick needs a non-empty list, so each of the three objects must have at least one
    // server-to-client call in the schemas.
    const net::CallDef* def = Pick(calls_[object]);
    // 30% of player calls go to targets 3 to 6, whether or not that many remote players exist; the
    // target is wrapped later.
    a.target = object == kPlayer && Chance(0.3) ? 3 + int(random_() % 4) : object;
    a.call = def->name;
    for (size_t i = 0; i < def->args.size(); ++i) a.args.push_back(Arg(def->name, i, def->args[i], now));
    return a;
}

}  // namespace standin::fault
