// How a game player answers the match: per-frame fading and ghosts, state changes, kills,
// sabotages, the cameras room and the monster's unleash.
#include <algorithm>
#include <random>

#include "characters/BodyAnimator.h"
#include "characters/CharacterBody.h"
#include "characters/FadeableRenderer.h"
#include "characters/LocalPlayerPet.h"
#include "characters/MonsterUnleashVisuals.h"
#include "core/EventManager.h"
#include "core/HapticsService.h"
#include "core/Logger.h"
#include "core/MatchReach.h"
#include "core/TimeManager.h"
#include "core/audio/AudioManager.h"
#include "core/data/DataService.h"
#include "core/pools/PoolManager.h"
#include "fishing/LocalPlayerFishingHandler.h"
#include "match/GameMap.h"
#include "match/GameMapEvents.h"
#include "match/GameClient.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerMovementHandler.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "match/CamerasRoomEvents.h"
#include "world/GameCamera.h"
#include "world/InteractableActor.h"
#include "world/LocalMapRoom.h"
#include "world/LocalMapSabotage.h"
#include "world/LocalMurderedBody.h"
#include "world/LocalPlayerEffectHandler.h"
#include "world/LocalPlayerFootsteps.h"
#include "world/LocalPlayerMonsterSpacialSound.h"
#include "world/LocalPlayerNameStatus.h"
#include "world/LocalPlayerVision.h"
#include "world/MapInteractableMurder.h"
#include "world/MapInteractableStickyBugs.h"

namespace {
bool IsMeeting(GameState s) { return s == GameState::MeetingReport || s == GameState::MeetingEmergency; }

void PlayEffect(const std::string& clip, const engine::Vector3& at) {
    if (auto* audio = AudioManager::Instance()) audio->PlayAtPosition(clip, at, AudioType::Effect);
}
}  // namespace

// Full alpha up to two thirds of the vision radius, then a linear fade to zero at its edge. With
// radius 6, r is 2: distance 4 gives 1, distance 5 gives 0.5, and 6 or more gives 0.
float GamePlayer::DistanceAlpha(float visionRadius, float distance) {
    const float r = visionRadius / 3.0f;
    // Written as a negated test so that a NaN radius is caught along with zero and negative ones,
    // before the division by r.
    if (!(r > 0)) return 0.0f;
    return std::clamp(1.0f - (distance - 2.0f * r) / r, 0.0f, 1.0f);
}

// Spreads one alpha over the separate parts that make up the player. With ignoreName the plate
// stays opaque while the rest fades, which UpdateVisibility uses to keep a dead player's name
// readable in a meeting.
void GamePlayer::SetAlpha(float alpha, bool ignoreName) {
    if (auto* plate = nameStatus.Get()) plate->SetAlpha(ignoreName ? 1.0f : alpha);
    // The shadow stays faint even on an opaque player: alpha 1 gives about 0.118.
    if (auto* s = shadow.Get()) s->color = engine::Color{0, 0, 0, alpha * 0.11764706f};
    if (auto* holder = colorHolder.Get()) holder->color.a = alpha;
    if (auto* fade = fadeableRenderer.Get()) fade->SetAlpha(alpha);
    if (auto* pet = playerPet.Get()) pet->SetAlpha(alpha);
}

void GamePlayer::OnUpdate() {
    if (!hasInitialized) return;
    const float dt = engine::Time::Current().DeltaTime();
    if (movementHandler) movementHandler->FrameStep(dt);
    if (effectHandler) effectHandler->FrameStep(dt);
    if (fishingHandler) fishingHandler->FrameStep(dt);
    UpdateVisibility();
    // Repeated each frame while in the vent, and after UpdateVisibility, whose SetAlpha also
    // touches the pet.
    if (isHiddenInVent)
        if (auto* pet = playerPet.Get()) pet->Hide();
    if (ventExitCooldown > 0) ventExitCooldown = std::max(0.0f, ventExitCooldown - dt);
}

void GamePlayer::OnFixedUpdate() {
    if (!hasInitialized) return;
    if (movementHandler) movementHandler->FixedStep();
    if (effectHandler) effectHandler->FixedStep();
    if (fishingHandler) fishingHandler->FixedStep();
}

