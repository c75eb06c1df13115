/*
 * Ties one player's scene objects, gameplay state and network object together in a single
 * component. Server calls come in through the public bodies, while input and match events come in
 * through private listeners; for the player this client owns, the input listeners answer with
 * messages through networkObject. Both directions meet in shared state: the role, death, vent and
 * effect fields decide which requests may go out, and looks holds the outfit that is sent as a
 * whole. The owned handlers do not exist before network start and scene references can be empty,
 * so code that uses either has to allow for null.
 */
#pragma once
// The client's mirror of one player (networked identity 2). This holds its identity, state and
// the main-thread bodies of the server's calls; the owned object authenticates the user.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "match/LocalPlayerCosmeticEvents.h"
#include "core/data/DataCosmetic.h"
#include "core/data/DataCosmeticType.h"
#include "core/data/DataFishingType.h"
#include "match/GamePlayerCooldowns.h"
#include "match/GamePlayerEffects.h"
#include "match/GamePlayerEvents.h"
#include "match/GamePlayerFishing.h"
#include "match/GamePlayerLooks.h"
#include "match/payloads/LocalPlayerFishingCollectionItem.h"
#include "match/payloads/LocalPlayerFishingInventory.h"
#include "online/UserUpdatedEvent.h"
#include "tasks/LocalPlayerTask.h"
#include "match/OnUnstickPlayerEvent.h"

#include "core/input/InputEvents.h"
#include "match/GamePlayerNetworkObject.h"
#include "match/MatchTypes.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"
#include "platform/net/NetworkBehavior.h"

// Declarations are enough here because the header only holds these types through pointers,
// references and smart handles. A source file that calls into one of them has to include its real
// header.
class BodyAnimator;
class CharacterBody;
class FadeableRenderer;
class InteractableActor;
class LocalMurderedBody;
class LocalPlayerAnimationHook;
class LocalPlayerEffectHandler;
class LocalPlayerFishingHandler;
class LocalPlayerFootsteps;
class LocalPlayerMovementHandler;
class LocalPlayerMonsterSpacialSound;
class LocalPlayerNameStatus;
class LocalPlayerPet;
class LocalPlayerVision;
class MapInteractableMurder;
class MapInteractableStickyBugs;
class MonsterUnleashVisuals;
class MoveDirectionIndicator;
class SortableRenderer;
struct CamerasRoomClosed;
struct CamerasRoomOpenedEvent;
struct GameConfigUpdatedEvent;
struct GameEventTriggeredEvent;
struct GameMapSabotageDeactivatedEvent;
struct GameMapSabotageTriggeredEvent;
struct GameRoundStartedEvent;
struct GameStateUpdatedEvent;
class LocalMapSabotage;
namespace audio {
class AudioSource;
}
namespace render {
class SpriteRenderer;
}

// Carries the same four values as OnPlayerTeleported, in the same order, so one jump can be stored
// and handed on as a unit.
struct GamePlayerTeleport {
    uint32_t teleportId = 0;
    engine::Vector3 position;
    engine::Quaternion rotation;
    bool snap = false;
};

// Two bases give it two sets of entry points: the engine drives OnEnable, OnUpdate, OnFixedUpdate
// and OnDestroy, and the network layer drives NetworkStart and NetworkDestroyed. Event listeners
// are registered with the raw this pointer, so they have to be taken off again before the object
// goes away.
class GamePlayer : public engine::Component, public net::NetworkBehavior {
public:
    static constexpr float DEFAULT_MOVEMENT_SPEED = 6.5f;
    static constexpr float DEFAULT_VISION_RADIUS = 12.0f;

    GamePlayer();
    // Has to be defined in a source file that includes the three handler headers: the unique_ptr
    // members below point to types that are only declared here, and deleting them needs the
    // complete types. The same holds for the constructor, which must be able to destroy members if
    // it fails halfway.
    ~GamePlayer() override;

    // Held by value and declared ahead of the owned handlers. Members are destroyed in reverse
    // order, so the handlers are gone before this object is.
    GamePlayerNetworkObject networkObject;

