/*
 * Drives two interactables that hang on another player's object: one that has to be held to raise
 * an unstick event, and one whose reach comes from the match settings. Each test owns an engine
 * and registers the world templates before it instantiates a target under the stuck player or
 * victim. Time is stepped by hand, and the action callbacks are called directly in place of player
 * input. The held target needs its body before Init, and Init before Enable. EventManager is
 * shared by the whole process, so the tests that listen to it take their listener off again at the
 * end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "characters/BaseCharacterEquipment.h"
#include "core/EventManager.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "world/InteractableActor.h"
#include "world/MapInteractableMurder.h"
#include "world/MapInteractableStickyBugs.h"
#include "match/OnUnstickPlayerEvent.h"
#include "world/WorldTemplates.h"
#include "world/LocalInteractablePointerEvent.h"
#include "world/MeshHighlighter.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include <utility>

namespace {

// Keeps the ids in order of arrival, so a test can check who was freed and how many times. It is
// registered by address and has to stay alive while it is registered.
struct Unsticks {
    std::vector<int> ids;
    void On(const OnUnstickPlayerEvent& e) { ids.push_back(e.playerId); }
};

// The local player's actor, from its template, on a player object that the physics moves.
InteractableActor* LocalActor(engine::Engine& e, engine::GameObject** playerOut = nullptr) {
    // playerOut is filled before the template is instantiated, so it is valid even when the
    // function returns null. Callers have to check the returned actor.
    auto* player = e.CreateObject("State(Local)");
    if (playerOut) *playerOut = player;
    player->SetLayer(physics::layer::Player);
    player->AddComponent<physics::Rigidbody>();
    auto* root = e.Instantiate(WorldTemplates::kInteractableActor, &player->GetTransform());
    auto* actor = root ? root->GetComponentInChildren<InteractableActor>(true) : nullptr;
    if (actor) actor->isLocalPlayer = true;
    return actor;
}

TEST(MapInteractableStickyBugs, TheRescueReachesAnActorWhoseActionRangeTouchesTheVolume) {
    // The action capsule (radius 0.8) touches the stuck player's volume (radius 0.5) up to 1.3
    // apart on the ground.
    struct Case {
        // Distance along x from the actor, which stays at the origin. The reach is 0.8 + 0.5 =
        // 1.3, so 1.2 overlaps by 0.1 and 1.4 misses by 0.1.
        float apart;
        bool reached;
    } cases[] = {{0, true}, {1.2f, true}, {1.4f, false}, {2.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.apart);
        // A fresh engine for each case keeps the colliders of the previous case out of the contact
        // test.
        engine::Engine e;
        WorldTemplates::Register(e);
        engine::GameObject* player = nullptr;
        InteractableActor* actor = LocalActor(e, &player);
        ASSERT_NE(actor, nullptr);
        auto* stuck = e.CreateObject("Stuck");
        stuck->GetTransform().SetPosition({c.apart, 0, 0});
        auto* bugs =
            e.Instantiate<MapInteractableStickyBugs>(WorldTemplates::kInteractableStickyBugs, &stuck->GetTransform());
        ASSERT_NE(bugs, nullptr);
        // The body has to be set before Init: without one, Init sets nothing up and Enable leaves
        // the target off.
        bugs->body = stuck->AddComponent<BaseCharacterEquipment>();
        bugs->Init();
        bugs->Enable();
        // Contact follows from stepping the engine, so frames have to run after each move and each
        // enable or disable before ContainsActor is asked.
        e.StepFrames(3);
        EXPECT_EQ(bugs->ContainsActor(*actor), c.reached);
        // The rest starts from an existing contact, which the far cases do not have.
        if (!c.reached) continue;
        // Walking out of contact ends it; disabling drops it too.
        player->GetTransform().SetPosition({c.apart - 3, 0, 0});
        // The player now stands 3 units from the stuck one in either case (1.2 - 3 = -1.8), well
        // beyond the reach of 1.3.
        e.StepFrames(3);
        EXPECT_FALSE(bugs->ContainsActor(*actor)) << "out of contact";
        player->GetTransform().SetPosition({0, 0, 0});
        e.StepFrames(3);
        EXPECT_TRUE(bugs->ContainsActor(*actor)) << "back in contact";
        bugs->Disable();
        e.StepFrames(3);
        EXPECT_FALSE(bugs->ContainsActor(*actor)) << "a disabled target is out of reach";
    }
}

TEST(MapInteractableStickyBugs, AFullHoldRaisesOneEventAndReleaseStartsOver) {
    engine::Engine e;
    WorldTemplates::Register(e);
    Unsticks heard;
    EventManager::Instance()->AddListener(&heard, &Unsticks::On);
    InteractableActor* actor = LocalActor(e);
    ASSERT_NE(actor, nullptr);
    auto* stuck = e.CreateObject("Stuck");
    auto* bugs =
        e.Instantiate<MapInteractableStickyBugs>(WorldTemplates::kInteractableStickyBugs, &stuck->GetTransform());
    ASSERT_NE(bugs, nullptr);
    // The id the event has to carry; it is compared with the recorded list after the full hold.
    bugs->playerId = 5;

    // Init and Enable without a body do no harm, and the same calls work once the body is there,
    // so Init may be repeated.
    bugs->Init();
    bugs->Enable();
    EXPECT_FALSE(bugs->IsOn()) << "no body, no set-up, nothing to enable";

    bugs->body = stuck->AddComponent<BaseCharacterEquipment>();
    bugs->Init();
    bugs->Enable();
    ASSERT_TRUE(bugs->IsOn());
    e.StepFrames(3);
    EXPECT_TRUE(bugs->ContainsActor(*actor)) << "the actor stands on the stuck player";

    // Holding for 4.9 s and letting go empties the ring; 5 s of continuous holding frees the
    // player once and disables the target.
    auto holdFor = [&](int frames, float dt) {
        // Each call reports the hold again before time passes. A hold that is already running goes
        // on rather than restarting, which is why 19 steps and then 1 more add up to a full one.
        bugs->OnHoldAction(*actor);
        for (int i = 0; i < frames; ++i) e.Step(dt);
    };
    // 49 steps of 0.1 s make 4.9 s, and 4.9 / 5 = 0.98. The tolerance absorbs the rounding, as 0.1
    // has no exact binary form.
    holdFor(49, 0.1f);
    EXPECT_TRUE(heard.ids.empty()) << "4.9 s is not enough";
    EXPECT_NEAR(bugs->HoldProgress(), 0.98f, 1e-3f);
    bugs->OnExitAction(*actor);
    EXPECT_FLOAT_EQ(bugs->HoldProgress(), 0.0f);
    // Had the 4.9 s been kept running, this second would carry the hold past 5 s and raise the
    // event.
    e.Step(1.0f);
    EXPECT_TRUE(heard.ids.empty()) << "released: the time no longer counts";

    // 0.25 is exact in binary, so twenty steps sum to exactly 5 s and the event falls on the
    // twentieth, not one step later.
    holdFor(19, 0.25f);
    EXPECT_TRUE(heard.ids.empty()) << "4.75 s";
    holdFor(1, 0.25f);
    EXPECT_EQ(heard.ids, std::vector<int>{5});
    EXPECT_FALSE(bugs->IsOn()) << "a full hold disables the target";
    EXPECT_FLOAT_EQ(bugs->HoldProgress(), 0.0f);
    // 7.5 s is more than a full hold, but the target switched itself off and takes no more time.
    holdFor(30, 0.25f);
    EXPECT_EQ(heard.ids.size(), 1u) << "once per hold";

    // Enable is enough after a full hold; the set-up survives, so Init is not called again.
    bugs->Enable();
    ASSERT_TRUE(bugs->IsOn());
    // 2.5 s, half of a hold, is built up so that disabling has something to reset.
    holdFor(10, 0.25f);
    bugs->Disable();
    EXPECT_FLOAT_EQ(bugs->HoldProgress(), 0.0f) << "disabling resets the progress";
    bugs->Enable();
    // One step from zero gives 0.25 / 5 = 0.05. Had the earlier 2.5 s survived, it would be 0.55.
    holdFor(1, 0.25f);
    EXPECT_NEAR(bugs->HoldProgress(), 0.05f, 1e-4f);
    bugs->OnExitAction(*actor);
    bugs->Disable();
    EXPECT_FALSE(bugs->IsOn());
    ASSERT_TRUE(bugs->container);
    EXPECT_FALSE(bugs->container->ActiveSelf()) << "the ring is hidden";
    EXPECT_FALSE(bugs->Enabled());
    holdFor(40, 0.25f);
    EXPECT_EQ(heard.ids.size(), 1u) << "a disabled target frees nobody";
    EXPECT_FALSE(bugs->ContainsActor(*actor));
    // The recorder is a local and the event manager outlives it, so the registration has to go
    // first.
    EventManager::Instance()->RemoveListener(&heard, &Unsticks::On);
}

TEST(MapInteractableMurder, RangeFromTheRunnerAndEnableDisable) {
    engine::Engine e;
    WorldTemplates::Register(e);
    auto* runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
    runner->NetworkStart();
    // Has to be set before Init, which copies it into the target's custom range.
    runner->settings.murderDistance = 2;
    // A bare actor without a rigidbody is enough. This range is worked out from positions at the
    // moment of the call, so the test steps no frames.
    auto* actor = e.CreateObject("Actor")->AddComponent<InteractableActor>();
    auto* victim = e.CreateObject("Victim");
    victim->GetTransform().SetPosition({10, 0, 10});
    auto* target = e.Instantiate<MapInteractableMurder>(WorldTemplates::kInteractableMurder, &victim->GetTransform());
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->type, InteractableType::MurderPlayer);
    target->Init();
    EXPECT_FLOAT_EQ(target->customRangeActive, 2.0f);
    EXPECT_TRUE(target->allowCustomRangeActive);
    EXPECT_FALSE(target->HasBodyEquipment());
    target->SetBodyEquipment(victim->AddComponent<BaseCharacterEquipment>());
    EXPECT_TRUE(target->HasBodyEquipment());

    struct Case {
        engine::Vector3 at;
        bool inside;
    };
    // Squared 3D distance against the murder distance squared: exactly at it counts, height counts.
    const Case cases[] = {
        {{10, 0, 12}, true}, {{10, 5, 11.9f}, false}, {{11.2f, 1.6f, 10}, true}, {{12.1f, 0, 10}, false}};
    // The victim is at (10, 0, 10) and the limit is 2 * 2 = 4. (11.2, 1.6, 10) gives 1.44 + 2.56 =
    // 4 and is inside; (10, 5, 11.9) is only 1.9 away on the ground, but height adds 25 and puts
    // it out.
    for (const Case& c : cases) {
        actor->GetTransform().SetPosition(c.at);
        EXPECT_EQ(target->ContainsActor(*actor), c.inside) << c.at.x << "," << c.at.y << "," << c.at.z;
    }

    // One unit away is within the range of 2, so the refusal after Disable comes from the
    // disabling and not from the distance.
    actor->GetTransform().SetPosition({10, 0, 11});
    target->SetHighlighted(true);
    target->Disable();
    EXPECT_FALSE(target->IsOn());
    EXPECT_FALSE(target->IsHighlighted());
    EXPECT_FALSE(target->Enabled());
    EXPECT_TRUE(target->GetGameObject().ActiveSelf()) << "only the component and its volume are off";
    EXPECT_FALSE(target->ContainsActor(*actor));

    // Enabling refreshes the range from the match.
    runner->settings.murderDistance = 1;
    // Range() and customRangeActive are separate values. The actor one unit away is outside 0.5
    // but still counts below, because the custom range of 1 taken from the match decides.
    target->SetMurderDistance(0.5f);
    EXPECT_FLOAT_EQ(target->Range(), 0.5f) << "the capsule";
    target->Enable();
    EXPECT_TRUE(target->IsOn());
    EXPECT_TRUE(target->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(target->customRangeActive, 1.0f);
    EXPECT_TRUE(target->ContainsActor(*actor)) << "exactly at the distance";
    // A changed setting reaches the target only when it goes from disabled to enabled, so 1 stays
    // in force here.
    runner->settings.murderDistance = 3;
    target->Enable();
    EXPECT_FLOAT_EQ(target->customRangeActive, 1.0f) << "enabling an enabled one changes nothing";
    // A negative distance is clamped to zero.
    target->SetMurderDistance(-4.0f);
    EXPECT_FLOAT_EQ(target->Range(), 0.0f);
}

// The rescue ring, the HUD arrow request and the highlight of a stuck player; the outline of a
// murder victim written into its body's renderers.
TEST(MapInteractableStickyBugs, RingArrowAndHighlight) {
    engine::Engine e;
    WorldTemplates::Register(e);
    // Requests in the order raised, each with its target and whether the arrow is to show.
    std::vector<std::pair<const InteractableObject*, bool>> arrows;
    // The handler writes into the local vector by reference, so the returned subscription is kept
    // to remove it before the vector dies.
    const auto sub = EventManager::Instance()->Subscribe<LocalInteractablePointerEvent>(
        [&](const LocalInteractablePointerEvent& ev) { arrows.emplace_back(ev.interactable, ev.active); });
    auto* actor = e.CreateObject("Actor")->AddComponent<InteractableActor>();
    auto* stuck = e.CreateObject("Stuck");
    auto* bodyObject = engine::GameObject::Create("Body", &stuck->GetTransform());
    // The renderer sits on the object that receives the body equipment; the highlight is read back
    // from it.
    auto* part = bodyObject->AddComponent<render::MeshRenderer>();
    auto* bugs =
        e.Instantiate<MapInteractableStickyBugs>(WorldTemplates::kInteractableStickyBugs, &stuck->GetTransform());
    ASSERT_NE(bugs, nullptr);
    bugs->body = bodyObject->AddComponent<BaseCharacterEquipment>();
    bugs->Init();
    ASSERT_TRUE(bugs->highlighter && bugs->imageProgress && bugs->container && bugs->canvas);
    bugs->Enable();
    EXPECT_TRUE(bugs->container->ActiveSelf());
    EXPECT_TRUE(bugs->requiredPointerOnMap);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0], (std::pair<const InteractableObject*, bool>{bugs, true}));

    // Reads the renderer's values anew on each call, since a block fetched earlier would not show
    // later changes.
    auto block = [&] {
        render::MaterialPropertyBlock b;
        part->GetPropertyBlock(b);
        return b;
    };
    bugs->OnActionHihglight(*actor, true);
    EXPECT_FLOAT_EQ(block().GetFloat(MeshHighlighter::kHighlightIntensity), 0.25f);
    EXPECT_EQ(block().GetColor(MeshHighlighter::kHighlightColor), bugs->hihglightColor);
    bugs->OnHoldAction(*actor);
    for (int i = 0; i < 10; ++i) e.Step(0.1f);
    EXPECT_NEAR(bugs->imageProgress->FillAmount(), 0.2f, 1e-3f) << "1 s of 5";
    // No OnExitAction is sent: losing the highlight ends the hold by itself.
    bugs->OnActionHihglight(*actor, false);
    EXPECT_FLOAT_EQ(bugs->imageProgress->FillAmount(), 0) << "losing the target empties the ring";
    EXPECT_FLOAT_EQ(block().GetFloat(MeshHighlighter::kOutlineWidth), MeshHighlighter::DEFAULT_OUTLINE_THICKNESS);
    EXPECT_FALSE(bugs->isHolding);

    bugs->Disable();
    EXPECT_FALSE(bugs->container->ActiveSelf());
    EXPECT_FALSE(bugs->requiredPointerOnMap);
    ASSERT_EQ(arrows.size(), 2u);
    EXPECT_EQ(arrows[1], (std::pair<const InteractableObject*, bool>{bugs, false}));
    EventManager::Instance()->Unsubscribe<LocalInteractablePointerEvent>(sub);
}

TEST(MapInteractableMurder, OutlinesTheVictimsBodyOnAChange) {
    engine::Engine e;
    WorldTemplates::Register(e);
    auto* actor = e.CreateObject("Actor")->AddComponent<InteractableActor>();
    auto* victim = e.CreateObject("Victim");
    auto* bodyObject = engine::GameObject::Create("Body", &victim->GetTransform());
    auto* part = bodyObject->AddComponent<render::MeshRenderer>();
    auto* target = e.Instantiate<MapInteractableMurder>(WorldTemplates::kInteractableMurder, &victim->GetTransform());
    ASSERT_NE(target, nullptr);
    // Neither Init nor Enable is called in this test; the outline needs only the body.
    target->SetBodyEquipment(bodyObject->AddComponent<BaseCharacterEquipment>());
    ASSERT_TRUE(target->HasBodyEquipment());
    auto width = [&] {
        render::MaterialPropertyBlock b;
        part->GetPropertyBlock(b);
        return b.GetFloat(MeshHighlighter::kOutlineWidth);
    };
    struct Step {
        bool active;
        float width;
    };
    // Repeating true must leave the width at 0.0025 instead of adding to it. The last step leaves
    // the outline on, so that Disable has something to clear.
    for (const Step& s : {Step{true, 0.0025f}, Step{true, 0.0025f}, Step{false, 0.001f}, Step{true, 0.0025f}}) {
        target->OnActionHihglight(*actor, s.active);
        EXPECT_FLOAT_EQ(width(), s.width) << s.active;
        EXPECT_EQ(target->isActionHighlighted, s.active);
    }
    target->Disable();
    EXPECT_FLOAT_EQ(width(), 0.001f) << "disabling clears the outline";
    EXPECT_FALSE(target->isActionHighlighted);
}

}  // namespace
