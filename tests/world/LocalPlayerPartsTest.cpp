/*
 * Drives the parts that make up a player in the world and checks what shows from outside: which
 * listeners run, which sounds play, how sprites sort, how bodies fade and when objects go. Tests
 * that need a scene create their own Engine, register templates before instantiating them, and
 * move time on with Step, which also completes a Destroy. Sounds, game data and events are reached
 * through Instance() and not through the engine, so a test fetches or raises what it needs itself.
 */
#include <gtest/gtest.h>

#include "characters/BodyAnimator.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterBody.h"
#include "core/EventManager.h"
#include "characters/CharacterTemplates.h"
#include "core/data/DataService.h"
#include "core/audio/AudioManager.h"
#include "core/data/DataCosmetic.h"
#include "core/data/DataMap.h"
#include "platform/audio/AudioSource.h"
#include "core/pools/PoolableObject.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "world/AnimationEvent.h"
#include "world/InteractableActor.h"
#include "world/LocalMurderedBody.h"
#include "world/LocalPlayerAnimationHook.h"
#include "world/LocalPlayerFootsteps.h"
#include "world/LocalPlayerMonsterSpacialSound.h"
#include "world/LocalPlayerVision.h"
#include "world/SortableRenderer.h"
#include "world/WorldTemplates.h"

namespace {

// Listeners may change the list from inside a callback. A removal counts at once, even for a
// listener still to come in this firing, while an addition waits.
TEST(AnimationEvent, UnsubscribingWhileFiringSkipsTheRemovedOnes) {
    AnimationEvent event;
    std::vector<int> calls;
    int owner = 0;
    // The first callback holds this by reference, so it is declared before it and must be filled
    // in before Invoke.
    AnimationEvent::Token second = 0;
    event.Subscribe(&owner, [&] {
        calls.push_back(1);
        event.Unsubscribe(second);
        event.Subscribe(nullptr, [&] { calls.push_back(9); });  // waits for the next firing
    });
    second = event.Subscribe(nullptr, [&] { calls.push_back(2); });
    // An empty callback is turned down with token 0.
    EXPECT_EQ(event.Subscribe(nullptr, nullptr), 0u);
    event.Invoke();
    EXPECT_EQ(calls, std::vector<int>{1});
    // Removing by owner takes out the first callback, so the second firing runs just the one added
    // during the first. Had it stayed, another 1 would come before the 9.
    event.Unsubscribe(static_cast<const void*>(&owner));
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 9}));
}

TEST(LocalPlayerFootsteps, HearsEachHookOnceUntilCleared) {
    engine::Engine e;
    auto* body = e.CreateObject("Body");
    auto* hook = body->AddComponent<LocalPlayerAnimationHook>();
    auto* other = e.CreateObject("Other")->AddComponent<LocalPlayerAnimationHook>();
    auto* steps = e.CreateObject("Feet")->AddComponent<LocalPlayerFootsteps>();
    auto* drawn = e.CreateObject("State(Predicted)");
    // The x of 4 is what the sound position is compared with below; a sound left at the origin
    // would fail.
    drawn->GetTransform().SetPosition({4, 0, 6});
    steps->playerTransform = &drawn->GetTransform();
    steps->isLocalPlayer = true;  // the local player hears its own steps
    steps->GetTransform().SetPosition({4, 0, 6});

    steps->AddAnimationComponent(hook);
    steps->AddAnimationComponent(hook);
    steps->AddAnimationComponent(other);
    steps->AddAnimationComponent(nullptr);
    hook->FootTouchesGround();
    other->FootTouchesGround();
    // This raises another of the hook's events, which must not count as a step: the total stays at
    // 2.
    hook->CaughtFishAnimationEnd();
    EXPECT_EQ(steps->StepsHeard(), 2);
    const auto& played = AudioManager::Instance()->runningSources;
    ASSERT_EQ(played.size(), 2u);
    for (const auto& sound : played) {
        EXPECT_EQ(sound.name.rfind("Sounds/FS/FS_", 0), 0u) << sound.name;
        // The clip number is the last two characters, so a name ending in 07 gives 7.
        int n = std::stoi(sound.name.substr(sound.name.size() - 2));
        EXPECT_TRUE(n >= 1 && n <= 12) << sound.name;
        EXPECT_TRUE(sound.isPositional);
        EXPECT_NEAR(sound.audioSource->GetTransform().Position().x, 4.0f, 1e-4f) << "heard where the player is";
    }

    // The body type is taken when a step is heard, so the change shows in the next one. With the
    // first hook cleared, just the other gets through: 2 + 1 = 3.
    steps->currentBodyType = BodyTypes::Alien;
    steps->ClearAnimationComponent(hook);
    hook->FootTouchesGround();
    other->FootTouchesGround();
    EXPECT_EQ(steps->StepsHeard(), 3);
    EXPECT_EQ(steps->LastStepBodyType(), BodyTypes::Alien);

    // The hook outlives its listener here, so the listener has to unsubscribe as it goes, or a
    // later footstep would call into a destroyed component.
    engine::Destroy(&steps->GetGameObject());
    e.Step(0.02f);
    EXPECT_EQ(other->onFootTouchesGround.Count(), 0u) << "a destroyed listener leaves the hook";
}

