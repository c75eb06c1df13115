/*
 * Checks a new lake's defaults, how its centre points are derived, and which points count as
 * inside. The swimming zone and the collider are separate shapes: the zone ignores height and is
 * given as half extents, while the collider is a box with a full size and does take height into
 * account.
 */
#include <gtest/gtest.h>

#include "fishing/LocalMapLake.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

using engine::Vector3;

TEST(LocalMapLakeZones, ANewLakeAndItsCentres) {
    engine::Engine e;
    auto* lake = e.CreateObject("Lake")->AddComponent<LocalMapLake>();
    EXPECT_FALSE(lake->SpawnFishes());
    EXPECT_FALSE(lake->preWarm);
    EXPECT_EQ(lake->startFishCount, 30);
    EXPECT_EQ(lake->maxFish, 30);
    EXPECT_EQ(lake->frequencyPerMinute, 20);
    EXPECT_EQ(lake->SwimingZoneSize(), (engine::Vector2{1, 1}));
    EXPECT_EQ(lake->spawnZone, (engine::Vector2{1, 1}));
    EXPECT_FLOAT_EQ(lake->timeToCharm, 2);
    lake->GetTransform().SetPosition({5, 1, -2});
    // The offset moves the zone's centre but not Center(): (5, 1, -2) plus (1, 0, 3) gives (6, 1,
    // 1).
    lake->spawnOffset = {1, 0, 3};
    EXPECT_EQ(lake->SwimingZoneCenter(), (Vector3{6, 1, 1}));
    EXPECT_EQ(lake->Center(), (Vector3{5, 1, -2})) << "no collider: the lake's position";
    // With a collider, its own centre is added to the lake's position, so z becomes -2 + 4 = 2.
    lake->collider = LocalMapLake::Collider{{0, 0, 4}, {2, 2, 2}};
    EXPECT_EQ(lake->Center(), (Vector3{5, 1, 2}));
}

TEST(LocalMapLakeZones, BordersCountAsInsideAndTheParityTestFollowsTheCollider) {
    engine::Engine e;
    auto* lake = e.CreateObject("Lake")->AddComponent<LocalMapLake>();
    lake->validSwimingZone = {2, 3};
    struct Case {
        Vector3 p;
        bool swim;
    };
    // The second point passes at height 9, since just x and z are compared.
    const Case borders[] = {{{2, 0, 3}, true}, {{-2, 9, -3}, true}, {{2.001f, 0, 0}, false}, {{0, 0, -3.001f}, false}};
    for (const Case& c : borders) EXPECT_EQ(lake->IsValidSwimingPoint(c.p), c.swim) << c.p.x << "," << c.p.z;

    EXPECT_FALSE(lake->IsPointWithinLake({0, 0, 0})) << "no collider";
    // A size of 4 reaches 2 units each way, so x = 1.9 is inside and x = 3 is not.
    lake->collider = LocalMapLake::Collider{{0, 0, 0}, {4, 2, 4}};
    struct Parity {
        Vector3 p;
        bool inside;
    };
    const Parity parity[] = {{{0, 0, 0}, true}, {{1.9f, 0.5f, -1.9f}, true}, {{3, 0, 0}, false}, {{0, -5, 0}, false}};
    for (const Parity& c : parity)
        EXPECT_EQ(lake->IsPointWithinLake(c.p), c.inside) << c.p.x << "," << c.p.y << "," << c.p.z;
}

}  // namespace
