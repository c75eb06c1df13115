#pragma once
// One stand-in player: a small rule-driven player that acts only through the calls a client
// sends (input frames, task completion, murder, report, meeting, vote, chat, sabotage, vents)
// and reads its own and the others' positions from the referee. Deterministic for a seed.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "tools/standin/match/MatchReferee.h"
#include "tools/standin/match/StandinMapPlan.h"
#include "tools/standin/match/StandinWalker.h"
#include "tools/standin/match/StandinWorld.h"

namespace standin {

// What an agent sees and how it acts, for one fixed step.
struct StandinContext {
    const MatchReferee& referee;
    const StandinMapPlan* plan;  // the match's map; none when unknown
    const StandinNavGrid* grid;  // its ground with the doors as they stand
    const StandinWorld& world;
    uint64_t now = 0;
    // Where the other stand-ins are heading, so that no two pick one spot.
    const std::map<uint8_t, engine::Vector2>& destinations;
    std::function<void(RefereeMessage::Object, const std::string&, net::Values)> send;
};

// The ground position (x, z) of a referee position.
inline engine::Vector2 GroundOf(const net::Vector3& p) { return {p.x, p.z}; }
inline bool IsTurncloak(const MatchReferee::Player& p) { return (p.role & MatchReferee::Turncloak) != 0; }

class StandinAgent {
public:
    // Sight over open ground, units; walls stop it.
    static constexpr float kSight = 8.0f;
    static constexpr float kReportReach = 3.0f;
    static constexpr uint64_t kThinkEvery = 200;

    StandinAgent(uint8_t id, uint32_t seed);
    uint8_t Id() const { return id_; }
    // One fixed step: think now and then, walk every step.
    void Step(StandinContext& c);
    std::optional<engine::Vector2> Destination() const;

private:
    using Player = MatchReferee::Player;
    enum class Goal { None, Wander, Task, Body, Button, Vent, Hunt, Repair, Hide, Run, Fish, Flee, Shop };

    // Common (StandinAgent.cpp).
    void Think(StandinContext& c, const Player& me);
    void NewRound(StandinContext& c);
    void Lobby(StandinContext& c, const Player& me);
    void Walk(StandinContext& c, const Player& me);
    bool GoTo(StandinContext& c, const Player& me, engine::Vector2 to, Goal goal);
    void Halt(StandinContext& c);
    void SendFrame(StandinContext& c, bool moving, engine::Vector2 direction);
    bool Wander(StandinContext& c, const Player& me, engine::Vector2 around, float radius);
    bool FreeSpot(StandinContext& c, engine::Vector2 p, float spacing) const;
    engine::Vector2 Spot(StandinContext& c, engine::Vector2 console) const;
    bool Sees(StandinContext& c, engine::Vector2 from, engine::Vector2 to, float range = kSight) const;
    float Random(float lo, float hi);
    uint64_t Later(float loSeconds, float hiSeconds, uint64_t now);

    // The core round (StandinAgentRound.cpp).
    void Crew(StandinContext& c, const Player& me);
    void Turncloak(StandinContext& c, const Player& me);
    bool DoTasks(StandinContext& c, const Player& me);
    bool LookForBodies(StandinContext& c, const Player& me);
    void NoteMurders(StandinContext& c, const Player& me);
    // Who was seen with whom lately, and who was seen in a vent.
    void Watch(StandinContext& c, const Player& me);
    bool CallMeeting(StandinContext& c, const Player& me);
    bool Seen(StandinContext& c, const Player& me, engine::Vector2 at) const;
    bool Repair(StandinContext& c, const Player& me);
    bool RepairDoor(StandinContext& c, const Player& me);
    bool Unstick(StandinContext& c, const Player& me);
    bool Murder(StandinContext& c, const Player& me);
    bool Vent(StandinContext& c, const Player& me);

    // Meetings (StandinAgentMeeting.cpp).
    void Meeting(StandinContext& c, const Player& me);
    uint8_t Suspect(StandinContext& c, const Player& me) const;

    // The other modes (StandinAgentModes.cpp).
    void HideAndSeek(StandinContext& c, const Player& me);
    void Hangout(StandinContext& c, const Player& me);
    void Fishing(StandinContext& c, const Player& me);
    // Fish shop visits (StandinAgentShop.cpp): true while walking to a counter or busy at it.
    bool Shopping(StandinContext& c, const Player& me);

    uint8_t id_;
    std::mt19937 random_;
    StandinWalker walker_;
    Goal goal_ = Goal::None;
    uint32_t frame_ = 0;
    bool moving_ = false;
    uint64_t nextThink_ = 0;
    uint32_t round_ = 0;
    uint32_t acknowledged_ = 0;
    uint8_t lastState_ = 0;
    int replans_ = 0;

    // Lobby.
    uint64_t startAt_ = 0, wanderAt_ = 0;
    // Tasks: steps done per task, and the work under way.
    std::map<int32_t, size_t> steps_;
    int32_t task_ = 0;
    uint64_t workUntil_ = 0, strollUntil_ = 0;
    std::set<int32_t> unreachable_;
    uint64_t retryAt_ = 0;
    // Bodies and suspicion.
    std::map<uint8_t, float> suspects_;
    size_t murdersSeen_ = 0;
    uint8_t body_ = 0;
    uint64_t reportAt_ = 0;
    uint64_t callMeetingAt_ = 0;
    // Pairs of players (lower id first) last seen standing together, and when.
    std::map<std::pair<uint8_t, uint8_t>, uint64_t> together_;
    uint64_t watchAt_ = 0;
    std::map<uint8_t, uint8_t> ventOf_;  // each player's vent at the last look
    // A round starts with the role's intro on the screen: nothing is done before this.
    uint64_t introUntil_ = 0;
    // Turncloak.
    uint8_t prey_ = 0;
    uint64_t preySince_ = 0, sabotageAt_ = 0, ventUntil_ = 0, hopAt_ = 0, fleeUntil_ = 0;
    // After the cooldown, a kill is taken only when it offers itself until this time; then hunted.
    uint64_t huntAt_ = 0, lastMurderAt_ = 0;
    size_t murdersKnown_ = 0;
    // Sticky bugs and repairs.
    uint64_t stuckSince_ = 0, repairUntil_ = 0;
    uint8_t repairing_ = 0, door_ = 0;
    // Meetings.
    uint32_t meeting_ = 0;
    uint64_t voteAt_ = 0, chatAt_ = 0, undecidedUntil_ = 0;
    bool voted_ = false, chatted_ = false;
    // Hide and seek, hangout, fishing.
    uint64_t hideCheckAt_ = 0, dwellUntil_ = 0, castAt_ = 0, catchAt_ = 0;
    int casts_ = 0;
    // The fish shop: the counter walked to (sell or buy) and when the business there is done.
    bool shopSells_ = false;
    uint64_t shopUntil_ = 0;
};

}  // namespace standin
