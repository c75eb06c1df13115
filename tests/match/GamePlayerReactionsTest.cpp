// How player objects answer the match: vents, fading and ghosts, the meeting camera, roles.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/BodyAnimator.h"
#include "characters/CharacterBody.h"
#include "core/data/DataService.h"
#include "core/input/InputService.h"
#include "match/GameClient.h"
#include "match/GameMap.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "match/MatchTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/net/NetworkManager.h"
#include "app/ClientSceneTemplates.h"
#include "world/GameCamera.h"
#include "world/LocalMapRoom.h"
#include "world/LocalPlayerEffectHandler.h"
#include "world/LocalPlayerVision.h"
#include "world/MapInteractableMurder.h"

namespace {

constexpr uint8_t kCrew = static_cast<uint8_t>(GamePlayerRole::Crewmate);
constexpr uint8_t kTurncloak = static_cast<uint8_t>(GamePlayerRole::Turncloak);
constexpr uint8_t kJester = static_cast<uint8_t>(GamePlayerRole::Jester);
constexpr uint8_t kSheriff = static_cast<uint8_t>(GamePlayerRole::Sheriff);

// Fixture with a runner, one map and two living crewmates: `local`, owned with id 1, and `remote`,
// not owned with id 2. The tests send server calls to the runner or the players and read the
// players' fields directly.
struct GamePlayerReactions : ::testing::Test {
    engine::Engine e;
    GameRunner* runner = nullptr;
    GameMap* map = nullptr;
    GamePlayer* local = nullptr;
    GamePlayer* remote = nullptr;

    void SetUp() override {
        ClientSceneTemplates::RegisterUiTemplates(e);
        MatchTemplates::Register(e);
        GameDataDocument doc;
        auto data = std::make_shared<DataMap>();
        data->id = 2;
        data->sku = "map-spaceship";
        doc.maps.push_back(data);
        for (int32_t id = 1; id <= 3; ++id) {
            auto task = std::make_shared<DataTask>();
            task->id = id;
            task->mapId = 2;
            // Ids 1 and 2 become ordinary tasks and id 3 a sabotage task, which is what the jester
            // test relies on when it expects two tasks.
            task->isSabotageTask = id == 3;
            doc.tasks.push_back(task);
        }
        DataService::Instance()->TakeIn(doc);
        runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
        e.Step(0.02f);
        runner->NetworkStart();
        map = e.CreateObject("Map")->AddComponent<GameMap>();
        map->OnMapId(2);
        local = Spawn(1, true);
        remote = Spawn(2, false);
    }

    // Makes a player as a server join would. The id must come before the state, because a state
    // that arrives without an id is refused with an error. The template must already be
    // registered, which `SetUp` does first.
    GamePlayer* Spawn(uint8_t id, bool owned) {
        auto* p = e.Instantiate<GamePlayer>(MatchTemplates::kPlayer);
        p->networkObject.Attach(10 + id, owned, {}, {});
        // Accepts outgoing calls and drops them; these tests look at reactions, not at what is
        // sent.
        p->networkObject.SetSender([](uint8_t, const net::Values&) { return true; });
        p->NetworkStart();
        p->OnPlayerId(id, owned);
        p->OnPlayerState(false, false, false, kCrew);
        return p;
    }

    void State(GameState from, GameState to, uint8_t triggeredBy = 0) {
        runner->OnStateUpdated(static_cast<uint8_t>(from), static_cast<uint8_t>(to), 0, 0, triggeredBy);
    }
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) e.Step(dt);
    }
};

