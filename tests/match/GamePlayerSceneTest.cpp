// The scene side of the game player's server calls: its parts, effects, sounds and haptics.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "characters/BodyAnimator.h"
#include "characters/CharacterBody.h"
#include "characters/CharacterEquipmentItem.h"
#include "characters/HumanoidCharacterEquipment.h"
#include "core/ColorManager.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "characters/LocalPlayerPet.h"
#include "core/HapticsService.h"
#include "core/audio/AudioManager.h"
#include "core/data/DataService.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/MatchTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "app/ClientSceneTemplates.h"
#include "world/GameCamera.h"
#include "world/InteractableActor.h"
#include "world/LocalMurderedBody.h"
#include "world/LocalPlayerEffectHandler.h"
#include "world/LocalPlayerVision.h"
#include "world/MapInteractableStickyBugs.h"
#include "world/MoveDirectionIndicator.h"

namespace {

using haptics::HapticType;
constexpr uint8_t kCrew = static_cast<uint8_t>(GamePlayerRole::Crewmate);
constexpr uint8_t kTurncloak = static_cast<uint8_t>(GamePlayerRole::Turncloak);

// Fixture with a local and a remote crewmate but no map. Haptics and audio go to recording
// devices, so a test can read what was felt, started and stopped. Both devices are set before the
// players spawn, so the recordings start empty of nothing the players do.
struct GamePlayerScene : ::testing::Test {
    engine::Engine e;
    GameRunner* runner = nullptr;
    GamePlayer* local = nullptr;
    GamePlayer* remote = nullptr;
    std::shared_ptr<haptics::RecordingHapticsDevice> felt = std::make_shared<haptics::RecordingHapticsDevice>();
    std::shared_ptr<audio::RecordingAudioDevice> heard = std::make_shared<audio::RecordingAudioDevice>();

    void SetUp() override {
        ClientSceneTemplates::RegisterUiTemplates(e);
        MatchTemplates::Register(e);
        HapticsService::Instance()->Package().SetDevice(felt);
        AudioManager::Instance()->SetDevice(heard);
        GameDataDocument doc;
        auto color = std::make_shared<DataColor>();
        color->id = 3;
        // Colour 3 is red 255, green 128 and blue 0. The test of the feet expects these as 1,
        // about 0.502 and 0.
        color->code = "#FF8000";
        doc.colors.push_back(color);
        auto robot = std::make_shared<DataEmoteDance>();
        robot->id = 5;
        robot->internalName = "EmoteRobot";
        doc.emoteDances.push_back(robot);
        DataService::Instance()->TakeIn(doc);
        runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
        e.Step(0.02f);
        runner->NetworkStart();
        local = Spawn(1, true);
        remote = Spawn(2, false);
    }

    // The call order matters: the player gets its network object and sender first, then its id,
    // and its state last, since a state without an id is refused.
    GamePlayer* Spawn(uint8_t id, bool owned) {
        auto* p = e.Instantiate<GamePlayer>(MatchTemplates::kPlayer);
        p->networkObject.Attach(10 + id, owned, {}, {});
        p->networkObject.SetSender([](uint8_t, const net::Values&) { return true; });
        p->NetworkStart();
        p->OnPlayerId(id, owned);
        p->OnPlayerState(false, false, false, kCrew);
        return p;
    }

