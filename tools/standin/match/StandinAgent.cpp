/*
 * Drives one simulated player: each fixed step it reads the referee's state, decides now and then
 * what to do, and sends the calls for it. Step first settles teleports, new rounds and state
 * changes, which drop the current way, then lets Think choose a goal for the mode and state, and
 * last has Walk turn the planned way into an input frame. Goals and the walker outlive a step, so
 * walking goes on between decisions. Times are in milliseconds on the context's clock, and for
 * several of them zero means not set.
 */
#include "tools/standin/match/StandinAgent.h"

#include <algorithm>
#include <cmath>

#include "match/payloads/MatchPayloadCodec.h"
#include "tools/standin/match/StandinPathfinder.h"

namespace standin {

namespace {

using Obj = RefereeMessage::Object;
constexpr uint8_t kCore = 1, kHideAndSeek = 2, kHangout = 3, kFishing = 4;
// A stand-in leader starts the round this long after the lobby can start one, ms.
constexpr uint64_t kLeaderWait = 8000;
// Once a start has been requested, the leader waits this long before asking again if it still
// finds itself in the lobby.
constexpr uint64_t kLeaderRetry = 15000;
// Players keep this far apart when they pick a spot to stand, so that name tags stay apart.
constexpr float kSpacing = 2.0f;
// The role's intro plays this long at a round's start before a person takes the keys, s.
constexpr float kIntroLo = 4.0f, kIntroHi = 7.0f;

}  // namespace

// The id is mixed into the seed so that agents sharing one seed still draw different sequences;
// the unsigned arithmetic simply wraps.
StandinAgent::StandinAgent(uint8_t id, uint32_t seed) : id_(id), random_(seed * 747796405u + id * 2891336453u + 1u) {}

float StandinAgent::Random(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }

// Takes seconds and returns a clock time in milliseconds: 0.3 to 1.2 at a time of 10000 gives a
// moment from 10300 to 11200.
uint64_t StandinAgent::Later(float lo, float hi, uint64_t now) { return now + uint64_t(Random(lo, hi) * 1000); }

std::optional<engine::Vector2> StandinAgent::Destination() const {
    if (!walker_.Walking()) return std::nullopt;
    return walker_.Destination();
}

void StandinAgent::Step(StandinContext& c) {
    auto it = c.referee.Players().find(id_);
    if (it == c.referee.Players().end()) return;
    const Player& me = it->second;
    // A teleport is acknowledged as the client does; the way starts again from the new place.
    if (auto t = c.world.teleports.find(id_); t != c.world.teleports.end() && t->second != acknowledged_) {
        acknowledged_ = t->second;
        c.send(Obj::Player, "AcknowledgeTeleport", {acknowledged_});
        walker_.Stop();
        goal_ = Goal::None;
        // Cleared here, so Walk sends no stop frame for the way just dropped. The state change
        // below leaves it set, and Walk then does send one.
        moving_ = false;
    }
    if (c.world.round != round_) NewRound(c);
    const uint8_t state = uint8_t(c.referee.CurrentState());
    if (state != lastState_) {
        lastState_ = state;
        walker_.Stop();
        goal_ = Goal::None;
        workUntil_ = 0;
        // The random delay keeps the agents from all reacting to a new state in the same step.
        nextThink_ = Later(0.3f, 1.2f, c.now);
    }
    if (c.now >= nextThink_) {
        nextThink_ = c.now + kThinkEvery;
        Think(c, me);
    }
    // The player is looked up afresh, because calls sent while thinking may have changed its
    // state.
    Walk(c, c.referee.Players().at(id_));
}

void StandinAgent::NewRound(StandinContext& c) {
    round_ = c.world.round;
    steps_.clear();
    unreachable_.clear();
    suspects_.clear();
    task_ = 0;
    workUntil_ = strollUntil_ = 0;
    murdersSeen_ = 0;
    body_ = 0;
    reportAt_ = 0;
    prey_ = 0;
    repairing_ = door_ = 0;
    fleeUntil_ = ventUntil_ = hopAt_ = 0;
    stuckSince_ = 0;
    dwellUntil_ = 0;
    casts_ = 0;
    callMeetingAt_ = 0;
    together_.clear();
    ventOf_.clear();
    watchAt_ = 0;
    huntAt_ = lastMurderAt_ = 0;
    murdersKnown_ = 0;
    introUntil_ = Later(kIntroLo, kIntroHi, c.now);
    sabotageAt_ = Later(25, 60, c.now);
}

void StandinAgent::Think(StandinContext& c, const Player& me) {
    if (!c.plan || !c.grid) return;
    // A way that stalled is planned again, then given up.
    if (walker_.Stalled()) {
        const engine::Vector2 to = walker_.Destination();
        walker_.Stop();
        // Go is called directly rather than through GoTo, which would reset the replan count and
        // let a blocked player try forever. The first two stalls plan again to the same point; the
        // third, or a failed plan, gives up the goal, and a task given up this way is remembered
        // as unreachable.
        if (++replans_ > 2 || !walker_.Go(*c.grid, GroundOf(me.position), to, c.now)) {
            if (goal_ == Goal::Task && task_) unreachable_.insert(task_);
            goal_ = Goal::None;
            task_ = 0;
            repairing_ = door_ = 0;
            dwellUntil_ = Later(0.5f, 1.5f, c.now);
        }
        return;
    }
    const uint8_t mode = c.referee.Rules().mode;
    switch (c.referee.CurrentState()) {
        case MatchReferee::State::Lobby:
        case MatchReferee::State::Initializing:
            Lobby(c, me);
            if (mode == kFishing)
                Fishing(c, me);
            else if (mode == kHangout)
                Hangout(c, me);
            else if (!walker_.Walking() && c.now >= wanderAt_) {
                // Waiting players drift about their place in the lobby.
                engine::Vector2 home = GroundOf(me.position);
                if (const auto* room = c.plan->RoomOf(GameRoomType::Lobby); room && !room->spawns.empty()) {
                    // Ids start at 1 and wrap around the spawns: with four of them, ids 1 and 5
                    // both take the first. The spawn becomes home only if a path leads there;
                    // otherwise the player drifts around where it stands.
                    const engine::Vector2 spawn = room->spawns[size_t(id_ - 1) % room->spawns.size()];
                    if (FindPath(*c.grid, home, spawn)) home = spawn;
                }
                Wander(c, me, home, 2.5f);
                wanderAt_ = Later(4, 10, c.now);
            }
            break;
        case MatchReferee::State::InGame:
            if (c.now < introUntil_) break;
            if (mode == kCore)
                (me.role & MatchReferee::Turncloak) ? Turncloak(c, me) : Crew(c, me);
            else if (mode == kHideAndSeek)
                HideAndSeek(c, me);
            else if (mode == kFishing)
                Fishing(c, me);
            else
                Hangout(c, me);
            break;
        case MatchReferee::State::MeetingReport:
        case MatchReferee::State::MeetingEmergency:
            Meeting(c, me);
            break;
    }
}

// Runs the leader's countdown to a round. A zero startAt_ means none is running, so losing the
// lead or dropping below the needed number of players cancels it, and the full wait begins again
// later.
void StandinAgent::Lobby(StandinContext& c, const Player& me) {
    const MatchRules& rules = c.referee.Rules();
    const bool roles = rules.mode == kCore || rules.mode == kHideAndSeek;
    const int needed = roles ? rules.requiredPlayers : 1;
    if (!me.leader || int(c.referee.Players().size()) < needed) {
        startAt_ = 0;
        return;
    }
    if (!startAt_) startAt_ = c.now + kLeaderWait;
    if (c.now < startAt_) return;
    c.send(Obj::Player, "StartRound", {});
    startAt_ = c.now + kLeaderRetry;
}

// Sends a moving frame while there is a direction to steer in, and exactly one stop frame after
// the last of them; a player standing still sends nothing. A set workUntil_ holds the player in
// place until it is cleared.
void StandinAgent::Walk(StandinContext& c, const Player& me) {
    const auto state = c.referee.CurrentState();
    const bool mayMove = (state == MatchReferee::State::InGame || state == MatchReferee::State::Lobby) && !me.stuck &&
                         !me.vent && !workUntil_;
    std::optional<engine::Vector2> direction;
    if (mayMove && walker_.Walking()) direction = walker_.Steer(GroundOf(me.position), c.now);
    if (direction)
        SendFrame(c, true, *direction);
    else if (moving_)
        SendFrame(c, false, {});
}

void StandinAgent::SendFrame(StandinContext& c, bool moving, engine::Vector2 direction) {
    LocalPlayerInputFrame frame;
    // Numbers start at 1 and rise by one per frame sent, not per step, so idle steps leave no gap
    // in the sequence.
    frame.frameNumber = ++frame_;
    frame.isMoving = moving;
    frame.horizontal = moving ? direction.x : 0;
    frame.vertical = moving ? direction.y : 0;
    moving_ = moving;
    c.send(Obj::Player, "UpdateInputs", {MatchPayloadCodec::EncodeInputFrame(frame)});
}

// On failure the old goal stays as it was, so callers can try another point.
bool StandinAgent::GoTo(StandinContext& c, const Player& me, engine::Vector2 to, Goal goal) {
    if (!c.grid || !walker_.Go(*c.grid, GroundOf(me.position), to, c.now)) return false;
    goal_ = goal;
    replans_ = 0;
    return true;
}

void StandinAgent::Halt(StandinContext& c) {
    walker_.Stop();
    goal_ = Goal::None;
    if (moving_) SendFrame(c, false, {});
}

// Checks where the others stand and also where they are heading, so a spot that is empty now but
// already chosen is refused.
bool StandinAgent::FreeSpot(StandinContext& c, engine::Vector2 p, float spacing) const {
    for (const auto& [id, q] : c.referee.Players())
        if (id != id_ && engine::Vector2::Distance(GroundOf(q.position), p) < spacing) return false;
    for (const auto& [id, d] : c.destinations)
        if (id != id_ && engine::Vector2::Distance(d, p) < spacing) return false;
    return true;
}

// Tries up to twelve random points between 0.5 and the radius away. The cheap ground and spacing
// checks come before GoTo, which has to plan a path. Returns false if none worked, with the goal
// untouched.
bool StandinAgent::Wander(StandinContext& c, const Player& me, engine::Vector2 around, float radius) {
    if (!c.grid) return false;
    for (int attempt = 0; attempt < 12; ++attempt) {
        const float angle = Random(0, 6.2831853f), distance = Random(0.5f, radius);
        const engine::Vector2 p = around + engine::Vector2{std::cos(angle), std::sin(angle)} * distance;
        if (!c.grid->Walkable(p) || !FreeSpot(c, p, kSpacing)) continue;
        if (GoTo(c, me, p, Goal::Wander)) return true;
    }
    return false;
}

engine::Vector2 StandinAgent::Spot(StandinContext& c, engine::Vector2 console) const {
    // Each player takes its own side of a console, so that two at one console stand apart.
    const float angle = float(id_) * 2.39996f;
    const engine::Vector2 side = console + engine::Vector2{std::cos(angle), std::sin(angle)} * 0.7f;
    // The side must be walkable and have a clear line to the console, or the player could end up
    // behind a wall. Failing that, the nearest walkable ground within 1.5 is taken, and at last
    // the console's own point.
    if (c.grid && c.grid->Walkable(side) && c.grid->Clear(side, console)) return side;
    if (c.grid)
        if (auto p = c.grid->NearestWalkable(console, 1.5f)) return *p;
    return console;
}

// The distance is tested first, which spares the sight check for far points; without a grid
// nothing is seen.
bool StandinAgent::Sees(StandinContext& c, engine::Vector2 from, engine::Vector2 to, float range) const {
    return engine::Vector2::Distance(from, to) <= range && c.grid && c.grid->Sight(from, to);
}

}  // namespace standin