TEST_F(GamePlayerReactions, EnteringAVentHidesTheBodyAfterItsAnimationUnlessLeftFirst) {
    State(GameState::Lobby, GameState::InGame);
    local->OnPlayerVentIdUpdated(4);
    Frames(1);
    EXPECT_EQ(local->inVentId, 4);
    EXPECT_FLOAT_EQ(local->ventExitCooldown, GamePlayer::kVentExitCooldown);
    EXPECT_TRUE(local->animator->IsTriggerSet("toVent"));
    // The frame above applied the id, so these 20 frames end 0.4 s after it and the next ten end
    // at 0.6 s. Hiding has to happen between the two checks.
    Frames(20);  // 0.4 s
    EXPECT_FALSE(local->isHiddenInVent);
    EXPECT_TRUE(local->body->ActiveSelf());
    Frames(10);  // 0.6 s
    EXPECT_TRUE(local->isHiddenInVent);
    EXPECT_FALSE(local->body->ActiveSelf());
    EXPECT_TRUE(InputService::Instance()->isInVent);

    // Travelling keeps the player hidden; leaving shows it at once.
    local->OnPlayerVentIdUpdated(5);
    Frames(1);
    EXPECT_TRUE(local->isHiddenInVent);
    local->OnPlayerVentIdUpdated(0);
    Frames(1);
    EXPECT_FALSE(local->isHiddenInVent);
    EXPECT_TRUE(local->body->ActiveSelf());

    // In and out again within the animation: never hidden.
    remote->OnPlayerVentIdUpdated(4);
    // Five frames are 0.1 s, well before hiding is due. The 40 frames after leaving add 0.8 s, so
    // a hide still pending from the entry would have fired by the time of the check.
    Frames(5);
    remote->OnPlayerVentIdUpdated(0);
    Frames(40);
    EXPECT_FALSE(remote->isHiddenInVent);
    EXPECT_TRUE(remote->body->ActiveSelf());
}

TEST_F(GamePlayerReactions, VentIdsWaitForPlayAndOnlyTheLastOfAFrameCounts) {
    remote->OnPlayerVentIdUpdated(4);
    // Replaces the waiting 4. When play starts the player goes straight to 6, so a waiting id is
    // overwritten rather than queued behind the earlier one.
    remote->OnPlayerVentIdUpdated(6);
    Frames(3);
    EXPECT_EQ(remote->inVentId, 0) << "in the lobby the id waits";
    State(GameState::Lobby, GameState::InGame);
    Frames(2);
    EXPECT_EQ(remote->inVentId, 6);
    EXPECT_FALSE(remote->animator->IsTriggerSet("toVent")) << "applied late, without animation";
    // No frame runs before the check below, so the vent id is cleared within the state change
    // itself.
    State(GameState::InGame, GameState::MeetingReport);
    EXPECT_EQ(remote->inVentId, 0) << "leaving play forces everyone out";
}

TEST_F(GamePlayerReactions, RemotePlayersFadeWithDistanceAndTheDeadHideFromTheLiving) {
    // The first argument is the visible range, the second the distance. At range 12 a player is
    // opaque at 8, half faded at 10 and gone at 12.
    EXPECT_FLOAT_EQ(GamePlayer::DistanceAlpha(12, 8), 1.0f);
    EXPECT_FLOAT_EQ(GamePlayer::DistanceAlpha(12, 10), 0.5f);
    EXPECT_FLOAT_EQ(GamePlayer::DistanceAlpha(12, 12), 0.0f);
    // A range of zero must give 0, not the result of a division by zero.
    EXPECT_FLOAT_EQ(GamePlayer::DistanceAlpha(0, 1), 0.0f);

    State(GameState::Lobby, GameState::InGame);
    remote->OnPlayerState(false, true, false, kCrew);
    Frames(1);
    EXPECT_FALSE(remote->body->ActiveSelf()) << "the living do not see the dead";
    // The second flag is death. The remote player receives no new call here, yet its body appears:
    // visibility depends on the viewer's state as well as on its own.
    local->OnPlayerState(false, true, false, kCrew);
    Frames(1);
    EXPECT_TRUE(remote->body->ActiveSelf()) << "the dead see each other";
    EXPECT_TRUE(remote->bodyCharacter->IsGhost());
}

TEST_F(GamePlayerReactions, MeetingsMoveTheCameraToTheMeetingRoom) {
    State(GameState::Lobby, GameState::InGame);
    EXPECT_TRUE(local->vision->GetGameObject().ActiveSelf());
    EXPECT_EQ(runner->LocalCamera()->targetTransform, local->statePredicted.Get());
    State(GameState::InGame, GameState::MeetingEmergency, 2);
    // `at` throws when the map has no meeting room, so the test stops here instead of comparing
    // against nothing.
    auto* meeting = map->Rooms().at(GameRoomType::Meeting).Get();
    EXPECT_EQ(runner->LocalCamera()->targetTransform, &meeting->GetTransform());
    EXPECT_FALSE(local->vision->GetGameObject().ActiveSelf());
    State(GameState::MeetingEmergency, GameState::InGame);
    EXPECT_EQ(runner->LocalCamera()->targetTransform, local->statePredicted.Get());
}

