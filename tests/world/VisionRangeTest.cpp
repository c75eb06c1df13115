/*
 * Checks how far a player sees and how that radius reaches the screen. VisionRangeFor derives it
 * from role, light effect and the runner's modifiers; LocalPlayerVision takes it as a target for
 * the runner's local player and blends the shown radius towards it as the engine steps. The last
 * test follows the radius into the field of view and the overlay material.
 */
#include <gtest/gtest.h>

#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "world/InteractableActor.h"
#include "platform/engine/GameObject.h"
#include "world/FieldOfView3D.h"
#include "world/LocalPlayerVision.h"
#include "world/WorldTemplates.h"
#include "world/VisionRange.h"

namespace {

// The engine owns the runner, so the pointer is good only while that engine lives. Checks of the
// fallback without a runner must come before this call.
GameRunner* StartRunner(engine::Engine& e, float normal, float turncloak) {
    auto* runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
    runner->NetworkStart();
    runner->settings.visionNormalModifier = normal;
    runner->settings.visionTurncloakModifier = turncloak;
    return runner;
}

// The base radius is 12: a modifier of 0.75 gives 9 and 1.5 gives 18. The 2.4 under lights is not
// scaled by the normal modifier; the blend test below gets the same value with 0.5.
TEST(VisionRange, RadiusByRoleLightsAndModifiers) {
    struct Case {
        const char* what;
        GamePlayerRole role;
        bool lights;
        float expected;
    };
    const Case cases[] = {
        {"crewmate", GamePlayerRole::Crewmate, false, 12 * 0.75f},
        {"crewmate under lights", GamePlayerRole::Crewmate, true, 2.4f},
        {"turncloak", GamePlayerRole::Turncloak, false, 12 * 1.5f},
        {"turncloak ignores lights", GamePlayerRole::Turncloak, true, 12 * 1.5f},
        {"no role", GamePlayerRole::None, false, 12 * 0.75f},
    };
    engine::Engine e;
    auto* actor = e.CreateObject("Actor")->AddComponent<InteractableActor>();
    EXPECT_FLOAT_EQ(VisionRangeFor(nullptr), 12.0f);
    auto* player = e.CreateObject("P")->AddComponent<GamePlayer>();
    player->role = GamePlayerRole::Turncloak;
    EXPECT_FLOAT_EQ(VisionRangeFor(player), 12.0f) << "no runner: modifiers of 1";

    StartRunner(e, 0.75f, 1.5f);
    for (const Case& c : cases) {
        player->role = c.role;
        player->effects.isAffectedByLights = c.lights;
        EXPECT_FLOAT_EQ(VisionRangeFor(player), c.expected) << c.what;
        actor->SetVisionRangeByGamePlayer(player);
        EXPECT_FLOAT_EQ(actor->visionRangeRadius, c.expected) << c.what;
    }
    // The runner's modifiers apply by now, so 12 shows that a null player gets the unscaled base.
    // The last case left the actor at 9, so the value must really be reset.
    actor->SetVisionRangeByGamePlayer(nullptr);
    EXPECT_FLOAT_EQ(actor->visionRangeRadius, 12.0f);
}

TEST(LocalPlayerVision, TargetRadiusAtOnceAndTheShownRadiusBlendedOverHalfASecond) {
    engine::Engine e;
    auto* vision = e.CreateObject("Vision")->AddComponent<LocalPlayerVision>();
    EXPECT_FLOAT_EQ(vision->GetRadius(), 12.0f);
    EXPECT_FLOAT_EQ(vision->TargetRadius(), 12.0f) << "no runner";
    GameRunner* runner = StartRunner(e, 0.5f, 1.5f);
    EXPECT_FLOAT_EQ(vision->TargetRadius(), 12.0f) << "no local player";

    auto* local = e.CreateObject("Local")->AddComponent<GamePlayer>();
    local->role = GamePlayerRole::Crewmate;
    runner->localPlayer = local;
    // MarkAsDirty() takes a new target from the player's current role and effects and restarts the
    // blend. The two steps of 0.25 then fill its 0.5 s, from 12 down to 6.
    vision->MarkAsDirty();
    e.Step(0.25f);
    e.Step(0.25f);
    EXPECT_FLOAT_EQ(vision->ShownRadius(), 6.0f) << "12 x the normal modifier";

    // Lights go out: the target drops at once, the shown radius over 0.5 s.
    local->effects.isAffectedByLights = true;
    vision->MarkAsDirty();
    EXPECT_FLOAT_EQ(vision->GetRadius(), 2.4f);
    EXPECT_FLOAT_EQ(vision->ShownRadius(), 6.0f);
    e.Step(0.25f);
    EXPECT_NEAR(vision->ShownRadius(), (6.0f + 2.4f) / 2, 1e-4f);

    // Repaired half way: the new blend starts from the previous target, so the shown radius jumps.
    local->effects.isAffectedByLights = false;
    // The shown radius was at 4.2, half way from 6 to 2.4; restarting from the old target drops it
    // to 2.4 before it grows again.
    vision->MarkAsDirty();
    EXPECT_FLOAT_EQ(vision->lastRadius, 2.4f);
    EXPECT_FLOAT_EQ(vision->ShownRadius(), 2.4f);
    e.Step(0.25f);
    EXPECT_NEAR(vision->ShownRadius(), (2.4f + 6.0f) / 2, 1e-4f);
    e.Step(0.25f);
    EXPECT_FLOAT_EQ(vision->ShownRadius(), 6.0f);

    // A Turncloak never drops to 2.4.
    local->role = GamePlayerRole::Turncloak;
    local->effects.isAffectedByLights = true;
    vision->MarkAsDirty();
    EXPECT_FLOAT_EQ(vision->GetRadius(), 18.0f);
}

TEST(LocalPlayerVision, TemplatePartsFollowLifeAndDeath) {
    engine::Engine e;
    WorldTemplates::Register(e);
    // Modifiers of 1 keep the radius at 12 throughout, so only the change between life and death
    // can alter what the loop sees.
    GameRunner* runner = StartRunner(e, 1.0f, 1.0f);
    auto* local = e.CreateObject("Local")->AddComponent<GamePlayer>();
    runner->localPlayer = local;
    auto* vision = e.Instantiate<LocalPlayerVision>(WorldTemplates::kVision);
    ASSERT_NE(vision, nullptr);
    e.Step(0.02f);
    ASSERT_TRUE(vision->fieldOfView && vision->fogRevealer && vision->radialOverlay);
    // The second false checks that coming back to life undoes the swap between fog revealer and
    // overlay.
    for (bool dead : {false, true, false}) {
        local->isDead = dead;
        // Two steps of 0.3 outlast the 0.5 s blend, so the radii below are read at rest.
        e.Step(0.3f);
        e.Step(0.3f);
        EXPECT_EQ(vision->fogRevealer->ActiveSelf(), dead);
        EXPECT_EQ(vision->radialOverlay->GetGameObject().ActiveSelf(), !dead);
        EXPECT_FLOAT_EQ(vision->fieldOfView->viewRadius, 12.0f);
        EXPECT_FLOAT_EQ(vision->radialMaterial.GetFloat("_Radius"), 12.0f);
        EXPECT_FALSE(vision->fieldOfView->viewMesh.triangles.empty()) << "the mesh is built dead or alive";
    }
}

}  // namespace
