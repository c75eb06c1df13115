// The core round: crew members do their tasks, report bodies, repair sabotages and now and then
// call a meeting; Turncloaks pass for crew, murder a lone crew member, vent away and sabotage.
#include <algorithm>
#include <limits>
#include <utility>

#include "core/MatchReach.h"
#include "tools/standin/match/StandinAgent.h"

namespace standin {

namespace {

using Obj = RefereeMessage::Object;

// Two players this near each other are together.
constexpr float kTogether = 5.0f;
// Whoever was seen with a victim this shortly before its body is found is suspect, ms.
constexpr uint64_t kLastSeenWith = 40000;
// Time at one step of a task's mini-game, s: reading it, playing it, now and then a miss.
constexpr float kWorkLo = 12.0f, kWorkHi = 24.0f;
// Share of tasks after which a player looks around for a while, and for how long, s.
constexpr double kStrollChance = 0.5;
constexpr float kStrollLo = 10.0f, kStrollHi = 25.0f;
// A Turncloak past its cooldown waits this long for a kill to offer itself before it hunts, s.
constexpr float kPatienceLo = 10.0f, kPatienceHi = 45.0f;
// No kill this shortly after another one (a fellow Turncloak's), ms.
constexpr uint64_t kKillSpacing = 20000;
// A jammed door this near is worked open; door states as the map sends them.
constexpr float kDoorReach = 15.0f;
constexpr uint8_t kJammed = 2;
// Consoles given up on are tried again after this long, ms.
constexpr uint64_t kRetryUnreachable = 20000;
// A lone crew member this near is a kill that offers itself.
constexpr float kOpportunity = 7.0f;

}  // namespace

void StandinAgent::Crew(StandinContext& c, const Player& me) {
    NoteMurders(c, me);
    if (!me.dead) {
        Watch(c, me);
        if (Unstick(c, me) || LookForBodies(c, me) || CallMeeting(c, me) || Repair(c, me)) return;
    }
    if (DoTasks(c, me)) return;
    // Nothing left to do, or a look around between tasks: stroll from room to room.
    if (!walker_.Walking() && c.now >= dwellUntil_ && !c.plan->rooms.empty()) {
        const auto& room = c.plan->rooms[std::uniform_int_distribution<size_t>(0, c.plan->rooms.size() - 1)(random_)];
        if (room.type != GameRoomType::Meeting && room.type != GameRoomType::Lobby) Wander(c, me, room.area.at, 2.5f);
        dwellUntil_ = Later(3, 8, c.now);
    }
}

bool StandinAgent::CallMeeting(StandinContext& c, const Player& me) {
    const MatchRules& rules = c.referee.Rules();
    if (!callMeetingAt_ || !c.plan->button) return false;
    if (me.meetingsCalled >= rules.meetingLimit || !Suspect(c, me)) {
        callMeetingAt_ = 0;
        if (goal_ == Goal::Button) Halt(c);
        return false;
    }
    if (c.now < callMeetingAt_ || c.now < me.meetingAt) return false;
    if (goal_ != Goal::Button) {
        if (!GoTo(c, me, Spot(c, *c.plan->button), Goal::Button)) callMeetingAt_ = 0;
        workUntil_ = 0;
        task_ = 0;
        return callMeetingAt_ != 0;
    }
    if (walker_.Walking()) return true;
    callMeetingAt_ = 0;
    goal_ = Goal::None;
    c.send(Obj::Player, "CallMeeting", {});
    return true;
}

bool StandinAgent::Seen(StandinContext& c, const Player& me, engine::Vector2 at) const {
    for (const auto& [id, q] : c.referee.Players()) {
        if (id == me.id || q.dead || IsTurncloak(q)) continue;
        if (Sees(c, GroundOf(q.position), at)) return true;
    }
    return false;
}

void StandinAgent::Watch(StandinContext& c, const Player& me) {
    if (c.now < watchAt_) return;
    watchAt_ = c.now + 500;
    const engine::Vector2 at = GroundOf(me.position);
    std::vector<const Player*> seen;
    for (const auto& [id, q] : c.referee.Players()) {
        if (id == id_ || q.dead) continue;
        const uint8_t wasIn = std::exchange(ventOf_[id], q.vent);
        if (!Sees(c, at, GroundOf(q.position))) continue;
        if (!q.vent) seen.push_back(&q);
        // Caught climbing into or out of a vent: a Turncloak, worth a meeting.
        if (bool(wasIn) != bool(q.vent)) {
            if (suspects_[id] < 10) callMeetingAt_ = Later(1, 3, c.now);
            suspects_[id] = std::max(suspects_[id], 10.0f);
        }
    }
    for (const Player* a : seen)
        for (const Player* b : seen)
            if (a->id < b->id && engine::Vector2::Distance(GroundOf(a->position), GroundOf(b->position)) <= kTogether)
                together_[{a->id, b->id}] = c.now;
    // Seen together with oneself counts too: the victim of a partner is not someone to forget.
    for (const Player* q : seen)
        if (engine::Vector2::Distance(GroundOf(q->position), at) <= kTogether)
            together_[{std::min(id_, q->id), std::max(id_, q->id)}] = c.now;
}

bool StandinAgent::DoTasks(StandinContext& c, const Player& me) {
    if (workUntil_) {
        if (c.now < workUntil_) return true;
        workUntil_ = 0;
        goal_ = Goal::None;
        auto steps = c.plan->taskSteps.find(task_);
        if (steps != c.plan->taskSteps.end() && ++steps_[task_] >= steps->second.size())
            c.send(Obj::Player, "CompleteTask", {task_});
        task_ = 0;
        // Now and then a look around before the next one.
        if (std::bernoulli_distribution(kStrollChance)(random_)) strollUntil_ = Later(kStrollLo, kStrollHi, c.now);
        return true;
    }
    if (goal_ == Goal::Task && task_) {
        if (walker_.Walking()) return true;
        // Stopped short of the console (a stall): the referee would not take the task from here.
        auto steps = c.plan->taskSteps.find(task_);
        if (steps != c.plan->taskSteps.end() && steps_[task_] < steps->second.size() &&
            !MatchReach::UseReaches(GroundOf(me.position), steps->second[steps_[task_]])) {
            unreachable_.insert(task_);
            task_ = 0;
            goal_ = Goal::None;
            return true;
        }
        // At the console: a while at the mini-game.
        workUntil_ = Later(kWorkLo, kWorkHi, c.now);
        return true;
    }
    if (c.now < strollUntil_) return false;
    // A console out of reach a while ago (a door shut, a crowd) is tried again.
    if (!unreachable_.empty() && c.now >= retryAt_) {
        unreachable_.clear();
        retryAt_ = c.now + kRetryUnreachable;
    }
    // The next task: one whose next step is near, not always the nearest, so that players who
    // share tasks go separate ways.
    const engine::Vector2 at = GroundOf(me.position);
    int32_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& [task, done] : me.tasks) {
        if (done || unreachable_.count(task)) continue;
        auto steps = c.plan->taskSteps.find(task);
        if (steps == c.plan->taskSteps.end() || steps->second.empty()) {
            unreachable_.insert(task);
            continue;
        }
        // Every step played but the task not taken (finished out of the console's range): the last
        // step again.
        if (steps_[task] >= steps->second.size()) steps_[task] = steps->second.size() - 1;
        const float d = engine::Vector2::Distance(at, steps->second[steps_[task]]) + Random(0, 30);
        if (d < bestDistance) bestDistance = d, best = task;
    }
    if (!best) return false;
    task_ = best;
    if (!GoTo(c, me, Spot(c, c.plan->taskSteps.at(best)[steps_[best]]), Goal::Task)) {
        unreachable_.insert(best);
        task_ = 0;
    }
    return true;
}

