// Hide and seek (the monster hunts what it sees, the others hide and run from it), hangout
// (wandering from room to room) and fishing (casting from the shore and landing what bites).
#include <algorithm>
#include <cmath>
#include <limits>

#include "tools/standin/match/StandinAgent.h"

namespace standin {

namespace {

using Obj = RefereeMessage::Object;

// The monster sees farther than the crew's sight; hiders flee once it is this close and seen.
constexpr float kMonsterSight = 12.0f;
constexpr float kThreat = 10.0f;

}  // namespace

void StandinAgent::HideAndSeek(StandinContext& c, const Player& me) {
    const auto& players = c.referee.Players();
    const engine::Vector2 at = GroundOf(me.position);
    auto randomRoomPoint = [&](bool awayFromSpawn) -> bool {
        if (c.plan->rooms.empty()) return false;
        for (int attempt = 0; attempt < 6; ++attempt) {
            const auto& room =
                c.plan->rooms[std::uniform_int_distribution<size_t>(0, c.plan->rooms.size() - 1)(random_)];
            if (room.type == GameRoomType::Meeting || room.type == GameRoomType::Lobby) continue;
            if (awayFromSpawn && room.type == GameRoomType::Spawn) continue;
            const engine::Vector2 p{room.area.at.x + Random(-0.4f, 0.4f) * room.area.size.x,
                                    room.area.at.y + Random(-0.4f, 0.4f) * room.area.size.y};
            if (c.grid->Walkable(p) && FreeSpot(c, p, 2.0f) && GoTo(c, me, p, awayFromSpawn ? Goal::Hide : Goal::Hunt))
                return true;
        }
        return false;
    };
    if (me.dead) {
        // A ghost works on at its tasks, which still count for the crew.
        if (!IsTurncloak(me) && DoTasks(c, me)) return;
        if (!walker_.Walking() && c.now >= dwellUntil_) {
            Wander(c, me, at, 6);
            dwellUntil_ = Later(3, 8, c.now);
        }
        return;
    }
    if (IsTurncloak(me)) {
        // The monster waits out the grace time and its unleash pause, then hunts what it sees and
        // searches the rooms.
        if (!c.world.unleashed ||
            c.now < c.world.roundStartedAt + MatchReferee::kHideAndSeekGrace + MatchReferee::kUnleashPause)
            return;
        const Player* prey = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const auto& [id, q] : players) {
            if (id == id_ || q.dead || IsTurncloak(q)) continue;
            const float d = engine::Vector2::Distance(at, GroundOf(q.position));
            if (d < best && Sees(c, at, GroundOf(q.position), kMonsterSight)) best = d, prey = &q;
        }
        if (prey) {
            if (best <= float(c.referee.Rules().murderDistance) - 0.4f && c.now >= me.murderAt) {
                c.send(Obj::Player, "MurderPlayer", {prey->id});
                return;
            }
            const engine::Vector2 target = GroundOf(prey->position);
            if (!walker_.Walking() || goal_ != Goal::Hunt ||
                engine::Vector2::Distance(walker_.Destination(), target) > 0.8f)
                GoTo(c, me, target, Goal::Hunt);
            return;
        }
        if (!walker_.Walking()) randomRoomPoint(false);
        return;
    }
    // A hider: away from a monster in sight, otherwise to a hiding place and still there.
    const Player* monster = nullptr;
    for (const auto& [id, q] : players)
        if (!q.dead && IsTurncloak(q)) monster = &q;
    if (monster && c.world.unleashed && Sees(c, at, GroundOf(monster->position), kThreat)) {
        if (goal_ == Goal::Run && walker_.Walking() && c.now < hideCheckAt_) return;
        hideCheckAt_ = c.now + 1000;
        // A task in hand is dropped: its mini-game is left.
        workUntil_ = 0;
        task_ = 0;
        const engine::Vector2 from = GroundOf(monster->position);
        const engine::Vector2 away = (at - from).Normalized();
        engine::Vector2 best{};
        float bestScore = -std::numeric_limits<float>::max();
        for (int attempt = 0; attempt < 16; ++attempt) {
            const float angle = Random(0, 6.2831853f), distance = Random(4, 14);
            const engine::Vector2 p = at + engine::Vector2{std::cos(angle), std::sin(angle)} * distance;
            if (!c.grid->Walkable(p)) continue;
            const float score = engine::Vector2::Distance(p, from) +
                                4 * engine::Vector2::Dot((p - at).Normalized(), away) -
                                (c.grid->Sight(p, from) ? 4.0f : 0.0f);
            if (score > bestScore) bestScore = score, best = p;
        }
        if (bestScore > -std::numeric_limits<float>::max()) GoTo(c, me, best, Goal::Run);
        return;
    }
    if (goal_ == Goal::Run && walker_.Walking()) return;
    // Out of the monster's sight the hider works at its tasks; with none left it hides.
    if (DoTasks(c, me)) return;
    if (walker_.Walking()) return;
    if (goal_ == Goal::Hide) {
        // Hidden: now and then a better place.
        if (!dwellUntil_) dwellUntil_ = Later(20, 40, c.now);
        if (c.now < dwellUntil_) return;
    }
    dwellUntil_ = 0;
    randomRoomPoint(true);
}

