/*
 * Applies the server's calls for one player to its stored state, body, effects and name plate. The
 * constructor binds each call name to a method, which stores the values, updates whichever scene
 * parts exist and often raises an event for the rest of the game. OnPlayerId has to come first: it
 * builds the parts and sets hasInitialized, without which Reset and emotes do nothing and
 * OnPlayerState only stores its values. Numbers from the wire are checked or bounded on the way
 * in, some in the binding and some in the method. Reset takes the player back to the lobby, and
 * OnDestroy stops its routines and releases its tasks.
 */
#include "match/GamePlayer.h"

#include <algorithm>
#include <cmath>

#include <exception>

#include "characters/BaseCharacterEquipment.h"
#include "characters/BodyAnimator.h"
#include "characters/CharacterBody.h"
#include "characters/LocalPlayerPet.h"
#include "characters/MonsterUnleashVisuals.h"
#include "core/HapticsService.h"
#include "core/audio/AudioManager.h"
#include "core/pools/EffectManager.h"
#include "fishing/LocalPlayerFishingHandler.h"
#include "platform/render/SpriteRenderer.h"
#include "world/GameCamera.h"
#include "world/InteractableActor.h"
#include "world/LocalMurderedBody.h"
#include "world/LocalPlayerEffectHandler.h"
#include "world/LocalPlayerMonsterSpacialSound.h"
#include "world/LocalPlayerNameStatus.h"
#include "world/LocalPlayerVision.h"
#include "world/MapInteractableMurder.h"
#include "world/MapInteractableStickyBugs.h"
#include "world/MoveDirectionIndicator.h"
#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/data/DataService.h"
#include "core/input/InputService.h"
#include "core/localization/LocalizationService.h"
#include "match/payloads/MatchPayloadCodec.h"
#include "match/GameClient.h"
#include "match/LocalPlayerMovementHandler.h"
#include "match/GamePlayerEvents.h"
#include "match/MatchGateway.h"
#include "match/GameRunner.h"
#include "platform/net/NetworkClient.h"
#include "online/UserService.h"
#include "match/ServerValueChecks.h"
#include "ui/PopupMessageService.h"

namespace {

// A toast with the translation of key; the key itself without a localization service.
template <class... A>
void Toast(std::string_view key, const A&... args) {
    if (auto* popups = PopupMessageService::Instance()) popups->ShowMessage(TranslateOrKey(key, args...));
}
}  // namespace

// Binding happens in the constructor, so the calls have their handlers before OnPlayerId has given
// the player an id.
GamePlayer::GamePlayer() { BindCalls(); }

GamePlayer::~GamePlayer() = default;