TEST(WorldTemplates, BuildEveryPartOnce) {
    engine::Engine e;
    WorldTemplates::Register(e);
    WorldTemplates::Register(e);  // a second time changes nothing
    auto* parent = e.CreateObject("State(Predicted)");
    auto& at = parent->GetTransform();
    // Passing true makes the search include inactive children, so a part that starts switched off
    // is still found.
    EXPECT_NE(e.Instantiate(WorldTemplates::kVision, &at)->GetComponentInChildren<LocalPlayerVision>(true), nullptr);
    EXPECT_NE(e.Instantiate(WorldTemplates::kInteractableActor, &at)->GetComponentInChildren<InteractableActor>(true),
              nullptr);
    EXPECT_NE(e.Instantiate<LocalMurderedBody>(WorldTemplates::kMurderedBody), nullptr);
    EXPECT_NE(e.Instantiate<LocalPlayerMonsterSpacialSound>(WorldTemplates::kMonsterSpacialAudio), nullptr);
    for (const char* pooled : {WorldTemplates::kStunEffect, WorldTemplates::kDeaccelerationEffect})
        EXPECT_NE(e.Instantiate<PoolableObject>(pooled, &at), nullptr) << pooled;
}

// Order matters: templates and catalogue first, then the look through SetBodyData, then Init,
// which builds both copies from it.
TEST(LocalMurderedBody, BuildsCorpseAndGhostInTheVictimsLook) {
    engine::Engine e;
    WorldTemplates::Register(e);
    CharacterTemplates::Register(e);
    DataService::Instance()->FetchGameData();  // the packaged catalogue
    auto* body = e.Instantiate<LocalMurderedBody>(WorldTemplates::kMurderedBody);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->type, InteractableType::BodyReport);
    CharacterBody::Outfit outfit{{DataCosmeticType::Hat, DataService::Instance()->GetCosmeticById(1001)}};
    body->playerId = 4;
    body->targetRotation = {0, 90, 0};
    body->SetBodyData(DataCosmeticGender::Female, engine::Color::Green(), outfit);
    body->Init();
    body->Init();  // rebuilding keeps one of each
    ASSERT_TRUE(body->Corpse() && body->Ghost());
    e.Step(0.02f);
    // Inactive bodies are counted too, after a step. Two Init calls would leave four if the first
    // pair stayed.
    EXPECT_EQ(body->GetGameObject().GetComponentsInChildren<CharacterBody>(true).size(), 2u);
    EXPECT_EQ(body->Corpse()->CurrentType(), DataCosmeticGender::Female);
    EXPECT_EQ(body->Corpse()->GetCosmeticEquipped().at(DataCosmeticType::Hat)->id, 1001);
    EXPECT_FALSE(body->Corpse()->IsGhost());
    EXPECT_TRUE(body->Ghost()->IsGhost());
    EXPECT_EQ(body->Ghost()->GetCosmeticEquipped().at(DataCosmeticType::Hat)->id, 1001);
    EXPECT_NEAR(body->Corpse()->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    // Both copies sit 0.35 behind the root; the corpse plays the killed animation, the ghost its
    // rise, through the packaged character controller.
    for (CharacterBody* copy : {body->Corpse(), body->Ghost()}) {
        const engine::Vector3 at = copy->GetTransform().LocalPosition();
        EXPECT_NEAR(at.x, 0, 1e-5f);
        EXPECT_NEAR(at.y, 0, 1e-5f);
        EXPECT_NEAR(at.z, -0.35f, 1e-5f);
        ASSERT_NE(copy->GetAnimator(), nullptr);
        EXPECT_TRUE(copy->GetAnimator()->HasController());
    }
    EXPECT_EQ(body->Corpse()->GetAnimator()->LastTrigger(), "isKilled");
    EXPECT_EQ(body->Ghost()->GetAnimator()->LastTrigger(), "deathGhost");
    // The search returns the first active sprite renderer under the corpse, which must carry the
    // victim's colour.
    auto* colour = body->Corpse()->GetGameObject().GetComponentInChildren<render::SpriteRenderer>();
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->color, engine::Color::Green());

    // The body stands at x 0, so 3.9 is inside its range of 4 and 4.1 is outside.
    auto* actor = e.CreateObject("Actor")->AddComponent<InteractableActor>();
    actor->GetTransform().SetPosition({3.9f, 0, 0});
    EXPECT_TRUE(body->ContainsActor(*actor));
    actor->GetTransform().SetPosition({4.1f, 0, 0});
    EXPECT_FALSE(body->ContainsActor(*actor));
}

