/*
 * Covers the vents from both sides: what a player may ask of them, and how they react to reported
 * moves. Using a vent or travelling raises an input event, which the fixture records as a short
 * text such as "enter 1". In the other direction, tests raise OnVentIdUpdatedEvent or a local
 * player state and read the open sprite, the collider or the running sounds. Nothing here turns a
 * request into a move, so tests set inVentId themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/audio/AudioManager.h"
#include "core/input/InputEvents.h"
#include "platform/audio/AudioSource.h"
#include "platform/tween/TweenSystem.h"
#include "match/GamePlayerEvents.h"
#include "platform/engine/GameObject.h"
#include "tests/world/WorldMatchFixture.h"
#include "world/InteractableActor.h"
#include "world/LocalMapVent.h"

namespace {

struct VentMatch : WorldMatch {
    std::vector<std::string> requests;
    InteractableActor* actor = nullptr;

    // The base has to run first, since it provides the local player and the runner used here. The
    // actor is placed below the local player, and that parent is what sets it apart from another
    // player's actor later on.
    void SetUp() override {
        WorldMatch::SetUp();
        local->role = GamePlayerRole::Turncloak;
        runner->data.currentState = GameState::InGame;
        actor = engine::GameObject::Create("Actor", &local->GetTransform())->AddComponent<InteractableActor>();
        EventManager::Instance()->AddListener(this, &VentMatch::OnEnter);
        EventManager::Instance()->AddListener(this, &VentMatch::OnLeave);
        EventManager::Instance()->AddListener(this, &VentMatch::OnTravel);
    }
    void TearDown() override {
        EventManager::Instance()->RemoveListener(this, &VentMatch::OnEnter);
        EventManager::Instance()->RemoveListener(this, &VentMatch::OnLeave);
        EventManager::Instance()->RemoveListener(this, &VentMatch::OnTravel);
    }
    void OnEnter(const InputCastEnterVentEvent& e) { requests.push_back("enter " + std::to_string(e.ventId)); }
    void OnLeave(const InputCastLeaveVentEvent& e) { requests.push_back("leave " + std::to_string(e.ventId)); }
    void OnTravel(const InputCastTravelVentEvent& e) { requests.push_back("travel " + std::to_string(e.ventId)); }

    LocalMapVent* Vent(uint8_t id, uint8_t network = 1) {
        auto* v = e.CreateObject("Vent")->AddComponent<LocalMapVent>();
        v->id = id;
        v->network = network;
        return v;
    }
    // Hands over the requests and leaves the list empty, so each check sees only what came since
    // the last one.
    std::vector<std::string> Take() { return std::exchange(requests, {}); }
};

using Requests = std::vector<std::string>;

TEST_F(VentMatch, UsingAVentAsksToEnterOrLeaveIt) {
    LocalMapVent* a = Vent(1);
    LocalMapVent* b = Vent(2);
    a->OnTriggerAction(*actor);
    EXPECT_EQ(Take(), Requests{"enter 1"});
    // With the player in vent 1, using vent 1 asks to leave, while using vent 2 still asks to
    // enter.
    local->inVentId = 1;
    a->OnTriggerAction(*actor);
    b->OnTriggerAction(*actor);
    EXPECT_EQ(Take(), (Requests{"leave 1", "enter 2"}));

    // Nobody else gets a request through.
    local->role = GamePlayerRole::Crewmate;
    // Three refusals follow: a wrong role, a meeting and another player's actor. Role and state
    // are put back before the next attempt, and the other player gets the right role, so each
    // refusal has a single cause.
    a->OnTriggerAction(*actor);
    local->role = GamePlayerRole::Turncloak;
    runner->data.currentState = GameState::MeetingReport;
    a->OnTriggerAction(*actor);
    runner->data.currentState = GameState::InGame;
    auto* other = e.CreateObject("Other")->AddComponent<GamePlayer>();
    other->role = GamePlayerRole::Turncloak;
    auto* otherActor = engine::GameObject::Create("Actor", &other->GetTransform())->AddComponent<InteractableActor>();
    a->OnTriggerAction(*otherActor);
    EXPECT_EQ(Take(), Requests{});
}

TEST_F(VentMatch, TravelStaysWithinANetwork) {
    LocalMapVent* from = Vent(1, 1);
    LocalMapVent* near = Vent(2, 1);
    LocalMapVent* far = Vent(3, 2);
    near->TriggerTravelToVent();
    EXPECT_EQ(Take(), Requests{}) << "not in a vent";

    local->inVentId = 1;
    // Highlighted so that a reset can be seen: the refused trip to the other network has to leave
    // the highlight on, and the accepted one has to clear it.
    from->OnRangeHighlight(true);
    far->TriggerTravelToVent();
    EXPECT_EQ(Take(), Requests{});
    EXPECT_TRUE(from->IsRangeHighlighted());
    near->TriggerTravelToVent();
    EXPECT_EQ(Take(), Requests{"travel 2"});
    EXPECT_FALSE(from->IsRangeHighlighted()) << "the vent left behind is reset";
}

TEST_F(VentMatch, OpensWhenSomeoneComesInOrOutAndFollowsTheLocalRole) {
    LocalMapVent* vent = Vent(5);
    // Reports a move of player 2, where vent id 0 means outside. 0 to 5 is going in, 4 to 5 is
    // travel between vents, and 5 to 0 is coming out.
    auto moved = [&](uint8_t from, uint8_t to, bool animate) {
        OnVentIdUpdatedEvent ev;
        ev.playerId = 2;
        ev.oldVentId = from;
        ev.newVentId = to;
        ev.playAnimation = animate;
        EventManager::Instance()->Trigger(ev);
    };
    moved(0, 5, false);
    EXPECT_FALSE(vent->IsShowingOpenSprite()) << "forced moves do not animate";
    moved(4, 5, true);
    EXPECT_FALSE(vent->IsShowingOpenSprite()) << "travel does not animate";
    moved(0, 5, true);
    EXPECT_TRUE(vent->IsShowingOpenSprite());
    // 40 frames of 0.02 s make 0.8 s, enough for the vent to close by itself.
    for (int i = 0; i < 40; ++i) e.Step(0.02f);
    EXPECT_FALSE(vent->IsShowingOpenSprite()) << "closed again after its time";
    moved(5, 0, true);
    EXPECT_TRUE(vent->IsShowingOpenSprite());
    vent->Reset();
    EXPECT_FALSE(vent->IsShowingOpenSprite());
    // Runs the same 0.8 s after the Reset, so that a timer left over from the last opening would
    // have time to act.
    for (int i = 0; i < 40; ++i) e.Step(0.02f);
    EXPECT_FALSE(vent->IsShowingOpenSprite());

    GameLocalPlayerStateUpdatedEvent state;
    state.isTurncloak = false;
    EventManager::Instance()->Trigger(state);
    EXPECT_FALSE(vent->IsColliderEnabled()) << "a crew member cannot reach it";
    state.isTurncloak = true;
    EventManager::Instance()->Trigger(state);
    EXPECT_FALSE(vent->IsColliderEnabled()) << "no mode yet";
    // The collider needs both the right role and a mode with vents. The state event is raised
    // again after each change of mode, and the collider is read after that event.
    runner->OnConfigUpdated(GameRunnerSettings{});  // core: vents
    EventManager::Instance()->Trigger(state);
    EXPECT_TRUE(vent->IsColliderEnabled());
    GameRunnerSettings hangout;
    hangout.mode = GameMode::Hangout;
    runner->OnConfigUpdated(hangout);
    EventManager::Instance()->Trigger(state);
    EXPECT_FALSE(vent->IsColliderEnabled()) << "a mode without vents";
}

// The local player's own vent trips are heard: the enter sound 0.3 s after going in from outside,
// the close sound at once on leaving; others' trips only open the vent.
TEST_F(VentMatch, LocalTripsAreHeardWithTheEnterSoundDelayed) {
    tween::TweenSystem::ManagerOf(e);
    LocalMapVent* vent = Vent(4);
    e.Step(0.02f);
    // Counts entries with this name that still have an audio source, so a sound played twice at
    // the same time would show as 2.
    auto heard = [](const char* name) {
        size_t n = 0;
        for (const auto& s : AudioManager::Instance()->runningSources) n += s.name == name && s.audioSource;
        return n;
    };
    // wasOutside is derived from the old id, so leaving vent 4 reports false and entering from 0
    // reports true.
    auto update = [&](uint8_t from, uint8_t to, bool isLocal) {
        OnVentIdUpdatedEvent u;
        u.playerId = isLocal ? 1 : 2;
        u.oldVentId = from;
        u.newVentId = to;
        u.wasOutside = from == 0;
        u.isLocalPlayer = isLocal;
        u.playAnimation = true;
        EventManager::Instance()->Trigger(u);
    };
    update(0, 4, false);
    EXPECT_TRUE(vent->IsShowingOpenSprite());
    // Longer than the 0.3 s delay, so the silence cannot be a sound that is merely still to come.
    e.Step(0.4f);
    EXPECT_EQ(heard(LocalMapVent::kEnterSound), 0u) << "another player's trip is silent";

    update(0, 4, true);
    e.Step(0.2f);
    EXPECT_EQ(heard(LocalMapVent::kEnterSound), 0u) << "not before 0.3 s";
    // 0.2 + 0.15 = 0.35 s, just past the delay.
    e.Step(0.15f);
    EXPECT_EQ(heard(LocalMapVent::kEnterSound), 1u);
    // No frame runs between this event and the check, so the close sound has to start while the
    // event is being handled.
    update(4, 0, true);
    EXPECT_EQ(heard(LocalMapVent::kCloseSound), 1u) << "at once";
}

}  // namespace