// Ties call names to methods. The argument types in each Bind spell out what the handler receives,
// so a change to a call means changing the type list and the lambda together. The lambdas capture
// this and are held by the player's own network object.
void GamePlayer::BindCalls() {
    // Times from the wire are bounded against this client's reading of the server's clock.
    auto WireTime = [this](const char* call, uint64_t t) {
        // Looked up on each call, since the client may be absent; the time is then bounded against
        // a clock reading of 0.
        auto client = networkObject.Networker();
        return ServerValueChecks::Time(call, t, client ? client->Clock().Now() : uint64_t{0});
    };
    using V3 = engine::Vector3;
    using Q = engine::Quaternion;
    using Bytes = std::vector<uint8_t>;
    auto& o = networkObject;
    o.Bind<uint8_t, bool>("OnPlayerId", [this](uint8_t i, bool owner) { OnPlayerId(i, owner); });
    o.Bind<bool, std::string, std::string, uint8_t, uint8_t, uint8_t, int32_t, int32_t, int32_t, int32_t, int32_t,
           int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>(
        "OnPlayerConfig",
        [this](bool updated, const std::string& code, const std::string& n, uint8_t color, uint8_t gender, uint8_t skin,
               int32_t hair, int32_t hat, int32_t torso, int32_t pants, int32_t shoes, int32_t back, int32_t face,
               int32_t mouth, int32_t eyes, int32_t lips, int32_t eyebrows, int32_t pet) {
            // The skin byte becomes the first entry of the cosmetic list, followed by the eleven
            // other ids. The pet stays separate because it is looked up among the pets, not the
            // cosmetics.
            OnPlayerConfig(updated, code, n, color, gender,
                           {skin, hair, hat, torso, pants, shoes, back, face, mouth, eyes, lips, eyebrows}, pet);
        });
    o.Bind<uint32_t, V3, Q, bool>("OnPlayerTeleported",
                                  [this](uint32_t t, V3 p, Q r, bool snap) { OnPlayerTeleported(t, p, r, snap); });
    o.Bind<bool, bool, bool, uint8_t>("OnPlayerState",
                                      [this](bool l, bool d, bool m, uint8_t r) { OnPlayerState(l, d, m, r); });
    o.Bind<V3, uint8_t, uint8_t>("OnPlayerMurdered",
                                 [this](V3 p, uint8_t type, uint8_t killer) { OnPlayerMurdered(p, type, killer); });
    o.Bind<int32_t, bool>("OnTaskUpdated", [this](int32_t t, bool done) { OnTaskUpdated(t, done); });
    o.Bind<uint64_t, uint64_t, uint64_t, uint64_t, int32_t>(
        "OnCooldownsUpdated", [this, WireTime](uint64_t a, uint64_t b, uint64_t c, uint64_t d, int32_t e) {
            // The four times are bounded here, where the clock is at hand; the fifth value is a
            // count and is bounded inside OnCooldownsUpdated.
            const char* call = "OnCooldownsUpdated";
            OnCooldownsUpdated(WireTime(call, a), WireTime(call, b), WireTime(call, c), WireTime(call, d), e);
        });
    o.Bind<uint8_t>("OnPlayerVentIdUpdated", [this](uint8_t v) { OnPlayerVentIdUpdated(v); });
    o.Bind<bool>("OnPlayerStickyBugsUpdated", [this](bool a) { OnPlayerStickyBugsUpdated(a); });
    o.Bind<bool>("OnPlayerParticleAcceleratorUpdated", [this](bool a) { OnPlayerParticleAcceleratorUpdated(a); });
    o.Bind<std::string>("OnChatMessage", [this](const std::string& m) { OnChatMessage(m); });
    o.Bind<int32_t>("OnPlayerEmoted", [this](int32_t emote) { OnPlayerEmoted(emote); });
    o.Bind<float>("OnPlayerBlinded", [this](float d) { OnPlayerBlinded(d); });
    o.Bind<bool, V3, uint64_t>("OnFishingStateUpdated", [this, WireTime](bool f, V3 p, uint64_t at) {
        OnFishingStateUpdated(f, p, WireTime("OnFishingStateUpdated", at));
    });
    o.Bind<bool, int32_t, int32_t, Bytes, Bytes, Bytes>(
        "OnFishingDataUpdated",
        [this](bool loading, int32_t experience, int32_t credits, const Bytes& inv, const Bytes& eq, const Bytes& col) {
            OnFishingDataUpdated(loading, experience, credits, inv, eq, col);
        });
    o.Bind<uint8_t, float>("OnFishBaited", [this](uint8_t f, float w) { OnFishBaited(f, w); });
    o.Bind<uint8_t, float, uint64_t>("OnFishHooked", [this, WireTime](uint8_t f, float w, uint64_t at) {
        OnFishHooked(f, w, WireTime("OnFishHooked", at));
    });
    o.Bind<uint8_t, float>("OnFishCaught", [this](uint8_t f, float w) { OnFishCaught(f, w); });
    o.Bind<uint8_t, float>("OnFishReleased", [this](uint8_t f, float w) { OnFishReleased(f, w); });
    // The trailing text argument is received but not passed on.
    o.Bind<int32_t, int32_t, int32_t, bool, bool, std::string>(
        "OnQuestUpdated", [this](int32_t q, int32_t v, int32_t r, bool done, bool claimed, const std::string&) {
            OnQuestUpdated(q, v, r, done, claimed);
        });
    // Bound to an empty body, so the call is accepted and has no effect on the player.
    o.Bind<std::string>("OnSessionProcessed", [](const std::string&) {});
    // These names have no handler in this class. They are registered as calls that this side does
    // not take, so a new call of that kind belongs in this list and not among the bindings above.
    for (const char* call :
         {"AuthWithKey",    "UpdateInputs",       "AcknowledgeTeleport", "UpdateConfig",    "CompleteTask",
          "StartRound",     "MurderPlayer",       "UnstickPlayer",       "ReportBody",      "CallMeeting",
          "CastVote",       "EnterVent",          "LeaveVent",           "SendChatMessage", "PerformEmote",
          "KickPlayer",     "BlindNearbyPlayers", "CastFishingRod",      "PullFishingRod",  "CatchHookedFish",
          "BuyFishingItem", "SellFishingItem",    "EquipFishingItem",    "ReleaseFish",     "ClaimQuestRewards"})
        o.BindNotCallable(call);
}

// Turns a bare networked object into a usable player. The order matters: the local parts and the
// body come first, then the pet that follows the body, then the animator taken from the finished
// character. hasInitialized is set last, so it is still false while the runner hears of the player
// in OnPlayerFound.
void GamePlayer::OnPlayerId(uint8_t playerId, bool owner) {
    id = playerId;
    isOwner = owner;
    if (IsLocalPlayer()) BuildLocalParts();
    TakeBody();
    // A pet component already on the object is reused, so a second OnPlayerId does not add
    // another.
    if (auto* pet = GetGameObject().GetComponent<LocalPlayerPet>(); !pet)
        playerPet = GetGameObject().AddComponent<LocalPlayerPet>();
    else
        playerPet = pet;
    playerPet->player = statePredicted.Get();
    // A player without a body gives the pet a null body transform.
    playerPet->playerBody = body ? &body->GetTransform() : nullptr;
    MarkRenderersDirty();
    if (bodyCharacter) animator = bodyCharacter->GetAnimator();
    // The trigger is set only on an animator that has a controller.
    if (auto* a = animator.Get(); a && a->hasController) a->SetTrigger("ToIdle");
    TryHookHumanoidAnimationEvents();
    if (auto* indicator = moveDirectionIndicator.Get()) indicator->isEnable = IsLocalPlayer();
    // Only the client that owns this player goes through here. The key is sent before the
    // configuration, and the configuration is loaded before it is sent.
    if (IsLocalPlayer()) {
        SendAuthorizationKey();
        LoadPlayerConfig();
        SendPlayerConfig();
        GamePlayerAssignedEvent e;
        e.player = this;
        RaiseEvent(e);
    }
    if (auto* runner = GameRunner::Current()) runner->OnPlayerFound(this);
    hasInitialized = true;
}