void StandinAgent::NoteMurders(StandinContext& c, const Player& me) {
    const auto& murders = c.world.murders;
    if (murdersSeen_ > murders.size()) murdersSeen_ = 0;
    for (; murdersSeen_ < murders.size(); ++murdersSeen_) {
        const auto& m = murders[murdersSeen_];
        // A murder in sight: the killer is the one to vote out.
        if (!me.dead && m.killer != id_ && m.victim != id_ && Sees(c, GroundOf(me.position), m.at))
            suspects_[m.killer] += 10;
    }
}

bool StandinAgent::LookForBodies(StandinContext& c, const Player& me) {
    const engine::Vector2 at = GroundOf(me.position);
    if (body_) {
        auto b = c.world.bodies.find(body_);
        if (b == c.world.bodies.end()) {
            body_ = 0;
            reportAt_ = 0;
            goal_ = Goal::None;
            return false;
        }
        if (engine::Vector2::Distance(at, b->second.at) <= kReportReach) {
            if (walker_.Walking()) Halt(c);
            if (!reportAt_) reportAt_ = Later(0.4f, 1.2f, c.now);
            if (c.now >= reportAt_) {
                const uint8_t victim = body_;
                body_ = 0;
                reportAt_ = 0;
                c.send(Obj::Player, "ReportBody", {victim});
            }
            return true;
        }
        if (goal_ != Goal::Body || !walker_.Walking())
            if (!GoTo(c, me, b->second.at, Goal::Body)) body_ = 0;
        return body_ != 0;
    }
    for (const auto& [victim, b] : c.world.bodies) {
        if (!Sees(c, at, b.at)) continue;
        body_ = victim;
        workUntil_ = 0;
        // Whoever stands by the body is suspect, the nearer the more.
        for (const auto& [id, q] : c.referee.Players()) {
            if (id == id_ || q.dead) continue;
            const float d = engine::Vector2::Distance(GroundOf(q.position), b.at);
            if (Sees(c, b.at, GroundOf(q.position))) suspects_[id] += 1 + (kSight - d) / kSight;
        }
        // Whoever was last seen with the victim, more so.
        for (const auto& [pair, when] : together_) {
            if (c.now > when + kLastSeenWith || (pair.first != victim && pair.second != victim)) continue;
            const uint8_t other = pair.first == victim ? pair.second : pair.first;
            if (other != id_) suspects_[other] += 3;
        }
        return true;
    }
    return false;
}