// Runs each frame in two passes: first the alpha, from the match state and the distance to the
// local player, then which parts are active, from death and venting. Both are worked out afresh,
// so nothing needs undoing when a state ends.
void GamePlayer::UpdateVisibility() {
    auto* runner = GameRunner::Current();
    const GameState state = runner ? runner->CurrentState() : GameState::Lobby;
    GamePlayer* local = runner ? runner->LocalPlayer() : nullptr;
    // Distance fading applies only to other players during play; elsewhere the player is opaque,
    // apart from the dead in a meeting.
    if (IsLocalPlayer() || state != GameState::InGame) {
        if (isDead && IsMeeting(state))
            SetAlpha(0.0f, true);
        else
            SetAlpha(1.0f, false);
    } else if (local) {
        // A local player who is dead or watching the cameras sees the others without distance
        // fading.
        if (local->effects.isInCamerasRoom || local->isDead) {
            SetAlpha(1.0f, false);
        } else {
            // Until BuildLocalParts has made the vision, the default radius stands in. Without a
            // predicted transform the alpha keeps its last value.
            const float radius = local->vision ? local->vision->radius : DEFAULT_VISION_RADIUS;
            if (const auto* mine = statePredicted.Get())
                SetAlpha(DistanceAlpha(radius, engine::Vector3::Distance(mine->Position(), local->Position())), false);
        }
    }
    auto* b = body.Get();
    auto* s = shadow.Get();
    auto* holder = colorHolder.Get();
    auto* character = bodyCharacter.Get();
    if (isDead) {
        // A ghost is visible on its own client, outside play, and to a local player who is dead
        // too; the living do not see it during play.
        const bool shown = IsLocalPlayer() || state != GameState::InGame || (local && local->isDead);
        if (b) b->SetActive(shown);
        if (s) s->GetGameObject().SetActive(shown);
        if (holder) holder->GetGameObject().SetActive(shown);
        if (character) character->SetGhostState(shown);
        if (auto* plate = nameStatus.Get()) plate->UpdateState(true, shown, false);
    } else {
        if (b) b->SetActive(!isHiddenInVent);
        if (s) s->GetGameObject().SetActive(!isHiddenInVent);
        if (character) character->SetGhostState(false);
        const bool fishingMode = runner && runner->Mode() == GameMode::Fishing;
        // The colour marker is also left out in fishing mode, unlike the body and shadow, which
        // depend on the vent alone.
        if (holder) holder->GetGameObject().SetActive(!isHiddenInVent && !fishingMode);
        if (auto* plate = nameStatus.Get()) plate->UpdateState(false, false, isHiddenInVent);
    }
}