void GamePlayer::OnPlayerState(bool leader, bool dead, bool locked, uint8_t r) {
    // The old value is kept to spot the step from alive to dead; a repeated call for a player who
    // is already dead must not announce the death again.
    const bool wasDead = isDead;
    isLeader = leader;
    isDead = dead;
    isMovementLocked = locked;
    role = static_cast<GamePlayerRole>(r);
    // The fields above are stored even before OnPlayerId has arrived; only the work on the scene
    // and the events is skipped.
    if (!hasInitialized) {
        Logger::Error("Error updating player state without been initialize");
        return;
    }
    if (movementHandler) movementHandler->OnPlayerIsDeadUpdated(isDead);
    auto* runner = GameRunner::Current();
    if (auto* plate = nameStatus.Get()) {
        plate->SetRoleProperties(IsTurncloak(), IsJester(), IsSheriff());
        // The crown needs both a leader and a lobby, so a state call that arrives during a round
        // hides it.
        plate->ShowLeaderCrown(isLeader && runner && runner->CurrentState() == GameState::Lobby);
    }
    if (auto* pet = playerPet.Get()) {
        pet->Show();
        pet->SetIsPlayerDeath(isDead);
    }
    if (runner && runner->Mode() == GameMode::HideAndSeek) {
        if (!wasDead && isDead) {
            // Counts the living players who are not the Turncloak. This player's isDead is already
            // set, so the one who just died is left out. With four such players alive before,
            // remaining is 3 and the message carries that number; at 1 a message of its own is
            // shown, and at 0 none.
            int32_t remaining = 0;
            for (auto& [playerId, player] : runner->Players())
                if (auto* p = player.Get(); p && !p->isDead && !p->IsTurncloak()) ++remaining;
            if (remaining == 1)
                Toast("one_player_remains");
            else if (remaining > 1)
                Toast("some_players_remain", remaining);
        }
        // Runs on each state call in this mode, not just on a death, because the role decides the
        // body: a Turncloak gets the monster, and the others get the body type stored in their
        // looks.
        RebuildBody(IsTurncloak() ? DataCosmeticGender::Monster : looks.bodyGender);
    }
    if (IsLocalPlayer()) {
        if (auto* v = vision.Get()) v->MarkAsDirty();
        // The event is raised only for the local player, whose vision is marked dirty as well. For
        // other players the only extra step is switching off the murder highlight once they are
        // dead.
        GameLocalPlayerStateUpdatedEvent e;
        e.isLeader = isLeader;
        e.isTurncloak = IsTurncloak();
        e.isDead = isDead;
        e.isJester = IsJester();
        e.isSheriff = IsSheriff();
        RaiseEvent(e);
    } else if (isDead) {
        if (auto* highlight = murderHighlight.Get()) highlight->Disable();
    }
}

// Replaces all the cooldowns at once and then announces them. The four times arrive already
// bounded by the binding; the remaining blinds are bounded here.
void GamePlayer::OnCooldownsUpdated(uint64_t meeting, uint64_t murder, uint64_t sabotage, uint64_t blind,
                                    int32_t blindsRemaining) {
    blindsRemaining = ServerValueChecks::NotNegative(blindsRemaining);
    cooldowns.meetingAvailableAt = meeting;
    cooldowns.turncloakMurderAvailableAt = murder;
    cooldowns.turncloakSabotageAvailableAt = sabotage;
    cooldowns.turncloakBlindAvailableAt = blind;
    cooldowns.turncloakBlindsRemaining = blindsRemaining;
    // The empty braces fill the event's base part; the values after them must stay in the order of
    // the event's fields.
    GamePlayerCooldownsUpdatedEvent e{{}, meeting, murder, sabotage, blind, blindsRemaining};
    RaiseEvent(e);
}

void GamePlayer::OnChatMessage(const std::string& message) {
    auto client = networkObject.Networker();
    // Sets the next chat time 1000 clock units after the message arrived: a clock reading of 50000
    // gives 51000. Without a client the clock counts as 0 and the result is 1000.
    cooldowns.chatMessageAvailableAt = (client ? client->Clock().Now() : 0) + 1000;
    GamePlayerChatMessageReceivedEvent e;
    e.playerId = id;
    e.message = message;
    RaiseEvent(e);
}