bool StandinAgent::Unstick(StandinContext& c, const Player& me) {
    if (!me.stuck) {
        stuckSince_ = 0;
        return false;
    }
    // Held on one's own bugs until they let go.
    if (walker_.Walking()) Halt(c);
    if (!stuckSince_) stuckSince_ = Later(2.5f, 4.5f, c.now);
    if (c.now >= stuckSince_) {
        stuckSince_ = 0;
        c.send(Obj::Player, "UnstickPlayer", {id_});
    }
    return true;
}

bool StandinAgent::RepairDoor(StandinContext& c, const Player& me) {
    const engine::Vector2 at = GroundOf(me.position);
    if (door_) {
        auto state = c.world.doors.find(door_);
        if (state == c.world.doors.end() || state->second != kJammed) {
            door_ = 0;
            repairUntil_ = 0;
            if (goal_ == Goal::Repair) Halt(c);
            return false;
        }
        if (goal_ == Goal::Repair && walker_.Walking()) return true;
        if (!repairUntil_) repairUntil_ = Later(2, 4, c.now);
        if (c.now < repairUntil_) return true;
        const uint8_t id = door_;
        door_ = 0;
        repairUntil_ = 0;
        goal_ = Goal::None;
        c.send(Obj::Map, "OpenDoor", {id});
        return true;
    }
    // A jammed door near by: whoever stands nearest works it open.
    for (const auto& [id, state] : c.world.doors) {
        auto d = c.plan->doors.find(id);
        if (state != kJammed || d == c.plan->doors.end()) continue;
        const float mine = engine::Vector2::Distance(at, d->second.at);
        if (mine > kDoorReach) continue;
        bool nearer = false;
        for (const auto& [pid, q] : c.referee.Players())
            if (pid != id_ && !q.dead && engine::Vector2::Distance(GroundOf(q.position), d->second.at) < mine)
                nearer = true;
        if (nearer) continue;
        auto spot = c.grid->NearestWalkable(d->second.at, 2.5f);
        if (!spot || !GoTo(c, me, *spot, Goal::Repair)) continue;
        door_ = id;
        repairUntil_ = 0;
        workUntil_ = 0;
        task_ = 0;
        return true;
    }
    return false;
}