TEST(SortableRenderer, OrdersByDepthFrom16384) {
    engine::Engine e;
    auto* drawn = e.CreateObject("State(Predicted)");
    auto* sortable = drawn->AddComponent<SortableRenderer>();
    EXPECT_EQ(sortable->RendererCount(), 0u);
    auto add = [&](const char* name, engine::Transform& parent) {
        return engine::GameObject::Create(name, &parent)->AddComponent<render::SpriteRenderer>();
    };
    auto* shadow = add("Shadow", drawn->GetTransform());
    auto* skin = add("Skin", drawn->GetTransform());
    skin->GetGameObject().SetActive(false);
    // A nested sorter keeps its own renderer.
    auto* pet = add("Pet", drawn->GetTransform());
    auto* petSorter = pet->GetGameObject().AddComponent<SortableRenderer>();
    // The count was already asked for while there were no children, so the sorter is told to
    // gather its renderers again.
    sortable->MarkAsDirty();
    EXPECT_EQ(sortable->RendererCount(), 2u) << "inactive renderers count too, the nested one does not";

    struct Case {
        float z;
        float baseOffset;
        int order;
    };
    // The orders fit 16384 minus five times (z + baseOffset), with the fraction dropped towards
    // zero. For z 1.3 that is 6.5, so 16378; 1 + 0.5 gives 7.5, so 16377; -0.1 gives -0.5, which
    // leaves 16384.
    const Case cases[] = {{0, 0, 16384}, {1.3f, 0, 16378}, {-1.3f, 0, 16390}, {1, 0.5f, 16377}, {-0.1f, 0, 16384}};
    for (const Case& c : cases) {
        drawn->GetTransform().SetPosition({0, 0, c.z});
        sortable->baseOffset = c.baseOffset;
        // Placed 100 deeper, the pet gets an order far from its parent's, so the outer sorter
        // writing to it as well would stand out.
        pet->GetGameObject().GetTransform().SetLocalPosition({0, 0, 100});
        e.Step(0.02f);
        EXPECT_EQ(shadow->sortingOrder, c.order) << c.z;
        EXPECT_EQ(skin->sortingOrder, c.order) << c.z;
        EXPECT_EQ(pet->sortingOrder, petSorter->order);
    }

    // A static sorter keeps the order it had; a manual one takes the order given.
    sortable->isStatic = true;
    // At z 10 an updated order would be 16384 - 50 = 16334. The 16384 expected here is left over
    // from the last case.
    drawn->GetTransform().SetPosition({0, 0, 10});
    e.Step(0.02f);
    EXPECT_EQ(shadow->sortingOrder, 16384);
    sortable->isAutomatic = false;
    // The order reaches the renderers at once, with no step in between.
    sortable->SetOrder(7);
    EXPECT_EQ(shadow->sortingOrder, 7);
}