// Takes the player back to its lobby state. Identity, name, looks and leadership are kept; life,
// role, vent, cooldowns, effects and tasks are cleared. It does nothing before OnPlayerId, when
// the parts it works on may not have been built.
void GamePlayer::Reset() {
    if (!hasInitialized) return;
    isMovementLocked = false;
    isDead = false;
    inVentId = 0;
    cooldowns.Clear();
    effects.Clear();
    role = GamePlayerRole::Crewmate;
    fishing.ClearForLobby();
    if (movementHandler) movementHandler->OnPlayerIsDeadUpdated(false);
    ventExitCooldown = 0;
    isHiddenInVent = false;
    // The input service belongs to the client and not to one player, so resetting another player
    // must leave it alone.
    if (IsLocalPlayer())
        if (auto* input = InputService::Instance()) input->SetIsInVent(false);
    // The tasks are told to let go here but are freed only by tasks.clear() at the end, so their
    // pointers stay valid through the steps in between.
    for (auto& [taskId, task] : tasks)
        if (task) task->Destroy();
    if (auto* plate = nameStatus.Get()) {
        plate->Reset();
        plate->ShowLeaderCrown(isLeader);
    }
    ReleaseEffect(deaccelerationVFX);
    if (auto* character = bodyCharacter.Get()) {
        // The ghost look is taken off first, then the body is rebuilt with the stored type, which
        // also undoes a monster body given in hide-and-seek.
        character->SetGhostState(false);
        RebuildBody(looks.bodyGender);
    }
    if (auto* v = vision.Get()) {
        v->GetGameObject().SetActive(false);
        v->MarkAsDirty();
    }
    // Runs after the role and isDead have been reset, since the whole player is handed over to
    // work out the range.
    if (auto* actor = interactableActor.Get()) actor->SetVisionRangeByGamePlayer(this);
    StopStunSound();
    // Only a player with monster visuals gets here. The effects are switched off and the local
    // camera's vision effect with them, before the reference is dropped.
    if (auto* visuals = monsterVisuals.Get()) {
        visuals->TriggerMonsterEffects(false);
        if (auto* runner = GameRunner::Current())
            if (auto* camera = runner->LocalCamera()) camera->DisableVisionEffect();
    }
    monsterVisuals.Reset();
    tasks.clear();
}

// Stores the name, color, body, outfit and pet and passes them to the parts that show them. The
// looks are saved only after the equipment and the pet have been applied, so the saved set is the
// one in use.
void GamePlayer::OnPlayerConfig(bool updated, const std::string& code, const std::string& n, uint8_t color,
                                uint8_t gender, const std::vector<int32_t>& cosmeticIds, int32_t pet) {
    hasUpdatedConfig = updated;
    friendCode = code;
    name = n;
    looks.colorId = color;
    auto* data = DataService::Instance();
    auto found = data ? data->GetColorById(color) : nullptr;
    // An unknown color id is shown as white, while looks.colorId still keeps the id that was
    // received.
    looks.color = found ? found->parsed() : engine::Color::White();
    auto* runner = GameRunner::Current();
    if (auto* plate = nameStatus.Get()) {
        plate->OnPlayerConfig(name, id, looks.color, hasUpdatedConfig);
        plate->ShowLeaderCrown(isLeader);
        plate->ShowLevelLabel(runner && runner->Mode() == GameMode::Fishing);
    }
    if (auto* holder = colorHolder.Get()) {
        // The channels are copied one by one so that the holder keeps its own alpha.
        holder->color.r = looks.color.r;
        holder->color.g = looks.color.g;
        holder->color.b = looks.color.b;
    }
    // A body type this client does not know is refused before it is stored: the player keeps its
    // own, so it is neither sent back nor saved.
    DataCosmeticGender bodyType = looks.bodyGender;
    // Values up to and including Monster pass. A higher one costs only the body type: the name,
    // color, outfit and pet of the same call are still applied.
    if (gender <= static_cast<uint8_t>(DataCosmeticGender::Monster)) {
        bodyType = static_cast<DataCosmeticGender>(gender);
    } else {
        Logger::Warning("Unknown body type {0} refused, keeping {1}", static_cast<int>(gender),
                        static_cast<int>(looks.bodyGender));
    }
    SetBodyEquipment(bodyType, cosmeticIds);
    SetPlayerPet(pet);
    MarkRenderersDirty();
    SavePlayerEquipment();
    // Comes after SetBodyEquipment, which may have changed the character's body and animator.
    // Without a runner the core mode's locomotion is used.
    if (auto* character = bodyCharacter.Get())
        character->SetPlayerLocomotionByMode(runner ? runner->Mode() : GameMode::Core);
    if (fishingHandler) fishingHandler->OnPlayerConfigUpdated();
    if (IsLocalPlayer()) {
        if (auto* client = GetEngine().FindObjectOfType<GameClient>(true)) client->Gateway().SetStatus("ingame");
        GamePlayerConfigEvent e;
        e.id = id;
        RaiseEvent(e);
    }
}

