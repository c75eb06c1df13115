/*
 * Checks the line tension curve and the path of a cast hook from the rod tip to the water. The
 * bench puts a wooden rod under a local player and records sounds, so a splash can be counted. A
 * cast needs the target point in the player's fishing data first, then the line created, then its
 * update routine started; frames of 0.04 s move it from there. Reset takes the line away and
 * returns the hook, so the same rod can cast again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/audio/AudioManager.h"
#include "fishing/FishingWorldTemplates.h"
#include "fishing/LocalPlayerRod.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerMovementHandler.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/LineRenderer.h"

namespace {

using engine::Vector3;

TEST(LocalPlayerRod, TensionThroughACast) {
    struct Case {
        float r, lo, hi;
    };
    // The values up to 1 fit -5 - 95 * r^4: at 0.5 that is -5 - 95 * 0.0625 = -10.94, and at 1 it
    // is -100. Just past 1 the sign flips to about 97, and the tension then falls until it settles
    // at 5.
    const Case cases[] = {
        {0, -5, -5},       {0.5f, -10.94f, -10.93f},
        {1, -100, -100},   {1.0001f, 96.9f, 97.0f},
        {2.33f, 5, 5.05f}, {2.5f, 5, 5},
        {10, 5, 5},
    };
    for (const Case& c : cases) {
        const float t = LocalPlayerRod::GetRodTension(c.r);
        EXPECT_GE(t, c.lo - 1e-3f) << c.r;
        EXPECT_LE(t, c.hi + 1e-3f) << c.r;
    }
}

struct RodBench : ::testing::Test {
    engine::Engine e;
    GamePlayer* player = nullptr;
    LocalPlayerRod* rod = nullptr;
    std::shared_ptr<audio::RecordingAudioDevice> sounds = std::make_shared<audio::RecordingAudioDevice>();

    void SetUp() override {
        AudioManager::Instance()->SetDevice(sounds);
        FishingWorldTemplates::Register(e);
        player = e.CreateObject("Player")->AddComponent<GamePlayer>();
        player->networkObject.Attach(3, true, {}, {});
        player->isOwner = true;
        player->movementHandler = std::make_unique<LocalPlayerMovementHandler>(*player);
        rod =
            e.Instantiate("Prefabs/Character/Rods/RodWooden", &player->GetTransform())->GetComponent<LocalPlayerRod>();
        player->fishing.isFishing = true;
    }
    size_t Splashes() const {
        size_t n = 0;
        // The comparison adds 1 for a splash and 0 for any other clip.
        for (const auto& p : sounds->started) n += p.clip == LocalPlayerRod::kSplashSound;
        return n;
    }
};

TEST_F(RodBench, TheHookFliesOutLandsOnThePointAndSplashesOnce) {
    struct Case {
        float distance;
        float arc;
    };
    for (const Case c : {Case{4, 0.5f}, Case{0.5f, 0.25f}}) {
        SCOPED_TRACE(c.distance);
        // Both casts share one recorder, so the first cast's splash must be cleared before the
        // second is counted.
        sounds->started.clear();
        player->fishing.fishingRodPosition = {0, 0, c.distance};
        rod->CreateFishingLine();
        ASSERT_TRUE(rod->rodLine);
        rod->TriggerRodLineUpdate(player);
        EXPECT_LT(rod->rodLineTension, 0) << "a flying line sags the other way";
        // Read before any frame runs, as the start point for the expected flight path.
        const Vector3 tip = rod->rodHook->Position();
        e.StepFrames(6, 0.04f);  // 0.24 s: 60 % of the 0.4 s flight
        // The flight slows towards its end: at 0.6 of the time it has covered 1 - 0.4^4 = 0.9744
        // of the way. With a tip at z = 0 and a distance of 4, that is 3.898, and the arc of 0.5
        // is added on z.
        const float e6 = 1 - std::pow(0.4f, 4.0f);
        const float lerpZ = tip.z + (c.distance - tip.z) * e6;
        EXPECT_NEAR(rod->hookObject->Position().z, lerpZ + c.arc, 0.02f) << "full arc height at 60 %";
        EXPECT_EQ(Splashes(), 0u);
        e.StepFrames(4, 0.04f);  // 0.4 s
        EXPECT_NEAR(rod->hookObject->Position().x, 0, 1e-4f);
        EXPECT_NEAR(rod->hookObject->Position().z, c.distance, 1e-3f) << "on the point at 0.4 s";
        EXPECT_EQ(rod->lastFishingPosition, (rod->hookObject->Position() + Vector3{0, 1, 0}));
        e.Step(0.04f);
        EXPECT_EQ(Splashes(), 1u) << "the first frame after landing";
        EXPECT_EQ(rod->rodLine->PositionCount(), LocalPlayerRod::LINE_SEGMENTS);
        e.StepFrames(30, 0.04f);
        EXPECT_EQ(Splashes(), 1u) << "once per cast";
        EXPECT_NEAR(rod->rodLineTension, 5, 0.5f);
        rod->offset = {1, 0, 0};
        rod->Reset();
        EXPECT_EQ(rod->offset, Vector3{});
        EXPECT_FALSE(rod->rodLine);
        EXPECT_FALSE(rod->rodLineInLake);
        EXPECT_EQ(rod->hookObject->Parent(), &rod->GetTransform()) << "the hook is back on the rod";
    }
}

TEST_F(RodBench, ABaitedLineTrembleAndPullsTight) {
    player->fishing.fishingRodPosition = {0, 0, 3};
    // Set before the line starts, so the fish is already biting when the hook comes down and the
    // splash is left out.
    player->fishing.baitedFishId = 2;
    rod->CreateFishingLine();
    rod->TriggerRodLineUpdate(player);
    // This is 1.2 s, three times the flight, so a landing splash would have been recorded by now.
    e.StepFrames(30, 0.04f);
    EXPECT_EQ(Splashes(), 0u) << "no splash once a fish bites";
    EXPECT_GT(rod->rodLineTension, -7) << "moving 1 % a frame towards 100";
    EXPECT_LT(rod->rodLineTension, 100);
    EXPECT_LT(Vector3::Distance(rod->hookObject->Position(), {0, 0, 3}), 0.2f) << "trembles around the point";
    player->fishing.isFishing = false;
    e.Step(0.04f);
    EXPECT_FALSE(rod->lineCoroutine) << "the line routine ends with the fishing";
}

}  // namespace
