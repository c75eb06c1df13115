/*
 * Keeps a lake's fish in two lists, those swimming and a pool waiting for reuse, and moves them
 * between the two. Each frame it drops players who stopped fishing, pools fish that became
 * inactive while luring others to rods, and then spawns on a timer. An announced bait is given to
 * a fish near the rod or, failing that, to one brought in for it, while others close by are scared
 * off. A fish taken from the pool belongs to neither list until the caller enters it as active.
 */
#include "fishing/LocalMapLake.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/GameObjectExtensions.h"
#include "core/Logger.h"
#include "fishing/FishingMath.h"
#include "fishing/FishingPrefab.h"
#include "fishing/LocalLakeFish.h"
#include "hud/MatchNetworkTime.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/net/NetworkClient.h"

using engine::Vector3;

namespace {

std::string LakePointText(const Vector3& p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

// The local player's connection clock; none without a connection.
std::optional<uint64_t> LakeMatchClock() {
    GameRunner* runner = GameRunner::Current();
    GamePlayer* local = runner ? runner->LocalPlayer() : nullptr;
    // Without a clock the age of a cast cannot be judged, so the caller passes over the rod and
    // charms nothing.
    if (!local || !local->networkObject.Networker()) return std::nullopt;
    return MatchNetworkTime::Now();
}

}  // namespace

float LocalMapLake::Random(float min, float max) const { return FishingMath::RandomRange(min, max); }

// A snapshot with the empty references left out, so callers can use each pointer without a check.
std::vector<LocalLakeFish*> LocalMapLake::ActivedFishes() const {
    std::vector<LocalLakeFish*> out;
    for (const auto& ref : activedFishes)
        if (auto* f = ref.Get()) out.push_back(f);
    return out;
}

// Spawn zone and swimming zone share this centre and differ only in their extents.
Vector3 LocalMapLake::SwimingZoneCenter() const { return GetTransform().Position() + spawnOffset; }

Vector3 LocalMapLake::Center() const {
    return collider ? GetTransform().Position() + collider->center : GetTransform().Position();
}

// The starting count is not held to maxFish. Without preWarm the lake begins empty and fills only
// through the spawn timer.
void LocalMapLake::Init() {
    if (!preWarm) return;
    for (int i = 0; i < startFishCount; ++i) SpawnAndInitFish();
}

void LocalMapLake::Reset() {
    // Walking from the back keeps the remaining indices valid while entries are erased. References
    // that have gone empty move along too, and SpawnFish discards them later.
    for (size_t i = activedFishes.size(); i-- > 0;) {
        fishes.push_back(activedFishes[i]);
        activedFishes.erase(activedFishes.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void LocalMapLake::AddFishingPlayer(GamePlayer* player) {
    if (!player) return;
    for (const auto& p : playerFishing)
        if (p.Get() == player) return;
    playerFishing.emplace_back(player);
}

// The zone holds half extents, with its y measured along world z: centre x 10 and zone x 1 accept
// 9 to 11.
bool LocalMapLake::IsValidSwimingPoint(Vector3 point) const {
    const Vector3 c = SwimingZoneCenter();
    return !(point.x > c.x + validSwimingZone.x || point.x < c.x - validSwimingZone.x ||
             point.z > c.z + validSwimingZone.y || point.z < c.z - validSwimingZone.y);
}

bool LocalMapLake::IsValidLakePoint(Vector3 point) const {
    if (!collider) return false;
    const Vector3 c = Center();
    // The box stays aligned to the world axes whatever the lake's rotation. Taking absolute halves
    // lets a negative size work like a positive one.
    const Vector3 half = collider->size * 0.5f;
    return std::fabs(point.x - c.x) <= std::fabs(half.x) && std::fabs(point.y - c.y) <= std::fabs(half.y) &&
           std::fabs(point.z - c.z) <= std::fabs(half.z);
}

// For a box from height -1 to 1, a point at 0 gives true. A point at -5 gives false although the
// column crosses the box, since both ends lie outside.
bool LocalMapLake::IsPointWithinLake(Vector3 point) const {
    if (!collider) return false;
    // A column from height 50 down to the point, cast both ways against the box: a way that starts
    // outside hits it once when the column meets it, one that starts inside never. The count is
    // odd exactly when one end lies inside and the other does not.
    return IsValidLakePoint(point) != IsValidLakePoint({point.x, 50, point.z});
}

void LocalMapLake::OnUpdate() {
    const float dt = engine::Time::Current().DeltaTime();
    // This order lets the charm see only players still fishing, and lets a fish pooled in this
    // frame be spawned again at once.
    CheckFishingPlayer();
    CheckActiveFishes(dt);
    CheckSpawnFish(dt);
}

void LocalMapLake::CheckFishingPlayer() {
    for (size_t i = playerFishing.size(); i-- > 0;) {
        GamePlayer* p = playerFishing[i].Get();
        if (!p || !p->fishing.isFishing) playerFishing.erase(playerFishing.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// One timer serves the whole lake. A success sets it back above zero, so at most one fish is
// charmed per pass, and a pass where none responds waits another 0.5 to 1 second as well. Going
// backwards, the latest added fish are tried first.
void LocalMapLake::CheckActiveFishes(float dt) {
    timeToCharm -= dt;
    for (size_t i = activedFishes.size(); i-- > 0;) {
        LocalLakeFish* fish = activedFishes[i].Get();
        if (!fish || !fish->GetGameObject().ActiveSelf()) {
            if (fish) fishes.push_back(activedFishes[i]);
            activedFishes.erase(activedFishes.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (timeToCharm < 0 && TryToCharmFish(fish)) timeToCharm = Random(0.5f, 1.0f);
    }
    if (timeToCharm < 0) timeToCharm = Random(0.5f, 1.0f);
}

void LocalMapLake::CheckSpawnFish(float dt) {
    if (!spawnFishes) return;
    timeToSpawnFish -= dt;
    if (timeToSpawnFish > 0) return;
    // 20 per minute gives 3 seconds. Zero or less gives an endless wait, so after this one no
    // further timed spawn comes. The timer restarts even when the lake is full.
    timeToSpawnFish = frequencyPerMinute > 0 ? 60.0f / static_cast<float>(frequencyPerMinute) : INFINITY;
    if (static_cast<int>(activedFishes.size()) <= maxFish) SpawnAndInitFish();
}

// Takes the first suitable player in list order, not the nearest. Players who already have a fish
// on bait or hook are passed over.
bool LocalMapLake::TryToCharmFish(LocalLakeFish* fish) {
    if (!fish || fish->lifeTime < kCharmMinLife || fish->state == LocalLakeFishState::Bait ||
        fish->state == LocalLakeFishState::Charm)
        return false;
    for (const auto& ref : playerFishing) {
        GamePlayer* p = ref.Get();
        if (!p || p->fishing.baitedFishId != 0 || p->fishing.hookedFishId != 0) continue;
        const std::optional<uint64_t> now = networkClock ? networkClock() : LakeMatchClock();
        if (!now) continue;
        // A rod cast at 10000 is ignored at 11500 and accepted from 12000 on. A cast time of 0
        // skips the age test.
        if (p->fishing.fishingRodCastedAt != 0 && *now - p->fishing.fishingRodCastedAt < kCharmCastAgeMs) continue;
        // Compared squared to spare the root: 2.2 means a reach of about 1.48 units, height
        // included.
        if ((fish->GetTransform().Position() - p->fishing.fishingRodPosition).SqrMagnitude() >= kCharmSqrDistance)
            continue;
        // The charm routine swims to the target it finds, so the rod's point has to be in place
        // before the state changes.
        fish->SetTargetPosition(p->fishing.fishingRodPosition);
        fish->SetLocalState(LocalLakeFishState::Charm);
        return true;
    }
    return false;
}

// Reuses the oldest pooled fish and throws away empty references on the way. The result is in
// neither list, so a caller that does not add it to activedFishes loses it for the lake. Returns
// null when the template yields no object.
LocalLakeFish* LocalMapLake::SpawnFish() {
    while (!fishes.empty()) {
        engine::Ref<LocalLakeFish> front = fishes.front();
        fishes.pop_front();
        if (front) return front.Get();
    }
    engine::Transform* parent = GetTransform().Parent();
    engine::GameObject* made = FishingPrefab::Instantiate(kFishTemplate, parent);
    if (!made) return nullptr;
    return GameObjectExtensions::GetOrAddComponent<LocalLakeFish>(*made);
}

bool LocalMapLake::SpawnAndInitFish() {
    LocalLakeFish* fish = SpawnFish();
    if (!fish) return false;
    InitFish(fish);
    activedFishes.emplace_back(fish);
    return true;
}

Vector3 LocalMapLake::GetRandomPointWithinLake() const {
    const Vector3 c = SwimingZoneCenter();
    return {c.x + Random(-spawnZone.x, spawnZone.x), c.y, c.z + Random(-spawnZone.y, spawnZone.y)};
}

// The position comes first because the target takes over the fish's own height. A random draw too
// close to the circle's centre to give a direction falls back to forward.
void LocalMapLake::InitFish(LocalLakeFish* fish) {
    const Vector3 p = GetRandomPointWithinLake();
    auto* e = engine::Engine::CurrentOrNull();
    engine::Vector2 r = e ? e->GetRandom().InsideUnitCircle() : engine::Vector2{1, 0};
    Vector3 direction{r.x, 0, r.y};
    direction = direction.SqrMagnitude() > 1e-10f ? direction.Normalized() : Vector3::Forward();
    fish->GetTransform().SetPosition(p);
    fish->SetLocalLake(this);
    fish->Init();
    fish->SetTargetPosition(p + direction * 1.5f);
    fish->SetDefaultState();
}

LocalLakeFish* LocalMapLake::FishOf(const GamePlayer* player) const {
    if (!player) return nullptr;
    // A fish switched off in this frame stays listed until the next update, so its activity is
    // checked here too.
    for (auto* fish : ActivedFishes())
        if (fish->PlayerBaitOwner() == player && fish->GetGameObject().ActiveSelf()) return fish;
    return nullptr;
}

// A charmed fish already tied to the player wins at any distance; otherwise the first one in the
// list within reach takes the bait, and a new one is brought in only if none did.
void LocalMapLake::SetBaitedFish(GamePlayer* player, float fishWeight) {
    if (!player) return;
    const Vector3 r = player->fishing.fishingRodPosition;
    bool taken = false;
    for (auto* fish : ActivedFishes()) {
        if (fish->state == LocalLakeFishState::Charm && fish->PlayerBaitOwner() == player) {
            fish->SetTargetPosition(r);
            fish->SetBaitedState(player);
            taken = true;
            break;
        }
    }
    for (size_t i = 0; i < activedFishes.size(); ++i) {
        LocalLakeFish* fish = activedFishes[i].Get();
        if (!fish || fish->state == LocalLakeFishState::Bait) continue;
        const float d = Vector3::Distance(fish->GetTransform().Position(), r);
        // With fish listed at 0.6, 0.9, 1.7 and 2.5 from the rod, the first bites, the next two
        // flee and the last is not disturbed. Once the bait is taken, even fish within biting
        // distance flee.
        if (d <= kBaitDistance && !taken) {
            fish->SetTargetPosition(r);
            fish->SetBaitedState(player);
            taken = true;
        } else if (d <= kScareDistance) {
            fish->SetRunawayState(r, true, true);
        }
    }
    if (taken) return;
    LocalLakeFish* fish = SpawnFish();
    if (!fish) {
        Logger::Error("Faile to create baited fish on {0}", LakePointText(r));
        return;
    }
    const Vector3 towardsLake = (r - GetTransform().Position());
    // Starts the fish 2 units from the rod on the side of the lake's origin, so it swims outwards
    // to the bait. With the lake at 0 and the rod at (6, 0, 8) it starts at (4.8, 0, 6.4). A rod
    // exactly on the origin has no direction, so the fish starts there.
    const Vector3 from = towardsLake.SqrMagnitude() > 1e-10f ? r - towardsLake.Normalized() * kBaitSpawnDistance : r;
    fish->GetTransform().SetPosition(from);
    fish->SetLocalLake(this);
    fish->Init();
    fish->SetTargetPosition(r);
    fish->weight = fishWeight;
    fish->SetBaitedState(player);
    activedFishes.emplace_back(fish);
}

// Scares without giving the bait to a fish. Those already in Bait stay, so one player's cast does
// not drive off another's catch.
void LocalMapLake::SetBaitedFishingPoint(Vector3 baitedPoint) {
    for (auto* fish : ActivedFishes()) {
        if (fish->state == LocalLakeFishState::Bait) continue;
        if (Vector3::Distance(fish->GetTransform().Position(), baitedPoint) <= kScareDistance)
            fish->SetRunawayState(baitedPoint, true, true);
    }
}