    uint8_t id = 0;
    bool hasInitialized = false;
    bool hasUpdatedConfig = false;
    std::string friendCode;
    std::string name;
    // False until ownership is known, which keeps IsLocalPlayer() false and so blocks the requests
    // that check it.
    bool isOwner = false;
    // The only extra condition for sending KickPlayer; the other requests of the local player do
    // not look at it.
    bool isLeader = false;
    GamePlayerRole role = GamePlayerRole::None;
    bool isDead = false;
    bool isMovementLocked = false;
    // The working copy of the outfit. The cosmetic listeners change it first and SendPlayerConfig
    // then reads it, so a change made after the send stays local until the next one.
    GamePlayerLooks looks;
    // 0 stands for being outside, as IsInVent() tests it, so a real vent can never use the id 0.
    uint8_t inVentId = 0;
    bool isHiddenInVent = false;
    // Written by SetHasBodyOnMeeting and read by HasDeadBodyOnMeeting; all three names mean this
    // one flag.
    bool diedBeforeMeeting = false;
    // Holds the friend code that OnUserUpdated saw last, not a display name. It starts without a
    // value, so the first update that brings a code counts as a change and sends the config.
    std::optional<std::string> lastUsername;
    GamePlayerCooldowns cooldowns;
    // Its isAffectedByStickyBugs flag holds back the murder, report and emote requests on the
    // client, before anything is sent.
    GamePlayerEffects effects;
    GamePlayerFishing fishing;
    // The map owns its tasks: erasing or replacing an entry destroys the task, so a raw pointer
    // taken from it must not be kept beyond that.
    std::map<int32_t, std::unique_ptr<LocalPlayerTask>> tasks;
    // While this is above zero, requests to enter or leave a vent are dropped. Travelling from one
    // vent to another does not check it.
    float ventExitCooldown = 0;
    // The last teleport handed on for the movement prediction.
    std::optional<GamePlayerTeleport> lastTeleport;

    // Owned parts, made at network start.
    std::unique_ptr<LocalPlayerMovementHandler> movementHandler;
    std::unique_ptr<LocalPlayerEffectHandler> effectHandler;
    std::unique_ptr<LocalPlayerFishingHandler> fishingHandler;

    // Scene parts: found when first enabled, or built on the first player id.
    engine::Ref<engine::Transform> stateLocal;
    engine::Ref<engine::Transform> statePredicted;
    engine::Ref<engine::Transform> stateServer;
    engine::Ref<SortableRenderer> sortableRenderer;
    engine::Ref<FadeableRenderer> fadeableRenderer;
    engine::Ref<render::SpriteRenderer> colorHolder;
    engine::Ref<MoveDirectionIndicator> moveDirectionIndicator;
    engine::Ref<render::SpriteRenderer> shadow;
    engine::Ref<LocalPlayerNameStatus> nameStatus;
    engine::Ref<engine::GameObject> body;
    engine::Ref<CharacterBody> bodyCharacter;
    engine::Ref<BodyAnimator> animator;
    engine::Ref<LocalPlayerPet> playerPet;
    engine::Ref<LocalPlayerVision> vision;
    engine::Ref<InteractableActor> interactableActor;
    engine::Ref<LocalMurderedBody> localMurderedBody;
    engine::Ref<MapInteractableMurder> murderHighlight;
    engine::Ref<LocalPlayerFootsteps> footstepsComponent;
    engine::Ref<MapInteractableStickyBugs> stickyBugsInteractable;
    engine::Ref<engine::GameObject> stunVFX;
    engine::Ref<audio::AudioSource> stunAudioSource;
    engine::Ref<engine::GameObject> deaccelerationVFX;
    engine::Ref<LocalPlayerMonsterSpacialSound> monsterSound;
    engine::Ref<MonsterUnleashVisuals> monsterVisuals;

    static constexpr const char* kVisionTemplate = "Prefabs/Game/GamePlayerVision";
    static constexpr const char* kInteractableActorTemplate = "Prefabs/Game/GamePlayerInteractableActor";
    static constexpr const char* kMurderedBodyTemplate = "Prefabs/GAme/GamePlayerMurderedBody";
    static constexpr const char* kStickyBugsTemplate = "Prefabs/Game/GamePlayerInteractableStickyBugs";
    static constexpr const char* kStunEffect = "Prefabs/VFX/StunEffect";
    static constexpr const char* kDeaccelerationEffect = "Prefabs/VFX/DeaccelerationEffect";
    static constexpr const char* kStunLoopSound = "Sounds/SFX/SFX_AlienStunLoop";
    static constexpr const char* kHealDoneSound = "Sounds/SFX/SFX_AlienHealDone";
    static constexpr const char* kMonsterSoundTemplate = "Prefabs/Game/GamePlayerMonsterSpacialAudio";
    static constexpr const char* kMurderTargetTemplate = "Prefabs/Game/GamePlayerInteractableMurder";
    static constexpr float kVentHideDelay = 0.51f;
    // Longer than kVentHideDelay by 0.09 (0.6 against 0.51). Check the two together when changing
    // either.
    static constexpr float kVentExitCooldown = 0.6f;
    static constexpr float kUnleashLock = 2.5f;
    static constexpr float kFrozenSeconds = 10.0f;

