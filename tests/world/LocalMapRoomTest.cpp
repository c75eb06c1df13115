/*
 * Checks how a room gathers its spawn points and switches its fog, and how a teleporter turns a
 * direction into a rotation and clears its records of players. Init reads the spots below the
 * Spawns child and keeps their world poses, which are then handed out by player id. A bare engine
 * is enough here, without a match.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "world/LocalMapRoom.h"
#include "world/LocalMapTeleporter.h"

#include <cmath>

namespace {

TEST(LocalMapRoom, RecordsItsSpawnsAndSwitchesItsFog) {
    engine::Engine e;
    auto* root = e.CreateObject("Room");
    root->GetTransform().SetPosition({10, 0, 0});
    auto* room = root->AddComponent<LocalMapRoom>();
    room->roomType = GameRoomType::Spawn;
    auto* spawns = engine::GameObject::Create("Spawns", &root->GetTransform());
    // The offsets are local to a room at x = 10, so the recorded world positions are 10 + 1 = 11
    // and 10 - 2 = 8, in child order.
    for (float x : {1.0f, -2.0f}) {
        auto* spot = engine::GameObject::Create("Spot", &spawns->GetTransform());
        spot->GetTransform().SetLocalPosition({x, 0, 3});
        spot->GetTransform().SetLocalEulerAngles({0, 90, 0});
    }
    auto* fog = engine::GameObject::Create("Fog", &root->GetTransform());
    // Has to be registered before Init, which is expected to switch it off.
    room->fogRevealers.emplace_back(fog);

    room->Init();
    EXPECT_FALSE(fog->ActiveSelf());
    ASSERT_EQ(room->SpawnPoints().size(), 2u);
    EXPECT_FLOAT_EQ(room->SpawnPoints()[0].position.x, 11) << "world positions";
    EXPECT_FLOAT_EQ(room->SpawnPoints()[1].position.x, 8);
    EXPECT_NEAR(room->SpawnPoints()[1].rotation.EulerAngles().y, 90, 1e-3);

    room->RevealFog();
    EXPECT_TRUE(fog->ActiveSelf());
    room->Reset();
    EXPECT_FALSE(fog->ActiveSelf());
    room->Init();
    EXPECT_EQ(room->SpawnPoints().size(), 2u) << "a second Init does not add the spawns again";

    engine::Destroy(fog);
    // Lets the destruction go through, so that RevealFog meets a revealer whose object is gone.
    e.Step(0.02f);
    room->RevealFog();  // a destroyed revealer is skipped
}

}  // namespace

namespace {

TEST(LocalMapRoom, SpawnPointsByPlayerIdWrapAround) {
    engine::Engine e;
    auto* root = e.CreateObject("Room");
    auto* room = root->AddComponent<LocalMapRoom>();
    room->Init();
    EXPECT_FALSE(room->GetSpawnPoint(1).has_value()) << "no spawns, no point";
    auto* spawns = engine::GameObject::Create("Spawns", &root->GetTransform());
    for (int i = 0; i < 4; ++i)
        engine::GameObject::Create("Spot", &spawns->GetTransform())->GetTransform().SetLocalPosition({float(i), 0, 0});
    // The first Init ran before there was a Spawns child. Clearing both the reference and the list
    // lets the second one start afresh.
    room->spawnsTransform.Reset();
    room->spawnPoints.clear();
    room->Init();
    struct Case {
        uint8_t player;
        float x;
    };
    // Ids count from 1, so the index is (id - 1) modulo 4, and each spot's x equals its index. Id
    // 5 gives 4 % 4 = 0, and 255 gives 254 % 4 = 2.
    for (const Case c : {Case{1, 0}, Case{4, 3}, Case{5, 0}, Case{8, 3}, Case{255, 2}}) {
        auto point = room->GetSpawnPoint(c.player);
        ASSERT_TRUE(point.has_value());
        EXPECT_FLOAT_EQ(point->position.x, c.x) << int(c.player);
    }
}

TEST(LocalMapTeleporter, ExitDirectionsTurnAboutTheVerticalAxis) {
    struct Case {
        LocalMapTeleporterDirection direction;
        float yaw;
    };
    for (const Case c : {Case{LocalMapTeleporterDirection::North, 180}, Case{LocalMapTeleporterDirection::South, 0},
                         Case{LocalMapTeleporterDirection::East, 270}, Case{LocalMapTeleporterDirection::West, 90}}) {
        const auto q = LocalMapTeleporter::GetRotationForDirection(c.direction);
        const auto expected = engine::Quaternion::Euler(0, c.yaw, 0);
        // A quaternion and its negative describe the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(std::abs(engine::Quaternion::Dot(q, expected)), 1.0f, 1e-5f) << c.yaw;
    }
    // A value outside the four directions yields no turn at all.
    EXPECT_NEAR(std::abs(engine::Quaternion::Dot(
                    LocalMapTeleporter::GetRotationForDirection(static_cast<LocalMapTeleporterDirection>(7)),
                    engine::Quaternion::Identity())),
                1.0f, 1e-6f);

    engine::Engine e;
    auto* pad = e.CreateObject("Pad")->AddComponent<LocalMapTeleporter>();
    // Null serves as a plain key here, since only the entry and its removal by Reset are looked
    // at.
    pad->OnPlayerTeleportedTo(nullptr);
    pad->playerPreviousPositions.push_back({1, 0, 1});
    EXPECT_EQ(pad->ignoringPlayers.at(nullptr), 10);
    pad->Reset();
    EXPECT_TRUE(pad->ignoringPlayers.empty());
    EXPECT_TRUE(pad->playerPreviousPositions.empty());
}

}  // namespace