// Brings the player's targets, icons, camera, sounds and effects in line with the new state. The
// order matters because two branches return early: a missing meeting room ends the handler, and so
// does the Turncloak's freeze in hide and seek.
void GamePlayer::OnGameStateUpdated(const GameStateUpdatedEvent& e) {
    if (!hasInitialized) return;
    auto* runner = GameRunner::Current();
    GamePlayer* local = runner ? runner->LocalPlayer() : nullptr;
    const GameState current = e.current;
    if (auto* highlight = murderHighlight.Get()) {
        // Only a living Turncloak at this client sees a murder target, and only on a living player
        // who is not a Turncloak.
        if (!IsTurncloak() && !isDead && current == GameState::InGame && local && local->IsTurncloak() &&
            !local->isDead)
            highlight->Enable();
        else
            highlight->Disable();
    }
    // Only switches the target off; nothing here switches it back on when play resumes.
    if (auto* target = stickyBugsInteractable.Get())
        if (isDead || current != GameState::InGame || !local || local->isDead) target->Disable();
    // A stun must not outlast play, so its animation flag, its sound and its pooled effect are
    // ended together.
    if (current != GameState::InGame) {
        if (auto* a = animator.Get()) a->SetBool("stun", false);
        StopStunSound();
        ReleaseEffect(stunVFX);
    }
    // The role icons and the crown follow the runner's own state, with the event's state as the
    // fallback when there is no runner.
    const GameState runnerState = runner ? runner->CurrentState() : current;
    if (auto* plate = nameStatus.Get()) {
        plate->ShowCrossName(isDead && diedBeforeMeeting && IsMeeting(current));
        plate->ShowTurncloakIcon(IsTurncloak() && runnerState != GameState::Lobby);
        plate->ShowJesterIcon(IsJester() && runnerState != GameState::Lobby);
        plate->ShowSheriffIcon(IsSheriff() && runnerState != GameState::Lobby);
        plate->ShowReportIcon(runner && id == runner->StateTriggeredBy() && IsMeeting(current));
        plate->ShowLeaderCrown(isLeader && runnerState == GameState::Lobby);
    }
    // Tests for the step out of the lobby, so a return from a meeting does not deal the Jester a
    // second set of fake tasks.
    if (e.previous == GameState::Lobby && current == GameState::InGame) {
        if (auto* steps = footstepsComponent.Get())
            steps->currentBodyType = runner && runner->Mode() == GameMode::HideAndSeek && IsTurncloak()
                                         ? BodyTypes::Alien
                                         : BodyTypes::Humanoid;
        if (IsJester()) SetFakeTasks();
    }
    if (IsLocalPlayer() && e.previous != current) {
        if (auto* v = vision.Get()) v->GetGameObject().SetActive(runnerState == GameState::InGame);
        GameMap* map = runner ? runner->LocalMap() : nullptr;
        LocalMapRoom* meetingRoom = nullptr;
        // Reads the map with find because operator[] would insert an empty room entry when the
        // meeting room is missing.
        if (map)
            if (auto it = map->rooms.find(GameRoomType::Meeting); it != map->rooms.end())
                meetingRoom = it->second.Get();
        if (!meetingRoom) {
            Logger::Error("Unable to find meeting room in map, disconnecting...");
            if (auto* client = GetEngine().FindObjectOfType<GameClient>(true)) client->Disconnect();
            return;
        }
        // The runner is not null here: the meeting room could only have come from its map.
        GameCamera* camera = runner->LocalCamera();
        // During a meeting the camera is aimed at the room and the fog lifted; in other states it
        // follows the player again.
        if (IsMeeting(current)) {
            if (camera) camera->targetTransform = &meetingRoom->GetTransform();
            meetingRoom->RevealFog();
        } else {
            if (camera) camera->targetTransform = statePredicted.Get();
            meetingRoom->HideInFog();
        }
    }
    if (current == GameState::Lobby) {
        if (auto* pet = playerPet.Get()) pet->SetIsPlayerDeath(false);
        if (auto* b = body.Get()) b->SetActive(true);
        if (auto* steps = footstepsComponent.Get()) steps->currentBodyType = BodyTypes::Humanoid;
        // The sound object was made for a hide and seek match, so it goes when the lobby returns;
        // clearing the reference lets the next match build a new one.
        if (auto* sound = monsterSound.Get()) engine::Destroy(&sound->GetGameObject());
        monsterSound.Reset();
    }
    // Being in the cameras room or in a vent ends with play, so neither carries over into the
    // meeting or the lobby.
    if (e.previous == GameState::InGame && current != GameState::InGame) {
        effects.isInCamerasRoom = false;
        ForceVentStateReset();
    }
    if (runner && runner->Mode() == GameMode::HideAndSeek && current == GameState::InGame) {
        if (IsTurncloak()) {
            if (effectHandler) effectHandler->EnableEffect("Frozen", kFrozenSeconds);
            // The Turncloak needs no monster sound, which is set up below for the local player
            // being hunted.
            return;
        }
        if (IsLocalPlayer()) {
            // Built once and reused when play resumes after a meeting, but Init runs each time.
            if (!monsterSound)
                if (auto* go = GetEngine().Instantiate(kMonsterSoundTemplate, statePredicted.Get())) {
                    go->GetTransform().SetLocalPosition({0, 0, 0});
                    monsterSound = go->GetComponent<LocalPlayerMonsterSpacialSound>();
                    if (!monsterSound) monsterSound = go->AddComponent<LocalPlayerMonsterSpacialSound>();
                }
            if (auto* sound = monsterSound.Get()) sound->Init();
        }
    }
}