    bool IsCrewmate() const { return HasRole(GamePlayerRole::Crewmate); }
    bool IsInVent() const { return inVentId != 0; }
    bool IsTurncloak() const { return HasRole(GamePlayerRole::Turncloak); }
    bool IsJester() const { return HasRole(GamePlayerRole::Jester); }
    bool IsSheriff() const { return HasRole(GamePlayerRole::Sheriff); }
    // Tests for shared bits rather than equality. A role value of 6 matches 2, since 6 & 2 is 2,
    // but not 1, since 6 & 1 is 0. A mask with several bits matches if one of them is set, and a
    // value of 0 on either side matches nothing.
    bool HasRole(GamePlayerRole r) const { return (static_cast<uint8_t>(role) & static_cast<uint8_t>(r)) != 0; }
    // Ownership alone, true even when the network object is not live. Code that is about to send
    // should ask IsLocalPlayer() instead.
    bool IsLocal() const { return isOwner; }
    // Returns null as long as the scene part has not been found, so the result needs a check early
    // in the object's life.
    engine::Transform* MainTransform() const { return statePredicted.Get(); }
    // The movement handler's current pose; the origin before network start.
    engine::Vector3 Position() const;
    engine::Quaternion Rotation() const;
    bool IsFishingRodTriggered() const;
    bool IsRunningCustomState() const;
    bool HasFishingRodEquipped() const;
    // The body character's position raised by 0.6 along its up vector.
    engine::Vector3 GetBodyCenter() const;
    // The body character's up vector, the way it stands drawn (tilted towards the camera); world
    // up without a body.
    engine::Vector3 BodyUp() const;
    void SetHasBodyOnMeeting(bool value) { diedBeforeMeeting = value; }
    bool HasDeadBodyOnMeeting() const { return diedBeforeMeeting; }
    // A copy of the player's body object, placed far away at (10000, 0, 10000).
    engine::GameObject* GetPlayerBody() const;

    // Main-thread bodies of the server's calls.
    void OnPlayerId(uint8_t id, bool isOwner);
    // The role arrives as a raw byte and is tested bitwise by HasRole, so the values of
    // GamePlayerRole have to agree with those the server sends.
    void OnPlayerState(bool isLeader, bool isDead, bool isMovementLocked, uint8_t role);
    void OnCooldownsUpdated(uint64_t meeting, uint64_t murder, uint64_t sabotage, uint64_t blind,
                            int32_t blindsRemaining);
    void OnChatMessage(const std::string& message);
    void OnPlayerConfig(bool hasUpdatedConfig, const std::string& friendCode, const std::string& name, uint8_t colorId,
                        uint8_t gender, const std::vector<int32_t>& cosmeticIds, int32_t petId);
    void OnPlayerMurdered(const engine::Vector3& position, uint8_t killType, uint8_t killerId);
    // The server's word on a task. OnTaskCompleted goes the other way: it reports a finished task
    // and leaves the tasks map as it is.
    void OnTaskUpdated(int32_t taskId, bool isCompleted);
    void OnPlayerVentIdUpdated(uint8_t ventId);
    void OnPlayerStickyBugsUpdated(bool isAffected);
    void OnPlayerParticleAcceleratorUpdated(bool isAffected);
    void OnPlayerEmoted(int32_t emoteId);
    void OnPlayerBlinded(float duration);
    void OnFishingStateUpdated(bool isFishing, const engine::Vector3& rodPosition, uint64_t castedAt);
    void OnFishingDataUpdated(bool isLoading, int32_t experience, int32_t credits,
                              const std::vector<uint8_t>& inventory, const std::vector<uint8_t>& equipped,
                              const std::vector<uint8_t>& collection);
    void OnFishBaited(uint8_t fishId, float weight);
    void OnFishHooked(uint8_t fishId, float weight, uint64_t expiresAt);
    void OnFishCaught(uint8_t fishId, float weight);
    void OnFishReleased(uint8_t fishId, float weight);
    void OnPlayerTeleported(uint32_t teleportId, const engine::Vector3& position, const engine::Quaternion& rotation,
                            bool snap);
    void OnQuestUpdated(int32_t questId, int32_t value, int32_t required, bool isCompleted, bool hasClaimed);
    void Reset();

    // Looks.
    void SetBodyEquipment(DataCosmeticGender gender, const std::vector<int32_t>& ids);
    void SetPlayerPet(int32_t petId);
    void SetPlayerEmotes(const std::vector<int32_t>* ids);
    // The user's stored outfit onto this player, and this player's outfit back into the store.
    void LoadPlayerConfig();
    void SavePlayerEquipment();
    // Sends CompleteTask (local player only) and announces the success.
    void OnTaskCompleted(int32_t taskId);

    // Has a network object and is owned by this client.
    bool IsLocalPlayer() const { return networkObject.IsLive() && isOwner; }

    // Requests of the local player.
    bool SendAuthorizationKey();
    bool SendPlayerConfig();

    net::NetworkObject& GetNetworkObject() override { return networkObject; }
    void NetworkDestroyed() override;
    void NetworkStart() override;

