#pragma once
// A fishing lake of the map: the fish shadows swimming in it, shown locally, and how they react
// to the players' rods and to the baits the server announces.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

class GamePlayer;
class LocalLakeFish;

class LocalMapLake : public engine::Component {
public:
    static constexpr const char* kFishTemplate = "Prefabs/Fishes/FishShadow";
    static constexpr float kBaitDistance = 1.0f;
    static constexpr float kScareDistance = 2.0f;
    static constexpr float kBaitSpawnDistance = 2.0f;
    static constexpr float kCharmSqrDistance = 2.2f;
    static constexpr float kCharmMinLife = 2.5f;
    static constexpr uint64_t kCharmCastAgeMs = 2000;

    // The lake's box: centre relative to the lake object, full size.
    struct Collider {
        engine::Vector3 center;
        engine::Vector3 size;
    };

    std::optional<Collider> collider;
    bool spawnFishes = false;
    bool preWarm = false;
    int startFishCount = 30;
    int maxFish = 30;
    int frequencyPerMinute = 20;
    engine::Vector3 spawnOffset;
    engine::Vector2 spawnZone{1, 1};
    engine::Vector2 validSwimingZone{1, 1};
    float timeToSpawnFish = 0;
    float timeToCharm = 2;
    std::deque<engine::Ref<LocalLakeFish>> fishes;
    std::vector<engine::Ref<LocalLakeFish>> activedFishes;
    std::vector<engine::Ref<GamePlayer>> playerFishing;
    // The match network clock in ms; none while there is no networking.
    std::function<std::optional<uint64_t>()> networkClock;

    bool SpawnFishes() const { return spawnFishes; }
    std::vector<LocalLakeFish*> ActivedFishes() const;
    engine::Vector3 SwimingZoneCenter() const;
    engine::Vector2 SwimingZoneSize() const { return validSwimingZone; }
    engine::Vector3 Center() const;

    void Init();
    void Reset();
    void AddFishingPlayer(GamePlayer* player);
    void SetBaitedFish(GamePlayer* player, float fishWeight);
    void SetBaitedFishingPoint(engine::Vector3 baitedPoint);

    // Height ignored; borders inside.
    bool IsValidSwimingPoint(engine::Vector3 point) const;
    // Inside the collider's bounds; false without a collider.
    bool IsValidLakePoint(engine::Vector3 point) const;
    // Crossing parity against the collider's box, for the development drawing.
    bool IsPointWithinLake(engine::Vector3 point) const;

    LocalLakeFish* SpawnFish();
    bool SpawnAndInitFish();
    bool TryToCharmFish(LocalLakeFish* fish);
    engine::Vector3 GetRandomPointWithinLake() const;
    // The active fish on the player's bait or hook; nullptr when none.
    LocalLakeFish* FishOf(const GamePlayer* player) const;

protected:
    void OnUpdate() override;

private:
    void CheckFishingPlayer();
    void CheckActiveFishes(float dt);
    void CheckSpawnFish(float dt);
    void InitFish(LocalLakeFish* fish);
    float Random(float min, float max) const;
};