// Rebuilds the outfit from scratch, so a type missing from ids ends up with no entry. Works
// without a character too: the looks are then only stored.
void GamePlayer::SetBodyEquipment(DataCosmeticGender gender, const std::vector<int32_t>& ids) {
    looks.bodyEquippment.clear();
    looks.bodyGender = gender;
    auto* data = DataService::Instance();
    for (int32_t cosmeticId : ids) {
        auto cosmetic = data ? data->GetCosmeticById(cosmeticId) : nullptr;
        if (!cosmetic) {
            Logger::Error("Cosmetic don't found: {0}", cosmeticId);
            // An unknown id is logged and leaves its own piece out; the rest of the list is still
            // applied.
            continue;
        }
        // The outfit is keyed by cosmetic type, so if two ids share a type the later one in the
        // list wins.
        looks.bodyEquippment[cosmetic->type] = cosmetic;
    }
    if (auto* character = bodyCharacter.Get()) {
        // Changing the outfit can replace the animator. The events are unhooked from the old one
        // first and hooked again once animator points at the current one; otherwise they would
        // stay tied to an animator no longer in use.
        TryUnHookHumanoidAnimationEvents();
        character->SetGendreWithOutfit(gender, looks.bodyEquippment);
        animator = character->GetAnimator();
        TryHookHumanoidAnimationEvents();
    }
}

void GamePlayer::SetPlayerPet(int32_t pet) {
    auto* data = DataService::Instance();
    auto found = data ? data->GetPetById(pet) : nullptr;
    // An unknown pet id leaves both the shown pet and the stored id as they were.
    if (!found) return;
    if (auto* holder = playerPet.Get()) {
        holder->SetPet(*found);
        // The id is read back from the component after SetPet, so the looks follow what the
        // component reports. Without a component the requested id is stored as it is.
        looks.petId = holder->petId;
    } else {
        looks.petId = pet;
    }
}

void GamePlayer::SetPlayerEmotes(const std::vector<int32_t>* ids) {
    // A null list means no change, whereas an empty list clears the stored ids.
    if (!ids) return;
    looks.emotesIds = *ids;
    auto* character = bodyCharacter.Get();
    if (!character) return;
    auto* data = DataService::Instance();
    for (size_t i = 0; i < ids->size(); ++i) {
        auto emote = data ? data->GetEmoteDanceById((*ids)[i]) : nullptr;
        // The position in the list is the emote's slot: the ids 7 and 9 go to slots 0 and 1. An id
        // without data passes a null emote for its slot.
        character->SetEmoteDance(emote.get(), static_cast<int>(i));
    }
}

// Runs on the victim; killerId is only passed on in the event. It leaves isDead alone, which
// changes through OnPlayerState. A position that fails the check drops the whole call, event
// included.
void GamePlayer::OnPlayerMurdered(const engine::Vector3& position, uint8_t killType, uint8_t killerId) {
    if (!ServerValueChecks::Position("OnPlayerMurdered", position)) return;
    auto type = static_cast<GameMurderType>(killType);
    if (IsLocalPlayer()) PlayHaptic(haptics::HapticType::HeavyImpact);
    LocalMurderedBody* made = nullptr;
    auto* character = bodyCharacter.Get();
    // Only these two kinds of kill leave a body behind, and only if there is a character to copy
    // it from. Other kinds go straight on to the clean-up and the event, whose murderedBody is
    // then null.
    if ((type == GameMurderType::Player || type == GameMurderType::Monster) && character) {
        if (auto* go = GetEngine().Instantiate(kMurderedBodyTemplate, nullptr)) {
            go->GetTransform().SetPosition(position);
            made = go->GetComponent<LocalMurderedBody>();
            // The component is added when the template does not carry one.
            if (!made) made = go->AddComponent<LocalMurderedBody>();
            // The body takes the victim's id, rotation, type, color and cosmetics from the
            // character as it stands now, and all of it is set before Init.
            made->playerId = id;
            made->targetRotation = character->GetTransform().EulerAngles();
            made->SetBodyData(character->CurrentType(), looks.color, character->GetCosmeticEquipped());
            made->Init();
            localMurderedBody = made;
        }
        // The runner is told of the death place even if the template could not be instantiated.
        if (auto* runner = GameRunner::Current()) runner->OnMurderedBody(this, position);
    }
    ReleaseEffect(deaccelerationVFX);
    if (auto* sound = monsterSound.Get()) engine::Destroy(&sound->GetGameObject());
    monsterSound.Reset();
    GamePlayerMurderedEvent e;
    // In this event playerId is the killer and targetId the victim, which is this player.
    e.playerId = killerId;
    e.targetId = id;
    e.killType = type;
    e.murderedBody = made;
    RaiseEvent(e);
}

