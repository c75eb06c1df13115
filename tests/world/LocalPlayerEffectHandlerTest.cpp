/*
 * Tests the timed status effects shown on a player. EnableEffect starts or restarts an effect and
 * builds its object below the drawn transform, and FrameStep counts the time down, updates the
 * radial timer and removes what has run out. Templates have to be registered with the engine
 * before the first effect is enabled, which both tests do at the start.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "world/LocalPlayerEffectHandler.h"
#include "world/PlayerStatusEffect.h"
#include "world/WorldTemplates.h"

namespace {

TEST(LocalPlayerEffectHandler, CountsDownRestartsKeepsEndlessAndRemoves) {
    engine::Engine e;
    WorldTemplates::Register(e);
    auto* drawn = e.CreateObject("State(Predicted)");
    LocalPlayerEffectHandler effects(&drawn->GetTransform());

    effects.EnableEffect("Blinded", 2.0f);
    // A duration of 0 makes the effect endless: its remaining time is infinite, and even a step of
    // 1000 s does not end it.
    effects.EnableEffect("Frozen", 0);
    ASSERT_TRUE(effects.HasEffect("Blinded"));
    engine::GameObject* blinded = effects.EffectObject("Blinded");
    ASSERT_NE(blinded, nullptr);
    EXPECT_EQ(blinded->GetTransform().Parent(), &drawn->GetTransform());
    EXPECT_EQ(blinded->GetComponent<PlayerStatusEffect>()->effectName, "Blinded");
    EXPECT_EQ(drawn->GetTransform().ChildCount(), 2);

    effects.FrameStep(1.5f);
    EXPECT_FLOAT_EQ(effects.Remaining("Blinded"), 0.5f);
    // The fill is the share of time left: (2 - 1.5) / 2 = 0.25.
    EXPECT_FLOAT_EQ(blinded->GetComponent<PlayerStatusEffect>()->fill, 0.25f) << "the radial timer";
    // Reads the value from the renderer's property block on each call, so it reflects the latest
    // frame step.
    auto arc = [&] {
        render::MaterialPropertyBlock block;
        blinded->GetTransform()
            .Find("EffectTimer")
            ->GetGameObject()
            .GetComponent<render::SpriteRenderer>()
            ->GetPropertyBlock(block);
        return block.GetFloat("_Arc1");
    };
    EXPECT_FLOAT_EQ(arc(), 270) << "(1 - 0.5 / 2) x 360";

    effects.EnableEffect("Blinded", 2.0f);  // restarted, not doubled
    // The same object is reused on a restart, so pointers to it stay good while the effect lasts.
    EXPECT_EQ(effects.EffectObject("Blinded"), blinded);
    EXPECT_EQ(drawn->GetTransform().ChildCount(), 2);
    EXPECT_FLOAT_EQ(effects.Remaining("Blinded"), 2.0f);

    effects.FrameStep(1.0f);
    // Two steps of 1 s bring the remaining 2 s to exactly 0, which already counts as run out.
    effects.FrameStep(1.0f);
    EXPECT_FALSE(effects.HasEffect("Blinded")) << "removed at 0";
    EXPECT_FALSE(blinded->IsAlive());
    // An effect that is not there has 0 left, unlike an endless one.
    EXPECT_EQ(effects.Remaining("Blinded"), 0.0f);

    effects.FrameStep(1000.0f);
    EXPECT_TRUE(effects.HasEffect("Frozen"));
    EXPECT_TRUE(std::isinf(effects.Remaining("Frozen")));
    effects.EnableEffect("Frozen", 1.0f);  // an endless effect can be given an end
    effects.FrameStep(1.0f);
    EXPECT_EQ(effects.Count(), 0u);
}

TEST(LocalPlayerEffectHandler, EffectsGoneWithTheirPlayerAreDropped) {
    engine::Engine e;
    WorldTemplates::Register(e);
    auto* drawn = e.CreateObject("State(Predicted)");
    LocalPlayerEffectHandler effects(&drawn->GetTransform());
    effects.EnableEffect("Blinded", 5.0f);
    // The effect's object goes with its parent. The next FrameStep then drops the entry although
    // nearly 5 s were left on it.
    engine::Destroy(drawn);
    e.Step(0.02f);
    effects.FrameStep(0.1f);
    EXPECT_FALSE(effects.HasEffect("Blinded"));
    effects.EnableEffect("Frozen", 1.0f);  // no parent left: counted, nothing built at the root
    EXPECT_TRUE(effects.HasEffect("Frozen"));
    EXPECT_EQ(effects.EffectObject("Frozen"), nullptr);
}

}  // namespace