    // On the wire 1 is the lobby and 2 is play; the test of the return to the lobby sends the same
    // pair reversed.
    void InGame() { runner->OnStateUpdated(1, 2, 0, 0, 0); }
};

TEST_F(GamePlayerScene, ThePlayerIdBuildsTheLocalPlayersOwnParts) {
    ASSERT_TRUE(local->statePredicted);
    EXPECT_EQ(local->MainTransform(), local->statePredicted.Get());
    ASSERT_TRUE(local->vision);
    EXPECT_FALSE(local->vision->GetGameObject().ActiveSelf()) << "vision waits for the round";
    ASSERT_TRUE(local->interactableActor);
    EXPECT_TRUE(local->interactableActor->isLocalPlayer);
    // The base radius of 12 is scaled by the runner's modifier. At 0.75, the default in the
    // settings, that gives 9.
    EXPECT_FLOAT_EQ(local->interactableActor->visionRangeRadius, 12 * runner->VisionNormalModifier());
    ASSERT_TRUE(runner->LocalCamera());
    EXPECT_EQ(runner->LocalCamera()->targetTransform, local->statePredicted.Get());
    // Body, pet and direction indicator exist for both players, but the indicator is enabled for
    // the local one alone. Vision and the interactable actor are not built for the remote player
    // at all.
    for (GamePlayer* p : {local, remote}) {
        ASSERT_TRUE(p->body);
        EXPECT_TRUE(p->body->ActiveSelf());
        ASSERT_TRUE(p->bodyCharacter);
        EXPECT_EQ(p->bodyCharacter->CurrentType(), DataCosmeticGender::Male);
        ASSERT_TRUE(p->playerPet);
        EXPECT_EQ(p->playerPet->player, p->statePredicted.Get());
        ASSERT_TRUE(p->moveDirectionIndicator);
        EXPECT_EQ(p->moveDirectionIndicator->isEnable, p == local);
    }
    EXPECT_FALSE(remote->vision);
    EXPECT_FALSE(remote->interactableActor);
}

TEST_F(GamePlayerScene, TheConfigurationColoursTheFeetAndKeepsTheirAlpha) {
    // Set before the configuration so that an overwritten alpha would show: the colour must
    // replace red, green and blue and leave this 0.5 as it is.
    local->colorHolder->color.a = 0.5f;
    local->OnPlayerConfig(true, "Ann#1", "Ann", 3, 0, {}, 1);
    EXPECT_FLOAT_EQ(local->colorHolder->color.r, 1.0f);
    EXPECT_NEAR(local->colorHolder->color.g, 128 / 255.0f, 1e-3);
    EXPECT_FLOAT_EQ(local->colorHolder->color.b, 0.0f);
    EXPECT_FLOAT_EQ(local->colorHolder->color.a, 0.5f);
}

// Another player's look as the match server hands it over: a female body in the darkest skin
// colour with the crown.
TEST_F(GamePlayerScene, TheConfiguredLookShowsOnTheRoundBody) {
    // The document from `SetUp` holds a colour and an emote but no cosmetics, so the outfit below
    // could not be resolved without this.
    DataService::Instance()->FetchGameData();  // the packaged catalogue
    ASSERT_TRUE(DataService::Instance()->IsDataLoaded());
    // The outfit is a list read by position. Its third entry is the hat, 1020, which is read back
    // from the hat slot below.
    remote->OnPlayerConfig(true, "Bo#2", "Bo", 3, static_cast<uint8_t>(DataCosmeticGender::Female),
                           {54, 100, 1020, 2000, 4000, 5000, 6000, 7000, 8000, 9000, 9500, 10000}, 1);
    ASSERT_TRUE(remote->bodyCharacter);
    EXPECT_EQ(remote->bodyCharacter->CurrentType(), DataCosmeticGender::Female);
    auto* body = dynamic_cast<HumanoidCharacterEquipment*>(remote->bodyCharacter->CurrentBody());
    ASSERT_NE(body, nullptr);
    // Allows 0.01 per channel, about two and a half steps of 255, and ignores alpha.
    auto near = [](engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
    };
    for (render::SkinnedMeshRenderer* part : {body->headSkinRenderer.Get(), body->armsSkinRenderer.Get()})
        EXPECT_TRUE(near(part->Shaded(part->color), ColorManager::FromHex("#5C3A26"))) << part->GetGameObject().Name();
    CharacterEquipmentItem* hat = body->Slot(DataCosmeticType::Hat);
    ASSERT_NE(hat->GetDataCosmetic(), nullptr);
    EXPECT_EQ(hat->GetDataCosmetic()->id, 1020);
    auto* crown = dynamic_cast<render::SkinnedMeshRenderer*>(hat->GetEquippedRenderer());
    ASSERT_NE(crown, nullptr);
    EXPECT_TRUE(hat->Equipped()->ActiveInHierarchy());
    EXPECT_TRUE(near(crown->Shaded(crown->color), ColorManager::FromHex("#FFC000")));
}

TEST_F(GamePlayerScene, StickyBugsStunWithSoundEffectAndHapticThenHeal) {
    // The stun is a state with parts that live as long as it does: the animator flag, a looping
    // sound attached to the predicted transform and an effect at a fixed offset from its parent.
    // The update to false has to remove them all.
    local->OnPlayerStickyBugsUpdated(true);
    EXPECT_TRUE(local->effects.isAffectedByStickyBugs);
    EXPECT_TRUE(local->animator->GetBool("stun"));
    ASSERT_TRUE(local->stunAudioSource);
    EXPECT_TRUE(local->stunAudioSource->loop);
    EXPECT_EQ(local->stunAudioSource->GetTransform().Parent(), local->statePredicted.Get());
    ASSERT_TRUE(local->stunVFX);
    EXPECT_EQ(local->stunVFX->GetTransform().LocalPosition(), (engine::Vector3{0, 3, 2.4f}));
    EXPECT_EQ(felt->played, std::vector<HapticType>{HapticType::HeavyImpact});

    local->OnPlayerStickyBugsUpdated(false);
    EXPECT_FALSE(local->animator->GetBool("stun"));
    EXPECT_FALSE(local->stunAudioSource);
    EXPECT_FALSE(local->stunVFX);
    // `back` on an empty list is undefined, so the test must stop here if nothing was played.
    ASSERT_FALSE(heard->started.empty());
    EXPECT_EQ(heard->started.back().clip, GamePlayer::kHealDoneSound);
    EXPECT_EQ(heard->stopped, std::vector<std::string>{GamePlayer::kStunLoopSound});
    EXPECT_EQ(felt->played.size(), 1u) << "healing is not felt";
}

TEST_F(GamePlayerScene, AStuckRemotePlayersFreeMeTargetFollowsTheMatchState) {
    // The target is created with the first update but stays off in the lobby. Going into play does
    // not switch it on; the next update evaluates the state again. The server therefore has to
    // repeat the update once play runs.
    remote->OnPlayerStickyBugsUpdated(true);
    ASSERT_TRUE(remote->stickyBugsInteractable);
    EXPECT_FALSE(remote->stickyBugsInteractable->IsOn()) << "in the lobby it stays off";
    EXPECT_EQ(remote->stickyBugsInteractable->playerId, 2);
    InGame();
    EXPECT_FALSE(remote->stickyBugsInteractable->IsOn()) << "only a later update turns it on";
    remote->OnPlayerStickyBugsUpdated(true);
    EXPECT_TRUE(remote->stickyBugsInteractable->IsOn());
    // Set directly, without a state call, so nothing reacts until the next update reads it.
    local->isDead = true;
    remote->OnPlayerStickyBugsUpdated(true);
    EXPECT_FALSE(remote->stickyBugsInteractable->IsOn()) << "the dead cannot free anyone";
    EXPECT_TRUE(felt->played.empty()) << "another player's stun is not felt";
}

TEST_F(GamePlayerScene, TheAcceleratorSlowsTheLivingWithAnEffectHiddenInVents) {
    // Being hidden does not prevent the effect from being created; it is merely inactive. The
    // later update to false still has to remove it.
    local->isHiddenInVent = true;
    local->OnPlayerParticleAcceleratorUpdated(true);
    ASSERT_TRUE(local->deaccelerationVFX);
    EXPECT_FALSE(local->deaccelerationVFX->ActiveSelf());
    EXPECT_EQ(felt->played, std::vector<HapticType>{HapticType::HeavyImpact});
    local->OnPlayerParticleAcceleratorUpdated(false);
    EXPECT_FALSE(local->deaccelerationVFX);

    // For a dead player the flag is stored all the same, and just the visible effect is left out.
    remote->isDead = true;
    remote->OnPlayerParticleAcceleratorUpdated(true);
    EXPECT_TRUE(remote->effects.isAffectedByParticleAccelerator);
    EXPECT_FALSE(remote->deaccelerationVFX) << "the dead get no effect";
}

TEST_F(GamePlayerScene, BlindingShowsTheCameraEffectOrTheTurncloaksMarker) {
    local->OnPlayerBlinded(3.0f);
    EXPECT_TRUE(runner->LocalCamera()->HasBlindedEffect());
    EXPECT_EQ(felt->played, std::vector<HapticType>{HapticType::MediumImpact});

    auto* other = Spawn(3, false);
    // The marker on another blinded player is for turncloaks to see, so the local player takes
    // that role before the call.
    local->OnPlayerState(false, false, false, kTurncloak);
    other->OnPlayerBlinded(2.0f);
    EXPECT_TRUE(other->effectHandler->HasEffect("Blinded"));
    EXPECT_FLOAT_EQ(other->effectHandler->Remaining("Blinded"), 2.0f);
    other->isDead = true;
    // Set before the blinding, while the local player is still a turncloak, so death is what
    // suppresses the marker.
    remote->isDead = true;
    remote->OnPlayerBlinded(2.0f);
    EXPECT_FALSE(remote->effectHandler->HasEffect("Blinded")) << "the dead show no marker";
    EXPECT_EQ(felt->played.size(), 1u);
}

TEST_F(GamePlayerScene, AKillLeavesABodyInTheVictimsLookUnlessAbducted) {
    // The arguments are the position, the kind of murder and the killer's id. Kind 0 leaves a
    // body, which the runner files under the victim's id, 2. The sound plays at the given
    // position, not at the sunken one.
    remote->OnPlayerMurdered({4, 0, 5}, 0, 1);
    ASSERT_TRUE(remote->localMurderedBody);
    // At the murder position, sunk 0.8 into the floor as the body builds itself.
    const engine::Vector3 at = remote->localMurderedBody->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 4);
    EXPECT_NEAR(at.y, -0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(at.z, 5);
    EXPECT_EQ(runner->Bodies().count(2), 1u);
    EXPECT_EQ(felt->played, std::vector<HapticType>{HapticType::HeavyImpact}) << "the local killer feels it";
    ASSERT_FALSE(heard->started.empty());
    EXPECT_EQ(heard->started.back().clip, "Sounds/SFX/SFX_TurncloakKill");
    EXPECT_EQ(heard->started.back().position, (engine::Vector3{4, 0, 5}));

    // Kind 1 is an abduction, with player 2 as the killer. The local player is now the victim, and
    // the haptic count rises from one to two.
    local->OnPlayerMurdered({1, 0, 1}, 1, 2);
    EXPECT_FALSE(local->localMurderedBody) << "an abduction leaves no body";
    EXPECT_EQ(runner->Bodies().count(1), 0u);
    EXPECT_EQ(felt->played.size(), 2u) << "and so does the local victim";
}

TEST_F(GamePlayerScene, EmotesPlayOnTheBodyOfTheLivingOnly) {
    remote->OnPlayerEmoted(5);
    EXPECT_NE(remote->bodyCharacter->LastPlayedSlot(), -1);
    // The slot is translated back into an emote id, so the test does not depend on which slot the
    // emote was put in.
    EXPECT_EQ(remote->bodyCharacter->GetEmoteDanceIdAtIndex(remote->bodyCharacter->LastPlayedSlot()), 5);
    local->isDead = true;
    local->OnPlayerEmoted(5);
    EXPECT_EQ(local->bodyCharacter->LastPlayedSlot(), -1);
}

TEST_F(GamePlayerScene, BackToTheLobbyPutsTheSceneBack) {
    InGame();
    // Vision and the ghost look are switched on by hand, so the checks after the return have
    // something to undo whatever play itself did with them. No frame runs in between: the state
    // change does the clearing.
    local->vision->GetGameObject().SetActive(true);
    local->OnPlayerStickyBugsUpdated(true);
    local->OnPlayerParticleAcceleratorUpdated(true);
    local->bodyCharacter->SetGhostState(true);
    runner->OnStateUpdated(2, 1, 0, 0, 0);
    EXPECT_FALSE(local->vision->GetGameObject().ActiveSelf());
    EXPECT_FALSE(local->bodyCharacter->IsGhost());
    EXPECT_FALSE(local->deaccelerationVFX);
    EXPECT_FALSE(local->stunAudioSource);
    EXPECT_EQ(local->role, GamePlayerRole::Crewmate);
}

}  // namespace
