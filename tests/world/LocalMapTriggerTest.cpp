/*
 * Takes the admin map trigger through its life: inert at first, armed by InitAndHookUp, switched
 * on and off by the play state, and inert again after Reset. The fixture counts the open events
 * the trigger raises, and State sends the state changes it listens to.
 */
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/input/InputEvents.h"
#include "match/GameRunnerEvents.h"
#include "tests/world/WorldMatchFixture.h"
#include "world/InteractableActor.h"
#include "world/Layers.h"
#include "world/LocalMapAdminMinimapTrigger.h"

namespace {

struct TriggerMatch : WorldMatch {
    int opened = 0;
    void OnOpen(const InputOpenAdminMapEvent&) { ++opened; }
    void State(GameState s) { RaiseState(s); }
};

TEST_F(TriggerMatch, AdminMapFollowsThePlayStateAndIsRateLimited) {
    // The test body belongs to a class derived from TriggerMatch, so the cast gives the listener
    // the same type as its handler. RemoveListener below uses the same form.
    EventManager::Instance()->AddListener(static_cast<TriggerMatch*>(this), &TriggerMatch::OnOpen);
    runner->OnConfigUpdated(GameRunnerSettings{});  // core: admin map
    auto* trigger = e.CreateObject("Admin")->AddComponent<LocalMapAdminMinimapTrigger>();
    auto* actor = e.CreateObject("Actor")->AddComponent<InteractableActor>();
    EXPECT_EQ(trigger->GetGameObject().Layer(), Layers::Interactuable);

    trigger->OnTriggerAction(*actor);
    EXPECT_EQ(opened, 0) << "inert until armed";
    trigger->InitAndHookUp();
    trigger->InitAndHookUp();  // once more at a round start: one listener
    State(GameState::InGame);
    EXPECT_TRUE(trigger->IsInteractable());
    // The actions fall between 0 and 0.38 s, which leaves room for one open at the start and one
    // after 0.2 s, but not for a third.
    for (int frame = 0; frame < 20; ++frame) {
        trigger->OnTriggerAction(*actor);
        e.Step(0.02f);
    }
    EXPECT_EQ(opened, 2) << "one open per 0.2 s";

    trigger->OnRangeHihglight(*actor, true);
    State(GameState::MeetingReport);
    EXPECT_FALSE(trigger->IsInteractable());
    EXPECT_FALSE(trigger->IsRangeHighlighted());
    State(GameState::InGame);
    EXPECT_TRUE(trigger->IsInteractable()) << "no re-arming needed";

    trigger->Reset();
    EXPECT_FALSE(trigger->IsInteractable());
    EXPECT_FALSE(trigger->HasInteraction());
    EXPECT_FALSE(trigger->IsColliderEnabled());
    const int before = opened;
    // Waits 0.4 s, well past the rate limit, so that a missing open can only be due to the Reset.
    for (int frame = 0; frame < 20; ++frame) e.Step(0.02f);
    trigger->OnTriggerAction(*actor);
    EXPECT_EQ(opened, before);
    EventManager::Instance()->RemoveListener(static_cast<TriggerMatch*>(this), &TriggerMatch::OnOpen);
}

}  // namespace