TEST(LocalPlayerMonsterSpacialSound, HeartbeatRisesAsTheMonsterNears) {
    engine::Engine e;
    auto* sound = e.CreateObject("MonsterSound")->AddComponent<LocalPlayerMonsterSpacialSound>();
    auto source = [&](const char* name) {
        return engine::GameObject::Create(name, &sound->GetTransform())->AddComponent<audio::AudioSource>();
    };
    sound->heartbeatSource = source("Heartbeat");
    sound->breathCloseSource = source("Breath");
    // The limits are squared distances: 9 and 225 stand for 3 and 15 units.
    sound->minSqrDistance = 9;
    sound->maxSqrDistance = 225;
    // Init looks for the monster among the runner's players. There is no runner yet, so it finds
    // none and has to be called again once the players are in.
    sound->Init();
    e.Step(0.02f);
    EXPECT_EQ(sound->Monster(), nullptr) << "no runner";
    EXPECT_FALSE(sound->heartbeatSource->GetGameObject().ActiveSelf()) << "no monster, no sound";
    EXPECT_FALSE(sound->breathCloseSource->GetGameObject().ActiveSelf());

    auto* runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
    runner->NetworkStart();
    auto* crew = e.CreateObject("Crew")->AddComponent<GamePlayer>();
    crew->role = GamePlayerRole::Crewmate;
    auto* monster = e.CreateObject("Monster")->AddComponent<GamePlayer>();
    monster->role = GamePlayerRole::Turncloak;
    // Both players must be in the runner's data before Init, which picks the one whose role is
    // Turncloak and passes over the crewmate.
    runner->data.players[1] = crew;
    runner->data.players[2] = monster;
    sound->Init();
    ASSERT_EQ(sound->Monster(), monster);
    auto* camera = e.CreateObject("Camera");
    // The height must not count towards the distance: at 3 units the square would be 9 + 576 =
    // 585, far beyond 225, and the heartbeat would be silent.
    camera->GetTransform().SetPosition({0, 24, 0});
    sound->cam = &camera->GetTransform();

    // t = (s - 9) / 216; pitch = lerp(2, 0.4, 1 + (t - 1)^3), volume = 1 - t; settled after 3 s.
    struct Case {
        float distance;
        float pitch, volume;
    };
    // At distance 6, t = (36 - 9) / 216 = 0.125 and eased = 1 - 0.875^3 = 0.330, so pitch = 2 -
    // 1.6 x 0.330 = 1.472 and volume = 0.875. At 3, t is 0, which gives pitch 2 and full volume.
    auto expected = [](float distance) {
        const float t = (distance * distance - 9) / 216;
        const float eased = 1 + (t - 1) * (t - 1) * (t - 1);
        return Case{distance, 2 + (0.4f - 2) * std::clamp(eased, 0.0f, 1.0f), 1 - t};
    };
    // The last case lies beyond 15, where the volume formula would give 1 - 391 / 216 = -0.81. It
    // is written out by hand because the sound has to hold at its end values there.
    for (const Case& c : {expected(3), expected(6), expected(10), expected(14.9f), Case{20, 0.4f, 0}}) {
        monster->GetTransform().SetPosition({c.distance, 0, 0});
        // Pitch and volume glide towards their targets from where the previous case left them, so
        // they are read after 150 x 0.02 = 3 s.
        for (int i = 0; i < 150; ++i) e.Step(0.02f);
        EXPECT_NEAR(sound->currentPitch, c.pitch, 1e-3f) << c.distance;
        EXPECT_NEAR(sound->currentVolume, c.volume, 1e-3f) << c.distance;
        EXPECT_NEAR(sound->heartbeatSource->pitch, c.pitch, 1e-3f);
        EXPECT_TRUE(sound->breathCloseSource->GetGameObject().ActiveSelf());
        // One map section: the breath comes from the monster at the camera's height.
        EXPECT_NEAR(sound->breathCloseSource->GetTransform().Position().x, c.distance, 1e-2f);
        EXPECT_NEAR(sound->breathCloseSource->GetTransform().Position().y, 24, 1e-2f);
    }

    monster->isMovementLocked = true;
    // One step is enough: locking does not glide but puts both values back to 1 at once.
    e.Step(0.02f);
    EXPECT_FALSE(sound->heartbeatSource->GetGameObject().ActiveSelf()) << "a locked monster is silent";
    EXPECT_FLOAT_EQ(sound->currentPitch, 1);
    EXPECT_FLOAT_EQ(sound->currentVolume, 1);
    // The same curve as eased above: 1 + (0.5 - 1)^3 = 0.875.
    EXPECT_FLOAT_EQ(LocalPlayerMonsterSpacialSound::CubicEaseOut(0.5f, 0, 1, 1), 0.875f);
}

// A position in another section is moved by the difference between the two worldOffset values. Its
// y is then no longer a height but a sign, 1 or -1.
TEST(LocalPlayerMonsterSpacialSound, BreathMovesOntoTheListenersSection) {
    engine::Engine e;
    auto* sound = e.CreateObject("MonsterSound")->AddComponent<LocalPlayerMonsterSpacialSound>();
    auto map = std::make_shared<DataMap>();
    DataMapMinimap a, b;
    a.worldOffset = {0, 0};
    b.worldOffset = {40, -12};
    map->minimap = {a, b};
    sound->mapData = map;
    // Same section: unchanged.
    auto same = sound->GetCustomSpacialPosition({2, 20, 3}, {1, 0, 1});
    EXPECT_FLOAT_EQ(same.x, 2);
    EXPECT_FLOAT_EQ(same.y, 20);
    // The monster in the second section, the listener in the first: moved by the offsets.
    auto moved = sound->GetCustomSpacialPosition({41, 20, -10}, {1, 0, 1});
    // 41 - 40 = 1, and -10 - (-12) = 2 for z. The height of 20 is dropped.
    EXPECT_FLOAT_EQ(moved.x, 1);
    EXPECT_FLOAT_EQ(moved.z, 2);
    EXPECT_FLOAT_EQ(moved.y, 1) << "listener x 0 is not above 30 x 40";
    auto back = sound->GetCustomSpacialPosition({1, 20, 2}, {41, 0, -10});
    // The factor of 30 applies to the monster's section, so the two directions are separate
    // comparisons: 0 against 1200 above, 40 against 0 here.
    EXPECT_FLOAT_EQ(back.y, -1) << "listener x 40 is above 30 x 0";
}

}  // namespace