void GamePlayer::OnGameRoundStarted(const GameRoundStartedEvent&) {
    auto* runner = GameRunner::Current();
    auto* character = bodyCharacter.Get();
    if (!runner || !character) return;
    auto* data = DataService::Instance();
    // The map data may be null, and is passed on as null. The shared pointer is held in a local so
    // that the raw pointer stays valid during the call.
    auto map = data ? data->GetMapById(runner->MapId()) : nullptr;
    character->OnRoundStarted(runner->Mode(), map.get());
}

// The event describes the local player, while this object is the possible victim. A local player
// who is alive and a Turncloak or Sheriff gets a murder target on it; otherwise an existing target
// is disabled.
void GamePlayer::OnGamePlayerStateUpdated(const GameLocalPlayerStateUpdatedEvent& e) {
    auto* character = bodyCharacter.Get();
    // No target on oneself, on a Turncloak, or on a player whose body is not built yet, since the
    // target needs CurrentBody for its equipment.
    if (IsLocalPlayer() || IsTurncloak() || !character || !character->CurrentBody()) {
        if (auto* highlight = murderHighlight.Get()) highlight->Disable();
        return;
    }
    if (e.isDead)
        if (auto* target = stickyBugsInteractable.Get()) target->Disable();
    auto* runner = GameRunner::Current();
    if ((e.isTurncloak || e.isSheriff) && !e.isDead) {
        // Created on first need and kept afterwards; later events only enable or disable it.
        if (!murderHighlight && statePredicted)
            if (auto* go = GetEngine().Instantiate(kMurderTargetTemplate, statePredicted.Get())) {
                auto* target = go->GetComponent<MapInteractableMurder>();
                if (!target) target = go->AddComponent<MapInteractableMurder>();
                target->Init();
                murderHighlight = target;
            }
        if (auto* highlight = murderHighlight.Get()) {
            // Set again on each event, so an existing target picks up a changed murder distance.
            if (runner) highlight->SetMurderDistance(MatchReach::MurderReach(runner->MurderDistance()));
            if (!highlight->HasBodyEquipment()) highlight->SetBodyEquipment(character->CurrentBody());
            if (!isDead && runner && runner->CurrentState() == GameState::InGame)
                highlight->Enable();
            else
                highlight->Disable();
        }
    } else if (auto* highlight = murderHighlight.Get()) {
        highlight->Disable();
    }
}

void GamePlayer::OnGamePlayerMurdered(const GamePlayerMurderedEvent& e) {
    // The handler belongs to the killer; objects of other players, the victim included, ignore the
    // event.
    if (e.playerId != id) return;
    // An abduction leaves no body, so the killer's own position is used instead.
    const engine::Vector3 at = e.murderedBody ? e.murderedBody->GetTransform().Position() : GetTransform().Position();
    if (e.killType == GameMurderType::Monster) {
        if (auto* a = animator.Get(); a && a->GetGameObject().ActiveInHierarchy() && a->hasController)
            a->SetTrigger("KillPlayer");
        // Seeded once per thread and reused. The bounds are inclusive, so the clip suffix runs
        // from 1 to 4.
        static thread_local std::minstd_rand random{std::random_device{}()};
        const int n = std::uniform_int_distribution<int>(1, 4)(random);
        PlayEffect("Sounds/SFX/Alien/SFX_MonsterAlienAttack" + std::to_string(n), at);
    } else if (e.killType == GameMurderType::Player) {
        if (auto* a = animator.Get(); a && a->hasController) a->SetTrigger("PlayerKill");
        // The killer alone hears this clip, whereas the monster's attack above is played on each
        // client that handles the event.
        if (IsLocalPlayer()) PlayEffect("Sounds/SFX/SFX_TurncloakKill", at);
    }
    if (IsLocalPlayer()) PlayHaptic(haptics::HapticType::HeavyImpact);
}

// Shared by the triggered and deactivated handlers. Only the lights sabotage counts, and only for
// a local player who is not a Turncloak, whose sight it leaves alone.
void GamePlayer::OnLightsSabotage(const LocalMapSabotage* sabotage, bool affected) {
    if (!IsLocalPlayer() || !sabotage || sabotage->sabotageType != GameSabotageType::Lights || IsTurncloak()) return;
    // Set before the two refreshes, so that whatever they read from this player is already the new
    // value.
    effects.isAffectedByLights = affected;
    if (auto* v = vision.Get()) v->MarkAsDirty();
    if (auto* actor = interactableActor.Get()) actor->SetVisionRangeByGamePlayer(this);
}

