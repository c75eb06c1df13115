/*
 * Tests how a map door behaves inside a running match. Each case builds a door with MakeDoor,
 * drives it through SetState, Reset or OnDoorManualOpen, and reads the outcome from the leaves,
 * the repair action, the last sound or the calls collected in sent. MakeDoor puts the whole
 * hierarchy together before it calls Init, so Init meets a finished door.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/engine/GameObject.h"
#include "tests/world/WorldMatchFixture.h"
#include "world/LocalMapDoor.h"
#include "world/DoorFadeable.h"
#include "world/LocalMapDoorTrigger.h"

namespace {

struct LocalMapDoorTest : WorldMatch {
    // Gives the door id 7 and z = 5, the values later compared with the server call and the sound
    // position. Open as default state is what Reset has to come back to.
    LocalMapDoor* MakeDoor(bool manual, bool withTrigger) {
        auto* root = e.CreateObject("Door");
        root->GetTransform().SetPosition({2, 0, 5});
        auto* door = root->AddComponent<LocalMapDoor>();
        door->id = 7;
        door->isManualDoor = manual;
        door->defaultState = GameDoorState::Open;
        for (int i = 0; i < 2; ++i)
            engine::GameObject::Create("Leaf", &root->GetTransform())->AddComponent<DoorFadeable>();
        if (withTrigger) {
            auto* trigger = engine::GameObject::Create("Trigger", &root->GetTransform());
            trigger->AddComponent<LocalMapDoorTrigger>();
            trigger->SetActive(false);  // found all the same
        }
        door->Init();
        return door;
    }
    // A door without leaves would pass as well, so the answer relies on the two leaves made in
    // MakeDoor.
    static bool LeavesAre(LocalMapDoor* door, GameDoorState state) {
        for (auto* leaf : door->GetGameObject().GetComponentsInChildren<DoorFadeable>(true))
            if (leaf->doorState != state) return false;
        return true;
    }
};

TEST_F(LocalMapDoorTest, StateReachesLeavesRepairAndSound) {
    LocalMapDoor* door = MakeDoor(true, true);
    // The repair exists from Init on, yet stays inactive until the door jams.
    ASSERT_TRUE(door->GetRepairAction().has_value());
    EXPECT_FALSE(door->IsRepairActionActive());

    struct Step {
        GameDoorState state;
        bool skipAnimation;
        bool repairActive;
        std::optional<std::string> sound;
    };
    const Step steps[] = {
        {GameDoorState::Jammed, false, true, "Sounds/SFX/Doors/map-spaceship/SFX_DoorClose"},
        {GameDoorState::Open, false, false, "Sounds/SFX/Doors/map-spaceship/SFX_DoorOpen"},
        {GameDoorState::Closed, false, false, "Sounds/SFX/Doors/map-spaceship/SFX_DoorClose"},
        {GameDoorState::Jammed, true, true, std::nullopt},
    };
    // All steps run on the same door, so each starts from the state the one before it left behind.
    for (const Step& s : steps) {
        const auto before = door->LastSound();
        door->SetState(s.state, s.skipAnimation);
        EXPECT_EQ(door->state, s.state);
        EXPECT_TRUE(LeavesAre(door, s.state));
        EXPECT_EQ(door->IsRepairActionActive(), s.repairActive) << static_cast<int>(s.state);
        if (s.sound) {
            ASSERT_TRUE(door->LastSound().has_value());
            EXPECT_EQ(door->LastSound()->path, *s.sound);
            EXPECT_FLOAT_EQ(door->LastSound()->position.z, 5);
        } else {
            EXPECT_EQ(door->LastSound().has_value(), before.has_value()) << "skipped animation, no sound";
            if (before) {
                EXPECT_EQ(door->LastSound()->path, before->path);
            }
        }
    }

    // Back to the default state, silently; the repair goes inert.
    const std::string lastPath = door->LastSound()->path;
    // The steps end with the close sound as the last one, so an open sound played by Reset would
    // show as a changed path.
    door->Reset();
    EXPECT_EQ(door->state, GameDoorState::Open);
    EXPECT_TRUE(LeavesAre(door, GameDoorState::Open));
    EXPECT_FALSE(door->IsRepairActionActive());
    EXPECT_EQ(door->LastSound()->path, lastPath);
}

TEST_F(LocalMapDoorTest, OnlyAManualDoorWithATriggerGetsARepair) {
    EXPECT_FALSE(MakeDoor(false, true)->GetRepairAction().has_value());
    LocalMapDoor* bare = MakeDoor(true, false);
    EXPECT_FALSE(bare->GetRepairAction().has_value());
    bare->SetState(GameDoorState::Jammed, false);
    EXPECT_EQ(bare->state, GameDoorState::Jammed) << "still mirrors its state";
    // With no repair to switch on, a jammed door has to answer false here.
    EXPECT_FALSE(bare->IsRepairActionActive());
}

TEST_F(LocalMapDoorTest, WithoutAMatchMapTheDoorIsSilent) {
    LocalMapDoor* door = MakeDoor(false, false);
    // Clearing the map after Init leaves the door itself whole: its state still changes, but no
    // sound is recorded although the animation is not skipped.
    runner->localMap.Reset();
    door->SetState(GameDoorState::Open, false);
    EXPECT_EQ(door->state, GameDoorState::Open);
    EXPECT_FALSE(door->LastSound().has_value());
}

TEST_F(LocalMapDoorTest, ManualOpenAsksTheServerOnlyForALivingLocalPlayer) {
    LocalMapDoor* manual = MakeDoor(true, true);
    manual->OnDoorManualOpen();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].callId, CallId("OpenDoor"));
    EXPECT_EQ(sent[0].args, (net::Values{uint8_t{7}}));

    // Three refusals follow, held against the one call already sent: a door that is not manual, a
    // dead player and no local player. isDead goes back to false before the player is cleared, so
    // the last refusal has a single cause.
    MakeDoor(false, true)->OnDoorManualOpen();
    local->isDead = true;
    manual->OnDoorManualOpen();
    local->isDead = false;
    runner->localPlayer.Reset();
    manual->OnDoorManualOpen();
    EXPECT_EQ(sent.size(), 1u);
}

}  // namespace
