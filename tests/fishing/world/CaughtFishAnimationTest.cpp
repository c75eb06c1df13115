// The character controller's catch: played from the hooked pose, and leaving it tells the hook,
// which ends the catch reaction before its 3 s run out.
#include <gtest/gtest.h>

#include "characters/BodyAnimator.h"
#include "characters/CharacterBody.h"
#include "characters/CharacterTemplates.h"
#include "characters/IdleStateMachineBehaviour.h"
#include "fishing/OnCaughtFishStateMachineBehaviour.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/engine/Engine.h"
#include "world/LocalPlayerAnimationHook.h"
#include "world/WorldTemplates.h"

namespace {

TEST(CaughtFishAnimation, LeavingTheCatchStateEndsTheReactionOnceAndOnlyAfterAHook) {
    struct Case {
        const char* name;
        const char* flag;
        bool hooked;
        const char* state;
        int ends;
    };
    const Case cases[] = {
        {"a catch from the hooked pose", "CaughtFish", true, "CaughtFish", 1},
        {"a big catch", "CaughtBigFish", true, "CaughtBigFish", 1},
        {"a catch flag without a hooked fish plays nothing", "CaughtFish", false, "Fishing", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine e;
        WorldTemplates::Register(e);
        CharacterTemplates::Register(e);
        CharacterAnimation::RegisterBehaviours(e);
        OnCaughtFishStateMachineBehaviour::Register(e);
        auto* pose = e.CreateObject("State(Predicted)");
        auto* bodyGo = engine::GameObject::Create("CharacterBody", &pose->GetTransform());
        auto* body = bodyGo->AddComponent<CharacterBody>();
        body->Init();
        body->SetGendre(DataCosmeticGender::Male, true, false);
        BodyAnimator* a = body->GetAnimator();
        ASSERT_NE(a, nullptr);
        auto* hook = a->GetGameObject().AddComponent<LocalPlayerAnimationHook>();
        a->SetController(animation::AnimationLibrary::Of(e).GetController(CharacterAnimation::kController));
        int ends = 0;
        hook->onCaughtFishAnimationEnd.Subscribe(&ends, [&] { ++ends; });

        a->SetBool("IsFishing", true);
        e.Step(0.05f);
        e.Step(0.05f);
        EXPECT_TRUE(a->IsInState("Fishing"));
        if (c.hooked) {
            a->SetTrigger("FishHooked");
            e.Step(0.05f);
            e.Step(0.05f);
        }
        // What the handler sets on a catch.
        a->SetTrigger("ReleaseRod");
        a->SetBool(c.flag, true);
        e.Step(0.05f);
        e.Step(0.05f);
        EXPECT_TRUE(a->IsInState(c.state));
        for (int i = 0; i < 30; ++i) e.Step(0.05f);  // the 1 s catch and a little more
        EXPECT_EQ(ends, c.ends);
        // Still flagged and still fishing: back at the rod, the catch is not played again.
        for (int i = 0; i < 40; ++i) e.Step(0.05f);
        EXPECT_EQ(ends, c.ends);
        EXPECT_TRUE(a->IsInState("Fishing"));
    }
}

}  // namespace