void GamePlayer::OnGameMapSabotageTriggered(const GameMapSabotageTriggeredEvent& e) {
    OnLightsSabotage(e.sabotage, true);
}
void GamePlayer::OnGameMapSabotageDeactivated(const GameMapSabotageDeactivatedEvent& e) {
    OnLightsSabotage(e.sabotage, false);
}

void GamePlayer::OnGameConfigUpdated(const GameConfigUpdatedEvent&) {
    if (auto* v = vision.Get()) v->MarkAsDirty();
}

void GamePlayer::OnCamerasRoomOpened(const CamerasRoomOpenedEvent&) {
    if (IsLocalPlayer()) effects.isInCamerasRoom = true;
}
void GamePlayer::OnCamerasRoomClosed(const CamerasRoomClosed&) {
    if (IsLocalPlayer()) effects.isInCamerasRoom = false;
}

// Runs on the object of a Turncloak, whichever client it is on. The animation, sound and visuals
// therefore show for others too, while the camera effect needs the local player to be a Turncloak.
void GamePlayer::OnGameEventTriggered(const GameEventTriggeredEvent& e) {
    if (e.eventType != GameEventType::MonsterUnleash || !IsTurncloak()) return;
    effects.isUnleash = true;
    if (auto* a = animator.Get(); a && a->GetGameObject().ActiveInHierarchy() && a->hasController)
        a->SetTrigger("IsUnleash");
    if (auto* runner = GameRunner::Current())
        if (auto* local = runner->LocalPlayer(); local && local->IsTurncloak())
            if (auto* camera = runner->LocalCamera()) camera->EnableVisionEffect("AlienVision");
    if (auto* audio = AudioManager::Instance())
        audio->Play("Sounds/SFX/Alien/SFX_MonsterAlienUnleash", AudioType::Effect);
    if (auto* visuals = GetGameObject().GetComponentInChildren<MonsterUnleashVisuals>(true)) {
        visuals->TriggerMonsterEffects(true);
        monsterVisuals = visuals;
    }
    // The lock holds for kUnleashLock and is lifted by the delayed call below.
    isMovementLocked = true;
    // The delayed call holds a reference, not this, because the player may be destroyed before the
    // delay ends; Get then gives null and the call does nothing.
    engine::Ref<GamePlayer> self(this);
    if (auto* time = TimeManager::Instance())
        time->Delay(
            [self] {
                if (auto* p = self.Get()) p->isMovementLocked = false;
            },
            kUnleashLock);
}

// Gives the Jester a random set of this map's ordinary tasks, each already completed, so it has a
// task list without work to do.
void GamePlayer::SetFakeTasks() {
    auto* runner = GameRunner::Current();
    auto* data = DataService::Instance();
    const auto* all = data ? data->GetTasks() : nullptr;
    if (!runner || !all) return;
    std::vector<std::shared_ptr<const DataTask>> candidates;
    for (const auto& task : *all)
        if (task && task->mapId == runner->MapId() && !task->isSabotageTask) candidates.push_back(task);
    static thread_local std::minstd_rand random{std::random_device{}()};
    // Stops early when the map runs out of tasks: a task count of 5 with 3 candidates gives 3.
    for (int32_t i = 0; i < runner->TaskCount() && !candidates.empty(); ++i) {
        const size_t pick = std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(random);
        // Copied before the erase, which would otherwise leave a reference to the wrong element or
        // past the end.
        auto chosen = candidates[pick];
        // Removing the pick keeps the same task from being drawn twice.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
        auto task = std::make_unique<LocalPlayerTask>(chosen);
        // Taken before the move, which empties the unique_ptr; the task itself stays at the same
        // address, now owned by the map.
        LocalPlayerTask* made = task.get();
        tasks[chosen->id] = std::move(task);
        made->InitAndHookToMap(true);
        // Completed before the event is raised, so listeners see the finished state.
        made->SetIsCompleted(true);
        GamePlayerTaskUpdatedEvent updated;
        updated.task = made;
        RaiseEvent(updated);
    }
}