// A body stays through play and the lobby and leaves at a report or emergency meeting and at
// the round's end.
TEST(LocalMurderedBody, LeavesAtMeetingsAndAtTheRoundsEnd) {
    struct Case {
        const char* name;
        std::function<void()> raise;
        bool removed;
    };
    // Returns a callable so that the event is raised later, once the body exists. The inner lambda
    // copies s because the parameter is gone by then.
    auto state = [](GameState s) {
        return [s] {
            GameStateUpdatedEvent e;
            e.previous = GameState::InGame;
            e.current = s;
            EventManager::Instance()->Trigger(e);
        };
    };
    const Case cases[] = {
        {"in game", state(GameState::InGame), false},
        {"lobby", state(GameState::Lobby), false},
        {"report meeting", state(GameState::MeetingReport), true},
        {"emergency meeting", state(GameState::MeetingEmergency), true},
        {"round end", [] { EventManager::Instance()->Trigger(GameRoundEndedEvent{}); }, true},
    };
    for (const Case& c : cases) {
        engine::Engine e;
        WorldTemplates::Register(e);
        auto* body = e.Instantiate<LocalMurderedBody>(WorldTemplates::kMurderedBody);
        ASSERT_NE(body, nullptr);
        body->Init();
        // A plain pointer would dangle after the removal. The Ref turns false instead, so it can
        // be tested after the step.
        engine::Ref<LocalMurderedBody> ref(body);
        c.raise();
        e.Step(0.02f);
        EXPECT_EQ(!ref, c.removed) << c.name;
    }
}

// Bodies fade by a third of the vision radius: whole up to 1.325 r, gone from 2.325 r.
TEST(LocalMurderedBody, FadeBandAndTheGhostsRiseAndDissolve) {
    struct Case {
        float distance, radius, alpha;
    };
    // Radius 12 gives r = 4, so the band runs from 5.3 to 9.3, and at 7.3 the alpha is (9.3 - 7.3)
    // / 4 = 0.5. Radius 6 halves the band, with its middle at 3.65.
    const Case cases[] = {{0, 12, 1},  {5.3f, 12, 1}, {7.3f, 12, 0.5f}, {9.3f, 12, 0},
                          {20, 12, 0}, {2.65f, 6, 1}, {3.65f, 6, 0.5f}};
    for (const Case& c : cases)
        EXPECT_NEAR(LocalMurderedBody::FadeFor(c.distance, c.radius), c.alpha, 1e-4f) << c.distance;

    engine::Engine e;
    WorldTemplates::Register(e);
    auto* body = e.Instantiate<LocalMurderedBody>(WorldTemplates::kMurderedBody);
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->allowCustomRangeActive);
    EXPECT_FLOAT_EQ(body->customRangeActive, 4);
    body->Init();
    // Init itself lowers the root by 0.8 and scales it to 1.1.
    EXPECT_NEAR(body->GetTransform().Position().y, -0.8f, 1e-5f);
    EXPECT_NEAR(body->GetTransform().LocalScale().x, 1.1f, 1e-5f);
    ASSERT_TRUE(body->Ghost() && body->Corpse());
    // The ghost must still show just short of 4.38 s. Two more steps reach 4.40, because step 219
    // lands on the limit itself, where rounding could go either way.
    for (int i = 0; i < 218; ++i) e.Step(0.02f);  // 4.36 s
    EXPECT_TRUE(body->Ghost()->GetGameObject().ActiveSelf());
    e.Step(0.02f);
    e.Step(0.02f);
    EXPECT_FALSE(body->Ghost()->GetGameObject().ActiveSelf()) << "the ghost is gone after 4.38 s";
    EXPECT_TRUE(body->Corpse()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(body->IsKillAnimationRunning());
}
