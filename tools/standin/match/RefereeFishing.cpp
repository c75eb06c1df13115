/*
 * Takes each angler through a timed cycle: a cast starts a wait, the wait ends in a bite, the bite
 * becomes a hook, and the hook ends in a catch or a loss. OnCall applies what the player asks for,
 * while Tick moves a phase on once its deadline in next has passed. Catches go to the shop's
 * records and raise the count that orders the leaderboard. Both take the time from the caller, so
 * they must be given the same clock.
 */
#include "tools/standin/match/RefereeFishing.h"

#include <algorithm>
#include <cmath>

#include "platform/nrbf/Collections.h"
#include "platform/nrbf/Graph.h"
#include "platform/nrbf/Schema.h"
#include "platform/nrbf/Writer.h"

namespace standin {

namespace {

using nrbf::MemberType;
using nrbf::PrimitiveType;
using nrbf::Value;

// The stand-in's own copy of the ranking's payload class.
struct RankingSchema {
    RankingSchema()
        : schema(nrbf::LibraryIdentity{"GameClient",
                                       "GameClient, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"}) {
        nrbf::ClassSchema cls;
        cls.name = "FishingLeaderboardPlayer";
        // SendLeaderboard fills its rows by position, so its values must keep this order and these
        // types.
        cls.members = {{"playerId", MemberType::Primitive(PrimitiveType::Byte)},
                       {"fishCaught", MemberType::Primitive(PrimitiveType::Int32)}};
        cls.requiredMembers = cls.members.size();
        player = &schema.AddClass(std::move(cls));
        ranking = schema.AddList(*player);
    }
    nrbf::Schema schema;
    const nrbf::ClassSchema* player = nullptr;
    nrbf::ListSchema ranking;
};

const RankingSchema& S() {
    static const RankingSchema s;
    return s;
}

}  // namespace

void RefereeFishing::SetCatalogue(const std::map<uint8_t, FishingCatalogueItem>& items) {
    fish_.clear();
    for (const auto& [id, item] : items)
        if (item.type == RefereeFishingShop::kFish) fish_.push_back(item);
}

void RefereeFishing::SendState(uint8_t id, const Angler& a) {
    send_(id, "OnFishingStateUpdated", {a.fishing, a.rod, a.castAt});
}

void RefereeFishing::SendLeaderboard() {
    // Sorting a copy leaves order_ in join order, and the stable sort keeps that order between
    // equal counts: players joined as 3, 1, 2 with 1, 2, 1 fish rank as 1, 3, 2.
    std::vector<uint8_t> ranked = order_;
    std::stable_sort(ranked.begin(), ranked.end(),
                     [this](uint8_t x, uint8_t y) { return anglers_.at(x).fishCaught > anglers_.at(y).fishCaught; });
    nrbf::Graph g;
    std::vector<Value> rows;
    for (uint8_t id : ranked)
        rows.push_back(Value::Ref(g.Add(*S().player, {Value::Byte(id), Value::Int32(anglers_.at(id).fishCaught)})));
    g.SetRoot(nrbf::AddList(g, S().ranking, rows));
    send_(0, "OnFishingLeaderboard", {nrbf::Write(g, S().schema)});
}

void RefereeFishing::Join(uint8_t id) {
    anglers_[id] = Angler{};
    if (std::find(order_.begin(), order_.end(), id) == order_.end()) order_.push_back(id);
    SendLeaderboard();
}

void RefereeFishing::Leave(uint8_t id) {
    if (!anglers_.erase(id)) return;
    // The id must leave order_ together with anglers_, since SendLeaderboard looks its ids up with
    // at(), which throws on a missing one.
    order_.erase(std::remove(order_.begin(), order_.end(), id), order_.end());
    SendLeaderboard();
}

void RefereeFishing::Stop(uint8_t id, Angler& a) {
    // The zeros take back the hook that Tick announced. fishCaught is left alone, so the count
    // carries over to later casts.
    if (a.phase == Angler::Phase::Hooked) send_(id, "OnFishHooked", {uint8_t(0), 0.0f, uint64_t(0)});
    a.fishing = false;
    a.phase = Angler::Phase::Idle;
    a.fish = 0;
    a.weight = 0;
    SendState(id, a);
}

void RefereeFishing::Catch(uint8_t id, Angler& a, uint64_t now) {
    send_(id, "OnFishCaught", {a.fish, a.weight});
    records_.AddCatch(id, a.fish, a.weight);
    ++a.fishCaught;
    // fishing stays true, so a new cast and a pull are both refused until Tick calls Stop 2500 ms
    // later.
    a.phase = Angler::Phase::Caught;
    a.next = now + kStopAfterCatch;
    SendLeaderboard();
}

bool RefereeFishing::InWater(const net::Vector3& p) const {
    if (waters_.empty()) return true;
    // Height is ignored and the edges count as water: a box at x 10 with width 4 covers 8 to 12.
    return std::any_of(waters_.begin(), waters_.end(), [&](const Water& w) {
        return std::fabs(p.x - w.x) <= w.width / 2 && std::fabs(p.z - w.z) <= w.depth / 2;
    });
}

void RefereeFishing::Bite(uint8_t id, Angler& a, uint64_t now) {
    // A line cast onto the shore waits for nothing.
    if (!InWater(a.rod)) {
        a.next = now + kBiteAfter;
        return;
    }
    if (!bites_.empty()) {
        a.fish = bites_.front().first;
        a.weight = bites_.front().second;
        bites_.erase(bites_.begin());
    } else if (!fish_.empty()) {
        const FishingCatalogueItem& f = fish_[std::uniform_int_distribution<size_t>(0, fish_.size() - 1)(random_)];
        a.fish = f.id;
        // The distribution needs lo <= hi, so a maximum below the minimum is raised to it. The
        // weight is then rounded to one decimal, 2.34 becoming 2.3.
        const float lo = float(f.minWeight), hi = float(std::max(f.minWeight, f.maxWeight));
        a.weight = std::round(std::uniform_real_distribution<float>(lo, hi)(random_) * 10) / 10;
    } else {
        return;  // nothing lives in this water
    }
    a.phase = Angler::Phase::Baited;
    a.next = now + kHookAfter;
    send_(id, "OnFishBaited", {a.fish, a.weight});
}

bool RefereeFishing::OnCall(uint8_t from, const std::string& call, const net::Values& args, uint64_t now) {
    if (call != "CastFishingRod" && call != "PullFishingRod" && call != "CatchHookedFish") return false;
    auto it = anglers_.find(from);
    if (it == anglers_.end()) return true;
    Angler& a = it->second;
    if (call == "CastFishingRod") {
        const net::Vector3* target = args.empty() ? nullptr : std::get_if<net::Vector3>(&args[0]);
        if (a.fishing || !target) return true;
        a.fishing = true;
        a.rod = *target;
        a.castAt = now;
        a.phase = Angler::Phase::Waiting;
        a.next = now + kBiteAfter;
        SendState(from, a);
    } else if (call == "PullFishingRod") {
        if (a.fishing && a.phase != Angler::Phase::Caught) Stop(from, a);
    } else if (a.fishing && a.phase == Angler::Phase::Hooked) {
        Catch(from, a, now);
    }
    return true;
}

void RefereeFishing::Tick(uint64_t now) {
    for (auto& [id, a] : anglers_) {
        // An angler moves at most one phase per tick, and the new deadline counts from this now:
        // with prompt ticks, a cast at 0 bites at 1500, hooks at 2500 and is lost at 62500. The
        // map is being walked, so send_ must not lead to a Leave of the angler at hand.
        if (!a.fishing || now < a.next) continue;
        switch (a.phase) {
            case Angler::Phase::Waiting:
                Bite(id, a, now);
                break;
            case Angler::Phase::Baited:
                a.phase = Angler::Phase::Hooked;
                a.next = now + kHookLasts;
                send_(id, "OnFishHooked", {a.fish, a.weight, a.next});
                break;
            case Angler::Phase::Hooked:  // got away
            case Angler::Phase::Caught:  // the rod comes in
                Stop(id, a);
                break;
            case Angler::Phase::Idle:
                break;
        }
    }
}

}  // namespace standin