// The first call for a task id creates the task and ties it to the map; later calls find it in the
// table and only update its completion. Both ways end in the same event.
void GamePlayer::OnTaskUpdated(int32_t taskId, bool isCompleted) {
    LocalPlayerTask* task = nullptr;
    if (auto it = tasks.find(taskId); it != tasks.end()) {
        task = it->second.get();
    } else {
        auto* data = DataService::Instance();
        auto found = data ? data->GetTaskById(taskId) : nullptr;
        // Without task data nothing is stored and no event is raised, so a later call for the same
        // id tries again.
        if (!found) {
            Logger::Error("Unable to find data for task: {0}", taskId);
            return;
        }
        auto made = std::make_unique<LocalPlayerTask>(std::move(found));
        made->InitAndHookToMap(false);
        // The callback captures this, which holds because the task is owned by this player's
        // table.
        made->SubscribeCompleted([this](int32_t completed) { OnTaskCompleted(completed); });
        // The plain pointer is taken before the move. Moving the unique_ptr hands over ownership
        // but does not move the task, so the pointer stays good for the steps below.
        task = made.get();
        tasks[taskId] = std::move(made);
    }
    task->SetIsCompleted(isCompleted);
    GamePlayerTaskUpdatedEvent e;
    e.task = task;
    RaiseEvent(e);
}

void GamePlayer::OnPlayerStickyBugsUpdated(bool isAffected) {
    if (auto* a = animator.Get()) a->SetBool("stun", isAffected);
    // Runs for both values, so a repeated call with isAffected set does not leave an earlier loop
    // playing under the new one.
    StopStunSound();
    if (isAffected) {
        if (IsLocalPlayer()) PlayHaptic(haptics::HapticType::HeavyImpact);
        if (auto* audio = AudioManager::Instance())
            stunAudioSource =
                audio->PlayAndParentTo(kStunLoopSound, statePredicted.Get(), AudioType::Effect, 1, {}, {}, true);
        // An effect that is still there is kept, so a repeated call does not stack a second one.
        if (!stunVFX)
            if (auto* effects = EffectManager::Instance())
                if (auto* vfx = effects->CreateAndParentTo(kStunEffect, statePredicted.Get())) {
                    vfx->GetTransform().SetLocalPosition({0, 3, 2.4f});
                    stunVFX = vfx;
                }
        if (IsLocalPlayer())
            Toast("sticky_bugs_disruption_message_local");
        else
            Toast("sticky_bugs_disruption_message_other", name);
    } else {
        if (auto* audio = AudioManager::Instance())
            if (auto* at = statePredicted.Get()) audio->PlayAtPosition(kHealDoneSound, *at, AudioType::Effect);
        ReleaseEffect(stunVFX);
    }
    // Must be stored before the update below, which reads this flag to decide whether the
    // interactable is shown.
    effects.isAffectedByStickyBugs = isAffected;
    if (!IsLocalPlayer()) UpdateStickyBugsInteractable();
}

// Offers this stuck player as a target to the local player. That needs a local player who is alive
// and the sticky bugs flag; if either is missing, an existing interactable is disabled. It is
// created once and then switched on and off.
void GamePlayer::UpdateStickyBugsInteractable() {
    auto* runner = GameRunner::Current();
    GamePlayer* local = runner ? runner->LocalPlayer() : nullptr;
    if (local && !local->isDead && effects.isAffectedByStickyBugs) {
        if (!stickyBugsInteractable && statePredicted)
            if (auto* go = GetEngine().Instantiate(kStickyBugsTemplate, statePredicted.Get())) {
                auto* target = go->GetComponent<MapInteractableStickyBugs>();
                if (!target) target = go->AddComponent<MapInteractableStickyBugs>();
                // Without a character the target gets a null body.
                target->body = bodyCharacter ? bodyCharacter->CurrentBody() : nullptr;
                target->Init();
                target->playerId = id;
                stickyBugsInteractable = target;
            }
        if (auto* target = stickyBugsInteractable.Get()) {
            // The interactable can be created in any game state but is enabled only during a
            // round.
            if (runner->CurrentState() == GameState::InGame)
                target->Enable();
            else
                target->Disable();
        }
    } else if (auto* target = stickyBugsInteractable.Get()) {
        target->Disable();
    }
}

void GamePlayer::OnPlayerParticleAcceleratorUpdated(bool isAffected) {
    // The flag follows the server even for a dead player, who gets no effect, message or haptics
    // because of the return below.
    effects.isAffectedByParticleAccelerator = isAffected;
    if (!isAffected) {
        ReleaseEffect(deaccelerationVFX);
        return;
    }
    if (isDead) return;
    if (!deaccelerationVFX)
        if (auto* effects = EffectManager::Instance())
            deaccelerationVFX = effects->CreateAndParentTo(kDeaccelerationEffect, statePredicted.Get());
    if (auto* vfx = deaccelerationVFX.Get()) {
        // The rotation is set on each call, also for an effect that already exists, so it matches
        // the way the body faces now. The effect stays hidden while the player is hidden in a
        // vent.
        if (auto* b = body.Get()) vfx->GetTransform().SetRotation(b->GetTransform().Rotation());
        vfx->SetActive(!isHiddenInVent);
    }
    if (IsLocalPlayer()) {
        Toast("accelerator_disruption_message_local");
        PlayHaptic(haptics::HapticType::HeavyImpact);
    } else {
        Toast("accelerator_disruption_message_other", name);
    }
}