void StandinAgent::Hangout(StandinContext& c, const Player& me) {
    if (walker_.Walking() || c.now < dwellUntil_) return;
    if (goal_ == Goal::Wander) {
        goal_ = Goal::None;
        dwellUntil_ = Later(3, 10, c.now);
        return;
    }
    std::vector<const StandinMapPlan::Room*> rooms;
    for (const auto& r : c.plan->rooms)
        if (r.type != GameRoomType::Meeting && (c.plan->rooms.size() == 1 || r.type != GameRoomType::Lobby))
            rooms.push_back(&r);
    if (rooms.empty()) return;
    const auto* room = rooms[std::uniform_int_distribution<size_t>(0, rooms.size() - 1)(random_)];
    const float radius = std::max(1.0f, std::min(room->area.size.x, room->area.size.y) * 0.4f);
    if (!Wander(c, me, room->area.at, radius)) dwellUntil_ = Later(1, 3, c.now);
}

void StandinAgent::Fishing(StandinContext& c, const Player& me) {
    if (!c.plan->lake) return Hangout(c, me);
    const NavBox lake = *c.plan->lake;
    const engine::Vector2 at = GroundOf(me.position);
    StandinWorld::Rod rod;
    if (auto r = c.world.rods.find(id_); r != c.world.rods.end()) rod = r->second;
    if (rod.hooked) {
        if (!catchAt_) catchAt_ = Later(0.4f, 1.5f, c.now);
        if (c.now >= catchAt_) {
            catchAt_ = 0;
            ++casts_;
            c.send(Obj::Player, "CatchHookedFish", {});
        }
        return;
    }
    catchAt_ = 0;
    if (rod.fishing) return;
    if (Shopping(c, me)) return;
    if (goal_ == Goal::Fish && walker_.Walking()) return;
    if (goal_ != Goal::Fish || casts_ >= 4) {
        // A place on the shore: beside one of the lake's sides, clear of the other anglers.
        casts_ = 0;
        castAt_ = 0;
        for (int attempt = 0; attempt < 16; ++attempt) {
            const int side = std::uniform_int_distribution<int>(0, 3)(random_);
            const float along = Random(-0.45f, 0.45f), off = 1.2f;
            engine::Vector2 p = lake.at;
            if (side < 2)
                p = {lake.at.x + along * lake.size.x, lake.at.y + (side ? 1 : -1) * (lake.size.y / 2 + off)};
            else
                p = {lake.at.x + (side == 3 ? 1 : -1) * (lake.size.x / 2 + off), lake.at.y + along * lake.size.y};
            if (!c.grid->Walkable(p) || !FreeSpot(c, p, 2.0f)) continue;
            if (GoTo(c, me, p, Goal::Fish)) return;
        }
        return;
    }
    if (!castAt_) castAt_ = Later(1, 3, c.now);
    if (c.now < castAt_) return;
    castAt_ = 0;
    // The cast lands a few units out, toward the middle of the water.
    const engine::Vector2 toward = (lake.at - at).Normalized();
    const engine::Vector2 target = at + toward * 4.0f;
    c.send(Obj::Player, "CastFishingRod", {net::Vector3{target.x, 0, target.y}});
}

}  // namespace standin