bool StandinAgent::Repair(StandinContext& c, const Player& me) {
    if (!repairing_ && RepairDoor(c, me)) return true;
    const engine::Vector2 at = GroundOf(me.position);
    if (repairing_) {
        auto s = c.plan->sabotages.find(repairing_);
        if (!c.world.sabotages.count(repairing_) || s == c.plan->sabotages.end()) {
            repairing_ = 0;
            repairUntil_ = 0;
            if (goal_ == Goal::Repair) Halt(c);
            return false;
        }
        if (goal_ == Goal::Repair && walker_.Walking()) return true;
        if (!repairUntil_) repairUntil_ = Later(2, 4, c.now);
        if (c.now < repairUntil_) return true;
        // The repair console nearest by.
        const auto* best = &s->second.repairs.front();
        for (const auto& r : s->second.repairs)
            if (engine::Vector2::Distance(at, r.first) < engine::Vector2::Distance(at, best->first)) best = &r;
        const uint8_t id = repairing_;
        repairing_ = 0;
        repairUntil_ = 0;
        goal_ = Goal::None;
        c.send(Obj::Map, "DeactivateSabotageHeld", {id, best->second});
        return true;
    }
    for (uint8_t id : c.world.sabotages) {
        auto s = c.plan->sabotages.find(id);
        if (s == c.plan->sabotages.end() || s->second.repairs.empty()) continue;
        for (const auto& [console, completion] : s->second.repairs) {
            // The two living players nearest a repair console go.
            const float mine = engine::Vector2::Distance(at, console);
            int nearer = 0;
            for (const auto& [pid, q] : c.referee.Players())
                if (pid != id_ && !q.dead && engine::Vector2::Distance(GroundOf(q.position), console) < mine) ++nearer;
            if (nearer >= 2) continue;
            if (!GoTo(c, me, Spot(c, console), Goal::Repair)) continue;
            repairing_ = id;
            repairUntil_ = 0;
            workUntil_ = 0;
            return true;
        }
    }
    return false;
}

void StandinAgent::Turncloak(StandinContext& c, const Player& me) {
    if (me.dead) {
        if (!walker_.Walking() && c.now >= dwellUntil_) {
            Wander(c, me, GroundOf(me.position), 8);
            dwellUntil_ = Later(2, 6, c.now);
        }
        return;
    }
    if (Vent(c, me) || Murder(c, me)) return;
    if (c.now >= sabotageAt_ && c.now >= me.sabotageAt && !c.plan->sabotages.empty()) {
        std::vector<uint8_t> idle;
        for (const auto& [id, s] : c.plan->sabotages)
            if (!c.world.sabotages.count(id)) idle.push_back(id);
        sabotageAt_ = Later(35, 70, c.now);
        if (!idle.empty()) {
            c.send(Obj::Map, "TriggerSabotage",
                   {idle[std::uniform_int_distribution<size_t>(0, idle.size() - 1)(random_)]});
            return;
        }
    }
    // Passing for crew: from console to console, a while at each.
    if (walker_.Walking() || c.now < dwellUntil_) return;
    if (goal_ == Goal::Task) {
        goal_ = Goal::None;
        dwellUntil_ = Later(2, 5, c.now);
        return;
    }
    if (c.plan->consoles.empty()) return;
    auto it = c.plan->consoles.begin();
    std::advance(it, std::uniform_int_distribution<size_t>(0, c.plan->consoles.size() - 1)(random_));
    if (!GoTo(c, me, Spot(c, it->second), Goal::Task)) dwellUntil_ = Later(1, 2, c.now);
}