void GamePlayer::OnPlayerEmoted(int32_t emoteId) {
    // Ghosts do not emote, and before OnPlayerId there may be no character to play it.
    if (!hasInitialized || isDead) return;
    if (auto* character = bodyCharacter.Get()) character->TriggerEmote(emoteId);
}

// What is shown depends on who is watching. If the local player is the Turncloak, the effect
// appears on this player, provided it is alive, and the screen stays clear. Otherwise the local
// camera itself is blinded, with haptics; this also happens when no local player is known yet.
void GamePlayer::OnPlayerBlinded(float duration) {
    if (!ServerValueChecks::EffectSeconds("OnPlayerBlinded", duration)) return;
    auto* runner = GameRunner::Current();
    GamePlayer* local = runner ? runner->LocalPlayer() : nullptr;
    if (local && local->IsTurncloak()) {
        if (!isDead && effectHandler) effectHandler->EnableEffect("Blinded", duration);
        return;
    }
    if (auto* camera = runner ? runner->LocalCamera() : nullptr) camera->EnableBlindedEffect(duration);
    PlayHaptic(haptics::HapticType::MediumImpact);
}

void GamePlayer::OnPlayerTeleported(uint32_t teleportId, const engine::Vector3& position,
                                    const engine::Quaternion& rotation, bool snap) {
    // Both values are checked before anything is stored, so a bad rotation also discards a good
    // position and lastTeleport keeps the previous teleport.
    if (!ServerValueChecks::Position("OnPlayerTeleported", position) ||
        !ServerValueChecks::Rotation("OnPlayerTeleported", rotation))
        return;
    // Stored even when there is no movement handler to act on it yet.
    lastTeleport = GamePlayerTeleport{teleportId, position, rotation, snap};
    if (movementHandler) movementHandler->OnTeleportedTo(teleportId, position, rotation, snap);
}

void GamePlayer::OnFishReleased(uint8_t fishId, float weight) {
    // A weight that fails the check drops the call, so nothing is animated.
    if (!ServerValueChecks::FishWeight("OnFishReleased", weight)) return;
    if (auto* character = bodyCharacter.Get()) character->TriggerFishRelease(fishId, weight);
}

void GamePlayer::OnFishingStateUpdated(bool isFishing, const engine::Vector3& rodPosition, uint64_t castedAt) {
    if (!ServerValueChecks::Position("OnFishingStateUpdated", rodPosition)) return;
    // All three fields are set before the handler and the event, so whoever reacts sees the new
    // state as a whole.
    fishing.isFishing = isFishing;
    fishing.fishingRodPosition = rodPosition;
    fishing.fishingRodCastedAt = castedAt;
    if (fishingHandler) fishingHandler->OnPlayerFishingUpdated();
    // The dance wheel belongs to this client's input, so another player's fishing must not block
    // it.
    if (IsLocalPlayer())
        if (auto* input = InputService::Instance()) input->SetBlockDanceWheel(isFishing);
    // Raised for each player, not just the local one, and GameMap has a handler for it; listeners
    // tell players apart by the player field.
    GamePlayerFishStateUpdatedEvent e;
    e.player = this;
    e.isFishing = isFishing;
    RaiseEvent(e);
}

void GamePlayer::OnFishingDataUpdated(bool loading, int32_t experience, int32_t credits,
                                      const std::vector<uint8_t>& inventory, const std::vector<uint8_t>& equipped,
                                      const std::vector<uint8_t>& collection) {
    // The negative values are dealt with first because the level is worked out from the
    // experience.
    experience = ServerValueChecks::NotNegative(experience);
    credits = ServerValueChecks::NotNegative(credits);
    fishing.isLoadingFishingData = loading;
    fishing.fishingExperience = experience;
    fishing.fishingLevel = GamePlayerFishing::FishingLevelFor(experience);
    fishing.fishingCredits = credits;
    if (auto* plate = nameStatus.Get()) plate->UpdateLevelLabel(fishing.fishingLevel);
    // A malformed payload keeps what the player had; the others still apply.
    auto read = [](const char* what, auto&& apply) {
        // Each payload is read on its own. A decoder that throws does so before the assignment,
        // which is why the old table survives.
        try {
            apply();
        } catch (const std::exception& ex) {
            Logger::Error("Unable to read fishing {0}: {1}", std::string(what), std::string(ex.what()));
        }
    };
    read("inventory", [&] {
        // An empty payload is a valid way to say that there is nothing, so it clears the table
        // without going through the decoder. The same holds for the two payloads below.
        if (inventory.empty())
            fishing.fishingInventory.Clear();
        else
            fishing.fishingInventory = MatchPayloadCodec::DecodeFishingInventory(inventory);
    });
    read("equipment", [&] {
        if (equipped.empty())
            fishing.fishingEquipped.clear();
        else
            fishing.fishingEquipped = MatchPayloadCodec::DecodeFishingEquipped(equipped);
    });
    read("collection", [&] {
        if (collection.empty())
            fishing.fishingCollection.clear();
        else
            fishing.fishingCollection = MatchPayloadCodec::DecodeFishingCollection(collection);
    });
    // Told even when a payload could not be read, as the other tables may still have changed.
    if (fishingHandler) fishingHandler->OnPlayerInventoryUpdated();
    if (IsLocalPlayer()) {
        LocalPlayerFishingUpdatedEvent e;
        e.fishingLevel = fishing.fishingLevel;
        e.fishingExperience = fishing.fishingExperience;
        e.fishingCredits = fishing.fishingCredits;
        // The event carries pointers to the player's own tables, not copies. A listener that needs
        // the contents later has to copy them, because the next call changes them in place.
        e.fishingInventory = &fishing.fishingInventory;
        e.fishingEquipped = &fishing.fishingEquipped;
        e.fishingCollection = &fishing.fishingCollection;
        RaiseEvent(e);
    }
}