    // Name plate, shadow, colour sprite, body renderers and pet at one alpha.
    void SetAlpha(float alpha, bool ignoreName);
    // The distance fade of a remote player: full up to two thirds of the vision radius, none at it.
    static float DistanceAlpha(float visionRadius, float distance);

    // Vents.
    void HandleVentIdUpdate(uint8_t ventId, bool playAnimation);
    void OnEnteredVent(bool fromOutside, bool playAnimation);
    void OnExitedVent(bool playAnimation);
    void ForceVentStateReset();
    // The Jester's list of already-finished tasks of the map.
    void SetFakeTasks();

    // The humanoid animation events: footsteps and the fishing handler hear the body's hook.
    void TryHookHumanoidAnimationEvents();
    void TryUnHookHumanoidAnimationEvents();

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnDestroy() override;

private:
    void FindSceneParts();
    void BuildLocalParts();
    void TakeBody();
    // Unhooks, gives the body that type keeping the outfit, takes the new animator, hooks again.
    void RebuildBody(DataCosmeticGender gender);
    void MarkRenderersDirty();
    void StopStunSound();
    void ReleaseEffect(engine::Ref<engine::GameObject>& effect);
    void UpdateStickyBugsInteractable();
    void BindCalls();
    // Adds or removes all event listeners in one go and remembers the state in listening_, so
    // repeated calls with the same value do nothing.
    void ListenToActions(bool on);
    // A listener declared here runs only if ListenToActions names it too, so a new one needs an
    // entry in that list.
    void OnInputStartRound(const InputStartRoundEvent& e);
    void OnInputMurderPlayer(const InputMurderPlayerEvent& e);
    void OnInputReportBody(const InputReportBodyEvent& e);
    void OnInputCallMeeting(const InputCallMeetingEvent& e);
    void OnInputCastVote(const InputCastVoteEvent& e);
    void OnInputEnterVent(const InputCastEnterVentEvent& e);
    void OnInputTravelVent(const InputCastTravelVentEvent& e);
    void OnInputLeaveVent(const InputCastLeaveVentEvent& e);
    void OnInputSendChatMessage(const InputSendChatMessageEvent& e);
    void OnInputKickPlayer(const InputKickPlayerEvent& e);
    void OnInputBlindNearbyPlayers(const InputBlindNearbyPlayersEvent& e);
    void OnInputUnstickPlayer(const OnUnstickPlayerEvent& e);
    void OnInputEmote(const InputEmoteDanceTrigger& e);
    void OnFishBuyItem(const GamePlayerFishBuyItem& e);
    void OnSellFishingItems(const GamePlayerSellFishingItems& e);
    void OnFishingItemEquip(const GamePlayerFishingItemEquipEvent& e);
    void OnReleaseFish(const GamePlayerReleaseFishEvent& e);
    void OnClaimQuestRewards(const GamePlayerClaimQuestRewardsEvent& e);
    void OnUserUpdated(const UserUpdatedEvent& e);
    void OnCosmeticEquipped(const LocalPlayerCosmeticEquippedEvent& e);
    void OnOutfitEquipped(const LocalPlayerOutfitEquippedEvent& e);
    void OnPetUpdated(const LocalPlayerPetUpdatedEvent& e);
    void OnEmotesUpdated(const LocalPlayerEmotesUpdatedEvent& e);
    // Reactions to the match.
    void OnGameStateUpdated(const GameStateUpdatedEvent& e);
    void OnGameRoundStarted(const GameRoundStartedEvent& e);
    void OnGamePlayerStateUpdated(const GameLocalPlayerStateUpdatedEvent& e);
    // Raised through the event manager, which reaches every listening player object, so the event
    // can concern somebody else. OnPlayerMurdered is the server call.
    void OnGamePlayerMurdered(const GamePlayerMurderedEvent& e);
    void OnGameMapSabotageTriggered(const GameMapSabotageTriggeredEvent& e);
    void OnGameMapSabotageDeactivated(const GameMapSabotageDeactivatedEvent& e);
    void OnGameConfigUpdated(const GameConfigUpdatedEvent& e);
    void OnCamerasRoomOpened(const CamerasRoomOpenedEvent& e);
    void OnCamerasRoomClosed(const CamerasRoomClosed& e);
    void OnGameEventTriggered(const GameEventTriggeredEvent& e);
    void OnLightsSabotage(const LocalMapSabotage* sabotage, bool affected);
    void UpdateVisibility();
    engine::Routine DeferredVentUpdate(uint8_t ventId);
    engine::Routine DelayedVentEntry();
    bool gone_ = false;
    // Changed only by ListenToActions, and only once the event manager has been reached.
    bool listening_ = false;
    bool enabledOnce_ = false;
    engine::Ref<LocalPlayerAnimationHook> animationHook_;
    engine::RoutineHandle ventUpdateRoutine_;
    engine::RoutineHandle ventEntryRoutine_;
};