bool StandinAgent::Murder(StandinContext& c, const Player& me) {
    if (murdersKnown_ != c.world.murders.size()) {
        murdersKnown_ = c.world.murders.size();
        lastMurderAt_ = c.now;
    }
    if (c.now < me.murderAt || (lastMurderAt_ && c.now < lastMurderAt_ + kKillSpacing)) {
        prey_ = 0;
        huntAt_ = 0;
        return false;
    }
    const auto& players = c.referee.Players();
    const engine::Vector2 at = GroundOf(me.position);
    if (!huntAt_) huntAt_ = Later(kPatienceLo, kPatienceHi, c.now);
    if (c.now < huntAt_ && !prey_) {
        // Passing for crew until a lone crew member comes near with nobody else about.
        for (const auto& [id, q] : players) {
            if (id == id_ || q.dead || IsTurncloak(q) || q.vent) continue;
            const engine::Vector2 p = GroundOf(q.position);
            if (!Sees(c, at, p, kOpportunity)) continue;
            bool watched = false;
            for (const auto& [oid, o] : players)
                if (oid != id && oid != id_ && !o.dead && !IsTurncloak(o) &&
                    (Sees(c, GroundOf(o.position), p) || Sees(c, GroundOf(o.position), at)))
                    watched = true;
            if (watched) continue;
            prey_ = id;
            preySince_ = c.now;
            break;
        }
        if (!prey_) return false;
    }
    auto prey = players.find(prey_);
    if (prey == players.end() || prey->second.dead || c.now > preySince_ + 25000) {
        // The nearest crew member, the lonelier the better.
        prey_ = 0;
        float best = std::numeric_limits<float>::max();
        for (const auto& [id, q] : players) {
            if (id == id_ || q.dead || IsTurncloak(q)) continue;
            float score = engine::Vector2::Distance(at, GroundOf(q.position));
            for (const auto& [oid, o] : players)
                if (oid != id && oid != id_ && !o.dead && !IsTurncloak(o) &&
                    Sees(c, GroundOf(o.position), GroundOf(q.position)))
                    score += 10;
            if (score < best) best = score, prey_ = id;
        }
        preySince_ = c.now;
        prey = players.find(prey_);
        if (prey == players.end()) return false;
    }
    const engine::Vector2 target = GroundOf(prey->second.position);
    const float distance = engine::Vector2::Distance(at, target);
    bool witnessed = false;
    for (const auto& [id, q] : players) {
        if (id == id_ || id == prey_ || q.dead || IsTurncloak(q)) continue;
        if (Sees(c, GroundOf(q.position), at) || Sees(c, GroundOf(q.position), target)) witnessed = true;
    }
    if (distance <= float(c.referee.Rules().murderDistance) - 0.4f && !witnessed) {
        const uint8_t victim = prey_;
        prey_ = 0;
        Halt(c);
        fleeUntil_ = c.now + 12000;
        c.send(Obj::Player, "MurderPlayer", {victim});
        return true;
    }
    // Close behind; nearer only while nobody watches.
    if (distance < 1.5f || (witnessed && distance < 3.0f)) {
        if (walker_.Walking()) Halt(c);
        return true;
    }
    if (!walker_.Walking() || engine::Vector2::Distance(walker_.Destination(), target) > 1.0f)
        GoTo(c, me, target, Goal::Hunt);
    return true;
}

bool StandinAgent::Vent(StandinContext& c, const Player& me) {
    if (me.vent) {
        if (hopAt_ && c.now >= hopAt_) {
            hopAt_ = 0;
            auto v = c.plan->vents.find(me.vent);
            if (v != c.plan->vents.end() && !v->second.connections.empty()) {
                const uint8_t next = v->second.connections[std::uniform_int_distribution<size_t>(
                    0, v->second.connections.size() - 1)(random_)];
                c.send(Obj::Player, "EnterVent", {next});
                return true;
            }
        }
        if (c.now >= ventUntil_) {
            // Out only while nobody looks at the vent; a while longer inside otherwise.
            if (Seen(c, me, GroundOf(me.position))) {
                ventUntil_ = Later(0.8f, 1.5f, c.now);
                return true;
            }
            ventUntil_ = 0;
            c.send(Obj::Player, "LeaveVent", {});
        }
        return true;
    }
    if (!fleeUntil_) return false;
    if (c.now >= fleeUntil_) {
        fleeUntil_ = 0;
        return false;
    }
    const engine::Vector2 at = GroundOf(me.position);
    if (goal_ == Goal::Vent) {
        if (walker_.Walking()) return true;
        // Into a vent only unseen; watched, the Turncloak walks off instead.
        for (const auto& [id, v] : c.plan->vents)
            if (engine::Vector2::Distance(at, v.at) <= 1.5f && !Seen(c, me, at)) {
                fleeUntil_ = 0;
                ventUntil_ = Later(2.5f, 5, c.now);
                hopAt_ = std::bernoulli_distribution(0.5)(random_) ? Later(1, 2, c.now) : 0;
                c.send(Obj::Player, "EnterVent", {id});
                return true;
            }
        fleeUntil_ = 0;
        return false;
    }
    // Away from the body: into the nearest vent when it is close, else off to another room.
    const StandinMapPlan::Vent* nearest = nullptr;
    for (const auto& [id, v] : c.plan->vents)
        if (engine::Vector2::Distance(at, v.at) < 14 &&
            (!nearest || engine::Vector2::Distance(at, v.at) < engine::Vector2::Distance(at, nearest->at)))
            nearest = &v;
    if (nearest && c.grid)
        if (auto spot = c.grid->NearestWalkable(nearest->at, 1.0f); spot && GoTo(c, me, *spot, Goal::Vent)) return true;
    fleeUntil_ = 0;
    if (!c.plan->rooms.empty()) {
        const auto& room = c.plan->rooms[std::uniform_int_distribution<size_t>(0, c.plan->rooms.size() - 1)(random_)];
        Wander(c, me, room.area.at, 2.5f);
        goal_ = Goal::Flee;
    }
    return true;
}

}  // namespace standin