void GamePlayer::OnFishBaited(uint8_t fishId, float weight) {
    if (!ServerValueChecks::FishWeight("OnFishBaited", weight)) return;
    fishing.baitedFishId = fishId;
    fishing.baitedFishWeight = weight;
    // Fish id 0 means no fish: the stored bait has just been overwritten with it, and nobody is
    // notified.
    if (fishId == 0) return;
    GamePlayerFishBaitedEvent e;
    e.player = this;
    e.fishId = fishId;
    e.fishWeight = weight;
    RaiseEvent(e);
    if (fishingHandler) fishingHandler->OnFishBaited();
}

void GamePlayer::OnFishHooked(uint8_t fishId, float weight, uint64_t expiresAt) {
    if (!ServerValueChecks::FishWeight("OnFishHooked", weight)) return;
    // A fish on the hook is no longer at the bait, so the bait is cleared first, also when fishId
    // is 0.
    fishing.ClearBaitedFish();
    fishing.hookedFishId = fishId;
    fishing.hookedFishWeight = weight;
    // The expiry was already bounded against the server clock by the binding.
    fishing.hookedFishExpiresAt = expiresAt;
    if (fishId == 0) return;
    GamePlayerFishHookedEvent e;
    e.player = this;
    e.fishId = fishId;
    e.fishWeight = weight;
    e.expiresAt = expiresAt;
    RaiseEvent(e);
    if (fishingHandler) fishingHandler->OnFishHooked();
}

void GamePlayer::OnFishCaught(uint8_t fishId, float weight) {
    if (!ServerValueChecks::FishWeight("OnFishCaught", weight)) return;
    // Both stages end with the catch and are cleared before the handler and the event run, so
    // neither sees a fish still on the line.
    fishing.ClearBaitedFish();
    fishing.ClearHookedFish();
    if (fishingHandler) fishingHandler->OnFishCaught(fishId, weight);
    GamePlayerFishCaughtEvent e;
    e.player = this;
    e.fishId = fishId;
    e.fishWeight = weight;
    RaiseEvent(e);
}

// The player keeps no quest state: the progress goes straight into the event, with negative
// numbers bounded first. The values must follow the order of the event's fields.
void GamePlayer::OnQuestUpdated(int32_t questId, int32_t value, int32_t required, bool isCompleted, bool hasClaimed) {
    LocalPlayerQuestUpdatedEvent e{
        {},          questId,   ServerValueChecks::NotNegative(value), ServerValueChecks::NotNegative(required),
        isCompleted, hasClaimed};
    RaiseEvent(e);
}

void GamePlayer::NetworkDestroyed() {
    // Both the network and OnDestroy can get here; the flag makes sure the runner hears of the
    // loss only once.
    if (gone_) return;
    gone_ = true;
    if (auto* runner = GameRunner::Current()) runner->OnPlayerGone(this);
}

void GamePlayer::OnDestroy() {
    // The listeners and routines are stopped before anything else, so none of them runs on a
    // player that is being taken apart.
    ListenToActions(false);
    StopRoutine(ventUpdateRoutine_);
    StopRoutine(ventEntryRoutine_);
    // The disconnect sound is meant for leaving outside a round: it is skipped during one and in
    // the fishing mode. The audio service is used only if it still exists, since the whole game
    // may be closing.
    if (auto* runner = GameRunner::Current();
        runner && runner->Mode() != GameMode::Fishing && runner->CurrentState() != GameState::InGame)
        if (Singleton<AudioManager>::HasInstance())
            if (auto* audio = AudioManager::Instance())
                audio->Play("Sounds/SFX/SFX_PlayerDisconnect", AudioType::Effect, 0.4f);
    if (Singleton<AudioManager>::HasInstance()) StopStunSound();
    // Covers a player destroyed without a network call. It is limited to initialized players, as
    // the runner learns of a player only in OnPlayerId, and to a time when the event manager still
    // exists.
    if (!gone_ && hasInitialized && Singleton<EventManager>::HasInstance()) NetworkDestroyed();
    // The tasks go now, while whatever shows them can still let go (not from the destructor,
    // which runs while the engine frees objects).
    for (auto& [taskId, task] : tasks)
        if (task) task->Destroy();
    tasks.clear();
}