// Without a meeting room the local player's state change ends the match connection.
TEST_F(GamePlayerReactions, AMapWithoutAMeetingRoomDisconnectsAtTheNextStateChange) {
    // A scan that never calls back, set before the client instance is asked for, so no region
    // result arrives during the test.
    GameClient::Settings(e).scanRegions = [](const std::vector<std::string>&, std::function<void(const std::string&)>) {
    };
    ASSERT_NE(GameClient::Instance(), nullptr);
    e.CreateObject("NetworkManager")->AddComponent<net::NetworkManager>();
    Frames(1);
    State(GameState::Lobby, GameState::InGame);
    Frames(1);
    EXPECT_NE(net::NetworkManager::Instance(), nullptr) << "a map with a meeting room keeps the connection";
    // Takes away the meeting room alone. The earlier change into play, with the room present, kept
    // the connection, so the difference comes from the room.
    map->rooms.erase(GameRoomType::Meeting);
    State(GameState::InGame, GameState::MeetingEmergency, 2);
    Frames(1);
    EXPECT_EQ(net::NetworkManager::Instance(), nullptr) << "the connection was ended";
}

TEST_F(GamePlayerReactions, ASheriffsTargetsLightUpUntilTheNextStateChange) {
    State(GameState::Lobby, GameState::InGame);
    // The role arrives when play is already running, so it is the role update that lights the
    // targets, not the start of the round.
    local->OnPlayerState(false, false, false, kSheriff);
    ASSERT_TRUE(remote->murderHighlight);
    EXPECT_TRUE(remote->murderHighlight->IsOn());
    State(GameState::InGame, GameState::MeetingReport);
    State(GameState::MeetingReport, GameState::InGame);
    EXPECT_FALSE(remote->murderHighlight->IsOn()) << "only a turncloak keeps them across states";
    // The same trip through a meeting is now made as a turncloak, so the role is what decides
    // whether the highlight is on afterwards.
    local->OnPlayerState(false, false, false, kTurncloak);
    State(GameState::InGame, GameState::MeetingReport);
    State(GameState::MeetingReport, GameState::InGame);
    EXPECT_TRUE(remote->murderHighlight->IsOn());
}

TEST_F(GamePlayerReactions, AJesterGetsFinishedFakeTasksOfTheMap) {
    GameRunnerSettings s;
    s.mapId = 2;
    // More than the map can offer: with five wanted and two ordinary tasks known, the jester gets
    // two, without repeats and without the sabotage task.
    s.taskCount = 5;
    runner->OnConfigUpdated(s);
    remote->OnPlayerState(false, false, false, kJester);
    State(GameState::Lobby, GameState::InGame);
    ASSERT_EQ(remote->tasks.size(), 2u) << "two non-sabotage tasks exist";
    for (const auto& [id, task] : remote->tasks) EXPECT_TRUE(task->IsCompleted());
    EXPECT_EQ(remote->tasks.count(3), 0u);
}

TEST_F(GamePlayerReactions, TheUnleashedMonsterWaitsBeforeMoving) {
    GameRunnerSettings s;
    s.mode = GameMode::HideAndSeek;
    runner->OnConfigUpdated(s);
    remote->OnPlayerState(false, false, false, kTurncloak);
    State(GameState::Lobby, GameState::InGame);
    EXPECT_TRUE(remote->effectHandler->HasEffect("Frozen"));
    runner->OnEventTriggered(static_cast<uint8_t>(GameEventType::MonsterUnleash), "{}");
    EXPECT_TRUE(remote->effects.isUnleash);
    EXPECT_TRUE(remote->isMovementLocked);
    EXPECT_FALSE(local->effects.isUnleash) << "only the monster is unleashed";
    // The lock must outlast 100 frames of 0.02 s, which is 2 s, and be gone after 30 more, at 2.6
    // s.
    Frames(100);  // 2 s
    EXPECT_TRUE(remote->isMovementLocked);
    Frames(30);
    EXPECT_FALSE(remote->isMovementLocked);
}

}  // namespace
